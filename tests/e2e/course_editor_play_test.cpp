// The course editor played through the real view: a course set from a new
// one with the keys, the mouse and the buttons, tried as a Training run and
// back, saved under a typed name, and raced in Time Run by the autopilot to
// the finish with its own table and ghost; the same file copied into a
// second player's courses/ is his to race, and a damaged one beside it is
// refused with its reason.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "AutopilotHands.h"
#include "Driver.h"
#include "TickClock.h"
#include "modes/CourseFile.h"
#include "modes/PlayerCourses.h"
#include "race/GameRandom.h"
#include "render/CoursePreview.h"
#include "screens/CourseEditor.h"
#include "screens/MainMenu.h"
#include "screens/TimeRun.h"

namespace {

namespace fs = std::filesystem;

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TickClock;

constexpr const char* kCourseName = "ANNAS SLALOM";

bool SameGates(const Course& a, const Course& b)
{
    return a.gateCount == b.gateCount
           && std::memcmp(a.gates, b.gates, sizeof(Gate) * static_cast<size_t>(a.gateCount + 1)) == 0;
}

// The view point of course point (x, y) on the editor's map.
void MapPoint(Driver& game, float x, float y, int& px, int& py)
{
    const float offset = game.Screens().Get<CCourseEditorScreen>().MapOffset();
    game.View().MenuToPoint(CourseToMapX(x), CourseToMapY(y, offset), px, py);
}

// From the main menu into Time Run, on the player's courses' page, with
// `name` typed: the course list as the screen lays it out.
void OpenOwnCourses(Driver& game, const char* racer)
{
    ASSERT_TRUE(game.ClickWidget(CMainScreen::kTimeRun));
    ASSERT_EQ(game.Doc().m_screen, "TIME_RUN");
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type(racer);
    game.Key(13);
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kPageDown)) << "the player's courses come after the venues";
}

TEST(CourseEditorPlay, CourseSetTriedSavedAndRacedInTimeRunToTheFinish)
{
    Course set;
    std::string saved;
    {
        Driver game;
        ASSERT_TRUE(game.Ok());
        CTovrelDoc& doc = game.Doc();
        const CRace& race = doc.m_race;
        const CCourseEditor& editor = game.Screens().Get<CCourseEditorScreen>().Editor();

        ASSERT_TRUE(game.ClickWidget(CMainScreen::kCourseEditor));
        ASSERT_EQ(doc.m_screen, "COURSE_EDITOR_OPEN");
        tovrel::SeedRandom(2026);  // the same new course on every run
        ASSERT_TRUE(game.ClickWidget(CCourseOpenScreen::kNewCourse));
        ASSERT_EQ(doc.m_screen, "COURSE_EDITOR");
        ASSERT_EQ(editor.Shown().gateCount, 20) << "a new course has Training's twenty gates";
        ASSERT_TRUE(editor.Keeps());

        // Page Down selects the next gate; the finish comes after gate 12.
        for (int i = 0; i < 11; ++i)
            game.KeySym(SDLK_PAGEDOWN);
        ASSERT_EQ(editor.Selected(), 12);
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kFinish));
        ASSERT_EQ(editor.Shown().gateCount, 12);

        // Gate 4 a unit right with the arrow key, a tenth back with Shift.
        game.KeySym(SDLK_PAGEUP);
        while (editor.Selected() > 4)
            game.KeySym(SDLK_PAGEUP);
        const Gate gate4 = editor.Shown().gates[4];
        game.KeySym(SDLK_RIGHT);
        game.KeySym(SDLK_LEFT, KMOD_SHIFT);
        EXPECT_NEAR(editor.Shown().gates[4].x, gate4.x + 0.9f, 0.001f);
        EXPECT_EQ(game.Widget(CCourseEditorScreen::kGateLabel).m_text, "Gate 4 of 12");

        // Gate 6 dragged on the map, two units down the slope: one change.
        const Gate gate6 = editor.Shown().gates[6];
        const size_t changes = editor.ChangesDone();
        int px = 0, py = 0;
        MapPoint(game, gate6.x + 1.5f, gate6.y, px, py);
        game.PressLeft(px, py);
        ASSERT_EQ(editor.Selected(), 6) << "the press took the gate under it";
        int qx = 0, qy = 0;
        MapPoint(game, gate6.x + 1.5f, gate6.y - 1, qx, qy);
        game.DragLeft(qx, qy);
        MapPoint(game, gate6.x + 1.5f, gate6.y - 2, qx, qy);
        game.DragLeft(qx, qy);
        game.ReleaseLeft(qx, qy);
        EXPECT_EQ(editor.ChangesDone(), changes + 1);
        EXPECT_NEAR(editor.Shown().gates[6].y, gate6.y - 2, 0.2f);

        // Steep below gate 6, a gate added after it and taken away again (the
        // gate that takes its place is the one worked on then).
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kSteepFirst + 2));
        EXPECT_EQ(game.Widget(CCourseEditorScreen::kSteepLabel).m_text, "Slope: Steep");
        game.KeySym(SDLK_INSERT);
        EXPECT_EQ(editor.Shown().gateCount, 13);
        game.KeySym(SDLK_DELETE);
        EXPECT_EQ(editor.Shown().gateCount, 12);
        ASSERT_TRUE(editor.Keeps()) << editor.Breaks().front().reason;
        set = editor.Shown();

        // A gate pushed out past the fence: shown with its reason, and neither
        // "Try it" nor "Save Course" can be pressed. Ctrl+Z takes it back,
        // Ctrl+Y brings it again, the button undoes it once more.
        const SDL_Keycode outwards = editor.Shown().gates[7].x >= -1.5f ? SDLK_RIGHT : SDLK_LEFT;
        for (int i = 0; i < 15; ++i)
            game.KeySym(outwards);
        ASSERT_FALSE(editor.Keeps());
        EXPECT_EQ(game.Widget(CCourseEditorScreen::kStatus).m_text, "Gate 7 stands outside the fences.");
        EXPECT_FALSE(game.Widget(CCourseEditorScreen::kSave).m_clickable);
        EXPECT_FALSE(game.Widget(CCourseEditorScreen::kTry).m_clickable);
        game.Screens().Widget(CCourseEditorScreen::kSave).m_pressed = false;
        for (int i = 0; i < 15; ++i)
            game.KeySym(SDLK_z, KMOD_CTRL);
        EXPECT_TRUE(SameGates(editor.Shown(), set));
        game.KeySym(SDLK_y, KMOD_CTRL);
        EXPECT_FALSE(SameGates(editor.Shown(), set));
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kUndo));
        ASSERT_TRUE(SameGates(editor.Shown(), set));
        const size_t history = editor.ChangesDone();

        // Try it: a Training run on this very course, and back with Escape to
        // the same gate and history.
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kTry));
        ASSERT_TRUE(race.m_raceActive);
        EXPECT_EQ(race.m_mode, 1);
        EXPECT_TRUE(SameGates(race.m_course, set));
        game.Key(27);
        ASSERT_FALSE(race.m_raceActive);
        game.Paint();
        EXPECT_EQ(doc.m_screen, "COURSE_EDITOR");
        EXPECT_EQ(editor.Selected(), 7);
        EXPECT_EQ(editor.ChangesDone(), history);
        EXPECT_TRUE(editor.CanRedo());

        // Unsaved changes are not left without asking.
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kQuit));
        EXPECT_EQ(doc.m_screen, "COURSE_EDITOR");
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kStay));
        EXPECT_EQ(game.Widget(CCourseEditorScreen::kLeave).m_width, 0.0f);

        // Saved under a typed name; saving again asks first.
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kName));
        game.Type(kCourseName);
        game.Key(13);
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kSave));
        const std::string file = game.PlayerFile(std::string("courses/") + kCourseName + ".dat");
        ASSERT_TRUE(fs::exists(file)) << game.Widget(CCourseEditorScreen::kStatus).m_text;
        saved = tovrel::test::ReadBytes(file);
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kSave));
        ASSERT_GT(game.Widget(CCourseEditorScreen::kReplace).m_width, 0.0f) << "asked before replacing";
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kKeep));
        EXPECT_EQ(game.Widget(CCourseEditorScreen::kReplace).m_width, 0.0f);
        EXPECT_EQ(tovrel::test::ReadBytes(file), saved);

        // Back to the menu, and into Time Run: the course after the venues.
        ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kQuit));
        ASSERT_TRUE(game.ClickWidget(CCourseOpenScreen::kBack));
        ASSERT_EQ(doc.m_screen, "MAIN");
        OpenOwnCourses(game, "ANNA");
        ASSERT_EQ(game.Widget(CTimeRunScreen::kVenueFirst).m_text, kCourseName);
        ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kVenueFirst));
        ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kStart));
        ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");
        EXPECT_EQ(game.Widget(CTimeRunInfoScreen::kVenue).m_text, kCourseName);
        EXPECT_TRUE(SameGates(race.m_course, set)) << "the course read back is the one set";

        TickClock clock;
        game.UseSmallView(true);
        ASSERT_TRUE(game.ClickWidget(CTimeRunInfoScreen::kStart));
        ASSERT_TRUE(race.m_raceActive);
        game.Key(13);
        const int ticks = tovrel::test::SkiWithMouse(
            game, 4000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
        ASSERT_FALSE(race.m_raceActive) << "the run did not end in " << ticks << " ticks";
        ASSERT_FALSE(race.m_disqualified) << race.m_runMessage;
        const int32_t time = race.m_finishTime;
        game.UseSmallView(false);
        game.Paint();
        EXPECT_EQ(doc.m_screen, "TIME_RUN_INFO");
        EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowName(1)).m_text, "ANNA");
        EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowTime(1)).m_text, CRace::FormatTime(time));
        // Its own table and ghost beside the course, as a venue has them.
        const std::string table = tovrel::test::ReadBytes(game.PlayerFile(std::string("courses/") + kCourseName + ".rec"));
        EXPECT_NE(table.find("ANNA," + std::to_string(time)), std::string::npos) << table;
        EXPECT_TRUE(fs::exists(game.PlayerFile(std::string("courses/") + kCourseName + ".ghost")));
        EXPECT_GT(game.Widget(CTimeRunInfoScreen::RowMark(1)).m_width, 0.0f) << "the run is kept beside its row";
        EXPECT_EQ(tovrel::test::ReadBytes(file), saved) << "racing never writes the course";
    }  // one game at a time: SDL and its mixer are the process's

    // A second player copies the file into his own courses/, beside a
    // damaged one: his to race, the damaged one refused with its reason.
    DriverOptions friendOptions;
    tovrel::test::TempDir friendFolder;
    fs::create_directories(friendFolder.Path() + "/courses");
    tovrel::test::WriteBytes(friendFolder.Path() + "/courses/" + kCourseName + ".dat", saved);
    tovrel::test::WriteBytes(friendFolder.Path() + "/courses/BROKEN.dat", "10,40\nend,end\n40,5\nend,end\n");
    friendOptions.playerFolder = friendFolder.Path();
    Driver second(friendOptions);
    ASSERT_TRUE(second.Ok());
    OpenOwnCourses(second, "BERT");
    ASSERT_EQ(second.Widget(CTimeRunScreen::kVenueFirst).m_text, kCourseName);
    ASSERT_EQ(second.Widget(CTimeRunScreen::kVenueFirst + 1).m_text, "BROKEN");
    ASSERT_TRUE(second.ClickWidget(CTimeRunScreen::kVenueFirst + 1));
    EXPECT_EQ(second.Widget(CTimeRunScreen::kCourseNote).m_text, "Line 3 is refused: gate outside the fences.");
    ASSERT_TRUE(second.ClickWidget(CTimeRunScreen::kStart));
    EXPECT_EQ(second.Doc().m_screen, "TIME_RUN") << "a refused course is not raced";
    EXPECT_EQ(tovrel::test::ReadBytes(friendFolder.Path() + "/courses/BROKEN.dat"), "10,40\nend,end\n40,5\nend,end\n");
    // A refused start lays the screen out afresh, the typed name cleared.
    ASSERT_TRUE(second.ClickWidget(CTimeRunScreen::kName));
    second.Type("BERT");
    second.Key(13);
    ASSERT_TRUE(second.ClickWidget(CTimeRunScreen::kVenueFirst));
    ASSERT_TRUE(second.ClickWidget(CTimeRunScreen::kStart));
    ASSERT_EQ(second.Doc().m_screen, "TIME_RUN_INFO");
    EXPECT_TRUE(SameGates(second.Doc().m_race.m_course, set));
    EXPECT_EQ(second.Widget(CTimeRunInfoScreen::RowName(1)).m_text, "") << "his own table, empty";
}

} // namespace
