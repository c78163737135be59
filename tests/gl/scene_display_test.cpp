// The display over the race in its own look: a stopwatch beside the clock,
// the speed on a gauge whose needle follows it, and every text readable on
// its panel over the snow, measured from the pixels drawn.
#include "scene_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "render/BitmapFont.h"

namespace scene_test {
namespace {

using tovrel::test::ProjectEye;
using tovrel::test::ScreenPoint;

// The display frame is the eye frame raised by 2 and moved back by 5.
ScreenPoint Display(double x, double y, double z = -15.05) { return ProjectEye(x, y + 2.0, z + 5.0); }

bool IsWhite(const Rgb& c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool IsNeedle(const Rgb& c) { return c.r > 200 && c.g > 70 && c.g < 170 && c.b < 90; }

// The race display with the game's font, as in a run.
class DisplayTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_font = glGenLists(256);
        ASSERT_NE(m_font, 0u);
        ASSERT_TRUE(BuildBitmapFont("Arial:bold", 18, m_font));
        StartTraining(10);
        look.m_fontBase = static_cast<int>(m_font);
        glEnable(GL_LIGHTING);
    }

    void TearDown() override
    {
        glDisable(GL_LIGHTING);
        glDeleteLists(m_font, 256);
        SceneTest::TearDown();
    }

    // Past the push-off and its "Go", skiing at the given speed.
    void UnderWay(double kmh)
    {
        race->m_waitingForStart = false;
        race->m_phase = 0;
        race->m_viewOffsetY = 0;
        race->m_viewOffsetZ = -16;
        race->m_speed = static_cast<float>(kmh * 0.041 / 3.6);
    }

    GLuint m_font = 0;
};

TEST_F(DisplayTest, StopwatchShowsBesideTheClock)
{
    Frame();
    const ScreenPoint centre = Display(3.8, -5.47);
    const double radius = Display(3.95, -5.47).x - centre.x;
    ASSERT_GT(radius, 7.0);
    // A white case round an orange hand, on the clock's dark panel.
    int white = 0;
    for (int y = static_cast<int>(centre.y - 1.6 * radius); y <= static_cast<int>(centre.y + 1.2 * radius); ++y)
        for (int x = static_cast<int>(centre.x - 1.3 * radius); x <= static_cast<int>(centre.x + 1.3 * radius); ++x)
            white += IsWhite(At(x, y));
    EXPECT_GT(white, 3 * radius * 2);
    for (const double angle : {0.0, 180.0, 270.0}) {
        const double a = angle * M_PI / 180.0;
        const int x = static_cast<int>(std::lround(centre.x + 0.89 * radius * std::cos(a)));
        const int y = static_cast<int>(std::lround(centre.y - 0.89 * radius * std::sin(a)));
        bool found = false;
        for (int d = -1; d <= 1 && !found; ++d)
            found = IsWhite(At(x + d, y)) || IsWhite(At(x, y + d));
        EXPECT_TRUE(found) << "no case at " << angle << " degrees";
    }
    EXPECT_TRUE(IsNeedle(At(static_cast<int>(centre.x), static_cast<int>(centre.y))));
    EXPECT_TRUE(IsPanel(At(static_cast<int>(centre.x - 2.0 * radius), static_cast<int>(centre.y))));
}

// The needle sweeps from the lower left at a standstill, through straight up
// at half the dial (30 km/h), to the lower right at its top speed; the
// number is printed under the pivot. The gauge is there only under way: at
// the start the board has its place.
TEST_F(DisplayTest, SpeedGaugeNeedleFollowsTheSpeed)
{
    const ScreenPoint centre = Display(-5.12, 1.34);
    const double radius = Display(-4.4, 1.34).x - centre.x;
    ASSERT_TRUE(centre.visible);
    auto needle = [&](double& angle) {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
            for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x) {
                const double dx = x - centre.x, dy = centre.y - y;
                const double r = std::sqrt(dx * dx + dy * dy);
                if (r < 0.25 * radius || r > radius || !IsNeedle(At(x, y)))
                    continue;
                sx += dx;
                sy += dy;
                ++n;
            }
        angle = std::atan2(sy, sx) * 180.0 / M_PI;
        return n;
    };
    double angle = 0;
    Frame();
    EXPECT_EQ(needle(angle), 0) << "a gauge at the start";

    const struct {
        double kmh, degrees;
    } cases[] = {{0.0, -150.0}, {15.0, 150.0}, {30.0, 90.0}, {45.0, 30.0}, {60.0, -30.0}, {90.0, -42.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kmh) + " km/h");
        UnderWay(c.kmh);
        Frame();
        ASSERT_GT(needle(angle), 10);
        double off = std::fmod(angle - c.degrees + 540.0, 360.0) - 180.0;
        EXPECT_LT(std::fabs(off), 8.0) << "needle at " << angle;
    }

    // The number under the pivot, white on the dial.
    int white = 0;
    for (int y = static_cast<int>(centre.y + 0.4 * radius); y < static_cast<int>(centre.y + 0.95 * radius); ++y)
        for (int x = static_cast<int>(centre.x - 0.7 * radius); x <= static_cast<int>(centre.x + 0.7 * radius); ++x)
            white += IsWhite(At(x, y));
    EXPECT_GT(white, 40) << "no speed printed in the gauge";
}

// The split's panel is edged green while the racer is ahead of the leader
// and red while behind, so the sign reads at a glance.
TEST_F(DisplayTest, SplitEdgeIsGreenAheadAndRedBehind)
{
    const struct {
        const char* split;
        bool ahead;
    } cases[] = {{"-0.10", true}, {"+0.25", false}, {"+12.03", false}, {"-1.50", true}};
    // Along the panel's top edge, clear of its rounded corners.
    const ScreenPoint from = Display(4.3, -4.795, -15.1);
    const ScreenPoint to = Display(4.6, -4.795, -15.1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.split);
        race->m_splitText = c.split;
        Frame();
        int green = 0, red = 0;
        for (int y = static_cast<int>(from.y) - 2; y <= static_cast<int>(from.y) + 2; ++y)
            for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
                const Rgb p = At(x, y);
                green += p.g > 170 && p.g > p.r + 80 && p.g > p.b + 60;
                red += p.r > 200 && p.r > p.g + 80 && p.r > p.b + 80;
            }
        EXPECT_GT(c.ahead ? green : red, 10);
        EXPECT_EQ(c.ahead ? red : green, 0);
    }
}

// Every text the display shows, over the brightest snow of the start, is at
// least 4.5 times as bright as its panel (the accessibility guides' bar for
// body text): the panel measured beside the letters, the letters by their
// brightest ink.
TEST_F(DisplayTest, EveryTextIsReadableOnItsPanel)
{
    race->m_racerLine = "12.  ANNA VON BERG";
    race->m_timeText = "1:02.35 (3)";
    race->m_splitText = "+0.25";
    race->m_firstRunText = "1st run: 20";
    race->m_boardLines[0] = "1. SOMEONE ELSE  45.67";
    race->m_boardLines[3] = "4. ANOTHER ONE  47.01";
    race->m_runMessage = "Missed gate 7";
    const struct {
        const char* what;
        double x, y;       // the text's anchor in the display frame
        bool underWay;
    } texts[] = {
        {"racer line", -5.5, -5.5, false},  {"time", 4.2, -5.5, false},
        {"split", 4.3, -5.0, false},        {"first run", -5.5, -5.0, false},
        {"board row 1", -5.7, 1.8, false},  {"board row 4", -5.7, 0.9, false},
        {"notice", 0.8, 1.8, true},         {"gate", -4.1, 1.75, true},
    };
    for (const bool underWay : {false, true}) {
        if (underWay)
            UnderWay(42.0);
        Frame();
        for (const auto& t : texts) {
            if (t.underWay != underWay)
                continue;
            SCOPED_TRACE(t.what);
            const ScreenPoint anchor = Display(t.x, t.y, -15.0);
            std::vector<double> panel;
            double ink = 0;
            int inked = 0;
            for (int y = static_cast<int>(anchor.y) - 13; y <= static_cast<int>(anchor.y) + 3; ++y)
                for (int x = static_cast<int>(anchor.x); x < static_cast<int>(anchor.x) + 60; ++x) {
                    const Rgb c = At(x, y);
                    if (IsPanel(c))
                        panel.push_back(Luminance(c));
                    if (IsWhite(c)) {
                        ++inked;
                        ink = std::max(ink, Luminance(c));
                    }
                }
            ASSERT_GT(inked, 25) << "no text";
            ASSERT_GT(panel.size(), 100u) << "no panel behind the text";
            std::nth_element(panel.begin(), panel.begin() + panel.size() / 2, panel.end());
            const double contrast = (ink + 0.05) / (panel[panel.size() / 2] + 0.05);
            EXPECT_GE(contrast, 4.5);
        }
    }
}

} // namespace
} // namespace scene_test
