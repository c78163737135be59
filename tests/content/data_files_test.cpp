// The game's text data as it lies beside the built game: the roster, the
// twenty venue courses and the twenty best-time tables. Each file must have
// the exact format its reader expects, and the courses must be ones the game
// can draw and a racer can ski.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data_helpers.h"
#include "modes/TimeRun.h"
#include "race/Race.h"
#include "session/TovrelDoc.h"

namespace {

using namespace datatest;

// The tests parse each data file with strict readers of their own and then compare the parsed
// values with fixed limits or with what the game's own reader makes of the same file. Courses go
// from ParseCourse through ReadVenueCourses to the course tests, and best-time tables go through
// ParseTable. Both parsers return an error text that is empty on success, and fill the caller's
// structure as they go, so its contents count only after an empty result. Venues are numbered from
// 1, and their stems give the file names.
constexpr int kVenues = 20;

// GameData names the copy beside the built game, ShippedData the original in the source tree. A
// test must pick the one it means to check, since either could be stale or broken alone.
std::string GameData(const std::string& name) { return GameDir() + "/data/" + name; }
std::string ShippedData(const std::string& name)
{
    return std::string(TOVREL_SOURCE_DIR) + "/content/data/" + name;
}

// ---------------------------------------------------------------- roster

struct RosterLine {
    std::string surname, firstName, rating;
};

TEST(Roster, EverySixtyRacersInTheFormatTheReaderTakes)
{
    const std::string path = GameData("racers.dat");
    ASSERT_TRUE(Exists(path)) << path;
    // The split is at the bare line feed, so a carriage return stays at the end of the last field
    // and fails either the terminator comparison or the AllDigits check on the rating.
    std::vector<std::string> lines = SplitAt(ReadAll(path), "\n");
    // SplitAt gives one part even for an empty file, so two parts are needed before the last can
    // be popped and the terminator looked at.
    ASSERT_GE(lines.size(), 2u);
    // The reader stops at the terminator; anything after it would be ignored,
    // which would hide a fault in the file.
    EXPECT_EQ(lines.back(), "") << "the file must end with the terminator's line feed";
    lines.pop_back();
    ASSERT_EQ(lines.back(), "END,END,00");
    lines.pop_back();
    ASSERT_EQ(lines.size(), 60u);

    std::set<std::string> shown;
    // Starts above the highest rating allowed, so the first racer passes the order check; equal
    // neighbours pass it too.
    int previous = 1000;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
        std::vector<std::string> fields = SplitAt(lines[i], ",");
        ASSERT_EQ(fields.size(), 3u);
        const RosterLine r{fields[0], fields[1], fields[2]};
        // Fields are taken verbatim: a stray blank or carriage return would
        // show up in every result list.
        for (const std::string& f : {r.surname, r.firstName}) {
            EXPECT_FALSE(f.empty());
            EXPECT_TRUE(Printable(f));
            EXPECT_NE(f.front(), ' ');
            EXPECT_NE(f.back(), ' ');
        }
        EXPECT_NE(r.surname, "END");
        ASSERT_TRUE(AllDigits(r.rating));
        EXPECT_NE(r.rating, "00") << "a rating of 00 drops the racer";
        const int rating = std::atoi(r.rating.c_str());
        EXPECT_GE(rating, 1);
        EXPECT_LE(rating, 100);
        EXPECT_LE(rating, previous) << "seeding order runs from the strongest down";
        previous = rating;
        // The limit counts the joined name with its blank: a first name of 10 characters and a
        // surname of 14 make exactly 25.
        const std::string name = r.firstName + " " + r.surname;
        EXPECT_LE(name.size(), 25u) << "too long for the result lists";
        EXPECT_TRUE(shown.insert(name).second) << "two racers share the name " << name;
    }
    // As the ratings never rise down the list, comparing the first with the last is enough to show
    // that they are not all equal.
    EXPECT_GT(std::atoi(SplitAt(lines.front(), ",")[2].c_str()),
              std::atoi(SplitAt(lines.back(), ",")[2].c_str()))
        << "a field of equal ratings makes every race a lottery";
}

// ---------------------------------------------------------------- courses

struct CourseFile {
    // Neither list holds the fixed start: the profile begins 3 units down the slope, and gate 1
    // has no line, so the first gate entry describes gate 2.
    std::vector<std::pair<double, double>> profile;  // length, angle
    std::vector<std::pair<double, double>> gates;    // x, distance from the previous
};

// Reads a course file by the letter of its format; an empty result means the
// file is well formed.
std::string ParseCourse(const std::string& text, CourseFile& course)
{
    std::vector<std::string> lines = SplitAt(text, "\n");
    if (lines.back() != "")
        return "the last line has no line feed";
    lines.pop_back();
    // Counts the end lines met: 0 while reading the profile, 1 in the gates, 2 when done. "12,40",
    // "end,end", "0,15", "end,end" gives one profile entry and one gate. Either section may be
    // empty here; the minimum sizes are checked by the test that follows.
    int section = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Both LF and CR LF files are accepted, since one carriage return before the line feed is
        // dropped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = "line " + std::to_string(i + 1) + " \"" + line + "\": ";
        if (section == 2)
            return where + "after the gate section";
        if (line.rfind("end", 0) == 0) {
            if (line != "end,end")
                return where + "an end line is \"end,end\"";
            ++section;
            continue;
        }
        // SplitAt returns one part more than there are commas, so a blank line gives one part and
        // "1,2,3" gives three, and both are refused.
        const std::vector<std::string> fields = SplitAt(line, ",");
        if (fields.size() != 2)
            return where + "needs exactly one comma";
        double a = 0, b = 0;
        if (!ParseNumber(fields[0], a) || !ParseNumber(fields[1], b))
            return where + "needs two plain numbers";
        (section == 0 ? course.profile : course.gates).emplace_back(a, b);
    }
    return section == 2 ? "" : "missing an end line";
}

struct VenueCourse {
    int venue;
    const Venue* info;
    CourseFile file;
};

// Failures are recorded with ADD_FAILURE because the ASSERT macros need a function returning void.
// A venue that fails is left out, so the result can be shorter than kVenues and a position in it
// is no venue number; use the stored venue instead.
std::vector<VenueCourse> ReadVenueCourses()
{
    std::vector<VenueCourse> courses;
    for (int v = 1; v <= kVenues; ++v) {
        const Venue* info = VenueByNumber(v);
        if (!info) {
            ADD_FAILURE() << "no venue " << v;
            continue;
        }
        VenueCourse c{v, info, {}};
        const std::string path = GameData(std::string(info->stem) + ".dat");
        if (!Exists(path)) {
            ADD_FAILURE() << path << " is missing";
            continue;
        }
        const std::string error = ParseCourse(ReadAll(path), c.file);
        if (!error.empty()) {
            ADD_FAILURE() << path << ": " << error;
            continue;
        }
        courses.push_back(c);
    }
    return courses;
}

TEST(VenueCourses, AllTwentyAreWellFormedAndWithinTheArrays)
{
    const std::vector<VenueCourse> courses = ReadVenueCourses();
    ASSERT_EQ(courses.size(), size_t(kVenues));
    std::set<std::string> seen;
    for (const VenueCourse& c : courses) {
        SCOPED_TRACE(c.info->stem);
        EXPECT_GE(c.file.profile.size(), 1u);
        // Entry i is loaded into segments[i + 1], so 499 entries fill the indices 1 to 499.
        EXPECT_LE(c.file.profile.size(), 499u);
        // 20 to 60 gate records (start gate 1 and finish included).
        EXPECT_GE(c.file.gates.size() + 1, 20u);
        EXPECT_LE(c.file.gates.size() + 1, 60u);
        EXPECT_TRUE(seen.insert(ReadAll(GameData(std::string(c.info->stem) + ".dat"))).second)
            << "two venues share one course";
    }
}

// What makes a course skiable and drawable: the limits the physics and the
// slope drawing rely on.
TEST(VenueCourses, StayWithinWhatTheSkierAndTheDrawingHandle)
{
    for (const VenueCourse& c : ReadVenueCourses()) {
        SCOPED_TRACE(c.info->stem);
        // Distances here are positive down the slope, while the race holds them as negative y.
        double profileEnd = 3;
        double steepest = 0, flattest = 90;
        for (const auto& [length, angle] : c.file.profile) {
            // Shorter segments could be crossed two in one tick at top speed.
            EXPECT_GE(length, 2.0);
            EXPECT_LE(length, 40.0);
            steepest = std::max(steepest, angle);
            flattest = std::min(flattest, angle);
            profileEnd += length;
        }
        EXPECT_GE(flattest, 34.0);
        EXPECT_LE(steepest, 51.0);
        EXPECT_GE(steepest - flattest, 3.0) << "a course without steeper or gentler stretches";

        // Gate 1 stands at x -1, 10 units down, and is the reference for the first line's sideways
        // step. A next gate at x 7 lies 8 units across, so it needs a gap of at least 4.
        double previousX = -1, distance = 10;  // gate 1
        for (size_t k = 0; k < c.file.gates.size(); ++k) {
            const auto& [x, gap] = c.file.gates[k];
            SCOPED_TRACE("gate line " + std::to_string(k + 1));
            // Both poles inside the course edges at 12 either side.
            EXPECT_GE(x, -12.0);
            EXPECT_LE(x + 3, 12.0);
            EXPECT_GE(gap, 3.0) << "no room to turn";
            EXPECT_LE(std::fabs(x - previousX), 2 * gap) << "more sideways than a skier makes";
            previousX = x;
            // After the loop this is the distance of the last gate. Thirty lines with a gap of 12
            // give 10 + 360 = 370, so the segments, counted from 3, must add up to at least 467.
            distance += gap;
        }
        // The glide after the finish still has snow under it.
        EXPECT_GE(profileEnd, distance + 100);
    }
}

class WithDocument : public ::testing::Test {
protected:
    void SetUp() override { m_doc = std::make_unique<CTovrelDoc>(); }
    std::unique_ptr<CTovrelDoc> m_doc;
};

TEST_F(WithDocument, LoadCourseReadsEveryVenueAsWritten)
{
    // The files are read before the working folder changes, so their paths are resolved from the
    // folder the test started in. LoadCourse then needs the game folder as the current one.
    const std::vector<VenueCourse> courses = ReadVenueCourses();
    WorkingDir inGame(GameDir());
    ASSERT_TRUE(inGame.Entered());
    for (const VenueCourse& c : courses) {
        SCOPED_TRACE(c.info->stem);
        // One document loads all the courses in turn, so each load has to replace what the
        // previous course left.
        CRace& race = m_doc->m_race;
        m_doc->LoadCourse(c.venue);
        EXPECT_EQ(race.m_timeRun.m_venueName, c.info->courseName);
        ASSERT_EQ(race.m_course.gateCount, int(c.file.gates.size()) + 1);
        // Gaps are summed downhill from gate 1 at -10: gaps of 12 and 10 put gates 2 and 3 at -22
        // and -32. Rounding can build up in such a sum, and y has the wider tolerance.
        double y = -10;
        for (size_t k = 0; k < c.file.gates.size(); ++k) {
            y -= c.file.gates[k].second;
            EXPECT_NEAR(race.m_course.gates[k + 2].x, c.file.gates[k].first, 1e-4);
            EXPECT_NEAR(race.m_course.gates[k + 2].y, y, 1e-3);
        }
        // The angle is sampled in the middle of each segment, away from the joints where two
        // angles meet. Lengths of 10 and 20 are sampled at -8 and -23.
        double start = 3;
        for (size_t i = 0; i < c.file.profile.size(); ++i) {
            const auto& [length, angle] = c.file.profile[i];
            EXPECT_NEAR(race.m_course.segments[i + 1].length, length, 1e-4);
            EXPECT_NEAR(race.SlopeAngleAt(float(-(start + length / 2))), angle, 1e-3);
            start += length;
        }
    }
}

// ---------------------------------------------------------------- best times

struct Table {
    // Times are in milliseconds, and rows[0] is row 1 of the table, whereas CTimeRun numbers its
    // entries from 1.
    int split = 0;
    std::vector<std::pair<std::string, int>> rows;
};

std::string ParseTable(const std::string& text, Table& table)
{
    // Eleven ended lines give twelve parts, the last one empty. A line ended by a lone LF is not
    // split off, so it changes the count or is caught by the search for bare line ends.
    std::vector<std::string> lines = SplitAt(text, "\r\n");
    if (lines.size() != 12 || lines.back() != "")
        return "eleven lines each ended by CR LF";
    lines.pop_back();
    for (const std::string& line : lines)
        if (line.find_first_of("\r\n") != std::string::npos)
            return "a bare line end inside \"" + line + "\"";
    if (!AllDigits(lines[0]))
        return "line 1 is the intermediate time in ms";
    table.split = std::atoi(lines[0].c_str());
    for (size_t i = 1; i < lines.size(); ++i) {
        // A comma inside a name would make a third field, so names cannot contain one.
        const std::vector<std::string> fields = SplitAt(lines[i], ",");
        if (fields.size() != 2 || !AllDigits(fields[1]))
            return "row \"" + lines[i] + "\" is name,time";
        table.rows.emplace_back(fields[0], std::atoi(fields[1].c_str()));
    }
    return "";
}

TEST(BestTimes, ShippedTablesHoldTenPlausibleRows)
{
    for (int v = 1; v <= kVenues; ++v) {
        const Venue* info = VenueByNumber(v);
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->stem);
        const std::string path = ShippedData(std::string(info->stem) + ".rec");
        ASSERT_TRUE(Exists(path)) << path;
        Table table;
        const std::string error = ParseTable(ReadAll(path), table);
        ASSERT_EQ(error, "");
        std::set<std::string> names;
        for (size_t k = 0; k < table.rows.size(); ++k) {
            const auto& [name, time] = table.rows[k];
            EXPECT_FALSE(name.empty());
            EXPECT_TRUE(Printable(name)) << name;
            EXPECT_LE(name.size(), 25u) << name;
            EXPECT_NE(name.front(), ' ');
            EXPECT_TRUE(names.insert(name).second) << name << " twice";
            EXPECT_GT(time, 10000);
            EXPECT_LT(time, kNoTime);
            // The order is strict: two rows with equal times fail.
            if (k > 0) {
                EXPECT_GT(time, table.rows[k - 1].second) << "rows run from the best time down";
            }
        }
        // The record's intermediate time comes from the same run as row 1.
        EXPECT_GT(table.split, table.rows[0].second / 4);
        // With a best time of 61000 the intermediate time must lie between 15250 and 45750, both
        // excluded.
        EXPECT_LT(table.split, table.rows[0].second * 3 / 4);
    }
}

// The game reads the shipped tables from beside it until the player has
// won a place in one; it must find and read all twenty.
TEST(BestTimes, EveryTableBesideTheGameReads)
{
    for (int v = 1; v <= kVenues; ++v) {
        const Venue* info = VenueByNumber(v);
        ASSERT_NE(info, nullptr);
        const std::string path = GameData(std::string(info->stem) + ".rec");
        SCOPED_TRACE(path);
        // A new table for each venue keeps an entry the reader failed to fill from passing with
        // the previous venue's values.
        CTimeRun table;
        ASSERT_TRUE(ReadRecordFile(path, table));
        Table strict;
        // The strict parse checks the exact bytes of the copy, apart from what ReadRecordFile
        // accepts.
        EXPECT_EQ(ParseTable(ReadAll(path), strict), "");
        for (int row = 1; row <= 10; ++row) {
            EXPECT_FALSE(table.m_entries[row].m_name.empty()) << "row " << row;
            EXPECT_GT(table.m_entries[row].m_time, 0) << "row " << row;
        }
    }
}

} // namespace
