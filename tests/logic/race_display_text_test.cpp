// The in-race display's readouts, from the simulation's own numbers: the
// speed in km/h (one unit a metre, 41 ms a tick) and the gate to pass.
#include <gtest/gtest.h>

#include "race/Race.h"

namespace {

TEST(DisplayText, SpeedIsUnitsPerTickInKilometresPerHour)
{
    const struct {
        float speed;
        const char* text;
    } cases[] = {
        {0.0f, "0 km/h"},
        {0.4f, "35 km/h"},     // the cap skiing upright: 9.76 m/s
        {0.6f, "53 km/h"},     // the cap in a tuck
        {0.01f, "1 km/h"},     // 0.88 rounds up
        {-0.2f, "0 km/h"},     // never a negative speed shown
    };
    CRace race;
    for (const auto& c : cases) {
        race.m_speed = c.speed;
        EXPECT_EQ(race.SpeedText(), c.text) << c.speed;
    }
}

TEST(DisplayText, GateCountsFromOneToTheFinishAndStaysInRange)
{
    const struct {
        int current, count;
        const char* text;
    } cases[] = {
        {1, 24, "Gate 1 / 24"}, {7, 24, "Gate 7 / 24"}, {24, 24, "Gate 24 / 24"},
        {25, 24, "Gate 24 / 24"},   // past the finish line
        {0, 5, "Gate 1 / 5"},
    };
    CRace race;
    for (const auto& c : cases) {
        race.m_currentGate = c.current;
        race.m_course.gateCount = c.count;
        EXPECT_EQ(race.GateCountText(), c.text);
    }
}

} // namespace
