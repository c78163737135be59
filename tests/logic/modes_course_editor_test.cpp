// The course editor's model: every change judged by the course rules, a
// broken course never saved, undo and redo giving back each earlier course
// exactly, and the player's courses/ folder read as it stands.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include <sys/stat.h>

#include "files/PlayerFiles.h"
#include "modes/CourseEditor.h"
#include "modes/CourseFile.h"
#include "modes/PlayerCourses.h"
#include "race/GameRandom.h"
#include "race/Venues.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path)
{
    // Binary mode keeps the bytes as they stand, so two results can be compared as whole files. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same course to the bit: gates, profile and gate count.
bool SameCourse(const Course& a, const Course& b)
{
    // The gate counts are compared first, so the memcmp below never takes its size from two
    // different counts. Gate records run from 0 to gateCount, hence the + 1: with 12 gates, 13
    // records are compared and the ones past the finish are ignored.
    return a.gateCount == b.gateCount
           && std::memcmp(a.gates, b.gates, sizeof(Gate) * static_cast<size_t>(a.gateCount + 1)) == 0
           && std::memcmp(a.segments, b.segments, sizeof a.segments) == 0;
}

// Gives each test a temporary player folder of its own and an editor open on a 12-gate course that
// keeps every rule.
class CourseEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/tovrel-editor-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_folder = made;
        tovrel::SetPlayerFolder(m_folder);
        // Seeded before the course is made, so that every test starts from the same gates.
        tovrel::SeedRandom(4711);
        m_editor.Open(NewTrainingCourse(12));
        // The message is built only when the assertion fails, so front() is not called on the
        // empty list of a course that keeps the rules.
        ASSERT_TRUE(m_editor.Keeps()) << m_editor.Breaks().front().reason;
    }

public:  // the table of broken edits works through these
    void TearDown() override
    {
        tovrel::SetPlayerFolder("");
        // With an error_code remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // Gives a reference into the course shown, not a copy: a test that needs a gate as it was
    // before a change must copy it first.
    const Gate& GateRecord(int i) const { return m_editor.Shown().gates[i]; }
    // Moves gate record i by (dx, dy).
    void Move(int i, float dx, float dy)
    {
        // MoveGate acts on the selected gate, so the selection comes first. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        m_editor.Select(i);
        ASSERT_TRUE(m_editor.MoveGate(dx, dy));
    }

    std::string m_folder;
    CCourseEditor m_editor;
};

TEST_F(CourseEditorTest, NewCoursesAndEveryVenueOpenKeepingEveryRule)
{
    // Seeds 1 to 40 ask for 6 to 45 gates.
    for (int seed = 1; seed <= 40; ++seed) {
        tovrel::SeedRandom(static_cast<uint32_t>(seed));
        CCourseEditor editor;
        editor.Open(NewTrainingCourse(5 + seed % 55));
        EXPECT_TRUE(editor.Keeps()) << "seed " << seed << ": " << editor.Breaks().front().reason;
        EXPECT_LE(SlopeLength(editor.Shown()), course_limits::kMaxSlopeLength) << "the generated slope is cut";
    }
    for (int v = 1; v <= kVenueCount; ++v) {
        Course venue;
        const std::string path = std::string(TOVREL_SOURCE_DIR) + "/content/data/" + VenueByNumber(v)->stem + ".dat";
        ASSERT_TRUE(ReadCourseFile(path, venue).complete) << path;
        CCourseEditor editor;
        editor.Open(venue);
        EXPECT_TRUE(editor.Keeps()) << VenueByNumber(v)->stem << ": " << editor.Breaks().front().reason;
        EXPECT_EQ(editor.Shown().gateCount, venue.gateCount);
    }
}

// Each broken edit is shown with its reason on the gate it concerns (0: the
// course) and the course is never saved while it stands.
TEST_F(CourseEditorTest, BrokenEditsAreShownWithTheirReasonAndNeverSaved)
{
    // The edits take the fixture as a parameter because a plain lambda has no object to work on.
    // They run in a class derived from it, which could not use protected members through a
    // CourseEditorTest reference, so the helpers above are public.
    struct Case {
        const char* name;
        std::function<void(CourseEditorTest&)> edit;
        int gate;             // the record the reason is given for (0: the course)
        const char* reason;   // a piece of it
    };
    // Moves are relative, so an edit gives the wanted place minus the present one. y falls down
    // the slope: with gate 4 at -40 and gate 5 at -50, the first case moves gate 5 by 11 to -39,
    // one unit above gate 4.
    const Case cases[] = {
        {"gates crossing",
         [](CourseEditorTest& t) { t.Move(5, 0, t.GateRecord(4).y - t.GateRecord(5).y + 1); }, 5, "crosses gate 4"},
        {"gate outside the fences", [](CourseEditorTest& t) { t.Move(3, 20 - t.GateRecord(3).x, 0); }, 3,
         "outside the fences"},
        {"gate on the fence's own side", [](CourseEditorTest& t) { t.Move(6, -12 - t.GateRecord(6).x, 0); }, 6,
         "outside the fences"},
        {"gate behind the finish",
         [](CourseEditorTest& t) { t.Move(11, 0, t.GateRecord(12).y - t.GateRecord(11).y - 2); }, 11,
         "behind the finish"},
        {"gate too close below the one before",
         [](CourseEditorTest& t) { t.Move(7, 0, t.GateRecord(6).y - t.GateRecord(7).y - 1); }, 7, "too close"},
        {"gate swung too far",
         [](CourseEditorTest& t) {
             // Gate 4 is first brought to two units below gate 3, then swung to the side away from
             // it. -11 stays short of the -12 that a case above finds outside the fences, so the
             // swing is what is refused.
             t.Move(4, 0, t.GateRecord(3).y - t.GateRecord(4).y - 2);
             t.Move(4, (t.GateRecord(3).x > 0 ? -11 : 8) - t.GateRecord(4).x, 0);
         },
         4, "too far to the side"},
        {"too few gates",
         [](CourseEditorTest& t) {
             t.m_editor.Select(4);
             ASSERT_TRUE(t.m_editor.SetFinish());
         },
         0, "Too few gates"},
        {"too long a course",
         [](CourseEditorTest& t) {
             // The slope grows by 800 before the finish goes 650 further down, so there is still
             // slope below the finish and the course's length is the rule broken.
             t.m_editor.Select(12);
             ASSERT_TRUE(t.m_editor.ChangeSlopeLength(800));
             t.Move(12, 0, -650);
         },
         0, "too long"},
        {"slope ending at the finish",
         [](CourseEditorTest& t) {
             // The change is negative and brings the slope's end exactly to the finish: a slope of
             // 300 with the finish at 260 changes by -40.
             ASSERT_TRUE(t.m_editor.ChangeSlopeLength(FinishDistance(t.m_editor.Shown()) - SlopeLength(t.m_editor.Shown())));
         },
         0, "ends too soon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded and opened afresh, so no case depends on what the one before it left.
        tovrel::SeedRandom(4711);
        m_editor.Open(NewTrainingCourse(12));
        c.edit(*this);
        // Also catches an edit whose own ASSERT failed, since that returns only from the lambda.
        ASSERT_FALSE(m_editor.Keeps());
        const std::string reason = m_editor.GateBreak(c.gate);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << "reason given: '" << reason << "'";
        EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line";
        std::string why;
        EXPECT_EQ(SavePlayerCourse(m_editor.Shown(), "BROKEN", false, why), CourseSave::Broken);
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(fs::exists(PlayerCoursePath("BROKEN")));
        // Undone, the course keeps the rules again and saves.
        while (m_editor.Undo()) {
        }
        EXPECT_TRUE(m_editor.Keeps());
    }
    // The course that was refused while broken is saved once undone, so the refusals came from the
    // rules and not from the folder.
    std::string why;
    EXPECT_EQ(SavePlayerCourse(m_editor.Shown(), "MENDED", false, why), CourseSave::Saved) << why;
}

TEST_F(CourseEditorTest, WhatNoCourseCanHoldIsRefusedWithoutAHistoryStep)
{
    m_editor.Select(1);
    EXPECT_FALSE(m_editor.MoveGate(1, 0)) << "the first gate stands where every course has it";
    EXPECT_FALSE(m_editor.DeleteGate());
    m_editor.Select(12);
    EXPECT_FALSE(m_editor.SetFinish()) << "already the finish";
    // Record 0 takes a place too, so the highest gate count is one less than the number of
    // records. The ASSERT ends the loop if a gate is refused early; without it the loop would
    // never finish.
    while (m_editor.Shown().gateCount < kGateRecords - 1)
        ASSERT_TRUE(m_editor.AddGate());
    EXPECT_FALSE(m_editor.AddGate()) << "the gate records are full";
    // Counted after the gates above were added, so the comparison below sees only whether the
    // refused steepness left a step.
    const size_t done = m_editor.ChangesDone();
    EXPECT_FALSE(m_editor.SetSteepness(4));
    EXPECT_EQ(m_editor.ChangesDone(), done);
}

TEST_F(CourseEditorTest, AddedGateGoesHalfwayToTheNextOnTheOtherSide)
{
    m_editor.Select(3);
    // Copies, because AddGate moves the later records down by one and a reference would then show
    // another gate.
    const Gate before = GateRecord(3);
    const Gate next = GateRecord(4);
    ASSERT_TRUE(m_editor.AddGate());
    EXPECT_EQ(m_editor.Selected(), 4);
    EXPECT_EQ(m_editor.Shown().gateCount, 13);
    EXPECT_NEAR(GateRecord(4).y, (before.y + next.y) / 2, 0.001);
    // Other side means left of the old gate when that stands at 0 or more, and not left of it
    // otherwise: from x = 3 the new x must be below 3, from x = -3 it must not be below -3.
    EXPECT_EQ(GateRecord(4).x < before.x, before.x >= 0);
    EXPECT_NEAR(GateRecord(5).y, next.y, 0.001);
    // The new gate is still the selected one, so this deletes it and the old gate 4 returns from
    // record 5 to record 4.
    ASSERT_TRUE(m_editor.DeleteGate());
    EXPECT_NEAR(GateRecord(4).y, next.y, 0.001);
}

TEST_F(CourseEditorTest, SteepnessChangesOnlyTheStretchBelowTheSelectedGate)
{
    // Distances down the slope are -y. The angles just outside the stretch, one unit below it and
    // half a unit above, are taken before the change to be compared after it.
    m_editor.Select(5);
    const float from = -GateRecord(5).y;
    const float to = -GateRecord(6).y;
    const float finish = FinishDistance(m_editor.Shown());
    const float after = SlopeAngleAt(m_editor.Shown(), -(to + 1));
    const float above = SlopeAngleAt(m_editor.Shown(), -(from - 0.5f));
    ASSERT_TRUE(m_editor.SetSteepness(3));
    // Samples every quarter unit strictly between the two gates; the ends are left out because
    // they border on the neighbouring stretches.
    for (float d = from + 0.01f; d < to; d += 0.25f)
        EXPECT_EQ(m_editor.SteepnessAt(d), 3) << d;
    EXPECT_EQ(SlopeAngleAt(m_editor.Shown(), -(to + 1)), after) << "the slope below keeps its angles";
    EXPECT_EQ(SlopeAngleAt(m_editor.Shown(), -(from - 0.5f)), above);
    EXPECT_EQ(FinishDistance(m_editor.Shown()), finish);
    ASSERT_TRUE(m_editor.SetSteepness(1));
    EXPECT_EQ(m_editor.SteepnessAt((from + to) / 2), 1);
    EXPECT_FALSE(m_editor.SetSteepness(1)) << "no change, no step";
}

TEST_F(CourseEditorTest, SavedCourseReadsBackExactlyAndAsksBeforeReplacing)
{
    // -0.7 has no exact binary form, so the comparison to the bit below holds only if the editor
    // already shows the value that reading the file gives.
    Move(6, 1.5f, -0.7f);
    m_editor.Select(8);
    ASSERT_TRUE(m_editor.SetSteepness(3));
    std::string why;
    ASSERT_EQ(SavePlayerCourse(m_editor.Shown(), "My Slalom", false, why), CourseSave::Saved) << why;
    Course read;
    ASSERT_TRUE(ReadPlayerCourse(PlayerCoursePath("My Slalom"), read, why)) << why;
    EXPECT_TRUE(SameCourse(read, m_editor.Shown())) << "what the editor judged is what the file holds";

    const std::string first = Slurp(PlayerCoursePath("My Slalom"));
    // A further change makes the course differ from the file, so a replaced file can be told from
    // one left alone.
    Move(6, 1, 0);
    EXPECT_EQ(SavePlayerCourse(m_editor.Shown(), "My Slalom", false, why), CourseSave::Taken);
    EXPECT_EQ(Slurp(PlayerCoursePath("My Slalom")), first) << "not replaced unasked";
    EXPECT_EQ(SavePlayerCourse(m_editor.Shown(), "My Slalom", true, why), CourseSave::Saved);
    EXPECT_NE(Slurp(PlayerCoursePath("My Slalom")), first);
}

TEST(CourseNames, OnlySafeFileNamesNameACourse)
{
    struct Case {
        const char* name;
        bool good;
    };
    // The table marks the edges: 18 characters pass and 19 do not, and a dash with a digit is
    // refused at the very end ("SLALOM-3") but not when a letter follows ("SLALOM-3B").
    const Case cases[] = {
        {"MY SLALOM", true}, {"Wengen-2_Anna's", true}, {"X", true}, {"ABCDEFGHIJKLMNOPQR", true},
        {"", false}, {"ABCDEFGHIJKLMNOPQRS", false}, {"..", false}, {"../settings", false},
        {"a/b", false}, {"a\\b", false}, {".hidden", false}, {"course.dat", false}, {" LEAD", false},
        {"TRAIL ", false}, {"tab\there", false}, {"new\nline", false}, {"caf\xc3\xa9", false},
        {"SLALOM-3", false}, {"SLALOM-", true}, {"SLALOM-3B", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CourseNameFault(c.name).empty(), c.good) << "'" << c.name << "'";
}

// Over a long random sequence of changes, undoing gives back each earlier
// course exactly and redoing each later one; a change after an undo drops
// what could have been redone.
TEST_F(CourseEditorTest, UndoAndRedoGiveBackEveryEarlierCourseExactly)
{
    // The seed is fixed, but the standard leaves the distribution's results to each library, so
    // the checks below count on no exact sequence.
    std::mt19937 random(2026);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // states[k] is the course after k changes and selected[k] the gate an undo to it must select.
    // Both start with the opened course, so there is always one state more than there are changes.
    std::vector<Course> states{m_editor.Shown()};
    std::vector<int> selected{m_editor.Selected()};
    for (int step = 0; step < 600; ++step) {
        m_editor.Select(pick(1, m_editor.Shown().gateCount));
        const int before = m_editor.Selected();
        bool made = false;
        switch (pick(0, 8)) {
        case 0: made = m_editor.MoveGate(pick(-3, 3) * 0.1f, pick(-3, 3) * 0.1f); break;
        case 1: made = m_editor.MoveGate(static_cast<float>(pick(-2, 2)), static_cast<float>(pick(-2, 2))); break;
        case 2: {
            const Gate& g = m_editor.Shown().gates[before];
            made = m_editor.PlaceGate(g.x + pick(-20, 20) * 0.1f, g.y + pick(-20, 20) * 0.1f, false);
            // A drag goes on: still one change.
            if (made)
                m_editor.PlaceGate(g.x + 0.5f, g.y - 0.5f, true);
            break;
        }
        case 3: made = m_editor.AddGate(); break;
        // Cases 4 and 5 stop short of the call when few gates are left, so made stays false and
        // the course does not shrink away.
        case 4: made = m_editor.Shown().gateCount > 8 && m_editor.DeleteGate(); break;
        case 5: made = m_editor.Shown().gateCount > 10 && pick(0, 3) == 0 && m_editor.SetFinish(); break;
        case 6: made = m_editor.SetSteepness(pick(1, 3)); break;
        case 7: made = m_editor.ChangeSlopeLength(static_cast<float>(pick(-2, 2) * 25)); break;
        case 8: made = m_editor.AddGate(); break;
        }
        // If change 3 left gate 4 selected and gate 7 is then picked and changed, undoing that
        // change selects gate 7, so selected[3] becomes 7.
        if (made) {
            // The selection an undo returns to is the one the change was made on.
            selected.back() = before;
            states.push_back(m_editor.Shown());
            selected.push_back(m_editor.Selected());
        }
        // Checked after refused changes too: they must add no step, and a drag must add only one.
        ASSERT_EQ(m_editor.ChangesDone(), states.size() - 1);
    }
    // Guards the test itself: were most changes refused, the undo and redo below would prove
    // little.
    ASSERT_GT(states.size(), 400u);

    for (size_t k = states.size() - 1; k > 0; --k) {
        ASSERT_TRUE(m_editor.Undo());
        ASSERT_TRUE(SameCourse(m_editor.Shown(), states[k - 1])) << "undo back to change " << k - 1;
        ASSERT_EQ(m_editor.Selected(), selected[k - 1]);
    }
    EXPECT_FALSE(m_editor.Undo()) << "back where the editor opened";
    for (size_t k = 1; k < states.size(); ++k) {
        ASSERT_TRUE(m_editor.Redo());
        ASSERT_TRUE(SameCourse(m_editor.Shown(), states[k])) << "redo to change " << k;
    }
    EXPECT_FALSE(m_editor.Redo());

    // Half way back, a change of its own: the undone half is gone.
    for (size_t k = 0; k < states.size() / 2; ++k)
        m_editor.Undo();
    m_editor.Select(m_editor.Shown().gateCount);
    ASSERT_TRUE(m_editor.ChangeSlopeLength(10));
    EXPECT_FALSE(m_editor.CanRedo());
    ASSERT_TRUE(m_editor.Undo());
    // With 501 states, 250 undos from state 500 reach state 250, and 501 - 1 - 250 is that index.
    // The new change and its undo end there again.
    EXPECT_TRUE(SameCourse(m_editor.Shown(), states[states.size() - 1 - states.size() / 2]));
}

// Files copied into courses/ by hand: the good one is listed usable, every
// damaged or hostile one with a reason, and nothing there is changed.
TEST_F(CourseEditorTest, CoursesFolderListsGoodFilesAndRefusesTheRestWithAReason)
{
    std::string why;
    // This save also makes the courses folder; the streams below could not create it themselves.
    ASSERT_EQ(SavePlayerCourse(m_editor.Shown(), "GOOD", false, why), CourseSave::Saved);
    const std::string folder = m_folder + "/courses/";
    std::ofstream(folder + "DAMAGED.dat") << "12,40\n\x01\x02 not a course\n";
    std::ofstream(folder + "SHORT.dat") << "10,40\nend,end\n0,5\n";
    {
        // Gates outside the fences and crossing, each line well formed.
        std::ofstream out(folder + "CROSSING.dat");
        // The inner block closes the stream, so the whole file is written before the folder is
        // listed.
        out << "200,40\nend,end\n";
        for (int i = 0; i < 6; ++i)
            out << (i % 2 ? "3" : "-3") << ",5\n";
        out << "2,-5\nend,end\n";
    }
    // The content is the good course's, so only the dot in the name can be the reason for refusing
    // it.
    std::ofstream(folder + "odd.name.dat") << Slurp(PlayerCoursePath("GOOD"));
    fs::create_directory(folder + "FOLDER.dat");
    // Opening a pipe for reading waits for a writer, and there is none here: a listing that simply
    // opened it would hang.
    ASSERT_EQ(mkfifo((folder + "PIPE.dat").c_str(), 0600), 0);
    {
        std::ofstream huge(folder + "HUGE.dat");
        // Ten bytes over the largest size a course file may have.
        huge << std::string(static_cast<size_t>(course_limits::kMaxFileBytes) + 10, '1');
    }
    std::ofstream(folder + "NOTES.txt") << "not a course file name";

    const std::vector<PlayerCourse> list = ListPlayerCourses();
    std::vector<std::string> names;
    for (const PlayerCourse& c : list) {
        names.push_back(c.name);
        EXPECT_EQ(c.usable, c.name == "GOOD") << c.name << ": " << c.why;
        EXPECT_EQ(c.why.empty(), c.usable) << c.name;
        EXPECT_EQ(c.why.find('\n'), std::string::npos);
    }
    // Names come without .dat and in byte order, so the small letter of "odd.name" sorts after all
    // the capitals. NOTES.txt is not listed.
    const std::vector<std::string> expected = {"CROSSING", "DAMAGED", "FOLDER", "GOOD", "HUGE", "PIPE", "SHORT", "odd.name"};
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(fs::exists(folder + "DAMAGED.dat")) << "nothing is removed";
    // The eight listed entries and NOTES.txt.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 9);
}

} // namespace
