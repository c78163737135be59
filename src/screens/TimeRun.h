#pragma once
#include <string>

#include "screens/Screen.h"

// "TIME_RUN": the racer's name and one of the twenty venues, or of the
// player's own courses on the list's later pages.
class CTimeRunScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kVenueFirst = 10,  // venue n is kVenueFirst + n - 1: 1..10 on the left, 11..20 on the right
        kVenueCount = 20,
        kPageUp = 30,      // the list's pages: the venues, then the player's courses
        kPageDown = 31,
        kCourseNote = 32,  // below the player's courses: why the chosen one is refused
        kNameLabel = 40,
        kName = 41,
        kQuit = 90,
        kStart = 91,
        kRefusedHint = 92,  // beside "Start Race": why the last click on it was refused
    };
    static constexpr int Venue(int venue) { return kVenueFirst + venue - 1; }

    explicit CTimeRunScreen(CScreens& screens) : CScreen(screens, "TIME_RUN", false) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kStart; }
    int Back() const override { return kQuit; }

private:
    void Start();
    // The course chosen on the page shown (0: none).
    int ChosenCourse() const;
    // Below the list: why the chosen course of the player's is refused.
    void ShowCourseNote();
    // Why "Start Race" was refused: the layout that follows shows it once.
    std::string m_refusedText;
    int m_page = 0;
};

// "TIME_RUN_INFO": the venue's best times beside the course map, the run
// raced against (a kept row's or an imported one), "Share Run" and "Replay".
class CTimeRunInfoScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kTitle = 5,  // "Best Times", or what the last "Share Run" did
        // Row k (1..10) of the table: its place, name, time and the mark of
        // the run kept beside it, at kRow... + kRowStride * (k - 1).
        kRowPlace = 10,
        kRowName = 11,
        kRowTime = 12,
        kRowMark = 13,  // shown where a run is kept; the pressed one is raced against
        kRowStride = 5,
        kRows = 10,
        kGateCount = 71,  // the course map's panel
        kVenue = 72,
        kPreviewUp = 75,
        kPreviewDown = 76,
        kQuit = 90,
        kStart = 91,
        kReplay = kReplayButton,
        kImportChoice = 94,  // the imported run shown; a click again shows the next, after the last none
        kShare = 95,
    };
    static constexpr int RowPlace(int row) { return kRowPlace + kRowStride * (row - 1); }
    static constexpr int RowName(int row) { return kRowName + kRowStride * (row - 1); }
    static constexpr int RowTime(int row) { return kRowTime + kRowStride * (row - 1); }
    static constexpr int RowMark(int row) { return kRowMark + kRowStride * (row - 1); }

    explicit CTimeRunInfoScreen(CScreens& screens) : CScreen(screens, "TIME_RUN_INFO", true) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kStart; }
    int Back() const override { return kQuit; }
    void DrawOver() override;
    bool FollowsRun() const override { return true; }

    // A table just read: no run chosen yet, the default one is raced against.
    void NewTable();
    // The row whose run is raced against (0: none): the player's choice while
    // its run is kept, else row 1's run, else the best row that keeps one.
    int ChosenGhostRow() const;

private:
    // -1: not chosen, 0: none, else a row.
    int m_ghostRow = -1;
    // The document's imported run raced against (-1: none of them).
    int m_importChoice = -1;
    // What the last "Share Run" did, shown on the next layout.
    std::string m_shareNote;
};
