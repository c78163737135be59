#pragma once
#include <string>

#include "race/CourseRules.h"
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
    int firstSkipped = 0;        // the number of the first line left out (1..; 0: none)
    const char* skipFault = "";  // and why it was (marked for translation)
};

// Replaces the race's profile and gates (records 0..m_course.gateCount) with the
// file's. Whatever the file holds, nothing is written outside the arrays and
// the read ends: an unreadable file gives the empty course (the finish only).
CourseFileReport ReadCourseFile(const std::string& path, Course& course);
// The same from the file's text (at most its first kMaxFileBytes count).
CourseFileReport ReadCourseText(const std::string& text, Course& course);

// The course as its file holds it.
std::string CourseText(const Course& course);
// Writes the course's profile and gates through the safe writer: a failed
// write leaves the old file as it was. False when the file cannot be written.
bool WriteCourseFile(const std::string& path, const Course& course);

// A course file of the player's courses/ folder (his own, or one he was
// given): taken only whole, when every line reads and the course keeps
// every rule a course set in the editor keeps. False with one line saying
// why, and `course` then holds nothing to ski.
bool ReadPlayerCourse(const std::string& path, Course& course, std::string& why);

// The one check of a course that comes from outside the game: a course file
// (each record as it is read) and the course of a race in a kept World Cup
// season (whole). Every count inside the arrays, every value finite and
// within the limits below, the top segment as every course has it, the gates
// one below the other from the start line down. Every course the game
// generates passes. False with the first fault in `why`.
bool CheckCourse(const ProfileSegment (&segments)[kSegmentCount], const Gate (&gates)[kGateRecords],
                 int gateCount, const Tree (&trees)[kTreeCount], std::string& why);


// A number as the course files write it: `decimals` places, no sign on a zero.
std::string FormatNumber(float value, int decimals);
