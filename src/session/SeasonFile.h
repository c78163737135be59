#pragma once
#include <string>

class CTovrelDoc;

// A World Cup season kept between starts of the game, in a small versioned
// text file of our own ("tovrel-season 1"): the season with its race
// results, the whole field with points, looks and bibs, and, while a race is
// under way, its run number, the times booked so far and its course. This is
// the file and its text only; which screen a kept season goes on from is the
// World Cup's own choice (CTovrelDoc::ResumeSeason).

// Where the season stood when it was written.
enum class SeasonPoint {
    BetweenRaces,   // no race under way: the season and the field only
    InRace,         // a race under way: its course and the runs booked so far too
    RunStarted,     // a player's run is on the course: it is kept as not finished
};

std::string SeasonText(const CTovrelDoc& doc, SeasonPoint point);

// Reads a season written by SeasonText into the document, all or nothing:
// false (and the document untouched) for a damaged, truncated, foreign or
// finished season, with the reason in `why`. `inRace` tells which kind of
// point it was written at.
bool ParseSeason(const std::string& text, CTovrelDoc& doc, bool& inRace, std::string& why);

// Reads the season kept in the player's folder into the document with
// ParseSeason. False when none is kept, and when it cannot be read or taken:
// the reason is then told on stderr, and the document is untouched.
bool ReadKeptSeason(CTovrelDoc& doc, bool& inRace);

// The race (1..10) the player's kept season goes on with, looked at without
// taking it up: 0 when there is none or "World Cup" could not resume it.
int KeptSeasonRace();
