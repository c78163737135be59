// Course files: whatever the bytes, the read ends, stays inside the arrays
// and leaves a course a run can finish: every gate strictly below the one
// before, poles on the slope, segment lengths and angles finite and in range,
// and the whole course taken by the course check a kept season applies too.
// A course the game writes must read back the same. The same bytes as a
// file of the player's courses/ (from other people): taken only whole and
// keeping every rule the editor keeps, else refused with one line saying
// why and nothing to ski.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "modes/CourseFile.h"
#include "race/GameRandom.h"
#include "race/Race.h"

using tovrel::fuzz::ScratchFile;

namespace {

void CheckTaken(const CRace& race, const CourseFileReport& report)
{
    std::string why;
    FUZZ_CHECK(CheckCourse(race.m_course.segments, race.m_course.gates, race.m_course.gateCount, race.m_course.trees, why));
    FUZZ_CHECK(race.m_course.gateCount >= 1 && race.m_course.gateCount < kGateRecords);
    FUZZ_CHECK(report.gateLines == race.m_course.gateCount - 1);
    FUZZ_CHECK(report.profileLines >= 0 && report.profileLines < kSegmentCount);
    for (int j = 2; j <= race.m_course.gateCount; ++j) {
        const Gate& gate = race.m_course.gates[j];
        FUZZ_CHECK(std::isfinite(gate.x) && std::fabs(gate.x) <= course_limits::kMaxGateX);
        FUZZ_CHECK(std::isfinite(gate.y) && gate.y < race.m_course.gates[j - 1].y);
    }
    for (int i = 1; i <= report.profileLines; ++i) {
        const ProfileSegment& segment = race.m_course.segments[i];
        FUZZ_CHECK(std::isfinite(segment.length) && segment.length >= 0
                   && segment.length <= course_limits::kMaxLength);
        FUZZ_CHECK(std::isfinite(segment.angleChange)
                   && std::fabs(segment.angleChange) <= course_limits::kMaxAngle - course_limits::kMinAngle);
        FUZZ_CHECK(std::isfinite(segment.start));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile input(".dat");
    static ScratchFile rewritten(".dat");
    static CRace race;
    static CRace again;
    // A file holds no trees: the ones generated here stay for every read.
    static const bool planted = [] {
        tovrel::SeedRandom(1);
        race.GenerateTrees();
        again.GenerateTrees();
        return true;
    }();
    (void)planted;

    const std::string& path = input.Hold(data, size);
    {
        static Course own;
        std::string why;
        const bool taken = ReadPlayerCourse(path, own, why);
        FUZZ_CHECK(taken == why.empty());
        FUZZ_CHECK(why.find('\n') == std::string::npos && why.size() < 200);
        FUZZ_CHECK(taken == SetCourseBreaks(own).empty());
        if (taken) {
            // What a friend's file holds is what the editor would have let
            // him save: written again, it reads back whole.
            FUZZ_CHECK(WriteCourseFile(rewritten.Path(), own));
            static Course back;
            FUZZ_CHECK(ReadPlayerCourse(rewritten.Path(), back, why));
            FUZZ_CHECK(back.gateCount == own.gateCount);
        }
    }
    const CourseFileReport report = ReadCourseFile(path, race.m_course);
    FUZZ_CHECK(report.opened);
    CheckTaken(race, report);

    // What the writer makes of the course is a good file with the same gates.
    FUZZ_CHECK(WriteCourseFile(rewritten.Path(), race.m_course));
    const CourseFileReport back = ReadCourseFile(rewritten.Path(), again.m_course);
    FUZZ_CHECK(back.complete && back.skippedLines == 0 && back.excessLines == 0);
    CheckTaken(again, back);
    FUZZ_CHECK(again.m_course.gateCount == race.m_course.gateCount);
    // Three decimals are kept: half the last decimal, plus the rounding of a
    // float near 50 on both sides of the text (x = 0.0015f reads back 0.002f,
    // a hair more than 0.0005 away).
    for (int j = 2; j <= race.m_course.gateCount; ++j) {
        const double x = race.m_course.gates[j].x;
        const double tolerance = 0.0005 + 2 * FLT_EPSILON * std::fmax(1.0, std::fabs(x));
        FUZZ_CHECK(std::fabs(again.m_course.gates[j].x - x) <= tolerance);
    }
    return 0;
}
