#pragma once
#include <functional>
#include <string>
#include <vector>

// The two ways of looking at a run. "Classic" stands below the skier and
// looks back up the slope at him; "Behind" follows him from above and behind
// and looks down the course, so the next gates, the valley and the sky are
// in sight. Only the picture differs: the run itself never depends on it.
enum class RaceCamera { Classic, Behind };

// The names settings.ini uses: "classic" and "behind".
const char* CameraName(RaceCamera camera);
bool CameraFromName(const char* name, RaceCamera& camera);

struct WindowPlace {
    bool placed = false;  // x and y are kept
    int x = 0;
    int y = 0;
    bool sized = false;   // width and height are kept
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool operator==(const WindowPlace& other) const
    {
        return placed == other.placed && (!placed || (x == other.x && y == other.y)) && sized == other.sized &&
               (!sized || (width == other.width && height == other.height)) && maximized == other.maximized;
    }
    bool operator!=(const WindowPlace& other) const { return !(*this == other); }
};

// The few choices the game remembers between starts, kept in the player's
// folder as "settings.ini": plain "name=value" lines.
struct GameSettings {
    bool fullscreen = false;
    // Loudness of the music and of the effects, 0 (off) to 10 (full).
    int musicVolume = 10;
    int effectsVolume = 10;
    // The venue's best run skis beside the player in a Time Run.
    bool showGhost = true;
    // How a run is looked at (render/RaceCamera.h).
    RaceCamera camera = RaceCamera::Classic;
    // The language shown (files/Language.h): a shipped code ("de"), or
    // empty for the desktop's.
    std::string language;
    // The names typed on the mode screens, so that players taking turns at
    // one computer need not type them again for every race: the Single Race
    // and World Cup player rows (top row first) and the Time Run name.
    std::string singleRaceNames[8];
    std::string worldCupNames[8];
    std::string timeRunName;
    // The Training setup the player last started a course with: the number
    // of gates (5 to 59, as the Training screen takes them), the slope (1
    // Gentle, 2 Normal, 3 Steep) and the turns (1 Slow, 2 Normal, 3 Fast).
    int trainingGates = 20;
    int trainingSlope = 2;
    int trainingTurns = 2;
    // The window as the player left it, for the next start (window points):
    // where it stood and how large it was when last neither maximized nor
    // fullscreen, each kept once known, and whether it was maximized.
    WindowPlace window;
    // "name=value" lines of names this version does not know (a later
    // version's): written back as they were read.
    std::vector<std::string> otherLines;
};

// Reads the file into `settings`. A missing, unreadable or damaged file
// changes nothing and returns false: the game then starts as it always did.
// A volume or the ghost choice that cannot be read (not a number, out of
// range, not 0 or 1) is only that setting lost: it gets its default and the
// rest of the file still counts.
bool ReadSettings(const std::string& path, GameSettings& settings);

// Writes the whole file beside the old one and puts it in place only once it
// is complete, so a crash or a full disk leaves the old file as it was.
// False (and the old file kept) on any failure or an empty path.
bool WriteSettings(const std::string& path, const GameSettings& settings);

// Changes what settings.ini holds now: the file is read afresh, `change`
// applied, and the result written as WriteSettings does. Every change the
// game keeps goes through here, so a value another copy of the game, or the
// player with an editor, put in the file since this one read it stays: only
// what `change` touches is this copy's. A missing or damaged file counts as
// the defaults. False when it could not be kept.
bool UpdateSetting(const std::string& path, const std::function<void(GameSettings&)>& change);

// The player's own settings.ini (in the player's folder): what it holds, or
// the defaults when it is missing or damaged; and one change of it through
// UpdateSetting, its folder made first. False when it could not be kept (no
// player folder: the change lasts for the session only).
GameSettings LoadPlayerSettings();
bool UpdatePlayerSetting(const std::function<void(GameSettings&)>& change);
