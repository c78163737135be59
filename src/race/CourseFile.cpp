#include "race/CourseFile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/PlayerFiles.h"
#include "ui/TovrelDoc.h"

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

float Shade(float angle) { return static_cast<float>((50 - angle) / 45 + 0.85); }

void ResetCourse(CRace& race)
{
    race.m_segments[0] = {40, 28, -25, 0.85f, 0.85f, 0.85f};
    for (int i = 1; i < kSegmentCount; ++i)
        race.m_segments[i] = {0, 0, 3, 0, 0, 0};
    race.m_gates[0] = {0, 0, 0, 0, 0, 0};
    race.m_gates[1] = {-1, -10, 0, 0, 0, 0};
    race.m_gateCount = 1;
}

} // namespace

CourseFileReport ReadCourseFile(const std::string& path, CRace& race)
{
    CourseFileReport report;
    ResetCourse(race);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return report;
    report.opened = true;

    long budget = kMaxFileBytes;
    int section = 0;   // 0 profile, 1 gates, 2 both ended
    int i = 0;         // last profile record written
    int j = 1;         // last gate record written
    float previousAngle = 40;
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
        if (section == 0) {
            if (a < 0 || a > kMaxLength || b < kMinAngle || b > kMaxAngle) {
                ++report.skippedLines;
                continue;
            }
            if (i >= kSegmentCount - 1) {
                ++report.excessLines;
                continue;
            }
            ++i;
            const float length = static_cast<float>(a);
            const float angle = static_cast<float>(b);
            const float shade = Shade(angle);
            race.m_segments[i] = {angle - previousAngle, length, distance, shade, shade, shade};
            distance += length;
            previousAngle = angle;
            ++report.profileLines;
        } else {
            // Each gate lies strictly below the one before it. A gap smaller
            // than the writer's precision, or one that a float far down the
            // course cannot hold, would put two gates on one line.
            const float y = race.m_gates[j].y - static_cast<float>(b);
            if (std::fabs(a) > kMaxGateX || b < kMinGateDistance || b > kMaxGateDistance
                || !(y < race.m_gates[j].y)) {
                ++report.skippedLines;
                continue;
            }
            if (j >= kGateRecords - 1) {
                ++report.excessLines;
                continue;
            }
            ++j;
            race.m_gates[j] = {static_cast<float>(a), y, 0, 0, 0, 0};
            ++report.gateLines;
        }
    }
    report.complete = section == 2;
    race.m_gateCount = j;
    return report;
}

bool WriteCourseFile(const std::string& path, const CRace& race)
{
    File file(std::fopen(path.c_str(), "w"));
    if (!file)
        return false;
    std::string text;
    float angle = 40;
    for (int i = 1; i < kSegmentCount; ++i) {
        angle += race.m_segments[i].angleChange;
        text += CTovrelDoc::FormatNumber(race.m_segments[i].length, 3) + "," + CTovrelDoc::FormatNumber(angle, 3) + "\n";
    }
    text += "end,end\n";
    for (int i = 2; i <= race.m_gateCount && i < kGateRecords; ++i) {
        text += CTovrelDoc::FormatNumber(race.m_gates[i].x, 3) + ","
                + CTovrelDoc::FormatNumber(race.m_gates[i - 1].y - race.m_gates[i].y, 3) + "\n";
    }
    text += "end,end\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    return std::fclose(file.release()) == 0 && written;
}

void CTovrelDoc::LoadCourse(int venue)
{
    const Venue* v = VenueByNumber(venue);
    if (!v)
        return;
    m_race.m_timeRun.m_venueName = v->displayName;
    ReadCourseFile(std::string("data/") + v->stem + ".dat", m_race);
}

// The course file is the player's, like the best times: it goes to the
// per-user folder, never into the game's read-only files.
void CTovrelDoc::WriteCourse()
{
    const std::string path = tovrel::PlayerFile("data/temp.dat");
    if (!tovrel::MakeFoldersFor(path) || !WriteCourseFile(path, m_race))
        tovrel::ReportPlayerFilesNotKept(path.empty() ? std::string("there is no folder for your files")
                                                      : "cannot save " + path);
}

std::string CTovrelDoc::FormatNumber(float value, int decimals)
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
