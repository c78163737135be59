// Best-time table files: what the reader makes of whole and damaged files, and
// that the writer never loses the table it replaces.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "modes/TimeRun.h"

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
        if (!m_path.empty())
            std::system(("rm -rf '" + m_path + "'").c_str());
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
    std::vector<Row> rows;  // rows 1.. as far as given; the rest must be empty, 0
};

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
            EXPECT_EQ(table.m_entries[row].m_time, 0);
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
        ReadCase{"empty.rec", 0, {}},
        ReadCase{"missing_lines.rec", 31250, {{"Anna Berg", 61230}, {"Tomas Lind", 62000}}},
        // The row without its comma stays empty instead of swallowing the next line.
        ReadCase{"missing_comma.rec", 31250,
                 {{"Anna Berg", 61230}, {"", 0}, {"Kari Holm", 63500}}},
        ReadCase{"no_line_end.rec", 31250, {{"Anna Berg", 61230}, {"Tomas Lind", 62}}},
        ReadCase{"garbage_numbers.rec", 0,
                 {{"Anna Berg", 0},
                  {"Tomas Lind", 62000},
                  {"Kari Holm", 2147483647},
                  {"Joe", 0},
                  {"", 64000}}},
        ReadCase{"overlong_name.rec", 31250,
                 {{"Abcdefghijklmnopqrstuvwxy", 61230}, {"Tomas Lind", 62000}}},
        // An old file whose name held a comma: the name ends at it, the time is
        // read from the rest of the line.
        ReadCase{"comma_in_name.rec", 31250, {{"Smith", 0}, {"Tomas Lind", 62000}}}),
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
    EXPECT_EQ(table.m_entries[3].m_time, 0);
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
    EXPECT_EQ(table.m_recordSplit, 1000);
    EXPECT_LE(table.m_entries[1].m_name.size(), 25u);
    EXPECT_EQ(table.m_entries[2].m_name, "");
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
    EXPECT_FALSE(Exists(path + ".tmp"));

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
    // A folder where the new table would be written first: creating the file
    // fails for every user, root included.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0755), 0);

    EXPECT_FALSE(WriteRecordFile(path, SampleTable()));
    EXPECT_EQ(Slurp(path), old);
}

TEST(WriteRecordFile, FailsQuietlyWhereNothingCanBeWritten)
{
    TempFolder folder;
    // A missing folder, and a table that was never read (no file name).
    EXPECT_FALSE(WriteRecordFile(folder.Path() + "/missing/sestriere.rec", SampleTable()));
    EXPECT_FALSE(Exists(folder.Path() + "/missing"));
    EXPECT_FALSE(WriteRecordFile("", SampleTable()));
    EXPECT_FALSE(Exists(".tmp"));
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
