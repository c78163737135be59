#include "modes/Ghost.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "modes/TimeRun.h"
#include "race/Race.h"
#include "files/PlayerFiles.h"
#include "files/SafeFile.h"

namespace {

const char kHeader[] = "tovrel-ghost 1";
const char kRecordSuffix[] = ".rec";
const char kGhostSuffix[] = ".ghost";

// Input characters a line of the file holds.
constexpr size_t kInputsPerLine = 64;

// A full-length run takes about 31 KB; past this a file is not read at all.
constexpr long kMaxFileBytes = 64 * 1024;

void Mix(uint32_t& hash, const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
}

void MixFloat(uint32_t& hash, float value) { Mix(hash, &value, sizeof value); }

bool IsInput(char c) { return (c >= '0' && c <= '2') || (c >= 'a' && c <= 'c'); }

// "<word> <number>" with nothing else on the line: digits only (hexadecimal
// when base is 16), no sign, at most `maxValue`.
bool ReadField(const std::string& line, const char* word, int base, unsigned long maxValue,
               unsigned long& value)
{
    const size_t length = std::strlen(word);
    if (line.compare(0, length, word) != 0 || line.size() <= length + 1 || line[length] != ' ')
        return false;
    const std::string digits = line.substr(length + 1);
    if (digits.size() > 10)
        return false;
    value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
    }
    return value <= maxValue;
}

// The file in lines without their line ends (a carriage return before the
// line feed is dropped too); false when it cannot be read or is too big.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::string text;
    if (ReadSmallFile(path, static_cast<size_t>(kMaxFileBytes), text) != SmallFile::Read)
        return false;
    lines = SplitLines(text);
    return true;
}

} // namespace

uint32_t CourseChecksum(const CRace& race)
{
    uint32_t hash = 2166136261u;
    const int32_t gates = race.m_course.gateCount;
    Mix(hash, &gates, sizeof gates);
    for (const ProfileSegment& s : race.m_course.segments) {
        MixFloat(hash, s.angleChange);
        MixFloat(hash, s.length);
        MixFloat(hash, s.start);
    }
    for (int i = 0; i <= race.m_course.gateCount && i < kGateRecords; ++i) {
        MixFloat(hash, race.m_course.gates[i].x);
        MixFloat(hash, race.m_course.gates[i].y);
    }
    return hash;
}

std::string GhostFileFor(const std::string& recordFile, int row)
{
    const size_t n = std::strlen(kRecordSuffix);
    if (row < 1 || row > 10 || recordFile.size() <= n ||
        recordFile.compare(recordFile.size() - n, n, kRecordSuffix) != 0)
        return std::string();
    const std::string stem = recordFile.substr(0, recordFile.size() - n);
    return row == 1 ? stem + kGhostSuffix : stem + "-" + std::to_string(row) + kGhostSuffix;
}

bool ReadRowRun(const CTimeRun& table, int row, uint32_t course, GhostRun& run)
{
    if (row < 1 || row > 10)
        return false;
    // Row 1's file is the venue's ghost as it was always read; a file of a
    // lower row must also hold that row's time, so that one left behind by a
    // table the player replaced never stands beside a stranger's row.
    GhostRun kept;
    if (!ReadGhostFile(GhostFileFor(table.m_recordFile, row), kept) || kept.course != course ||
        (row > 1 && kept.finishTime != table.m_entries[row].m_time))
        return false;
    run = std::move(kept);
    return true;
}

bool MoveRowRunsDown(const std::string& recordFile, int row)
{
    if (row < 1 || row > 10 || GhostFileFor(recordFile).empty())
        return false;
    bool moved = true;
    // Row 10's run leaves with its row; a row without a run leaves none
    // behind in the row below.
    if (std::remove(GhostFileFor(recordFile, 10).c_str()) != 0 && errno != ENOENT)
        moved = false;
    for (int r = 9; r >= row; --r) {
        const std::string from = GhostFileFor(recordFile, r);
        const std::string to = GhostFileFor(recordFile, r + 1);
        if (std::rename(from.c_str(), to.c_str()) == 0)
            continue;
        if (errno != ENOENT)
            moved = false;
        std::remove(to.c_str());
    }
    return moved;
}

bool ReadGhostFile(const std::string& path, GhostRun& run)
{
    std::vector<std::string> lines;
    return !path.empty() && ReadLines(path, lines) && ParseGhostLines(lines, 0, run);
}

bool ParseGhostLines(const std::vector<std::string>& lines, size_t first, GhostRun& run)
{
    if (first > lines.size() || lines.size() - first < 6 || lines[first] != kHeader)
        return false;
    unsigned long course = 0, finish = 0, ticks = 0;
    if (!ReadField(lines[first + 1], "course", 16, 0xffffffffUL, course) || lines[first + 1].size() != 15 ||
        !ReadField(lines[first + 2], "finish", 10, kNoTime - 1, finish) || finish == 0 ||
        !ReadField(lines[first + 3], "ticks", 10, kMaxGhostTicks, ticks) || ticks == 0)
        return false;
    std::string inputs;
    size_t i = first + 4;
    for (; i < lines.size() && inputs.size() < ticks; ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line.size() > ticks - inputs.size() ||
            !std::all_of(line.begin(), line.end(), IsInput))
            return false;
        inputs += line;
    }
    if (inputs.size() != ticks || i >= lines.size() || lines[i] != "end")
        return false;
    // Nothing after the end line but its own line feed.
    if (i + 1 != lines.size())
        return false;
    run.course = static_cast<uint32_t>(course);
    run.finishTime = static_cast<int32_t>(finish);
    run.inputs = std::move(inputs);
    return true;
}

std::string GhostText(const GhostRun& run)
{
    char head[96];
    std::snprintf(head, sizeof head, "%s\ncourse %08lx\nfinish %ld\nticks %zu\n", kHeader,
                  static_cast<unsigned long>(run.course), static_cast<long>(run.finishTime), run.inputs.size());
    std::string text = head;
    for (size_t i = 0; i < run.inputs.size(); i += kInputsPerLine)
        text += run.inputs.substr(i, kInputsPerLine) + "\n";
    text += "end\n";
    return text;
}

bool WriteGhostFile(const std::string& path, const GhostRun& run)
{
    return WriteFileSafely(path, GhostText(run));
}

CGhost::CGhost() : m_next(0), m_started(false) {}

CGhost::~CGhost() = default;

void CGhost::Prepare(const CRace& race, const GhostRun& best)
{
    m_race.reset();
    m_best.clear();
    m_next = 0;
    m_started = false;
    if (best.inputs.empty() || best.inputs.size() > static_cast<size_t>(kMaxGhostTicks) ||
        best.course != CourseChecksum(race))
        return;

    auto ghost = std::make_unique<CRace>();
    ghost->m_isGhost = true;
    ghost->m_mode = race.m_mode;
    ghost->m_rules = race.m_rules;
    ghost->m_runNumber = race.m_runNumber;
    ghost->m_course.gateCount = race.m_course.gateCount;
    std::copy(std::begin(race.m_course.segments), std::end(race.m_course.segments), ghost->m_course.segments);
    std::copy(std::begin(race.m_course.gates), std::end(race.m_course.gates), ghost->m_course.gates);
    ghost->BeginRun(race.m_racer);
    ghost->m_raceActive = true;
    m_race = std::move(ghost);
    m_best = best.inputs;
}

void CGhost::Start()
{
    m_started = true;
    if (m_race)
        m_race->StartClock();
}

void CGhost::Tick()
{
    if (!m_started)
        return;
    if (!m_race || !m_race->m_raceActive || m_next >= m_best.size())
        return;
    const char c = m_best[m_next++];
    const bool ghostSpace = c >= 'a';
    m_race->Step(c - (ghostSpace ? 'a' : '0'), ghostSpace);
}

CRace* CGhost::Shown() const
{
    if (!m_started || !m_race || !m_race->m_raceActive || m_next >= m_best.size())
        return nullptr;
    return m_race.get();
}

void PrepareTimeRunGhost(CRace& race, int row)
{
    GhostRun best;
    ReadRowRun(race.m_timeRun, row, CourseChecksum(race), best);
    PrepareTimeRunGhost(race, best);
}

void PrepareTimeRunGhost(CRace& race, const GhostRun& run)
{
    auto ghost = std::make_unique<CGhost>();
    ghost->Prepare(race, run);
    race.m_ghost = std::move(ghost);
}

// A run that cannot be saved is only a lost nicety; the player is told as
// for a table.
void KeepRowRun(CRace& race, int row)
{
    const CTimeRun& table = race.m_timeRun;
    const std::string path = GhostFileFor(table.m_recordFile, row);
    if (path.empty())
        return;   // no folder for the player's files: WriteRecords has said so
    if (!MoveRowRunsDown(table.m_recordFile, row)) {
        const int error = errno;
        tovrel::ReportPlayerFilesNotKept("cannot move the kept runs beside " + table.m_recordFile + ": " +
                                         std::strerror(error));
    }
    GhostRun run;
    if (!race.RunRecorded(run.inputs) || run.inputs.empty())
        return;
    run.course = CourseChecksum(race);
    run.finishTime = race.m_finishTime;
    if (tovrel::MakeFoldersFor(path) && WriteGhostFile(path, run))
        return;
    const int error = errno;
    tovrel::ReportPlayerFilesNotKept("cannot save " + path + ": " + std::strerror(error));
}
