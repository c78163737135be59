#pragma once
#include <string>

#include "ui/MessageBox.h"
#include "ui/WidgetLayout.h"

class CScreens;
class CTovrelDoc;

// The "Replay" button's place on every screen that has one.
constexpr int kReplayButton = 93;

// A screen's widgets, to walk with a range for.
struct WidgetSet {
    CMessageBox* first;
    CMessageBox* begin() const { return first; }
    CMessageBox* end() const { return first + kWidgetCount; }
};

// Keys a screen may take for itself before they move the focus (the
// course editor's arrows and its Ctrl+Z); the frame maps the keyboard's.
enum class EditKey { Left, Right, Up, Down, PageUp, PageDown, Insert, Delete, Undo, Redo };

// One menu screen: its own widgets, named by the screen's enum, its layout,
// its logic (what a click on its widgets does), where the keys start and
// what Escape presses. The game itself (the race, the season, the tables)
// belongs to the document; a screen only shows it and calls its operations.
//
// A screen is laid out when it is entered: the layout starts by resetting
// every widget, so nothing of its last visit survives but what the screen
// keeps in members of its own.
class CScreen {
public:
    // `name` is the screen's name in the state machine ("TRAINING"); a
    // guarded screen is neither laid out nor handled while a run is shown.
    CScreen(CScreens& screens, const char* name, bool guarded);
    virtual ~CScreen();
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

    const char* Name() const { return m_name; }
    bool Guarded() const { return m_guarded; }

    virtual void Layout() = 0;
    virtual void Handle() = 0;
    // Where keys and the pad start when the screen is entered, and what
    // Escape (pad B) presses: the way back, only where leaving throws
    // nothing away. 0: none.
    virtual int MainAction() const { return 0; }
    virtual int Back() const { return 0; }
    // Drawn over the widgets (a course map, a victory picture).
    virtual void DrawOver() {}
    // A screen a run ends on, where R (or its "Replay" button) shows the
    // run again.
    virtual bool FollowsRun() const { return false; }
    // An edit key while no name is typed: true when the screen took it (the
    // focus then stays where it is). `fine` is Shift held.
    virtual bool TakeKey(EditKey /*key*/, bool /*fine*/) { return false; }
    // The left button pressed where no widget is, in menu units: a screen
    // that takes the press gets the drag and the release too.
    virtual bool PointerDown(float /*x*/, float /*y*/) { return false; }
    virtual void PointerDrag(float /*x*/, float /*y*/) {}
    virtual void PointerUp() {}

    CMessageBox* Widgets() { return m_boxes; }
    const CMessageBox* Widgets() const { return m_boxes; }
    CMessageBox& Widget(int id) { return m_boxes[id]; }
    const CMessageBox& Widget(int id) const { return m_boxes[id]; }

protected:
    // Every widget back to nothing, before a layout sets those it shows.
    void ResetBoxes();
    bool IsClicked(int id) const;
    // Enters another screen: it is laid out in the frame that entered it.
    void Go(const char* screen);
    // Lays this screen out again in the same frame (a list paged).
    void LayOutAgain();

    // A group of `count` choices from widget `first` on, of which exactly
    // one stays chosen: a click on another entry moves the choice, a click on
    // the chosen one cannot switch it off. A group that `mayBeNone` has one
    // choice or none: a click on the chosen one switches it off.
    void HandleChoiceGroup(int first, int count, int& chosen, bool mayBeNone = false);
    // "up" and "down" of a list shown ten rows a page, `length` entries
    // long; the page is the document's m_listTop.
    void PageList(int up, int down, int length);
    // "Replay" beside the buttons of a screen that follows a run, shown
    // when there is a run to watch, and its click.
    void LayoutReplayButton();
    void HandleReplayButton();
    // Where a list screen opens: on the page of the player's own row (its
    // place in the list, 1..; 0 when he is not in it), unless the list's own
    // "up" or "down" asked for this layout.
    void OpenListOnOwnPage(int ownPlace);
    // "up" and "down" beside the course preview: ten metres a click, no
    // further than the start and the finish.
    void ScrollCoursePreview(int up, int down);

    // The list of courses of Time Run and the course editor, in two columns
    // of ten widgets from `first` on: the twenty venues on its first page
    // (page 0), the player's own courses (the document's m_playerCourses)
    // on the pages after it, eight rows a column, so that the row below
    // them can say why a course is refused.
    static constexpr int kCourseListSlots = 20;
    int CourseListPages() const;
    void LayoutCourseList(int first, int page, Look look);
    // The course of widget `k` on the page: a venue number 1..20, or
    // kVenueCount + 1 + the index of a player's course; 0 for none.
    int CourseListEntry(int first, int page, int k) const;

    CScreens& m_screens;
    CTovrelDoc& m_doc;
    CMessageBox m_boxes[kWidgetCount];

private:
    const char* m_name;
    bool m_guarded;
};
