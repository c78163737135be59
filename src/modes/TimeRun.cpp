#include "modes/TimeRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "race/Race.h"
#include "files/PlayerFiles.h"

CTimeRun::CTimeRun() { Reset(); }

CTimeRun::~CTimeRun() = default;

void CTimeRun::Reset()
{
    m_firstName.clear();
    m_surname.clear();
    m_venueName.clear();
    m_recordFile.clear();
    m_recordSplit = 0;
    for (RecordEntry& entry : m_entries) {
        entry.m_name.clear();
        entry.m_time = 0;
    }
}

// Called by EndRun when a run has entered the table. A table that cannot be
// written keeps its old file, and the new rows stay with the race until the
// game ends, so the player still sees the time he just won; the player is
// told once that his times are not being kept.
bool CRace::WriteRecords()
{
    const std::string& path = m_timeRun.m_recordFile;
    if (tovrel::MakeFoldersFor(path) && WriteRecordFile(path, m_timeRun)) {
        m_unsavedTables.erase(m_timeRun.m_venueName);
        return true;
    }
    const int error = errno;
    m_unsavedTables[m_timeRun.m_venueName] = m_timeRun;
    tovrel::ReportPlayerFilesNotKept(path.empty() ? std::string("there is no folder for your files")
                                                  : "cannot save " + path + ": " + std::strerror(error));
    return false;
}
