// The Time Run ghost on screen: a see-through skier where its run has taken
// it on the course, drawn under the player so that it never hides him.
#include "modes/Ghost.h"
#include "scene_fixture.h"

#include <cmath>
#include <utility>
#include <vector>

namespace scene_test {
namespace {

class GhostSceneTest : public SceneTest {
protected:
    // Training with a green suit, and a ghost in the same suit that skis the
    // push-off, then turns hard for `turn` ticks and runs on straight.
    void StartWithGhost(int turn)
    {
        StartTraining(10);
        GhostRun run;
        run.course = CourseChecksum(*race);
        run.finishTime = 30000;
        run.inputs = std::string(20, '0') + std::string(turn, '2') + std::string(300, '0');
        auto ghost = std::make_unique<CGhost>();
        ghost->Prepare(*race, run);
        race->m_ghost = std::move(ghost);
    }

    // The frame as it is drawn, and the same frame without the ghost.
    void FramesWithAndWithout(std::vector<uint8_t>& with, std::vector<uint8_t>& without)
    {
        Frame();
        with = Gl().Pixels();
        std::unique_ptr<CRunCompanion> aside;
        std::swap(aside, race->m_ghost);
        Frame();
        without = Gl().Pixels();
        std::swap(aside, race->m_ghost);
        Frame();   // leaves the frame with the ghost as the last capture
    }

    static Rgb PixelOf(const std::vector<uint8_t>& pixels, int x, int y)
    {
        const size_t at = (static_cast<size_t>(GlContext::kHeight - 1 - y) * GlContext::kWidth + x) * 3;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
};

TEST_F(GhostSceneTest, GhostOnThePlayersSpotLeavesHimAsHeIs)
{
    StartWithGhost(8);
    race->StartClock();
    ASSERT_NE(race->m_ghost->Shown(), nullptr);
    std::vector<uint8_t> with, without;
    FramesWithAndWithout(with, without);
    ASSERT_GT(Find(IsSuitGreen).count, 400);
    EXPECT_TRUE(with == without) << "the ghost, standing in the player, must not show through him";
}

TEST_F(GhostSceneTest, GhostIsBlendedOverTheSnowWhereItsRunTookIt)
{
    StartWithGhost(8);
    race->StartClock();
    for (int tick = 0; tick < 45; ++tick)
        TickFrame(0);
    const CRace* ghost = race->m_ghost->Shown();
    ASSERT_NE(ghost, nullptr);
    ASSERT_GT(std::fabs(ghost->m_posX - race->m_posX) / 80.0f, 2.0f) << "the ghost must be off to the side";

    std::vector<uint8_t> with, without;
    FramesWithAndWithout(with, without);
    const Blob player = Find(IsSuitGreen);

    // Pixels the ghost changed: around where its run has taken it, between
    // the snow's colour and the suit's, hardly any the suit itself (where
    // two of its limbs overlap).
    const tovrel::test::ScreenPoint expected =
        CourseToScreen(ghost->m_posX / -80.0, -ghost->m_posY, 1.0);
    ASSERT_TRUE(expected.visible);
    int changed = 0, blended = 0, solid = 0;
    double sx = 0, sy = 0;
    for (int y = 0; y < GlContext::kHeight; ++y) {
        for (int x = 0; x < GlContext::kWidth; ++x) {
            const Rgb a = PixelOf(with, x, y);
            const Rgb b = PixelOf(without, x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b)
                continue;
            ++changed;
            sx += x;
            sy += y;
            // Over snow, a green suit at 40 percent takes red and blue down
            // to between 60 and 100 percent of the snow's, and leaves green
            // the strongest; the suit itself has hardly any red.
            const bool overSnow = b.r > 150 && b.g > 150 && b.b > 150;
            if (overSnow && a.r < b.r - 10 && a.r > b.r * 0.55 && a.g > a.r)
                ++blended;
            if (overSnow && a.r < b.r * 0.35)
                ++solid;
        }
    }
    ASSERT_GT(changed, 150);
    EXPECT_NEAR(sx / changed, expected.x, 12.0);
    EXPECT_NEAR(sy / changed, expected.y, 15.0);
    EXPECT_GT(blended, changed / 2) << blended << " of " << changed;
    EXPECT_LT(solid, changed / 20) << solid << " of " << changed;
    // The player's figure is all there, with the ghost on screen or not.
    EXPECT_GT(player.count, 150);
    int playerChanged = 0;
    for (int y = player.top; y <= player.bottom; ++y)
        for (int x = player.left; x <= player.right; ++x)
            if (IsSuitGreen(PixelOf(without, x, y)) && !IsSuitGreen(PixelOf(with, x, y)))
                ++playerChanged;
    EXPECT_EQ(playerChanged, 0);
}

// From the Behind camera the ghost shows where its run took it too, over
// the snow ahead of the camera, and the frame raises no GL error.
TEST_F(GhostSceneTest, GhostShowsWhereItsRunTookItFromBehind)
{
    StartWithGhost(8);
    look.m_camera = RaceCamera::Behind;
    race->StartClock();
    for (int tick = 0; tick < 45; ++tick)
        TickFrame(0);
    const CRace* ghost = race->m_ghost->Shown();
    ASSERT_NE(ghost, nullptr);
    ASSERT_GT(std::fabs(ghost->m_posX - race->m_posX) / 80.0f, 2.0f) << "the ghost must be off to the side";

    // The camera held still, so the frames differ by the ghost alone.
    race->m_heading = 0.0f;
    look.m_cameraYaw = 0.0f;
    std::vector<uint8_t> with, without;
    FramesWithAndWithout(with, without);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const tovrel::test::ScreenPoint expected = BehindToScreen(ghost->m_posX / -80.0, -ghost->m_posY, 1.0);
    ASSERT_TRUE(expected.visible);
    // The display's panels tell the gap to the ghost; only the scene
    // between them is looked at.
    int changed = 0;
    double sx = 0, sy = 0;
    for (int y = 60; y < 480; ++y)
        for (int x = 0; x < GlContext::kWidth; ++x) {
            const Rgb a = PixelOf(with, x, y);
            const Rgb b = PixelOf(without, x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b)
                continue;
            ++changed;
            sx += x;
            sy += y;
        }
    ASSERT_GT(changed, 150);
    EXPECT_NEAR(sx / changed, expected.x, 15.0);
    EXPECT_NEAR(sy / changed, expected.y, 20.0);
}

} // namespace
} // namespace scene_test
