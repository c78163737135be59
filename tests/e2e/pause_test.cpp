// Pausing a run through the real view: P (or the pad's Start) stops the
// skier and his clock; "Resume" goes on with no time lost or gained;
// "Leave" ends a Training or Time Run run at once, and in a Single Race asks
// first and then books the run as DNF, with no second try. The start gate
// says how to set off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Driver.h"
#include "TickClock.h"
#include "race/GameClock.h"
#include "race/GameRandom.h"
#include "race_play.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TickClock;
using namespace race_play;

void Shot(const Driver& game, const char* name)
{
    if (const char* folder = std::getenv("TOVREL_SHOTS"))
        game.SaveFrame(std::string(folder) + "/" + name + ".ppm");
}

// The clock of the run so far, in milliseconds, as the race reads it.
int32_t RunClock(const CRace& race) { return tovrel::MillisBetween(race.m_startTime, tovrel::Now()); }

// A Training run of 12 gates under way for `ticks` ticks.
void StartTraining(Driver& game, TickClock& clock, int ticks)
{
    const CRace& race = game.Doc().m_race;
    ASSERT_TRUE(WaitAtTrainingStart(game));
    game.Key(13);
    for (int i = 0; i < ticks; ++i) {
        clock.Advance();
        game.Tick();
    }
    ASSERT_TRUE(race.m_raceActive && !race.m_waitingForStart);
}

TEST(PauseRun, TheSkierAndHisClockStandStillUntilResumed)
{
    DriverOptions options;
    options.smallView = std::getenv("TOVREL_SHOTS") == nullptr;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    TickClock clock;
    const CRace& race = game.Doc().m_race;
    StartTraining(game, clock, 25);

    // The three ways back to the run: P again, Escape, and Enter on "Resume".
    const struct {
        const char* how;
        SDL_Keycode key;
    } ways[] = {{"P", SDLK_p}, {"Escape", SDLK_ESCAPE}, {"Enter on Resume", SDLK_RETURN}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        game.KeySym(SDLK_p);
        ASSERT_TRUE(race.Paused());
        ASSERT_TRUE(game.View().RunPaused());
        EXPECT_EQ(race.m_pauseLines.at(1), "Resume");
        EXPECT_EQ(race.m_pauseLines.at(2), "Leave");
        EXPECT_EQ(race.m_pauseSelected, 0) << "the menu opens on Resume";
        Shot(game, "pause-menu");
        const float y = race.m_posY;
        const size_t ticks = race.m_tape.inputs.size();
        const int32_t before = RunClock(race);
        for (int i = 0; i < 100; ++i) {  // four seconds away from the keys
            clock.Advance();
            game.Tick();
        }
        EXPECT_EQ(race.m_posY, y) << "the skier moved while paused";
        EXPECT_EQ(race.m_tape.inputs.size(), ticks) << "the paused time went on the tape";
        EXPECT_FALSE(game.View().TicksWanted()) << "the loop may sleep while paused";
        game.KeySym(way.key);
        EXPECT_FALSE(race.Paused());
        EXPECT_EQ(RunClock(race), before) << "the paused time counted";
        clock.Advance();
        game.Tick();
        EXPECT_GT(race.m_posY, y);
    }
}

TEST(PauseRun, LeaveEndsATrainingRunAtOnceAndTheStartSaysHowToSetOff)
{
    Driver game(SmallView(DriverOptions()));
    ASSERT_TRUE(game.Ok());
    TickClock clock;
    CRace& race = game.Doc().m_race;
    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(game.ClickText("Start Training"));
    EXPECT_EQ(race.StartPromptText(), "Press Enter to start");
    race.m_padConnected = true;
    EXPECT_EQ(race.StartPromptText(), "Press Enter or A to start");
    race.m_padConnected = false;
    game.Key(13);
    EXPECT_EQ(race.StartPromptText(), "") << "the prompt goes once the run is under way";
    game.Tick(25);

    // With the mouse alone (a window that lost the keyboard pauses the run
    // too): the right button moves, the left one chooses and steers nothing.
    const int x = game.View().m_width / 2;
    const int y = game.View().m_height / 2;
    game.KeySym(SDLK_p);
    game.PressLeft(x, y);
    EXPECT_FALSE(race.Paused()) << "a left click on Resume resumes";
    EXPECT_EQ(game.Doc().m_steer, 0) << "the click that resumed steered";
    game.ReleaseLeft(x, y);

    game.KeySym(SDLK_p);
    game.PressRight(x, y);
    game.ReleaseRight(x, y);
    EXPECT_EQ(race.m_pauseSelected, 1);
    game.PressRight(x, y);
    game.ReleaseRight(x, y);
    EXPECT_EQ(race.m_pauseSelected, 0);
    game.KeySym(SDLK_DOWN);
    EXPECT_EQ(race.m_pauseSelected, 1);
    game.PressLeft(x, y);
    game.ReleaseLeft(x, y);
    EXPECT_FALSE(race.Paused());
    EXPECT_TRUE(race.m_raceActive);
    EXPECT_TRUE(race.m_waitingForStart) << "Training: back at the start gate";
    EXPECT_EQ(race.m_lastRunText, "Last run: Run left");
    EXPECT_EQ(race.StartPromptText(), "Press Enter to start");
}

TEST(PauseRun, LeavingASingleRaceRunAsksFirstAndBooksItAsDnf)
{
    Driver game(SmallView(WithRoster(12)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(31337);
    TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    ASSERT_TRUE(game.ClickText("Single Race"));
    ASSERT_TRUE(game.ClickText("Short"));
    ASSERT_TRUE(game.ClickWidget(CSingleRaceScreen::NameField(0)));
    game.Type("EVA NORD");
    game.Key(13);
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_TRUE(game.ClickText("Start Race"));
    while (!race.m_raceActive && doc.m_screen == "RACE_RESULTS")
        ASSERT_TRUE(game.ClickText("Continue Race"));
    ASSERT_TRUE(race.m_raceActive && race.m_waitingForStart);
    const int slot = race.m_currentRacer;
    ASSERT_EQ(NameOf(race.m_field[slot]), "EVA NORD");
    game.Key(13);
    game.Tick(25);

    // "Leave" asks; the question opens on its safe answer, and going back
    // or saying no returns to the menu with the run still paused.
    game.KeySym(SDLK_p);
    game.KeySym(SDLK_DOWN);
    game.KeySym(SDLK_RETURN);
    ASSERT_TRUE(race.Paused());
    EXPECT_EQ(race.m_pauseLines.at(0), "Leave this run? It counts as DNF.");
    EXPECT_EQ(race.m_pauseSelected, 0);
    Shot(game, "pause-question");
    game.KeySym(SDLK_RETURN);
    EXPECT_TRUE(race.Paused());
    EXPECT_EQ(race.m_pauseLines.at(1), "Resume");
    game.KeySym(SDLK_RETURN);  // on "Leave" again
    game.KeySym(SDLK_ESCAPE);
    EXPECT_TRUE(race.Paused());
    EXPECT_EQ(race.m_pauseLines.at(2), "Leave");

    game.KeySym(SDLK_RETURN);
    game.KeySym(SDLK_DOWN);
    game.KeySym(SDLK_RETURN);
    EXPECT_FALSE(race.Paused());
    EXPECT_FALSE(race.m_raceActive) << "the run ended";
    EXPECT_EQ(race.m_field[slot].m_time, kNoTime) << "booked as DNF";
    EXPECT_EQ(race.m_field[slot].m_runsDone, 1) << "no second try";
    game.Paint();
    ASSERT_EQ(doc.m_screen, "RACE_RESULTS");
}

} // namespace
