// The start wand and the gate poles as the player sees them.
#include "scene_fixture.h"

#include <vector>

namespace scene_test {
namespace {

using tovrel::test::ScreenPoint;

TEST_F(SceneTest, StartWandLiesAcrossTheStartUntilEnterThenStandsOpen)
{
    StartTraining(10);
    // Move the world so the start stands 5 units right of the skier, who
    // would otherwise hide the middle of the wand.
    race->m_posX = 400.0f;
    Frame();
    std::vector<int> closedBefore, openBefore;
    const std::vector<ScreenPoint> closed = {CourseToScreen(0.2, -0.5, 0.5),
                                             CourseToScreen(0.45, -0.5, 0.5),
                                             CourseToScreen(0.7, -0.5, 0.5)};
    const std::vector<ScreenPoint> open = {CourseToScreen(-0.8, -1.25, 0.55),
                                           CourseToScreen(-0.8, -1.7, 0.58)};
    for (const ScreenPoint& p : closed) {
        ASSERT_TRUE(p.visible);
        EXPECT_LT(DarkestNear(p), 20) << "closed wand at " << p.x << "," << p.y;
    }
    for (const ScreenPoint& p : open)
        EXPECT_GT(DarkestNear(p), 60) << "no open wand yet at " << p.x << "," << p.y;

    race->StartClock();   // Enter
    Frame();
    for (const ScreenPoint& p : closed)
        EXPECT_GT(DarkestNear(p), 60) << "wand still across at " << p.x << "," << p.y;
    for (const ScreenPoint& p : open)
        EXPECT_LT(DarkestNear(p), 20) << "open wand at " << p.x << "," << p.y;
}

// The skier five units above gate 1, the view as in a run.
class GateTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        StartTraining(10);
        race->m_waitingForStart = false;
        race->m_viewOffsetY = 0;
        race->m_viewOffsetZ = -16;
        race->m_posY = 5.0f;
    }

    // Pixels that differ between two captures inside the screen box around
    // a flag at pole foot (x, y).
    int ChangedAroundFlag(const std::vector<uint8_t>& before, float x, float y) const
    {
        const ScreenPoint a = CourseToScreen(x - 0.8, y, 2.2);
        const ScreenPoint b = CourseToScreen(x + 0.9, y, 1.3);
        int changed = 0;
        for (int py = static_cast<int>(a.y); py <= static_cast<int>(b.y); ++py)
            for (int px = static_cast<int>(a.x); px <= static_cast<int>(b.x); ++px) {
                const size_t i = (static_cast<size_t>(GlContext::kHeight - 1 - py) * GlContext::kWidth +
                                  static_cast<size_t>(px)) * 3;
                if (before[i] != Gl().Pixels()[i] || before[i + 1] != Gl().Pixels()[i + 1] ||
                    before[i + 2] != Gl().Pixels()[i + 2])
                    ++changed;
            }
        return changed;
    }
};

TEST_F(GateTest, BrushedPoleSwaysOverTheNextFramesAndStillPolesStayPut)
{
    Gate& gate = race->m_course.gates[1];
    gate.swayDirL = -1;   // the gate judge brushed the left pole
    race->m_course.gates[7].swayDirR = 1;   // far outside the window of gates drawn

    Frame();
    std::vector<float> sway = {gate.swayL};
    int leftChanges = 0;
    for (int frame = 0; frame < 24; ++frame) {
        const std::vector<uint8_t> before = Gl().Pixels();
        Frame();
        sway.push_back(gate.swayL);
        if (ChangedAroundFlag(before, gate.x, gate.y) > 0)
            ++leftChanges;
        EXPECT_EQ(ChangedAroundFlag(before, gate.x + 3.0f, gate.y), 0) << "right flag moved";
    }

    // One step of 0.1 per frame, turning at half a unit either way.
    EXPECT_NEAR(sway[0], -0.1f, 1e-5);
    EXPECT_NEAR(sway[1], -0.2f, 1e-5);
    float lowest = 0, highest = 0;
    for (float s : sway) {
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_NEAR(lowest, -0.55f, 0.06f);
    EXPECT_NEAR(highest, 0.55f, 0.06f);
    EXPECT_EQ(leftChanges, 24);

    EXPECT_EQ(gate.swayR, 0.0f);
    EXPECT_EQ(race->m_course.gates[7].swayR, 0.0f);   // sways only while in view
}

inline bool IsGateRed(const Rgb& c) { return c.r > 150 && c.r > c.g + 80 && c.r > c.b + 80; }

// A shaft of one pixel breaks up and flickers as it moves across the pixel
// grid. Every pole in view, the nearest and the farthest, shows a solid
// shaft at least two pixels wide in every row from above the snow at its
// foot to below its flag, swayed or not.
TEST_F(GateTest, EveryPoleShaftIsSolidAndAtLeastTwoPixelsWide)
{
    // The skier at gate 4: the gates before it stand farther up the slope.
    race->m_currentGate = 4;
    race->m_posY = -race->m_course.gates[4].y;
    race->m_course.gates[3].swayDirL = 1;   // a brushed pole leans as it sways
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    ASSERT_NE(race->m_course.gates[3].swayL, 0.0f);

    int poles = 0;
    double narrowest = 1e9, widest = 0;   // gates on the screen, as a measure of distance
    for (int i = 1; i < race->m_course.gateCount - 1 && i <= race->m_currentGate + 2; ++i) {
        const Gate& g = race->m_course.gates[i];
        for (int side = 0; side < 2; ++side) {
            const float x = g.x + 3.0f * side;
            const float sway = side == 0 ? g.swayL : g.swayR;
            // Above the mound at the foot, below the flag.
            const ScreenPoint foot = CourseToScreen(x + 0.25 * sway, g.y, 0.5);
            const ScreenPoint top = CourseToScreen(x + 0.7 * sway, g.y, 1.4);
            if (!foot.visible || top.y < 2 || foot.y > 480 || foot.x < 10 || foot.x > GlContext::kWidth - 10)
                continue;   // off the screen or under the board at the bottom
            SCOPED_TRACE("gate " + std::to_string(i) + (side == 0 ? " left" : " right"));
            auto isPole = [i](const Rgb& c) { return i % 2 == 0 ? IsGateRed(c) : IsPanelBlue(c); };
            for (int row = static_cast<int>(top.y) + 1; row < static_cast<int>(foot.y); ++row) {
                const double f = (row - top.y) / (foot.y - top.y);
                const int cx = static_cast<int>(top.x + (foot.x - top.x) * f);
                // the widest run of pole pixels near where the shaft must be
                int thickest = 0, run = 0;
                for (int px = std::max(cx - 6, 0); px <= std::min(cx + 6, GlContext::kWidth - 1); ++px) {
                    run = isPole(At(px, row)) ? run + 1 : 0;
                    thickest = std::max(thickest, run);
                }
                EXPECT_GE(thickest, 2) << "row " << row;
            }
            ++poles;
            const double across = CourseToScreen(g.x + 3.0, g.y, 0).x - CourseToScreen(g.x, g.y, 0).x;
            narrowest = std::min(narrowest, across);
            widest = std::max(widest, across);
        }
    }
    EXPECT_GE(poles, 6);
    EXPECT_LT(narrowest, widest * 0.8) << "no pole far away in view";
}

TEST_F(GateTest, KnockedPoleLeansDownhillAndItsSideLosesItsShadows)
{
    GamePictures pictures(look);  // the soft shadow's picture
    ASSERT_TRUE(pictures.loaded);
    Frame();
    const std::vector<uint8_t> upright = Gl().Pixels();
    const Gate& gate = race->m_course.gates[1];
    // The middle of the left pole's flag (gate 1 is blue), and a point on
    // the pole's shadow on the snow, which falls away from the sun (on the
    // course's +x side, a little uphill).
    const ScreenPoint flag = CourseToScreen(gate.x + 0.1, gate.y, 1.75);
    const ScreenPoint shadow = CourseToScreen(gate.x - 0.96, gate.y - 0.48, 0.0);
    const Rgb blue = At(static_cast<int>(flag.x), static_cast<int>(flag.y));
    ASSERT_GT(blue.b, blue.r + 80);
    const int shadowBefore = DarkestNear(shadow, 1);

    race->m_poleTiltL = 45.0f;
    Frame();
    EXPECT_EQ(ChangedAroundFlag(upright, gate.x + 3.0f, gate.y), 0) << "right pole moved";
    EXPECT_GT(ChangedAroundFlag(upright, gate.x, gate.y), 0);
    EXPECT_GT(DarkestNear(shadow, 1), shadowBefore + 20) << "left shadow still drawn";
    const Rgb moved = At(static_cast<int>(flag.x), static_cast<int>(flag.y));
    EXPECT_FALSE(moved.b > moved.r + 80) << "flag still upright";
}

TEST_F(SceneTest, CourseOfOneGateIsTheStartAndTheFinishOnly)
{
    StartTraining(1);
    race->m_waitingForStart = false;
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    race->m_posY = 2.0f;
    Frame();
    const Gate& finish = race->m_course.gates[1];
    ASSERT_EQ(finish.x, -1.0f);
    ASSERT_EQ(finish.y, -10.0f);
    // Both black posts, and the banner (white without its picture) between.
    for (double x : {finish.x - 2.1, finish.x + 5.1})
        EXPECT_LT(DarkestNear(CourseToScreen(x, finish.y, 2.0), 0), 20) << "post at " << x;
    const ScreenPoint banner = CourseToScreen(finish.x + 1.5, finish.y, 3.5);
    EXPECT_GT(Brightness(At(static_cast<int>(banner.x), static_cast<int>(banner.y))), 240);
    // No pole of a gate stands on the finish line.
    for (double x : {finish.x + 0.0, finish.x + 3.0})
        EXPECT_GT(DarkestNear(CourseToScreen(x, finish.y, 1.0), 0), 60) << "pole at " << x;
}

} // namespace
} // namespace scene_test

namespace scene_test {
namespace {

// The snow pushed up at a pole's foot is snow: no pixel of its block or its
// wedges is brighter than the open snow beside the gate, with either camera.
// (The track marks through the gate would be white in this untextured
// scene: they get a black picture, which their blend leaves invisible.)
TEST_F(GateTest, PoleFootMoundsAreNeverBrighterThanTheSnowBesideThem)
{
    GLuint black = 0;
    glGenTextures(1, &black);
    glBindTexture(GL_TEXTURE_2D, black);
    const unsigned char pixel[4] = {0, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int t = 28; t <= 33; ++t)
        look.m_textures[t] = black;

    for (const RaceCamera camera : {RaceCamera::Classic, RaceCamera::Behind}) {
        SCOPED_TRACE(camera == RaceCamera::Classic ? "classic" : "behind");
        look.m_camera = camera;
        // From behind, the skier past the start, whose boards would stand
        // before the first gates.
        race->m_posY = camera == RaceCamera::Classic ? 5.0f : 12.0f;
        Frame();
        // Points above the display's bottom bar only.
        const auto screen = [&](float x, float y, float z) {
            ScreenPoint p = camera == RaceCamera::Classic ? CourseToScreen(x, y, z) : BehindToScreen(x, y, z);
            p.visible = p.visible && p.y < GlContext::kHeight * 0.85;
            return p;
        };
        int checked = 0;
        for (int i = 1; i <= 5; ++i) {
            const Gate& g = race->m_course.gates[i];
            if (camera == RaceCamera::Behind && g.y > -race->m_posY)
                continue;   // passed: at the view's foot, seen from right above
            for (const float foot : {g.x, g.x + 3.0f}) {
                // The open snow a unit and a half outside the gate, at its
                // brightest along the mound's length (the shade changes
                // down the slope).
                int snow = -1;
                for (const float dy : {-1.1f, -0.55f, 0.0f, 0.55f, 1.1f}) {
                    const ScreenPoint p = screen(foot == g.x ? g.x - 1.5f : g.x + 4.5f, g.y + dy, 0.0f);
                    if (p.visible)
                        snow = std::max(snow, Brightness(At(static_cast<int>(p.x), static_cast<int>(p.y))));
                }
                if (snow < 0)
                    continue;
                int brightest = 0;
                for (float y = g.y - 1.1f; y <= g.y + 1.1f; y += 0.05f)
                    for (float x = foot - 0.3f; x <= foot + 0.3f; x += 0.05f)
                        for (const float z : {0.0f, 0.2f, 0.4f}) {
                            const ScreenPoint p = screen(x, y, z);
                            if (p.visible)
                                brightest = std::max(brightest, Brightness(At(static_cast<int>(p.x), static_cast<int>(p.y))));
                        }
                ++checked;
                EXPECT_LE(brightest, snow + 2) << "gate " << i << " pole at " << foot;
            }
        }
        EXPECT_GE(checked, 2) << "pole feet in view";
    }
    glDeleteTextures(1, &black);
}

} // namespace
} // namespace scene_test
