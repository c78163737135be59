/*
 * Turns course text into profile and gate records and back, and judges whether a set of records
 * makes up a course. Reading starts from a course with only its finish and adds each line that
 * passes both the range limits and the record checks the whole-course check also uses; other lines
 * are counted in a report. The text holds absolute slope angles and gaps between gates, while the
 * records hold angle changes and gate positions, so reader and writer convert in opposite
 * directions. Reading a player's course is stricter: a skipped or excess line, a missing end or a
 * broken rule refuses the whole file.
 */
#include "modes/CourseFile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/PlayerFiles.h"
#include "files/SafeFile.h"
#include "files/Language.h"
#include "files/Translate.h"

namespace {

using namespace course_limits;

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads one line (without its line feed) of at most kMaxLineLength
// characters from `at` on; a longer line is read to its end and reported as
// overlong. Returns false at the end of the text.
bool ReadLine(const std::string& text, size_t& at, std::string& line, bool& overlong)
{
    line.clear();
    overlong = false;
    if (at >= text.size())
        return false;
    while (at < text.size()) {
        const char c = text[at++];
        if (c == '\n')
            return true;
        if (line.size() < kMaxLineLength)
            line.push_back(c);
        else
            overlong = true;
    }
    // A last line without its line feed still counts. Text that ends in a line feed gives no extra
    // empty line, because the next call stops at the size test above.
    return true;
}

// Also drops the carriage return that ReadLine leaves at the end of a line. The casts are needed
// because isspace is undefined for a negative char.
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
    // strtod stops at the first character it cannot use, so the end pointer must have reached the
    // end of the text: "12x" fails here, and so does a field holding a second comma.
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

// A NaN fails every such comparison, so it counts as outside.
bool Within(float value, double low, double high) { return value >= low && value <= high; }

// Falls by 1/45 for each degree of angle: 50 degrees gives 0.85, 5 degrees gives 1.85. The shade
// is not in the file, so the reader works it out again from the angle.
float Shade(float angle) { return static_cast<float>((50 - angle) / 45 + 0.85); }

// Gate records past 1 keep their old contents; gateCount is what marks them as unused. Profile
// records are all overwritten, the unused ones with no length and no change of angle.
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
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        // The default report has opened false, which tells a file that could not be opened from an
        // empty one; both leave the same course.
        ResetCourse(course);
        return CourseFileReport();
    }
    // Only the first kMaxFileBytes count: a huge file is read no further.
    std::string text;
    char buffer[4096];
    size_t got = 0;
    // The size is tested before each block, so the text can pass the limit by less than one
    // buffer; ReadCourseText cuts it.
    while (text.size() < static_cast<size_t>(kMaxFileBytes)
           && (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, got);
    return ReadCourseText(text, course);
}

CourseFileReport ReadCourseText(const std::string& whole, Course& course)
{
    CourseFileReport report;
    ResetCourse(course);
    report.opened = true;
    const std::string text = whole.size() > static_cast<size_t>(kMaxFileBytes)
                                 ? whole.substr(0, static_cast<size_t>(kMaxFileBytes))
                                 : whole;
    size_t at = 0;
    int section = 0;   // 0 profile, 1 gates, 2 both ended
    int i = 0;         // last profile record written
    int j = 1;         // last gate record written
    float previousAngle = 40;
    float slopeAngle = 40;   // the changes added up, as the skier meets them
    // Where the top segment ends: -25 + 28 = 3.
    float distance = 3;
    std::string line;
    bool overlong = false;
    int lineNumber = 0;
    // Counts every line left out but keeps the number and reason of the first only.
    const auto skip = [&report, &lineNumber](const char* fault) {
        if (report.skippedLines++ == 0) {
            report.firstSkipped = lineNumber;
            report.skipFault = fault;
        }
    };
    while (section < 2 && ReadLine(text, at, line, overlong)) {
        ++lineNumber;
        const size_t comma = line.find(',');
        std::string first = line.substr(0, comma);
        // Tested before the length and number checks, so an end line needs no second field:
        // without a comma, substr takes the whole line.
        if (Trim(first) == "end") {
            ++section;
            continue;
        }
        double a = 0;
        double b = 0;
        if (overlong) {
            skip(N_("line too long"));
            continue;
        }
        if (comma == std::string::npos || !ParseNumber(first, a) || !ParseNumber(line.substr(comma + 1), b)) {
            skip(N_("not two numbers"));
            continue;
        }
        // A line is taken when its numbers keep the file's limits and the
        // record made of them passes the course check.
        if (section == 0) {
            // Tested as doubles, before the casts to float. ParseNumber has already turned away
            // NaN, which would slip through these comparisons.
            if (a < 0 || a > kMaxLength || b < kMinAngle || b > kMaxAngle) {
                skip(N_("segment length or slope angle out of range"));
                continue;
            }
            const float length = static_cast<float>(a);
            const float angle = static_cast<float>(b);
            const float shade = Shade(angle);
            // From the start, a line "20,35" gives a change of 35 - 40 = -5 starting at 3, and
            // "15,30" after it gives -5 starting at 23. A skipped line moves none of these running
            // values, so the next change is taken from the last accepted angle.
            const ProfileSegment segment = {angle - previousAngle, length, distance, shade, shade, shade};
            const float slope = slopeAngle + segment.angleChange;
            if (const char* fault = SegmentFault(segment, slope)) {
                skip(fault);
                continue;
            }
            // Comes after the checks, so a faulty line counts as skipped even when the array is
            // full.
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
                skip(N_("gate position or distance out of range"));
                continue;
            }
            // y falls down the slope: after gate 1 at -10, a distance of 12 puts record 2 at -22.
            const Gate gate = {static_cast<float>(a), course.gates[j].y - static_cast<float>(b), 0, 0, 0, 0};
            if (const char* fault = GateFault(course.gates[j], gate)) {
                skip(fault);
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
    // The last gate taken is the finish; with no gate lines it is record 1 from ResetCourse.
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
    // Adds up the changes from 40 just as the reader does, so both judge a record by the same
    // angle, float rounding included.
    float angle = 40;
    for (int i = 1; i < kSegmentCount; ++i) {
        angle += segments[i].angleChange;
        if (const char* fault = SegmentFault(segments[i], angle))
            return fail(fault, i);
    }

    // Must come before the gate loop, which uses the count as its last index.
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
    return WriteFileSafely(path, CourseText(course));
}

// Writes each profile record, unused ones too, which is exactly as many lines as the reader has
// room for. Angles are summed back to absolute values, so rounding one to three decimals does not
// shift those after it.
std::string CourseText(const Course& course)
{
    std::string text;
    float angle = 40;
    for (int i = 1; i < kSegmentCount; ++i) {
        angle += course.segments[i].angleChange;
        text += FormatNumber(course.segments[i].length, 3) + "," + FormatNumber(angle, 3) + "\n";
    }
    text += "end,end\n";
    // Records 0 and 1 are not written, since ResetCourse sets them on every read.
    for (int i = 2; i <= course.gateCount && i < kGateRecords; ++i) {
        text += FormatNumber(course.gates[i].x, 3) + ","
                + FormatNumber(course.gates[i - 1].y - course.gates[i].y, 3) + "\n";
    }
    text += "end,end\n";
    return text;
}

std::string FormatNumber(float value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // With nine places even the largest float, 39 digits before the point, fits the buffer below.
    if (decimals > 9)
        decimals = 9;
    // A negative zero is written without its sign.
    const double v = value == 0 ? 0.0 : static_cast<double>(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

bool ReadPlayerCourse(const std::string& path, Course& course, std::string& why)
{
    std::string text;
    const SmallFile read = ReadSmallFile(path, static_cast<size_t>(kMaxFileBytes), text);
    if (read != SmallFile::Read) {
        ResetCourse(course);
        why = read == SmallFile::TooLarge ? _("The file is too large to be a course.")
                                                  : _("The file cannot be read.");
        return false;
    }
    // The course is filled in before it is judged, so a refusal has to reset it at the end. The
    // tests run from damaged lines to course rules, and the first that fails gives the reason.
    const CourseFileReport report = ReadCourseText(text, course);
    if (report.skippedLines > 0)
        why = tovrel::FormatText(_("Line %d is refused: %s."), {std::to_string(report.firstSkipped), _(report.skipFault)});
    else if (report.excessLines > 0)
        why = _("The file holds more than a course can.");
    else if (!report.complete)
        why = _("The file ends before its course does.");
    else if (const std::vector<CourseBreak> breaks = SetCourseBreaks(course); !breaks.empty())
        why = breaks.front().reason;
    else
        why.clear();
    // An empty reason is the sign of success, so each refusal above must set a text that is not
    // empty.
    if (why.empty())
        return true;
    ResetCourse(course);
    return false;
}
