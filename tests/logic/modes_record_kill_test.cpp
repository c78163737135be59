// A best-time table survives the game being killed while it saves: whatever
// moment the writer dies at, the table on disk is the complete old one or
// the complete new one, and what a dead writer leaves behind neither stops
// the next save nor is taken for the table.
//
// The writer runs in a child process. It is killed at each of its system
// calls in turn (stopped there with ptrace, entry and exit), and at random
// moments while it saves two tables by turns.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <dirent.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Driver.h"
#include "modes/TimeRun.h"
#include "race/Race.h"

namespace {

using tovrel::test::TempDir;

CTimeRun Table(const char* who, int32_t base)
{
    CTimeRun table;
    table.m_recordSplit = base / 3;
    for (int row = 1; row <= 10; ++row) {
        table.m_entries[row].m_name = std::string(who) + " " + std::to_string(row);
        table.m_entries[row].m_time = base + 250 * row;
    }
    return table;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> Temporaries(const std::string& folder, const std::string& base)
{
    std::vector<std::string> found;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != base && name.compare(0, base.size(), base) == 0)
                found.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    return found;
}

class RecordKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_folder.File("wengen.rec");
        // The exact bytes of each table as the writer itself makes them.
        ASSERT_TRUE(WriteRecordFile(m_folder.File("old.ref"), m_old));
        ASSERT_TRUE(WriteRecordFile(m_folder.File("new.ref"), m_new));
        m_oldBytes = Contents(m_folder.File("old.ref"));
        m_newBytes = Contents(m_folder.File("new.ref"));
        ASSERT_NE(m_oldBytes, m_newBytes);
    }

    // The table on disk is one of the two, whole, and reads as that table.
    void ExpectOldOrNew(const std::string& trial)
    {
        const std::string bytes = Contents(m_path);
        const bool isOld = bytes == m_oldBytes;
        ASSERT_TRUE(isOld || bytes == m_newBytes) << trial << ": the table on disk is neither table:\n" << bytes;
        CTimeRun read;
        ASSERT_TRUE(ReadRecordFile(m_path, read)) << trial;
        const CTimeRun& expected = isOld ? m_old : m_new;
        for (int row = 1; row <= 10; ++row) {
            EXPECT_EQ(read.m_entries[row].m_name, expected.m_entries[row].m_name) << trial << " row " << row;
            EXPECT_EQ(read.m_entries[row].m_time, expected.m_entries[row].m_time) << trial << " row " << row;
        }
    }

    TempDir m_folder;
    std::string m_path;
    CTimeRun m_old = Table("Old", 40000);
    CTimeRun m_new = Table("New", 38000);
    std::string m_oldBytes, m_newBytes;
};

// Starts a child that stops itself for the tracer and then saves the new
// table. Returns its pid, stopped and traced; -1 when tracing is not allowed.
pid_t StartTracedWriter(const std::string& path, const CTimeRun& table)
{
    const pid_t child = fork();
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(99);
        raise(SIGSTOP);
        _exit(WriteRecordFile(path, table) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    if (WIFEXITED(status))
        return -1;  // exit 99: no tracing here
    if (ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    return child;
}

// Runs the traced writer and kills it at its `killAt`-th system call stop
// (entries and exits both count). Returns the number of stops it went
// through; fewer than `killAt` means it finished first. `exitCode` gets the
// writer's exit code when it finished.
int RunTracedWriter(const std::string& path, const CTimeRun& table, int killAt, int& exitCode)
{
    exitCode = -1;
    const pid_t child = StartTracedWriter(path, table);
    if (child < 0)
        return -1;
    int stops = 0;
    int deliver = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver))) != 0)
            break;
        deliver = 0;
        int status = 0;
        if (waitpid(child, &status, 0) != child)
            break;
        if (WIFEXITED(status)) {
            exitCode = WEXITSTATUS(status);
            return stops;
        }
        if (WIFSIGNALED(status))
            return stops;
        if (WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            if (++stops == killAt) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return stops;
            }
        } else if (WIFSTOPPED(status)) {
            deliver = WSTOPSIG(status);
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return stops;
}

TEST_F(RecordKill, AtEverySystemCallTheTableIsTheOldOrTheNewOne)
{
    int exitCode = -1;
    ASSERT_TRUE(WriteRecordFile(m_path, m_old));
    const int total = RunTracedWriter(m_path, m_new, 0, exitCode);
    if (total < 0)
        GTEST_SKIP() << "ptrace is not allowed here";
    ASSERT_EQ(exitCode, 0) << "the untouched writer failed";
    ASSERT_EQ(Contents(m_path), m_newBytes);
    // A save is a few dozen system calls; far fewer would mean the stops
    // were not counted at all.
    ASSERT_GE(total, 10);

    // A kill may leave a temporary behind, which the next save looks at and
    // so takes more calls; each trial starts from a clean folder, so stop k
    // is the same call in every trial.
    bool sawOld = false, sawNew = false;
    int leftBehind = 0;
    int trials = 0;
    for (int killAt = 1; killAt <= 4 * total; ++killAt) {
        for (const std::string& leftover : Temporaries(m_folder.Path(), "wengen.rec"))
            std::remove(leftover.c_str());
        ASSERT_TRUE(WriteRecordFile(m_path, m_old));
        if (RunTracedWriter(m_path, m_new, killAt, exitCode) < killAt) {
            // Finished before the stop came: every stop has had its kill.
            ASSERT_EQ(exitCode, 0);
            EXPECT_EQ(Contents(m_path), m_newBytes);
            break;
        }
        ++trials;
        const std::string trial = "killed at system call stop " + std::to_string(killAt);
        ASSERT_NO_FATAL_FAILURE(ExpectOldOrNew(trial));
        (Contents(m_path) == m_oldBytes ? sawOld : sawNew) = true;
        leftBehind += Temporaries(m_folder.Path(), "wengen.rec").empty() ? 0 : 1;
    }
    // Early kills keep the old table, late ones leave the new: both happen.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
    EXPECT_GE(trials, total / 2);
    std::printf("[ kill ] %d trials at system call stops, %d left a temporary behind\n", trials, leftBehind);
    EXPECT_GT(leftBehind, 0) << "no kill landed between making the temporary and the rename";

    // A kill mid-write leaves its temporary for the next save to find.
    ASSERT_TRUE(WriteRecordFile(m_path, m_new));
    RunTracedWriter(m_path, m_old, total / 2, exitCode);
    ASSERT_FALSE(Temporaries(m_folder.Path(), "wengen.rec").empty());

    // Whatever the kills left beside the table, the next save goes through
    // and is the table that is read.
    ASSERT_TRUE(WriteRecordFile(m_path, m_old)) << std::strerror(errno);
    EXPECT_EQ(Contents(m_path), m_oldBytes);
    ASSERT_NO_FATAL_FAILURE(ExpectOldOrNew("the save after the kills"));
}

TEST_F(RecordKill, AtRandomMomentsTheTableIsTheOldOrTheNewOne)
{
    ASSERT_TRUE(WriteRecordFile(m_path, m_old));
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> delay(0, 3000);
    const int trials = 150;
    for (int trial = 0; trial < trials; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two tables by turns until it is killed.
            for (int i = 0;; ++i)
                WriteRecordFile(m_path, i % 2 ? m_old : m_new);
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_NO_FATAL_FAILURE(ExpectOldOrNew("random kill " + std::to_string(trial)));
    }
    std::printf("[ kill ] %d trials at random moments\n", trials);
    ASSERT_TRUE(WriteRecordFile(m_path, m_new));
    EXPECT_EQ(Contents(m_path), m_newBytes);
}

// Temporaries a dead writer left, under the single fixed name older
// versions used and under unique names, even read-only ones holding a whole
// other table: the save still goes through, the table read is the one
// saved, and once they are old they are cleared away rather than piling up.
TEST_F(RecordKill, LeftoverTemporariesNeitherBlockTheSaveNorCountAsTheTable)
{
    ASSERT_TRUE(WriteRecordFile(m_path, m_old));
    const std::string other = Contents(m_folder.File("new.ref"));
    const std::vector<std::string> leftovers = {m_path + ".tmp", m_path + ".tmp.a1B2c3", m_path + ".tmp.zzzzzz"};
    for (const std::string& leftover : leftovers) {
        std::ofstream(leftover, std::ios::binary) << other.substr(0, other.size() / 2);
        chmod(leftover.c_str(), 0444);
    }

    ASSERT_TRUE(WriteRecordFile(m_path, m_new)) << std::strerror(errno);
    ASSERT_NO_FATAL_FAILURE(ExpectOldOrNew("fresh leftovers"));
    EXPECT_EQ(Contents(m_path), m_newBytes);
    ASSERT_TRUE(WriteRecordFile(m_path, m_old));
    EXPECT_EQ(Contents(m_path), m_oldBytes);

    // An hour later they are a dead writer's, and the next save clears them.
    const struct timeval hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    for (const std::string& leftover : leftovers)
        ASSERT_EQ(utimes(leftover.c_str(), hourAgo), 0);
    ASSERT_TRUE(WriteRecordFile(m_path, m_new));
    EXPECT_EQ(Contents(m_path), m_newBytes);
    EXPECT_TRUE(Temporaries(m_folder.Path(), "wengen.rec").empty());
}

} // namespace
