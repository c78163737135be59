// The computer racers' times: one run computed from the course, the slope,
// the rating and forced random draws, worked out by hand; how the time is
// booked; and what the numbers come to over many generated courses.
#include <algorithm>
#include <memory>
#include <vector>

#include "Courses.h"
#include "race_support.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

namespace {

using race_test::ScriptedRandom;

constexpr int kOne = 32767;   // rand() value of the fraction 1

class CompetitorTimes : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CTovrelDoc>();
        CRace& race = doc->m_race;
        SetRaceMode(race, 2);
        race.m_runNumber = 1;
        race.m_racerCount = 5;
        race_test::PlainCourse(race, 2);
        race.PrepareRace();
    }

    // Gate 1 at (0, -10), gate 2 at (x2, -30): one stretch, 20 units down.
    // The slope turns by upperTurn below 3 units and by lowerTurn 10 units
    // further, so the two gates stand on different slopes.
    void TwoGates(float x2, float upperTurn, float lowerTurn)
    {
        CRace& race = doc->m_race;
        race.m_course.gates[1] = {0, -10, 0, 0, 0, 0};
        race.m_course.gates[2] = {x2, -30, 0, 0, 0, 0};
        race.m_course.segments[1].angleChange = upperTurn;
        race.m_course.segments[2].angleChange = lowerTurn;
    }

    CRacer& Racer(int i) { return doc->m_race.m_field[i]; }

    ScriptedRandom scripted;
    std::unique_ptr<CTovrelDoc> doc;
};

struct StretchCase {
    const char* label;
    float x2;
    float upperTurn, lowerTurn;
    int rating;
    std::vector<int> draws;   // f1, f2, [f3,] f4, f5
    int time;
};

class OneStretch : public CompetitorTimes, public ::testing::WithParamInterface<StretchCase> {};

// Start allowance 350 (the fraction 0.5 left by the last draw), then the
// stretch as commented per case, then the finish allowance from f4.
TEST_P(OneStretch, TimeWorkedOutByHand)
{
    const StretchCase& c = GetParam();
    TwoGates(c.x2, c.upperTurn, c.lowerTurn);
    Racer(1).m_rating = c.rating;
    scripted.values.assign(c.draws.begin(), c.draws.end());
    doc->m_random = 0.5f;

    doc->SimulateRun(1);
    EXPECT_EQ(Racer(1).m_time, c.time);
    EXPECT_EQ(Racer(1).m_runsDone, 1);
    EXPECT_EQ(scripted.draws, static_cast<int>(c.draws.size()));
    // With two gates the split is taken after the one stretch, before the
    // finish allowance.
    EXPECT_EQ(doc->m_race.m_bestTime, c.time);
    EXPECT_EQ(doc->m_race.m_bestSplit, c.time - (c.draws[c.draws.size() - 2] == kOne ? 400 : 300));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneStretch,
    ::testing::Values(
        // 350 + 2300 (115 x 20.006) + (125 - 40 x 0.75) x 5 = 3125; + 300.
        StretchCase{"RatingLowersTheStretch", 0.5f, 0, 0, 40, {kOne, kOne, kOne, 0, kOne}, 3425},
        // Offset 1 (x differ by 1.9): 350 + 2310 + 625 - 0 (f2 = 0) - 1200 (f3 = 1) + 300.
        StretchCase{"OffsetOneSecondReduction", 1.9f, 0, 0, 0, {0, 0, kOne, 0, kOne}, 2385},
        // Offset 1: 350 + 2310 + 625 - 200 (f2 = 1) - 0 (f3 = 0) + 300.
        StretchCase{"OffsetOneFirstReduction", 1.9f, 0, 0, 0, {0, kOne, 0, 0, kOne}, 3385},
        // Offset 2: 350 + 2317 + 625 - 400, no third draw; + 300.
        StretchCase{"OffsetTwo", 2.5f, 0, 0, 0, {0, kOne, 0, kOne}, 3192},
        // Offset 3 and 10: neither faster nor slower.
        StretchCase{"OffsetThree", 3.5f, 0, 0, 0, {0, kOne, 0, kOne}, 3609},
        StretchCase{"OffsetTen", 10.5f, 0, 0, 0, {0, kOne, 0, kOne}, 3872},
        // Offset 12: 350 + 2712 + 625 + 12 x 500 + 300.
        StretchCase{"OffsetTwelveSlower", 12.5f, 0, 0, 0, {0, kOne, 0, kOne}, 9987},
        // f4 = 1: the finish allowance is 400; 350 + 2300 + 625 + 400.
        StretchCase{"FinishAllowanceFromTheLastDraw", 0.5f, 0, 0, 0, {0, 0, 0, kOne, kOne}, 3675},
        // The upper gate stands at 30 degrees (+200), the lower at 50.
        StretchCase{"FlatterUpperGate", 0.5f, -10, 20, 0, {0, 0, 0, 0, kOne}, 3775},
        // 45 degrees at the upper gate: -100.
        StretchCase{"SteeperUpperGate", 0.5f, 5, -20, 0, {0, 0, 0, 0, kOne}, 3475}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.label; });

// f5 x 100 < 15 is a failed run: rand() 4915 fails, 4916 finishes.
TEST_F(CompetitorTimes, FifteenInAHundredFail)
{
    const struct {
        int f5;
        bool fails;
    } cases[] = {{0, true}, {4915, true}, {4916, false}, {kOne, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f5);
        doc->m_race.m_course.gateCount = 1;
        doc->m_race.PrepareRace();
        Racer(2) = CRacer();
        scripted.values = {c.f5};
        doc->m_random = 0;
        doc->SimulateRun(2);
        EXPECT_EQ(Racer(2).m_time, c.fails ? kNoTime : 600);
        EXPECT_EQ(Racer(2).m_runsDone, 1);
        EXPECT_EQ(doc->m_race.m_bestTime, c.fails ? kNoTime : 600);
    }
}

TEST_F(CompetitorTimes, FailedSecondRunDropsTheFirstRunTime)
{
    doc->m_race.m_runNumber = 2;
    doc->m_race.PrepareRace();
    Racer(3).m_time = 30000;
    Racer(3).m_runsDone = 1;
    scripted.fallback = 0;
    doc->SimulateRun(3);
    EXPECT_EQ(Racer(3).m_time, kNoTime);
    EXPECT_EQ(Racer(3).m_runsDone, 2);
    EXPECT_EQ(doc->m_race.m_bestTime, kNoTime);
    EXPECT_EQ(doc->m_race.m_leaderFirstRun, kNoTime);
}

// No stretch: start and finish allowance from the same fraction, no split.
TEST_F(CompetitorTimes, OneGateCourseTakesBothAllowancesOnly)
{
    doc->m_race.m_course.gateCount = 1;
    for (float fraction : {0.0f, 1.0f}) {
        SCOPED_TRACE(fraction);
        doc->m_race.PrepareRace();
        Racer(1) = CRacer();
        scripted.values = {kOne};
        scripted.draws = 0;
        doc->m_random = fraction;
        doc->SimulateRun(1);
        EXPECT_EQ(Racer(1).m_time, fraction == 0 ? 600 : 800);
        EXPECT_EQ(scripted.draws, 1);
        EXPECT_EQ(doc->m_race.m_bestSplit, 0);
    }
}

// Every stretch of a straight plain course (10 units down, 40 degrees,
// rating 0, every draw 0) costs 1150 + 625 = 1775 after a 300 start.
TEST_F(CompetitorTimes, SplitAfterHalfTheGateCountOfStretches)
{
    const struct {
        int gates;
        int split;
        int time;
    } cases[] = {
        {4, 300 + 2 * 1775, 300 + 3 * 1775 + 300},
        {5, 300 + 2 * 1775, 300 + 4 * 1775 + 300},
        {6, 300 + 3 * 1775, 300 + 5 * 1775 + 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gates);
        race_test::PlainCourse(doc->m_race, c.gates, 10);
        doc->m_race.PrepareRace();
        Racer(1) = CRacer();
        scripted.values.assign(4 * (c.gates - 1), 0);
        scripted.values.push_back(kOne);
        doc->m_random = 0;
        doc->SimulateRun(1);
        EXPECT_EQ(Racer(1).m_time, c.time);
        EXPECT_EQ(doc->m_race.m_bestSplit, c.split);
        EXPECT_EQ(doc->m_race.m_leaderFirstRun, kNoTime);   // first run: not touched
    }
}

// Second run on the 5-gate course (a run of 7700 from a 300 start): the
// split and the total include the first run; a new leader's first-run time
// is booked for the next starter; the start allowance of each racer comes
// from the last draw of the one before (f5 = 1: 400).
TEST_F(CompetitorTimes, SecondRunBookingOfTheBestTime)
{
    CRace& race = doc->m_race;
    race_test::PlainCourse(race, 5, 10);
    race.m_runNumber = 2;
    race.PrepareRace();
    Racer(1).m_time = 20000;
    Racer(2).m_time = 19950;
    Racer(3).m_time = 19850;
    for (int i = 1; i <= 3; ++i)
        Racer(i).m_runsDone = 1;
    doc->m_random = 0;

    const struct {
        int racer;
        int total;
        int best, split, leaderFirstRun;
    } steps[] = {
        {1, 20000 + 7700, 27700, 20000 + 3850, 20000},
        {2, 19950 + 7800, 27700, 20000 + 3850, 20000},            // slower total
        {3, 19850 + 7800, 27650, 19850 + 3850 + 100, 19850},      // new leader
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.racer);
        scripted.values.assign(16, 0);
        scripted.values.push_back(kOne);
        doc->SimulateRun(s.racer);
        EXPECT_EQ(Racer(s.racer).m_time, s.total);
        EXPECT_EQ(Racer(s.racer).m_runsDone, 2);
        EXPECT_EQ(race.m_bestTime, s.best);
        EXPECT_EQ(race.m_bestSplit, s.split);
        EXPECT_EQ(race.m_leaderFirstRun, s.leaderFirstRun);
    }
}

// Over many runs of racers of every rating on generated 22-gate races.
TEST(CompetitorTimesOverManyRuns, FailureShareAndTypicalTimes)
{
    tovrel::SeedRandom(20240611);
    auto doc = std::make_unique<CTovrelDoc>();
    tovrel::SeedRandom(20240611);
    CRace& race = doc->m_race;
    race.m_racerCount = 101;

    int runs = 0, failures = 0;
    std::vector<int> times;
    double sumAt[3] = {0, 0, 0};   // ratings 0, 50, 100
    int countAt[3] = {0, 0, 0};
    for (int course = 0; course < 40; ++course) {
        GenerateCourse(race, 2, 0, 0, 22);
        race.PrepareRace();
        for (int rating = 0; rating <= 100; ++rating) {
            CRacer& r = race.m_field[rating + 1];
            r = CRacer();
            r.m_rating = rating;
            doc->SimulateRun(rating + 1);
            ASSERT_EQ(r.m_runsDone, 1);
            ++runs;
            if (r.m_time == kNoTime) {
                ++failures;
                continue;
            }
            times.push_back(r.m_time);
            if (rating % 50 == 0) {
                sumAt[rating / 50] += r.m_time;
                ++countAt[rating / 50];
            }
        }
    }
    const double share = static_cast<double>(failures) / runs;
    EXPECT_GT(share, 0.12);
    EXPECT_LT(share, 0.18);

    std::sort(times.begin(), times.end());
    const int median = times[times.size() / 2];
    EXPECT_GT(median, 25000);
    EXPECT_LT(median, 29000);
    EXPECT_GT(times[times.size() / 20], 22000);        // 5th percentile
    EXPECT_LT(times[times.size() * 19 / 20], 32000);   // 95th percentile

    // A better rating is a faster racer.
    const double mean0 = sumAt[0] / countAt[0];
    const double mean50 = sumAt[1] / countAt[1];
    const double mean100 = sumAt[2] / countAt[2];
    EXPECT_GT(mean0, mean50 + 1000);
    EXPECT_GT(mean50, mean100 + 1000);
}

} // namespace
