#include "modes/TimeRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "race/Race.h"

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
// written keeps its old file, and the player is told why the new time is
// not in it.
bool CRace::WriteRecords()
{
    if (WriteRecordFile(m_timeRun.m_recordFile, m_timeRun))
        return true;
    const int error = errno;
    std::fprintf(stderr, "tovrel: could not save the best times to %s: %s\n",
                 m_timeRun.m_recordFile.c_str(), std::strerror(error));
    return false;
}
