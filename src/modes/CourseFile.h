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

// Replaces the race's profile and gates (records 0..m_course.gateCount) with the
// file's. Whatever the file holds, nothing is written outside the arrays and
// the read ends: an unreadable file gives the empty course (the finish only).
CourseFileReport ReadCourseFile(const std::string& path, Course& course);

// Writes the race's profile and gates; false when the file cannot be written.
bool WriteCourseFile(const std::string& path, const Course& course);

// The one check of a course that comes from outside the game: a course file
// (each record as it is read) and the course of a race in a kept World Cup
// season (whole). Every count inside the arrays, every value finite and
// within the limits below, the top segment as every course has it, the gates
// one below the other from the start line down. Every course the game
// generates passes. False with the first fault in `why`.
bool CheckCourse(const ProfileSegment (&segments)[kSegmentCount], const Gate (&gates)[kGateRecords],
                 int gateCount, const Tree (&trees)[kTreeCount], std::string& why);

// Limits a course's values must keep to be taken: they keep the skier
// moving downhill and every gate line ahead of him, so a run always ends,
// and every tree one the scenery can draw.
namespace course_limits {
constexpr double kMaxLength = 1000;        // segment length, 0..1000
constexpr double kMinAngle = 5;            // slope angle, 5..85 degrees
constexpr double kMaxAngle = 85;
constexpr double kMaxShade = 2;            // snow grey level, 0..2 (the slope angles give 0.07..1.85)
constexpr double kMaxGateX = 50;           // |x| of a left pole
constexpr double kMinGateDistance = 0.001; // gap to the previous gate in a course file: what the
                                           // writer's three decimals keep
constexpr double kMaxGateDistance = 1000;  // gap to the previous gate, up to 1000
// A course file's numbers keep the limits above exactly. Its records, in
// floats, may stray a little further: the angle changes added up over 499
// segments, a gate line far down the course. The check of the records allows
// them this much beyond the angle and gap limits.
constexpr double kFloatSlack = 0.01;
// Generated trees stand 15..25 beside the centre line, down to 400 below the
// start, with 2..5 tiers, turned up to 180 degrees and tilted up to 10; the
// limits leave room around that and refuse only what is no tree.
constexpr double kMaxTreeX = 100;
constexpr double kMaxTreeDepth = 1000;
constexpr double kMaxTreeTiers = 5;        // whole tiers, 1..5
constexpr double kMaxTreeTurn = 360;       // each turn and tilt, -360..360 degrees
constexpr int kTreeVariants = 4;           // variant 1..4: tree pictures 54..57
constexpr long kMaxFileBytes = 1L << 20;   // a course file is a few kilobytes
constexpr size_t kMaxLineLength = 200;
} // namespace course_limits

// A number as the course files write it: `decimals` places, no sign on a zero.
std::string FormatNumber(float value, int decimals);
