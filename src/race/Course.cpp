/*
 * Builds a random course in m_course: the slope profile, the gates and the trees. All of it draws
 * on the one shared generator, so the order and number of draws decide what a given seed produces.
 * GenerateGates reads gateCount to find the finish record, so the count must be set before it
 * runs. In practice, the training settings narrow the slope and turn ranges.
 */
#include <cmath>

#include "race/CourseRules.h"
#include "race/GameRandom.h"
#include "race/Race.h"

using tovrel::RandomFraction;

namespace {
constexpr long kMaxRedraws = 1L << 22;
} // namespace

bool CRace::SetGateCount(int n)
{
    // Record 0 is the start, so the last usable index is kGateRecords - 1. A refused number leaves
    // the old count standing.
    if (n < 1 || n > kGateRecords - 1)
        return false;
    m_course.gateCount = n;
    return true;
}

void CRace::GenerateProfile()
{
    // This record runs from -25 for 28 and so ends at 3, which is why the sums below begin at
    // angle 40 and distance 3.
    m_course.segments[0] = {40, 28, -25, 0.85f, 0.85f, 0.85f};
    float lower = 35;
    float upper = 50;
    if (m_rules.practice && m_trainingSlope == 1)
        upper = 45;
    if (m_rules.practice && m_trainingSlope == 3)
        lower = 40;
    float angle = 40;
    float distance = 3;
    for (int i = 1; i < kSegmentCount; ++i) {
        float change = 30 * RandomFraction() - 15;
        // The change is redrawn, not clamped. From 40 with an upper limit of 45, only changes of
        // -5 to 5 are taken.
        while (angle + change < lower || angle + change > upper)
            change = 30 * RandomFraction() - 15;
        angle += change;
        const float length = 12 * RandomFraction() + 2;
        distance += length;
        const float shade = static_cast<float>((50 - angle) / 45 + 0.85);
        m_course.segments[i] = {change, length, distance - length, shade, shade, shade};
    }
}

void CRace::GenerateGates()
{
    m_course.gates[0] = {0, 0, 0, 0, 0, 0};
    m_course.gates[1] = {-1, -10, 0, 0, 0, 0};
    const bool training = m_rules.practice;
    int i = 2;
    int retries = 0;
    long redraws = 0;
    while (i <= m_course.gateCount && i < kGateRecords) {
        Gate& gate = m_course.gates[i];
        const Gate& previous = m_course.gates[i - 1];
        gate.swayL = gate.swayR = gate.swayDirL = gate.swayDirR = 0;
        const float f = RandomFraction();
        // Gates swing from side to side: after x = 2 an ordinary gate falls between 1 and -6.
        const bool fromRight = previous.x >= 0;
        if (training && m_trainingTurns == 1)
            gate.x = fromRight ? -1 - 6 * f : 1 + 6 * f;
        else if (training && m_trainingTurns == 3)
            gate.x = fromRight ? 1 - 5 * f : 5 * f - 1;
        else
            gate.x = fromRight ? 1 - 7 * f : 7 * f - 1;
        gate.y = previous.y - (2 * RandomFraction() + 4);
        if (i == m_course.gateCount) {
            // The finish lies straight below the last gate.
            gate.x = previous.x;
            gate.y = gate.y - 3;
            retries = 0;
        }
        // The finish has d = 0 and counts as awkward, but its retries were just cleared, so it is
        // accepted at once.
        const float d = std::fabs(previous.x - gate.x);
        if (d > 8 || d < 1.5f)
            retries += 1;
        else
            retries = 0;
        // One awkward offset is allowed, never two in a row. The game's
        // generator always comes up with a fitting gate soon; a rigged one
        // that never does must not lock the game up, so after very many
        // redraws the gate is taken as it is.
        if (retries >= 2 && ++redraws < kMaxRedraws) {
            retries -= 1;
        } else {
            i += 1;
            redraws = 0;
        }
    }
}

void CRace::GenerateTrees()
{
    for (Tree& tree : m_course.trees) {
        // Cut to whole tiers, 2 to 4, with 5 only when the draw is exactly 1.
        tree.tiers = static_cast<float>(static_cast<int>(3 * RandomFraction() + 2));
        tree.variant = static_cast<int32_t>(3 * RandomFraction() + 1);
        tree.y = -400 * RandomFraction();
        tree.x = 10 * RandomFraction() + 15;
        if (10 * RandomFraction() + 1 < 5)
            tree.x = -tree.x;
        tree.rotZ = 180 * RandomFraction();
        tree.rotY = 10 * RandomFraction();
        tree.rotX = 10 * RandomFraction();
    }
}

float CRace::SlopeAngleAt(float y) const
{
    // Without the leading colons the name would find this member instead of the free function.
    return ::SlopeAngleAt(m_course, y);
}
