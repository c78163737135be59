#pragma once
#include <string>

#include "race/TimeRunTable.h"

class CRace;

// Best-time table files (modes/RecordFile.cpp).
// Reads what it can of a table file into the rows, best first. Rows it cannot
// read (and every row of a missing file) are empty: no name and the no-time
// mark, which every finished run beats. Returns false when the file cannot be
// opened.
bool ReadRecordFile(const std::string& path, CTimeRun& table);
// Writes the table to a temporary file of its own beside the old one and
// renames it over only when the write succeeded, so a failed write never
// loses the old table; the table keeps its permissions. False (errno set)
// when the table could not be saved.
bool WriteRecordFile(const std::string& path, const CTimeRun& table);

// A run has entered the Time Run table at `row`: the table goes back to its
// file, and the run is kept beside its row. A table that cannot be written
// keeps its old file, and the new rows stay with the race until the game
// ends; the player is told once that his times are not being kept.
void KeepTimeRunResult(CRace& race, int row);
// The table back to its file; false when it was not saved.
bool WriteRecords(CRace& race);
