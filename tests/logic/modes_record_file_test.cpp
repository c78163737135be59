// Best-time table files: what the reader makes of whole and damaged files, and
// that the writer never loses the table it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "Driver.h"  // WriteOnFullDisk
#include "modes/TimeRun.h"
#include "race/Race.h"

namespace {

std::string Fixture(const std::string& name)
{
    return std::string(TOVREL_FIXTURES_DIR) + "/records/" + name;
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The names in a folder, sorted.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/tovrel-records-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made)
            m_path = made;
    }
    ~TempFolder()
    {
        if (!m_path.empty()) {
            std::error_code ignored;  // what cannot be removed stays
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

struct Row {
    std::string name;
    int32_t time;
};

struct ReadCase {
    const char* file;
    int32_t split;
    std::vector<Row> rows;  // rows 1.. as far as given; the rest must be empty, no time
};

// An empty row: nothing shown, and every finished run beats it.
const Row kEmpty = {"", kNoTime};

const std::vector<Row> kCompleteRows = {
    {"Anna Berg", 61230}, {"Tomas Lind", 62000}, {"Kari Holm", 63500}, {"Joe", 64000},
    {"Mia Sund", 65010},  {"Per Ek", 66000},     {"Lea Dahl", 67000},  {"Ola Nes", 68000},
    {"Ida Moe", 69000},   {"Bo Vik", 70000},
};

class ReadRecordFileCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRecordFileCases, TakesWhatTheFileHolds)
{
    const ReadCase& c = GetParam();
    CTimeRun table;
    // Leftovers of an earlier venue must not survive into rows the file lacks.
    for (int row = 1; row <= 10; ++row) {
        table.m_entries[row].m_name = "stale";
        table.m_entries[row].m_time = 1;
    }
    table.m_recordSplit = 1;
    table.m_venueName = "Wengen, Switzerland";
    table.m_firstName = "Ann";

    EXPECT_TRUE(ReadRecordFile(Fixture(c.file), table));

    EXPECT_EQ(table.m_recordSplit, c.split);
    for (int row = 1; row <= 10; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        if (row <= static_cast<int>(c.rows.size())) {
            EXPECT_EQ(table.m_entries[row].m_name, c.rows[row - 1].name);
            EXPECT_EQ(table.m_entries[row].m_time, c.rows[row - 1].time);
        } else {
            EXPECT_EQ(table.m_entries[row].m_name, "");
            EXPECT_EQ(table.m_entries[row].m_time, kNoTime);
        }
    }
    // The reader fills the table's rows only; the player and venue stay.
    EXPECT_EQ(table.m_venueName, "Wengen, Switzerland");
    EXPECT_EQ(table.m_firstName, "Ann");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadRecordFileCases,
    ::testing::Values(
        ReadCase{"complete.rec", 31250, kCompleteRows},
        ReadCase{"bare_line_feeds.rec", 31250, kCompleteRows},
        ReadCase{"empty.rec", kNoTime, {}},
        ReadCase{"missing_lines.rec", 31250, {{"Anna Berg", 61230}, {"Tomas Lind", 62000}}},
        // The row without its comma is empty instead of swallowing the next
        // line, and goes below the rows that hold times.
        ReadCase{"missing_comma.rec", 31250, {{"Anna Berg", 61230}, {"Kari Holm", 63500}}},
        // The last line is cut short: its time may be too, so it is not taken.
        ReadCase{"no_line_end.rec", 31250, {{"Anna Berg", 61230}}},
        // Times that cannot be read are empty rows, never a best time of 0
        // that no run could beat; the split of a lost first row goes with it.
        ReadCase{"garbage_numbers.rec", kNoTime, {{"Tomas Lind", 62000}, {"", 64000}}},
        ReadCase{"negative_and_zero_times.rec", kNoTime,
                 {{"Tomas Lind", 62000}, {"Kari Holm", 63500}}},
        // A damaged file's rows are put best first again; the split belonged
        // to the old first row.
        ReadCase{"out_of_order.rec", kNoTime, {{"Fast", 61000}, {"Mid", 65000}, {"Slow", 70000}}},
        ReadCase{"overlong_name.rec", 31250,
                 {{"Abcdefghijklmnopqrstuvwxy", 61230}, {"Tomas Lind", 62000}}},
        // An old file whose name held a comma: the name ends at it, and the
        // rest of the line is no time, so the row is empty.
        ReadCase{"comma_in_name.rec", kNoTime, {{"Tomas Lind", 62000}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(ReadRecordFile, MissingFileReportsFailureAndLeavesEmptyRows)
{
    CTimeRun table;
    table.m_entries[3].m_name = "stale";
    table.m_entries[3].m_time = 5;
    EXPECT_FALSE(ReadRecordFile(Fixture("no_such_venue.rec"), table));
    EXPECT_EQ(table.m_entries[3].m_name, "");
    EXPECT_EQ(table.m_entries[3].m_time, kNoTime);
    EXPECT_EQ(table.m_recordSplit, kNoTime);
}

// An endless source of bytes without a line feed: the reader must stop on
// its own budget. Run in a child with an alarm so a reader that does not
// stop fails the test instead of hanging the suite.
TEST(ReadRecordFile, StopsOnAnEndlessFileWithoutLineEnds)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        CTimeRun table;
        const bool read = ReadRecordFile("/dev/zero", table);
        _exit(read && table.m_entries[1].m_time == kNoTime ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader did not stop (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ReadRecordFile, EndsOnAHugeFileWithoutLineEnds)
{
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = folder.Path() + "/huge.rec";
    {
        std::ofstream out(path, std::ios::binary);
        out << "1000\n" << std::string(1 << 20, 'x') << ",5000";
    }
    CTimeRun table;
    EXPECT_TRUE(ReadRecordFile(path, table));
    // The garbage line is no row; without a first row the split means nothing.
    EXPECT_EQ(table.m_entries[1].m_name, "");
    EXPECT_EQ(table.m_entries[1].m_time, kNoTime);
    EXPECT_EQ(table.m_recordSplit, kNoTime);
    EXPECT_EQ(table.m_entries[2].m_name, "");

    // A table with a long garbage tail before its line end still gives the
    // rows before it.
    {
        std::ofstream out(path, std::ios::binary);
        out << "1000\nAnna,5000\n" << std::string(1 << 20, 'x') << "\nBo,6000\n";
    }
    EXPECT_TRUE(ReadRecordFile(path, table));
    EXPECT_EQ(table.m_recordSplit, 1000);
    EXPECT_EQ(table.m_entries[1].m_time, 5000);
    EXPECT_EQ(table.m_entries[2].m_time, kNoTime) << "read past the byte budget";
}

CTimeRun SampleTable()
{
    CTimeRun table;
    table.m_recordSplit = 30500;
    for (int row = 1; row <= 10; ++row) {
        table.m_entries[row].m_name = "Racer " + std::to_string(row);
        table.m_entries[row].m_time = 60000 + 1000 * row;
    }
    return table;
}

TEST(WriteRecordFile, WritesElevenCrLfLinesThatReadBackTheSame)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/wengen.rec";
    const CTimeRun table = SampleTable();

    ASSERT_TRUE(WriteRecordFile(path, table));

    std::string expected = "30500\r\n";
    for (int row = 1; row <= 10; ++row)
        expected += "Racer " + std::to_string(row) + "," + std::to_string(60000 + 1000 * row) + "\r\n";
    EXPECT_EQ(Slurp(path), expected);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"wengen.rec"});

    CTimeRun back;
    ASSERT_TRUE(ReadRecordFile(path, back));
    EXPECT_EQ(back.m_recordSplit, 30500);
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(back.m_entries[row].m_name, table.m_entries[row].m_name);
        EXPECT_EQ(back.m_entries[row].m_time, table.m_entries[row].m_time);
    }
}

TEST(WriteRecordFile, ReplacesAnOlderTable)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/solden.rec";
    { std::ofstream(path, std::ios::binary) << "old contents that are longer than the new table will be ...........................................................................................................................\n"; }

    CTimeRun table = SampleTable();
    table.m_entries[1].m_name = "New";
    ASSERT_TRUE(WriteRecordFile(path, table));

    CTimeRun back;
    ASSERT_TRUE(ReadRecordFile(path, back));
    EXPECT_EQ(back.m_entries[1].m_name, "New");
    EXPECT_EQ(Slurp(path).rfind("30500\r\nNew,61000\r\n", 0), 0u);
}

TEST(WriteRecordFile, FailedWriteKeepsTheOldTable)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/bormio.rec";
    const std::string old = Slurp(Fixture("complete.rec"));
    { std::ofstream(path, std::ios::binary) << old; }

    EXPECT_EQ(tovrel::test::WriteOnFullDisk([&] { return WriteRecordFile(path, SampleTable()); }), 0)
        << "the failed write was reported as done";
    EXPECT_EQ(Slurp(path), old);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"bormio.rec"}) << "temporary file left";
}

TEST(WriteRecordFile, KeepsTheTablesPermissions)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/adelboden.rec";
    { std::ofstream(path, std::ios::binary) << Slurp(Fixture("complete.rec")); }
    for (const mode_t mode : {0640, 0604, 0600}) {
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteRecordFile(path, SampleTable()));
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
    // A new table is readable by all, like the shipped ones.
    const std::string fresh = folder.Path() + "/wengen.rec";
    ASSERT_TRUE(WriteRecordFile(fresh, SampleTable()));
    struct stat info;
    ASSERT_EQ(stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(WriteRecordFile, RemovesItsOwnStaleTemporariesOnly)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/kitzbuhel.rec";
    auto make = [&](const std::string& name, long ageSeconds) {
        const std::string full = folder.Path() + "/" + name;
        { std::ofstream(full, std::ios::binary) << "partial"; }
        struct timeval times[2];
        gettimeofday(&times[0], nullptr);
        times[0].tv_sec -= ageSeconds;
        times[1] = times[0];
        utimes(full.c_str(), times);
    };
    make("kitzbuhel.rec.tmp", 3600);         // the fixed name of older versions
    make("kitzbuhel.rec.tmp.Ab12Cd", 3600);  // a writer that died
    make("kitzbuhel.rec.tmp.Ef34Gh", 0);     // another game writing right now
    make("wengen.rec.tmp.Ab12Cd", 3600);     // another table's
    make("kitzbuhel.rec.tmp.notours", 3600); // not a name this game makes

    ASSERT_TRUE(WriteRecordFile(path, SampleTable()));
    EXPECT_EQ(Listing(folder.Path()),
              (std::vector<std::string>{"kitzbuhel.rec", "kitzbuhel.rec.tmp.Ef34Gh",
                                        "kitzbuhel.rec.tmp.notours", "wengen.rec.tmp.Ab12Cd"}));
}

// Two games saving the same table while a third reads it: every read sees
// one whole table, never a mix or a cut one.
TEST(WriteRecordFile, TwoWritersNeverLeaveAMixedTable)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/lillehammer.rec";
    CTimeRun a = SampleTable();
    CTimeRun b = SampleTable();
    for (int row = 1; row <= 10; ++row) {
        a.m_entries[row].m_name = "Alpha Writer " + std::to_string(row);
        b.m_entries[row].m_name = "B" + std::to_string(row);
        b.m_entries[row].m_time += 7;
    }
    ASSERT_TRUE(WriteRecordFile(path, a));

    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    auto writer = [&](const CTimeRun& table) {
        for (int i = 0; i < 150; ++i) {
            if (!WriteRecordFile(path, table))
                ++failures;
        }
    };
    std::thread first(writer, std::cref(a));
    std::thread second(writer, std::cref(b));
    std::thread closer([&] {
        first.join();
        second.join();
        done = true;
    });
    int reads = 0;
    int mixed = 0;
    while (!done) {
        CTimeRun back;
        ReadRecordFile(path, back);
        const CTimeRun& like = back.m_entries[1].m_name == b.m_entries[1].m_name ? b : a;
        for (int row = 1; row <= 10; ++row) {
            if (back.m_entries[row].m_name != like.m_entries[row].m_name
                || back.m_entries[row].m_time != like.m_entries[row].m_time) {
                ++mixed;
                break;
            }
        }
        ++reads;
    }
    closer.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"lillehammer.rec"});
}

TEST(WriteRecordFile, EmptyRowsReadBackEmpty)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/shigakogen.rec";
    CTimeRun table;
    ReadRecordFile(path, table);  // no file yet: all rows empty
    table.m_entries[1] = {"Anna Berg", 61230};
    table.m_recordSplit = 30000;
    ASSERT_TRUE(WriteRecordFile(path, table));

    CTimeRun back;
    ASSERT_TRUE(ReadRecordFile(path, back));
    EXPECT_EQ(back.m_recordSplit, 30000);
    EXPECT_EQ(back.m_entries[1].m_time, 61230);
    for (int row = 2; row <= 10; ++row) {
        EXPECT_EQ(back.m_entries[row].m_name, "");
        EXPECT_EQ(back.m_entries[row].m_time, kNoTime);
    }
}

TEST(WriteRecordFile, FailsQuietlyWhereNothingCanBeWritten)
{
    TempFolder folder;
    // A missing folder, and a table that was never read (no file name).
    EXPECT_FALSE(WriteRecordFile(folder.Path() + "/missing/sestriere.rec", SampleTable()));
    EXPECT_FALSE(Exists(folder.Path() + "/missing"));
    EXPECT_FALSE(WriteRecordFile("", SampleTable()));
    EXPECT_FALSE(WriteRecordFile(folder.Path() + "/", SampleTable()));
    EXPECT_FALSE(Exists(".tmp"));
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{});
}

TEST(WriteRecordFile, NamesWithSeparatorsCannotBreakTheTable)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/chamonix.rec";
    CTimeRun table = SampleTable();
    table.m_entries[2].m_name = "Smith, John";
    table.m_entries[3].m_name = "Two\r\nLines";

    ASSERT_TRUE(WriteRecordFile(path, table));

    CTimeRun back;
    ASSERT_TRUE(ReadRecordFile(path, back));
    EXPECT_EQ(back.m_entries[2].m_name, "Smith  John");
    EXPECT_EQ(back.m_entries[2].m_time, 62000);
    EXPECT_EQ(back.m_entries[3].m_name, "Two  Lines");
    EXPECT_EQ(back.m_entries[3].m_time, 63000);
    for (int row = 4; row <= 10; ++row) {
        EXPECT_EQ(back.m_entries[row].m_name, table.m_entries[row].m_name);
        EXPECT_EQ(back.m_entries[row].m_time, table.m_entries[row].m_time);
    }
}

} // namespace
