// The course editor's screens on the real screen machine, without a window:
// a venue's course opened as a copy (its file never written), a course of
// the player's listed and opened, a damaged one refused with its reason, and
// a course that breaks a rule neither saved nor skied.
#include <gtest/gtest.h>

#include <filesystem>

#include "modes/CourseFile.h"
#include "modes/PlayerCourses.h"
#include "modes_screen_support.h"
#include "race/Venues.h"
#include "screens/CourseEditor.h"
#include "screens/MainMenu.h"

namespace {

using modes_test::Exists;
using modes_test::Slurp;

constexpr int kWengen = 14;

class CourseEditorScreenTest : public modes_test::ScreenTest {
protected:
    void SetUp() override
    {
        modes_test::ScreenTest::SetUp();
        const std::string venue = std::string(TOVREL_SOURCE_DIR) + "/content/data/wengen.dat";
        modes_test::CopyFile(venue, "data/wengen.dat");
        m_venueText = Slurp("data/wengen.dat");
        ASSERT_FALSE(m_venueText.empty());
    }
    CCourseEditorScreen& Editor() { return Screen<CCourseEditorScreen>(); }
    std::string m_venueText;
};

TEST_F(CourseEditorScreenTest, VenueOpensAsACopyAndItsFileNeverChanges)
{
    EnterScreen("MAIN");
    Click(CMainScreen::kCourseEditor);
    ASSERT_EQ(Doc().m_screen, "COURSE_EDITOR_OPEN");
    EXPECT_EQ(Widget(CCourseOpenScreen::kCourseFirst + kWengen - 1).m_text, VenueByNumber(kWengen)->Shown());
    Click(CCourseOpenScreen::kCourseFirst + kWengen - 1);
    ASSERT_EQ(Doc().m_screen, "COURSE_EDITOR");
    Course venue;
    ReadCourseFile("data/wengen.dat", venue);
    EXPECT_EQ(Editor().Editor().Shown().gateCount, venue.gateCount);
    EXPECT_EQ(Editor().Editor().Shown().gates[venue.gateCount].y, venue.gates[venue.gateCount].y);
    EXPECT_TRUE(Editor().Editor().Keeps());

    // Changed and saved under a name of the player's; the venue keeps its own.
    Click(CCourseEditorScreen::kNextGate);
    Click(CCourseEditorScreen::kNextGate);
    Click(CCourseEditorScreen::kRight);
    Widget(CCourseEditorScreen::kName).m_text = "MY WENGEN";
    Click(CCourseEditorScreen::kSave);
    EXPECT_TRUE(Exists(PlayerCoursePath("MY WENGEN"))) << Widget(CCourseEditorScreen::kStatus).m_text;
    EXPECT_EQ(Slurp("data/wengen.dat"), m_venueText);
    EXPECT_FALSE(Exists(m_folder + "/player/data/wengen.dat"));
}

TEST_F(CourseEditorScreenTest, BrokenCourseIsNeitherSavedNorSkied)
{
    EnterScreen("COURSE_EDITOR_OPEN");
    Click(CCourseOpenScreen::kNewCourse);
    ASSERT_EQ(Doc().m_screen, "COURSE_EDITOR");
    // Gate 2 to the last ten units up: it crosses gate 1.
    Click(CCourseEditorScreen::kNextGate);
    for (int i = 0; i < 10; ++i)
        Click(CCourseEditorScreen::kUp);
    ASSERT_FALSE(Editor().Editor().Keeps());
    EXPECT_EQ(Widget(CCourseEditorScreen::kStatus).m_text, "Gate 2 crosses gate 1: gates follow one another down the slope.");
    Widget(CCourseEditorScreen::kName).m_text = "CROSSED";
    // Pressed all the same (a pale button takes no click from the view).
    Click(CCourseEditorScreen::kSave);
    Click(CCourseEditorScreen::kTry);
    EXPECT_FALSE(Exists(PlayerCoursePath("CROSSED")));
    EXPECT_FALSE(Doc().m_race.m_raceActive);
    // Undone, it is skied: a Training run on this course, the screen kept.
    Click(CCourseEditorScreen::kUndo);
    ASSERT_TRUE(Editor().Editor().CanUndo());
    while (Editor().Editor().CanUndo())
        Click(CCourseEditorScreen::kUndo);
    ASSERT_TRUE(Editor().Editor().Keeps());
    Click(CCourseEditorScreen::kTry);
    EXPECT_TRUE(Doc().m_race.m_raceActive);
    EXPECT_EQ(Doc().m_race.m_mode, 1);
    EXPECT_EQ(Doc().m_screen, "COURSE_EDITOR");
    EXPECT_FALSE(Exists(m_folder + "/player/data/temp.dat")) << "the last Training course stays Training's";
}

TEST_F(CourseEditorScreenTest, PlayersCoursesAreListedAndADamagedOneIsRefusedWithItsReason)
{
    std::filesystem::create_directories(m_folder + "/player/courses");
    std::ofstream(m_folder + "/player/courses/GOOD.dat") << m_venueText;
    // Torn after a whole line: every line reads, the course ends too soon.
    const std::string torn = m_venueText.substr(0, m_venueText.rfind('\n', 300) + 1);
    std::ofstream(m_folder + "/player/courses/TORN.dat") << torn;
    EnterScreen("COURSE_EDITOR_OPEN");
    EXPECT_EQ(Widget(CCourseOpenScreen::kCourseFirst).m_text, VenueByNumber(1)->Shown()) << "the venues first";
    Click(CCourseOpenScreen::kPageDown);
    EXPECT_EQ(Widget(CCourseOpenScreen::kCourseFirst).m_text, "GOOD");
    EXPECT_EQ(Widget(CCourseOpenScreen::kCourseFirst + 1).m_text, "TORN");
    Click(CCourseOpenScreen::kCourseFirst + 1);
    EXPECT_EQ(Doc().m_screen, "COURSE_EDITOR_OPEN");
    EXPECT_EQ(Widget(CCourseOpenScreen::kNote).m_text, "The file ends before its course does.");
    EXPECT_EQ(Slurp(m_folder + "/player/courses/TORN.dat"), torn) << "left as it was";
    Click(CCourseOpenScreen::kCourseFirst);
    ASSERT_EQ(Doc().m_screen, "COURSE_EDITOR");
    EXPECT_EQ(Widget(CCourseEditorScreen::kName).m_text, "GOOD") << "saved under its own name unless another is typed";
}

} // namespace
