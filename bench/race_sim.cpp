// Measures the race simulation without drawing: ticks per second of a run
// steered by the autopilot on a 40-gate course, and how many of 1,000
// generated courses the autopilot finishes. Prints both; not a test.
#include <chrono>
#include <cstdio>

#include "Autopilot.h"
#include "Courses.h"
#include "race/GameRandom.h"
#include "race/Race.h"
#include "modes/RaceMode.h"

namespace {

void StartRun(CRace& race)
{
    CRacer racer;
    racer.m_isPlayer = true;
    racer.m_firstName = "TRAINING";
    race.BeginRun(racer);
    race.PrepareRace();
    race.m_raceActive = true;
}

} // namespace

int main()
{
    using Clock = std::chrono::steady_clock;

    // Ticks per second: repeated runs over one 40-gate race course.
    {
        CRace race;
        tovrel::SeedRandom(4242);
        GenerateCourse(race, 2, 2, 2, 40);
        CAutopilot autopilot;
        long ticks = 0;
        long runs = 0;
        const auto begin = Clock::now();
        double seconds = 0;
        while (seconds < 2.0) {
            SetRaceMode(race, 2);
            StartRun(race);
            ticks += autopilot.SkiRun(race, 20000).ticks;
            ++runs;
            seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        }
        std::printf("race_sim: %.0f ticks per second (autopilot steering, 40-gate course, %ld runs)\n",
                    ticks / seconds, runs);
    }

    // Finishing rate over 1,000 generated Training courses: every slope and
    // rhythm, gate counts 5..59.
    {
        CRace race;
        CAutopilot autopilot;
        int finished = 0;
        int disqualified = 0;
        const int courses = 1000;
        const auto begin = Clock::now();
        long ticks = 0;
        for (int n = 0; n < courses; ++n) {
            tovrel::SeedRandom(static_cast<uint32_t>(1000 + n));
            const int slope = 1 + n % 3;
            const int turns = 1 + (n / 3) % 3;
            const int gates = 5 + static_cast<int>(55 * tovrel::RandomFraction());
            GenerateCourse(race, 1, slope, turns, gates);
            StartRun(race);
            const AutopilotResult result = autopilot.SkiRun(race, 20000);
            ticks += result.ticks;
            if (result.finished)
                ++finished;
            else {
                if (result.disqualified)
                    ++disqualified;
                std::printf("  not finished: seed %d slope %d turns %d gates %d (%s)\n", 1000 + n, slope, turns,
                            gates, result.disqualified ? "missed a gate" : "out of ticks");
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        std::printf("race_sim: autopilot finished %d of %d generated courses (%.1f %%), %d missed a gate; "
                    "%.1f s, %.0f ticks per second, %ld plans, %ld rollouts\n",
                    finished, courses, 100.0 * finished / courses, disqualified, seconds, ticks / seconds,
                    autopilot.plans(), autopilot.rollouts());
    }
    return 0;
}
