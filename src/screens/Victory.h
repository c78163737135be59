#pragma once
#include "screens/Screen.h"

class CRacer;

// A victory: a picture in a black frame over the congratulation of the
// winner, and "Continue". A single race's gold medal and the season's title
// differ in the picture, the winner and where "Continue" goes.
class CVictoryScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kCongratulation = 10,
        kPraise = 11,
        kContinue = 90,
    };
    int MainAction() const override { return kContinue; }
    void DrawOver() override;
    // The race picture shown (an index into the race's textures).
    int Picture() const { return m_picture; }

protected:
    CVictoryScreen(CScreens& screens, const char* name) : CScreen(screens, name, true) {}
    void LayoutCongratulation(const CRacer& winner, const char* praise);

    int m_picture = 0;
};

// "RACE_VICTORY": a player won the race; one of the medal pictures, drawn at random.
class CRaceVictoryScreen : public CVictoryScreen {
public:
    explicit CRaceVictoryScreen(CScreens& screens) : CVictoryScreen(screens, "RACE_VICTORY") {}
    void Layout() override;
    void Handle() override;
};

// "WORLDCUP_VICTORY": a player won the season.
class CWorldCupVictoryScreen : public CVictoryScreen {
public:
    explicit CWorldCupVictoryScreen(CScreens& screens) : CVictoryScreen(screens, "WORLDCUP_VICTORY") {}
    void Layout() override;
    void Handle() override;
};
