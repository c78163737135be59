// Watching a run again through the real view: after a Time Run the screen
// that follows offers "Replay" (and R); the run plays again in the race view
// at half speed, paused and restarted, ends where the run ended, and Escape
// brings the player back to that screen with the table as it was. In
// Training R at the start shows the run just skied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AutopilotHands.h"
#include "Driver.h"
#include "screens/TimeRun.h"
#include "TickClock.h"
#include "modes/Ghost.h"
#include "modes/RunFile.h"
#include "race/GameRandom.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TickClock;
using tovrel::test::kWengen;
using tovrel::test::VenueButton;

std::string Fixture(const std::string& name)
{
    return std::string(TOVREL_FIXTURES_DIR) + "/records/" + name;
}

// The frame as a picture for a look at it, when TOVREL_SHOTS names a folder.
// Without it nothing is read back, and the small view is quicker to draw.
bool WantShots() { return std::getenv("TOVREL_SHOTS") != nullptr; }

void Shot(const Driver& game, const char* name)
{
    if (const char* folder = std::getenv("TOVREL_SHOTS"))
        game.SaveFrame(std::string(folder) + "/" + name + ".ppm");
}

// Wengen as a short course with an empty table.
void ShortWengenEmptyTable(const std::string& folder)
{
    tovrel::test::WriteBytes(folder + "/data/wengen.dat", tovrel::test::ReadBytes(Fixture("small_course.dat")));
    tovrel::test::WriteBytes(folder + "/data/wengen.rec", tovrel::test::ReadBytes(Fixture("empty.rec")));
}

// Name and venue chosen: the Time Run info screen.
void OpenTimeRunInfo(Driver& game)
{
    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("ANNA BERG");
    ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(game.Doc().m_screen, "TIME_RUN_INFO");
}

TEST(WatchAgainView, TimeRunIsWatchedAtHalfSpeedPausedAndLeftWithEscape)
{
    DriverOptions options;
    options.smallView = !WantShots();
    options.prepare = ShortWengenEmptyTable;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(2024);
    CTovrelDoc& doc = game.Doc();
    CRace& race = doc.m_race;

    OpenTimeRunInfo(game);
    EXPECT_LT(game.FindWidget("Replay"), 0) << "no run to watch yet";
    game.Key('R');
    EXPECT_FALSE(doc.ReplayShown());

    TickClock clock;
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    game.Key(13);
    tovrel::test::SkiWithMouse(game, 3000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
    ASSERT_FALSE(race.m_raceActive);
    const float endX = race.m_posX;
    const float endY = race.m_posY;
    const int32_t finish = race.m_finishTime;
    const std::string timeText = race.m_timeText;
    const std::string table = tovrel::test::ReadBytes(game.PlayerFile("data/wengen.rec"));
    game.Paint();
    ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");

    // The button, and the race view from the start of the run.
    ASSERT_TRUE(game.ClickText("Replay"));
    ASSERT_TRUE(doc.ReplayShown());
    CRace& shown = *doc.m_replay.Race();
    EXPECT_EQ(shown.m_posY, 0.0f);

    // Half speed: a tick of the run every other timer tick.
    game.Key('S');
    game.Tick(40);
    const float atHalf = shown.m_posY;
    EXPECT_EQ(shown.m_tape.inputs.size(), race.m_tape.inputs.size());
    EXPECT_EQ(shown.m_replayNote, "Replay 1/2 speed");

    // Paused: the timer moves nothing.
    game.Key(32);
    Shot(game, "replay-paused");
    game.Tick(20);
    EXPECT_EQ(shown.m_posY, atHalf);
    EXPECT_EQ(shown.m_replayNote, "Replay paused");
    game.Key(32);
    game.Key('S');
    game.Tick(5);
    EXPECT_GT(shown.m_posY, atHalf);

    // Restart, and on to the end: where and when the run ended.
    game.Key('R');
    CRace& again = *doc.m_replay.Race();
    EXPECT_EQ(again.m_posY, 0.0f);
    for (int i = 0; i < 3000 && again.m_raceActive; ++i)
        game.Tick();
    ASSERT_FALSE(again.m_raceActive);
    EXPECT_EQ(again.m_posX, endX);
    EXPECT_EQ(again.m_posY, endY);
    EXPECT_EQ(again.m_finishTime, finish);
    EXPECT_EQ(again.m_timeText, timeText);
    Shot(game, "replay-over");

    // Escape: the screen that followed the run, the table as it was.
    game.Key(27);
    EXPECT_FALSE(doc.ReplayShown());
    EXPECT_EQ(doc.m_screen, "TIME_RUN_INFO");
    EXPECT_GE(game.FindWidget("Start Time Run"), 0);
    EXPECT_EQ(tovrel::test::ReadBytes(game.PlayerFile("data/wengen.rec")), table);
    EXPECT_EQ(race.m_timeRun.m_entries[1].m_time, finish);
    EXPECT_EQ(race.m_timeRun.m_entries[2].m_time, kNoTime);

    // The key does what the button does.
    game.Key('R');
    EXPECT_TRUE(doc.ReplayShown());
    game.Key(27);
    EXPECT_FALSE(doc.ReplayShown());
}

// The real loop, with no input at all once "Replay" is pressed: the replay
// plays to its end. The loop once slept whenever no race was shown, and a
// replay stood still from its first frame until a key was pressed.
TEST(WatchAgainView, AReplayFromTheTableRunsToItsEndInTheRealLoopWithNoInput)
{
    DriverOptions options;
    options.smallView = true;
    options.prepare = ShortWengenEmptyTable;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    OpenTimeRunInfo(game);
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    // Straight down, hands off: a short run that ends at a missed gate.
    game.Key(13);
    for (int i = 0; i < 3000 && race.m_raceActive; ++i)
        game.Tick();
    ASSERT_FALSE(race.m_raceActive);
    const float endY = race.m_posY;
    game.Paint();
    ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");
    ASSERT_TRUE(game.ClickText("Replay"));
    ASSERT_TRUE(doc.ReplayShown());

    bool over = false;
    float overY = 0.0f;
    game.View().SetBeforeSwap([&] {
        const CRace* shown = doc.m_replay.Race();
        if (over || !shown || shown->m_raceActive)
            return;
        over = true;
        overY = shown->m_posY;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    // Twice the run's own length and then some: a loop asleep is woken by
    // this to end the test, never to move the replay on.
    const Uint32 limit = static_cast<Uint32>(race.m_tape.inputs.size()) * 41 * 2 + 3000;
    const SDL_TimerID guard = SDL_AddTimer(
        limit,
        [](Uint32, void*) -> Uint32 {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return 0;
        },
        nullptr);
    EXPECT_EQ(game.App().Run(), 0);
    SDL_RemoveTimer(guard);
    EXPECT_TRUE(over) << "the replay stood still with the loop asleep";
    EXPECT_EQ(overY, endY) << "it ended where the run ended";
}

TEST(WatchAgainView, TrainingRunIsWatchedFromTheStartAndEscapeWaitsThereAgain)
{
    DriverOptions options;
    options.smallView = true;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(77);
    CTovrelDoc& doc = game.Doc();
    CRace& race = doc.m_race;

    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(game.ClickText("Start Training"));
    ASSERT_TRUE(race.m_raceActive);
    game.Key('R');
    EXPECT_FALSE(doc.ReplayShown()) << "no run skied yet";
    TickClock clock;
    game.Key(13);
    tovrel::test::SkiWithMouse(game, 3000, [&] { return race.m_waitingForStart; }, [&] { clock.Advance(); });
    ASSERT_TRUE(race.m_waitingForStart);
    const int32_t finish = race.m_finishTime;
    const std::string lastRun = race.m_lastRunText;

    game.Key('R');
    ASSERT_TRUE(doc.ReplayShown());
    CRace& shown = *doc.m_replay.Race();
    // Enter is the replay's too: it does not start the waiting run.
    game.Key(13);
    EXPECT_TRUE(race.m_waitingForStart);
    for (int i = 0; i < 3000 && shown.m_raceActive; ++i)
        game.Tick();
    ASSERT_FALSE(shown.m_raceActive);
    EXPECT_EQ(shown.m_finishTime, finish);
    EXPECT_FALSE(shown.m_waitingForStart);

    game.Key(27);
    EXPECT_FALSE(doc.ReplayShown());
    EXPECT_TRUE(race.m_raceActive);
    EXPECT_TRUE(race.m_waitingForStart);
    EXPECT_EQ(race.m_lastRunText, lastRun);
    game.Key(13);
    EXPECT_FALSE(race.m_waitingForStart) << "the next run starts as ever";
}

// A run kept beside row 3 is chosen by its mark on TIME_RUN_INFO and skis
// beside the player from Enter.
TEST(RowRunView, ARowThreeRunIsChosenAndRacedAgainst)
{
    DriverOptions options;
    options.smallView = !WantShots();
    options.prepare = [](const std::string& folder) {
        tovrel::test::WriteBytes(folder + "/data/wengen.dat",
                                 tovrel::test::ReadBytes(Fixture("small_course.dat")));
        tovrel::test::WriteBytes(folder + "/data/wengen.rec", tovrel::test::ReadBytes(Fixture("complete.rec")));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(2024);
    CTovrelDoc& doc = game.Doc();
    CRace& race = doc.m_race;

    // The name is typed the first time and remembered after.
    auto enterInfo = [&](bool typeName) {
        ASSERT_TRUE(game.ClickText("Time Run"));
        if (typeName) {
            ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
            game.Type("ANNA BERG");
        }
        ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
        ASSERT_TRUE(game.ClickText("Start Race"));
        ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");
    };
    enterInfo(true);
    EXPECT_LT(game.FindWidget("run"), 0) << "no row keeps a run yet";

    // A run of this course kept beside row 3, with row 3's time, and one
    // beside row 1.
    TickClock clock;
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    game.Key(13);
    tovrel::test::SkiWithMouse(game, 3000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
    ASSERT_FALSE(race.m_raceActive);
    const std::string table = race.m_timeRun.m_recordFile;
    GhostRun kept;
    ASSERT_TRUE(ReadGhostFile(GhostFileFor(table, 1), kept));
    GhostRun third = kept;
    third.inputs.replace(30, 10, "2222222222");
    third.finishTime = race.m_timeRun.m_entries[3].m_time;
    ASSERT_TRUE(WriteGhostFile(GhostFileFor(table, 3), third));
    ASSERT_TRUE(game.ClickText("Quit Time Run"));
    enterInfo(false);
    EXPECT_EQ(race.m_timeRun.m_firstName, "ANNA");
    const int mark3 = CTimeRunInfoScreen::RowMark(3);
    ASSERT_GT(game.Widget(mark3).m_width, 0.0f);
    ASSERT_GT(game.Widget(CTimeRunInfoScreen::RowMark(1)).m_width, 0.0f);
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowMark(2)).m_width, 0.0f);
    EXPECT_TRUE(game.Widget(CTimeRunInfoScreen::RowMark(1)).m_pressed) << "row 1 by default";

    ASSERT_TRUE(game.ClickWidget(mark3));
    game.Paint();
    EXPECT_TRUE(game.Widget(mark3).m_pressed);
    EXPECT_FALSE(game.Widget(CTimeRunInfoScreen::RowMark(1)).m_pressed);
    Shot(game, "row-runs");
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    ASSERT_NE(race.m_ghost, nullptr);
    EXPECT_EQ(race.m_ghost->BestShown(), third.inputs);
    game.Key(13);
    for (int i = 0; i < 45; ++i) {
        clock.Advance();
        game.Tick();
    }
    ASSERT_NE(race.m_ghost->Shown(), nullptr);
    Shot(game, "row-3-ghost");
}

// A run written out with "Share Run" in one player's game, copied into the
// ghosts/ folder of another player, is raced there; a damaged run file
// beside it is refused with its line and offers nothing.
TEST(SharedRunView, ARunWrittenOutIsRacedInAnotherPlayersGame)
{
    tovrel::test::TempDir players;
    const std::string first = players.File("first");
    const std::string second = players.File("second");
    auto prepare = [](const std::string& folder) {
        tovrel::test::WriteBytes(folder + "/data/wengen.dat",
                                 tovrel::test::ReadBytes(Fixture("small_course.dat")));
        tovrel::test::WriteBytes(folder + "/data/wengen.rec", tovrel::test::ReadBytes(Fixture("empty.rec")));
    };
    auto enterInfo = [](Driver& game, const char* name) {
        ASSERT_TRUE(game.ClickText("Time Run"));
        ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
        game.Type(name);
        ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
        ASSERT_TRUE(game.ClickText("Start Race"));
        ASSERT_EQ(game.Doc().m_screen, "TIME_RUN_INFO");
    };
    std::string written;
    std::string inputs;
    {
        DriverOptions options;
        options.prepare = prepare;
        options.playerFolder = first;
        options.smallView = true;
        Driver game(options);
        ASSERT_TRUE(game.Ok());
        tovrel::SeedRandom(2024);
        CRace& race = game.Doc().m_race;
        enterInfo(game, "ANNA BERG");
        TickClock clock;
        ASSERT_TRUE(game.ClickText("Start Time Run"));
        game.Key(13);
        tovrel::test::SkiWithMouse(game, 3000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
        ASSERT_FALSE(race.m_raceActive);
        game.Paint();
        ASSERT_TRUE(game.ClickText("Share Run"));
        written = game.PlayerFile("shared/wengen-" + std::to_string(race.m_finishTime) + ".run");
        EXPECT_EQ(game.FindWidget("Run written: shared/wengen-" + std::to_string(race.m_finishTime) + ".run"), CTimeRunInfoScreen::kTitle);
        GhostRun kept;
        ASSERT_TRUE(ReadGhostFile(game.PlayerFile("data/wengen.ghost"), kept));
        inputs = kept.inputs;
    }

    tovrel::test::WriteBytes(second + "/ghosts/anna.run", tovrel::test::ReadBytes(written));
    tovrel::test::WriteBytes(second + "/ghosts/broken.run", tovrel::test::ReadBytes(written).substr(0, 200));
    DriverOptions options;
    options.smallView = !WantShots();
    options.prepare = prepare;
    options.playerFolder = second;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    testing::internal::CaptureStderr();
    enterInfo(game, "BO VIK");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("broken.run refused: damaged\n"), std::string::npos) << said;
    ASSERT_EQ(doc.m_importedRuns.size(), 1u);
    const int imported = game.FindWidget("Imported: ANNA BERG  " + CRace::FormatTime(doc.m_importedRuns[0].run.finishTime));
    ASSERT_GE(imported, 0);
    ASSERT_TRUE(game.ClickWidget(imported));
    game.Paint();
    EXPECT_TRUE(game.Widget(imported).m_pressed);
    Shot(game, "imported-run");
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    ASSERT_NE(doc.m_race.m_ghost, nullptr);
    EXPECT_EQ(doc.m_race.m_ghost->BestShown(), inputs);
    game.Key(13);
    EXPECT_NE(doc.m_race.m_ghost->Shown(), nullptr);
    // Escape at the start is not possible once the run began: ski it out.
    TickClock clock;
    tovrel::test::SkiWithMouse(game, 3000, [&] { return !doc.m_race.m_raceActive; }, [&] { clock.Advance(); });
    // The table holds this player's run alone.
    for (int row = 1; row <= 10; ++row)
        EXPECT_NE(doc.m_race.m_timeRun.m_entries[row].m_name, "ANNA BERG") << row;
}

} // namespace
