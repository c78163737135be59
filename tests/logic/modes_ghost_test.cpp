// The Time Run ghost: the run that takes row 1 is kept beside the player's
// table and skied again, tick by tick, in the next run on the course, without
// touching the player's run; a ghost file that is damaged, foreign, overlong
// or for another course shows no ghost.
#include <cerrno>
#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "Autopilot.h"
#include "files/PlayerFiles.h"
#include "files/Settings.h"
#include "modes/Ghost.h"
#include "modes/TimeRun.h"
#include "modes_timerun_support.h"
#include "race_support.h"
#include "modes/RaceMode.h"

namespace {

using modes_test::CopyFile;
using modes_test::Exists;
using modes_test::RecordFixture;
using modes_test::TimeRunScreen;

std::string GhostFixture(const std::string& name)
{
    return std::string(TOVREL_FIXTURES_DIR) + "/ghost/" + name;
}

struct Place {
    float x, y;
    bool operator==(const Place& o) const { return x == o.x && y == o.y; }
};

struct SkiedRun {
    std::vector<Place> places;   // after each tick, from the first after Enter
    int32_t time = kNoTime;
    bool disqualified = false;
};

class GhostRunTest : public TimeRunScreen {
protected:
    // An empty table: any finished run takes row 1.
    void SetUp() override
    {
        TimeRunScreen::SetUp();
        CopyFile(RecordFixture("empty.rec"), "data/wengen.rec");
        EnterInfo("ANN");
    }

    // "Start Time Run", and Enter.
    CRace& Start()
    {
        ClickInfo(I::kStart);
        CRace& race = Doc().m_race;
        EXPECT_TRUE(race.m_raceActive);
        race.StartClock();
        return race;
    }

    // A timer tick as the view runs it.
    void Tick(CRace& race, int steer, bool space)
    {
        clock.Advance(41);
        race.Step(steer, space);
    }

    // A run skied by the autopilot; brakeAt > 0 adds a press of Space then,
    // which makes it slower than the autopilot's own run. onTick sees the
    // race after every tick.
    template <typename OnTick>
    SkiedRun Ski(int brakeAt, OnTick onTick)
    {
        CRace& race = Start();
        CAutopilot pilot;
        SkiedRun run;
        while (race.m_raceActive && run.places.size() < 5000) {
            const int steer = pilot.ChooseSteer(race);
            const bool space = pilot.WantsSpace(race) || static_cast<int>(run.places.size()) + 1 == brakeAt;
            Tick(race, steer, space);
            run.places.push_back({race.m_posX, race.m_posY});
            onTick(race, static_cast<int>(run.places.size()));
        }
        EXPECT_FALSE(race.m_raceActive) << "the run did not end";
        run.time = race.m_finishTime;
        run.disqualified = race.m_disqualified;
        LayOut(Info());
        return run;
    }
    SkiedRun Ski(int brakeAt = 0)
    {
        return Ski(brakeAt, [](const CRace&, int) {});
    }

    std::string GhostFile() const { return PlayerData("wengen.ghost"); }

    race_test::FakeClock clock;
};

TEST_F(GhostRunTest, BestRunIsKeptAndSkiedAgainTickByTickToItsTime)
{
    const SkiedRun best = Ski();
    ASSERT_FALSE(best.disqualified);
    ASSERT_LT(best.time, kNoTime);
    EXPECT_EQ(Doc().m_race.m_timeRun.m_entries[1].m_time, best.time);

    GhostRun stored;
    ASSERT_TRUE(ReadGhostFile(GhostFile(), stored));
    EXPECT_EQ(stored.finishTime, best.time);
    EXPECT_EQ(stored.inputs.size(), best.places.size());
    EXPECT_EQ(stored.course, CourseChecksum(Doc().m_race));

    // Next run: the player brakes once early on, the ghost does not.
    int32_t ghostTime = kNoTime;
    int ghostGoneAt = 0;
    int mismatches = 0;
    int firstMismatch = 0;
    int beside = 0;   // ticks the two were apart on the course
    const SkiedRun slower = Ski(30, [&](const CRace& race, int tick) {
        const CRace* ghost = race.m_ghost ? race.m_ghost->Shown() : nullptr;
        if (!ghost) {
            if (ghostGoneAt == 0)
                ghostGoneAt = tick;
            return;
        }
        ASSERT_LE(static_cast<size_t>(tick), best.places.size());
        const Place at{ghost->m_posX, ghost->m_posY};
        if (!(at == best.places[tick - 1])) {
            ++mismatches;
            if (firstMismatch == 0)
                firstMismatch = tick;
        }
        if (at.y != race.m_posY)
            ++beside;
        if (ghost->m_finishTime < kNoTime)
            ghostTime = ghost->m_finishTime;
    });
    ASSERT_FALSE(slower.disqualified);
    ASSERT_GT(slower.time, best.time) << "the brake must cost time for this test";
    EXPECT_EQ(mismatches, 0) << "first at tick " << firstMismatch;
    EXPECT_GT(beside, 100);
    EXPECT_EQ(ghostTime, best.time);
    EXPECT_EQ(ghostGoneAt, static_cast<int>(best.places.size()))
        << "the ghost leaves the course with the tick that ended its run";
    EXPECT_EQ(Doc().m_race.m_timeRun.m_entries[1].m_time, best.time);
    EXPECT_EQ(Doc().m_race.m_timeRun.m_entries[2].m_time, slower.time);

    // The slower run did not take row 1: the best run stays the ghost.
    GhostRun after;
    ASSERT_TRUE(ReadGhostFile(GhostFile(), after));
    EXPECT_EQ(after.inputs, stored.inputs);
}

TEST_F(GhostRunTest, GhostChangesNothingInThePlayersRun)
{
    Ski();
    ASSERT_TRUE(Exists(GhostFile()));
    int shown = 0;
    const SkiedRun withGhost = Ski(30, [&](const CRace& race, int) { shown += race.m_ghost->Shown() ? 1 : 0; });
    ASSERT_GT(shown, 100);

    ASSERT_EQ(std::remove(GhostFile().c_str()), 0);
    const SkiedRun alone = Ski(30, [](const CRace& race, int) { EXPECT_EQ(race.m_ghost->Shown(), nullptr); });
    EXPECT_EQ(withGhost.time, alone.time);
    EXPECT_TRUE(withGhost.places == alone.places);
}

TEST_F(GhostRunTest, NoGhostBeforeEnterNorInAnotherMode)
{
    Ski();
    ClickInfo(I::kStart);
    CRace& race = Doc().m_race;
    ASSERT_NE(race.m_ghost, nullptr);
    EXPECT_EQ(race.m_ghost->Shown(), nullptr) << "waiting at the start";
    race.StartClock();
    EXPECT_NE(race.m_ghost->Shown(), nullptr) << "from Enter";

    // Any other run prepares its race afresh, without the ghost.
    SetRaceMode(race, 1);
    race.PrepareRace();
    EXPECT_EQ(race.m_ghost, nullptr);
}

// Which runs are kept, and where: beside the row the run entered (the
// table is complete.rec, row 1 at 61230), row 1's in the venue's ghost file.
struct KeptCase {
    const char* label;
    int32_t time;
    bool disqualified;
    int row;   // 0: none
};

class GhostKept : public TimeRunScreen, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(GhostKept, ARunIsKeptBesideTheRowItEntered)
{
    const KeptCase& c = GetParam();
    race_test::FakeClock clock;
    EnterInfo("ANN");
    ClickInfo(I::kStart);
    CRace& race = Doc().m_race;
    race.StartClock();
    for (int i = 0; i < 7; ++i)
        race.Step(i < 3 ? 0 : 2);
    race.m_disqualified = c.disqualified;
    race.m_finishTime = c.time;
    race.EndRun();

    const std::string table = Doc().m_race.m_timeRun.m_recordFile;
    for (int row = 1; row <= 10; ++row) {
        GhostRun stored;
        EXPECT_EQ(ReadGhostFile(GhostFileFor(table, row), stored), row == c.row) << "row " << row;
        if (row == c.row) {
            EXPECT_EQ(stored.inputs, "0002222");
            EXPECT_EQ(stored.finishTime, c.time);
        }
    }
    EXPECT_EQ(GhostFileFor(table, 1), PlayerData("wengen.ghost"));
    EXPECT_EQ(GhostFileFor(table, 3), PlayerData("wengen-3.ghost"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GhostKept,
    ::testing::Values(KeptCase{"FasterThanRowOne", 61229, false, 1},
                      KeptCase{"EqualToRowOne", 61230, false, 2},
                      KeptCase{"RowTwo", 61500, false, 2},
                      KeptCase{"RowTen", 69999, false, 10},
                      KeptCase{"OutOfTheTable", 70000, false, 0},
                      KeptCase{"Disqualified", 30000, true, 0}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.label; });

// A table whose rows keep runs: every row of complete.rec but row 5 has one,
// its inputs naming the row ("1" a tick times the row).
class RowRuns : public TimeRunScreen {
protected:
    void SetUp() override
    {
        TimeRunScreen::SetUp();
        CopyFile(RecordFixture("complete.rec"), "data/wengen.rec");
        EnterInfo("ANN");
        // The first save has made the player's folder; the table goes there.
        table = Doc().m_race.m_timeRun;
        table.m_recordFile = PlayerData("wengen.rec");
        ASSERT_TRUE(tovrel::MakeFoldersFor(table.m_recordFile));
        ASSERT_TRUE(WriteRecordFile(table.m_recordFile, table));
        Doc().m_race.m_timeRun.m_recordFile = table.m_recordFile;
        course = CourseChecksum(Doc().m_race);
        for (int row = 1; row <= 10; ++row) {
            if (row != 5) {
                ASSERT_TRUE(WriteGhostFile(GhostFileFor(table.m_recordFile, row), RowRun(row)));
            }
        }
        LayOut(Info());
    }

    GhostRun RowRun(int row) const
    {
        GhostRun run;
        run.course = course;
        run.finishTime = table.m_entries[row].m_time;
        run.inputs = std::string(static_cast<size_t>(row), '1');
        return run;
    }

    // The layout a click asked for, as the next frame runs it.
    void Relayout()
    {
        LayOut(Info());
    }

    bool Marked(int row) { return InfoBox(I::RowMark(row)).m_width > 0.0f; }
    bool Chosen(int row) { return InfoBox(I::RowMark(row)).m_pressed; }

    CTimeRun table;
    uint32_t course = 0;
    race_test::FakeClock clock;
};

TEST_F(RowRuns, RowsMovingDownTakeTheirRunsAndRowTenDropsIts)
{
    ClickInfo(I::kStart);
    CRace& race = Doc().m_race;
    race.StartClock();
    for (int i = 0; i < 7; ++i)
        race.Step(i < 3 ? 0 : 2);
    race.m_finishTime = 63000;   // row 3
    race.EndRun();
    ASSERT_EQ(race.m_timeRun.m_entries[3].m_time, 63000);

    // What each row keeps now, as the table's times say: its old row's run.
    const int was[11] = {0, 1, 2, 0, 3, 4, 0, 6, 7, 8, 9};   // 0: none (row 3 is the new run)
    for (int row = 1; row <= 10; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        GhostRun kept;
        const bool read = ReadRowRun(race.m_timeRun, row, course, kept);
        if (row == 3) {
            ASSERT_TRUE(read);
            EXPECT_EQ(kept.inputs, "0002222");
        } else if (was[row] == 0) {
            EXPECT_FALSE(read);
            // No file left behind: old row 5 had none, so new row 6 has none.
            EXPECT_FALSE(modes_test::Exists(GhostFileFor(table.m_recordFile, row)));
        } else {
            ASSERT_TRUE(read);
            EXPECT_EQ(kept.inputs, RowRun(was[row]).inputs);
        }
    }
    // Old row 10's run is gone with its row.
    for (int row = 1; row <= 10; ++row) {
        GhostRun kept;
        if (ReadGhostFile(GhostFileFor(table.m_recordFile, row), kept)) {
            EXPECT_NE(kept.inputs, RowRun(10).inputs) << "row " << row;
        }
    }
}

TEST_F(RowRuns, TheRowChosenOnTheScreenIsRacedOrNone)
{
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(Marked(row), row != 5) << "row " << row;
    EXPECT_TRUE(Chosen(1)) << "row 1 by default";

    ClickInfo(I::RowMark(3));
    Relayout();
    EXPECT_TRUE(Chosen(3));
    EXPECT_FALSE(Chosen(1));
    ClickInfo(I::kStart);
    CRace& race = Doc().m_race;
    ASSERT_NE(race.m_ghost, nullptr);
    EXPECT_EQ(race.m_ghost->BestShown(), RowRun(3).inputs);

    // Escape at the start, and the chosen mark clicked again: no ghost.
    race.m_raceActive = false;
    Relayout();
    EXPECT_TRUE(Chosen(3)) << "the choice stays while the screen is shown";
    ClickInfo(I::RowMark(3));
    Relayout();
    for (int row = 1; row <= 10; ++row)
        EXPECT_FALSE(Chosen(row)) << "row " << row;
    ClickInfo(I::kStart);
    EXPECT_EQ(race.m_ghost->BestShown(), "");

    // Without a run beside row 1 the best row with one is the default.
    race.m_raceActive = false;
    ASSERT_EQ(std::remove(GhostFileFor(table.m_recordFile, 1).c_str()), 0);
    EnterInfoAgain();
    EXPECT_FALSE(Marked(1));
    EXPECT_TRUE(Chosen(2));
}

// "Show the Time Run ghost" is the session's choice (the Options screen's),
// whatever the settings file says: a player whose settings could not be
// saved must not race a ghost he switched off, nor miss one he switched on.
TEST_F(RowRuns, GhostFollowsTheSessionsChoiceNotTheSettingsFile)
{
    struct Case {
        bool session;
        bool onDisk;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string("session ") + (c.session ? "on" : "off") + ", file " + (c.onDisk ? "on" : "off"));
        Doc().m_race.m_raceActive = false;
        UpdatePlayerSetting([&c](GameSettings& kept) { kept.showGhost = c.onDisk; });
        ASSERT_EQ(LoadPlayerSettings().showGhost, c.onDisk);
        Doc().m_options.showGhost = c.session;
        Relayout();
        ASSERT_TRUE(Chosen(1));
        ClickInfo(I::kStart);
        CRace& race = Doc().m_race;
        ASSERT_TRUE(race.m_raceActive);
        ASSERT_NE(race.m_ghost, nullptr);
        EXPECT_EQ(race.m_ghost->BestShown(), c.session ? RowRun(1).inputs : "");
    }
}

// A ghost file in the player's folder before the next run: only a sound one
// for this course shows a ghost.
struct FileCase {
    const char* fixture;   // nullptr: no file at all
    bool shown;
};

class GhostFileRead : public GhostRunTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(GhostFileRead, OnlyASoundFileForThisCourseShowsAGhost)
{
    const FileCase& c = GetParam();
    if (c.fixture) {
        // Choosing the venue may have made the player's folder already (the
        // typed name is kept in its settings).
        for (const char* folder : {"/player", "/player/data"})
            ASSERT_TRUE(mkdir((m_folder + folder).c_str(), 0755) == 0 || errno == EEXIST) << folder;
        CopyFile(GhostFixture(c.fixture), GhostFile());
        // The screen finds the kept runs as it is laid out.
        LayOut(Info());
    }
    CRace& race = Start();
    ASSERT_NE(race.m_ghost, nullptr);
    EXPECT_EQ(race.m_ghost->Shown() != nullptr, c.shown);
    // The run goes on as ever, the ghost's recorded ticks and past them.
    for (int i = 0; i < 100 && race.m_raceActive; ++i)
        Tick(race, 0, false);
    EXPECT_EQ(race.m_ghost->Shown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GhostFileRead,
    ::testing::Values(FileCase{nullptr, false}, FileCase{"good.ghost", true},
                      FileCase{"wrong_header.ghost", false}, FileCase{"wrong_version.ghost", false},
                      FileCase{"truncated.ghost", false}, FileCase{"no_end.ghost", false},
                      FileCase{"bad_ticks.ghost", false}, FileCase{"bad_course.ghost", false},
                      FileCase{"negative_finish.ghost", false}, FileCase{"bad_input.ghost", false},
                      FileCase{"more_inputs_than_ticks.ghost", false},
                      FileCase{"after_end.ghost", false}, FileCase{"other_course.ghost", false},
                      FileCase{"empty.ghost", false}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
        std::string name = info.param.fixture ? info.param.fixture : "NoFile";
        return name.substr(0, name.find('.'));
    });

// Files too big to be a run: all the ticks a run may have plus one, and a
// megabyte without a line end. Neither is taken, and neither takes long.
TEST(GhostFile, OverlongFilesAreRefused)
{
    tovrel::test::TempDir dir;
    const std::string path = dir.File("long.ghost");
    GhostRun run;
    run.course = 0x12345678;
    run.finishTime = 999000;
    run.inputs.assign(kMaxGhostTicks, '0');
    ASSERT_TRUE(WriteGhostFile(path, run));
    GhostRun read;
    ASSERT_TRUE(ReadGhostFile(path, read)) << "the longest run a file may hold";
    EXPECT_EQ(read.inputs, run.inputs);
    EXPECT_EQ(read.course, run.course);

    run.inputs.push_back('1');
    ASSERT_TRUE(WriteGhostFile(path, run));
    GhostRun untouched;
    untouched.inputs = "kept";
    EXPECT_FALSE(ReadGhostFile(path, untouched));
    EXPECT_EQ(untouched.inputs, "kept");

    std::ofstream(path, std::ios::binary) << "tovrel-ghost 1\n" << std::string(1 << 20, '0');
    EXPECT_FALSE(ReadGhostFile(path, untouched));
}

// The one record of a run (the race's tape, which the replay, the ghost and
// the kept runs are all played from) holds each tick's input exactly as the
// tick took it, and keeps no run it could not replay: one longer than a file
// may hold, or with an input that is no steering direction.
TEST(RunRecord, HoldsEachTicksInputAndKeepsNoRunItCouldNotReplay)
{
    auto race = std::make_unique<CRace>();
    race_test::PlainCourse(*race, 10);
    const auto enter = [&race] {
        race->BeginRun(CRacer());
        race->m_raceActive = true;
        race->StartClock();
    };
    std::string inputs;
    enter();
    race->Step(1, true);
    race->Step(2);
    race->Step(0, true);
    ASSERT_TRUE(race->RunRecorded(inputs));
    EXPECT_EQ(inputs, "b2a");

    race->m_tape.inputs.assign(kMaxGhostTicks, '0');   // as long as a file may hold
    race->Step(0);
    EXPECT_FALSE(race->RunRecorded(inputs)) << "one tick more than a file may hold";

    enter();
    ASSERT_TRUE(race->RunRecorded(inputs)) << "Enter starts a new record";
    EXPECT_EQ(inputs, "");
    race->Step(1);
    race->Step(3);
    race->Step(1);
    EXPECT_FALSE(race->RunRecorded(inputs));
}

} // namespace
