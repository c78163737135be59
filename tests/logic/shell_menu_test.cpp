// Main menu and credits logic without a window.
#include <string>

#include <gtest/gtest.h>

#include "screens/MainMenu.h"
#include "screens/Screens.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

namespace {

// Runs the layout and click handling of the main menu and the credits on a document alone. Layout
// fills the widgets, a test presses one by setting m_pressed, and Handle then names the next
// screen in m_screen and sets m_layoutPending. The shared document carries the result, and also
// the mouse state that decides whether a pressed button may act yet.
class MainMenuLogic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Music counts as running, so the layouts never reach for the mixer.
        doc.m_musicOn = true;
        // A mode other than 0 is set first, so the later check for 0 shows that Layout cleared it.
        SetRaceMode(doc.m_race, 3);
        menu.Layout();
    }

    CTovrelDoc doc;
    // Members are built in this order: the screens need the document, and the two references below
    // need the screens.
    CScreens screens{doc};
    CMainScreen& menu = screens.Get<CMainScreen>();
    CCreditsScreen& credits = screens.Get<CCreditsScreen>();
};

TEST_F(MainMenuLogic, LayoutLeavesNoModeInPlay)
{
    EXPECT_EQ(doc.m_race.m_mode, 0);
    // The credit line is a label; "Credits" opens the credits.
    const int clickable[] = {CMainScreen::kTraining, CMainScreen::kSingleRace, CMainScreen::kWorldCup,
                             CMainScreen::kTimeRun,  CMainScreen::kQuit,       CMainScreen::kOptions,
                             CMainScreen::kCredits,  CMainScreen::kCourseEditor};
    // Goes through all the widgets, so one that became clickable by mistake fails just as a
    // missing button does.
    for (int i = 0; i < kWidgetCount; ++i) {
        bool expected = false;
        for (int c : clickable)
            expected = expected || c == i;
        EXPECT_EQ(menu.Widget(i).m_clickable, expected) << "widget " << i;
        EXPECT_FALSE(menu.Widget(i).m_pressed) << "widget " << i;
    }
}

TEST_F(MainMenuLogic, ModeButtonsEnterTheirScreensWithTheChoicesCleared)
{
    struct Case {
        int widget;
        const char* screen;
        bool clearsOption, clearsOption2, clearsCourse;
    } cases[] = {
        {CMainScreen::kTraining, "TRAINING", true, true, false},
        {CMainScreen::kSingleRace, "SINGLE_RACE", true, false, false},
        {CMainScreen::kWorldCup, "WORLD_CUP", true, false, false},
        {CMainScreen::kTimeRun, "TIME_RUN", false, false, true},
        {CMainScreen::kCredits, "CREDITS", false, false, false},
        {CMainScreen::kCourseEditor, "COURSE_EDITOR_OPEN", false, false, false},
    };
    for (const Case& c : cases) {
        doc.m_screen = "MAIN";
        doc.m_layoutPending = false;
        menu.Layout();
        // Set after Layout and away from 0, so a cleared choice was cleared by Handle. Training
        // clears the 4 and the 5 and keeps the 6; Time Run does the reverse.
        doc.m_option = 4;
        doc.m_option2 = 5;
        doc.m_courseChoice = 6;
        menu.Widget(c.widget).m_pressed = true;
        doc.m_mouseDown = false;
        menu.Handle();
        EXPECT_EQ(doc.m_screen, c.screen);
        EXPECT_TRUE(doc.m_layoutPending) << c.screen;
        EXPECT_EQ(doc.m_option, c.clearsOption ? 0 : 4) << c.screen;
        EXPECT_EQ(doc.m_option2, c.clearsOption2 ? 0 : 5) << c.screen;
        EXPECT_EQ(doc.m_courseChoice, c.clearsCourse ? 0 : 6) << c.screen;
    }
}

TEST_F(MainMenuLogic, ButtonHeldDownDoesNotActYet)
{
    menu.Widget(CMainScreen::kTraining).m_pressed = true;
    // The same press as in the table above, but with the button still held: Handle must wait until
    // m_mouseDown is false.
    doc.m_mouseDown = true;
    doc.m_layoutPending = false;
    menu.Handle();
    EXPECT_EQ(doc.m_screen, "MAIN");
    EXPECT_FALSE(doc.m_layoutPending);
}

TEST_F(MainMenuLogic, LayoutKeepsTheRunningTrackAndStartsOneWhenNoneRuns)
{
    // Choosing a track draws the random fraction: an untouched one tells
    // that the running track was left alone.
    doc.m_musicOn = true;
    doc.m_random = -1.0f;
    menu.Layout();
    credits.Layout();
    EXPECT_EQ(doc.m_random, -1.0f);
    EXPECT_TRUE(doc.m_musicOn);

    doc.m_musicOn = false;
    menu.Layout();
    EXPECT_GE(doc.m_random, 0.0f);
    EXPECT_TRUE(doc.m_musicOn);
}

TEST_F(MainMenuLogic, CreditsShowOurEntriesAndLeadBack)
{
    credits.Layout();
    int entries = 0;
    for (int i = 2; i < CCreditsScreen::kBack; ++i) {
        const CMessageBox& entry = credits.Widget(i);
        // A slot of width 0 shows nothing and is skipped, so the count covers just the entries on
        // screen.
        if (entry.m_width > 0.0f) {
            ++entries;
            EXPECT_FALSE(entry.m_text.empty()) << "credit entry " << i;
            EXPECT_FALSE(entry.m_clickable) << "credit entry " << i;
        }
    }
    EXPECT_GE(entries, 20);
    EXPECT_EQ(credits.Widget(CCreditsScreen::kBack).m_text, "Back to Main Menu");

    doc.m_screen = "CREDITS";
    doc.m_layoutPending = false;
    credits.Handle();
    EXPECT_EQ(doc.m_screen, "CREDITS") << "nothing clicked yet";
    // The document starts with the mouse up, so setting the flag is enough for a finished click.
    credits.Widget(CCreditsScreen::kBack).m_pressed = true;
    credits.Handle();
    EXPECT_EQ(doc.m_screen, "MAIN");
    EXPECT_TRUE(doc.m_layoutPending);
}

} // namespace
