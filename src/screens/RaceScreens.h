#pragma once
#include "screens/Screen.h"

// "RACE_INFO": the start list of the run to come beside the course preview.
class CRaceInfoScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kRowFirst = 10,  // a row: start number, then name
        kRowStride = 5,
        kPageUp = 60,
        kPageDown = 61,
        kGateCount = 71,  // the course preview's panel (ConfigurePreviewPanel)
        kVenue = 72,
        kPreviewUp = 75,
        kPreviewDown = 76,
        kQuit = 90,
        kStart = 91,
    };
    static int NumberCell(int row) { return kRowFirst + kRowStride * row; }
    static int NameCell(int row) { return kRowFirst + kRowStride * row + 1; }

    explicit CRaceInfoScreen(CScreens& screens) : CScreen(screens, "RACE_INFO", false) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kStart; }
    void DrawOver() override;
};

// The ten-row result list of the screens that follow a run, with its page
// buttons and "Replay".
class CResultListScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kRowFirst = 10,  // a row: place, name, time
        kRowStride = 5,
        kPageUp = 60,
        kPageDown = 61,
        kReplay = kReplayButton,
    };
    static int PlaceCell(int row) { return kRowFirst + kRowStride * row; }
    static int NameCell(int row) { return kRowFirst + kRowStride * row + 1; }
    static int TimeCell(int row) { return kRowFirst + kRowStride * row + 2; }

    bool FollowsRun() const override { return true; }

protected:
    CResultListScreen(CScreens& screens, const char* name) : CScreen(screens, name, true) {}
    // `podium` colours the first three rows of the first page apart.
    void LayoutResultList(bool podium);
    // The page buttons and "Replay".
    void HandleResultList();
};

// "RACE_RESULTS": the run so far, before a player's turn and after it.
class CRaceResultsScreen : public CResultListScreen {
public:
    enum : int { kContinue = 91 };
    explicit CRaceResultsScreen(CScreens& screens) : CResultListScreen(screens, "RACE_RESULTS") {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kContinue; }
};

// "FIRST_RUN_FINISHED": the first run's list, before the second run.
class CFirstRunFinishedScreen : public CResultListScreen {
public:
    enum : int { kQuit = 90, kSecondRun = 91 };
    explicit CFirstRunFinishedScreen(CScreens& screens) : CResultListScreen(screens, "FIRST_RUN_FINISHED") {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kSecondRun; }
};

// "RACE_FINISHED": the final list of a race.
class CRaceFinishedScreen : public CResultListScreen {
public:
    enum : int { kContinue = 91 };
    explicit CRaceFinishedScreen(CScreens& screens) : CResultListScreen(screens, "RACE_FINISHED") {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kContinue; }
};

// "*RACE*": no widgets, only the field running on to the next player's run
// or to the end of the run, and the screen that shows where it stands.
class CRaceDispatch : public CScreen {
public:
    explicit CRaceDispatch(CScreens& screens) : CScreen(screens, "*RACE*", false) {}
    void Layout() override {}
    void Handle() override;
};
