#include "modes/TimeRun.h"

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
// written simply keeps its old file; the run is not kept.
void CRace::WriteRecords()
{
    WriteRecordFile(m_timeRun.m_recordFile, m_timeRun);
}
