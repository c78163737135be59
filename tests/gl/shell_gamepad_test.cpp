// A game pad through SDL's virtual joystick, plugged in while the game runs:
// the d-pad and the left stick steer, A starts the run, B and X crouch, Back
// leaves the start, and the same pad plays the menus; unplugging lets go of
// what it held.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "Driver.h"
#include "screens/CourseEditor.h"
#include "screens/MainMenu.h"
#include "screens/Training.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;

DriverOptions Bare()
{
    DriverOptions options;
    options.copyGame = false;
    return options;
}

class GamePad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Ok());
        // The headless window never has the focus; a pad is only heard by a
        // focused game otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        Plug();
    }

    void TearDown() override
    {
        Unplug();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    }

    void Plug()
    {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        game.Pump();  // the game hears of it and opens it
        ASSERT_EQ(game.Frame().PadCount(), 1) << "the pad plugged in was not taken";
        stick = SDL_JoystickOpen(device);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
    }

    void Unplug()
    {
        if (stick)
            SDL_JoystickClose(stick);
        stick = nullptr;
        if (device >= 0)
            SDL_JoystickDetachVirtual(device);
        device = -1;
        game.Pump();
    }

    void Button(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(stick, button, down ? 1 : 0);
        game.Pump();
    }

    void StickX(Sint16 value)
    {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, value);
        game.Pump();
    }

    // The race scene with its run waiting at the start (or under way).
    CRace& Race(bool waiting)
    {
        CRace& race = game.Doc().m_race;
        race.m_raceActive = true;
        race.m_waitingForStart = waiting;
        race.m_phase = 0;
        return race;
    }

    Driver game{Bare()};
    int device = -1;
    SDL_Joystick* stick = nullptr;
};

TEST_F(GamePad, ButtonsStartCrouchAndLeaveAsTheirKeysDo)
{
    CRace& race = Race(true);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_FALSE(race.m_waitingForStart) << "A starts the run";
    EXPECT_TRUE(game.View().m_screamArmed);
    Button(SDL_CONTROLLER_BUTTON_A, false);

    for (SDL_GameControllerButton crouch : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X}) {
        // On the final straight with the skis straight, where it is a tuck.
        race.m_phase = 0;
        race.m_course.gateCount = 12;
        race.m_currentGate = 12;
        race.m_course.gates[12].y = -20.0f;
        race.m_heading = 0.0f;
        race.m_bodyPitch = 0.0f;
        Button(crouch, true);
        game.View().OnTimer(1);   // the press counts in the next tick
        EXPECT_EQ(race.m_phase, 10) << SDL_GameControllerGetStringForButton(crouch);
        Button(crouch, false);
    }

    race.m_phase = 0;
    Button(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_TRUE(race.m_raceActive) << "Back, like Escape, does nothing once the run is under way";
    Button(SDL_CONTROLLER_BUTTON_BACK, false);
    race.m_waitingForStart = true;
    Button(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_FALSE(race.m_raceActive) << "Back leaves the start";
    Button(SDL_CONTROLLER_BUTTON_BACK, false);
}

// The menus with the pad alone: from the main menu to a Training run's
// start and back, a name field typed by stepping letters.
TEST_F(GamePad, PadAloneReachesATrainingRunAndComesBack)
{
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    const auto press = [&](SDL_GameControllerButton b) {
        Button(b, true);
        Button(b, false);
    };
    ASSERT_EQ(game.Screens().m_focus, 10);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(game.Screens().m_focus, 20);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(game.Screens().m_focus, 10);
    // The stick: one move for each push past half way.
    for (Sint16 y : {Sint16(20000), Sint16(30000), Sint16(12000), Sint16(20000), Sint16(0)}) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, y);
        game.Pump();
    }
    EXPECT_EQ(game.Screens().m_focus, 20) << "held down and wobbling is one move";
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    game.Pump();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    game.Pump();
    EXPECT_EQ(game.Screens().m_focus, 10);
    EXPECT_TRUE(game.Screens().m_focusShown);

    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(doc.m_screen, "TRAINING");
    EXPECT_EQ(game.Screens().Shown()[game.Screens().m_focus].m_text, "Start Training");
    for (int i = 0; i < 6 && game.Screens().m_focus != CTrainingScreen::kGates; ++i)
        press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(game.Screens().m_focus, CTrainingScreen::kGates) << "up the screen to the gate count";

    // Up and down step the last letter, right adds one, left takes one away.
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(game.Widget(CTrainingScreen::kGates).m_text, "20|");
    const struct {
        SDL_GameControllerButton button;
        const char* text;
    } steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "2|"},  {SDL_CONTROLLER_BUTTON_DPAD_UP, "3|"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "4|"},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "3|"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "3A|"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "3.|"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "3|"},  {SDL_CONTROLLER_BUTTON_DPAD_UP, "4|"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "5|"},    {SDL_CONTROLLER_BUTTON_DPAD_UP, "6|"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "7|"},    {SDL_CONTROLLER_BUTTON_DPAD_UP, "8|"},
        {SDL_CONTROLLER_BUTTON_A, "8"},
    };
    for (const auto& step : steps) {
        press(step.button);
        EXPECT_EQ(game.Widget(CTrainingScreen::kGates).m_text, step.text) << SDL_GameControllerGetStringForButton(step.button);
    }
    EXPECT_FALSE(game.Widget(CTrainingScreen::kGates).m_pressed);

    for (int i = 0; i < 3; ++i)
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(game.Screens().Shown()[game.Screens().m_focus].m_text, "Start Training");
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(race.m_raceActive);
    EXPECT_TRUE(race.m_waitingForStart);
    EXPECT_EQ(race.m_course.gateCount, 8);
    press(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_FALSE(race.m_raceActive) << "Back leaves the start";
    game.Paint();
    EXPECT_EQ(doc.m_screen, "TRAINING");
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(doc.m_screen, "MAIN") << "B takes the screen's way back";
}

TEST_F(GamePad, DpadAndStickSteerUnderTheButtonsReleaseRule)
{
    CRace& race = Race(false);
    CTovrelDoc& doc = game.Doc();

    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(doc.m_steer, 1);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(doc.m_steer, 0);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(doc.m_steer, 2);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);

    // The stick: past half way steers, a little back does not let go, the
    // middle does.
    const struct {
        Sint16 x;
        int steer;
    } stickPath[] = {{-6000, 0}, {-20000, 1}, {-12000, 1}, {-3000, 0},
                     {32767, 2}, {12000, 2},  {0, 0},      {-32768, 1}};
    for (const auto& p : stickPath) {
        StickX(p.x);
        EXPECT_EQ(doc.m_steer, p.steer) << "stick at " << p.x;
    }
    StickX(0);
    EXPECT_EQ(doc.m_steer, 0);
    race.m_raceActive = false;
}

TEST_F(GamePad, UnpluggedWhileSteeringLetsGoAndAnotherCanBePlugged)
{
    Race(false);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_EQ(game.Doc().m_steer, 2);
    Unplug();
    EXPECT_EQ(game.Frame().PadCount(), 0);
    EXPECT_EQ(game.Doc().m_steer, 0) << "a pad that is gone holds nothing";

    Plug();
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(game.Doc().m_steer, 1);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    game.Doc().m_race.m_raceActive = false;
}

} // namespace

namespace {

// The course editor with the pad alone: every change it makes has a button
// the d-pad reaches, as on every screen.
TEST_F(GamePad, PadAloneSetsAGateInTheCourseEditorAndLeaves)
{
    CTovrelDoc& doc = game.Doc();
    CScreens& screens = game.Screens();
    const auto press = [&](SDL_GameControllerButton b) {
        Button(b, true);
        Button(b, false);
    };
    // Presses `b` until the focus is on `widget`, at most `tries` times.
    const auto moveTo = [&](SDL_GameControllerButton b, int widget, int tries) {
        for (int i = 0; i < tries && screens.m_focus != widget; ++i)
            press(b);
        return screens.m_focus == widget;
    };
    ASSERT_TRUE(moveTo(SDL_CONTROLLER_BUTTON_DPAD_DOWN, CMainScreen::kTimeRun, 5));
    ASSERT_TRUE(moveTo(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, CMainScreen::kCourseEditor, 2));
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(doc.m_screen, "COURSE_EDITOR_OPEN");
    EXPECT_EQ(screens.m_focus, CCourseOpenScreen::kNewCourse);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(doc.m_screen, "COURSE_EDITOR");
    EXPECT_EQ(screens.m_focus, CCourseEditorScreen::kTry) << "the editor starts on \"Try it\"";
    const CCourseEditor& editor = screens.Get<CCourseEditorScreen>().Editor();

    ASSERT_TRUE(moveTo(SDL_CONTROLLER_BUTTON_DPAD_UP, CCourseEditorScreen::kNextGate, 10));
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(editor.Selected(), 2);
    const float x = editor.Shown().gates[2].x;
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(moveTo(SDL_CONTROLLER_BUTTON_DPAD_LEFT, CCourseEditorScreen::kRight, 5));
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NEAR(editor.Shown().gates[2].x, x + 1, 0.001f);
    EXPECT_EQ(editor.ChangesDone(), 1u);

    // B asks before the change is left behind, B again leaves.
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(doc.m_screen, "COURSE_EDITOR");
    EXPECT_GT(game.Widget(CCourseEditorScreen::kLeave).m_width, 0.0f);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(doc.m_screen, "COURSE_EDITOR_OPEN");
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(doc.m_screen, "MAIN");
}

} // namespace
