// The autopilot: its model of a tick is the race's own, and it skis
// generated courses of every slope and rhythm through every gate.
#include <string>

#include "Autopilot.h"
#include "Courses.h"
#include "race_support.h"

namespace race_test {
namespace {

void Generate(CRace& race, uint32_t seed, int mode, int slope, int turns, int gates)
{
    tovrel::SeedRandom(seed);
    GenerateCourse(race, mode, slope, turns, gates);
    race.BeginRun(Racer());
    race.PrepareRace();
    race.m_raceActive = true;
}

// Wild inputs, Space included, tick by tick: the model must land on the
// race's own state every time, or plans would not be skied as planned.
TEST(AutopilotTest, ModelTickIsTheRaceTick)
{
    auto race = std::make_unique<CRace>();
    FakeClock clock;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Generate(*race, seed, 1, 1 + seed % 3, 1 + seed % 3, 30);
        race->StartClock();
        for (int i = 0; i < 20; ++i) {   // the push-off
            race->Step(0);
        }
        tovrel::SeedRandom(seed * 31);
        int compared = 0;
        for (int t = 0; t < 2000 && race->m_raceActive && (race->m_phase == 0 || race->m_phase == 10); ++t) {
            const int steer = tovrel::Rand() % 3;
            const bool space = tovrel::Rand() % 9 == 0;
            CAutopilot::Sim model = CAutopilot::SimOf(*race);
            CAutopilot::SimTick(*race, model, steer, space);
            const int gate = race->m_currentGate;
            race->Step(steer, space);
            if (race->m_phase != 0 && race->m_phase != 10) {
                // The run ended in this tick: a miss or the finish.
                EXPECT_TRUE(model.missed || model.passedFinish) << "seed " << seed << " tick " << t;
                break;
            }
            ASSERT_FALSE(model.missed) << "seed " << seed << " tick " << t;
            ASSERT_EQ(model.gate, race->m_currentGate) << "seed " << seed << " tick " << t << " from " << gate;
            ASSERT_EQ(model.phase, race->m_phase);
            ASSERT_EQ(model.bodyPitch, race->m_bodyPitch);
            ASSERT_EQ(model.m.heading, race->m_heading) << "seed " << seed << " tick " << t;
            ASSERT_EQ(model.m.speed, race->m_speed) << "seed " << seed << " tick " << t;
            ASSERT_EQ(model.m.posX, race->m_posX) << "seed " << seed << " tick " << t;
            ASSERT_EQ(model.m.posY, race->m_posY) << "seed " << seed << " tick " << t;
            ASSERT_EQ(model.m.slopeAngle, race->m_slopeAngle);
            ASSERT_EQ(model.m.brake, race->m_brake);
            ++compared;
        }
        EXPECT_GT(compared, 10) << seed;
    }
}

TEST(AutopilotTest, FinishesCoursesOfEverySlopeAndRhythm)
{
    auto race = std::make_unique<CRace>();
    CAutopilot autopilot;
    for (int slope = 1; slope <= 3; ++slope) {
        for (int turns = 1; turns <= 3; ++turns) {
            for (int gates : {5, 31, 59}) {
                const uint32_t seed = static_cast<uint32_t>(slope * 1000 + turns * 100 + gates);
                Generate(*race, seed, 1, slope, turns, gates);
                const AutopilotResult r = autopilot.SkiRun(*race, 30000);
                const std::string what = "slope " + std::to_string(slope) + " turns " + std::to_string(turns)
                                         + " gates " + std::to_string(gates);
                EXPECT_TRUE(r.finished) << what;
                EXPECT_FALSE(r.disqualified) << what;
                EXPECT_LT(r.time, kNoTime) << what;
                // Game time: 41 ms for every tick from the start to the finish.
                EXPECT_EQ(r.time % 41, 0) << what;
                EXPECT_GT(r.time, gates * 500) << what;
                EXPECT_EQ(race->m_bestTime, r.time) << what;   // booked by EndRun
                EXPECT_TRUE(race->m_waitingForStart) << what;  // Training starts again
            }
        }
    }
}

TEST(AutopilotTest, FinishesRaceCoursesAndBooksTheRun)
{
    auto race = std::make_unique<CRace>();
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Generate(*race, seed, 2, 2, 2, 10 + static_cast<int>(seed * 3));
        race->m_racerCount = 1;
        race->m_currentRacer = 1;
        race->m_field[1] = Racer();
        const AutopilotResult r = SkiRun(*race, 30000);
        EXPECT_TRUE(r.finished) << seed;
        EXPECT_FALSE(race->m_raceActive) << seed;
        EXPECT_EQ(race->m_field[1].m_time, r.time) << seed;
        EXPECT_EQ(race->m_field[1].m_runsDone, 1) << seed;
    }
}

// Driving tick by tick, as a test of the view would: ChooseSteer and
// WantsSpace each tick, the race ticked and drawn by the caller.
TEST(AutopilotTest, PerTickChoicesSkiTheRunToo)
{
    auto race = std::make_unique<CRace>();
    FakeClock clock;
    Generate(*race, 77, 1, 3, 3, 20);
    race->StartClock();
    CAutopilot autopilot;
    int ticks = 0;
    bool finished = false;
    while (!race->m_waitingForStart && ticks < 5000) {
        const int steer = autopilot.ChooseSteer(*race);
        EXPECT_GE(steer, 0);
        EXPECT_LE(steer, 2);
        clock.Advance(41);
        race->Step(steer, autopilot.WantsSpace(*race));
        EXPECT_FALSE(race->m_disqualified) << ticks;
        finished = finished || race->m_currentGate > race->m_course.gateCount;
        ++ticks;
    }
    EXPECT_TRUE(finished);
    EXPECT_LT(race->m_bestTime, kNoTime);
    EXPECT_LT(autopilot.plans(), 2 * 20);   // about one plan a gate: the model held
}

TEST(AutopilotTest, GivesUpAfterMaxTicks)
{
    auto race = std::make_unique<CRace>();
    Generate(*race, 5, 2, 2, 2, 30);
    const AutopilotResult r = SkiRun(*race, 50);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.disqualified);
    EXPECT_EQ(r.ticks, 50);
    EXPECT_EQ(r.time, kNoTime);
}

} // namespace
} // namespace race_test
