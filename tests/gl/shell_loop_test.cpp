// The message loop: the 41 ms timer without catch-up bursts, repaint
// requests merged into one paint after the queued events, exposure, closing
// the window, and the projection the size handler sets.
#include <cmath>

#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "Driver.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;

DriverOptions Plain()
{
    DriverOptions options;
    options.copyGame = false;
    return options;
}

TEST(MessageLoop, TimerTicksEvery41MsAndDropsTicksItFellBehindOn)
{
    Driver game(Plain());
    ASSERT_TRUE(game.Ok());
    CTovrelApp& app = game.App();
    const unsigned long long late = SDL_GetTicks64() + 1000;  // 24 periods behind
    EXPECT_EQ(app.RunDueTimer(late), 1);
    EXPECT_EQ(app.RunDueTimer(late), 0) << "missed ticks must not follow in a burst";
    EXPECT_EQ(app.RunDueTimer(late + 41), 1);

    // One simulated second, a millisecond at a time: 1000 / 41 ticks.
    int ticks = 0;
    for (unsigned long long t = late + 42; t < late + 42 + 1000; ++t)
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
    EXPECT_EQ(game.Doc().m_boxes[10].m_text, "Training");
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
