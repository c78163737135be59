// The golden replay: a generated Training course, a fixed script of inputs
// and a clock that moves 41 ms a tick give the same run every time: the
// same positions, the same gates at the same ticks, the same times.
//
// The stored run is tests/fixtures/replay/training_seed4711.txt. After an
// intended change to the physics, write a new one with
//     TOVREL_WRITE_REPLAY=/tmp/replay.txt tovrel_logic_tests --gtest_filter='ReplayTest.*'
// (the script is skied by the autopilot then), check it and copy it over.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "race_support.h"
#include "modes/RaceMode.h"

namespace race_test {
namespace {

constexpr uint32_t kSeed = 4711;
constexpr int kSlope = 2;
constexpr int kTurns = 1;
constexpr int kGates = 12;

struct Record {
    std::vector<std::string> states;   // "tick gate phase posX posY heading speed"
    std::vector<std::string> gates;    // "gate <n> tick <t>"
    int split = kNoTime;
    int finish = kNoTime;
    int best = kNoTime;
    std::string inputs;
};

std::string StateLine(int tick, const CRace& r)
{
    char line[160];
    std::snprintf(line, sizeof line, "%d %d %d %.4f %.4f %.0f %.5f", tick, r.m_currentGate, r.m_phase,
                  r.m_posX / -80, r.m_posY, r.m_heading, r.m_speed);
    return line;
}

// Skis the course with the script (or, when the script is empty, with the
// autopilot, recording its inputs into the script).
Record Ski(const std::string& script)
{
    tovrel::SeedRandom(kSeed);
    auto race = std::make_unique<CRace>();
    SetRaceMode(*race, 1);
    race->m_runNumber = 1;
    race->m_trainingSlope = kSlope;
    race->m_trainingTurns = kTurns;
    race->GenerateProfile();
    race->SetGateCount(kGates);
    race->GenerateGates();
    race->GenerateTrees();
    race->BeginRun(Racer());
    race->PrepareRace();
    race->m_raceActive = true;

    FakeClock clock;
    clock.Set(0);
    race->StartClock();
    CAutopilot autopilot;
    Record rec;
    const bool record = script.empty();
    for (size_t tick = 1; record || tick <= script.size(); ++tick) {
        int steer = 0;
        bool space = false;
        if (record) {
            steer = autopilot.ChooseSteer(*race);
            space = autopilot.WantsSpace(*race);
            rec.inputs += static_cast<char>((space ? 'a' : '0') + steer);
        } else {
            const char c = script[tick - 1];
            space = c >= 'a';
            steer = c - (space ? 'a' : '0');
        }
        const int gate = race->m_currentGate;
        clock.Advance(41);
        race->Step(steer, space);
        if (race->m_currentGate != gate && !race->m_waitingForStart)
            rec.gates.push_back("gate " + std::to_string(gate) + " tick " + std::to_string(tick));
        if (race->m_splitTime != kNoTime)
            rec.split = race->m_splitTime;
        if (tick % 10 == 0 || race->m_currentGate != gate)
            rec.states.push_back(StateLine(static_cast<int>(tick), *race));
        if (race->m_waitingForStart) {   // the run was booked; Training waits again
            rec.finish = race->m_finishTime;
            rec.best = race->m_bestTime;
            break;
        }
        if (record && tick > 5000)
            break;
    }
    return rec;
}

std::string Text(const Record& rec)
{
    std::ostringstream out;
    out << "# Golden replay: Training course, seed " << kSeed << ", slope " << kSlope << ", turns " << kTurns
        << ", " << kGates << " gates; 41 ms a tick.\n";
    out << "# inputs: 0 none, 1 left, 2 right; a, b, c the same with Space pressed before the tick.\n";
    out << "inputs " << rec.inputs << "\n";
    out << "# state: tick, next gate, phase, course x, distance, heading, speed\n";
    for (const std::string& s : rec.states)
        out << "state " << s << "\n";
    for (const std::string& g : rec.gates)
        out << g << "\n";
    out << "split " << rec.split << "\nfinish " << rec.finish << "\nbest " << rec.best << "\n";
    return out.str();
}

Record Parse(const std::string& path)
{
    Record rec;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "inputs")
            words >> rec.inputs;
        else if (key == "state")
            rec.states.push_back(line.substr(6));
        else if (key == "gate")
            rec.gates.push_back(line);
        else if (key == "split")
            words >> rec.split;
        else if (key == "finish")
            words >> rec.finish;
        else if (key == "best")
            words >> rec.best;
    }
    return rec;
}

// States agree when tick, gate and phase are equal and the numbers agree to
// well below anything a player could see.
void ExpectSameState(const std::string& want, const std::string& got)
{
    std::istringstream a(want);
    std::istringstream b(got);
    int t1, g1, p1, t2, g2, p2;
    double x1, y1, h1, s1, x2, y2, h2, s2;
    a >> t1 >> g1 >> p1 >> x1 >> y1 >> h1 >> s1;
    b >> t2 >> g2 >> p2 >> x2 >> y2 >> h2 >> s2;
    EXPECT_EQ(t1, t2) << want << " | " << got;
    EXPECT_EQ(g1, g2) << want << " | " << got;
    EXPECT_EQ(p1, p2) << want << " | " << got;
    EXPECT_NEAR(x1, x2, 2e-3) << want << " | " << got;
    EXPECT_NEAR(y1, y2, 2e-3) << want << " | " << got;
    EXPECT_EQ(h1, h2) << want << " | " << got;
    EXPECT_NEAR(s1, s2, 1e-4) << want << " | " << got;
}

TEST(ReplayTest, StoredRunIsSkiedAgainExactly)
{
    if (const char* out = std::getenv("TOVREL_WRITE_REPLAY")) {
        const Record fresh = Ski("");
        std::ofstream(out) << Text(fresh);
        std::printf("replay written to %s\n", out);
    }
    const Record want = Parse(Fixture("replay/training_seed4711.txt"));
    ASSERT_FALSE(want.inputs.empty());
    ASSERT_EQ(want.gates.size(), static_cast<size_t>(kGates));   // every gate and the finish

    const Record got = Ski(want.inputs);
    ASSERT_EQ(got.states.size(), want.states.size());
    for (size_t i = 0; i < want.states.size(); ++i)
        ExpectSameState(want.states[i], got.states[i]);
    EXPECT_EQ(got.gates, want.gates);
    EXPECT_EQ(got.split, want.split);
    EXPECT_EQ(got.finish, want.finish);
    EXPECT_EQ(got.best, want.best);
    EXPECT_LT(got.finish, kNoTime);

    // ... and again, to the last bit.
    const Record again = Ski(want.inputs);
    EXPECT_EQ(again.states, got.states);
    EXPECT_EQ(again.finish, got.finish);
}

} // namespace
} // namespace race_test
