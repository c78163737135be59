// The course map beside the start lists, read back from the frame: gate dots
// in their colours, steep-stretch warnings, the shaded strips within the map
// window, and the shift of "down".
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "render/CoursePreview.h"
#include "GlContext.h"
#include "GlSuite.h"
#include "session/TovrelDoc.h"

namespace {

using tovrel::test::GlContext;
using tovrel::test::Rgb;

constexpr float kClearGrey = 0.25f;  // nothing of the map is this colour

bool IsBlue(const Rgb& c) { return c.b > 200 && c.r < 40 && c.g < 40; }
bool IsRed(const Rgb& c) { return c.r > 200 && c.g < 40 && c.b < 40; }
bool IsBlack(const Rgb& c) { return c.r < 10 && c.g < 10 && c.b < 10; }
bool IsClear(const Rgb& c)
{
    const int grey = static_cast<int>(kClearGrey * 255 + 0.5f);
    return std::abs(c.r - grey) <= 2 && std::abs(c.g - grey) <= 2 && std::abs(c.b - grey) <= 2;
}

class CoursePreview : public tovrel::test::GlSuite {
protected:
    void SetUp() override
    {
        GlSuite::SetUp();
        if (HasFatalFailure())
            return;
        GlContext::ApplyViewState(GlContext::kWidth, GlContext::kHeight);
        m_doc = std::make_unique<CTovrelDoc>();
        LoadSmallCourse();
        m_doc->m_previewOffset = 20;
    }

    // The course of the fixture small_course.dat: a steep stretch from 17 to
    // 37 units below the start, gates 5 units apart, the finish at 43.
    void LoadSmallCourse()
    {
        CRace& race = m_doc->m_race;
        const std::vector<std::pair<float, float>> profile = {
            {8, 40}, {6, 42}, {6, 46}, {6, 47}, {8, 46}, {8, 42}, {10, 40}, {10, 38}};
        race.m_course.segments[0] = {40, 28, -25, 0.85f, 0.85f, 0.85f};
        float previous = 40, distance = 3;
        for (int i = 1; i < kSegmentCount; ++i) {
            ProfileSegment& seg = race.m_course.segments[i];
            if (i <= static_cast<int>(profile.size())) {
                const float length = profile[i - 1].first, angle = profile[i - 1].second;
                const float shade = (50 - angle) / 45 + 0.85f;
                seg = {angle - previous, length, distance, shade, shade, shade};
                distance += length;
                previous = angle;
            } else {
                seg = {0, 0, 3, 0, 0, 0};
            }
        }
        const float gates[][2] = {{0, 0}, {-1, -10}, {2, -15}, {-3, -20},
                                  {2, -25}, {-2, -30}, {1, -35}, {1, -43}};
        for (int i = 0; i < 8; ++i)
            race.m_course.gates[i] = {gates[i][0], gates[i][1], 0, 0, 0, 0};
        race.m_course.gateCount = 7;
    }

    // The menu frame as the document draws it, with only the map in it.
    void Frame()
    {
        glClearColor(kClearGrey, kClearGrey, kClearGrey, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glPushMatrix();
        glTranslatef(0, 0, -50);
        DrawCoursePreview(m_doc->m_race, m_doc->m_previewOffset);
        glPopMatrix();
        s_gl->Capture();
        s_gl->Swap();
    }

    // The pixel under a point of the map (menu units), on the snow plane or
    // on the gate marks 0.1 in front of it.
    Rgb MapAt(float x, float y, float z = 0.1f) const
    {
        // The snow lies in the far plane itself, which the projection helper
        // counts as outside; a hair in front of it gives the same pixel.
        const auto p = tovrel::test::ProjectEye(x, y, (z < 0.01f ? 0.01f : z) - 50.0);
        return s_gl->At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static float MapY(float courseY, float offset) { return (courseY + offset) / 1.5f; }

    std::unique_ptr<CTovrelDoc> m_doc;
};

TEST_F(CoursePreview, GatesShowAsBlueAndRedPolePairs)
{
    Frame();
    // Odd gates blue, even gates red, a dot for each pole.
    const Rgb gate1Left = MapAt(-1 / 1.5f + 15, MapY(-10, 20));
    const Rgb gate1Right = MapAt(-1 / 1.5f + 17, MapY(-10, 20));
    const Rgb gate2Left = MapAt(2 / 1.5f + 15, MapY(-15, 20));
    const Rgb gate2Right = MapAt(2 / 1.5f + 17, MapY(-15, 20));
    EXPECT_TRUE(IsBlue(gate1Left)) << gate1Left.r << "," << gate1Left.g << "," << gate1Left.b;
    EXPECT_TRUE(IsBlue(gate1Right));
    EXPECT_TRUE(IsRed(gate2Left)) << gate2Left.r << "," << gate2Left.g << "," << gate2Left.b;
    EXPECT_TRUE(IsRed(gate2Right));
    // Between the poles lies snow.
    const Rgb between = MapAt(-1 / 1.5f + 16, MapY(-10, 20), 0);
    EXPECT_FALSE(IsBlue(between));
    EXPECT_GT(between.r, 200);
}

TEST_F(CoursePreview, WarningBesideGatesOnASteepStretch)
{
    Frame();
    // Gates 4, 5 and 6 stand on slope over 44 degrees and so does the record
    // before each; gate 3's predecessor (gate 2) does not; gate 6 lies below
    // the map window at this offset.
    for (int gate : {4, 5}) {
        const float py = MapY(m_doc->m_race.m_course.gates[gate].y, 20);
        const Rgb mark = MapAt(7, py + 0.3f);
        EXPECT_TRUE(IsBlack(mark)) << "gate " << gate;
    }
    for (int gate : {1, 2, 3}) {
        const float py = MapY(m_doc->m_race.m_course.gates[gate].y, 20);
        EXPECT_FALSE(IsBlack(MapAt(7, py + 0.3f))) << "gate " << gate;
    }
}

TEST_F(CoursePreview, StripsAreShadedBySteepnessInsideTheMapWindowOnly)
{
    Frame();
    // 4 units below the start the slope is 40 degrees: shade above 1, white.
    const Rgb gentle = MapAt(10, MapY(-4, 20), 0);
    // 27 units below the start it is 47 degrees: shade about 0.92.
    const Rgb steep = MapAt(10, MapY(-27, 20), 0);
    EXPECT_GE(gentle.r, 250);
    EXPECT_EQ(gentle.r, gentle.g);
    EXPECT_EQ(gentle.g, gentle.b);
    EXPECT_LT(steep.r, gentle.r - 10);
    EXPECT_GT(steep.r, 200);
    EXPECT_EQ(steep.r, steep.b);

    EXPECT_TRUE(IsClear(MapAt(10, 12, 0)));
    EXPECT_TRUE(IsClear(MapAt(10, -10.5f, 0)));
    EXPECT_TRUE(IsClear(MapAt(4, 0, 0)));
    EXPECT_TRUE(IsClear(MapAt(28.7f, 0, 0)));
    EXPECT_FALSE(IsClear(MapAt(5.3f, 10.7f, 0)));
    EXPECT_FALSE(IsClear(MapAt(27.7f, -9.2f, 0)));
}

TEST_F(CoursePreview, DownShiftsTheMapUpByTenCourseUnits)
{
    m_doc->m_previewOffset = 30;
    Frame();
    // Gate 2 moves from 3.33 to 10 map units; gate 1 leaves the window;
    // gate 6 comes into it, with its warning.
    EXPECT_TRUE(IsRed(MapAt(2 / 1.5f + 15, MapY(-15, 30))));
    EXPECT_TRUE(IsBlue(MapAt(-3 / 1.5f + 15, MapY(-20, 30))));
    EXPECT_FALSE(IsBlue(MapAt(-3 / 1.5f + 15, MapY(-20, 20))));
    EXPECT_FALSE(IsBlue(MapAt(-1 / 1.5f + 15, MapY(-10, 30))));
    EXPECT_TRUE(IsRed(MapAt(1 / 1.5f + 15, MapY(-35, 30))));
    EXPECT_TRUE(IsBlack(MapAt(7, MapY(-35, 30) + 0.3f)));
}

TEST_F(CoursePreview, GateAtTheTopEdgeIsShownOnlyInsideTheWindow)
{
    // With the offset at 20, a gate 3.5 units below the start sits exactly on
    // the window's top edge and is left out; a little lower it is drawn.
    m_doc->m_race.m_course.gates[1].y = -3.5f;
    Frame();
    EXPECT_FALSE(IsBlue(MapAt(-1 / 1.5f + 15, 10.9f)));

    m_doc->m_race.m_course.gates[1].y = -3.7f;
    Frame();
    EXPECT_TRUE(IsBlue(MapAt(-1 / 1.5f + 15, MapY(-3.7f, 20))));
}

TEST_F(CoursePreview, OffsetFarBeyondTheLoadedProfileDrawsNoStrips)
{
    // The records past a loaded profile have no length; the search for the
    // segment at the offset stops at the end of the array and the strips
    // collapse onto the window's edge.
    m_doc->m_previewOffset = 5000;
    Frame();
    EXPECT_TRUE(IsClear(MapAt(10, 0, 0)));
    EXPECT_TRUE(IsClear(MapAt(10, -9, 0)));
}

} // namespace
