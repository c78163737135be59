#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "modes/TimeRun.h"

namespace {

// A typed name holds at most 25 characters; a longer one can only come from a
// damaged file, and it would spill far out of its row on the info screen.
constexpr size_t kMaxNameLength = 25;

// Nothing a real table holds comes near this; past it a line is garbage and
// only its start is kept, so a file without line ends cannot eat memory.
constexpr size_t kMaxLineLength = 255;

// Reads one line without its line feed. Returns false at the end of the file
// when nothing was read.
bool ReadLine(std::FILE* file, std::string& line)
{
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            break;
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
int32_t LeadingNumber(const std::string& text)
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
    table.m_recordSplit = 0;
    for (int row = 1; row <= 10; ++row) {
        table.m_entries[row].m_name.clear();
        table.m_entries[row].m_time = 0;
    }

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    FileCloser closer{file};

    std::string line;
    if (!ReadLine(file, line))
        return true;
    TrimTrailingSpace(line);
    table.m_recordSplit = LeadingNumber(line);

    // One row per line. A line without its comma cannot be split into name
    // and time; the row stays empty rather than swallowing the next line.
    for (int row = 1; row <= 10; ++row) {
        if (!ReadLine(file, line))
            break;
        const size_t comma = line.find(',');
        if (comma == std::string::npos)
            continue;
        std::string name = line.substr(0, comma);
        if (name.size() > kMaxNameLength)
            name.resize(kMaxNameLength);
        std::string time = line.substr(comma + 1);
        TrimTrailingSpace(time);
        table.m_entries[row].m_name = name;
        table.m_entries[row].m_time = LeadingNumber(time);
    }
    return true;
}

bool WriteRecordFile(const std::string& path, const CTimeRun& table)
{
    if (path.empty())
        return false;

    // The new table goes to a file beside the old one and replaces it only
    // once it is completely on disk: a full disk or a crash mid-write must
    // never cost the player the records already won.
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;

    bool ok = std::fprintf(file, "%d\r\n", static_cast<int>(table.m_recordSplit)) > 0;
    for (int row = 1; ok && row <= 10; ++row) {
        const RecordEntry& entry = table.m_entries[row];
        ok = std::fprintf(file, "%s,%d\r\n", NameForFile(entry.m_name).c_str(),
                          static_cast<int>(entry.m_time)) > 0;
    }
    ok = ok && std::fflush(file) == 0 && !std::ferror(file);
    ok = ok && fsync(fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;

    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
