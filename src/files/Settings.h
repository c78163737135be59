#pragma once
#include <string>

// The few choices the game remembers between starts, kept in the player's
// folder as "settings.ini": plain "name=value" lines.
struct GameSettings {
    bool fullscreen = false;
};

// Reads the file into `settings`. A missing, unreadable or damaged file
// changes nothing and returns false: the game then starts as it always did.
bool ReadSettings(const std::string& path, GameSettings& settings);

// Writes the whole file beside the old one and puts it in place only once it
// is complete, so a crash or a full disk leaves the old file as it was.
// False (and the old file kept) on any failure or an empty path.
bool WriteSettings(const std::string& path, const GameSettings& settings);
