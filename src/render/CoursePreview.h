#pragma once
#include <vector>

class CRace;
struct Course;

// The course map beside a start list: the gates from above, `offset` units
// of the course scrolled past its top, with a warning at steep stretches and
// the slope's profile beside it; drawn in the menu plane.
void DrawCoursePreview(const CRace& race, float offset);

// What the course editor marks on the same map: the fences, the gate worked
// on, the finish line, and the gates that break a course rule.
struct CourseMapMarks {
    int selected = 0;           // gate record framed (0: none)
    std::vector<bool> broken;   // by gate record: drawn in the warning colour
};
void DrawCourseMap(const Course& course, float offset, const CourseMapMarks* marks);

// The map's window in menu units, and where a course point lies on it (and
// back), for the editor's mouse.
constexpr float kCourseMapLeft = 5.0f;
constexpr float kCourseMapRight = 28.0f;
constexpr float kCourseMapBottom = -9.5f;
constexpr float kCourseMapTop = 11.0f;
inline float CourseToMapX(float x) { return x / 1.5f + 15.0f; }
inline float CourseToMapY(float y, float offset) { return (y + offset) / 1.5f; }
inline float MapToCourseX(float mapX) { return (mapX - 15.0f) * 1.5f; }
inline float MapToCourseY(float mapY, float offset) { return mapY * 1.5f - offset; }
