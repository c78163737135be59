/*
 * Checks course records against the limits and measures the slope. The fault functions judge one
 * record and return the first broken rule as text, or nullptr when there is none. SetCourseBreaks
 * walks a whole course and collects its breaks in a list, using SegmentFault for the profile and
 * the two length functions for the overall limits. The profile sums start at angle 40 and distance
 * 3, where record 0 ends.
 */
#include "race/CourseRules.h"

#include <cmath>

#include "files/Language.h"
#include "files/Translate.h"

using namespace course_limits;

namespace {

// Both ends are included. A NaN makes both comparisons false, so callers testing for !Within
// refuse it.
bool Within(float value, double low, double high) { return value >= low && value <= high; }

} // namespace

const char* SegmentFault(const ProfileSegment& segment, float angle)
{
    if (!Within(segment.length, 0, kMaxLength))
        return N_("segment length out of range");
    if (!Within(angle, kMinAngle - kFloatSlack, kMaxAngle + kFloatSlack))
        return N_("slope angle out of range");
    // Record 0 starts at -25 and would fail here, so only later records may be passed.
    if (!Within(segment.start, 0, kMaxLength * kSegmentCount))
        return N_("segment start out of range");
    if (!Within(segment.shadeR, 0, kMaxShade) || !Within(segment.shadeG, 0, kMaxShade)
        || !Within(segment.shadeB, 0, kMaxShade))
        return N_("snow shade out of range");
    return nullptr;
}

const char* GateFault(const Gate& previous, const Gate& gate)
{
    if (!Within(gate.x, kMinLeftPole, kMaxLeftPole))
        return N_("gate outside the fences");
    // The first test is needed because a gap of exactly 0 would pass the range check. It is
    // negated so that a NaN is refused too.
    if (!(gate.y < previous.y) || !Within(previous.y - gate.y, 0, kMaxGateDistance + kFloatSlack))
        return N_("gate not below the one before it");
    return nullptr;
}

const char* TreeFault(const Tree& tree)
{
    if (!Within(tree.x, -kMaxTreeX, kMaxTreeX) || !Within(tree.y, -kMaxTreeDepth, kMaxTreeDepth))
        return N_("tree off the slope");
    // Tiers are whole numbers kept in a float: 2.5 is within range but differs from its floor of
    // 2, so it is refused.
    if (!Within(tree.tiers, 1, kMaxTreeTiers) || tree.tiers != std::floor(tree.tiers))
        return N_("tree tiers out of range");
    if (!Within(tree.rotZ, -kMaxTreeTurn, kMaxTreeTurn) || !Within(tree.rotX, -kMaxTreeTurn, kMaxTreeTurn)
        || !Within(tree.rotY, -kMaxTreeTurn, kMaxTreeTurn))
        return N_("tree turn out of range");
    if (tree.variant < 1 || tree.variant > kTreeVariants)
        return N_("tree variant out of range");
    return nullptr;
}

// Course y falls downhill, so -y is the distance covered. If segment 1 is 10 long and changes the
// angle by 5, y = -3 still gives 40 and y = -13 gives 45. Beyond the last segment the final angle
// is kept.
float SlopeAngleAt(const Course& course, float y)
{
    float angle = 40;
    float end = 3;
    for (int i = 1; i < kSegmentCount && -y > end; ++i) {
        end += course.segments[i].length;
        angle += course.segments[i].angleChange;
    }
    return angle;
}

float SlopeLength(const Course& course)
{
    float end = 3;
    for (int i = 1; i < kSegmentCount; ++i)
        end += course.segments[i].length;
    return end;
}

float FinishDistance(const Course& course)
{
    // A count outside the array gives 0 instead of reading past the records.
    if (course.gateCount < 0 || course.gateCount >= kGateRecords)
        return 0;
    return -course.gates[course.gateCount].y;
}

std::vector<CourseBreak> SetCourseBreaks(const Course& course)
{
    std::vector<CourseBreak> breaks;
    const auto add = [&breaks](int gate, const std::string& reason) { breaks.push_back({gate, reason}); };
    const int count = course.gateCount;
    // The loop below indexes gates by this count, so a bad one is reported alone and ends the
    // check.
    if (count < 1 || count > kGateRecords - 1) {
        add(0, tovrel::FormatText(_("A course holds 1 to %d gates."), {std::to_string(kGateRecords - 1)}));
        return breaks;
    }

    // Each pass adds at most one break: once a test fails, the remaining ones are skipped for that
    // gate.
    for (int i = 1; i <= count; ++i) {
        const Gate& previous = course.gates[i - 1];
        const Gate& gate = course.gates[i];
        const bool finish = i == count;
        if (!Within(gate.x, kMinLeftPole, kMaxLeftPole)) {
            add(i, finish ? std::string(_("The finish stands outside the fences."))
                          : tovrel::FormatText(_("Gate %d stands outside the fences."), {std::to_string(i)}));
            continue;
        }
        const float gap = previous.y - gate.y;
        // Written as a negation so that a NaN gap is caught here as well as a zero or negative
        // one.
        if (!(gap > 0)) {
            // Dragged past its neighbour: the gate that moved is the one
            // out of order, whichever side it came from.
            if (finish)
                add(i - 1, tovrel::FormatText(_("Gate %d stands behind the finish."), {std::to_string(i - 1)}));
            else if (i == 1)
                add(i, tovrel::FormatText(_("Gate %d stands above the start."), {std::to_string(i)}));
            else
                add(i, tovrel::FormatText(_("Gate %d crosses gate %d: gates follow one another down the slope."), {std::to_string(i), std::to_string(i - 1)}));
            continue;
        }
        // The slack forgives float rounding: a gap of 1.995 passes, one of 1.98 does not.
        if (gap < kMinGateGap - kFloatSlack) {
            add(i, finish ? std::string(_("The finish stands too close below the last gate."))
                          : tovrel::FormatText(_("Gate %d stands too close below the gate before it."), {std::to_string(i)}));
            continue;
        }
        if (gap > kMaxGateDistance) {
            add(i, tovrel::FormatText(_("Gate %d stands too far below the gate before it."), {std::to_string(i)}));
            continue;
        }
        // Gate 1 is exempt, having only the start before it. A gap of 3 allows a swing of 12. Left
        // poles span at most 19 between the fences, so this rule can only bite when the gap is
        // under 4.75.
        if (i > 1 && std::fabs(gate.x - previous.x) > kMaxSwingPerGap * gap + kFloatSlack)
            add(i, finish ? std::string(_("The finish lies too far to the side of the last gate."))
                          : tovrel::FormatText(_("Gate %d lies too far to the side of the gate before it."), {std::to_string(i)}));
    }

    if (count < kMinSetGates)
        add(0, tovrel::FormatText(_("Too few gates: a course needs at least %d."), {std::to_string(kMinSetGates)}));
    float angle = 40;
    for (int i = 1; i < kSegmentCount; ++i) {
        angle += course.segments[i].angleChange;
        // The angles accumulate, so one bad segment can spoil those after it; a single report
        // covers the whole profile.
        if (SegmentFault(course.segments[i], angle)) {
            add(0, _("The slope's profile is out of the game's limits."));
            break;
        }
    }
    const float finish = FinishDistance(course);
    const float slope = SlopeLength(course);
    if (finish > kMaxCourseLength + kFloatSlack)
        add(0, tovrel::FormatText(_("The course is too long: the finish lies %d m below the start, at most %d."), {std::to_string(static_cast<int>(finish)), std::to_string(static_cast<int>(kMaxCourseLength))}));
    // A finish at 600 needs a slope of at least 630. The negated form also reports a slope whose
    // length is NaN.
    if (!(slope >= finish + kRunOut - kFloatSlack))
        add(0, tovrel::FormatText(_("The slope ends too soon: it must run on %d m past the finish."), {std::to_string(static_cast<int>(kRunOut))}));
    if (!(slope <= kMaxSlopeLength + kFloatSlack))
        add(0, tovrel::FormatText(_("The slope is too long: at most %d m."), {std::to_string(static_cast<int>(kMaxSlopeLength))}));
    return breaks;
}
