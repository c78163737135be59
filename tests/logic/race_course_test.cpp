// Course generation, the slope lookup, the venue table, course files, what
// a damaged course file leaves behind and the course check every reader of
// a course shares.
#include <dirent.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "modes/CourseFile.h"
#include "race_support.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

namespace race_test {
namespace {

// Drives a CRace through its generators, loaders and lookups and compares the records left in
// m_course with limits and sums worked out here. Generation tests seed the random source, pick a
// mode and training choices, generate, and hand the race to CheckProfile and CheckGates. File
// tests read fixtures or files written inside an InTempFolder, mostly through Load, which puts an
// old course in the race first so that leftovers show. The check tests pass generated, loaded and
// deliberately altered courses to Passes. The random source is shared by the whole program, so a
// test that depends on its draws has to seed or replace it before generating.
struct Rhythm {
    float lowAfterRight, highAfterRight;   // x range after a gate at x >= 0
};

// Gives the range for a gate that follows one at x >= 0; CheckGates mirrors it for the other side.
// With mode 1 and turns 1, a gate after x = 2 lies in -7..-1, and one after x = -2 in 1..7.
Rhythm RhythmOf(int mode, int turns)
{
    if (mode == 1 && turns == 1)
        return {-7, -1};
    if (mode == 1 && turns == 3)
        return {-4, 1};
    // Modes other than 1 end up here whatever turns says, so a race checked with turns 1 is still
    // held to -6..1.
    return {-6, 1};
}

// Judges the sideways step between two neighbouring gates: 1.5 to 8 is in range, both ends
// included. Gates at -1 and 2 are 3 apart and pass; gates at 0 and 1 are too close.
bool OutOfRange(float a, float b)
{
    const float d = std::fabs(a - b);
    return d > 8 || d < 1.5f;
}

// Walks the segments from the top and rebuilds steepness and position from the stored changes and
// lengths. A failed ASSERT_ leaves only this helper, not the test that called it, so the caller's
// loop goes on.
void CheckProfile(const CRace& race, float lower, float upper, const std::string& what)
{
    // Segment 0 is the same in each course: it starts at -25 and is 28 long, so it ends at 3. That
    // is where expectedStart begins below.
    const ProfileSegment& top = race.m_course.segments[0];
    ASSERT_EQ(top.angleChange, 40) << what;
    ASSERT_EQ(top.length, 28) << what;
    ASSERT_EQ(top.start, -25) << what;
    float angle = 40;
    float expectedStart = 3;
    for (int i = 1; i < kSegmentCount; ++i) {
        const ProfileSegment& s = race.m_course.segments[i];
        // A segment stores the change against the one above it, not its own steepness, so the
        // angle has to be summed from the top: 40, then +5 gives 45, then -7 gives 38.
        angle += s.angleChange;
        // The small margin takes up the rounding that builds up in the float sum.
        ASSERT_GE(angle, lower - 1e-3f) << what << " segment " << i;
        ASSERT_LE(angle, upper + 1e-3f) << what << " segment " << i;
        ASSERT_LE(std::fabs(s.angleChange), 15) << what;
        ASSERT_GE(s.length, 2) << what;
        ASSERT_LE(s.length, 14) << what;
        ASSERT_NEAR(s.start, expectedStart, 1e-2) << what << " segment " << i;
        // Flatter snow is brighter: 50 degrees gives 0.85, 40 gives 10/45 + 0.85 = 1.072 and 35
        // gives 1.183. Values above 1 are therefore normal here.
        ASSERT_NEAR(s.shadeR, (50 - angle) / 45 + 0.85, 1e-3) << what;
        ASSERT_EQ(s.shadeR, s.shadeG);
        ASSERT_EQ(s.shadeR, s.shadeB);
        // Continues from the stored start, not from a sum kept here, so rounding in one segment
        // does not add to the tolerance needed by the next.
        expectedStart = s.start + s.length;
    }
}

// A course of n gates uses records 0 to n: record 0 is the start, record 1 a fixed first gate,
// records 2 to n - 1 are drawn, and record n is the finish. The loops below depend on this layout.
void CheckGates(const CRace& race, int mode, int turns, const std::string& what)
{
    const int n = race.m_course.gateCount;
    ASSERT_EQ(race.m_course.gates[0].x, 0);
    ASSERT_EQ(race.m_course.gates[0].y, 0);
    ASSERT_EQ(race.m_course.gates[1].x, -1) << what;
    ASSERT_EQ(race.m_course.gates[1].y, -10) << what;
    const Rhythm r = RhythmOf(mode, turns);
    for (int i = 2; i < n; ++i) {
        const Gate& g = race.m_course.gates[i];
        const Gate& p = race.m_course.gates[i - 1];
        // y falls on the way down, so the gap is the upper gate minus the lower one: -10 - (-15) =
        // 5.
        const float gap = p.y - g.y;
        ASSERT_GE(gap, 4 - 1e-4f) << what << " gate " << i;
        ASSERT_LE(gap, 6 + 1e-4f) << what << " gate " << i;
        // The gates swing from one side to the other.
        if (p.x >= 0) {
            ASSERT_GE(g.x, r.lowAfterRight - 1e-4f) << what << " gate " << i;
            ASSERT_LE(g.x, r.highAfterRight + 1e-4f) << what << " gate " << i;
        } else {
            ASSERT_GE(g.x, -r.highAfterRight - 1e-4f) << what << " gate " << i;
            ASSERT_LE(g.x, -r.lowAfterRight + 1e-4f) << what << " gate " << i;
        }
        ASSERT_EQ(g.swayL + g.swayR + g.swayDirL + g.swayDirR, 0);
        // The pair rule stops before the finish. The finish takes the last gate's x, a step of 0,
        // which OutOfRange would count as awkward.
        if (i + 1 < n) {
            // One awkward step is allowed, two in a row are not. Gates at -1, 0 and -1 would fail,
            // since both steps are 1 and so below 1.5.
            ASSERT_FALSE(OutOfRange(p.x, g.x) && OutOfRange(g.x, race.m_course.gates[i + 1].x))
                << what << " gates " << i << " and " << i + 1;
        }
    }
    // With a single gate the finish is record 1 itself at its fixed place, and the gap of 7 to 9
    // below a last gate does not apply.
    if (n >= 2) {
        const Gate& finish = race.m_course.gates[n];
        const Gate& last = race.m_course.gates[n - 1];
        ASSERT_EQ(finish.x, last.x) << what;
        ASSERT_GE(last.y - finish.y, 7 - 1e-4f) << what;
        ASSERT_LE(last.y - finish.y, 9 + 1e-4f) << what;
    }
}

// Runs 150 seeds over three slopes and three rhythms, 1350 courses in all. Each combination gets
// its own random seed, so a failure can be repeated from the text in what.
TEST(CourseGenerationTest, InvariantsOverManySeedsSlopesAndRhythms)
{
    auto race = std::make_unique<CRace>();
    int awkward = 0;
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        for (int slope = 1; slope <= 3; ++slope) {
            for (int turns = 1; turns <= 3; ++turns) {
                tovrel::SeedRandom(seed * 977 + slope * 13 + turns);
                SetRaceMode(*race, 1);
                race->m_trainingSlope = slope;
                race->m_trainingTurns = turns;
                race->GenerateProfile();
                // Spreads the gate counts over 5 to 59: the remainder of 55 is 0 to 54.
                ASSERT_TRUE(race->SetGateCount(5 + static_cast<int>((seed * 7 + slope + turns) % 55)));
                race->GenerateGates();
                const std::string what = "seed " + std::to_string(seed) + " slope " + std::to_string(slope)
                                         + " turns " + std::to_string(turns);
                // The slope choice sets the permitted steepness: 1 keeps to 35..45 degrees, 2 to
                // 35..50 and 3 to 40..50.
                CheckProfile(*race, slope == 3 ? 40 : 35, slope == 1 ? 45 : 50, what);
                CheckGates(*race, 1, turns, what);
                // Starts at gate 3 so that both gates compared are drawn ones; the fixed first
                // gate at x = -1 is left out of the count.
                for (int i = 3; i < race->m_course.gateCount; ++i)
                    awkward += OutOfRange(race->m_course.gates[i - 1].x, race->m_course.gates[i].x);
            }
        }
    }
    // If no awkward step ever came up, the pair rule in CheckGates would hold without having been
    // tried.
    EXPECT_GT(awkward, 0);   // single awkward offsets do occur
}

// Sets training choices that would narrow both slope and rhythm, then expects the full race ranges
// in mode 2.
TEST(CourseGenerationTest, RacesIgnoreTheTrainingChoices)
{
    auto race = std::make_unique<CRace>();
    bool below40 = false;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        tovrel::SeedRandom(seed);
        SetRaceMode(*race, 2);
        race->m_trainingSlope = 3;   // left over from Training: Steep
        race->m_trainingTurns = 1;   // ... and Slow
        race->GenerateProfile();
        race->SetGateCount(10 + static_cast<int>(seed % 30));
        race->GenerateGates();
        CheckProfile(*race, 35, 50, "seed " + std::to_string(seed));
        CheckGates(*race, 2, 1, "seed " + std::to_string(seed));
        // Samples each segment half a unit below its upper edge. start counts downhill as positive
        // while y falls, hence the minus sign.
        for (int i = 1; i < 50; ++i)
            below40 = below40 || race->SlopeAngleAt(-race->m_course.segments[i].start - 0.5f) < 40;
    }
    // Slope 3 would hold the course at 40 degrees or more. One flatter segment among the 60
    // courses proves that the leftover choice had no effect.
    EXPECT_TRUE(below40);
}

// Counts from 1 to 99 are accepted. A refused count leaves the earlier one in place, which is why
// 7 is still there after 0 and 100 were tried.
TEST(CourseGenerationTest, GateCountLimits)
{
    auto race = std::make_unique<CRace>();
    SetRaceMode(*race, 2);
    EXPECT_TRUE(race->SetGateCount(7));
    EXPECT_FALSE(race->SetGateCount(0));
    EXPECT_FALSE(race->SetGateCount(100));
    EXPECT_EQ(race->m_course.gateCount, 7);
    EXPECT_TRUE(race->SetGateCount(99));
    tovrel::SeedRandom(5);
    race->GenerateGates();
    // The turns value of 2 has no bearing here, because RhythmOf looks at it only for mode 1.
    CheckGates(*race, 2, 2, "99 gates");

    // One gate: only the finish, at the first gate's place.
    EXPECT_TRUE(race->SetGateCount(1));
    race->m_course.gates[2] = {4, -77, 0, 0, 0, 0};
    race->GenerateGates();
    EXPECT_EQ(race->m_course.gates[1].x, -1);
    EXPECT_EQ(race->m_course.gates[1].y, -10);
    EXPECT_EQ(race->m_course.gates[2].x, 4);   // nothing beyond the finish is touched
}

// Checks the ranges on one seeded draw. The trees keep at least 15 units from the middle on either
// side.
TEST(CourseGenerationTest, TreesStandBesideTheCourse)
{
    auto race = std::make_unique<CRace>();
    tovrel::SeedRandom(99);
    race->GenerateTrees();
    int left = 0;
    for (const Tree& t : race->m_course.trees) {
        EXPECT_GE(std::fabs(t.x), 15);
        EXPECT_LE(std::fabs(t.x), 25);
        EXPECT_LE(t.y, 0);
        EXPECT_GE(t.y, -400);
        EXPECT_TRUE(t.tiers == 2 || t.tiers == 3 || t.tiers == 4);
        // Seed 99 stays within 1..3, but a draw at the very top of its range gives variant 4, as
        // TreeDrawOrder shows. Changing the seed may therefore break this limit without any fault
        // in the generator.
        EXPECT_GE(t.variant, 1);
        EXPECT_LE(t.variant, 3);
        EXPECT_GE(t.rotZ, 0);
        EXPECT_LE(t.rotZ, 180);
        EXPECT_LE(t.rotX, 10);
        EXPECT_LE(t.rotY, 10);
        left += t.x < 0;
    }
    // The window of 50 to 110 is centred on 80 and leaves room for chance, so it catches a wrong
    // share of sides but not a small shift.
    EXPECT_GT(left, 50);    // about 40 in 100 on the left
    EXPECT_LT(left, 110);
}

// Pins down which draw feeds which field. If two draws in GenerateTrees changed places, the
// scripted values would land in the wrong fields, and the same seed would give other trees.
TEST(CourseGenerationTest, TreeDrawOrder)
{
    auto race = std::make_unique<CRace>();
    ScriptedRandom random;
    // tiers, variant, y, x, side, rotZ, rotY, rotX
    random.values = {0, 32767, 16384, 0, 32767, 32767, 0, 32767};
    race->GenerateTrees();
    const Tree& t = race->m_course.trees[0];
    EXPECT_EQ(t.tiers, 2);
    // A fraction of exactly 1 goes one step past the usual 1 to 3, so code that picks by variant
    // has to cope with 4.
    EXPECT_EQ(t.variant, 4);
    // 16384 of 32767 is slightly more than a half, so y comes out near -200.006 and needs the
    // tolerance.
    EXPECT_NEAR(t.y, -200, 0.01);
    EXPECT_EQ(t.x, 15);   // 10 f + 1 = 11: stays on the right
    EXPECT_EQ(t.rotZ, 180);
    EXPECT_EQ(t.rotY, 0);
    EXPECT_EQ(t.rotX, 10);
    EXPECT_EQ(race->m_course.trees[1].x, -15);   // all fractions 0 from here: left
}

// Builds a profile of 40, 45 and 38 degrees with its edges at y = -3, -13 and -17, then looks just
// on and just past the edges.
TEST(SlopeAngleTest, AngleAtFollowsTheSegmentBoundaries)
{
    auto race = std::make_unique<CRace>();
    PlainCourse(*race, 3);
    // The values are angleChange, length, start and the three shades. Start 3 plus length 10 gives
    // the 13 at which the next segment has to begin.
    race->m_course.segments[1] = {5, 10, 3, 0, 0, 0};
    race->m_course.segments[2] = {-7, 4, 13, 0, 0, 0};
    EXPECT_EQ(race->SlopeAngleAt(0), 40);
    // A point above the start line is still on the top segment, which begins at -25, that is at y
    // = 25.
    EXPECT_EQ(race->SlopeAngleAt(5), 40);
    EXPECT_EQ(race->SlopeAngleAt(-3), 40);
    EXPECT_EQ(race->SlopeAngleAt(-3.01f), 45);
    EXPECT_EQ(race->SlopeAngleAt(-13), 45);   // a boundary belongs to the upper segment
    EXPECT_EQ(race->SlopeAngleAt(-13.01f), 38);

    // Beyond the loaded profile the last angle holds; nothing past record 499.
    for (int i = 3; i < kSegmentCount; ++i)
        race->m_course.segments[i] = {0, 0, 17, 0, 0, 0};
    // With the remaining records at zero length, the lookup runs to the end of the table and must
    // stop there, keeping 40 + 5 - 7 = 38.
    EXPECT_EQ(race->SlopeAngleAt(-1e6f), 38);
}

// Venue numbers run from 1 to 20, and a number outside them gives a null pointer, so a caller has
// to test before using the result.
TEST(VenueTest, TableAndBoardTextures)
{
    ASSERT_EQ(VenueByNumber(0), nullptr);
    ASSERT_EQ(VenueByNumber(21), nullptr);
    EXPECT_STREQ(VenueByNumber(1)->stem, "solden");
    EXPECT_STREQ(VenueByNumber(8)->courseName, "Alta Badia,Italy");
    EXPECT_STREQ(VenueByNumber(17)->stem, "garmish");
    EXPECT_STREQ(VenueByNumber(20)->courseName, "Lillehammer, Norway");
    for (int v = 1; v <= 20; ++v)
        EXPECT_EQ(VenueByNumber(v)->boardTexture, 7 + v);

    // Modes 3 and 4 take the board from the venue, the others use 34. A name that is not matched
    // also ends at 34, so texture 22 for Kitzbuehel means venue 15 was found: 7 + 15.
    auto race = std::make_unique<CRace>();
    const struct {
        int mode;
        const char* venue;      // World Cup venue, or the Time Run course's name
        int texture;
    } cases[] = {
        {3, "Solden, Austria", 8},
        {3, "Kitzbuehel, Austria", 22},
        {4, "Kitzbuhel, Austria", 34},   // the Time Run course is spelled otherwise
        {4, "Wengen, Switzerland", 21},
        {3, "Nowhere", 34},
        {2, "Solden, Austria", 34},      // Single Race: always the plain boards
        {1, "Solden, Austria", 34},
    };
    for (const auto& c : cases) {
        SetRaceMode(*race, c.mode);
        // Fills just the one name the mode should read and empties the other, so taking the venue
        // from the wrong place shows up as texture 34.
        race->m_venue = c.mode == 4 ? "" : c.venue;
        race->m_timeRun.m_venueName = c.mode == 4 ? c.venue : "";
        race->PrepareRace();
        EXPECT_EQ(race->m_boardTexture, c.texture) << c.venue << " mode " << c.mode;
        // In mode 4 PrepareRace also has to carry the Time Run name over into m_venue, which was
        // empty before the call.
        if (c.mode == 4) {
            EXPECT_EQ(race->m_venue, c.venue);
        }
    }
}

// Courses and seasons keep a venue under the names the first versions wrote
// (one of them without its blank, some misspelt, one venue spelt two ways);
// the player sees one name for each venue, whichever of them was kept.
TEST(VenueTest, EveryKeptNameIsShownAsTheVenuesOneName)
{
    for (int v = 1; v <= kVenueCount; ++v) {
        const Venue* venue = VenueByNumber(v);
        SCOPED_TRACE(venue->stem);
        // Compares pointers: the lookup must return the very entry in the table, whichever of the
        // two names is given.
        EXPECT_EQ(VenueByKeptName(venue->courseName), venue);
        EXPECT_EQ(VenueByKeptName(venue->cupName), venue);
        EXPECT_EQ(ShownVenueName(venue->courseName), venue->Shown());
        EXPECT_EQ(ShownVenueName(venue->cupName), venue->Shown());
    }
    const struct {
        const char* kept;
        const char* shown;
    } spelt[] = {
        {"Alta Badia,Italy", "Alta Badia, Italy"},
        {"Kitzbuhel, Austria", "Kitzbühel, Austria"},  // spelt right now that the font draws ü
        {"Kitzbuehel, Austria", "Kitzbühel, Austria"},
        {"Garmish-Partenkirchen, Germany", "Garmisch-Partenkirchen, Germany"},
        {"Yongpjong, Korea", "Yongpyong, Korea"},
        // A name no venue keeps (a season of a later version) as it is.
        {"Nowhere, Atlantis", "Nowhere, Atlantis"},
        {"", ""},
    };
    for (const auto& c : spelt)
        EXPECT_EQ(ShownVenueName(c.kept), c.shown) << c.kept;
    // An unknown name has no venue entry, although ShownVenueName still returns the text. Code
    // that needs the entry must handle null.
    EXPECT_EQ(VenueByKeptName("Nowhere, Atlantis"), nullptr);
}

// Covers rounding to the wanted decimals (12.3456 becomes 12.346), padding with zeros (7 becomes
// 7.000) and negative zero, which must come out without a minus sign.
TEST(FormatNumberTest, ThreeDecimals)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {{12.3456f, "12.346"}, {0.05f, "0.050"}, {-3.5f, "-3.500"}, {0, "0.000"}, {-0.0f, "0.000"},
                 {-0.25f, "-0.250"},   {1234.5f, "1234.500"}, {7, "7.000"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, 3), c.text) << c.value;
    EXPECT_EQ(FormatNumber(2.5f, 1), "2.5");
}

// Reads in binary so that line ends arrive as they were written, which the test for carriage
// returns relies on. A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a generated course, reads it back into a second document and compares the records within
// the precision of the file.
TEST(CourseFileTest, WriteThenLoadGivesTheSameCourse)
{
    InTempFolder folder;
    auto doc = std::make_unique<CTovrelDoc>();
    CRace& race = doc->m_race;
    tovrel::SeedRandom(2024);
    SetRaceMode(race, 1);
    race.m_trainingSlope = 2;
    race.m_trainingTurns = 1;
    race.GenerateProfile();
    race.SetGateCount(23);
    race.GenerateGates();
    doc->WriteCourse();

    // Saved with the player's files, its data/ folder made on the way.
    EXPECT_FALSE(std::ifstream("data/temp.dat").good());
    const std::string text = Slurp(folder.Path("player/data/temp.dat"));
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    // Segment 0 and gate 1 are fixed and not written. That leaves 499 segments, an end line, gates
    // 2 to 23 (22 lines) and another end line, 523 in all.
    EXPECT_EQ(lines, 499 + 1 + 22 + 1);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("\nend,end\n"), std::string::npos);

    // A saved Training course serves as a venue course file.
    std::ofstream("data/solden.dat", std::ios::binary) << text;
    // A second document starts without the generated course, so what it holds after LoadCourse
    // must have come from the file.
    auto other = std::make_unique<CTovrelDoc>();
    other->LoadCourse(1);
    const CRace& back = other->m_race;
    EXPECT_EQ(back.m_timeRun.m_venueName, "Solden, Austria");
    ASSERT_EQ(back.m_course.gateCount, 23);
    for (int i = 0; i <= 23; ++i) {
        EXPECT_NEAR(back.m_course.gates[i].x, race.m_course.gates[i].x, 0.0006) << i;
        // The file stores gaps with three decimals, so the rounding of the gates adds up on the
        // way down and the tolerance grows with i. The x values are stored singly and keep a fixed
        // tolerance.
        EXPECT_NEAR(back.m_course.gates[i].y, race.m_course.gates[i].y, 0.0006 * i + 1e-4) << i;
    }
    for (int i = 0; i < kSegmentCount; ++i) {
        EXPECT_NEAR(back.m_course.segments[i].length, race.m_course.segments[i].length, 0.0006) << i;
        EXPECT_NEAR(back.m_course.segments[i].start, race.m_course.segments[i].start, 0.01) << i;
        EXPECT_NEAR(back.m_course.segments[i].shadeR, race.m_course.segments[i].shadeR, 0.001) << i;
        // Looks 0.1 below each segment's upper edge, far enough in that a start shifted by
        // rounding cannot move the sample into the neighbouring segment.
        EXPECT_NEAR(back.SlopeAngleAt(-back.m_course.segments[i].start - 0.1f),
                    race.SlopeAngleAt(-race.m_course.segments[i].start - 0.1f), 0.01)
            << i;
    }
}

TEST(CourseFileTest, WriteWithoutADataFolderFailsQuietly)
{
    InTempFolder folder;
    // rmdir removes only an empty folder, so this also makes sure that nothing had been put in
    // data beforehand.
    ASSERT_EQ(rmdir("data"), 0);
    auto doc = std::make_unique<CTovrelDoc>();
    PlainCourse(doc->m_race, 4);
    doc->WriteCourse();
    // WriteCourseFile does not create the folder it needs; the caller learns of the failure from
    // the false result.
    EXPECT_FALSE(WriteCourseFile("data/temp.dat", doc->m_race.m_course));
}

// What a course file leaves in the race.
struct Loaded {
    CourseFileReport report;
    std::unique_ptr<CRace> race;
};

// Reads a file over a race that already holds 30 gates, so records the reader forgets to reset are
// noticed. The report comes back beside the race even if the file could not be opened.
Loaded Load(const std::string& path)
{
    Loaded l;
    l.race = std::make_unique<CRace>();
    PlainCourse(*l.race, 30, 4, 2);   // a previous course that must not survive
    l.race->m_course.trees[0].x = 123;       // the member after the gate records
    l.report = ReadCourseFile(path, l.race->m_course);
    EXPECT_EQ(l.race->m_course.trees[0].x, 123) << path;
    return l;
}

// The empty course is still a usable one: it has a finish at (-1, -10), and the lookup keeps the
// top segment's 40 degrees because no later segment has any length.
void ExpectEmptyCourse(const CRace& race, const std::string& what)
{
    EXPECT_EQ(race.m_course.gateCount, 1) << what;
    EXPECT_EQ(race.m_course.gates[1].x, -1) << what;
    EXPECT_EQ(race.m_course.gates[1].y, -10) << what;
    EXPECT_EQ(race.m_course.segments[1].length, 0) << what;
    EXPECT_EQ(race.SlopeAngleAt(-50), 40) << what;
}

// Reads the fixture with plain line ends and the one with carriage returns, and expects the same
// course from both apart from one gate.
TEST(CourseFileTest, GoodFileWithItsSections)
{
    for (const char* name : {"good.dat", "crlf.dat"}) {
        Loaded l = Load(Fixture(std::string("courses/") + name));
        EXPECT_TRUE(l.report.opened) << name;
        EXPECT_TRUE(l.report.complete) << name;
        EXPECT_EQ(l.report.skippedLines, 0) << name;
        const CRace& r = *l.race;
        EXPECT_EQ(r.m_course.segments[1].angleChange, 0) << name;
        EXPECT_EQ(r.m_course.segments[1].length, 10) << name;
        EXPECT_EQ(r.m_course.segments[1].start, 3) << name;
        EXPECT_EQ(r.m_course.segments[2].angleChange, 5) << name;
        EXPECT_EQ(r.m_course.segments[2].start, 13) << name;
        // The second segment lies at 45 degrees, 40 + 0 + 5, so its shade is (50 - 45)/45 + 0.85,
        // about 0.961.
        EXPECT_NEAR(r.m_course.segments[2].shadeG, 5.0 / 45 + 0.85, 1e-6) << name;
        EXPECT_EQ(r.m_course.gates[2].x, 2) << name;
        EXPECT_EQ(r.m_course.gates[2].y, -15) << name;
        // The two fixtures differ in this gate: good.dat puts it at -3.25 and crlf.dat at -3. The
        // first letter of the name tells them apart.
        EXPECT_EQ(r.m_course.gates[3].x, -3 - (name[0] == 'g' ? 0.25f : 0)) << name;
        EXPECT_EQ(r.m_course.gates[3].y, -21) << name;
    }
    Loaded l = Load(Fixture("courses/good.dat"));
    EXPECT_EQ(l.race->m_course.gateCount, 4);   // three gate lines: the last is the finish
    // The gaps of 5, 6 and 8 are taken off the fixed first gate one after the other: -10, -15,
    // -21, -29.
    EXPECT_EQ(l.race->m_course.gates[4].y, -29);
    EXPECT_EQ(l.race->m_course.segments[3].angleChange, -6.5f);
    EXPECT_EQ(l.race->m_course.segments[4].length, 0);   // after the last line
    EXPECT_EQ(l.race->m_course.segments[4].start, 3);
    // Past the last segment the final steepness holds: 40 + 0 + 5 - 6.5 = 38.5.
    EXPECT_EQ(l.race->SlopeAngleAt(-100), 38.5f);
}

// Compares the report and the resulting course for each kind of damage. The gate count is one more
// than the gate lines taken, since the first gate is fixed: two lines give 3, none gives 1.
TEST(CourseFileTest, DamagedFilesKeepWhatIsReadable)
{
    const struct {
        const char* name;
        bool complete;
        int profile, gates, skipped, gateCount;
    } cases[] = {
        {"no_end.dat", false, 2, 0, 0, 1},           // ends in the profile: no gates
        {"gates_no_end.dat", false, 1, 2, 0, 3},     // ends in the gates: they stay
        {"no_comma.dat", true, 2, 2, 3, 3},          // lines without a comma are left out
        {"not_numbers.dat", true, 1, 1, 9, 2},       // so are fields that are not numbers
        {"huge.dat", true, 1, 1, 9, 2},              // ... and values no run could ski
        {"end_only.dat", true, 0, 0, 0, 1},
        {"after_end.dat", true, 1, 1, 0, 2},         // lines after the gate section are ignored
    };
    for (const auto& c : cases) {
        Loaded l = Load(Fixture(std::string("courses/") + c.name));
        EXPECT_TRUE(l.report.opened) << c.name;
        EXPECT_EQ(l.report.complete, c.complete) << c.name;
        EXPECT_EQ(l.report.profileLines, c.profile) << c.name;
        EXPECT_EQ(l.report.gateLines, c.gates) << c.name;
        EXPECT_EQ(l.report.skippedLines, c.skipped) << c.name;
        EXPECT_EQ(l.race->m_course.gateCount, c.gateCount) << c.name;
        // Looks through the whole table, not just the lines taken, since a single value that is
        // not finite would spoil each steepness summed after it.
        for (int i = 1; i < kSegmentCount; ++i) {
            EXPECT_TRUE(std::isfinite(l.race->m_course.segments[i].length)) << c.name;
            EXPECT_TRUE(std::isfinite(l.race->m_course.segments[i].angleChange)) << c.name;
        }
    }
    // The lines that were taken are the good ones.
    Loaded numbers = Load(Fixture("courses/not_numbers.dat"));
    // One good line among the damaged ones must land in the first free record, so skipped lines
    // may not leave holes.
    EXPECT_EQ(numbers.race->m_course.segments[1].length, 7);
    EXPECT_EQ(numbers.race->m_course.segments[1].angleChange, 1);
    EXPECT_EQ(numbers.race->m_course.gates[2].x, 1);
    Loaded huge = Load(Fixture("courses/huge.dat"));
    EXPECT_EQ(huge.race->SlopeAngleAt(-5), 44);
    EXPECT_EQ(huge.race->m_course.gates[2].x, 3);
    EXPECT_EQ(huge.race->m_course.gates[2].y, -15);
}

// Tries an empty file, a missing one and a folder in place of a file. None of them reaches an end
// line, so none counts as complete.
TEST(CourseFileTest, UnreadableFilesGiveTheEmptyCourse)
{
    InTempFolder folder;
    for (const std::string& path : {Fixture("courses/empty.dat"), std::string("data/missing.dat"), std::string("data")}) {
        Loaded l = Load(path);
        ExpectEmptyCourse(*l.race, path);
        EXPECT_FALSE(l.report.complete) << path;
    }
    EXPECT_FALSE(Load("data/missing.dat").report.opened);

    // Through the document: the venue's name is set all the same.
    auto doc = std::make_unique<CTovrelDoc>();
    // The document holds 12 gates before the load, which shows that a missing venue file clears
    // the old course and does not leave it standing under the new name.
    PlainCourse(doc->m_race, 12);
    doc->LoadCourse(15);
    EXPECT_EQ(doc->m_race.m_timeRun.m_venueName, "Kitzbuhel, Austria");
    ExpectEmptyCourse(doc->m_race, "missing venue file");
    doc->LoadCourse(21);   // no such venue: nothing changes
    EXPECT_EQ(doc->m_race.m_timeRun.m_venueName, "Kitzbuhel, Austria");
}

// Lines beyond the tables are counted and dropped, but reading goes on, so both end lines are
// still found and the file counts as complete.
TEST(CourseFileTest, MoreLinesThanTheArraysHold)
{
    InTempFolder folder;
    {
        std::ofstream out("data/long.dat");
        // Each profile line is a length and then the steepness itself, not a change: 499 lines of
        // 42 degrees are taken without the slope growing.
        for (int i = 0; i < 620; ++i)
            out << "3,42\n";
        out << "end,end\n";
        for (int i = 0; i < 150; ++i)
            out << (i % 2 ? "2" : "-4") << ",5\n";
        out << "end,end\n";
    }
    Loaded l = Load("data/long.dat");
    EXPECT_TRUE(l.report.complete);
    EXPECT_EQ(l.report.profileLines, 499);
    EXPECT_EQ(l.report.gateLines, 98);
    EXPECT_EQ(l.report.excessLines, 121 + 52);
    EXPECT_EQ(l.race->m_course.gateCount, 99);
    // 98 gaps of 5 below the fixed gate at -10 give -500, so the finish sits in the last record.
    EXPECT_EQ(l.race->m_course.gates[99].y, -10 - 98 * 5);
    EXPECT_EQ(l.race->m_course.segments[499].start, 3 + 498 * 3);
}

// Every gate lies strictly below the one before it: a gap that is positive
// but lost in the arithmetic would put two gates on one line.
TEST(CourseFileTest, GateGapsTooSmallToKeepAreLeftOut)
{
    InTempFolder folder;
    {
        std::ofstream out("data/gaps.dat");
        out << "10,40\nend,end\n"
            << "1,5\n"
            << "2,0.0000001\n"   // vanishes into the previous gate's line
            << "2,0.0009\n"      // finer than the three decimals a course file keeps
            << "3,0.001\n"       // the smallest gap a written course holds
            << "end,end\n";
    }
    Loaded l = Load("data/gaps.dat");
    // The two finest gaps are skipped. The kept lines, together with the fixed first gate, make 3
    // gates.
    EXPECT_EQ(l.report.skippedLines, 2);
    ASSERT_EQ(l.race->m_course.gateCount, 3);
    EXPECT_EQ(l.race->m_course.gates[2].x, 1);
    EXPECT_EQ(l.race->m_course.gates[3].x, 3);
    EXPECT_LT(l.race->m_course.gates[3].y, l.race->m_course.gates[2].y);

    // Far down a long course a float cannot hold a gap of 0.001 any more;
    // 0.01 it still can.
    {
        std::ofstream out("data/deep.dat");
        out << "10,40\nend,end\n";
        for (int i = 0; i < 96; ++i)
            out << "0,1000\n";
        // After 96 gaps of 1000 the line is at -96010, where neighbouring floats are 1/128 =
        // 0.0078 apart. Taking off 0.001 rounds back to the same value, while 0.01 moves down by
        // one step.
        out << "1,0.001\n2,0.01\nend,end\n";
    }
    Loaded deep = Load("data/deep.dat");
    EXPECT_EQ(deep.report.skippedLines, 1);
    // The fixed gate, the 96 long gaps and the one gap that could be kept make 98.
    ASSERT_EQ(deep.race->m_course.gateCount, 98);
    EXPECT_EQ(deep.race->m_course.gates[98].x, 2);
    for (int i = 2; i <= deep.race->m_course.gateCount; ++i)
        EXPECT_LT(deep.race->m_course.gates[i].y, deep.race->m_course.gates[i - 1].y) << "gate " << i;
}

// Feeds lines far longer than any real one and a source without an end; the reader has to finish
// in both cases.
TEST(CourseFileTest, OverlongLinesAndEndlessFilesEnd)
{
    InTempFolder folder;
    {
        std::ofstream out("data/wide.dat");
        out << "10,40\n" << std::string(100000, '7') << ",40\nend,end\n2," << std::string(5000, ' ') << "5\n1,5\nend,end\n";
    }
    Loaded wide = Load("data/wide.dat");
    EXPECT_TRUE(wide.report.complete);
    // An overlong line counts as one skipped line. It must not be cut into pieces, since a tail
    // such as 7,40 would then pass for a line of its own.
    EXPECT_EQ(wide.report.skippedLines, 2);
    EXPECT_EQ(wide.race->m_course.gateCount, 2);

    // A file without line ends that never stops (here: the zero device)
    // is read only up to a course file's plausible size.
    Loaded zeros = Load("/dev/zero");
    EXPECT_FALSE(zeros.report.complete);
    EXPECT_EQ(zeros.race->m_course.gateCount, 1);
}

// The course check shared by the course file reader and the kept World Cup
// season.

// The game's generator, except that every `period`-th draw gives the top of
// its range and the draw after it the bottom: fractions of exactly 1 and 0,
// which the course rules allow.
std::function<int()> WithExtremes(uint32_t seed, int period)
{
    // The generator's state and count live inside the returned function, so each call of
    // WithExtremes starts a separate sequence.
    return [state = seed, count = 0, period]() mutable {
        ++count;
        // With a period of 5, draws 5, 10 and 15 give the top and draws 1, 6 and 11 give 0, so the
        // very first draw is a bottom one too. These draws leave state unchanged.
        if (count % period == 0)
            return tovrel::kRandMax;
        if (count % period == 1)
            return 0;
        // The multiplication is meant to wrap: unsigned 32-bit arithmetic is defined to do so,
        // where a signed type would not be. Fifteen bits are kept, giving 0 to 32767.
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7fff);
    };
}

// Hands over the parts of the course separately, trees included, so a course without valid trees
// is refused even if its gates are in order. The reason for a refusal arrives in why.
bool Passes(const CRace& race, std::string& why)
{
    return CheckCourse(race.m_course.segments, race.m_course.gates, race.m_course.gateCount, race.m_course.trees, why);
}

// Holds generator and check against each other: tightening the check or widening a generator's
// range on one side alone makes this fail.
TEST(CourseCheckTest, TakesEveryCourseTheGameGenerates)
{
    auto race = std::make_unique<CRace>();
    std::string why;
    int variantFour = 0;
    int fiveTiers = 0;
    std::vector<bool> counts(kGateRecords, false);
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // The period varies from 5 to 11 with the seed, so the extreme fractions fall on different
        // draws, and thus different fields, from one seed to the next.
        tovrel::SetRandomSource(WithExtremes(seed * 7919, 5 + static_cast<int>(seed % 7)));
        // Training on every slope and rhythm, and races (Single Race and
        // World Cup) of every count their lengths give, 10..40; between them
        // every count SetGateCount takes.
        struct Setup {
            int mode, slope, turns, gates;
        };
        std::vector<Setup> setups;
        // For one seed the nine settings give nine neighbouring gate counts, and the next seed
        // continues from there: seed 1 gives 14 to 22, seed 2 gives 23 to 31. Eleven seeds go
        // round all 99 counts.
        for (int slope = 1; slope <= 3; ++slope) {
            for (int turns = 1; turns <= 3; ++turns)
                setups.push_back({1, slope, turns, 1 + static_cast<int>((seed * 9 + slope * 3 + turns) % 99)});
        }
        for (int mode = 2; mode <= 3; ++mode)
            setups.push_back({mode, 2, 2, 10 + static_cast<int>((seed * 2 + mode) % 31)});
        for (const Setup& setup : setups) {
            SetRaceMode(*race, setup.mode);
            race->m_trainingSlope = setup.slope;
            race->m_trainingTurns = setup.turns;
            ASSERT_TRUE(race->SetGateCount(setup.gates));
            race->GenerateProfile();
            race->GenerateGates();
            race->GenerateTrees();
            counts[setup.gates] = true;
            ASSERT_TRUE(Passes(*race, why)) << why << ": seed " << seed << " mode " << setup.mode << " slope "
                                            << setup.slope << " turns " << setup.turns << " gates " << setup.gates;
            for (const Tree& t : race->m_course.trees) {
                variantFour += t.variant == 4;
                fiveTiers += t.tiers == 5;
            }
        }
    }
    // Drops the scripted source again, since it would otherwise go on supplying the tests that run
    // later in the same program.
    tovrel::SetRandomSource({});
    // Variant 4 and five tiers come from draws at the top of the range. Had none appeared, the
    // extremes would not have reached the trees and the check would not have been tried on them.
    EXPECT_GT(variantFour, 0);
    EXPECT_GT(fiveTiers, 0);
    for (int n = 1; n < kGateRecords; ++n)
        EXPECT_TRUE(counts[n]) << n << " gates never generated";
}

// Whatever a course file holds, the course the reader leaves passes the same
// check the season applies: the fixtures (good and damaged), the fuzz seeds
// and the venue files that ship with the game.
TEST(CourseCheckTest, TakesEveryCourseAFileGives)
{
    std::vector<std::string> paths;
    const std::string seeds = std::string(TOVREL_SOURCE_DIR) + "/tests/fuzz/seeds/course";
    for (const std::string& folder : {Fixture("courses"), seeds}) {
        // A folder that cannot be opened is passed over here; the count below catches it if too
        // few paths were gathered.
        if (DIR* dir = opendir(folder.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                if (entry->d_name[0] != '.')
                    paths.push_back(folder + "/" + entry->d_name);
            }
            closedir(dir);
        }
    }
    for (int venue = 1; venue <= 20; ++venue)
        paths.push_back(std::string(TOVREL_SOURCE_DIR) + "/content/data/" + VenueByNumber(venue)->stem + ".dat");
    // The venue files add 20 paths without being looked at, so more than 30 means that at least 11
    // really came from the folders.
    ASSERT_GT(paths.size(), 30u);

    auto race = std::make_unique<CRace>();
    tovrel::SeedRandom(8);
    // The reader leaves the trees alone, and the check looks at them too, so they have to be valid
    // before the first file is read.
    race->GenerateTrees();
    for (const std::string& path : paths) {
        // The same race is used for each file, so a course must also pass with the remains of the
        // previous one underneath.
        const CourseFileReport report = ReadCourseFile(path, race->m_course);
        EXPECT_TRUE(report.opened) << path;
        std::string why;
        EXPECT_TRUE(Passes(*race, why)) << path << ": " << why;
    }
}

// Alters one thing at a time in a plain course of ten gates and pairs limits that are just met
// with values just beyond them.
TEST(CourseCheckTest, RefusesWhatNoRunCouldSkiOrNoSceneCouldDraw)
{
    // Comparisons with a value that is not a number are false, so a check that merely asks whether
    // a value is too small or too large would let it by. The table therefore tries it in many
    // fields.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    using Change = std::function<void(CRace&)>;
    const struct {
        const char* label;
        Change change;
        bool taken;
    } cases[] = {
        {"the plain course", [](CRace&) {}, true},
        {"the finish only", [](CRace& r) { PlainCourse(r, 1); }, true},
        {"99 gates", [](CRace& r) { PlainCourse(r, 99); }, true},
        {"no gate count", [](CRace& r) { r.m_course.gateCount = 0; }, false},
        {"more gates than records", [](CRace& r) { r.m_course.gateCount = kGateRecords; }, false},
        {"a negative gate count", [](CRace& r) { r.m_course.gateCount = -5; }, false},
        {"start line moved", [](CRace& r) { r.m_course.gates[0].y = -1; }, false},
        // Both poles a unit inside where the skier is turned back.
        {"left pole at the left limit", [](CRace& r) { r.m_course.gates[3].x = -11; }, true},
        {"right pole at the right limit", [](CRace& r) { r.m_course.gates[3].x = 8; }, true},
        {"pole by the left fence", [](CRace& r) { r.m_course.gates[3].x = -11.1f; }, false},
        {"pole by the right fence", [](CRace& r) { r.m_course.gates[3].x = 8.1f; }, false},
        {"pole beside the slope", [](CRace& r) { r.m_course.gates[3].x = 50.5f; }, false},
        {"pole not a number", [](CRace& r) { r.m_course.gates[3].x = nan; }, false},
        {"pole at infinity", [](CRace& r) { r.m_course.gates[3].x = -inf; }, false},
        {"gate on the line of the one before", [](CRace& r) { r.m_course.gates[3].y = r.m_course.gates[2].y; }, false},
        {"gate above the one before", [](CRace& r) { r.m_course.gates[3].y = r.m_course.gates[2].y + 1; }, false},
        {"gate line not a number", [](CRace& r) { r.m_course.gates[10].y = nan; }, false},
        {"finish 1000 below the last gate", [](CRace& r) { r.m_course.gates[10].y = r.m_course.gates[9].y - 1000; }, true},
        {"finish further below", [](CRace& r) { r.m_course.gates[10].y = r.m_course.gates[9].y - 1001; }, false},
        {"past the finish nothing counts", [](CRace& r) { r.m_course.gates[11] = Gate{nan, inf, 0, 0, 0, 0}; }, true},
        {"top segment changed", [](CRace& r) { r.m_course.segments[0].length = 30; }, false},
        {"top slope changed", [](CRace& r) { r.m_course.segments[0].angleChange = 45; }, false},
        {"segment of 1000", [](CRace& r) { r.m_course.segments[4].length = 1000; }, true},
        {"segment longer", [](CRace& r) { r.m_course.segments[4].length = 1000.5f; }, false},
        {"segment of negative length", [](CRace& r) { r.m_course.segments[4].length = -1; }, false},
        {"segment length not a number", [](CRace& r) { r.m_course.segments[499].length = nan; }, false},
        {"slope of 85 degrees", [](CRace& r) { r.m_course.segments[7].angleChange = 45; }, true},
        {"slope steeper", [](CRace& r) { r.m_course.segments[7].angleChange = 45.1f; }, false},
        {"slope of 5 degrees", [](CRace& r) { r.m_course.segments[7].angleChange = -35; }, true},
        {"slope flatter", [](CRace& r) { r.m_course.segments[7].angleChange = -35.1f; }, false},
        {"steeper further down",
         [](CRace& r) {
             // Neither change is too much alone: the first gives 40 + 40 = 80 degrees, and the
             // second takes it to 86, past the limit of 85. The check has to follow the running
             // sum down the whole table.
             r.m_course.segments[7].angleChange = 40;
             r.m_course.segments[300].angleChange = 6;
         },
         false},
        {"angle change at infinity", [](CRace& r) { r.m_course.segments[7].angleChange = inf; }, false},
        {"segment start not a number", [](CRace& r) { r.m_course.segments[5].start = nan; }, false},
        {"segment start beyond any course", [](CRace& r) { r.m_course.segments[5].start = 1e7f; }, false},
        {"snow shade not a number", [](CRace& r) { r.m_course.segments[5].shadeG = nan; }, false},
        {"snow shade too bright", [](CRace& r) { r.m_course.segments[5].shadeB = 3; }, false},
        {"tree of variant 4", [](CRace& r) { r.m_course.trees[9].variant = 4; }, true},
        {"tree of no picture", [](CRace& r) { r.m_course.trees[9].variant = 5; }, false},
        {"tree of variant 0", [](CRace& r) { r.m_course.trees[9].variant = 0; }, false},
        {"tree of five tiers", [](CRace& r) { r.m_course.trees[9].tiers = 5; }, true},
        {"tree of six tiers", [](CRace& r) { r.m_course.trees[9].tiers = 6; }, false},
        {"tree of half a tier more", [](CRace& r) { r.m_course.trees[9].tiers = 2.5f; }, false},
        {"tree of no tiers", [](CRace& r) { r.m_course.trees[9].tiers = 0; }, false},
        {"tree tiers not a number", [](CRace& r) { r.m_course.trees[9].tiers = nan; }, false},
        {"tree far off the slope", [](CRace& r) { r.m_course.trees[199].x = 1000; }, false},
        {"tree at infinity", [](CRace& r) { r.m_course.trees[199].y = -inf; }, false},
        {"tree turned past a whole turn", [](CRace& r) { r.m_course.trees[0].rotZ = 400; }, false},
        {"tree tilt not a number", [](CRace& r) { r.m_course.trees[0].rotX = nan; }, false},
    };
    auto race = std::make_unique<CRace>();
    for (const auto& c : cases) {
        // Builds course and trees anew for each case, since the change made by the case before is
        // still in the race.
        PlainCourse(*race, 10);
        tovrel::SeedRandom(3);
        race->GenerateTrees();
        for (Tree& t : race->m_course.trees)
            t.variant = 1 + (t.variant % 3);   // 1..3; variant 4 only where a case puts it
        c.change(*race);
        // Starts with some text in why, so the empty string expected for an accepted course has to
        // be set by the check itself.
        std::string why = "not set";
        EXPECT_EQ(Passes(*race, why), c.taken) << c.label << ": " << why;
        // Ties the message to the verdict both ways: an accepted course leaves why empty, and a
        // refused one must fill it.
        EXPECT_EQ(why.empty(), c.taken) << c.label << ": a refusal names its fault";
    }
}

} // namespace
} // namespace race_test
