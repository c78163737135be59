// The world round the course as the player sees it with the game's own
// pictures: clouds in the sky, banks whose relief the sun shows, soft round
// shadows, and woods dressed in the fir pictures.
#include "scene_fixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "render/Terrain.h"

namespace scene_test {
namespace {

class WorldTest : public SceneTest {
protected:
    // A run under way, from the camera given, without the course's own
    // trees (the woods' and the banks' pixels are looked at).
    void StartRun(RaceCamera camera)
    {
        StartTraining(24, 0.8f, 0.0f, 0.0f);
        race->m_waitingForStart = false;
        race->m_viewOffsetY = 0;
        race->m_viewOffsetZ = -16;
        race->m_posY = 30.0f;
        for (Tree& t : race->m_course.trees)
            t.tiers = 0.0f;
        look.m_camera = camera;
    }

    int HorizonRow()
    {
        const CameraPose pose = look.m_pose;
        const tovrel::test::ScreenPoint horizon = ThroughPose(pose, pose.eye[0], pose.eye[1] - 120.0f, pose.eye[2]);
        EXPECT_TRUE(horizon.visible);
        return static_cast<int>(horizon.y);
    }
};

// Soft clouds float in the blue: white pixels, blue ones, and a good many
// in between where a cloud thins out, above the peaks.
TEST_F(WorldTest, TheSkyHasSoftCloudsOverThePeaks)
{
    GamePictures pictures(look);
    ASSERT_TRUE(pictures.loaded);
    StartRun(RaceCamera::Behind);
    Frame();
    const int h = HorizonRow();
    ASSERT_GT(h, 80);
    int white = 0, blue = 0, between = 0;
    for (int y = 0; y < h - 60; ++y)
        for (int x = 0; x < GlContext::kWidth; ++x) {
            const Rgb c = At(x, y);
            const int blueness = c.b - c.r;
            if (c.r > 225 && c.g > 225 && blueness < 25)
                ++white;
            else if (blueness > 90)
                ++blue;
            else if (blueness > 35 && blueness < 70)
                ++between;
        }
    EXPECT_GT(white, 200) << "no cloud";
    EXPECT_GT(blue, 800) << "no open sky";
    EXPECT_GT(between, white / 4) << "clouds with hard edges";
}

// Beyond the fences the snow rises into banks, and the sun (on the course's
// +x side) shows it: the left bank's rise is turned towards the sun, the
// right bank's away from it, so all down the course the left one is the
// brighter at the same distance out. Flat, they would match. Blocks of
// pixels are averaged, so that the snow's own grain does not count.
TEST_F(WorldTest, TheBanksReliefShowsInTheirLight)
{
    GamePictures pictures(look);
    ASSERT_TRUE(pictures.loaded);
    StartRun(RaceCamera::Behind);
    race->m_heading = 0.0f;
    Frame();
    const auto blockAt = [&](double x, double y, int& mean) {
        const tovrel::test::ScreenPoint p =
            BehindToScreen(x, y, BankHeight(static_cast<float>(x), static_cast<float>(y)) - 0.2);
        if (!p.visible || p.y > 470 || p.x < 4 || p.x > GlContext::kWidth - 5)
            return false;
        int sum = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                sum += Brightness(At(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy));
        mean = sum / 49;
        return true;
    };
    int compared = 0, brighterLeft = 0, total = 0;
    for (double y = -race->m_posY - 8.0; y > -race->m_posY - 60.0; y -= 0.5) {
        int left = 0, right = 0;
        if (!blockAt(-kFenceX - 4.0, y, left) || !blockAt(kFenceX + 4.0, y, right))
            continue;
        ++compared;
        total += left - right;
        brighterLeft += left > right ? 1 : 0;
    }
    ASSERT_GT(compared, 8);
    EXPECT_GT(total / compared, 12) << "the banks look flat";
    EXPECT_GT(brighterLeft, compared * 3 / 4);
}

// A shadow on the snow is round and soft: from the snow into its middle the
// light falls off over several pixels, not at one hard edge. The start's
// left post casts it, away from the sun.
TEST_F(WorldTest, AShadowIsSoftFromItsEdgeToItsMiddle)
{
    GamePictures pictures(look);
    ASSERT_TRUE(pictures.loaded);
    StartTraining(24);
    race->m_viewOffsetY = -8;
    race->m_viewOffsetZ = -11;
    Frame();
    // The post stands at (-1.75, -0.5); its shadow's middle lies half its
    // height along the sun's shadow line from there.
    const float along[2] = {-kSunDirection[0] / kSunDirection[2], -kSunDirection[1] / kSunDirection[2]};
    const double cx = -1.75 + along[0] * 2.0, cy = -0.5 + along[1] * 2.0;
    // Across the shadow, from well outside it on one side to the other.
    const double ax = -along[1], ay = along[0];
    const double length = std::sqrt(ax * ax + ay * ay);
    std::vector<int> profile;
    for (double t = -2.5; t <= 2.5; t += 0.05) {
        const tovrel::test::ScreenPoint p =
            CourseToScreen(cx + ax / length * t, cy + ay / length * t, -0.005);
        ASSERT_TRUE(p.visible);
        profile.push_back(Brightness(At(static_cast<int>(p.x), static_cast<int>(p.y))));
    }
    const int snow = std::max(profile.front(), profile.back());
    const int darkest = *std::min_element(profile.begin(), profile.end());
    EXPECT_LT(darkest, snow - 50) << "no shadow";
    std::set<int> levels;
    for (int b : profile)
        if (b > darkest + 8 && b < snow - 8)
            levels.insert(b / 6);
    EXPECT_GE(levels.size(), 5u) << "a hard-edged shadow";
}

// The woods wear the firs' pictures: the pixels they cover vary far more
// than the same woods drawn without them, which is how plain cones looked.
TEST_F(WorldTest, TheWoodsAreDressedInTheFirPictures)
{
    GamePictures pictures(look);
    ASSERT_TRUE(pictures.loaded);
    StartRun(RaceCamera::Behind);
    const auto woodsFrame = [&] {
        Frame();
        std::vector<Rgb> frame;
        for (int y = 0; y < 470; ++y)
            for (int x = 0; x < GlContext::kWidth; ++x)
                frame.push_back(At(x, y));
        return frame;
    };
    const std::vector<Rgb> dressed = woodsFrame();
    const uint32_t firs[3] = {look.m_textures[54], look.m_textures[55], look.m_textures[56]};
    look.m_textures[54] = look.m_textures[55] = look.m_textures[56] = 0;
    const std::vector<Rgb> plain = woodsFrame();
    look.m_textures[54] = firs[0];
    look.m_textures[55] = firs[1];
    look.m_textures[56] = firs[2];

    // The woods are where the two frames differ.
    std::set<int> dressedColours, plainColours;
    int woodsPixels = 0;
    for (size_t i = 0; i < dressed.size(); ++i) {
        const Rgb& a = dressed[i];
        const Rgb& b = plain[i];
        if (a.r == b.r && a.g == b.g && a.b == b.b)
            continue;
        ++woodsPixels;
        dressedColours.insert((a.r / 8) << 10 | (a.g / 8) << 5 | (a.b / 8));
        plainColours.insert((b.r / 8) << 10 | (b.g / 8) << 5 | (b.b / 8));
    }
    EXPECT_GT(woodsPixels, 1000);
    EXPECT_GT(dressedColours.size(), 3 * plainColours.size())
        << dressedColours.size() << " colours with the pictures, " << plainColours.size() << " without";
}

} // namespace
} // namespace scene_test
