// The race side of the view: timer ticks, Enter, Escape, the space bar and
// the steering buttons, with the real mixer to hear which channels play.
#include <string>

#include <SDL_mixer.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "Driver.h"
#include "screens/MainMenu.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;

// Options whose prepare hook writes the five effect files under sound/, so the tests can ask
// Mix_Playing which channels are heard.
DriverOptions WithSounds()
{
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        // Long enough to still play when the test looks.
        for (const char* name : {"skiing", "turn", "start", "scream", "click"})
            tovrel::test::WriteWav(folder + "/sound/" + name + ".wav", 3000);
    };
    return options;
}

// Tests write the race fields directly instead of going through the menus, then either call the
// view's handlers or send input through the frame. gtest builds a new fixture, and so a new
// Driver, for every test, but cases looped inside one test share it and must set their state
// again. A test that leaves m_raceActive set clears it before it ends.
class RaceInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a driver
        // that did not come up.
        ASSERT_TRUE(game.Ok());
        // -1 halts all channels, so a channel found playing later was started by the test and not
        // by the start-up.
        Mix_HaltChannel(-1);
    }

    // The race scene shown, the run waiting at the start (or already going).
    CRace& Race(bool waiting)
    {
        CRace& race = game.Doc().m_race;
        // Off during the settling paint and on again only after it. The other fields are also
        // written after the paint, so it cannot alter the state the test begins with.
        race.m_raceActive = false;
        game.View().OnPaint();  // settle any request, so new ones show
        race.m_raceActive = true;
        race.m_waitingForStart = waiting;
        race.m_phase = 0;
        race.m_posY = 0;
        // Not zero, so that a single tick is enough to move m_posY off 0.
        race.m_speed = 0.3f;
        return race;
    }

    // Past the last gate before the finish, well short of its line, skis
    // straight: Space tucks.
    static void OnTheFinalStraight(CRace& race)
    {
        // With a gateCount of 12, entries 0 to 11 are the gates to pass and entry 12 is the
        // finish. A m_currentGate of 12 therefore means that no gate is left.
        race.m_course.gateCount = 12;
        race.m_currentGate = 12;
        race.m_course.gates[12].y = -20.0f;
        race.m_heading = 0.0f;
        race.m_bodyPitch = 0.0f;
    }

    CTovrelView& View() { return game.View(); }
    CTovrelDoc& Doc() { return game.Doc(); }

    // Built with the fixture, before SetUp runs. Ok() is checked there because ASSERT macros
    // cannot be used in a constructor.
    Driver game{WithSounds()};
};

TEST_F(RaceInput, TimerOnMenusDoesNothingAtAll)
{
    const int paints = game.Paints();
    game.Tick(5);
    EXPECT_EQ(game.Paints(), paints);
    EXPECT_EQ(Doc().m_race.m_posY, 0.0f);
}

// Race() has already settled earlier requests, so the repaint seen here comes from this tick.
TEST_F(RaceInput, TimerWhileWaitingAtTheStartOnlyRepaints)
{
    CRace& race = Race(true);
    View().OnTimer(1);
    EXPECT_TRUE(View().RepaintWanted());
    EXPECT_EQ(race.m_posY, 0.0f) << "the race steps must not run before the start";
    race.m_raceActive = false;
}

TEST_F(RaceInput, TimerDuringTheRunStepsTheRaceAndRepaints)
{
    CRace& race = Race(false);
    View().OnTimer(1);
    EXPECT_GT(race.m_posY, 0.0f) << "the tick moved the skier";
    EXPECT_TRUE(View().RepaintWanted());
    race.m_raceActive = false;
}

// Enter also arms the scream, which is why the scream tests begin with Race(true) and Enter
// instead of Race(false).
TEST_F(RaceInput, EnterStartsTheRunWithItsSounds)
{
    CRace& race = Race(true);
    View().OnKeyDown(kKeyEnter);
    EXPECT_FALSE(race.m_waitingForStart);
    EXPECT_TRUE(View().m_screamArmed);
    EXPECT_EQ(Mix_Playing(0), 1) << "skiing noise";
    EXPECT_EQ(Mix_Playing(3), 1) << "start sound";
    EXPECT_TRUE(View().RepaintWanted());
    race.m_raceActive = false;
}

TEST_F(RaceInput, EscapeBeforeTheStartLeavesTheRaceScene)
{
    CRace& race = Race(true);
    // Boxes, lighting and colour are all set to what a menu should not inherit, so the checks
    // below pass only if Escape resets each of them.
    for (CMessageBox& box : game.Screens().ShownSet())
        box.m_pressed = true;
    glEnable(GL_LIGHTING);
    glColor3f(0.2f, 0.3f, 0.4f);
    View().OnKeyDown(kKeyEscape);
    EXPECT_FALSE(race.m_raceActive);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // White adds up to 3.0, while the colour set above adds up to 0.9.
    EXPECT_FLOAT_EQ(colour[0] + colour[1] + colour[2], 3.0f);
    for (const CMessageBox& box : game.Screens().ShownSet())
        EXPECT_FALSE(box.m_pressed);
    EXPECT_TRUE(View().RepaintWanted());
}

TEST_F(RaceInput, EscapeDuringTheRunDoesNothing)
{
    CRace& race = Race(false);
    View().OnKeyDown(kKeyEscape);
    EXPECT_TRUE(race.m_raceActive);
    EXPECT_FALSE(View().RepaintWanted()) << "the timer repaints a run in progress";
    race.m_raceActive = false;
}

TEST_F(RaceInput, OtherKeysWhileWaitingOnlyRepaint)
{
    CRace& race = Race(true);
    // This goes straight to the view, past the frame's key mapping that makes the A key steer.
    View().OnKeyDown('A');
    EXPECT_TRUE(race.m_waitingForStart);
    EXPECT_TRUE(race.m_raceActive);
    EXPECT_TRUE(View().RepaintWanted());
    race.m_raceActive = false;
}

TEST_F(RaceInput, SpaceTucksAndScreamsOnceOnTheFinalStraight)
{
    CRace& race = Race(true);
    View().OnKeyDown(kKeyEnter);
    Mix_HaltChannel(-1);
    OnTheFinalStraight(race);

    View().OnKeyDown(kKeySpace);
    // The key press only takes effect in the next tick, so the phase is still 0 until this call.
    View().OnTimer(1);
    EXPECT_EQ(race.m_phase, 10) << "first press: the tuck";
    EXPECT_EQ(Mix_Playing(5), 0);
    View().OnKeyDown(kKeySpace);
    EXPECT_EQ(Mix_Playing(5), 1) << "second press: the scream";
    EXPECT_FALSE(View().m_screamArmed);
    // The second press left channel 5 playing. Without this halt the check after the third press
    // could not tell an old scream from a new one.
    Mix_HaltChannel(5);
    View().OnKeyDown(kKeySpace);
    EXPECT_EQ(Mix_Playing(5), 0) << "only once per run";
    EXPECT_EQ(race.m_phase, 10);
    race.m_raceActive = false;
}

TEST_F(RaceInput, NoScreamAwayFromTheFinishOrWhileTurned)
{
    // Each case breaks just one condition: gate 5 of 12 with straight skis, then gate 12 with a
    // heading of 0.5.
    struct Case {
        const char* what;
        int currentGate;
        float heading;
    } cases[] = {{"gates still to pass", 5, 0.0f}, {"skis turned", 12, 0.5f}};
    for (const Case& c : cases) {
        CRace& race = Race(true);
        View().OnKeyDown(kKeyEnter);
        Mix_HaltChannel(-1);
        race.m_course.gateCount = 12;
        race.m_currentGate = c.currentGate;
        race.m_heading = c.heading;
        // Already tucked, so this press would be the screaming one. From phase 0 it would only
        // tuck, and the silence would prove nothing.
        race.m_phase = 10;
        View().OnKeyDown(kKeySpace);
        EXPECT_EQ(Mix_Playing(5), 0) << c.what;
        EXPECT_TRUE(View().m_screamArmed) << c.what;
        race.m_raceActive = false;
    }
}

TEST_F(RaceInput, SpaceLeavesOtherPhasesAlone)
{
    CRace& race = Race(false);
    race.m_phase = 2;
    View().OnKeyDown(kKeySpace);
    EXPECT_EQ(race.m_phase, 2);
    race.m_raceActive = false;
}

// m_steer holds one value and not a state per button: left gives 1, right replaces it with 2, and
// releasing right gives 0, not back to 1.
TEST_F(RaceInput, SteeringFollowsTheLastButtonAndAnyReleaseStopsIt)
{
    CRace& race = Race(false);
    View().OnLButtonDown(10, 10);
    EXPECT_EQ(Doc().m_steer, 1);
    EXPECT_EQ(Mix_Playing(1), 1) << "turn sound";
    View().OnRButtonDown(10, 10);
    EXPECT_EQ(Doc().m_steer, 2);
    View().OnRButtonUp(10, 10);
    EXPECT_EQ(Doc().m_steer, 0) << "the left button is still held, but steering stops";
    EXPECT_EQ(Mix_Playing(1), 0) << "the turn sound stops at once";
    EXPECT_FALSE(Doc().m_mouseDown) << "the race never touches the menu's mouse flag";
    EXPECT_FALSE(View().RepaintWanted());
    View().OnLButtonUp(10, 10);
    race.m_raceActive = false;
}

TEST_F(RaceInput, ButtonsBeforeTheStartSteerSilentlyButDoubleClicksSound)
{
    CRace& race = Race(true);
    View().OnLButtonDown(10, 10);
    EXPECT_EQ(Doc().m_steer, 1);
    EXPECT_EQ(Mix_Playing(1), 0);
    View().OnLButtonUp(10, 10);
    // A single press before the start is silent, so the sound on channel 1 comes from the double
    // click.
    View().OnRButtonDblClk(10, 10);
    EXPECT_EQ(Doc().m_steer, 2);
    EXPECT_EQ(Mix_Playing(1), 1);
    View().OnRButtonUp(10, 10);
    View().OnLButtonDblClk(10, 10);
    EXPECT_EQ(Doc().m_steer, 1);
    race.m_raceActive = false;
}

TEST_F(RaceInput, ClicksInTheRaceDoNotPressWidgets)
{
    CRace& race = Race(false);
    Doc().m_screen = "MAIN";
    int x = 0, y = 0;
    // A point on the Training button, where a press on the menu would land on the widget. With a
    // run active the same press must only steer.
    ASSERT_TRUE(game.WidgetPoint(CMainScreen::kTraining, x, y));
    View().OnLButtonDown(x, y);
    EXPECT_FALSE(game.Widget(CMainScreen::kTraining).m_pressed);
    View().OnLButtonUp(x, y);
    race.m_raceActive = false;
}

TEST_F(RaceInput, FrameSendsDoubleClicksAsTheSecondPress)
{
    CRace& race = Race(false);
    int x = 0, y = 0;
    ASSERT_TRUE(game.WidgetPoint(CMainScreen::kTraining, x, y));
    game.DoubleClickRight(x, y);
    EXPECT_EQ(Doc().m_steer, 0) << "released at the end";
    Mix_HaltChannel(-1);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(game.Frame().Window());
    press.button.button = SDL_BUTTON_LEFT;
    // SDL marks the second press of a double click with a count of 2.
    press.button.clicks = 2;
    press.button.x = x;
    // Window coordinates include the menu strip above the view, so view row 0 is window row
    // kMenuStripHeight.
    press.button.y = y + kMenuStripHeight;
    race.m_waitingForStart = true;  // only a double click sounds before the start
    game.Frame().HandleEvent(press);
    EXPECT_EQ(Doc().m_steer, 1);
    EXPECT_EQ(Mix_Playing(1), 1);
    race.m_raceActive = false;
}

// Keys steer as the mouse buttons do, through the frame's own key mapping.
TEST_F(RaceInput, SteeringKeysActLikeTheButtonOfTheirSide)
{
    const struct {
        SDL_Keycode key;
        int steer;
    } keys[] = {{SDLK_LEFT, 1}, {SDLK_RIGHT, 2}, {SDLK_a, 1}, {SDLK_d, 2}};
    for (const auto& k : keys) {
        SCOPED_TRACE(SDL_GetKeyName(k.key));
        CRace& race = Race(false);
        Mix_HaltChannel(-1);
        game.KeySym(k.key);
        EXPECT_EQ(Doc().m_steer, k.steer);
        EXPECT_EQ(Mix_Playing(1), 1) << "turn sound";
        // Race() set the phase to 0; a steering key must not tuck as Space does.
        EXPECT_EQ(race.m_phase, 0);
        // The key repeats while held; the turn sound must not start again.
        Mix_HaltChannel(1);
        game.KeySym(k.key, KMOD_NONE, true);
        EXPECT_EQ(Doc().m_steer, k.steer);
        EXPECT_EQ(Mix_Playing(1), 0);
        game.KeyRelease(k.key);
        EXPECT_EQ(Doc().m_steer, 0);
        race.m_raceActive = false;
    }
}

TEST_F(RaceInput, KeysAndButtonsMixUnderTheSameReleaseRule)
{
    CRace& race = Race(false);
    game.KeySym(SDLK_LEFT);
    game.PressRight(10, 10);
    EXPECT_EQ(Doc().m_steer, 2) << "the last pressed steers";
    game.ReleaseRight(10, 10);
    EXPECT_EQ(Doc().m_steer, 0) << "any release stops the turn, the arrow is still held";
    game.KeySym(SDLK_d);
    EXPECT_EQ(Doc().m_steer, 2);
    // D is still held and was pressed last, yet releasing the older arrow also sets m_steer to 0.
    game.KeyRelease(SDLK_LEFT);
    EXPECT_EQ(Doc().m_steer, 0);
    game.KeyRelease(SDLK_d);
    race.m_raceActive = false;
}

TEST_F(RaceInput, DownArrowCrouchesLikeTheSpaceBar)
{
    CRace& race = Race(false);
    OnTheFinalStraight(race);
    game.KeySym(SDLK_DOWN);
    View().OnTimer(1);   // the press counts in the next tick
    EXPECT_EQ(race.m_phase, 10);
    // The pitch was set to 0, so one tick of the tuck adds 5.
    EXPECT_EQ(race.m_bodyPitch, 5) << "the tuck began";
    race.m_raceActive = false;
}

TEST_F(RaceInput, OnTheMenusLettersTypeAndArrowsDoNothing)
{
    // A name field being edited on the main menu's place: letters go in,
    // arrows and a lone release of A steer nothing and type nothing (an
    // arrow moves the focus, which ends the typing as Enter does).
    CMessageBox& field = game.Screens().Shown()[50];
    field.m_textEntry = true;
    field.m_pressed = true;
    // The bar marks the typing position and letters go in before it: "|" becomes "D|", then "DA|".
    field.m_text = "|";
    for (SDL_Keycode key : {SDLK_d, SDLK_a}) {
        game.KeySym(key);
        game.KeyRelease(key);
    }
    EXPECT_EQ(field.m_text, "DA|");
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT, SDLK_DOWN}) {
        game.KeySym(key);
        game.KeyRelease(key);
    }
    // The first arrow ends the typing and takes the bar away; the other two find no field being
    // edited.
    EXPECT_EQ(field.m_text, "DA");
    EXPECT_FALSE(field.m_pressed);
    EXPECT_EQ(Doc().m_steer, 0);
    field = CMessageBox();

    // A letter held down from a menu into the race is not a steering key there.
    game.KeySym(SDLK_a);
    CRace& race = Race(false);
    game.KeySym(SDLK_RIGHT);
    // A release normally stops any turn. This one must not, because A went down before the race
    // began, so the 2 from the right arrow stays.
    game.KeyRelease(SDLK_a);
    EXPECT_EQ(Doc().m_steer, 2);
    game.KeyRelease(SDLK_RIGHT);
    race.m_raceActive = false;
}

} // namespace
