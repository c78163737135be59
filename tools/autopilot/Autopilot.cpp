/*
 * Steers a skier by searching ahead with a copy of the race's motion. NextMove() compares the live
 * race with the states stored beside the plan and replays the matching move; when neither the
 * current nor the following state fits, PlanFrom() searches again. The Planner tries aims and
 * speed limits for a gate, rolls each out tick by tick through SimTick(), and keeps the first that
 * also leaves the following gates passable. SkiRun() repeats this for a whole run, optionally on a
 * clock it drives itself.
 */
#include "Autopilot.h"

#include <algorithm>
#include <cmath>

#include "race/GameClock.h"

namespace {

// A rollout gives up on a gate after this many ticks (a skier who has
// stopped dead across the slope).
constexpr int kRolloutTicks = 600;
// Gates planned ahead of the one the plan commits to.
constexpr int kPlanDepth = 3;

struct Option {
    float offset;   // crossing point, from the gate's left pole
    float vmax;     // brake above this speed
};

using Sim = CAutopilot::Sim;
using Move = CAutopilot::Move;

// Position to course units: posX = -160 is course x 2.
float CourseX(const SkierMotion& m) { return m.posX / -80; }

// Floats are compared exactly, so the smallest deviation from the plan counts as a mismatch and
// leads to a new search.
bool SameMotion(const Sim& a, const Sim& b)
{
    return a.m.heading == b.m.heading && a.m.speed == b.m.speed && a.m.velX == b.m.velX && a.m.posX == b.m.posX
           && a.m.posY == b.m.posY && a.m.slopeAngle == b.m.slopeAngle && a.m.segment == b.m.segment
           && a.m.segmentEnd == b.m.segmentEnd && a.gate == b.gate && a.phase == b.phase
           && a.bodyPitch == b.bodyPitch;
}

// The input that brings the heading closest to the wanted one.
int SteerTowards(const SkierMotion& m, float wanted)
{
    int best = 0;
    float bestError = 1e9f;
    for (int input : {0, 1, 2}) {
        SkierMotion trial = m;
        tovrel::SteerStep(trial, input);
        const float error = std::fabs(trial.heading - wanted);
        // The margin favours the earlier input: going straight wins unless a turn is better by
        // more than 0.001.
        if (error < bestError - 1e-3f) {
            best = input;
            bestError = error;
        }
    }
    return best;
}

// Depth-first search over the options of successive gates. The rollout counter belongs to the
// caller and is counted up through the reference.
class Planner {
public:
    Planner(const CRace& race, bool tuck, long& rollouts) : m_race(race), m_tuck(tuck), m_rollouts(rollouts) {}

    // Finds moves that pass gate s.gate and leave the next gates passable.
    bool Plan(const Sim& start, std::vector<Move>& moves, std::vector<Sim>& states)
    {
        // With no way through three gates, it settles for two, then one.
        for (int depth = kPlanDepth; depth >= 1; --depth) {
            if (Search(start, start.gate, depth, &moves, &states))
                return true;
        }
        return false;
    }

    // A steering move towards the crossing point of gate k.
    Move Control(const Sim& s, int k, const Option& option) const
    {
        const Gate& g = m_race.m_course.gates[k];
        const bool finish = k == m_race.m_course.gateCount;
        const float x = CourseX(s.m);
        const float targetX = finish ? g.x + 1.5f : g.x + option.offset;
        // Distance to half a unit before the gate line. Gate y and posY have opposite signs: g.y =
        // -100 with posY = 90 leaves 9.5. It stays 0 once that point is passed.
        const float ahead = std::max(0.0f, -g.y - 0.5f - s.m.posY);
        if (finish && m_tuck && s.phase == 0 && s.m.heading == 0 && s.bodyPitch < 30
            && std::fabs(x - targetX) < 2.5f)
            return {0, true};
        // A brake halves the speed but turns a straight run at the finish
        // into a tuck, so never there.
        if (s.m.speed > option.vmax && !(finish && s.m.heading == 0))
            return {0, true};
        // The floors keep the divisions finite for a skier who is nearly stopped. Example: 9.7
        // ahead at speed 0.5 gives 20 ticks, and a target 2 units to the side then asks for
        // heading 320 * 2 / 20 = 32.
        const float ticks = std::max(1.0f, (ahead + 0.3f) / std::max(s.m.speed, 0.05f));
        const float wanted = std::clamp(320 * (targetX - x) / ticks, -96.0f, 96.0f);
        return {static_cast<int8_t>(SteerTowards(s.m, wanted)), false};
    }

private:
    std::vector<Option> Options(int k) const
    {
        // Cross on the side of the gate that faces the next one.
        float direction = 0;
        if (k < m_race.m_course.gateCount)
            direction = m_race.m_course.gates[k + 1].x - m_race.m_course.gates[k].x;
        static const float towardsLeft[] = {0.8f, 1.3f, 1.8f, 2.3f, 0.55f};
        static const float vmaxes[] = {9.0f, 0.3f, 0.2f, 0.12f, 0.06f};
        std::vector<Option> options;
        // Order is preference, since the search takes the first option that works: every offset is
        // tried at the highest speed limit before a lower one. For a next gate on the other side
        // the offset is mirrored, 0.8 becoming 2.2.
        for (float vmax : vmaxes) {
            for (float offset : towardsLeft)
                options.push_back({direction <= 0 ? offset : 3 - offset, vmax});
            if (k == m_race.m_course.gateCount)
                options.resize(options.size() - 4);   // the finish has one aim
        }
        return options;
    }

    // Advances s in place until gate k is judged. Each state is stored before its tick, so
    // states[i] is the one in which moves[i] is to be made.
    bool Rollout(Sim& s, int k, const Option& option, std::vector<Move>* moves, std::vector<Sim>* states)
    {
        ++m_rollouts;
        for (int t = 0; t < kRolloutTicks; ++t) {
            const Move move = s.phase == 0 ? Control(s, k, option) : Move{0, false};
            if (moves) {
                moves->push_back(move);
                states->push_back(s);
            }
            CAutopilot::SimTick(m_race, s, move.steer, move.space);
            if (s.missed)
                return false;
            if (s.gate > k)
                return true;
        }
        return false;
    }

    bool Search(const Sim& s, int k, int depth, std::vector<Move>* moves, std::vector<Sim>* states)
    {
        // Running out of gates counts as success, so the lookahead shrinks by itself near the
        // finish.
        if (k > m_race.m_course.gateCount || depth == 0)
            return true;
        for (const Option& option : Options(k)) {
            Sim next = s;
            std::vector<Move> tryMoves;
            std::vector<Sim> tryStates;
            if (!Rollout(next, k, option, moves ? &tryMoves : nullptr, moves ? &tryStates : nullptr))
                continue;
            // Deeper levels only prove that a way exists; their moves are dropped, and the plan
            // ends at gate k.
            if (!Search(next, k + 1, depth - 1, nullptr, nullptr))
                continue;
            if (moves) {
                *moves = std::move(tryMoves);
                *states = std::move(tryStates);
            }
            return true;
        }
        return false;
    }

    const CRace& m_race;
    bool m_tuck;
    long& m_rollouts;
};

CAutopilot& Shared()
{
    static CAutopilot autopilot;
    return autopilot;
}

} // namespace

CAutopilot::Sim CAutopilot::SimOf(const CRace& race)
{
    Sim s;
    s.m = tovrel::MotionOf(race);
    s.gate = race.m_currentGate;
    s.phase = race.m_phase;
    s.bodyPitch = race.m_bodyPitch;
    return s;
}

// Changes only s and reads the race for its course. The order of the steps matters, because a plan
// stays usable only while its states equal the race's own, tick for tick.
void CAutopilot::SimTick(const CRace& race, Sim& s, int input, bool space)
{
    if (space && s.phase == 0)
        s.phase = 10;
    tovrel::SegmentStep(s.m, race.m_course.segments);
    float cap = tovrel::kSpeedCap;
    if (s.phase == 10) {
        tovrel::CrouchOrBrakeStep(s.m.heading, s.m.brake, s.bodyPitch, s.phase,
                                  s.gate == race.m_course.gateCount);
        // Steering is ignored for this tick. The phase is tested again below because the higher or
        // lower tuck cap applies only if the crouch is still on.
        input = 0;
        if (s.phase == 10)
            cap = tovrel::kTuckSpeedCap;
    }
    tovrel::SteerStep(s.m, input);
    tovrel::PhysicsStep(s.m, cap);
    if (s.gate <= race.m_course.gateCount && s.gate < kGateRecords) {
        const tovrel::GateCall call =
            tovrel::JudgeGate(race.m_course.gates[s.gate], s.gate == race.m_course.gateCount, CourseX(s.m), s.m.posY);
        if (call == tovrel::GateCall::Passed)
            s.gate += 1;
        else if (call == tovrel::GateCall::Missed)
            s.missed = true;
    }
    if (s.gate > race.m_course.gateCount)
        s.passedFinish = true;
    if (s.m.brake > 1)
        s.m.brake = 1;
    tovrel::PositionStep(s.m);
}

bool CAutopilot::PlanFrom(const CRace& race)
{
    ++m_plans;
    m_plan.clear();
    m_states.clear();
    m_next = 0;
    Planner planner(race, m_tuck, m_rollouts);
    const Sim start = SimOf(race);
    if (planner.Plan(start, m_plan, m_states))
        return true;
    // No way through was found: steer for the middle of the gate and hope.
    m_plan = {planner.Control(start, start.gate, Option{1.5f, 9.0f})};
    // A plan of one move: as soon as the skier's state changes, the next call searches again.
    m_states = {start};
    return false;
}

// Asking twice before the same tick gives the same move, because m_next advances only when the
// race has reached the following state. ChooseSteer() and WantsSpace() can therefore both be
// called for one tick.
CAutopilot::Move CAutopilot::NextMove(const CRace& race)
{
    if (race.m_waitingForStart || (race.m_phase != 0 && race.m_phase != 10))
        return {0, false};
    const Sim now = SimOf(race);
    if (m_next < m_states.size() && SameMotion(m_states[m_next], now))
        return m_plan[m_next];
    if (m_next + 1 < m_states.size() && SameMotion(m_states[m_next + 1], now))
        return m_plan[++m_next];
    PlanFrom(race);
    return m_plan[0];
}

int CAutopilot::ChooseSteer(const CRace& race) { return NextMove(race).steer; }

bool CAutopilot::WantsSpace(const CRace& race) { return NextMove(race).space; }

AutopilotResult CAutopilot::SkiRun(CRace& race, int maxTicks, const AutopilotOptions& options)
{
    AutopilotResult result;
    m_tuck = options.tuck;
    m_plan.clear();
    m_states.clear();
    m_next = 0;
    int32_t clockMs = 0;
    if (options.tickClock) {
        // The source refers to a local variable, so it has to be removed before this function
        // returns. After 25 ticks clockMs is 1025, which reads as 1001 s and 25 ms.
        tovrel::SetClockSource([&clockMs] {
            tovrel::TimeStamp t;
            t.seconds = 1000 + clockMs / 1000;
            t.millis = static_cast<uint16_t>(clockMs % 1000);
            return t;
        });
    }
    if (race.m_raceActive && race.m_waitingForStart)
        race.StartClock();
    bool disqualified = false;
    bool finished = false;
    while (result.ticks < maxTicks && race.m_raceActive && !race.m_waitingForStart) {
        const Move move = NextMove(race);
        clockMs += 41;
        race.Step(move.steer, move.space);
        ++result.ticks;
        // Latched, so a miss counts for the whole run even if the race clears its flag later.
        disqualified = disqualified || race.m_disqualified;
        if (!disqualified && race.m_currentGate > race.m_course.gateCount && !finished) {
            finished = true;
            result.time = race.m_finishTime;
        }
    }
    if (options.tickClock)
        tovrel::SetClockSource({});
    result.finished = finished && !disqualified;
    result.disqualified = disqualified;
    // Drops a time taken at the finish if a disqualification followed.
    if (!result.finished)
        result.time = kNoTime;
    return result;
}

int ChooseSteer(const CRace& race) { return Shared().ChooseSteer(race); }

AutopilotResult SkiRun(CRace& race, int maxTicks, const AutopilotOptions& options)
{
    return Shared().SkiRun(race, maxTicks, options);
}
