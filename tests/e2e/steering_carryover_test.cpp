// Steering never outlives the hands that held it: a mouse button still down
// when a Time Run ends, or when Escape leaves the start, and let go over the
// menu must not turn the skier of the next run. Played through the real view.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "Driver.h"
#include "screens/TimeRun.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::kWengen;
using tovrel::test::VenueButton;

// Where the buttons go down and up: the middle of the view, which the race
// ignores and where the info screen has nothing to click.
int MidX(Driver& game) { return game.View().m_width / 2; }
int MidY(Driver& game) { return game.View().m_height / 2; }

DriverOptions SmallTimeRun()
{
    DriverOptions options;
    options.smallView = true;  // nothing here reads a pixel
    options.prepare = [](const std::string& folder) {
        const std::string fixtures = std::string(TOVREL_FIXTURES_DIR) + "/records/";
        tovrel::test::WriteBytes(folder + "/data/wengen.dat",
                                 tovrel::test::ReadBytes(fixtures + "small_course.dat"));
        tovrel::test::WriteBytes(folder + "/data/wengen.rec",
                                 tovrel::test::ReadBytes(fixtures + "beatable_third_row.rec"));
    };
    return options;
}

// Name and venue chosen, the info screen with "Start Time Run" shown.
void OpenTimeRun(Driver& game)
{
    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("ANNA");
    ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(game.Doc().m_screen, "TIME_RUN_INFO");
}

// The next run from the info screen: started with Enter and skied for a
// second and a half with nothing held. The skier must go straight down.
void ExpectNextRunRunsStraight(Driver& game)
{
    const CRace& race = game.Doc().m_race;
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    ASSERT_TRUE(race.m_raceActive);
    game.Key(13);
    ASSERT_FALSE(race.m_waitingForStart);
    game.Tick(36);
    EXPECT_EQ(game.Doc().m_steer, 0) << "nothing is held, nothing may steer";
    EXPECT_EQ(race.m_heading, 0.0f) << "the skier turned on his own";
    EXPECT_EQ(race.m_posX, 0.0f) << "the skier drifted sideways";
}

// Past the push-off, where the skier answers to steering.
void SkiPastThePushOff(Driver& game)
{
    const CRace& race = game.Doc().m_race;
    game.Tick();
    for (int i = 0; i < 200 && race.m_phase != 0; ++i)
        game.Tick();
    ASSERT_EQ(race.m_phase, 0) << "the push-off never ended";
}

struct Leftover {
    const char* name;
    bool endTheRun;  // held until the run ends, else until Escape at the start
    bool right;
};

void PrintTo(const Leftover& c, std::ostream* out) { *out << c.name; }

class SteeringLeftover : public ::testing::TestWithParam<Leftover> {};

TEST_P(SteeringLeftover, ReleasedOverTheMenuDoesNotSteerTheNextRun)
{
    const Leftover c = GetParam();
    Driver game(SmallTimeRun());
    ASSERT_TRUE(game.Ok());
    OpenTimeRun(game);
    const CRace& race = game.Doc().m_race;

    ASSERT_TRUE(game.ClickText("Start Time Run"));
    ASSERT_TRUE(race.m_raceActive);
    if (c.endTheRun) {
        game.Key(13);
        // Turning hard from the start misses gate 1: the run ends with the
        // button still down.
        if (c.right)
            game.PressRight(MidX(game), MidY(game));
        else
            game.PressLeft(MidX(game), MidY(game));
        for (int i = 0; i < 1500 && race.m_raceActive; ++i)
            game.Tick();
        ASSERT_FALSE(race.m_raceActive) << "the run did not end";
    } else {
        if (c.right)
            game.PressRight(MidX(game), MidY(game));
        else
            game.PressLeft(MidX(game), MidY(game));
        game.Key(27);
        ASSERT_FALSE(race.m_raceActive);
    }
    game.Paint();
    ASSERT_EQ(game.Doc().m_screen, "TIME_RUN_INFO");
    if (c.right)
        game.ReleaseRight(MidX(game), MidY(game));
    else
        game.ReleaseLeft(MidX(game), MidY(game));

    ExpectNextRunRunsStraight(game);
}

INSTANTIATE_TEST_SUITE_P(Held, SteeringLeftover,
                         ::testing::Values(Leftover{"LeftAtTheEndOfTheRun", true, false},
                                           Leftover{"RightAtTheEndOfTheRun", true, true},
                                           Leftover{"LeftAtEscapeFromTheStart", false, false},
                                           Leftover{"RightAtEscapeFromTheStart", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SteeringLeftover, FocusLostWhileHoldingStopsTheTurn)
{
    Driver game(SmallTimeRun());
    ASSERT_TRUE(game.Ok());
    OpenTimeRun(game);
    const CRace& race = game.Doc().m_race;
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    game.Key(13);
    SkiPastThePushOff(game);
    game.KeySym(SDLK_LEFT);
    game.Tick(2);
    ASSERT_EQ(game.Doc().m_steer, 1);
    ASSERT_NE(race.m_heading, 0.0f) << "the arrow did not turn the skier";

    // The player switches windows with the key down; its release goes elsewhere.
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(game.Frame().Window());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    game.Push(event);
    EXPECT_EQ(game.Doc().m_steer, 0);
    // The run waits paused for the player; back and resumed, the skis are
    // let go and swing back into the fall line.
    EXPECT_TRUE(race.Paused()) << "the run went on without the player";
    game.KeySym(SDLK_p);
    ASSERT_FALSE(race.Paused());
    game.Tick(8);
    EXPECT_EQ(race.m_heading, 0.0f) << "still turning after the focus went";
}

TEST(SteeringLeftover, AButtonHeldWhenTheRunStartsStillSteers)
{
    Driver game(SmallTimeRun());
    ASSERT_TRUE(game.Ok());
    OpenTimeRun(game);
    const CRace& race = game.Doc().m_race;
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    // Held while waiting at the start, as the player aims for gate 1.
    game.PressRight(MidX(game), MidY(game));
    game.Key(13);
    EXPECT_EQ(game.Doc().m_steer, 2);
    SkiPastThePushOff(game);
    game.Tick(3);
    EXPECT_GT(race.m_heading, 0.0f) << "held from before the start, yet not turning right";
    game.ReleaseRight(MidX(game), MidY(game));
    EXPECT_EQ(game.Doc().m_steer, 0);
}

} // namespace
