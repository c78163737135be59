// Steering, the motion model, the push-off and crouch-or-brake phases.
#include <cmath>
#include <vector>

#include "race_support.h"

namespace race_test {
namespace {

struct SteerCase {
    const char* name;
    float start;
    int input;
    std::vector<float> headings;   // after each tick
};

TEST_F(RaceTest, SteeringSequencesFollowTheButton)
{
    const SteerCase cases[] = {
        {"hold left from straight", 0, 1, {-16, -32, -48, -64, -80, -96, -96, -96}},
        {"hold right from straight", 0, 2, {16, 32, 48, 64, 80, 96, 96}},
        {"release from 30", 30, 0, {22, 14, 6, 0, 0}},
        {"release from -30", -30, 0, {-22, -14, -6, 0}},
        // Swinging through from the other side is 10 per tick while the skis
        // still point the old way; at 16 the step lands on the fall line.
        {"left from 96", 96, 1, {86, 76, 66, 56, 46, 36, 26, 16, 0, -16, -32}},
        {"right from -96", -96, 2, {-86, -76, -66, -56, -46, -36, -26, -16, 0, 16}},
        {"left from 90 goes one step past", -90, 1, {-90}},
        // The test comes before the step: from inside 90 one step lands past 96.
        {"left from -88", -88, 1, {-104, -104}},
    };
    for (const SteerCase& c : cases) {
        race->m_heading = c.start;
        std::vector<float> got;
        for (size_t i = 0; i < c.headings.size(); ++i) {
            race->Steer(c.input);
            got.push_back(race->m_heading);
        }
        EXPECT_EQ(got, c.headings) << c.name;
    }
}

TEST_F(RaceTest, SwingingThroughSkidsOnWithPushAndBoost)
{
    race->m_heading = 96;
    for (int i = 0; i < 8; ++i) {   // 86 .. 16: still pointing right
        race->Steer(1);
        EXPECT_EQ(race->m_sidePush, -4) << i;
        EXPECT_FLOAT_EQ(race->m_turnBoost, 0.03f) << i;
    }
    race->Steer(1);   // 16 - 16 = 0: no longer pointing right
    EXPECT_EQ(race->m_heading, 0);
    EXPECT_EQ(race->m_sidePush, 0);
    EXPECT_EQ(race->m_turnBoost, 0);

    race->m_heading = -20;
    race->Steer(2);   // -4, still left: push right
    EXPECT_EQ(race->m_heading, -10);
    EXPECT_EQ(race->m_sidePush, 4);
}

TEST_F(RaceTest, ReleaseBoostsOnlyWhileTheSkisSwingBack)
{
    struct {
        float start, heading, boost;
    } cases[] = {{8, 0, 0.03f}, {7, 0, 0}, {-8, 0, 0.03f}, {-7, 0, 0}, {40, 32, 0.03f}};
    for (const auto& c : cases) {
        race->m_heading = c.start;
        race->m_sidePush = 5;
        race->Steer(0);
        EXPECT_EQ(race->m_heading, c.heading) << c.start;
        EXPECT_FLOAT_EQ(race->m_turnBoost, c.boost) << c.start;
        EXPECT_EQ(race->m_sidePush, 0) << c.start;
    }
    race->m_heading = 30;
    race->m_turnBoost = 1;
    race->Steer(7);   // not a button: only the push and boost are cleared
    EXPECT_EQ(race->m_heading, 30);
    EXPECT_EQ(race->m_turnBoost, 0);
}

// Ticks of physics from a standstill in the fall line until the cap.
int TicksToCap(CRace& race, float angle)
{
    race.m_slopeAngle = angle;
    race.m_heading = 0;
    race.m_speed = 0;
    race.m_turnBoost = 0;
    race.m_sidePush = 0;
    race.m_phase = 0;
    for (int t = 1; t <= 50; ++t) {
        race.ApplyPhysics();
        if (race.m_speed >= 0.4f)
            return t;
    }
    return -1;
}

TEST_F(RaceTest, AStandingSkierReachesTheCapInSevenTicksOrSix)
{
    EXPECT_EQ(TicksToCap(*race, 35), 7);
    EXPECT_EQ(TicksToCap(*race, 40), 7);
    EXPECT_EQ(TicksToCap(*race, 45), 6);
    EXPECT_EQ(TicksToCap(*race, 50), 6);
    EXPECT_FLOAT_EQ(race->m_speed, 0.4f);

    race->m_slopeAngle = 40;
    race->m_speed = 0;
    race->ApplyPhysics();
    EXPECT_NEAR(race->m_speed, 0.0646, 0.0005);   // a of about 6.46
}

TEST_F(RaceTest, FrictionGrowsWithTheAngleOfTheSkis)
{
    race->m_slopeAngle = 40;
    // At the cap the acceleration vanishes at about 46 degrees on 40.
    race->m_heading = 44;
    race->m_speed = 0.4f;
    race->ApplyPhysics();
    EXPECT_FLOAT_EQ(race->m_speed, 0.4f);
    race->m_heading = 48;
    race->m_speed = 0.4f;
    race->ApplyPhysics();
    EXPECT_LT(race->m_speed, 0.4f);
    EXPECT_GT(race->m_speed, 0.39f);
    // Held across, the skier loses about 0.07 per tick.
    race->m_heading = 96;
    race->m_speed = 0.4f;
    race->ApplyPhysics();
    EXPECT_NEAR(race->m_speed, 0.33, 0.005);
    // ... and never goes backwards.
    race->m_speed = 0.02f;
    race->ApplyPhysics();
    EXPECT_EQ(race->m_speed, 0);
    // A stopped skier moves again once the skis come back inside the
    // zero-acceleration heading.
    race->m_heading = 40;
    race->ApplyPhysics();
    EXPECT_GT(race->m_speed, 0);
}

TEST_F(RaceTest, SidewaysSpeedIsTheHeadingPlusThePush)
{
    race->m_slopeAngle = 40;
    race->m_heading = -32;
    race->m_sidePush = 4;
    race->ApplyPhysics();
    EXPECT_EQ(race->m_velX, 12);   // 8 + 4: towards smaller course x
    race->m_posX = 0;
    race->AdvancePosition();
    EXPECT_FLOAT_EQ(race->m_posX / -80, -0.15f);
}

TEST_F(RaceTest, CourseEdgesHoldASkierPushingOutward)
{
    struct {
        const char* name;
        float courseX, heading;
        bool held;
    } cases[] = {
        {"beyond left, turned left", -12.5f, -16, true},
        {"beyond left, turned right", -12.5f, 16, false},
        {"beyond left, straight", -12.5f, 0, false},
        {"exactly at the left edge", -12, -16, false},
        {"beyond right, turned right", 12.5f, 16, true},
        {"beyond right, turned left", 12.5f, -16, false},
    };
    for (const auto& c : cases) {
        race->m_posX = c.courseX * -80;
        race->m_heading = c.heading;
        race->m_speed = 0.4f;
        race->m_sidePush = 0;
        race->ApplyPhysics();
        if (c.held) {
            EXPECT_EQ(race->m_velX, 0) << c.name;
            EXPECT_FLOAT_EQ(race->m_speed, 0.1f) << c.name;
        } else {
            EXPECT_EQ(race->m_velX, c.heading / -4) << c.name;
            EXPECT_GT(race->m_speed, 0.1f) << c.name;
        }
    }
}

TEST_F(RaceTest, SkiingIntoTheLeftEdgeSlidesAlongItAtACrawl)
{
    StartAndPushOff();
    race->m_posX = -12.2f * -80;
    for (int i = 0; i < 30; ++i)
        Tick(1);
    const float x = race->m_posX;
    const float y = race->m_posY;
    Tick(1);
    EXPECT_EQ(race->m_posX, x);
    EXPECT_NEAR(race->m_posY - y, 0.1f, 1e-5);
}

TEST_F(RaceTest, SegmentTrackingMovesOnOnlyPastTheEnd)
{
    race->m_course.segments[1] = {5, 10, 3, 0, 0, 0};
    race->m_course.segments[2] = {-3, 10, 13, 0, 0, 0};
    race->m_currentSegment = 0;
    race->m_segmentEnd = 3;
    race->m_slopeAngle = 40;
    race->m_posY = 3;   // on the boundary: still the upper segment
    race->AdvanceSegment();
    EXPECT_EQ(race->m_currentSegment, 0);
    race->m_posY = 3.01f;
    race->AdvanceSegment();
    EXPECT_EQ(race->m_currentSegment, 1);
    EXPECT_EQ(race->m_slopeAngle, 45);
    EXPECT_EQ(race->m_segmentEnd, 13);
    race->m_posY = 30;   // far ahead: one segment per tick all the same
    race->AdvanceSegment();
    EXPECT_EQ(race->m_currentSegment, 2);
    EXPECT_EQ(race->m_slopeAngle, 42);

    race->m_currentSegment = kSegmentCount - 1;
    race->m_segmentEnd = 0;
    race->AdvanceSegment();
    EXPECT_EQ(race->m_currentSegment, kSegmentCount - 1);
}

TEST_F(RaceTest, PushOffLastsTwentyTicksAndEndsAtTheRunningView)
{
    EXPECT_TRUE(race->m_waitingForStart);
    EXPECT_EQ(race->m_phase, 20);
    for (int i = 0; i < 5; ++i)
        Tick(2);   // waiting at the start: nothing moves
    EXPECT_EQ(race->m_bodyPitch, 20);
    EXPECT_EQ(race->m_posY, 0);

    clock.Set(0);
    race->StartClock();
    for (int i = 1; i <= 20; ++i) {
        Tick(1);   // the buttons do nothing during the push-off
        EXPECT_EQ(race->m_heading, 0);
        EXPECT_EQ(race->m_phase, i < 20 ? 20 : 0) << i;
    }
    EXPECT_NEAR(race->m_viewOffsetY, 0, 1e-4);
    EXPECT_NEAR(race->m_viewOffsetZ, -16, 1e-4);
    for (float pose : {race->m_bodyPitch, race->m_bodyRoll, race->m_armSwingL, race->m_armSwingR,
                       race->m_legRollL, race->m_legRollR})
        EXPECT_EQ(pose, 0);
    EXPECT_GT(race->m_posY, 3);   // the skier has gathered speed on the slope
    EXPECT_FLOAT_EQ(race->m_speed, 0.4f);
    EXPECT_EQ(race->m_posX, 0);
    EXPECT_EQ(race->m_timeText, "0.00");   // the clock text waits for skiing
}

TEST_F(RaceTest, PushOffPoseMidway)
{
    clock.Set(0);
    race->StartClock();
    for (int i = 0; i < 10; ++i)
        Tick(0);   // pitch 10: the right leg swings back
    EXPECT_EQ(race->m_bodyPitch, 10);
    EXPECT_EQ(race->m_legRollR, -27 + 15);
    EXPECT_EQ(race->m_bodyRoll, -9 + 5);
    EXPECT_EQ(race->m_armSwingL, -30 - 5 * 10);
    Tick(0);   // pitch 9: the right leg snaps straight, the left one starts
    EXPECT_EQ(race->m_legRollR, 0);
    EXPECT_EQ(race->m_legRollL, 3);
    EXPECT_EQ(race->m_bodyRoll, 1);
    EXPECT_EQ(race->m_armSwingL, -80 + 15);
}

TEST_F(RaceTest, SpaceOnTheFinalStraightTucksAndRaisesTheCap)
{
    StartAndPushOff();
    race->m_currentGate = race->m_course.gateCount;
    race->m_heading = 0;
    race->m_phase = 10;
    float fastest = 0;
    for (int i = 1; i <= 6; ++i) {
        Tick(1);   // the button is ignored while crouching
        EXPECT_EQ(race->m_bodyPitch, 5 * i);
        EXPECT_EQ(race->m_phase, 10);
        EXPECT_EQ(race->m_heading, 0);
        fastest = std::max(fastest, race->m_speed);
    }
    EXPECT_GT(fastest, 0.55f);
    EXPECT_LE(fastest, 0.6f);
    Tick(0);   // the seventh tick is back in phase 0 with the normal cap
    EXPECT_EQ(race->m_phase, 0);
    EXPECT_EQ(race->m_bodyPitch, 30);
    EXPECT_FLOAT_EQ(race->m_speed, 0.4f);

    // Once crouched, a further Space ends in its first tick at the low cap.
    race->m_phase = 10;
    Tick(0);
    EXPECT_EQ(race->m_phase, 0);
    EXPECT_EQ(race->m_bodyPitch, 30);
    EXPECT_FLOAT_EQ(race->m_speed, 0.4f);
}

TEST_F(RaceTest, SpaceElsewhereBrakesForOneTick)
{
    StartAndPushOff();
    struct {
        const char* name;
        int gate;
        float heading;
        float boost;
    } cases[] = {
        {"off the straight, straight skis", 3, 0, 0},
        {"off the straight, turned", 3, -32, 0.03f},
        {"final straight, turned", 10, 16, 0.03f},
        {"final straight, slightly turned", 10, 2, 0.03f},
    };
    for (const auto& c : cases) {
        race->m_currentGate = c.gate;
        race->m_posY = 12;   // between gate lines
        race->m_posX = 0;
        race->m_heading = c.heading;
        race->m_speed = 0.4f;
        race->m_slopeAngle = 40;
        race->m_phase = 10;
        race->m_bodyPitch = 0;
        const double theta = static_cast<float>(40 * 3.14 * 1.1 / 180);
        const double mu = static_cast<float>(std::fabs(c.heading / 50) + 0.05);
        const double a = 9.81 * std::sin(theta) - 9.81 * mu * std::cos(theta) - 0.46 * 0.4f * 0.4f / 180;
        race->Step(2);
        EXPECT_EQ(race->m_phase, 0) << c.name;
        EXPECT_EQ(race->m_bodyPitch, 0) << c.name;
        EXPECT_EQ(race->m_heading, c.heading) << c.name;
        EXPECT_FLOAT_EQ(race->m_speed, static_cast<float>((0.4f + a / 100 + c.boost) / 2)) << c.name;
        EXPECT_EQ(race->m_brake, 1) << c.name;   // the spray puts it back
        EXPECT_EQ(race->m_particles.Count(), 30) << c.name;
        race->m_particles.Clear();
    }
}

TEST_F(RaceTest, AStepMovesTheSkierOnlyWhileHisRunIsUnderWay)
{
    const struct {
        const char* what;
        bool active, waiting;
        float movedY;
    } cases[] = {
        {"scene off", false, false, 0.0f},
        {"waiting at the start", true, true, 0.0f},
        {"under way", true, false, 0.3f},
    };
    for (const auto& c : cases) {
        race->BeginRun(Racer());
        race->m_raceActive = c.active;
        race->m_waitingForStart = c.waiting;
        race->m_phase = 0;
        race->m_posY = 12;
        race->m_speed = 0.3f;
        const int phaseStep = race->m_phaseStep;
        race->Step(0);
        // Under way the speed the tick computed moves him, in the same step.
        if (c.movedY == 0.0f) {
            EXPECT_EQ(race->m_posY, 12.0f) << c.what;
            EXPECT_EQ(race->m_phaseStep, phaseStep) << c.what;
        } else {
            EXPECT_GT(race->m_posY, 12.0f + 0.2f) << c.what;
        }
    }
}

// Space in a step is the key pressed before that tick: on the open course it
// is the tuck or brake of phase 10 at once, anywhere else it does nothing.
TEST_F(RaceTest, SpaceInAStepIsPhaseTenOnlyOnTheOpenCourse)
{
    const struct {
        int phase;
        int sameAs;   // the phase a step without Space must start in to match
    } cases[] = {{0, 10}, {3, 3}, {1, 1}, {10, 10}};
    for (const auto& c : cases) {
        auto pressed = std::make_unique<CRace>();
        auto reference = std::make_unique<CRace>();
        for (CRace* r : {pressed.get(), reference.get()}) {
            PlainCourse(*r, 10);
            r->BeginRun(Racer());
            r->m_raceActive = true;
            r->m_waitingForStart = false;
            r->m_posY = 12;
            r->m_speed = 0.3f;
            r->m_heading = 16;
        }
        pressed->m_phase = c.phase;
        reference->m_phase = c.sameAs;
        tovrel::SeedRandom(9);
        pressed->Step(1, true);
        tovrel::SeedRandom(9);
        reference->Step(1, false);
        EXPECT_EQ(pressed->m_phase, reference->m_phase) << "phase " << c.phase;
        EXPECT_EQ(pressed->m_heading, reference->m_heading) << "phase " << c.phase;
        EXPECT_EQ(pressed->m_brake, reference->m_brake) << "phase " << c.phase;
        EXPECT_EQ(pressed->m_posY, reference->m_posY) << "phase " << c.phase;
        EXPECT_EQ(pressed->m_particles.Count(), reference->m_particles.Count()) << "phase " << c.phase;
    }
}

} // namespace
} // namespace race_test
