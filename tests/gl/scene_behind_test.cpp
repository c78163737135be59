// The Behind camera and what it sees: the next gates in view all the way
// down, a swing that glides, the sky and ridges that stay where they are
// however far the skier goes, and the far course fading into the haze.
#include "scene_fixture.h"

#include <cmath>
#include <vector>

#include "Autopilot.h"

namespace scene_test {
namespace {

using tovrel::test::ScreenPoint;

class BehindTest : public SceneTest {
protected:
    void StartBehind(int gates)
    {
        StartTraining(gates);
        look.m_camera = RaceCamera::Behind;
    }


    static int Near(const Rgb& a, const Rgb& b)
    {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
};

// The autopilot skis a 24-gate course: at every frame the gate he is heading
// for (until he is about to pass it) and the four after it stand in the view
// with both poles whole (feet and tops), and the camera's swing changes by less than two degrees from
// frame to frame.
TEST_F(BehindTest, NextGatesStayInViewAndTheSwingGlides)
{
    StartBehind(24);
    Frame();
    race->StartClock();
    CAutopilot pilot;
    int frames = 0;
    int checkedGates = 0;
    float yaw = look.m_cameraYaw;
    float widest = 0.0f;
    while (race->m_raceActive && !race->m_waitingForStart && frames < 3000) {
        race->Step(pilot.ChooseSteer(*race), pilot.WantsSpace(*race));
        Frame();
        ++frames;
        // (Back at the start for the next run, the camera is set straight.)
        if (!race->m_waitingForStart) {
            EXPECT_LT(std::fabs(look.m_cameraYaw - yaw), 2.0f) << "frame " << frames;
        }
        yaw = look.m_cameraYaw;
        widest = std::max(widest, std::fabs(yaw));
        if (race->m_phase != 0 && race->m_phase != 10)
            continue;   // the end of the run: the gates are behind him
        const int last = std::min<int>(race->m_currentGate + 4, race->m_course.gateCount);
        for (int i = race->m_currentGate; i <= last; ++i) {
            const Gate& g = race->m_course.gates[i];
            // The gate he is passing leaves the view at the sides, as it
            // would a racer's eyes, in the last few units.
            if (i == race->m_currentGate && -race->m_posY - g.y < 6.0f)
                continue;
            for (const double x : {g.x + 0.0, g.x + 3.0})
                for (const double z : {0.0, 2.0}) {
                    const ScreenPoint p = BehindToScreen(x, g.y, z);
                    EXPECT_TRUE(p.visible) << "gate " << i << " at frame " << frames << " (heading for "
                                           << race->m_currentGate << "): " << p.x << "," << p.y;
                    ++checkedGates;
                }
        }
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(race->m_waitingForStart || !race->m_raceActive) << "the run ended";
    EXPECT_GT(checkedGates, 1000);
    EXPECT_GT(widest, 2.0f) << "the camera follows his turns";
}

// The backdrop turns with the camera but never moves with the course: far
// down the slope, the sky and the ridges are where they were at the start.
// Above the ridges the sky gets bluer and darker towards the top; just under
// the horizon the far snow has faded to the haze.
TEST_F(BehindTest, SkyAndRidgesStayPutAndTheFarSnowFadesToTheHaze)
{
    StartBehind(24);
    race->m_waitingForStart = false;
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    race->m_posY = 5.0f;
    race->m_heading = 0.0f;
    // No trees: they would stand before the far snow looked at.
    for (Tree& t : race->m_course.trees)
        t.tiers = 0.0f;
    Frame();
    // The horizon's row: a point far ahead at the eye's height.
    const CameraPose pose = look.m_pose;
    const ScreenPoint horizon = ThroughPose(pose, pose.eye[0], pose.eye[1] - 120.0f, pose.eye[2]);
    ASSERT_TRUE(horizon.visible);
    const int h = static_cast<int>(horizon.y);
    ASSERT_GT(h, 60) << "the sky takes a good part of the view";

    std::vector<Rgb> backdrop;
    for (int x = 40; x < GlContext::kWidth; x += 50)
        for (int y = 2; y < h - 4; y += 9)
            backdrop.push_back(At(x, y));
    const Rgb top = At(GlContext::kWidth / 2, 2);
    EXPECT_GT(top.b, top.r + 60) << "a blue sky";
    const Rgb lower = At(GlContext::kWidth - 20, h - 40);
    EXPECT_GT(Brightness(lower), Brightness(top)) << "paler towards the horizon";

    // The snow 125 units ahead, near the far plane, has faded to the haze;
    // 20 units ahead it is clear snow.
    const Rgb haze{199, 214, 232};
    const auto snowAhead = [&](float distance) {
        const float fx = pose.forward[0], fy = pose.forward[1];
        const float flat = std::sqrt(fx * fx + fy * fy);
        const ScreenPoint p = ThroughPose(pose, pose.eye[0] + fx / flat * distance, pose.eye[1] + fy / flat * distance,
                                          race->m_viewOffsetZ - 0.2f);
        EXPECT_TRUE(p.visible) << distance;
        return At(GlContext::kWidth / 2, static_cast<int>(p.y));
    };
    const Rgb far = snowAhead(125.0f);
    EXPECT_LT(Near(far, haze), 30) << far.r << "," << far.g << "," << far.b;
    const Rgb near = snowAhead(20.0f);
    EXPECT_GT(Near(near, haze), 30) << near.r << "," << near.g << "," << near.b;

    race->m_posY = 205.0f;
    race->m_posX = 300.0f;
    for (int before = -1; before != race->m_currentSegment;) {
        before = race->m_currentSegment;
        race->AdvanceSegment();
    }
    Frame();
    // Over the course (the banks and their woods may rise over the horizon
    // at the sides).
    size_t i = 0;
    int moved = 0;
    for (int x = 40; x < GlContext::kWidth; x += 50)
        for (int y = 2; y < h - 4; y += 9) {
            const bool overCourse = x > GlContext::kWidth / 3 && x < 2 * GlContext::kWidth / 3;
            moved += overCourse && Near(At(x, y), backdrop[i]) > 6 ? 1 : 0;
            ++i;
        }
    EXPECT_EQ(moved, 0);
}

// Woods stand on the banks either side of the course out to the horizon,
// dark green close by and paler towards the haze; the classic camera, which
// sees no further than the course, is left without them. A red suit and no
// course trees, so all the green is the woods'.
TEST_F(BehindTest, WoodsStandBesideTheCourseAndFadeIntoTheHaze)
{
    StartTraining(24, 0.8f, 0.0f, 0.0f);
    race->m_waitingForStart = false;
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    race->m_posY = 5.0f;
    for (Tree& t : race->m_course.trees)
        t.tiers = 0.0f;
    const auto isWood = [](const Rgb& c) { return c.g > c.b + 3 && c.g > c.r + 8; };

    look.m_camera = RaceCamera::Classic;
    Frame();
    const Blob classic = Find(isWood);
    EXPECT_EQ(classic.count, 0) << "green at " << classic.left << "-" << classic.right << ", " << classic.top << "-"
                                << classic.bottom;

    // The woods wear the near firs' pictures.
    GamePictures pictures(look);
    ASSERT_TRUE(pictures.loaded);
    look.m_camera = RaceCamera::Behind;
    Frame();
    const CameraPose pose = look.m_pose;
    const ScreenPoint horizon = ThroughPose(pose, pose.eye[0], pose.eye[1] - 120.0f, pose.eye[2]);
    ASSERT_TRUE(horizon.visible);
    const int h = static_cast<int>(horizon.y);
    int left = 0, right = 0;
    double farGreen = 0, nearGreen = 0;
    int farCount = 0, nearCount = 0;
    for (int y = 0; y < GlContext::kHeight; ++y)
        for (int x = 0; x < GlContext::kWidth; ++x) {
            const Rgb c = At(x, y);
            if (!isWood(c))
                continue;
            if (x > GlContext::kWidth / 3 && x < 2 * GlContext::kWidth / 3) {
                EXPECT_GE(y, h - 1) << "no tree stands in the sky over the course";
            }
            (x < GlContext::kWidth / 2 ? left : right) += 1;
            if (y < h + 12) {
                farGreen += c.g - c.b;
                ++farCount;
            } else if (y > h + 40) {
                nearGreen += c.g - c.b;
                ++nearCount;
            }
            if (HasFailure())
                return;
        }
    EXPECT_GT(left, 150);
    EXPECT_GT(right, 150);
    ASSERT_GT(farCount, 10);
    ASSERT_GT(nearCount, 10);
    EXPECT_LT(farGreen / farCount, 0.7 * nearGreen / nearCount) << "the far woods fade into the haze";
}

// The ends of a run play out in the Behind camera's view: finishing,
// finishing in the lead, stopping after a miss and stumbling at a pole each
// keep the skier whole in the view, where he stands, for every frame of
// their first second, without a GL error.
TEST_F(BehindTest, EndsOfARunPlayInView)
{
    const struct {
        int phase;
        const char* what;
    } ends[] = {{1, "finish"}, {2, "finish in the lead"}, {3, "stop after a miss"}, {4, "stumble left"},
                {5, "stumble right"}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.what);
        StartBehind(10);
        race->m_waitingForStart = false;
        race->m_viewOffsetY = 0;
        race->m_viewOffsetZ = -16;
        race->m_posY = 30.0f;
        race->m_speed = 0.8f;
        race->m_bodyPitch = 20.0f;
        for (int before = -1; before != race->m_currentSegment;) {
            before = race->m_currentSegment;
            race->AdvanceSegment();
        }
        race->m_phase = end.phase;
        for (int tick = 0; tick < 24 && race->m_phase != 0; ++tick) {
            TickFrame();
            ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "tick " << tick;
            const Blob suit = Find(IsSuitGreen);
            const ScreenPoint middle =
                ThroughPose(look.m_pose, race->m_skierOffsetX, race->m_viewOffsetY, race->m_viewOffsetZ + 1.0);
            ASSERT_GT(suit.count, 150) << "tick " << tick;
            EXPECT_NEAR(suit.cx, middle.x, 25.0) << "tick " << tick;
            EXPECT_NEAR(suit.cy, middle.y, 25.0) << "tick " << tick;
            EXPECT_GT(suit.top, 0) << "tick " << tick;
            EXPECT_LT(suit.bottom, GlContext::kHeight - 1) << "tick " << tick;
            if (HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace scene_test
