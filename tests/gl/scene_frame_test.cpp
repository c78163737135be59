// What a frame of the race shows: the snow and the black beyond it, the
// bottom bar, the start board, the printed texts and the spray.
#include "scene_fixture.h"

#include <string>
#include <vector>

namespace scene_test {
namespace {

using tovrel::test::ProjectEye;
using tovrel::test::ScreenPoint;

// The view of a run under way (push-off done), on a profile of short equal
// strips, with nothing else on the slope: no gates near, no trees.
class SlopeTest : public SceneTest {
protected:
    static constexpr float kStrip = 1.0f;

    void SetUp() override
    {
        SceneTest::SetUp();
        for (int i = 0; i < kSegmentCount; ++i)
            race->m_course.segments[i] = {0.0f, kStrip, 3.0f + kStrip * (i - 1), 0.85f, 0.85f, 0.85f};
        race->m_course.segments[0] = {40.0f, 28.0f, -25.0f, 0.85f, 0.85f, 0.85f};
        for (Tree& t : race->m_course.trees)
            t.tiers = 0;
        race->m_course.gateCount = 0;   // only the start record, far uphill
        race->m_currentGate = 1;
        race->m_viewOffsetY = 0;
        race->m_viewOffsetZ = -16;
        race->m_posY = 3.0f + kStrip * 39;   // the top of segment 40
        race->m_currentSegment = 40;
        glEnable(GL_LIGHTING);
    }

    // Screen row of the snow's edge at course distance d below the start,
    // in the middle of the view.
    double RowOf(double d) const { return CourseToScreen(0.0, -d, -0.2).y; }
};

TEST_F(SlopeTest, SnowLiesOnlyWhereTheStripWindowReaches)
{
    Frame();
    // The window runs from 7 strips behind the skier's to 9 ahead of it.
    const double farEdge = RowOf(3.0 + kStrip * (40 - 7 - 1));
    const double nearEdge = RowOf(3.0 + kStrip * (40 + 9));
    ASSERT_GT(farEdge, 20.0);
    ASSERT_LT(nearEdge, 480.0);   // both edges are in view, above the bar

    for (int x : {120, 250, 540, 670}) {
        for (int y = 0; y < static_cast<int>(farEdge) - 2; ++y)
            ASSERT_TRUE(IsHaze(At(x, y))) << "column " << x << " row " << y;
        for (int y = static_cast<int>(farEdge) + 3; y < static_cast<int>(nearEdge) - 2; ++y) {
            if (x > 300 && x < 500)
                continue;   // the skier
            ASSERT_TRUE(IsGrey(At(x, y), 120)) << "column " << x << " row " << y;
        }
        for (int y = static_cast<int>(nearEdge) + 3; y < 480; ++y)
            ASSERT_TRUE(IsHaze(At(x, y))) << "column " << x << " row " << y;
    }
}

TEST_F(SlopeTest, SteeperStripsAreDarker)
{
    // Strips 38..41 gentle, 42..46 steep: the steep snow is darker.
    for (int i = 42; i <= 46; ++i) {
        const float shade = (50.0f - 50.0f) / 45.0f + 0.85f - 0.3f;
        race->m_course.segments[i].shadeR = race->m_course.segments[i].shadeG = race->m_course.segments[i].shadeB = shade;
    }
    Frame();
    const int gentle = Brightness(At(250, static_cast<int>(RowOf(3.0 + kStrip * 38.5))));
    const int steep = Brightness(At(250, static_cast<int>(RowOf(3.0 + kStrip * 44.5))));
    EXPECT_GT(gentle, steep + 30);
}

// The racer's panel in the bottom left corner and the clock's in the bottom
// right, on the row of the old bar, 10.1 in front of the eye from -3.2 to
// -3.72; the course shows between them and around them.
TEST_F(SceneTest, RacerAndClockPanelsSitInTheBottomCorners)
{
    StartTraining(10);
    Frame();
    const int top = static_cast<int>(ProjectEye(0, -3.2, -10.1).y);
    const int bottom = static_cast<int>(ProjectEye(0, -3.72, -10.1).y);
    ASSERT_GT(bottom - top, 10);
    const struct {
        const char* what;
        double from, to;   // display x, inside the panel's rounded corners
        bool panel;
    } spans[] = {
        {"racer", -5.65, -1.65, true},
        {"clock", 4.15, 5.65, true},
        {"between", -1.3, 3.3, false},
    };
    for (const auto& span : spans) {
        const int x0 = static_cast<int>(ProjectEye(span.from, 0, -10.1).x);
        const int x1 = static_cast<int>(ProjectEye(span.to, 0, -10.1).x);
        ASSERT_GT(x1 - x0, 30) << span.what;
        int panel = 0, all = 0;
        for (int x = x0; x <= x1; x += 3) {
            for (int y = top + 3; y <= bottom - 3; ++y, ++all)
                panel += IsPanel(At(x, y));
            EXPECT_FALSE(IsPanel(At(x, top - 4))) << span.what << " " << x;
            EXPECT_FALSE(IsPanel(At(x, bottom + 4))) << span.what << " " << x;
        }
        if (span.panel)
            EXPECT_EQ(panel, all) << span.what;
        else
            EXPECT_EQ(panel, 0) << span.what;
    }
}

// The rows of the start board in the eye frame, and where each shows.
ScreenPoint BoardRowCentre(int row)
{
    static const double kCentre[5] = {1.9, 1.55, 1.25, 0.95, 0.65};
    return ProjectEye(-3.0, kCentre[row] + 2.0, -10.1);
}

TEST_F(SceneTest, StartBoardShowsItsNonEmptyRowsOnlyWhileWaiting)
{
    StartTraining(10);
    race->m_boardLines[0] = "1. FIRST";
    race->m_boardLines[2] = "3. THIRD";
    race->m_boardLines[4] = "5. FIFTH";
    Frame();
    for (int row = 0; row < 5; ++row) {
        const ScreenPoint p = BoardRowCentre(row);
        ASSERT_TRUE(p.visible);
        EXPECT_EQ(IsPanel(At(static_cast<int>(p.x), static_cast<int>(p.y))), row % 2 == 0)
            << "row " << row;
    }

    // Enter: the run starts and the board is gone, lines and all.
    race->StartClock();
    Frame();
    for (int row = 0; row < 5; ++row) {
        const ScreenPoint p = BoardRowCentre(row);
        EXPECT_FALSE(IsPanel(At(static_cast<int>(p.x), static_cast<int>(p.y)))) << "row " << row;
    }
}

TEST_F(SceneTest, AllBoardLinesEmptyDrawNothingOnTheLeft)
{
    StartTraining(10);
    Frame();
    for (int row = 0; row < 5; ++row) {
        const ScreenPoint p = BoardRowCentre(row);
        EXPECT_FALSE(IsPanel(At(static_cast<int>(p.x), static_cast<int>(p.y)))) << "row " << row;
    }
}

// A font of test glyphs: every list draws one 1 x 3 dot and moves on by 2
// pixels, so the dots on a text line count the lists called for it. The 32
// lists just below the font (where a byte under the space would land) draw
// a wider mark that no test text may produce.
class PrintTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_lists = glGenLists(32 + 256);
        ASSERT_NE(m_lists, 0u);
        static const GLubyte dot[3] = {0x80, 0x80, 0x80};
        static const GLubyte wide[3] = {0xF0, 0xF0, 0xF0};
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (GLuint i = 0; i < 32 + 256; ++i) {
            glNewList(m_lists + i, GL_COMPILE);
            if (i < 32)
                glBitmap(4, 3, 0, 0, 6, 0, wide);
            else
                glBitmap(1, 3, 0, 0, 2, 0, dot);
            glEndList();
        }
        StartTraining(10);
        look.m_fontBase = static_cast<int>(m_lists) + 32;
    }

    void TearDown() override
    {
        glDeleteLists(m_lists, 32 + 256);
        SceneTest::TearDown();
    }

    // Dots printed on the racer line's row, and whether a wide mark was.
    struct Printed {
        int dots = 0;
        bool wide = false;
    };
    // The display alone over a black frame: the racer's panel fits only
    // what a font of known widths prints, so the rest of a long line of
    // test dots is read over black rather than over the snow.
    void DisplayOnly()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        CRaceScene(*race, look).DrawHud();
        s_gl->Capture();
        s_gl->Swap();
    }

    Printed RacerLine() const
    {
        // The racer line is anchored 10 in front of the eye at (-5.5, -3.5).
        // The clock's panel, its stopwatch first, shares the row from 3.45 on.
        const ScreenPoint anchor = ProjectEye(-5.5, -3.5, -10.0);
        const ScreenPoint clock = ProjectEye(3.45, -3.5, -10.0);
        const int y = static_cast<int>(anchor.y) - 1;
        Printed p;
        int run = 0;
        for (int x = static_cast<int>(anchor.x) - 2; x < static_cast<int>(clock.x) - 2; ++x) {
            const Rgb c = At(x, y);
            const bool white = c.r > 200 && c.g > 200 && c.b > 200;
            if (white) {
                ++run;
            } else {
                if (run == 1)
                    ++p.dots;
                else if (run > 1)
                    p.wide = true;
                run = 0;
            }
        }
        return p;
    }

    GLuint m_lists = 0;
};

TEST_F(PrintTest, TextIsPrintedVerbatimWithoutControlBytesAndAtMost255Characters)
{
    struct Case {
        std::string text;
        int dots;
    };
    const std::vector<Case> cases = {
        {"7.  ANNA %d%s%%", 15},                 // format marks are plain characters
        {"100%", 4},
        {"A\tB\nC\x01", 3},                      // bytes below the space have no glyph
        {std::string(300, '1'), 255},            // the printer's buffer holds 255
        {"", 0},
    };
    for (const Case& c : cases) {
        race->m_racerLine = c.text;
        DisplayOnly();
        const Printed p = RacerLine();
        EXPECT_EQ(p.dots, c.dots) << "text of " << c.text.size() << " bytes";
        EXPECT_FALSE(p.wide) << "a list below the font was called";
    }
}

TEST_F(PrintTest, SplitAndFirstRunTextsShowOnlyWhenSetOnTheirPanels)
{
    // White text on a panel of its own above the clock (the split) and
    // above the racer's panel (the first run): find white dots and the
    // panel on the rows of their anchors.
    auto whiteDots = [this](double ex) {
        const ScreenPoint anchor = ProjectEye(ex, -3.0, -10.0);
        const int y = static_cast<int>(anchor.y) - 1;
        int dots = 0;
        for (int x = static_cast<int>(anchor.x) - 2; x < static_cast<int>(anchor.x) + 60; ++x) {
            const Rgb c = At(x, y);
            dots += c.r > 200 && c.g > 200 && c.b > 200;
        }
        return dots;
    };
    auto panelBehind = [this](double ex) {
        const ScreenPoint p = ProjectEye(ex - 0.1, -2.94, -10.1);
        return IsPanel(At(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    Frame();
    EXPECT_EQ(whiteDots(4.3), 0);
    EXPECT_EQ(whiteDots(-5.5), 0);
    EXPECT_FALSE(panelBehind(4.3));
    EXPECT_FALSE(panelBehind(-5.5));

    race->m_splitText = "+0.25";
    race->m_firstRunText = "1st run: 20";
    Frame();
    EXPECT_EQ(whiteDots(4.3), 5);
    EXPECT_EQ(whiteDots(-5.5), 11);
    EXPECT_TRUE(panelBehind(4.3));
    EXPECT_TRUE(panelBehind(-5.5));
}

// The notice over the course: a panel on the right of the board's first
// row with its text in white, drawn only while there is something to say.
TEST_F(PrintTest, NoticeShowsOnItsPanelOnlyWhenThereIsOne)
{
    const ScreenPoint anchor = ProjectEye(0.8, 3.8, -10.0);
    const ScreenPoint panel = ProjectEye(5.5, 3.9, -10.1);
    ASSERT_TRUE(anchor.visible);
    ASSERT_TRUE(panel.visible);
    auto whiteDots = [this, &anchor] {
        const int y = static_cast<int>(anchor.y) - 1;
        int dots = 0;
        for (int x = static_cast<int>(anchor.x) - 2; x < static_cast<int>(anchor.x) + 80; ++x) {
            const Rgb c = At(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200)
                ++dots;
        }
        return dots;
    };
    race->StartClock();
    for (int i = 0; i < 20; ++i)
        race->Step(0);
    ASSERT_EQ(race->m_phase, 0);
    Frame();
    EXPECT_FALSE(IsPanel(At(static_cast<int>(panel.x), static_cast<int>(panel.y))));

    race->m_runMessage = "Missed gate 7";
    Frame();
    EXPECT_EQ(whiteDots(), 13);
    EXPECT_TRUE(IsPanel(At(static_cast<int>(panel.x), static_cast<int>(panel.y))));
}

TEST_F(SceneTest, SprayGrainsShowAsWhiteSquaresAtTheirCoursePoint)
{
    StartTraining(10);
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    Frame();
    // Two grains beside the skier's course point, well clear of him.
    const float sx = race->m_posX / -80.0f;
    const float sy = -race->m_posY;
    race->m_particles.Emit(sx - 2.0f, sy + 1.0f, 0.6f, 0);
    race->m_particles.Emit(sx + 2.5f, sy - 1.0f, 0.4f, 0);
    const ScreenPoint a = CourseToScreen(sx - 2.05, sy + 1.0, 0.55);
    const ScreenPoint b = CourseToScreen(sx + 2.45, sy - 1.0, 0.35);
    ASSERT_FALSE(At(static_cast<int>(a.x), static_cast<int>(a.y)).r == 255 &&
                 At(static_cast<int>(b.x), static_cast<int>(b.y)).r == 255);
    Frame();
    for (const ScreenPoint& p : {a, b}) {
        const Rgb c = At(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_GE(Brightness(c), 250) << p.x << "," << p.y;
    }
    race->m_particles.Clear();
}

// The faster he goes, the more snow each grain throws up: the same grains
// cover more of the view at racing speed than at a crawl. The extra flakes
// come from the grains themselves: drawing takes nothing from the game's
// random numbers, and the same grains at the same speed draw the same.
TEST_F(SceneTest, SprayThickensWithSpeedWithoutTakingRandomNumbers)
{
    StartTraining(10);
    race->m_waitingForStart = false;
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    Frame();
    const std::vector<uint8_t> bare = Gl().Pixels();
    const float sx = race->m_posX / -80.0f;
    const float sy = -race->m_posY;
    for (int i = 0; i < 12; ++i)
        race->m_particles.Emit(sx - 4.0f + 0.17f * i, sy + 1.0f + 0.09f * (i % 5), 0.3f + 0.05f * (i % 3), 0);
    const auto covered = [&] {
        const std::vector<uint8_t> now = Gl().Pixels();
        int changed = 0;
        for (size_t k = 0; k < now.size(); k += 3)
            changed += now[k] != bare[k] || now[k + 1] != bare[k + 1] || now[k + 2] != bare[k + 2];
        return changed;
    };
    int previous = 0;
    for (const float speed : {0.0f, 0.25f, 0.55f}) {
        race->m_speed = speed;
        tovrel::SeedRandom(77);
        Frame();
        const int now = covered();
        EXPECT_GT(now, previous + 20) << "at " << speed;
        previous = now;
        const float drawn = tovrel::RandomFraction();
        tovrel::SeedRandom(77);
        EXPECT_EQ(drawn, tovrel::RandomFraction()) << "drawing took a random number at " << speed;
    }
    const std::vector<uint8_t> first = Gl().Pixels();
    Frame();
    EXPECT_TRUE(first == Gl().Pixels());
    race->m_particles.Clear();
}

} // namespace
} // namespace scene_test
