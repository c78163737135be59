// The message loop: the 41 ms timer catching up the periods it missed, repaint
// requests merged into one paint after the queued events, exposure, closing
// the window, and the projection the size handler sets.
#include <cmath>

#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "Driver.h"
#include "screens/MainMenu.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;

DriverOptions Plain()
{
    DriverOptions options;
    options.copyGame = false;
    return options;
}

TEST(MessageLoop, EveryPeriodOfARunTicksLateUpToAQuarterSecondAndAMenuNeverBursts)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    CTovrelApp& app = game.App();
    const CRace& race = game.Doc().m_race;
    // A menu shown for a second: its periods pass without ticks, and a run
    // started after them does not begin with a burst.
    const unsigned long long menu = SDL_GetTicks64() + 1000;
    EXPECT_EQ(app.RunDueTimer(menu), 0);
    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(game.ClickText("Start Training"));
    game.Key(13);
    ASSERT_TRUE(race.m_raceActive && !race.m_waitingForStart);
    EXPECT_EQ(app.RunDueTimer(menu + 41), 1);
    const size_t before = race.m_tape.inputs.size();

    // The clock jumps three periods at once: three ticks, each a step of the
    // skier, and none more until the next period.
    const unsigned long long late = menu + 41 + 3 * 41;
    EXPECT_EQ(app.RunDueTimer(late), 3);
    EXPECT_EQ(race.m_tape.inputs.size(), before + 3) << "every tick moved the skier";
    EXPECT_EQ(app.RunDueTimer(late), 0);
    EXPECT_EQ(app.RunDueTimer(late + 41), 1);

    // Ten periods behind: a quarter of a second of them is caught up, the
    // rest dropped, and the schedule goes on from now.
    const unsigned long long stalled = late + 41 + 10 * 41;
    EXPECT_EQ(app.RunDueTimer(stalled), CTovrelApp::kMaxLateTicks);
    EXPECT_EQ(app.RunDueTimer(stalled), 0);
    EXPECT_EQ(app.RunDueTimer(stalled + 41), 1);

    // One simulated second, a millisecond at a time: 1000 / 41 ticks.
    int ticks = 0;
    for (unsigned long long t = stalled + 42; t < stalled + 42 + 1000; ++t)
        ticks += app.RunDueTimer(t);
    EXPECT_GE(ticks, 24);
    EXPECT_LE(ticks, 25);
}

TEST(MessageLoop, RequestsMergeIntoOnePaintAfterTheQueuedEvents)
{
    Driver game(Plain());
    ASSERT_TRUE(game.Ok());
    const int before = game.Paints();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(game.Frame().Window());
    key.key.keysym.sym = SDLK_a;
    for (int i = 0; i < 3; ++i)
        SDL_PushEvent(&key);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = key.key.windowID;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    game.Pump();
    EXPECT_EQ(game.Paints(), before + 1);
    game.Pump();
    EXPECT_EQ(game.Paints(), before + 1) << "nothing asked for another paint";
}

TEST(MessageLoop, FirstFrameLaysOutTheMainMenuWithoutRunningItsLogic)
{
    DriverOptions options = Plain();
    options.firstPaint = false;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    EXPECT_EQ(game.Paints(), 0);
    EXPECT_TRUE(game.Doc().m_layoutPending);
    EXPECT_TRUE(game.View().RepaintWanted()) << "the window asks for its first paint";
    game.Pump();
    EXPECT_EQ(game.Paints(), 1);
    EXPECT_EQ(game.Doc().m_screen, "MAIN");
    EXPECT_FALSE(game.Doc().m_layoutPending);
    EXPECT_EQ(game.Widget(CMainScreen::kTraining).m_text, "Training");
}

TEST(MessageLoop, ClosingTheWindowEndsTheLoopWithStatusZero)
{
    Driver game(Plain());
    ASSERT_TRUE(game.Ok());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(game.App().Run(), 0);
    EXPECT_EQ(game.App().Frame(), nullptr) << "the window is gone";
}

TEST(MessageLoop, ZeroHeightViewTakesTheWidthAsItsAspect)
{
    Driver game(Plain());
    ASSERT_TRUE(game.Ok());
    game.View().OnSize(790, 0);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    EXPECT_NEAR(projection[0], f / 790.0, 1e-6);
    EXPECT_NEAR(projection[5], f, 1e-6);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 790);
    EXPECT_EQ(viewport[3], 0);
    game.View().OnSize(790, 552);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_NEAR(projection[0], f * 552.0 / 790.0, 1e-6);
}

TEST(MessageLoop, ViewSetsTheStateEveryFrameIsDrawnWith)
{
    Driver game(Plain());
    ASSERT_TRUE(game.Ok());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint depthFunc = 0, shade = 0, unpack = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    EXPECT_EQ(shade, GL_SMOOTH);
    EXPECT_EQ(unpack, 1);
    int w = 0, h = 0;
    SDL_GetWindowSize(game.Frame().Window(), &w, &h);
    EXPECT_EQ(w, 790);
    EXPECT_EQ(h, 552 + kMenuStripHeight);
    EXPECT_EQ(game.View().m_width, 790);
    EXPECT_EQ(game.View().m_height, 552);
    EXPECT_STREQ(SDL_GetWindowTitle(game.Frame().Window()), "Tovrel");
}

} // namespace
