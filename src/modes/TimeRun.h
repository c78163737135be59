#pragma once
#include <cstdint>
#include <string>

struct RecordEntry {
    std::string m_name;
    int32_t m_time = 0;
};

// The best-time table of the chosen Time Run venue.
class CTimeRun {
public:
    CTimeRun();
    virtual ~CTimeRun();
    void Reset();

    std::string m_firstName;
    std::string m_surname;
    int32_t m_recordSplit;
    RecordEntry m_entries[11];  // rows 1..10, best first; 0 unused
    std::string m_venueName;
    std::string m_recordFile;
};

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
