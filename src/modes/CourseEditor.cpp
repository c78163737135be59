#include "modes/CourseEditor.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "files/Translate.h"
#include "modes/CourseFile.h"

using namespace course_limits;

namespace {

// A slope is built of stretches no longer than the generator makes them, so
// its shading runs as smoothly as a generated one's.
constexpr float kPieceLength = 10;
// A generated slope runs on far past the finish; the editor keeps this much
// of it beyond the finish.
constexpr float kKeptRunOut = 100;
// Less than the file's precision: no segment is cut this close to its end.
constexpr float kSliver = 0.002f;
// Where a drag may take a gate at all (the rules say where it may stand).
constexpr float kDragReachX = 30;
constexpr float kDragDepth = 2000;

float Shade(float angle) { return static_cast<float>((50 - angle) / 45 + 0.85); }

float Clamp(float value, float low, float high)
{
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

} // namespace

CCourseEditor::CCourseEditor()
{
    m_course.gateCount = 1;
    m_course.segments[0] = {40, 28, -25, 0.85f, 0.85f, 0.85f};
    m_course.gates[1] = {-1, -10, 0, 0, 0, 0};
    Settle();
}

void CCourseEditor::Open(const Course& course)
{
    m_course = course;
    if (m_course.gateCount < 1 || m_course.gateCount > kGateRecords - 1)
        m_course.gateCount = 1;
    // Only what the skier meets counts: the slope is cut a little past the
    // finish when it runs on further than a course may.
    if (SlopeLength(m_course) > kMaxSlopeLength) {
        std::vector<float> angles;
        std::vector<float> lengths;
        ReadProfile(angles, lengths);
        const float keep = std::min<float>(FinishDistance(m_course) + kKeptRunOut, kMaxSlopeLength);
        float covered = 3;
        size_t n = 0;
        while (n < lengths.size() && covered < keep)
            covered += lengths[n++];
        angles.resize(n);
        lengths.resize(n);
        SetProfile(angles, lengths);
    }
    m_selected = 1;
    m_undo.clear();
    m_redo.clear();
    m_dragging = false;
    Settle();
}

void CCourseEditor::Select(int gate)
{
    m_selected = std::clamp(gate, 1, std::max(1, static_cast<int>(m_course.gateCount)));
    m_dragging = false;
}

int CCourseEditor::GateAt(float x, float y, float reach) const
{
    int found = 0;
    float best = reach;
    for (int i = 1; i <= m_course.gateCount; ++i) {
        const Gate& gate = m_course.gates[i];
        // Anywhere between its poles, or a little around them.
        const float dx = std::max(0.0f, std::fabs(x - (gate.x + 1.5f)) - 1.5f);
        const float d = std::hypot(dx, y - gate.y);
        if (d <= best) {
            best = d;
            found = i;
        }
    }
    return found;
}

bool CCourseEditor::MoveGate(float dx, float dy)
{
    if (m_selected < 2 || m_selected > m_course.gateCount)
        return false;
    const Gate& gate = m_course.gates[m_selected];
    Record();
    Gate& moved = m_course.gates[m_selected];
    moved.x = Clamp(gate.x + dx, -kDragReachX, kDragReachX);
    moved.y = Clamp(gate.y + dy, -kDragDepth, 0);
    Settle();
    return true;
}

bool CCourseEditor::PlaceGate(float x, float y, bool sameDrag)
{
    if (m_selected < 2 || m_selected > m_course.gateCount)
        return false;
    const bool joined = sameDrag && m_dragging;
    if (!joined)
        Record();
    m_dragging = true;
    // A drag moves in tenths: the map's resolution, and the fine step.
    Gate& moved = m_course.gates[m_selected];
    moved.x = std::round(Clamp(x, -kDragReachX, kDragReachX) * 10) / 10;
    moved.y = std::round(Clamp(y, -kDragDepth, 0) * 10) / 10;
    Settle();
    m_dragging = true;
    return true;
}

bool CCourseEditor::AddGate()
{
    const int n = m_course.gateCount;
    if (n >= kGateRecords - 1 || m_selected < 1 || m_selected > n)
        return false;
    Record();
    const int at = m_selected + 1;
    const Gate& before = m_course.gates[m_selected];
    Gate added = {0, 0, 0, 0, 0, 0};
    // Swung to the other side of the gate before, as the generator swings them.
    added.x = before.x >= 0 ? before.x - 4 : before.x + 4;
    added.x = Clamp(added.x, static_cast<float>(kMinLeftPole), static_cast<float>(kMaxLeftPole));
    added.y = at <= n ? (before.y + m_course.gates[at].y) / 2 : before.y - 6;
    for (int i = n; i >= at; --i)
        m_course.gates[i + 1] = m_course.gates[i];
    m_course.gates[at] = added;
    m_course.gateCount = n + 1;
    m_selected = at;
    Settle();
    return true;
}

bool CCourseEditor::DeleteGate()
{
    const int n = m_course.gateCount;
    // The first gate stays; a course keeps a gate and its finish.
    if (m_selected < 2 || m_selected > n || n <= 2)
        return false;
    Record();
    for (int i = m_selected; i < n; ++i)
        m_course.gates[i] = m_course.gates[i + 1];
    m_course.gates[n] = Gate{};
    m_course.gateCount = n - 1;
    m_selected = std::min(m_selected, n - 1);
    Settle();
    return true;
}

bool CCourseEditor::SetFinish()
{
    const int n = m_course.gateCount;
    if (m_selected < 2 || m_selected >= n)
        return false;
    Record();
    for (int i = m_selected + 1; i <= n; ++i)
        m_course.gates[i] = Gate{};
    m_course.gateCount = m_selected;
    Settle();
    return true;
}

bool CCourseEditor::SetSteepness(int steepness)
{
    if (steepness < 1 || steepness > 3 || m_selected < 1 || m_selected > m_course.gateCount)
        return false;
    std::vector<float> angles;
    std::vector<float> lengths;
    ReadProfile(angles, lengths);
    const float slopeEnd = SlopeLength(m_course);
    const float from = std::max(3.0f, -m_course.gates[m_selected].y);
    const float to = std::min(slopeEnd, m_selected < m_course.gateCount ? -m_course.gates[m_selected + 1].y : slopeEnd);
    if (!(from < to))
        return false;
    // The stretch's ends become segment boundaries, then every segment
    // inside it takes the class's angle.
    std::vector<float> newAngles;
    std::vector<float> newLengths;
    float start = 3;
    const float angle = SteepnessAngle(steepness);
    bool changed = false;
    const auto place = [&](float at, float piece, float original) {
        const bool inside = at >= from - kSliver && at + piece <= to + kSliver && piece > 0;
        newAngles.push_back(inside ? angle : original);
        newLengths.push_back(piece);
        changed = changed || (inside && original != angle);
    };
    for (size_t i = 0; i < lengths.size(); ++i) {
        float piece = lengths[i];
        float at = start;
        for (float cut : {from, to}) {
            if (cut > at + kSliver && cut < at + piece - kSliver) {
                place(at, cut - at, angles[i]);
                piece -= cut - at;
                at = cut;
            }
        }
        place(at, piece, angles[i]);
        start += lengths[i];
    }
    if (!changed || newLengths.size() > static_cast<size_t>(kSegmentCount - 1))
        return false;
    Record();
    SetProfile(newAngles, newLengths);
    Settle();
    return true;
}

bool CCourseEditor::ChangeSlopeLength(float metres)
{
    std::vector<float> angles;
    std::vector<float> lengths;
    ReadProfile(angles, lengths);
    if (metres > 0) {
        const float last = angles.empty() ? 40 : angles.back();
        for (float left = metres; left > 0; left -= kPieceLength) {
            angles.push_back(last);
            lengths.push_back(std::min(left, kPieceLength));
        }
        if (lengths.size() > static_cast<size_t>(kSegmentCount - 1))
            return false;
    } else if (metres < 0) {
        float cut = -metres;
        while (cut > 0 && !lengths.empty()) {
            if (lengths.back() > cut) {
                lengths.back() -= cut;
                cut = 0;
            } else {
                cut -= lengths.back();
                lengths.pop_back();
                angles.pop_back();
            }
        }
        // Some slope always stays under the first gate.
        if (lengths.empty() || 3 + std::accumulate(lengths.begin(), lengths.end(), 0.0f) < kPieceLength)
            return false;
    } else {
        return false;
    }
    Record();
    SetProfile(angles, lengths);
    Settle();
    return true;
}

bool CCourseEditor::Undo()
{
    if (m_undo.empty())
        return false;
    m_redo.push_back(Capture());
    Restore(m_undo.back());
    m_undo.pop_back();
    return true;
}

bool CCourseEditor::Redo()
{
    if (m_redo.empty())
        return false;
    m_undo.push_back(Capture());
    Restore(m_redo.back());
    m_redo.pop_back();
    return true;
}

std::string CCourseEditor::GateBreak(int gate) const
{
    for (const CourseBreak& fault : m_breaks) {
        if (fault.gate == gate)
            return fault.reason;
    }
    return std::string();
}

int CCourseEditor::SteepnessAt(float distance) const
{
    return SteepnessOf(SlopeAngleAt(m_course, -distance));
}

float CCourseEditor::SteepnessAngle(int steepness)
{
    // Inside each Training slope's range: Gentle 35..45, Normal 35..50,
    // Steep 40..50.
    switch (steepness) {
    case 1: return 38;
    case 3: return 47;
    default: return 42;
    }
}

int CCourseEditor::SteepnessOf(float angle)
{
    if (angle < 40)
        return 1;
    return angle <= 44 ? 2 : 3;
}

CCourseEditor::State CCourseEditor::Capture() const
{
    State state;
    state.gateCount = m_course.gateCount;
    state.selected = m_selected;
    state.gates.assign(m_course.gates, m_course.gates + m_course.gateCount + 1);
    // The profile is shared with the state before while it is the same.
    const std::vector<ProfileSegment> profile(m_course.segments, m_course.segments + kSegmentCount);
    const State* before = !m_undo.empty() ? &m_undo.back() : (!m_redo.empty() ? &m_redo.back() : nullptr);
    const auto same = [&profile](const State* other) {
        return other && other->profile
               && std::equal(profile.begin(), profile.end(), other->profile->begin(),
                             [](const ProfileSegment& a, const ProfileSegment& b) {
                                 return a.angleChange == b.angleChange && a.length == b.length && a.start == b.start
                                        && a.shadeR == b.shadeR && a.shadeG == b.shadeG && a.shadeB == b.shadeB;
                             });
    };
    if (same(before))
        state.profile = before->profile;
    else
        state.profile = std::make_shared<const std::vector<ProfileSegment>>(profile);
    return state;
}

void CCourseEditor::Restore(const State& state)
{
    for (int i = 0; i < kGateRecords; ++i)
        m_course.gates[i] = i <= state.gateCount ? state.gates[static_cast<size_t>(i)] : Gate{};
    m_course.gateCount = state.gateCount;
    std::copy(state.profile->begin(), state.profile->end(), m_course.segments);
    m_selected = state.selected;
    m_dragging = false;
    m_breaks = SetCourseBreaks(m_course);
}

void CCourseEditor::Record()
{
    m_undo.push_back(Capture());
    m_redo.clear();
    m_dragging = false;
}

void CCourseEditor::Settle()
{
    // What is judged is what the file will hold: the course read back from
    // its own text, when every line of it reads. A course that breaks a rule
    // cannot be saved, so it stays as it is until it keeps them again.
    Course read = m_course;
    const CourseFileReport report = ReadCourseText(CourseText(m_course), read);
    if (report.complete && report.skippedLines == 0 && report.excessLines == 0
        && read.gateCount == m_course.gateCount)
        m_course = read;
    m_selected = std::clamp(m_selected, 1, std::max(1, static_cast<int>(m_course.gateCount)));
    m_breaks = SetCourseBreaks(m_course);
}

void CCourseEditor::ReadProfile(std::vector<float>& angles, std::vector<float>& lengths) const
{
    angles.clear();
    lengths.clear();
    float angle = 40;
    size_t used = 0;
    for (int i = 1; i < kSegmentCount; ++i) {
        angle += m_course.segments[i].angleChange;
        angles.push_back(angle);
        lengths.push_back(m_course.segments[i].length);
        if (m_course.segments[i].length > 0)
            used = angles.size();
    }
    angles.resize(used);
    lengths.resize(used);
}

void CCourseEditor::SetProfile(const std::vector<float>& angles, const std::vector<float>& lengths)
{
    m_course.segments[0] = {40, 28, -25, 0.85f, 0.85f, 0.85f};
    float previous = 40;
    float distance = 3;
    for (int i = 1; i < kSegmentCount; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        // Past the last stretch the slope keeps its last angle, with no length.
        const float angle = k < angles.size() ? angles[k] : previous;
        const float length = k < lengths.size() ? lengths[k] : 0;
        const float shade = Shade(angle);
        m_course.segments[i] = {angle - previous, length, distance, shade, shade, shade};
        distance += length;
        previous = angle;
    }
}
