#include "files/Settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "files/PlayerFiles.h"
#include "files/Language.h"
#include "files/SafeFile.h"
#include "files/Utf8.h"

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

// The keys of the remembered names: "single_race_name1" .. 8,
// "world_cup_name1" .. 8 and "time_run_name".
std::string RowKey(const char* list, int row) { return std::string(list) + "_name" + std::to_string(row + 1); }

std::string* NameFor(GameSettings& settings, const std::string& name)
{
    if (name == "time_run_name")
        return &settings.timeRunName;
    for (int row = 0; row < 8; ++row) {
        if (name == RowKey("single_race", row))
            return &settings.singleRaceNames[row];
        if (name == RowKey("world_cup", row))
            return &settings.worldCupNames[row];
    }
    return nullptr;
}

// A kept name goes into best-time tables and seasons as if it had been typed
// again, so it must be one the name fields could take: capitals, digits,
// space, - ' and ., the letters of the Latin alphabets beyond ASCII (as
// UTF-8), 25 characters at most. Anything else is a damaged file.
bool CouldBeTyped(const std::string& name)
{
    if (!tovrel::WellFormed(name) || tovrel::CharacterCount(name) > 25)
        return false;
    const char* p = name.c_str();
    while (*p) {
        uint32_t c = 0;
        tovrel::NextCharacter(p, c);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '\'' || c == '.' ||
              tovrel::IsNameLetterBeyondAscii(c)))
            return false;
    }
    return true;
}

// A whole number from `low` to `high` written plainly, or `fallback`.
int NumberOr(const std::string& value, int low, int high, int fallback)
{
    if (value.empty() || value.size() > 3)
        return fallback;
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return fallback;
        number = number * 10 + (c - '0');
    }
    return number >= low && number <= high ? number : fallback;
}

// The Training choices by the words of their buttons, 1 to 3.
const char* const kSlopeWords[3] = {"gentle", "normal", "steep"};
const char* const kTurnWords[3] = {"slow", "normal", "fast"};

int ChoiceOr(const std::string& value, const char* const (&words)[3], int fallback)
{
    for (int k = 0; k < 3; ++k) {
        if (value == words[k])
            return k + 1;
    }
    return fallback;
}

// A whole number written plainly, a minus sign allowed, within what any
// screen's coordinates can be.
bool Coordinate(const std::string& value, int& number)
{
    const bool negative = !value.empty() && value[0] == '-';
    const std::string digits = negative ? value.substr(1) : value;
    if (digits.empty() || digits.size() > 5)
        return false;
    int magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
    }
    if (magnitude > 32767)
        return false;
    number = negative ? -magnitude : magnitude;
    return true;
}

// A window smaller than this was not one to play in: not restored.
constexpr int kSmallestKeptSide = 100;

// "120,-40" and "1024x768": two numbers around `separator`.
bool Pair(const std::string& value, char separator, int& first, int& second)
{
    const size_t at = value.find(separator);
    return at != std::string::npos && Coordinate(value.substr(0, at), first) &&
           Coordinate(value.substr(at + 1), second);
}

} // namespace

const char* CameraName(RaceCamera camera) { return camera == RaceCamera::Behind ? "behind" : "classic"; }

bool CameraFromName(const char* name, RaceCamera& camera)
{
    const std::string text = name;
    if (text == "classic")
        camera = RaceCamera::Classic;
    else if (text == "behind")
        camera = RaceCamera::Behind;
    else
        return false;
    return true;
}

bool ReadSettings(const std::string& path, GameSettings& settings)
{
    std::string text;
    if (ReadSmallFile(path, static_cast<size_t>(kMaxFileSize), text) != SmallFile::Read)
        return false;

    // Everything is checked before anything is taken: half a damaged file
    // must not switch on one setting and lose another.
    GameSettings read = settings;
    read.otherLines.clear();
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
        } else if (name == "music_volume") {
            read.musicVolume = NumberOr(value, 0, 10, GameSettings().musicVolume);
        } else if (name == "effects_volume") {
            read.effectsVolume = NumberOr(value, 0, 10, GameSettings().effectsVolume);
        } else if (name == "show_ghost") {
            read.showGhost = NumberOr(value, 0, 1, GameSettings().showGhost ? 1 : 0) == 1;
        } else if (name == "camera") {
            if (!CameraFromName(value.c_str(), read.camera))
                read.camera = GameSettings().camera;
        } else if (name == "language") {
            // Empty is the desktop's; a language this version does not ship
            // is that setting lost, not the file.
            read.language.clear();
            for (const tovrel::LanguageName& language : tovrel::ShippedLanguages())
                if (value == language.code)
                    read.language = value;
        } else if (name == "training_gates") {
            // As the Training screen takes a count: 5 to 59, or not at all.
            read.trainingGates = NumberOr(value, 5, 59, GameSettings().trainingGates);
        } else if (name == "training_slope") {
            read.trainingSlope = ChoiceOr(value, kSlopeWords, GameSettings().trainingSlope);
        } else if (name == "training_turns") {
            read.trainingTurns = ChoiceOr(value, kTurnWords, GameSettings().trainingTurns);
        } else if (name == "window_position") {
            WindowPlace& window = read.window;
            window.placed = Pair(value, ',', window.x, window.y);
        } else if (name == "window_size") {
            WindowPlace& window = read.window;
            window.sized = Pair(value, 'x', window.width, window.height) && window.width >= kSmallestKeptSide &&
                           window.height >= kSmallestKeptSide;
        } else if (name == "window_maximized") {
            read.window.maximized = NumberOr(value, 0, 1, 0) == 1;
        } else if (std::string* typed = NameFor(read, name)) {
            if (!CouldBeTyped(value))
                return false;
            *typed = value;
        } else {
            read.otherLines.push_back(name + "=" + value);  // a later version's: kept for it
        }
    }
    settings = read;
    return true;
}

bool WriteSettings(const std::string& path, const GameSettings& settings)
{
    if (path.empty())
        return false;
    std::string text = std::string("# Tovrel settings\nfullscreen=") + (settings.fullscreen ? "1" : "0") + "\n";
    text += "music_volume=" + std::to_string(settings.musicVolume) + "\n";
    text += "effects_volume=" + std::to_string(settings.effectsVolume) + "\n";
    text += std::string("show_ghost=") + (settings.showGhost ? "1" : "0") + "\n";
    text += std::string("camera=") + CameraName(settings.camera) + "\n";
    if (!settings.language.empty())
        text += "language=" + settings.language + "\n";
    text += "training_gates=" + std::to_string(settings.trainingGates) + "\n";
    text += std::string("training_slope=") + kSlopeWords[std::clamp(settings.trainingSlope, 1, 3) - 1] + "\n";
    text += std::string("training_turns=") + kTurnWords[std::clamp(settings.trainingTurns, 1, 3) - 1] + "\n";
    const WindowPlace& window = settings.window;
    if (window.placed)
        text += "window_position=" + std::to_string(window.x) + "," + std::to_string(window.y) + "\n";
    if (window.sized)
        text += "window_size=" + std::to_string(window.width) + "x" + std::to_string(window.height) + "\n";
    if (window.maximized)
        text += "window_maximized=1\n";
    const auto name = [&text](const std::string& key, const std::string& value) {
        if (!value.empty())
            text += key + "=" + value + "\n";
    };
    for (int row = 0; row < 8; ++row)
        name(RowKey("single_race", row), settings.singleRaceNames[row]);
    for (int row = 0; row < 8; ++row)
        name(RowKey("world_cup", row), settings.worldCupNames[row]);
    name("time_run_name", settings.timeRunName);
    for (const std::string& line : settings.otherLines)
        text += line + "\n";
    return WriteFileSafely(path, text);
}

GameSettings LoadPlayerSettings()
{
    GameSettings settings;
    ReadSettings(tovrel::PlayerFile("settings.ini"), settings);
    return settings;
}

bool UpdateSetting(const std::string& path, const std::function<void(GameSettings&)>& change)
{
    if (path.empty())
        return false;
    GameSettings settings;
    ReadSettings(path, settings);
    change(settings);
    return WriteSettings(path, settings);
}

bool UpdatePlayerSetting(const std::function<void(GameSettings&)>& change)
{
    const std::string path = tovrel::PlayerFile("settings.ini");
    return !path.empty() && tovrel::MakeFoldersFor(path) && UpdateSetting(path, change);
}
