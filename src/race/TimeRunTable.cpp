/*
 * Empties a best-time table to blank names and zero times, at construction and on each Reset.
 */
#include "race/TimeRunTable.h"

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
