// Run files: a kept run written out with its player, venue, time and the
// game's version reads back whole; a damaged, foreign or hostile one is
// refused whole with its reason; the ghosts/ folder offers this venue's runs
// on TIME_RUN_INFO, where one is raced against and never enters the table.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "files/PlayerFiles.h"
#include "modes/TimeRun.h"
#include "modes/RunFile.h"
#include "modes_timerun_support.h"
#include "race_support.h"

namespace {

using modes_test::CopyFile;
using modes_test::RecordFixture;
using modes_test::Slurp;
using modes_test::TimeRunScreen;

// The four header lines in the order the reader wants them; with version before player swapped, a
// file is refused as damaged. A ghost file's bytes follow directly, so kHead + ghost is a whole
// run file for wengen.
const char kHead[] = "tovrel-run 1\nversion 1.0\nplayer Anna Berg\nvenue wengen\n";

// The fixture holds a run on course 6296d8f1 that finished in 12345 ms; the folder test below
// depends on both values.
std::string GoodGhost() { return Slurp(std::string(TOVREL_FIXTURES_DIR) + "/ghost/good.ghost"); }

TEST(RunFile, WrittenRunReadsBackWhole)
{
    tovrel::test::TempDir dir;
    SharedRun run;
    run.player = "Anna Berg";
    run.venue = "kitzbuhel";
    run.run.course = 0x6296d8f1;
    run.run.finishTime = 61230;
    // 1400 + 3 + 800 = 2203 input characters. At one byte each, the limit of 2500 leaves at most
    // 296 bytes for everything else in the file.
    run.run.inputs = std::string(1400, '0') + "abc" + std::string(800, '2');
    ASSERT_TRUE(WriteRunFile(dir.File("a.run"), run));
    EXPECT_LT(Slurp(dir.File("a.run")).size(), 2500u) << "a run file is small";

    SharedRun back;
    std::string why;
    ASSERT_TRUE(ReadRunFile(dir.File("a.run"), back, why)) << why;
    EXPECT_EQ(back.player, run.player);
    EXPECT_EQ(back.venue, run.venue);
    EXPECT_EQ(back.run.course, run.run.course);
    EXPECT_EQ(back.run.finishTime, run.run.finishTime);
    EXPECT_EQ(back.run.inputs, run.run.inputs);
    // The headers in this file spell out version 1.0 by hand. If the game's version moves on, they
    // must move with it, or the reader turns them down for their version before it gets to what
    // each case is about.
    EXPECT_EQ(std::string(GameVersion()), "1.0");
}

TEST(RunFile, NamesFromTheTableAreMadePlain)
{
    EXPECT_EQ(RunPlayerName("Anna Berg"), "Anna Berg");
    // The leading blanks, the comma, the escape byte and its bracket go, while the apostrophe, the
    // full stop and the inner blank stay.
    EXPECT_EQ(RunPlayerName("  O'Neil, Jr.\x1b[2J"), "O'Neil Jr.2J");
    EXPECT_EQ(RunPlayerName(std::string(40, 'x')), std::string(kMaxRunPlayerName, 'x'));
    EXPECT_EQ(RunPlayerName("\x01,,"), "Player");
}

struct Refused {
    const char* label;
    std::string bytes;
    const char* why;
};

TEST(RunFile, DamagedForeignAndHostileFilesAreRefusedWhole)
{
    const std::string ghost = GoodGhost();
    // Each case spoils one thing and names the exact reason expected. The reason for a foreign
    // version quotes the file's own text, so control bytes in it must come out as '?': ESC ]0;x
    // BEL is reported as ?]0;x?. The NULs are built with std::string(3, '\0') because a plain
    // literal would end at the first one.
    const Refused cases[] = {
        {"ghost file", ghost, "not a run file"},
        {"empty", "", "not a run file"},
        {"head only", kHead, "damaged"},
        {"other version", "tovrel-run 1\nversion 0.9\nplayer Anna\nvenue wengen\n" + ghost,
         "made by another version of the game (0.9)"},
        {"hostile version", "tovrel-run 1\nversion \x1b]0;x\x07\nplayer Anna\nvenue wengen\n" + ghost,
         "made by another version of the game (?]0;x?)"},
        {"unknown venue", "tovrel-run 1\nversion 1.0\nplayer Anna\nvenue ../../etc\n" + ghost, "damaged"},
        {"overlong name", "tovrel-run 1\nversion 1.0\nplayer " + std::string(26, 'A') + "\nvenue wengen\n" + ghost,
         "damaged"},
        {"control in name", "tovrel-run 1\nversion 1.0\nplayer An\tna\nvenue wengen\n" + ghost, "damaged"},
        {"NUL in name", "tovrel-run 1\nversion 1.0\nplayer Anna " + std::string(3, '\0') + "Berg\nvenue wengen\n" + ghost,
         "damaged"},
        {"fields swapped", "tovrel-run 1\nplayer Anna\nversion 1.0\nvenue wengen\n" + ghost, "damaged"},
        {"ghost cut short", kHead + ghost.substr(0, ghost.size() / 2), "damaged"},
        {"more after end", kHead + ghost + "0\n", "damaged"},
        {"too big", kHead + std::string(70000, '0'), "too big for a run"},
    };
    tovrel::test::TempDir dir;
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        tovrel::test::WriteBytes(dir.File("x.run"), c.bytes);
        SharedRun run;
        // The mark shows whether a refused file leaves part of its contents behind: the header of
        // "ghost cut short", for one, is sound and names a player.
        run.player = "untouched";
        std::string why;
        EXPECT_FALSE(ReadRunFile(dir.File("x.run"), run, why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(run.player, "untouched");
    }
    SharedRun run;
    std::string why;
    // A missing file has a reason of its own, unlike an empty one, which is "not a run file".
    EXPECT_FALSE(ReadRunFile(dir.File("missing.run"), run, why));
    EXPECT_EQ(why, "cannot be read");
}

// The folder: this venue's sound runs are offered, another venue's are left
// alone, and each other refused file gets its one line.
TEST(RunFile, FolderOffersThisVenuesRunsAndNamesEachRefusedOne)
{
    tovrel::test::TempDir dir;
    const std::string ghost = GoodGhost();
    tovrel::test::WriteBytes(dir.File("a.run"), kHead + ghost);
    tovrel::test::WriteBytes(dir.File("b.run"), "tovrel-run 1\nversion 1.0\nplayer Bo\nvenue solden\n" + ghost);
    tovrel::test::WriteBytes(dir.File("c.run"), kHead + ghost.substr(0, 40));
    std::string other = ghost;
    // Only the course checksum changes, eight hex digits for eight, so d.run stays well formed and
    // is refused for its course, not as damaged. The fixture must contain this text, or replace
    // throws.
    other.replace(other.find("6296d8f1"), 8, "12345678");
    tovrel::test::WriteBytes(dir.File("d.run"), kHead + other);
    tovrel::test::WriteBytes(dir.File("notes.txt"), "not a run");

    testing::internal::CaptureStderr();
    const std::vector<SharedRun> runs = ImportedRuns(dir.Path(), "wengen", 0x6296d8f1);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].player, "Anna Berg");
    EXPECT_EQ(runs[0].run.finishTime, 12345);
    // The whole output is compared, so c.run must be reported before d.run, and b.run and
    // notes.txt must add no line.
    EXPECT_EQ(said, "tovrel: run file " + dir.Path() + "/c.run refused: damaged\n" + "tovrel: run file " +
                        dir.Path() + "/d.run refused: skied on another course of the venue\n");
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(ImportedRuns(dir.File("none"), "wengen", 0x6296d8f1).empty());
}

// On the screen: "Share Run" writes the chosen row's run to shared/; copied
// into another player's ghosts/ it is offered there as imported, raced
// against, and never enters that player's table.
class SharedRunScreen : public TimeRunScreen {
protected:
    void SetUp() override
    {
        TimeRunScreen::SetUp();
        CopyFile(RecordFixture("complete.rec"), "data/wengen.rec");
        EnterInfo("ANN");
    }

    // A run of this course kept beside row 2 of the player's table.
    void KeepRowTwo(const std::string& inputs)
    {
        CTimeRun& table = Doc().m_race.m_timeRun;
        table.m_recordFile = PlayerData("wengen.rec");
        // The player's folder is made only by a first save, so the folders must exist before the
        // record and the ghost are written into them.
        ASSERT_TRUE(tovrel::MakeFoldersFor(table.m_recordFile));
        ASSERT_TRUE(WriteRecordFile(table.m_recordFile, table));
        GhostRun run;
        // The checksum comes from the course now in the document; a run carrying another one would
        // be refused as skied elsewhere.
        run.course = CourseChecksum(Doc().m_race);
        run.finishTime = table.m_entries[2].m_time;
        run.inputs = inputs;
        ASSERT_TRUE(WriteGhostFile(GhostFileFor(table.m_recordFile, 2), run));
        // The files were written behind the screen's back, so it is entered again to pick them up.
        EnterInfoAgain();
    }

    // Lays the info screen out again after a click, so that the checks read titles and pressed
    // states as they now stand.
    void Relayout()
    {
        LayOut(Info());
    }

    // Gives the first widget whose text starts with `prefix`, or -1. Widgets without a width are
    // passed over, so text in one that is not laid out does not count.
    int Find(const std::string& prefix)
    {
        for (int k = 0; k < kWidgetCount; ++k) {
            if (InfoBox(k).m_width > 0.0f && InfoBox(k).m_text.rfind(prefix, 0) == 0)
                return k;
        }
        return -1;
    }

    race_test::FakeClock clock;
};

TEST_F(SharedRunScreen, SharedRunIsRacedInAnotherPlayersFolderAndNeverEntersItsTable)
{
    const std::string inputs = std::string(30, '0') + std::string(40, '2');
    KeepRowTwo(inputs);
    const int share = Find("Share Run");
    ASSERT_GE(share, 0) << "row 2's run is chosen by default";
    ClickInfo(share);
    Relayout();
    // The name is made of the venue and the finish time in milliseconds: row 2's 62000 is the
    // 1:02.00 shown for the import further down.
    EXPECT_EQ(InfoBox(I::kTitle).m_text, "Run written: shared/wengen-62000.run");
    const std::string written = m_folder + "/player/shared/wengen-62000.run";
    SharedRun run;
    std::string why;
    ASSERT_TRUE(ReadRunFile(written, run, why)) << why;
    // The file carries the name in the table row, not that of ANN, who is playing.
    EXPECT_EQ(run.player, "Tomas Lind");
    EXPECT_EQ(run.run.inputs, inputs);

    // Another player: a fresh folder with the file in its ghosts/.
    const std::string other = m_folder + "/other";
    ASSERT_EQ(mkdir(other.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((other + "/ghosts").c_str(), 0755), 0);
    CopyFile(written, other + "/ghosts/from-tomas.run");
    // From here the player's files are looked for in other/, while the shipped data/ stays the
    // same, so the table still has its row 2 but no kept run beside it.
    tovrel::SetPlayerFolder(other);
    EnterInfoAgain();
    EXPECT_LT(Find("Share Run"), 0) << "this player keeps no run";
    const int imported = Find("Imported: Tomas Lind  1:02.00");
    ASSERT_GE(imported, 0);
    EXPECT_FALSE(InfoBox(imported).m_pressed);
    ClickInfo(imported);
    Relayout();
    EXPECT_TRUE(InfoBox(imported).m_pressed);

    ClickInfo(I::kStart);
    CRace& race = Doc().m_race;
    ASSERT_NE(race.m_ghost, nullptr);
    EXPECT_EQ(race.m_ghost->BestShown(), inputs);
    // Nobody skis to the finish: the clock is started, a few steps are taken, and the finish time
    // is set by hand before EndRun.
    race.StartClock();
    for (int i = 0; i < 7; ++i)
        race.Step(0);
    race.m_finishTime = 90000;   // slower than every row
    race.EndRun();
    // The table is the shipped one, untouched, and no file of it was made.
    EXPECT_FALSE(modes_test::Exists(other + "/data/wengen.rec"));
    EXPECT_EQ(race.m_timeRun.m_entries[2].m_name, "Tomas Lind");
    EXPECT_EQ(race.m_timeRun.m_entries[2].m_time, 62000);

    // Clicked again with no other import: none.
    Relayout();
    // A click on the chosen import takes the choice back, and the next start races against no
    // inputs at all. `race` refers to the document's own race, so it shows the ghost of this new
    // start.
    ClickInfo(imported);
    Relayout();
    EXPECT_FALSE(InfoBox(imported).m_pressed);
    ClickInfo(I::kStart);
    EXPECT_EQ(race.m_ghost->BestShown(), "");
}

} // namespace
