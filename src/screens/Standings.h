#pragma once
#include "screens/Screen.h"

// The season's standings between races and after the tenth: the field in
// points order, a button per race already run (its result list) and the two
// halves of the overall table. "WORLD_CUP_MAIN" and "WORLD_CUP_FINISHED"
// differ only in their buttons along the bottom.
class CStandingsScreen : public CScreen {
public:
    enum : int {  // the widgets both standings screens share
        kBanner = 1,
        kRowFirst = 10,  // ten rows a page, each place, name and points
        kRowStride = 5,
        kPageUp = 60,
        kPageDown = 61,
        kRaceFirst = 70,  // "1st Race" .. "10th Race", 70..79
        kOverallFirstHalf = 80,
        kOverallSecondHalf = 81,
    };
    // The cells of the row `row` (0..9) of the page shown.
    static constexpr int PlaceCell(int row) { return kRowFirst + kRowStride * row; }
    static constexpr int NameCell(int row) { return kRowFirst + kRowStride * row + 1; }
    static constexpr int PointsCell(int row) { return kRowFirst + kRowStride * row + 2; }
    // The button of race r (1..10).
    static constexpr int RaceButton(int race) { return kRaceFirst + race - 1; }

protected:
    CStandingsScreen(CScreens& screens, const char* name) : CScreen(screens, name, true) {}
    // The final standings show the champion's row larger.
    void LayoutStandings(bool finished);
    void HandleStandingsButtons();
};

// "WORLD_CUP_MAIN": the standings before the next race of the season.
class CWorldCupMainScreen : public CStandingsScreen {
public:
    enum : int {
        kQuitWorldCup = 90,
        kStartNextRace = 91,
    };
    explicit CWorldCupMainScreen(CScreens& screens) : CStandingsScreen(screens, "WORLD_CUP_MAIN") {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kStartNextRace; }
};

// "WORLD_CUP_FINISHED": the final standings.
class CWorldCupFinishedScreen : public CStandingsScreen {
public:
    enum : int {
        kBackToMain = 90,
    };
    explicit CWorldCupFinishedScreen(CScreens& screens) : CStandingsScreen(screens, "WORLD_CUP_FINISHED") {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kBackToMain; }
};

// "WORLD_CUP_INFO": the result list of one race of the season (the
// document's m_courseChoice).
class CWorldCupInfoScreen : public CScreen {
public:
    enum : int {
        kBanner = 1,
        kTitle = 2,  // which race, and where
        kRowFirst = 10,  // ten rows a page, each place, name and time
        kRowStride = 5,
        kPageUp = 60,
        kPageDown = 61,
        kBack = 91,
    };
    static constexpr int PlaceCell(int row) { return kRowFirst + kRowStride * row; }
    static constexpr int NameCell(int row) { return kRowFirst + kRowStride * row + 1; }
    static constexpr int TimeCell(int row) { return kRowFirst + kRowStride * row + 2; }

    explicit CWorldCupInfoScreen(CScreens& screens) : CScreen(screens, "WORLD_CUP_INFO", true) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kBack; }
    int Back() const override { return kBack; }
};

// "WORLD_CUP_OVERALL": every racer's place in each race of one half of the
// season.
class CWorldCupOverallScreen : public CScreen {
public:
    enum : int {
        kBanner = 1,
        kPlaceHeading = 4,
        kNameHeading = 5,
        kRaceHeadingFirst = 6,  // "R1".."R5" or "R6".."R10", 6..10
        kRowFirst = 12,         // ten rows a page: place, name, five races
        kRowStride = 8,
        kFirstHalf = 93,
        kSecondHalf = 94,
        kBack = 95,
        kPageUp = 96,
        kPageDown = 97,
    };
    static constexpr int kRaceColumns = 5;
    static constexpr int PlaceCell(int row) { return kRowFirst + kRowStride * row; }
    static constexpr int NameCell(int row) { return kRowFirst + kRowStride * row + 1; }
    // The place in the half's race `column` (0..4).
    static constexpr int RaceCell(int row, int column) { return kRowFirst + kRowStride * row + 2 + column; }

    explicit CWorldCupOverallScreen(CScreens& screens) : CScreen(screens, "WORLD_CUP_OVERALL", true) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kBack; }
    int Back() const override { return kBack; }

    // Enters the table on its first page, showing races 1..5 (half 1) or
    // 6..10 (half 2).
    void Open(int half);
    int Half() const { return m_half; }

private:
    int m_half = 0;
};
