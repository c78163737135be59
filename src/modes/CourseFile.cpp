#include "modes/CourseFile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/PlayerFiles.h"

namespace {

using namespace course_limits;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads one line (without its line feed) of at most kMaxLineLength
// characters; a longer line is read to its end and reported as overlong.
// Returns false at the end of the file or of the byte budget.
bool ReadLine(std::FILE* f, long& budget, std::string& line, bool& overlong)
{
    line.clear();
    overlong = false;
    int c = 0;
    bool any = false;
    while (budget > 0 && (c = std::fgetc(f)) != EOF) {
        --budget;
        any = true;
        if (c == '\n')
            return true;
        if (line.size() < kMaxLineLength)
            line.push_back(static_cast<char>(c));
        else
            overlong = true;
    }
    return any;
}

std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// The whole field must be one finite decimal number.
bool ParseNumber(const std::string& field, double& value)
{
    const std::string text = Trim(field);
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

// The checks of one record each, shared by the course file reader (line by
// line, keeping the lines that pass) and CheckCourse (the whole course).
// Each is written so that a NaN fails it.

bool Within(float value, double low, double high) { return value >= low && value <= high; }

// Record i > 0 of the profile; `angle` is the slope angle the skier meets in
// it, 40 plus the changes of records 1..i added up as the skier adds them.
const char* SegmentFault(const ProfileSegment& segment, float angle)
{
    if (!Within(segment.length, 0, kMaxLength))
        return "segment length out of range";
    if (!Within(angle, kMinAngle - kFloatSlack, kMaxAngle + kFloatSlack))
        return "slope angle out of range";
    if (!Within(segment.start, 0, kMaxLength * kSegmentCount))
        return "segment start out of range";
    if (!Within(segment.shadeR, 0, kMaxShade) || !Within(segment.shadeG, 0, kMaxShade)
        || !Within(segment.shadeB, 0, kMaxShade))
        return "snow shade out of range";
    return nullptr;
}

// Gate record i > 0 below record i - 1 (the start line for gate 1).
const char* GateFault(const Gate& previous, const Gate& gate)
{
    if (!Within(gate.x, -kMaxGateX, kMaxGateX))
        return "gate beside the slope";
    if (!(gate.y < previous.y) || !Within(previous.y - gate.y, 0, kMaxGateDistance + kFloatSlack))
        return "gate not below the one before it";
    return nullptr;
}

const char* TreeFault(const Tree& tree)
{
    if (!Within(tree.x, -kMaxTreeX, kMaxTreeX) || !Within(tree.y, -kMaxTreeDepth, kMaxTreeDepth))
        return "tree off the slope";
    if (!Within(tree.tiers, 1, kMaxTreeTiers) || tree.tiers != std::floor(tree.tiers))
        return "tree tiers out of range";
    if (!Within(tree.rotZ, -kMaxTreeTurn, kMaxTreeTurn) || !Within(tree.rotX, -kMaxTreeTurn, kMaxTreeTurn)
        || !Within(tree.rotY, -kMaxTreeTurn, kMaxTreeTurn))
        return "tree turn out of range";
    if (tree.variant < 1 || tree.variant > kTreeVariants)
        return "tree variant out of range";
    return nullptr;
}

float Shade(float angle) { return static_cast<float>((50 - angle) / 45 + 0.85); }

void ResetCourse(Course& course)
{
    course.segments[0] = {40, 28, -25, 0.85f, 0.85f, 0.85f};
    for (int i = 1; i < kSegmentCount; ++i)
        course.segments[i] = {0, 0, 3, 0, 0, 0};
    course.gates[0] = {0, 0, 0, 0, 0, 0};
    course.gates[1] = {-1, -10, 0, 0, 0, 0};
    course.gateCount = 1;
}

} // namespace

CourseFileReport ReadCourseFile(const std::string& path, Course& course)
{
    CourseFileReport report;
    ResetCourse(course);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return report;
    report.opened = true;

    long budget = kMaxFileBytes;
    int section = 0;   // 0 profile, 1 gates, 2 both ended
    int i = 0;         // last profile record written
    int j = 1;         // last gate record written
    float previousAngle = 40;
    float slopeAngle = 40;   // the changes added up, as the skier meets them
    float distance = 3;
    std::string line;
    bool overlong = false;
    while (section < 2 && ReadLine(file.get(), budget, line, overlong)) {
        const size_t comma = line.find(',');
        std::string first = line.substr(0, comma);
        if (Trim(first) == "end") {
            ++section;
            continue;
        }
        double a = 0;
        double b = 0;
        if (overlong || comma == std::string::npos || !ParseNumber(first, a)
            || !ParseNumber(line.substr(comma + 1), b)) {
            ++report.skippedLines;
            continue;
        }
        // A line is taken when its numbers keep the file's limits and the
        // record made of them passes the course check.
        if (section == 0) {
            if (a < 0 || a > kMaxLength || b < kMinAngle || b > kMaxAngle) {
                ++report.skippedLines;
                continue;
            }
            const float length = static_cast<float>(a);
            const float angle = static_cast<float>(b);
            const float shade = Shade(angle);
            const ProfileSegment segment = {angle - previousAngle, length, distance, shade, shade, shade};
            const float slope = slopeAngle + segment.angleChange;
            if (SegmentFault(segment, slope)) {
                ++report.skippedLines;
                continue;
            }
            if (i >= kSegmentCount - 1) {
                ++report.excessLines;
                continue;
            }
            ++i;
            course.segments[i] = segment;
            distance += length;
            previousAngle = angle;
            slopeAngle = slope;
            ++report.profileLines;
        } else {
            // Each gate lies strictly below the one before it. A gap smaller
            // than the writer's precision, or one that a float far down the
            // course cannot hold, would put two gates on one line.
            if (std::fabs(a) > kMaxGateX || b < kMinGateDistance || b > kMaxGateDistance) {
                ++report.skippedLines;
                continue;
            }
            const Gate gate = {static_cast<float>(a), course.gates[j].y - static_cast<float>(b), 0, 0, 0, 0};
            if (GateFault(course.gates[j], gate)) {
                ++report.skippedLines;
                continue;
            }
            if (j >= kGateRecords - 1) {
                ++report.excessLines;
                continue;
            }
            ++j;
            course.gates[j] = gate;
            ++report.gateLines;
        }
    }
    report.complete = section == 2;
    course.gateCount = j;
    return report;
}

bool CheckCourse(const ProfileSegment (&segments)[kSegmentCount], const Gate (&gates)[kGateRecords],
                 int gateCount, const Tree (&trees)[kTreeCount], std::string& why)
{
    const auto fail = [&why](const std::string& fault, int record) {
        why = fault + " (record " + std::to_string(record) + ")";
        return false;
    };
    // Every course starts the same: the skier's first segment and the start
    // line are not the course's to choose.
    const ProfileSegment& top = segments[0];
    if (top.angleChange != 40 || top.length != 28 || top.start != -25)
        return fail("top segment not the start slope", 0);
    if (!Within(top.shadeR, 0, kMaxShade) || !Within(top.shadeG, 0, kMaxShade) || !Within(top.shadeB, 0, kMaxShade))
        return fail("snow shade out of range", 0);
    float angle = 40;
    for (int i = 1; i < kSegmentCount; ++i) {
        angle += segments[i].angleChange;
        if (const char* fault = SegmentFault(segments[i], angle))
            return fail(fault, i);
    }

    if (gateCount < 1 || gateCount > kGateRecords - 1)
        return fail("gate count out of range", gateCount);
    if (gates[0].x != 0 || gates[0].y != 0)
        return fail("start line not at the top", 0);
    for (int i = 1; i <= gateCount; ++i) {
        if (const char* fault = GateFault(gates[i - 1], gates[i]))
            return fail(fault, i);
    }

    for (int i = 0; i < kTreeCount; ++i) {
        if (const char* fault = TreeFault(trees[i]))
            return fail(fault, i);
    }
    why.clear();
    return true;
}

bool WriteCourseFile(const std::string& path, const Course& course)
{
    File file(std::fopen(path.c_str(), "w"));
    if (!file)
        return false;
    std::string text;
    float angle = 40;
    for (int i = 1; i < kSegmentCount; ++i) {
        angle += course.segments[i].angleChange;
        text += FormatNumber(course.segments[i].length, 3) + "," + FormatNumber(angle, 3) + "\n";
    }
    text += "end,end\n";
    for (int i = 2; i <= course.gateCount && i < kGateRecords; ++i) {
        text += FormatNumber(course.gates[i].x, 3) + ","
                + FormatNumber(course.gates[i - 1].y - course.gates[i].y, 3) + "\n";
    }
    text += "end,end\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    return std::fclose(file.release()) == 0 && written;
}

std::string FormatNumber(float value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 9)
        decimals = 9;
    // A negative zero is written without its sign.
    const double v = value == 0 ? 0.0 : static_cast<double>(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}
