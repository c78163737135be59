#pragma once
#include <string>

#include "race/Race.h"

// Course files: a profile section of "length,angle" lines and a gate section
// of "x,distance" lines, each ended by an "end" line.

// What a read made of a file, so callers and tests can tell a damaged file
// from a good one. The race always ends up with a complete, skiable course.
struct CourseFileReport {
    bool opened = false;         // the file could be opened
    bool complete = false;       // both sections were ended by their "end" line
    int profileLines = 0;        // profile records taken
    int gateLines = 0;           // gate records taken (the last is the finish)
    int skippedLines = 0;        // lines left out: no comma, not numbers, out of range, too long
    int excessLines = 0;         // well-formed lines beyond what the arrays hold
};

// Replaces the race's profile and gates (records 0..m_gateCount) with the
// file's. Whatever the file holds, nothing is written outside the arrays and
// the read ends: an unreadable file gives the empty course (the finish only).
CourseFileReport ReadCourseFile(const std::string& path, CRace& race);

// Writes the race's profile and gates; false when the file cannot be written.
bool WriteCourseFile(const std::string& path, const CRace& race);

// Limits a course file's values must keep to be taken: they keep the skier
// moving downhill and every gate line ahead of him, so a run always ends.
namespace course_limits {
constexpr double kMaxLength = 1000;        // segment length, 0..1000
constexpr double kMinAngle = 5;            // slope angle, 5..85 degrees
constexpr double kMaxAngle = 85;
constexpr double kMaxGateX = 50;           // |x| of a left pole
constexpr double kMinGateDistance = 0.001; // gap to the previous gate: what the writer's
constexpr double kMaxGateDistance = 1000;  // three decimals keep, up to 1000
constexpr long kMaxFileBytes = 1L << 20;   // a course file is a few kilobytes
constexpr size_t kMaxLineLength = 200;
} // namespace course_limits
