// Best-time tables: whatever the bytes, the rows come out best first with
// times a finished run could have (or the no-time mark), names no longer
// than a typed name, and a record split only when it can belong to row 1.
// The table the game saves from them reads back with the same times.
#include <cstdint>

#include "FuzzFile.h"
#include "files/Utf8.h"
#include "modes/TimeRun.h"
#include "race/Race.h"

using tovrel::fuzz::ScratchFile;

namespace {

void CheckTable(const CTimeRun& table)
{
    for (int row = 1; row <= 10; ++row) {
        const RecordEntry& entry = table.m_entries[row];
        FUZZ_CHECK(entry.m_time > 0 && entry.m_time <= kNoTime);
        FUZZ_CHECK(tovrel::CharacterCount(entry.m_name) <= 25);  // characters: names are UTF-8
        FUZZ_CHECK(entry.m_name.find('\n') == std::string::npos);
        FUZZ_CHECK(entry.m_name.find(',') == std::string::npos);
        if (entry.m_time == kNoTime)
            FUZZ_CHECK(entry.m_name.empty());
        if (row > 1)
            FUZZ_CHECK(table.m_entries[row - 1].m_time <= entry.m_time);
    }
    FUZZ_CHECK(table.m_recordSplit > 0 && table.m_recordSplit <= kNoTime);
    if (table.m_entries[1].m_time == kNoTime)
        FUZZ_CHECK(table.m_recordSplit == kNoTime);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile input(".rec");
    static ScratchFile saved(".rec");
    static CTimeRun table;
    static CTimeRun again;

    FUZZ_CHECK(ReadRecordFile(input.Hold(data, size), table));
    CheckTable(table);

    FUZZ_CHECK(WriteRecordFile(saved.Path(), table));
    FUZZ_CHECK(ReadRecordFile(saved.Path(), again));
    CheckTable(again);
    FUZZ_CHECK(again.m_recordSplit == table.m_recordSplit);
    for (int row = 1; row <= 10; ++row)
        FUZZ_CHECK(again.m_entries[row].m_time == table.m_entries[row].m_time);
    return 0;
}
