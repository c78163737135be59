#pragma once
#include "screens/Screen.h"

// "OPTIONS": every remembered choice a player can change without editing
// settings.ini, each applied the moment it changes and kept at once, and
// the controls of a race.
class COptionsScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kRowFirst = 10,  // a row of the settings table: name, "<", value, ">"
        kRowStride = 4,
        kControlsHeading = 50,  // then the controls table, a name and a text a line
        kBack = 90,
    };
    static constexpr int RowName(int row) { return kRowFirst + kRowStride * row; }
    static constexpr int RowLess(int row) { return kRowFirst + kRowStride * row + 1; }
    static constexpr int RowValue(int row) { return kRowFirst + kRowStride * row + 2; }
    static constexpr int RowMore(int row) { return kRowFirst + kRowStride * row + 3; }

    explicit COptionsScreen(CScreens& screens) : CScreen(screens, "OPTIONS", false) {}
    void Layout() override;
    void Handle() override;
    int Back() const override { return kBack; }
    // The settings changed from outside the screen (F11): shown at once
    // when the screen is.
    void SettingsChanged();
};
