// Shared by the race tests: a race object on the heap with a plain course,
// an injected clock, a scripted random source and a temporary working folder.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <string>

#include "Driver.h"   // TempDir
#include "race/GameClock.h"
#include "race/GameRandom.h"
#include "race/Race.h"
#include "modes/RaceMode.h"

namespace race_test {

// The game clock under the test's control, in milliseconds.
class FakeClock {
public:
    FakeClock()
    {
        tovrel::SetClockSource([this] {
            tovrel::TimeStamp t;
            t.seconds = static_cast<int32_t>(100000 + m_ms / 1000);
            t.millis = static_cast<uint16_t>(m_ms % 1000);
            return t;
        });
    }
    ~FakeClock() { tovrel::SetClockSource({}); }
    void Set(long ms) { m_ms = ms; }
    void Advance(long ms) { m_ms += ms; }

private:
    long m_ms = 0;
};

// Random values handed out in the order given (then 0), and a count of draws.
class ScriptedRandom {
public:
    ScriptedRandom()
    {
        tovrel::SetRandomSource([this] {
            ++draws;
            if (values.empty())
                return fallback;
            const int v = values.front();
            values.pop_front();
            return v;
        });
    }
    ~ScriptedRandom() { tovrel::SetRandomSource({}); }
    std::deque<int> values;
    int fallback = 0;
    int draws = 0;
};

// A straight course on a constant 40 degree slope with gates given by x and
// the distance from the gate before (gate 1 stays at (-1, -10)).
inline void PlainCourse(CRace& race, int gateCount, float gap = 5, float x = -1)
{
    race.m_course.segments[0] = {40, 28, -25, 0.85f, 0.85f, 0.85f};
    for (int i = 1; i < kSegmentCount; ++i)
        race.m_course.segments[i] = {0, 10, 3 + 10.0f * (i - 1), 0.85f, 0.85f, 0.85f};
    race.m_course.gates[0] = {0, 0, 0, 0, 0, 0};
    race.m_course.gates[1] = {-1, -10, 0, 0, 0, 0};
    for (int i = 2; i <= gateCount; ++i)
        race.m_course.gates[i] = {x, race.m_course.gates[i - 1].y - gap, 0, 0, 0, 0};
    race.m_course.gateCount = gateCount;
}

inline CRacer Racer(const std::string& first = "TRAINING", const std::string& surname = "")
{
    CRacer r;
    r.m_isPlayer = true;
    r.m_firstName = first;
    r.m_surname = surname;
    return r;
}

// A race object with a plain 10-gate course, its run begun and prepared.
class RaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tovrel::SeedRandom(12345);
        race = std::make_unique<CRace>();
        SetRaceMode(*race, 2);
        race->m_runNumber = 1;
        PlainCourse(*race, 10);
        race->BeginRun(Racer());
        race->PrepareRace();
        race->m_raceActive = true;
    }

    // Enter at the clock's 0, then the 20 ticks of the push-off.
    void StartAndPushOff()
    {
        clock.Set(0);
        race->StartClock();
        for (int i = 0; i < 20; ++i)
            Tick(0);
    }

    // A timer tick: the whole of it, the skier moved.
    void Tick(int steer)
    {
        clock.Advance(41);
        race->Step(steer);
    }

    // Puts the skier at course x on the line of gate k.
    void AtGate(int k, float x)
    {
        race->m_currentGate = k;
        race->m_posX = x * -80;
        race->m_posY = -race->m_course.gates[k].y;
    }

    FakeClock clock;
    std::unique_ptr<CRace> race;
};

// A test that works in a fresh temporary folder with a data/ folder in it
// and the player's folder at player/.
class InTempFolder {
public:
    InTempFolder()
    {
        char old[4096];
        if (getcwd(old, sizeof old))
            m_old = old;
        EXPECT_EQ(chdir(m_dir.Path().c_str()), 0);
        EXPECT_EQ(mkdir("data", 0755), 0);
        // The player's files go to player/ inside it, made on the first save.
        tovrel::SetPlayerFolder(m_dir.File("player"));
    }
    ~InTempFolder()
    {
        tovrel::SetPlayerFolder("");
        if (!m_old.empty()) {
            EXPECT_EQ(chdir(m_old.c_str()), 0);
        }
    }
    std::string Path(const std::string& relative) const { return m_dir.File(relative); }

private:
    tovrel::test::TempDir m_dir;
    std::string m_old;
};

inline std::string Fixture(const std::string& relative)
{
    return std::string(TOVREL_FIXTURES_DIR) + "/" + relative;
}

} // namespace race_test
