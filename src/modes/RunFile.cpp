/*
 * Turns a kept run into the text of a run file and back, and collects the files in a folder that
 * fit one venue and course. The writer puts four head lines before the ghost text, and the reader
 * checks the same lines in the same order before it parses the rest. Folder import sends each
 * candidate through that reader, then adds its own venue and course tests. Nothing is remembered
 * between calls.
 */
#include "modes/RunFile.h"

#include <cstdint>

#include <dirent.h>

#include <algorithm>
#include <cstdio>

#include "files/SafeFile.h"
#include "files/Utf8.h"
#include "race/Race.h"

#ifndef TOVREL_VERSION
// Builds that are given no version all count as "0" and so accept each other's run files.
#define TOVREL_VERSION "0"
#endif

namespace {

const char kRunHeader[] = "tovrel-run 1";
const char kRunSuffix[] = ".run";

// A run file is a ghost file and four lines: past this it is not read at all.
constexpr size_t kMaxRunFileBytes = 64 * 1024 + 256;
constexpr int kMaxRunFilesLooked = 100;

// "<word> <text>" with the text after the one space.
bool Field(const std::string& line, const std::string& word, std::string& text)
{
    // The line must be longer than word and space together, so the text is never empty: "version
    // 1" gives "1", while "version " is refused.
    if (line.size() <= word.size() + 1 || line.compare(0, word.size(), word) != 0 || line[word.size()] != ' ')
        return false;
    text = line.substr(word.size() + 1);
    return true;
}

bool NameCharacter(uint32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '\'' || c == '.' || tovrel::IsNameLetterBeyondAscii(c);
}

// A name as the name fields let the player type it (UTF-8, 25 characters).
bool PlainName(const std::string& name)
{
    // A NUL byte would end the name for every reader but this one.
    if (name.empty() || name.front() == ' ' || name.find('\0') != std::string::npos || !tovrel::WellFormed(name) ||
        tovrel::CharacterCount(name) > kMaxRunPlayerName)
        return false;
    // The loop has no step of its own; NextCharacter moves p forward.
    for (const char* p = name.c_str(); *p;) {
        uint32_t c = 0;
        if (!tovrel::NextCharacter(p, c) || !NameCharacter(c))
            return false;
    }
    return true;
}

// For the terminal line: a file's own bytes never reach it as control codes.
std::string Printable(std::string text)
{
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)
            c = '?';
    }
    return text;
}

bool KnownVenue(const std::string& stem)
{
    for (int v = 1; v <= 20; ++v) {
        if (stem == VenueByNumber(v)->stem)
            return true;
    }
    return false;
}

} // namespace

const char* GameVersion() { return TOVREL_VERSION; }

// Keeps what PlainName accepts, so that the written file can be read back. Blanks are dropped only
// while nothing has been kept yet: "  Al/ex B" becomes "Alex B".
std::string RunPlayerName(const std::string& name)
{
    std::string plain;
    size_t count = 0;
    for (const char* p = name.c_str(); *p;) {
        uint32_t c = 0;
        if (tovrel::NextCharacter(p, c) && NameCharacter(c) && !(c == ' ' && plain.empty()) &&
            count < kMaxRunPlayerName) {
            plain += tovrel::EncodeCharacter(c);
            ++count;
        }
    }
    return plain.empty() ? std::string("Player") : plain;
}

bool WriteRunFile(const std::string& path, const SharedRun& run)
{
    // The player and venue go in as they are; a table's name has to pass through RunPlayerName
    // first, or ReadRunFile will refuse the file.
    const std::string text = std::string(kRunHeader) + "\nversion " + GameVersion() + "\nplayer " + run.player +
                              "\nvenue " + run.venue + "\n" + GhostText(run.run);
    return WriteFileSafely(path, text);
}

bool ReadRunFile(const std::string& path, SharedRun& run, std::string& why)
{
    std::string text;
    switch (ReadSmallFile(path, kMaxRunFileBytes, text)) {
    case SmallFile::Read:
        break;
    case SmallFile::TooLarge:
        why = "too big for a run";
        return false;
    default:
        why = "cannot be read";
        return false;
    }
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty() || lines[0] != kRunHeader) {
        why = "not a run file";
        return false;
    }
    SharedRun read;
    std::string version;
    // The line count is tested first because the later tests index up to lines[3].
    if (lines.size() < 4 || !Field(lines[1], "version", version) || !Field(lines[2], "player", read.player) ||
        !Field(lines[3], "venue", read.venue)) {
        why = "damaged";
        return false;
    }
    // Tested before the name, venue and ghost data, so a file of another version gets this reason
    // instead of "damaged".
    if (version != GameVersion()) {
        why = "made by another version of the game (" + Printable(version.substr(0, 20)) + ")";
        return false;
    }
    // The ghost lines start at index 4, right after the head.
    if (!PlainName(read.player) || !KnownVenue(read.venue) || !ParseGhostLines(lines, 4, read.run)) {
        why = "damaged";
        return false;
    }
    // Only here is the caller's run touched; each earlier return leaves it as it was.
    run = std::move(read);
    return true;
}

std::vector<SharedRun> ImportedRuns(const std::string& folder, const std::string& venue, uint32_t course)
{
    std::vector<SharedRun> runs;
    std::vector<std::string> names;
    if (folder.empty())
        return runs;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return runs;
    const std::string suffix = kRunSuffix;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The name must be longer than the suffix, so a file called just ".run" is passed over.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    closedir(dir);
    // readdir promises no order, so sorting comes before the cut: the same first 100 names are
    // then looked at on each visit.
    std::sort(names.begin(), names.end());
    if (names.size() > static_cast<size_t>(kMaxRunFilesLooked))
        names.resize(kMaxRunFilesLooked);
    for (const std::string& name : names) {
        SharedRun run;
        std::string why;
        if (ReadRunFile(folder + "/" + name, run, why)) {
            if (run.venue != venue)
                continue;
            if (run.run.course == course) {
                runs.push_back(std::move(run));
                continue;
            }
            // Falls through to the report below, which also serves the reasons set by ReadRunFile.
            why = "skied on another course of the venue";
        }
        std::fprintf(stderr, "tovrel: run file %s/%s refused: %s\n", folder.c_str(), Printable(name).c_str(),
                     why.c_str());
    }
    return runs;
}
