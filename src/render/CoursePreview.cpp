#include "render/CoursePreview.h"

#include <GL/gl.h>

#include <algorithm>

#include "race/CourseRules.h"
#include "race/Race.h"


// The map of the course beside the start lists: the course seen from above,
// uphill at the top, one map unit for 1.5 course units. The course point
// m_previewOffset units below the start sits on the map's line y = 0, and the
// map window runs from y -9.5 to 11 and x 5 to 28 in menu units.
namespace {

constexpr float kMapBottom = kCourseMapBottom;
constexpr float kMapTop = kCourseMapTop;
constexpr float kMapLeft = kCourseMapLeft;
constexpr float kMapRight = kCourseMapRight;
constexpr float kRibbonX = 22.0f;
constexpr float kMarkDepth = 0.1f;    // gate dots and warnings lie on the snow
constexpr float kSteepWarning = 44.0f;

float ClampToMap(float y)
{
    if (y < kMapBottom)
        return kMapBottom;
    if (y > kMapTop)
        return kMapTop;
    return y;
}

void Square(float cx, float cy, float half = 0.2f)
{
    glBegin(GL_QUADS);
    glVertex3f(cx - half, cy + half, kMarkDepth);
    glVertex3f(cx + half, cy + half, kMarkDepth);
    glVertex3f(cx + half, cy - half, kMarkDepth);
    glVertex3f(cx - half, cy - half, kMarkDepth);
    glEnd();
}

// Where the editor draws a gate's left pole: a gate pushed off the map's
// sides stays at its edge, where the warning colour still shows it.
float EditorPoleX(const Gate& gate, float half)
{
    // Short of the panel's "up" and "down" at the right, which cover the map there.
    return std::clamp(CourseToMapX(gate.x), kMapLeft + half, kMapRight - 4.0f - 2.0f - half);
}

// The editor's marks over the map: the fences down both sides, a frame
// round the gate worked on, the finish line between its poles.
void DrawEditorMarks(const Course& course, float offset, const CourseMapMarks& marks, int gateCount)
{
    glColor3f(0.35f, 0.2f, 0.05f);
    glBegin(GL_QUADS);
    for (float fence : {-static_cast<float>(course_limits::kFenceX), static_cast<float>(course_limits::kFenceX)}) {
        const float x = CourseToMapX(fence);
        glVertex3f(x - 0.1f, kMapTop, kMarkDepth);
        glVertex3f(x + 0.1f, kMapTop, kMarkDepth);
        glVertex3f(x + 0.1f, kMapBottom, kMarkDepth);
        glVertex3f(x - 0.1f, kMapBottom, kMarkDepth);
    }
    glEnd();

    const Gate& finish = course.gates[gateCount];
    const float fy = CourseToMapY(finish.y, offset);
    if (fy > kMapBottom && fy < kMapTop) {
        glColor3f(0.1f, 0.1f, 0.1f);
        glBegin(GL_LINES);
        glVertex3f(CourseToMapX(finish.x), fy, kMarkDepth);
        glVertex3f(CourseToMapX(finish.x + 3), fy, kMarkDepth);
        glEnd();
    }

    if (marks.selected >= 1 && marks.selected <= gateCount) {
        const Gate& gate = course.gates[marks.selected];
        const float py = CourseToMapY(gate.y, offset);
        if (py > kMapBottom && py < kMapTop) {
            const float left = EditorPoleX(gate, 0.35f) - 0.6f;
            const float right = left + 2.0f + 1.2f;
            glColor3f(0.0f, 0.0f, 0.0f);
            glLineWidth(2.0f);
            glBegin(GL_LINE_LOOP);
            glVertex3f(left, py + 0.6f, kMarkDepth);
            glVertex3f(right, py + 0.6f, kMarkDepth);
            glVertex3f(right, py - 0.6f, kMarkDepth);
            glVertex3f(left, py - 0.6f, kMarkDepth);
            glEnd();
            glLineWidth(1.0f);
        }
    }
}

// The ribbon stands further out of the menu plane the steeper the snow.
float RibbonHeight(float shadeB) { return (shadeB - 0.83f) * -6.0f + 2.0f; }

} // namespace

void DrawCoursePreview(const CRace& race, float offset)
{
    DrawCourseMap(race.m_course, offset, nullptr);
}

void DrawCourseMap(const Course& course, float offset, const CourseMapMarks* marks)
{

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);

    // Gates; the start record is not shown, the finish is.
    int gateCount = course.gateCount;
    if (gateCount > kGateRecords - 1)
        gateCount = kGateRecords - 1;
    for (int i = 1; i <= gateCount; ++i) {
        const Gate& gate = course.gates[i];
        const float py = (gate.y + offset) / 1.5f;
        if (!(py > kMapBottom && py < kMapTop))
            continue;
        // A gate that breaks a course rule stands out in the warning colour,
        // larger than the others.
        const bool broken = marks && static_cast<size_t>(i) < marks->broken.size() && marks->broken[static_cast<size_t>(i)];
        const float half = broken ? 0.35f : 0.2f;
        if (broken)
            glColor3f(1.0f, 0.55f, 0.0f);
        else if (i % 2 == 1)
            glColor3f(0.0f, 0.0f, 1.0f);
        else
            glColor3f(1.0f, 0.0f, 0.0f);
        const float left = marks ? EditorPoleX(gate, half) : gate.x / 1.5f + 15.0f;
        Square(left, py, half);
        Square(left + 2.0f, py, half);

        if (SlopeAngleAt(course, gate.y) > kSteepWarning &&
            SlopeAngleAt(course, course.gates[i - 1].y) > kSteepWarning) {
            glColor3f(0.0f, 0.0f, 0.0f);
            glBegin(GL_TRIANGLES);
            glVertex3f(7.0f, py - 0.7f, kMarkDepth);
            glVertex3f(7.5f, py + 0.7f, kMarkDepth);
            glVertex3f(6.5f, py + 0.7f, kMarkDepth);
            glEnd();
        }
    }

    // The segment at the reference line. A loaded course leaves the records
    // past its profile with length 0, so the walk is bounded by the array.
    float covered = 3.0f;
    int s = 1;
    while (offset > covered && s < kSegmentCount - 1) {
        covered += course.segments[s].length;
        ++s;
    }

    int first = s - 7;
    int last = s + 9;
    if (first < 0)
        first = 0;
    if (last > kSegmentCount - 1)
        last = kSegmentCount - 1;

    for (int j = first; j <= last; ++j) {
        const ProfileSegment& seg = course.segments[j];
        // Past the last record there is no next shade; the segment's own does.
        const ProfileSegment& next = j + 1 < kSegmentCount ? course.segments[j + 1] : seg;
        const float top = ClampToMap((offset - seg.start) / 1.5f);
        const float bottom = ClampToMap((offset - seg.start - seg.length) / 1.5f);

        glBegin(GL_QUADS);
        glNormal3f(0.0f, 0.0f, 1.0f);
        glColor3f(seg.shadeR, seg.shadeG, seg.shadeB);
        glVertex3f(kMapRight, top, 0.0f);
        glVertex3f(kMapLeft, top, 0.0f);
        glColor3f(next.shadeR, next.shadeG, next.shadeB);
        glVertex3f(kMapLeft, bottom, 0.0f);
        glVertex3f(kMapRight, bottom, 0.0f);
        glEnd();

        const float h = RibbonHeight(seg.shadeB);
        const float hNext = RibbonHeight(next.shadeB);
        glBegin(GL_QUADS);
        glColor3f(seg.shadeR - 0.8f, seg.shadeG - 0.1f, seg.shadeB - 0.4f);
        glVertex3f(kRibbonX, top, h);
        glVertex3f(kRibbonX, top, h + 1.0f);
        glColor3f(next.shadeR - 0.8f, next.shadeG - 0.1f, next.shadeB - 0.4f);
        glVertex3f(kRibbonX, bottom, hNext + 1.0f);
        glVertex3f(kRibbonX, bottom, hNext);
        glEnd();
    }

    if (marks && gateCount >= 1)
        DrawEditorMarks(course, offset, *marks, gateCount);

    glPopAttrib();
}
