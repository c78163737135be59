// Where the skier shows on the screen, and how his figure follows the pose.
#include "scene_fixture.h"

#include <set>
#include <vector>

namespace scene_test {
namespace {

using tovrel::test::ProjectCamera;
using tovrel::test::ScreenPoint;

// The skier's body in the camera frame stands at the view offsets; one unit
// above his feet is near the middle of the figure.
ScreenPoint SkierMiddle(const CRace& race)
{
    return ProjectCamera(race.m_skierOffsetX, race.m_viewOffsetY, race.m_viewOffsetZ + 1.0);
}

// Height on the screen of the 2.1 units from his feet to his helmet.
double SkierHeight(const CRace& race)
{
    return ProjectCamera(0, race.m_viewOffsetY, race.m_viewOffsetZ).y -
           ProjectCamera(0, race.m_viewOffsetY, race.m_viewOffsetZ + 2.1).y;
}

TEST_F(SceneTest, SkierStandsWhereTheCameraPutsHimAtTheStartAndAfterThePushOff)
{
    StartTraining(10);   // a green suit
    Frame();
    const Blob start = Find(IsSuitGreen);
    const ScreenPoint atStart = SkierMiddle(*race);
    ASSERT_GT(start.count, 400);
    // Near the middle of the view, close up in front of the camera.
    EXPECT_NEAR(atStart.x, GlContext::kWidth / 2.0, 1.0);
    // He leans forward 20 degrees at the start, so his suit shows a little
    // lower and shorter than an upright figure's would.
    EXPECT_NEAR(start.cx, atStart.x, 6.0);
    EXPECT_NEAR(start.cy, atStart.y, 14.0);
    EXPECT_NEAR(start.bottom - start.top, SkierHeight(*race), SkierHeight(*race) * 0.3);

    // Enter and the twenty ticks of the push-off, each with its frame.
    race->StartClock();
    for (int tick = 0; tick < 20; ++tick)
        TickFrame();
    ASSERT_EQ(race->m_phase, 0);
    ASSERT_NEAR(race->m_viewOffsetY, 0.0f, 1e-4);
    ASSERT_NEAR(race->m_viewOffsetZ, -16.0f, 1e-4);
    ASSERT_GT(race->m_posY, 0.5f);   // he has left the start

    const Blob run = Find(IsSuitGreen);
    const ScreenPoint running = SkierMiddle(*race);
    ASSERT_GT(run.count, 150);
    EXPECT_NEAR(run.cx, running.x, 6.0);
    EXPECT_NEAR(run.cy, running.y, 8.0);
    EXPECT_LT(running.y, atStart.y);   // a little above the middle now, and farther
    EXPECT_NEAR(run.bottom - run.top, SkierHeight(*race), SkierHeight(*race) * 0.25);
}

// A racer whose colours were all drawn pale (a light grey in every slot)
// must still stand out against the snow: under the race's light such a
// colour would burn out to the snow's white, so the figure is painted with
// the colour's weakest channel taken off.
TEST_F(SceneTest, PaleOutfitStillShowsDarkAgainstTheSnow)
{
    StartTraining(10, 0.55f, 0.55f, 0.55f);
    Frame();
    const ScreenPoint middle = SkierMiddle(*race);
    const double height = SkierHeight(*race);
    int dark = 0;
    int burnt = 0;
    for (int y = static_cast<int>(middle.y - height * 0.6); y < static_cast<int>(middle.y + height * 0.6); ++y)
        for (int x = static_cast<int>(middle.x - height * 0.3); x < static_cast<int>(middle.x + height * 0.3); ++x) {
            const Rgb c = At(x, y);
            dark += Brightness(c) < 90;
            burnt += c.r > 245 && c.g > 245 && c.b > 245;
        }
    EXPECT_GT(dark, 300) << "the figure is lost in the snow";
    EXPECT_LT(burnt, dark) << "the figure burns out to white";
    // The racer's own colours stay as they were drawn.
    EXPECT_FLOAT_EQ(race->m_racerColors[0][0], 0.55f);
}

TEST_F(SceneTest, WorldMovesUnderASkierWhoKeepsHisPlace)
{
    StartTraining(10);
    race->m_waitingForStart = false;
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    race->m_bodyPitch = 0;
    race->m_armSwingL = race->m_armSwingR = 0;
    Frame();
    const Blob first = Find(IsSuitGreen);
    const std::vector<uint8_t> before = Gl().Pixels();

    race->m_posX = -160.0f;
    race->m_posY = 12.0f;
    race->m_currentSegment = 1;
    Frame();
    const Blob second = Find(IsSuitGreen);
    EXPECT_EQ(second.count, first.count);
    EXPECT_NEAR(second.cx, first.cx, 0.5);
    EXPECT_NEAR(second.cy, first.cy, 0.5);
    EXPECT_NE(before, Gl().Pixels());   // the course has moved
}

TEST_F(SceneTest, TurnTwistsTheFigureAndEitherSideCrouchesAlike)
{
    StartTraining(10);
    race->m_waitingForStart = false;
    race->m_bodyPitch = 0;
    race->m_armSwingL = race->m_armSwingR = 0;
    Frame();
    const Blob upright = Find(IsSuitGreen);

    race->m_heading = 80.0f;
    Frame();
    const Blob right = Find(IsSuitGreen);
    race->m_heading = -80.0f;
    Frame();
    const Blob left = Find(IsSuitGreen);

    // Crouched and with bent knees he is shorter; the two turns mirror each
    // other about the middle of the view.
    EXPECT_LT(right.bottom - right.top, upright.bottom - upright.top - 3);
    EXPECT_NEAR(right.bottom - right.top, left.bottom - left.top, 2);
    EXPECT_NEAR(right.count, left.count, upright.count * 0.05);
    EXPECT_NEAR(right.cx - GlContext::kWidth / 2.0, GlContext::kWidth / 2.0 - left.cx, 2.0);
    EXPECT_GT(std::abs(right.cx - upright.cx), 1.0);
}

} // namespace
} // namespace scene_test

namespace scene_test {
namespace {

// Limbs, torso and helmet are shaded round: the light changes across each
// face, so the suit shows many shades of its one colour, where flat faces
// would give one shade each (about 20 from the classic camera and 3 from
// behind, whose light comes from the back of the figure).
TEST_F(SceneTest, SuitIsShadedRoundWithManyShadesOfItsColour)
{
    StartTraining(10);
    race->m_waitingForStart = false;
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    race->m_posY = 5.0f;
    const struct {
        RaceCamera camera;
        size_t fewest;
    } cameras[] = {{RaceCamera::Classic, 30}, {RaceCamera::Behind, 12}};
    for (const auto& view : cameras) {
        SCOPED_TRACE(view.camera == RaceCamera::Classic ? "classic" : "behind");
        look.m_camera = view.camera;
        Frame();
        std::set<int> shades;
        for (int y = 0; y < GlContext::kHeight; ++y)
            for (int x = 0; x < GlContext::kWidth; ++x) {
                const Rgb c = At(x, y);
                if (IsSuitGreen(c))
                    shades.insert(c.g);
            }
        EXPECT_GT(shades.size(), view.fewest);
    }
}

// A bright outfit colour, whose lit side would burn out to one flat colour
// under the race's brighter-than-white light, still rolls round a limb:
// across the thigh the green changes step by step from the lit middle to
// the edges, with no band of one flat shade over most of its width.
TEST_F(SceneTest, BrightSuitStillShadesRoundAcrossALimb)
{
    StartTraining(10);   // every slot (0, 0.6, 0): twice what saturates
    race->m_bodyPitch = 0;
    race->m_armSwingL = race->m_armSwingR = 0;
    Frame();
    for (const double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side < 0 ? "left thigh" : "right thigh");
        const ScreenPoint from = ProjectCamera(race->m_skierOffsetX + side * -0.05, race->m_viewOffsetY - 0.1,
                                               race->m_viewOffsetZ + 0.75);
        const ScreenPoint to = ProjectCamera(race->m_skierOffsetX + side * 0.35, race->m_viewOffsetY - 0.1,
                                             race->m_viewOffsetZ + 0.75);
        const int y = static_cast<int>(from.y);
        std::vector<int> greens;
        for (int x = static_cast<int>(std::min(from.x, to.x)); x <= static_cast<int>(std::max(from.x, to.x)); ++x)
            if (IsSuitGreen(At(x, y)))
                greens.push_back(At(x, y).g);
        ASSERT_GT(greens.size(), 10u) << "no thigh on the row";
        const std::set<int> shades(greens.begin(), greens.end());
        size_t longest = 0;
        for (size_t i = 0, run = 0; i < greens.size(); ++i) {
            run = i > 0 && greens[i] == greens[i - 1] ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        EXPECT_GE(shades.size(), greens.size() / 2) << "flat bands across the thigh";
        EXPECT_LE(longest, 3u) << "one shade over " << longest << " of " << greens.size() << " pixels";
    }
}

// The racer's gear stands out from his suit from either camera: boots in
// their own colour, gloves, poles and the goggles' strap dark, the goggles'
// lens amber from the front. Cyan boots, counted in a box round the figure
// on the open slope below the start.
TEST_F(SceneTest, BootsGlovesPolesAndGogglesShowFromBothCameras)
{
    StartTraining(10);
    race->m_waitingForStart = false;
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    race->m_posY = 30.0f;
    for (int before = -1; before != race->m_currentSegment;) {
        before = race->m_currentSegment;
        race->AdvanceSegment();
    }
    race->m_racerColors[7][0] = 0.0f;
    race->m_racerColors[7][1] = 0.7f;
    race->m_racerColors[7][2] = 0.7f;
    const struct {
        RaceCamera camera;
        int boots, dark, lens;
    } cameras[] = {{RaceCamera::Classic, 60, 60, 4}, {RaceCamera::Behind, 100, 140, 0}};
    for (const auto& view : cameras) {
        SCOPED_TRACE(view.camera == RaceCamera::Classic ? "classic" : "behind");
        look.m_camera = view.camera;
        Frame();
        const bool behind = view.camera == RaceCamera::Behind;
        const auto place = [&](double z) {
            return behind ? ThroughPose(look.m_pose, race->m_skierOffsetX, race->m_viewOffsetY, race->m_viewOffsetZ + z)
                          : ProjectCamera(race->m_skierOffsetX, race->m_viewOffsetY, race->m_viewOffsetZ + z);
        };
        const ScreenPoint feet = place(0.0), middle = place(1.0), head = place(2.1);
        const double height = feet.y - head.y;
        ASSERT_GT(height, 20.0);
        int boots = 0, dark = 0, lens = 0;
        for (int y = static_cast<int>(head.y - 0.3 * height); y < static_cast<int>(feet.y + 0.3 * height); ++y)
            for (int x = static_cast<int>(middle.x - 0.7 * height); x < static_cast<int>(middle.x + 0.7 * height); ++x) {
                const Rgb c = At(x, y);
                boots += c.g > 120 && c.b > 120 && c.r + 80 < c.g && std::abs(c.g - c.b) < 40;
                dark += Brightness(c) < 40;
                lens += c.r > 90 && c.g < c.r - 30 && c.b < c.g;
            }
        EXPECT_GT(boots, view.boots);
        EXPECT_GT(dark, view.dark);
        if (!behind) {
            EXPECT_GE(lens, view.lens);
        }
    }
}

} // namespace
} // namespace scene_test
