#include <climits>
#include <cmath>
#include <cstdlib>

#include "race/GameRandom.h"
#include "session/TovrelDoc.h"

// The computer racers do not ski: their time for a run is worked out at once
// from the course, the slope, their rating and a few random draws.
namespace {

// Float to whole milliseconds, toward zero as the times are kept; held at the
// ends of int so that no course, however odd, can overflow the sum.
int32_t Truncate(double value)
{
    if (!(value == value))
        return 0;
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= INT_MIN + 1)
        return INT_MIN + 1;   // keeps std::abs defined
    return static_cast<int32_t>(value);
}

} // namespace

void CTovrelDoc::SimulateRun(int index)
{
    CRace& race = m_race;
    if (index < 1 || index >= kFieldSize)
        return;
    CRacer& racer = race.m_field[index];
    const auto draw = [this] {
        m_random = tovrel::RandomFraction();
        return static_cast<double>(m_random);
    };

    int gateCount = race.m_course.gateCount;
    if (gateCount > kGateRecords - 1)
        gateCount = kGateRecords - 1;

    // The start allowance comes from whatever fraction was drawn last.
    int32_t t = Truncate(m_random * 100.0 + 300.0);
    int32_t split = 0;
    for (int i = 1; i <= gateCount - 1; ++i) {
        const Gate& upper = race.m_course.gates[i];
        const Gate& lower = race.m_course.gates[i + 1];
        const double dx = static_cast<double>(upper.x) - lower.x;
        const double dy = static_cast<double>(upper.y) - lower.y;
        t = Truncate(t + static_cast<double>(Truncate(115.0 * std::sqrt(dx * dx + dy * dy))));

        const double f1 = draw();
        t = Truncate(t + (100.0 - racer.m_rating * f1 * 0.75 + 25.0) * 5.0);

        const int lateral = std::abs(Truncate(dx));
        const double f2 = draw();
        if (lateral < 3)
            t = Truncate(t - static_cast<double>(Truncate(lateral * 200.0 * f2)));
        if (lateral < 1.5) {
            const double f3 = draw();
            t = Truncate(t - static_cast<double>(Truncate(lateral * 1200.0 * f3)));
        }
        if (lateral > 10)
            t = Truncate(t + static_cast<double>(Truncate(lateral * 500.0 * f2)));

        const double angle = race.SlopeAngleAt(upper.y);
        draw();   // f4: only the finish allowance below reads it
        t = Truncate(t + (40.0 - angle) * 20.0);

        if (i == race.m_course.gateCount / 2)
            split = Truncate(static_cast<double>(t) + racer.m_time);
    }
    t = Truncate(t + m_random * 100.0 + 300.0);

    const double f5 = draw();
    if (f5 * 100.0 < 15.0)
        t = kNoTime;

    racer.m_runsDone += 1;
    if (t == kNoTime) {
        racer.m_time = kNoTime;   // a failed run drops the earlier runs too
        return;
    }
    racer.m_time = Truncate(static_cast<double>(racer.m_time) + t);
    if (racer.m_time < race.m_bestTime) {
        race.m_bestTime = racer.m_time;
        race.m_bestSplit = split;
        if (race.m_runNumber == 2)
            race.m_leaderFirstRun = racer.m_time - t;
    }
}
