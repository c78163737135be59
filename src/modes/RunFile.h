#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "modes/Ghost.h"

// A kept run passed on as one small file: a head naming the game version it
// was skied with, the player, the venue, and then the venue's ghost file as
// it is (its finish is the run's time). A run file in the player's ghosts/
// folder is raced against on its venue's TIME_RUN_INFO; it never enters a
// table.
struct SharedRun {
    std::string player;
    std::string venue;   // the venue's file stem ("wengen")
    GhostRun run;
};

// The version of the game that writes run files and the only one whose run
// files it reads: the same inputs give the same run only with the same
// physics.
const char* GameVersion();

// Longest player name a run file may hold, as the name fields take.
constexpr size_t kMaxRunPlayerName = 25;

// A table's name as a run file may hold it: the characters a name field
// takes, at most kMaxRunPlayerName of them; "Player" when none is left.
std::string RunPlayerName(const std::string& name);

// Writes through the safe writer; false (errno set) when it could not.
bool WriteRunFile(const std::string& path, const SharedRun& run);
// Reads a run file whole or not at all: false, with `why` saying in a few
// words why ("not a run file", "damaged", ...), and `run` untouched.
bool ReadRunFile(const std::string& path, SharedRun& run, std::string& why);

// The run files of `folder` ("<name>.run", in name order, at most 100 looked
// at) for this venue and course. A file for another venue is left for that
// venue's screen; any other refused file is named with its reason in one
// line on stderr.
std::vector<SharedRun> ImportedRuns(const std::string& folder, const std::string& venue, uint32_t course);
