// Main menu and credits logic without a window.
#include <string>

#include <gtest/gtest.h>

#include "ui/TovrelDoc.h"

namespace {

class MainMenuLogic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Music counts as running, so the layouts never reach for the mixer.
        doc.m_musicOn = true;
        doc.m_race.m_mode = 3;
        doc.LayoutMain();
    }

    CTovrelDoc doc;
};

TEST_F(MainMenuLogic, LayoutLeavesNoModeInPlay)
{
    EXPECT_EQ(doc.m_race.m_mode, 0);
    // The credit line is a label; "Credits" (46) opens the credits.
    const int clickable[] = {10, 20, 30, 35, 40, 45, 46};
    for (int i = 0; i < kWidgetCount; ++i) {
        bool expected = false;
        for (int c : clickable)
            expected = expected || c == i;
        EXPECT_EQ(doc.m_boxes[i].m_clickable, expected) << "widget " << i;
        EXPECT_FALSE(doc.m_boxes[i].m_pressed) << "widget " << i;
    }
}

TEST_F(MainMenuLogic, ModeButtonsEnterTheirScreensWithTheChoicesCleared)
{
    struct Case {
        int widget;
        const char* screen;
        bool clearsOption, clearsOption2, clearsCourse;
    } cases[] = {
        {10, "TRAINING", true, true, false},
        {20, "SINGLE_RACE", true, false, false},
        {30, "WORLD_CUP", true, false, false},
        {35, "TIME_RUN", false, false, true},
        {46, "CREDITS", false, false, false},
    };
    for (const Case& c : cases) {
        doc.m_screen = "MAIN";
        doc.m_layoutPending = false;
        doc.LayoutMain();
        doc.m_option = 4;
        doc.m_option2 = 5;
        doc.m_courseChoice = 6;
        doc.m_boxes[c.widget].m_pressed = true;
        doc.m_mouseDown = false;
        doc.HandleMain();
        EXPECT_EQ(doc.m_screen, c.screen);
        EXPECT_TRUE(doc.m_layoutPending) << c.screen;
        EXPECT_EQ(doc.m_option, c.clearsOption ? 0 : 4) << c.screen;
        EXPECT_EQ(doc.m_option2, c.clearsOption2 ? 0 : 5) << c.screen;
        EXPECT_EQ(doc.m_courseChoice, c.clearsCourse ? 0 : 6) << c.screen;
    }
}

TEST_F(MainMenuLogic, ButtonHeldDownDoesNotActYet)
{
    doc.m_boxes[10].m_pressed = true;
    doc.m_mouseDown = true;
    doc.m_layoutPending = false;
    doc.HandleMain();
    EXPECT_EQ(doc.m_screen, "MAIN");
    EXPECT_FALSE(doc.m_layoutPending);
}

TEST_F(MainMenuLogic, LayoutKeepsTheRunningTrackAndStartsOneWhenNoneRuns)
{
    // Choosing a track draws the random fraction: an untouched one tells
    // that the running track was left alone.
    doc.m_musicOn = true;
    doc.m_random = -1.0f;
    doc.LayoutMain();
    doc.LayoutCredits();
    EXPECT_EQ(doc.m_random, -1.0f);
    EXPECT_TRUE(doc.m_musicOn);

    doc.m_musicOn = false;
    doc.LayoutMain();
    EXPECT_GE(doc.m_random, 0.0f);
    EXPECT_TRUE(doc.m_musicOn);
}

TEST_F(MainMenuLogic, CreditsShowOurEntriesAndLeadBack)
{
    doc.LayoutCredits();
    for (int entry : {12, 19, 14, 16, 21, 22}) {
        EXPECT_FALSE(doc.m_boxes[entry].m_text.empty()) << "credit entry " << entry;
        EXPECT_FALSE(doc.m_boxes[entry].m_clickable) << "credit entry " << entry;
    }
    EXPECT_EQ(doc.m_boxes[90].m_text, "Back to Main Menu");

    doc.m_screen = "CREDITS";
    doc.m_layoutPending = false;
    doc.HandleCredits();
    EXPECT_EQ(doc.m_screen, "CREDITS") << "nothing clicked yet";
    doc.m_boxes[90].m_pressed = true;
    doc.HandleCredits();
    EXPECT_EQ(doc.m_screen, "MAIN");
    EXPECT_TRUE(doc.m_layoutPending);
}

} // namespace
