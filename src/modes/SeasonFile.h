#pragma once
#include <string>

class CTovrelDoc;

// A World Cup season kept between starts of the game, in a small versioned
// text file of our own ("tovrel-season 1"): the season with its race
// results, the whole field with points, looks and bibs, and, while a race is
// under way, its run number, the times booked so far and its course.

// Where the season stood when it was written.
enum class SeasonPoint {
    BetweenRaces,   // resumes on the standings
    InRace,         // resumes on the screen of the run to come
    RunStarted,     // a player's run is on the course: it is kept as not finished
};

std::string SeasonText(const CTovrelDoc& doc, SeasonPoint point);

// Reads a season written by SeasonText into the document, all or nothing:
// false (and the document untouched) for a damaged, truncated, foreign or
// finished season, with the reason in `why`. `inRace` tells which kind of
// point it was written at.
bool ParseSeason(const std::string& text, CTovrelDoc& doc, bool& inRace, std::string& why);

// The race (1..10) the player's kept season goes on with, looked at without
// taking it up: 0 when there is none or "World Cup" could not resume it.
int KeptSeasonRace();
