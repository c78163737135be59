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
