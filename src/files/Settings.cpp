#include "files/Settings.h"

#include <cstdio>

#include "files/SafeFile.h"

namespace {

// A real file is a few dozen bytes; anything far larger is not ours.
constexpr long kMaxFileSize = 4096;

void Trim(std::string& text)
{
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

bool ReadSettings(const std::string& path, GameSettings& settings)
{
    std::string text;
    if (ReadSmallFile(path, static_cast<size_t>(kMaxFileSize), text) != SmallFile::Read)
        return false;

    // Everything is checked before anything is taken: half a damaged file
    // must not switch on one setting and lose another.
    GameSettings read = settings;
    for (std::string line : SplitLines(text)) {
        if (line.find('\0') != std::string::npos)
            return false;
        Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            return false;
        std::string name = line.substr(0, equals);
        std::string value = line.substr(equals + 1);
        Trim(name);
        Trim(value);
        if (name == "fullscreen") {
            if (value == "1")
                read.fullscreen = true;
            else if (value == "0")
                read.fullscreen = false;
            else
                return false;
        }
        // Other names may come from a later version of the game: kept quiet.
    }
    settings = read;
    return true;
}

bool WriteSettings(const std::string& path, const GameSettings& settings)
{
    if (path.empty())
        return false;
    return WriteFileSafely(path, std::string("# Tovrel settings\nfullscreen=") +
                                     (settings.fullscreen ? "1" : "0") + "\n");
}
