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

namespace {

// A typed name holds at most 25 characters; a longer one can only come from a
// damaged file, and it would spill far out of its row on the info screen.
constexpr size_t kMaxNameLength = 25;

// Nothing a real table holds comes near this; past it a line is garbage and
// only its start is kept, so a file without line ends cannot eat memory.
constexpr size_t kMaxLineLength = 255;

// A table is eleven short lines; past this a file is not read any further,
// so a huge file without line feeds costs no more than a real table.
constexpr long kMaxFileBytes = 64 * 1024;

// A temporary table older than this was left by a writer that died: no write
// takes more than a moment.
constexpr time_t kStaleSeconds = 10 * 60;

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

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Removes temporary tables this game left beside `path` when a writer died
// mid-write (and the single fixed name older versions used). Fresh ones may
// belong to another instance writing right now and are left alone.
void RemoveStaleTemporaries(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string prefix = BaseOf(path) + ".tmp";
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const bool ours = name == prefix
                          || (name.size() == prefix.size() + 7 && name.compare(0, prefix.size() + 1, prefix + ".") == 0);
        if (!ours)
            continue;
        const std::string full = folder + "/" + name;
        struct stat info;
        if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > kStaleSeconds)
            stale.push_back(full);
    }
    closedir(dir);
    for (const std::string& full : stale)
        unlink(full.c_str());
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
        if (name.size() > kMaxNameLength)
            name.resize(kMaxNameLength);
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
    if (path.empty() || BaseOf(path).empty())
        return false;
    RemoveStaleTemporaries(path);

    // The new table goes to a file of its own beside the old one and replaces
    // it only once it is completely on disk: a full disk or a crash mid-write
    // must never cost the player the records already won. The name is unique
    // so that two games saving the same table never write into one file.
    std::string temporary = path + ".tmp.XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    // The table keeps the permissions the player gave it.
    struct stat old;
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }

    ok = ok && std::fprintf(file, "%d\r\n", static_cast<int>(table.m_recordSplit)) > 0;
    for (int row = 1; ok && row <= 10; ++row) {
        const RecordEntry& entry = table.m_entries[row];
        ok = std::fprintf(file, "%s,%d\r\n", NameForFile(entry.m_name).c_str(),
                          static_cast<int>(entry.m_time)) > 0;
    }
    ok = ok && std::fflush(file) == 0 && !std::ferror(file);
    ok = ok && fsync(fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;

    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename itself lives in the folder: without this a power cut could
    // bring back the old table, or none.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}
