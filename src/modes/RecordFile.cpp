#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "modes/TimeRun.h"
#include "race/Race.h"
#include "files/SafeFile.h"
#include "files/Utf8.h"

namespace {

// A typed name holds at most 25 characters (UTF-8: not bytes); a longer one can only come from a
// damaged file, and it would spill far out of its row on the info screen.
constexpr size_t kMaxNameLength = 25;

// Nothing a real table holds comes near this; past it a line is garbage and
// only its start is kept, so a file without line ends cannot eat memory.
constexpr size_t kMaxLineLength = 255;

// A table is eleven short lines; past this a file is not read any further,
// so a huge file without line feeds costs no more than a real table.
constexpr long kMaxFileBytes = 64 * 1024;


// Reads one line without its line feed; `ended` tells whether the line feed
// was there. Returns false at the end of the file or of the byte budget when
// nothing was read.
bool ReadLine(std::FILE* file, long& budget, std::string& line, bool* ended = nullptr)
{
    line.clear();
    if (ended)
        *ended = false;
    int c;
    bool any = false;
    while (budget > 0 && (c = std::fgetc(file)) != EOF) {
        --budget;
        any = true;
        if (c == '\n') {
            if (ended)
                *ended = true;
            break;
        }
        if (line.size() < kMaxLineLength)
            line.push_back(static_cast<char>(c));
    }
    return any;
}

void TrimTrailingSpace(std::string& text)
{
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        if (last != ' ' && last != '\t' && last != '\r' && last != '\n' && last != '\v' && last != '\f')
            break;
        text.pop_back();
    }
}

// The decimal number at the start of the text: blanks, an optional sign,
// digits up to the first other character; 0 when there are none. Garbage
// digit runs saturate instead of overflowing.
int32_t LeadingNumber(const std::string& text, bool* anyDigits = nullptr)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    if (anyDigits)
        *anyDigits = i < text.size() && text[i] >= '0' && text[i] <= '9';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX)
            value = static_cast<long long>(INT32_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    return static_cast<int32_t>(value);
}

// Commas separate the name from the time and line ends separate the rows, so
// neither may reach the file inside a name; they become blanks.
std::string NameForFile(const std::string& name)
{
    std::string safe = name;
    for (char& c : safe) {
        if (c == ',' || c == '\r' || c == '\n')
            c = ' ';
    }
    return safe;
}

// A time a finished run could have: anything else in a file (no digits,
// zero, negative, the no-time mark or beyond it) is damage.
bool IsRunTime(int32_t time, bool anyDigits) { return anyDigits && time > 0 && time < kNoTime; }

void EmptyRow(RecordEntry& entry)
{
    entry.m_name.clear();
    entry.m_time = kNoTime;
}

struct FileCloser {
    std::FILE* file;
    ~FileCloser()
    {
        if (file)
            std::fclose(file);
    }
};

} // namespace

bool ReadRecordFile(const std::string& path, CTimeRun& table)
{
    // Rows the file does not give are empty: no time, beaten by every run.
    table.m_recordSplit = kNoTime;
    for (int row = 1; row <= 10; ++row)
        EmptyRow(table.m_entries[row]);

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    FileCloser closer{file};

    long budget = kMaxFileBytes;
    std::string line;
    if (!ReadLine(file, budget, line))
        return true;
    TrimTrailingSpace(line);
    bool anyDigits = false;
    const int32_t split = LeadingNumber(line, &anyDigits);
    if (IsRunTime(split, anyDigits))
        table.m_recordSplit = split;

    // One row per line. A line without its comma cannot be split into name
    // and time; the row stays empty rather than swallowing the next line. A
    // row whose time cannot be read is empty too: read as 0 it would be a
    // best time no run could ever beat.
    // A line cut short by the end of the file may hold a cut time (61230 read
    // as 61): only whole lines count.
    for (int row = 1; row <= 10; ++row) {
        bool ended = false;
        if (!ReadLine(file, budget, line, &ended))
            break;
        const size_t comma = line.find(',');
        if (comma == std::string::npos || !ended)
            continue;
        std::string time = line.substr(comma + 1);
        TrimTrailingSpace(time);
        const int32_t value = LeadingNumber(time, &anyDigits);
        if (!IsRunTime(value, anyDigits))
            continue;
        std::string name = line.substr(0, comma);
        if (tovrel::CharacterCount(name) > kMaxNameLength)
            name = tovrel::FirstCharacters(name, kMaxNameLength);
        table.m_entries[row].m_name = name;
        table.m_entries[row].m_time = value;
    }

    // Rows are kept best first, empty ones last, so a run is placed above
    // exactly the rows it beats. Only a damaged file changes order here; the
    // record split belongs to the row that was first in the file and goes
    // when that row does.
    const RecordEntry first = table.m_entries[1];
    std::stable_sort(table.m_entries + 1, table.m_entries + 11,
                     [](const RecordEntry& a, const RecordEntry& b) { return a.m_time < b.m_time; });
    if (table.m_entries[1].m_time >= kNoTime || table.m_entries[1].m_time != first.m_time
        || table.m_entries[1].m_name != first.m_name)
        table.m_recordSplit = kNoTime;
    return true;
}

bool WriteRecordFile(const std::string& path, const CTimeRun& table)
{
    // The new table replaces the old one only once it is completely on disk:
    // a full disk or a crash mid-write must never cost the player the records
    // already won.
    std::string text = std::to_string(table.m_recordSplit) + "\r\n";
    for (int row = 1; row <= 10; ++row) {
        const RecordEntry& entry = table.m_entries[row];
        text += NameForFile(entry.m_name) + "," + std::to_string(entry.m_time) + "\r\n";
    }
    return WriteFileSafely(path, text);
}
