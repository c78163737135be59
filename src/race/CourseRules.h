#pragma once
#include <string>
#include <vector>

#include "race/Race.h"

// The rules a course keeps, shared by everything that takes a course from
// outside the game (a course file, a kept season's race) and by the course
// editor. Each check is written so that a NaN fails it.

// Limits a course's values must keep to be taken: they keep the skier
// moving downhill and every gate line ahead of him, so a run always ends,
// and every tree one the scenery can draw.
namespace course_limits {
constexpr double kMaxLength = 1000;        // segment length, 0..1000
constexpr double kMinAngle = 5;            // slope angle, 5..85 degrees
constexpr double kMaxAngle = 85;
constexpr double kMaxShade = 2;            // snow grey level, 0..2 (the slope angles give 0.07..1.85)
constexpr double kMaxGateX = 50;           // |x| of a left pole a course file may hold at all
// The fences stand 13 beside the centre line and the skier is turned back
// 12 beside it: both poles of a gate stand inside that, a unit clear of
// where he is turned back, so every gate can be skied through. Left poles
// -11..8 (the right pole stands 3 to the right of it).
constexpr double kFenceX = 13;
constexpr double kMinLeftPole = -11;
constexpr double kMaxLeftPole = 8;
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

// What a course set by a player (the editor, a file in courses/) keeps on
// top of the rules above, so that it is a slalom the autopilot and a player
// can ski: a gate needs room before it to turn into, no wider a swing than
// a skier makes in that room, the slope runs on past the finish for the
// skier to stop, and the course is a race, not a day's outing.
constexpr int kMinSetGates = 5;            // gate records of a course: Training's fewest
constexpr double kMinGateGap = 2;          // each gate at least 2 below the one before it
constexpr double kMaxSwingPerGap = 4;      // sideways from the gate before: at most 4 x the gap
constexpr double kRunOut = 30;             // the slope past the finish
constexpr double kMaxCourseLength = 600;   // the finish at most 600 below the start
constexpr double kMaxSlopeLength = 1000;   // the slope, start to its end
} // namespace course_limits

// Record i > 0 of the profile; `angle` is the slope angle the skier meets in
// it, 40 plus the changes of records 1..i added up as the skier adds them.
const char* SegmentFault(const ProfileSegment& segment, float angle);
// Gate record i > 0 below record i - 1 (the start line for gate 1): on the
// slope between the fences, and below the one before it.
const char* GateFault(const Gate& previous, const Gate& gate);
const char* TreeFault(const Tree& tree);

// The slope angle in degrees at course y (a point on a segment boundary
// belongs to the upper segment, as in the skier's own segment tracking).
float SlopeAngleAt(const Course& course, float y);
// The length of the slope: the profile's segments from the start line down.
float SlopeLength(const Course& course);
// How far below the start the finish line lies.
float FinishDistance(const Course& course);

// A rule a course set by a player breaks: the gate record it is about (0:
// the course as a whole) and why, in one line the player can read.
struct CourseBreak {
    int gate = 0;
    std::string reason;
};
// Every rule the course breaks, gates first from the top, then the course's
// own limits; empty when it keeps them all.
std::vector<CourseBreak> SetCourseBreaks(const Course& course);
