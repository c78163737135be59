// Gate judging, the clock with its split and finish texts, placing, the time
// text and the end-of-run animations.
#include <string>

#include "race_support.h"
#include "modes/RaceMode.h"

namespace race_test {
namespace {

struct GateCase {
    float x;            // course x at the gate line
    bool passed;
    int phase;          // after a miss
    float tiltL, tiltR;
    float swayL, swayR;  // brushed poles after a pass
};

// Gate 1 stands at x = -1 (poles at -1 and 2).
TEST_F(RaceTest, OrdinaryGateBandsAtTheirExactEdges)
{
    const GateCase cases[] = {
        {0.5f, true, 0, 0, 0, 0, 0},       // the middle
        {-0.75f, true, 0, 0, 0, -1, 0},    // 0.25 inside the left pole: passes, brushes
        {-0.5f, true, 0, 0, 0, -1, 0},
        {-0.3f, true, 0, 0, 0, 0, 0},      // clear of the left pole
        {1.3f, true, 0, 0, 0, 0, 0},
        {1.5f, true, 0, 0, 0, 0, 1},       // near the right pole
        {1.75f, true, 0, 0, 0, 0, 1},      // 0.25 inside the right pole
        {-0.76f, false, 4, 15, 0, 0, 0},   // 0.24 inside the left pole: stumble
        {-1.0f, false, 5, 15, 0, 0, 0},    // at the left pole: the outside band wins
        {-1.25f, false, 5, 15, 0, 0, 0},   // just outside the left pole
        {-1.26f, false, 3, 0, 0, 0, 0},    // clear outside: a plain miss
        {1.76f, false, 5, 0, 15, 0, 0},    // just inside the right pole
        {2.0f, false, 5, 0, 15, 0, 0},     // at the right pole
        {2.25f, false, 4, 0, 15, 0, 0},    // just outside the right pole
        {2.26f, false, 3, 0, 0, 0, 0},
    };
    for (const GateCase& c : cases) {
        race->BeginRun(Racer());
        race->m_phase = 0;
        AtGate(1, c.x);
        race->CheckGate();
        const Gate& g = race->m_course.gates[1];
        EXPECT_EQ(race->m_currentGate, c.passed ? 2 : 1) << c.x;
        EXPECT_EQ(race->m_disqualified, !c.passed) << c.x;
        EXPECT_EQ(race->m_phase, c.phase) << c.x;
        EXPECT_EQ(race->m_poleTiltL, c.tiltL) << c.x;
        EXPECT_EQ(race->m_poleTiltR, c.tiltR) << c.x;
        EXPECT_EQ(g.swayDirL, c.swayL) << c.x;
        EXPECT_EQ(g.swayDirR, c.swayR) << c.x;
    }
}

// The finish (record m_course.gateCount) of the plain course stands at x = -1.
TEST_F(RaceTest, FinishBandsAreWiderAndStumbleOnlyOnTheLeft)
{
    const GateCase cases[] = {
        {-2.75f, true, 0, 0, 0, -1, 0},   // x - 1.75 passes (and brushes the left pole)
        {3.75f, true, 0, 0, 0, 0, 1},     // x + 4.75 passes
        {0.5f, true, 0, 0, 0, 0, 0},
        {-2.76f, false, 4, 15, 0, 0, 0},  // strictly between x - 2 and x - 1.75
        {-3.0f, false, 5, 15, 0, 0, 0},   // x - 2
        {-3.25f, false, 5, 15, 0, 0, 0},  // x - 2.25
        {-3.26f, false, 3, 0, 0, 0, 0},
        {3.76f, false, 3, 0, 0, 0, 0},    // right of the opening: a plain miss
    };
    const int finish = race->m_course.gateCount;
    for (const GateCase& c : cases) {
        race->BeginRun(Racer());
        race->m_phase = 0;
        AtGate(finish, c.x);
        race->CheckGate();
        const Gate& g = race->m_course.gates[finish];
        EXPECT_EQ(race->m_currentGate, c.passed ? finish + 1 : finish) << c.x;
        EXPECT_EQ(race->m_phase, c.phase) << c.x;
        EXPECT_EQ(race->m_poleTiltL, c.tiltL) << c.x;
        EXPECT_EQ(race->m_poleTiltR, c.tiltR) << c.x;
        EXPECT_EQ(g.swayDirL, c.swayL) << c.x;
        EXPECT_EQ(g.swayDirR, c.swayR) << c.x;
    }
}

// The display says why a run ended early, naming the gate (every gate of the
// plain course has its left pole at x = -1; gate 10 is the finish).
TEST_F(RaceTest, AMissOrAFallNamesItsGate)
{
    const struct {
        int gate;
        float x;
        const char* message;
    } cases[] = {
        {1, -1.26f, "Missed gate 1"},     {7, 2.26f, "Missed gate 7"},
        {7, -0.76f, "Fall at gate 7"},    {7, 2.0f, "Fall at gate 7"},
        {10, -3.5f, "Missed the finish"}, {10, -2.9f, "Fall at the finish"},
        {7, 0.5f, ""},                    // passed: nothing to say
    };
    for (const auto& c : cases) {
        race->BeginRun(Racer());
        race->m_phase = 0;
        AtGate(c.gate, c.x);
        race->CheckGate();
        EXPECT_EQ(race->m_runMessage, c.message) << c.gate << " at " << c.x;
        EXPECT_EQ(race->NoticeText(), c.message) << c.gate << " at " << c.x;
    }
}

// From the moment of the miss through the stumble and the stop to the end
// of the run; the next run starts without it.
TEST_F(RaceTest, TheMissIsShownUntilTheRunEnds)
{
    StartAndPushOff();
    AtGate(3, -0.8f);
    race->CheckGate();
    ASSERT_EQ(race->m_phase, 4);
    int ticks = 0;
    while (race->m_raceActive && ticks < 200) {
        EXPECT_EQ(race->NoticeText(), "Fall at gate 3") << "tick " << ticks << " phase " << race->m_phase;
        Tick(0);
        ++ticks;
    }
    ASSERT_FALSE(race->m_raceActive);
    EXPECT_GT(ticks, 9);
    race->BeginRun(Racer());
    EXPECT_EQ(race->m_runMessage, "");
}

// Training starts the next run at once, the clock text back at 0.00: the run
// just ended stays readable at the start until Enter, and the push-off that
// follows, when steering does nothing yet, says "Go".
TEST_F(RaceTest, TrainingKeepsTheLastRunAtTheStartAndSaysGoDuringThePushOff)
{
    SetRaceMode(*race, 1);
    const struct {
        float missAt;        // course x at gate 7; 0: the run finished
        const char* notice;
    } cases[] = {{0, "Last run: 41.23"}, {-1.5f, "Last run: Missed gate 7"}, {-0.8f, "Last run: Fall at gate 7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        race->BeginRun(Racer());
        race->m_raceActive = true;
        race->m_waitingForStart = false;
        race->m_phase = 0;
        race->m_finishTime = 41230;
        if (c.missAt != 0) {
            AtGate(7, c.missAt);
            race->CheckGate();
            ASSERT_TRUE(race->m_disqualified);
        }
        race->EndRun();
        ASSERT_TRUE(race->m_waitingForStart);
        EXPECT_EQ(race->m_timeText, "0.00");
        EXPECT_EQ(race->NoticeText(), c.notice);
    }

    int goTicks = 0;
    clock.Set(0);
    race->StartClock();
    for (int t = 0; t < 30; ++t) {
        EXPECT_EQ(race->NoticeText(), race->m_phase == 20 ? "Go" : "") << "tick " << t;
        goTicks += race->m_phase == 20 ? 1 : 0;
        Tick(0);
    }
    EXPECT_EQ(goTicks, 20);
    EXPECT_EQ(race->m_phase, 0);
}

// Other modes leave the course after a run: nothing of it is carried to the
// next racer's start.
TEST_F(RaceTest, ARaceRunLeavesNoLastRunBehind)
{
    race->m_waitingForStart = false;
    race->m_phase = 0;
    race->m_finishTime = 41230;
    race->EndRun();
    EXPECT_FALSE(race->m_raceActive);
    race->BeginRun(Racer());
    EXPECT_EQ(race->NoticeText(), "");
}

TEST_F(RaceTest, AGateIsJudgedOnlyWithinHalfAUnitOfItsLine)
{
    race->m_phase = 0;
    AtGate(1, 10);   // far outside the gate
    for (float posY : {9.5f, 10.5f, 3.0f}) {
        race->m_posY = posY;
        race->CheckGate();
        EXPECT_FALSE(race->m_disqualified) << posY;
    }
    race->m_posY = 9.51f;
    race->CheckGate();
    EXPECT_TRUE(race->m_disqualified);
    EXPECT_EQ(race->m_currentGate, 1);   // a miss freezes the gate
}

TEST(FormatTimeTest, Examples)
{
    const struct {
        int ms;
        const char* text;
    } cases[] = {
        {0, "0.00"},         {5230, "5.23"},       {59999, "59.99"},     {59995, "59.99"},
        {9, "0.00"},         {10, "0.01"},         {61234, "1:01.23"},   {60000, "1:00.00"},
        {600000, "10:00.00"}, {999999, "16:39.99"}, {-450, "-0.45"},      {-1500, "-1.50"},
        {-61000, "-1:01.00"}, {-5, "-0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRace::FormatTime(c.ms), c.text) << c.ms;
}

// A course of 8 gates: the intermediate gate is 4.
class ClockTest : public RaceTest {
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        PlainCourse(*race, 8);
        race->BeginRun(Racer());
        race->PrepareRace();
        race->m_raceActive = true;
        clock.Set(0);
        race->StartClock();
        race->m_phase = 0;
    }
    void ClockAt(int gate, long ms)
    {
        race->m_currentGate = gate;
        clock.Set(ms);
        race->UpdateClock();
    }
};

TEST_F(ClockTest, SplitTextsAroundTheIntermediateGate)
{
    race->m_bestSplit = 20000;
    race->m_bestTime = 40000;
    race->m_firstRunText = "1st run: 3";
    ClockAt(2, 5000);
    EXPECT_EQ(race->m_timeText, "5.00");
    EXPECT_EQ(race->m_splitText, "");
    EXPECT_EQ(race->m_firstRunText, "");
    ClockAt(3, 15000);   // approaching gate 4: the time to beat
    EXPECT_EQ(race->m_splitText, "20.00");
    ClockAt(4, 18000);
    EXPECT_EQ(race->m_splitText, "20.00");
    ClockAt(5, 19500);   // gate 4 passed: the split is taken once
    EXPECT_EQ(race->m_splitTime, 19500);
    EXPECT_EQ(race->m_splitText, "-0.50");
    EXPECT_TRUE(race->m_splitAhead);
    ClockAt(5, 19700);
    EXPECT_EQ(race->m_splitTime, 19500);
    ClockAt(6, 25000);   // the same difference once more
    EXPECT_EQ(race->m_splitText, "-0.50");
    ClockAt(7, 30000);   // approaching the finish: the best total time
    EXPECT_EQ(race->m_splitText, "40.00");
    ClockAt(8, 35000);
    EXPECT_EQ(race->m_splitText, "40.00");
    EXPECT_EQ(race->m_phase, 0);
    ClockAt(9, 41230);   // the finish
    EXPECT_EQ(race->m_finishTime, 41230);
    EXPECT_EQ(race->m_splitText, "+1.23");
    EXPECT_EQ(race->m_phase, 2);   // nobody in the field ahead: the lead
    EXPECT_EQ(race->m_timeText, "41.23   ( 1 )");
}

TEST_F(ClockTest, EqualTimesShowPlusZeroAndAreNotAhead)
{
    race->m_bestSplit = 20000;
    race->m_bestTime = 40000;
    ClockAt(5, 20000);
    EXPECT_EQ(race->m_splitText, "+0.00");
    EXPECT_FALSE(race->m_splitAhead);
    ClockAt(9, 40000);
    EXPECT_EQ(race->m_splitText, "+0.00");
}

TEST_F(ClockTest, WithoutATimeToBeatTheSplitIsTakenButNotShown)
{
    ClockAt(4, 10000);
    EXPECT_EQ(race->m_splitText, "");
    ClockAt(5, 12345);
    EXPECT_EQ(race->m_splitTime, 12345);
    EXPECT_EQ(race->m_splitText, "");
    ClockAt(9, 30000);
    EXPECT_EQ(race->m_splitText, "");
    EXPECT_EQ(race->m_finishTime, 30000);
}

TEST_F(ClockTest, SecondRunClockShowsTheTotal)
{
    race->m_racer.m_time = 61000;
    ClockAt(2, 1230);
    EXPECT_EQ(race->m_timeText, "1:02.23");
}

TEST_F(RaceTest, FourGateCourseReplacesTheSplitWithTheBestTime)
{
    PlainCourse(*race, 4);   // h = 2; gate 3 is also the last before the finish
    race->m_bestSplit = 10000;
    race->m_bestTime = 20000;
    clock.Set(0);
    race->StartClock();
    race->m_currentGate = 3;
    clock.Set(9000);
    race->UpdateClock();
    EXPECT_EQ(race->m_splitTime, 9000);
    EXPECT_TRUE(race->m_splitAhead);
    EXPECT_EQ(race->m_splitText, "20.00");
}

TEST_F(RaceTest, FinishOnlyCourseTakesTheSplitAtTheFirstTick)
{
    PlainCourse(*race, 1);
    race->BeginRun(Racer());
    StartAndPushOff();
    EXPECT_EQ(race->m_splitTime, kNoTime);
    Tick(0);
    EXPECT_EQ(race->m_splitTime, 21 * 41);
    EXPECT_FALSE(race->m_finishCrowdStarted);   // its gate would be gate 0
}

TEST_F(RaceTest, PlacingCountsFasterFinishersOfThisRun)
{
    race->m_runNumber = 1;
    race->m_racerCount = 5;
    const struct {
        int time, runsDone;
    } field[] = {{0, 0}, {30000, 1}, {29000, 0}, {31000, 1}, {29500, 1}, {1000, 1}};
    for (int i = 1; i <= 5; ++i) {
        race->m_field[i].m_time = field[i].time;
        race->m_field[i].m_runsDone = field[i].runsDone;
    }
    race->m_timeText = "30.50";
    race->m_finishTime = 30500;
    race->m_phase = 1;
    race->ShowPlacing();   // 30000 and 29500 are ahead; 29000 has not run, entry 5 is not looked at
    EXPECT_EQ(race->m_timeText, "30.50   ( 3 )");
    EXPECT_EQ(race->m_phase, 1);

    race->m_timeText = "29.00";
    race->m_finishTime = 29000;
    race->ShowPlacing();
    EXPECT_EQ(race->m_timeText, "29.00   ( 1 )");
    EXPECT_EQ(race->m_phase, 2);   // in the lead

    SetRaceMode(*race, 1);   // Training never takes the lead phase
    race->m_phase = 1;
    race->ShowPlacing();
    EXPECT_EQ(race->m_phase, 1);

    // Only strictly faster finishers count: an equal time shares the place.
    SetRaceMode(*race, 2);
    race->m_phase = 1;
    race->m_timeText = "30.00";
    race->m_finishTime = 30000;
    race->ShowPlacing();
    EXPECT_EQ(race->m_timeText, "30.00   ( 2 )");
}

// Ticks of a stop (phases 1 to 3) until EndRun takes the run off the course.
int TicksToStop(RaceTest& test, CRace& race, float heading, float pitch, int phase)
{
    race.m_phase = phase;
    race.m_heading = heading;
    race.m_bodyPitch = pitch;
    for (int t = 1; t <= 100; ++t) {
        race.Step(0);
        if (!race.m_raceActive)
            return t;
    }
    (void)test;
    return -1;
}

TEST_F(RaceTest, StoppingTakesLongerTheFurtherTheSkisMustTurn)
{
    const struct {
        float heading, pitch;
        int phase, ticks;
    } cases[] = {{0, 0, 1, 34}, {48, 0, 1, 24}, {-48, 0, 3, 40}, {-96, 0, 2, 44}, {0, 30, 1, 40}, {95, 0, 3, 1}};
    for (const auto& c : cases) {
        race->BeginRun(Racer());
        race->m_raceActive = true;
        race->m_waitingForStart = false;
        EXPECT_EQ(TicksToStop(*this, *race, c.heading, c.pitch, c.phase), c.ticks) << c.heading << " " << c.phase;
    }
}

TEST_F(RaceTest, StopPosesAndViewOffsetsByPhase)
{
    race->m_waitingForStart = false;
    race->m_phase = 2;
    race->m_bodyPitch = 0;
    race->m_heading = 0;
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    for (int i = 0; i < 5; ++i)
        race->Step(0);
    EXPECT_EQ(race->m_headYaw, 90);   // 25 a tick, at most 90
    EXPECT_NEAR(race->m_armSwingL, -30 - 9.5, 1e-4);
    EXPECT_NEAR(race->m_viewOffsetY, -1.75, 1e-4);
    EXPECT_NEAR(race->m_viewOffsetZ, -14.5, 1e-4);

    race->BeginRun(Racer());
    race->m_waitingForStart = false;
    race->m_phase = 3;
    race->m_bodyPitch = 0;
    for (int i = 0; i < 4; ++i)
        race->Step(0);
    EXPECT_EQ(race->m_headPitch, -30);   // 10 a tick, at least -30
    EXPECT_EQ(race->m_armSwingR, -30 + 8);
}

TEST_F(RaceTest, TrainingRestartsInsideTheStopAndPushesOffOnce)
{
    SetRaceMode(*race, 1);
    race->m_waitingForStart = false;
    race->m_phase = 3;
    race->m_heading = 95;   // stops in this tick
    race->m_bodyPitch = 0;
    race->m_disqualified = true;
    race->Step(0);
    EXPECT_TRUE(race->m_raceActive);
    EXPECT_TRUE(race->m_waitingForStart);
    EXPECT_EQ(race->m_phase, 20);
    EXPECT_EQ(race->m_bodyPitch, 19);   // the push-off tick ran in the same call
    EXPECT_NEAR(race->m_viewOffsetY, -8 - 0.2 + 0.4, 1e-5);
    EXPECT_NEAR(race->m_viewOffsetZ, -11 + 0.2 - 0.25, 1e-5);
    EXPECT_EQ(race->m_speed, 0);
}

TEST_F(RaceTest, StumbleLastsNineTicksThenStops)
{
    for (int phase : {4, 5}) {
        race->BeginRun(Racer());
        race->m_waitingForStart = false;
        race->m_phase = phase;
        race->m_bodyPitch = 0;
        race->m_poleTiltL = 15;
        float& leg = phase == 4 ? race->m_legRollL : race->m_legRollR;
        const float out = phase == 4 ? 1 : -1;
        ScriptedRandom random;   // counts the draws: spray only, no run sounds
        race->Step(0);
        EXPECT_EQ(leg, 20 * out);
        EXPECT_EQ(random.draws, 40);
        race->Step(0);
        EXPECT_EQ(leg, 35 * out);   // out to 40 and straight back by 5
        EXPECT_EQ(race->m_phaseStep, 2);
        for (int t = 3; t <= 8; ++t) {
            race->Step(0);
            EXPECT_EQ(race->m_phase, phase) << t;
        }
        race->Step(0);
        EXPECT_EQ(leg, 0);
        EXPECT_EQ(race->m_phase, 3);
        EXPECT_EQ(race->m_phaseStep, 1);
        EXPECT_EQ(race->m_poleTiltL, 15 + 9 * 8);
        EXPECT_EQ(race->m_poleTiltR, 0);
        EXPECT_EQ(race->m_bodyPitch, 16 - 8 * 2 + 2 * 0);
        EXPECT_EQ(race->m_bodyRoll, 0);
        EXPECT_EQ(random.draws, 9 * 40);
    }
}

TEST_F(RaceTest, RunSoundsFireOncePerRun)
{
    ScriptedRandom random;
    random.fallback = 32767;   // no crowd cheers
    race->m_currentGate = race->m_course.gateCount - 1;
    race->m_phase = 0;
    race->PlayRunSounds();
    EXPECT_TRUE(race->m_finishCrowdStarted);
    EXPECT_FALSE(race->m_splitSoundPlayed);
    race->m_splitAhead = true;
    race->PlayRunSounds();
    EXPECT_TRUE(race->m_splitSoundPlayed);
    EXPECT_FALSE(race->m_stopSoundPlayed);
    race->m_phase = 3;
    race->PlayRunSounds();
    EXPECT_TRUE(race->m_stopSoundPlayed);
    EXPECT_EQ(random.draws, 3);   // one draw a call, for the crowd
    race->BeginRun(Racer());
    EXPECT_FALSE(race->m_finishCrowdStarted || race->m_splitSoundPlayed || race->m_stopSoundPlayed);
}

} // namespace
} // namespace race_test
