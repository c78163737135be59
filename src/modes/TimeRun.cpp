/*
 * Saves the Time Run table to its file; on failure a copy stays in the race under the venue name,
 * and a later successful save drops it.
 */
#include "modes/TimeRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "modes/Ghost.h"
#include "race/Race.h"
#include "files/PlayerFiles.h"

// The player still sees the time he just won when the table cannot be saved.
bool WriteRecords(CRace& race)
{
    const CTimeRun& table = race.m_timeRun;
    const std::string& path = table.m_recordFile;
    if (tovrel::MakeFoldersFor(path) && WriteRecordFile(path, table)) {
        race.m_unsavedTables.erase(table.m_venueName);
        return true;
    }
    // Taken before the map insert and string building below, which may change errno.
    const int error = errno;
    race.m_unsavedTables[table.m_venueName] = table;
    tovrel::ReportPlayerFilesNotKept(path.empty() ? std::string("there is no folder for your files")
                                                  : "cannot save " + path + ": " + std::strerror(error));
    return false;
}

void KeepTimeRunResult(CRace& race, int row)
{
    // The result is ignored, so the run is kept even when the table was not saved.
    WriteRecords(race);
    KeepRowRun(race, row);
}
