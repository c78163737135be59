// At a view size other than the designed one, clicks still land on what is
// drawn. Where a button is drawn is worked out from the GL projection itself
// (and checked in the frame), not from the view's own conversion.
#include <string>

#include <GL/glu.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "Driver.h"
#include "screens/MainMenu.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;

// View pixel (y down) where the menu point (mx, my) is drawn now, in a view
// `viewHeight` high (the menus may be drawn in a part of it, between bars).
void Projected(double mx, double my, int viewHeight, int& x, int& y)
{
    GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -50, 1};
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(mx, my, 0.05, model, projection, viewport, &wx, &wy, &wz);
    x = static_cast<int>(wx);
    y = static_cast<int>(viewHeight - wy);
}

class Resized : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(Resized, ButtonEdgesTakeClicksWhereTheyAreDrawn)
{
    DriverOptions options;
    options.copyGame = false;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    // The headless surface keeps its first size, so only smaller windows can
    // be read back; the conversion does not care which way the size went.
    SDL_SetWindowSize(game.Frame().Window(), GetParam().first, GetParam().second + kMenuStripHeight);
    game.Pump();
    ASSERT_EQ(game.View().m_width, GetParam().first);
    ASSERT_EQ(game.View().m_height, GetParam().second);

    // "Time Run": (-10, -2), 20 x 4.
    int left = 0, top = 0, right = 0, bottom = 0;
    Projected(-10, -2, GetParam().second, left, top);
    Projected(10, -6, GetParam().second, right, bottom);
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    const tovrel::test::Rgb drawn = game.ReadPixel(left + 3, top + 3);
    EXPECT_GT(drawn.r, 150);
    EXPECT_EQ(drawn.g, 0) << "the button is drawn where the projection says";

    CTovrelDoc& doc = game.Doc();
    const struct {
        int x, y;
        bool hit;
    } cases[] = {
        {midX, midY, true},        {left + 2, midY, true},    {left - 3, midY, false},
        {right - 2, midY, true},   {right + 3, midY, false},  {midX, top + 2, true},
        {midX, top - 3, false},    {midX, bottom - 2, true},  {midX, bottom + 3, false},
    };
    for (const auto& c : cases) {
        game.PressLeft(c.x, c.y);
        EXPECT_EQ(game.Widget(CMainScreen::kTimeRun).m_pressed, c.hit) << "at " << c.x << "," << c.y;
        game.Widget(CMainScreen::kTimeRun).m_pressed = false;  // so the release does not open the screen
        game.ReleaseLeft(c.x, c.y);
        ASSERT_EQ(doc.m_screen, "MAIN");
    }
}

INSTANTIATE_TEST_SUITE_P(ViewSizes, Resized,
                         ::testing::Values(std::make_pair(600, 400),   // wider than designed
                                           std::make_pair(500, 500),   // square
                                           std::make_pair(395, 276)),  // half size
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
