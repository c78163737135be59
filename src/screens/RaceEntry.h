#pragma once
#include "screens/Screen.h"
#include "session/TovrelDoc.h"  // PlayerNames, StartGroups

// The race length and the eight player rows, shared by the Single Race and
// the World Cup screens; only the Single Race has the start-group columns,
// and its rows sit further left to make room for them.
class CPlayerRowsScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kLengthLabel = 10,
        kShort = 11,
        kMedium = 12,
        kFull = 13,
        kNameHeading = 20,
        kQuit = 90,
        kStart = 91,
    };
    static constexpr int kRowCount = 8;
    // A player row's widgets, top row first: "clear", the name field and
    // (Single Race) the two start groups. The rows are not numbered in
    // screen order: the last two were fitted in where numbers were free.
    static int ClearButton(int row);
    static int NameField(int row) { return ClearButton(row) + 1; }
    static int TopFifteen(int row) { return ClearButton(row) + 2; }
    static int SixteenToTwentyFive(int row) { return ClearButton(row) + 3; }

    int MainAction() const override { return kStart; }
    int Back() const override { return kQuit; }

protected:
    CPlayerRowsScreen(CScreens& screens, const char* name, bool startGroups)
        : CScreen(screens, name, false), m_startGroupsShown(startGroups)
    {
    }
    void LayoutPlayerRows();
    void HandlePlayerRows();
    // The rows' names as they start a race or season, kept for the next visit.
    void KeepPlayerNames();
    PlayerNames TypedNames() const;
    // 1 Short, 2 Medium, 3 Full: the length pressed.
    int ChosenLength() const;

    bool m_startGroupsShown;
    int m_startGroups[kRowCount] = {};  // each row's chosen start group widget, 0 none
};

// "SINGLE_RACE": the players, their start groups and the race length.
class CSingleRaceScreen : public CPlayerRowsScreen {
public:
    enum : int {  // its widgets besides the rows'
        kStartHeading = 22,
        // "Start Race" with no name typed asks whether to watch the field
        // alone; these lie over the rows.
        kNoPlayerQuestion = 95,
        kNoPlayerYes = 96,
        kNoPlayerNo = 97,
    };
    explicit CSingleRaceScreen(CScreens& screens) : CPlayerRowsScreen(screens, "SINGLE_RACE", true) {}
    void Layout() override;
    void Handle() override;
    // While the question is open Escape answers it "No".
    int Back() const override;
    bool AskingNoPlayer() const { return m_askNoPlayer; }

private:
    void ShowNoPlayerQuestion(bool shown);
    bool m_askNoPlayer = false;
};

// "WORLD_CUP": the players and the race length of a new season.
class CWorldCupScreen : public CPlayerRowsScreen {
public:
    explicit CWorldCupScreen(CScreens& screens) : CPlayerRowsScreen(screens, "WORLD_CUP", false) {}
    void Layout() override;
    void Handle() override;
};
