#pragma once
#include <cstdint>

#include "Autopilot.h"
#include "session/TovrelDoc.h"

// Course set-ups shared by the tests, benchmarks and content tools that let
// the autopilot ski.

// A generated course the way Training (mode 1, with its slope and turn
// choices) or a race (mode 2 or 3) builds one.
void GenerateCourse(CRace& race, int mode, int slope, int turns, int gates);

struct VenueRun {
    AutopilotResult result;
    int32_t split = kNoTime;     // the run's intermediate time
};

// The Time Run way onto a venue course: load it, place the trees, line a
// player up against an empty table and let the autopilot ski it (on game
// time). The table's file is cleared first, so nothing is ever written.
VenueRun SkiVenue(CTovrelDoc& doc, int venue, int maxTicks);
