#pragma once
#include "screens/Screen.h"

// "MAIN": the four modes, the course editor, Options, Credits and Quit.
class CMainScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kTraining = 10,
        kSingleRace = 20,
        kWorldCup = 30,
        kSeasonNote = 31,  // a kept season's race, beside "World Cup"
        kTimeRun = 35,
        kCourseEditor = 36,  // beside "Time Run"
        kQuit = 40,
        kOptions = 45,
        kCredits = 46,
        kCreditLine = 90,
    };
    explicit CMainScreen(CScreens& screens) : CScreen(screens, "MAIN", false) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kTraining; }
    // The credit line as the sound device now stands; true when the menu
    // is shown and the line changed.
    bool UpdateCreditLine();
};

// "CREDITS": who made the game and what it is built with.
class CCreditsScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kTitle = 10,
        kMadeByFirst = 50,    // the column on the left, 50..59
        kBuiltWithFirst = 60, // the column on the right, 60..69
        kBack = 90,
    };
    explicit CCreditsScreen(CScreens& screens) : CScreen(screens, "CREDITS", false) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kBack; }
    int Back() const override { return kBack; }
};
