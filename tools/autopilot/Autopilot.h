#pragma once
#include <cstdint>
#include <vector>

#include "race/Motion.h"
#include "race/Race.h"

// The autopilot: chooses the steering input of every tick from the course
// ahead and skis the race's own physics through every gate. It plans with the
// same step functions the race runs, so a plan is skied exactly as planned.

struct AutopilotResult {
    bool finished = false;       // the finish line was passed
    bool disqualified = false;   // a gate (or the finish) was missed
    int32_t time = kNoTime;      // the run's time in ms (kNoTime unless finished)
    int ticks = 0;               // ticks from the start until the run was booked
};

struct AutopilotOptions {
    // Drive the game clock by 41 ms per tick while the run is skied (and
    // restore the real clock afterwards), so times are game time. Turn off
    // when the caller injects a clock of its own.
    bool tickClock = true;
    // Crouch into a tuck on the straight to the finish.
    bool tuck = true;
};

class CAutopilot {
public:
    // The steering input for the race's next tick: 0 none, 1 left, 2 right.
    int ChooseSteer(const CRace& race);
    // Whether to press Space before the next tick (a tuck on the final
    // straight, or a brake to slow down for a tight turn).
    bool WantsSpace(const CRace& race);

    // Skis the run the race has been set up for (BeginRun done, race active):
    // starts the clock if it waits, runs ticks and the frames drawn for them
    // until the run has been booked by EndRun or maxTicks have passed.
    AutopilotResult SkiRun(CRace& race, int maxTicks, const AutopilotOptions& options = {});

    // Planner statistics, for benchmarks.
    long plans() const { return m_plans; }
    long rollouts() const { return m_rollouts; }

    // One tick of the planner's model of a run (phase 0 skiing, or the
    // crouch-or-brake phase after Space). Public for the tests that check
    // the model against the race.
    struct Sim {
        SkierMotion m;
        int gate = 1;           // next gate to judge
        int phase = 0;          // 0 skiing, 10 crouch or brake
        float bodyPitch = 0;
        bool passedFinish = false;
        bool missed = false;
    };
    static Sim SimOf(const CRace& race);
    static void SimTick(const CRace& race, Sim& s, int input, bool space);

    struct Move {
        int8_t steer;
        bool space;
    };

private:
    bool PlanFrom(const CRace& race);
    Move NextMove(const CRace& race);

    std::vector<Move> m_plan;     // moves of the plan in hand
    std::vector<Sim> m_states;    // the state each move is planned for
    size_t m_next = 0;
    bool m_tuck = true;
    long m_plans = 0;
    long m_rollouts = 0;
};

// Convenience wrappers around one shared autopilot.
int ChooseSteer(const CRace& race);
AutopilotResult SkiRun(CRace& race, int maxTicks, const AutopilotOptions& options = {});
