#pragma once
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "screens/Screen.h"
#include "ui/WidgetLayout.h"

class CTovrelDoc;

// The screen state machine: every menu screen, in the order the machine
// tests them, and the one the document's m_screen names. Each menu frame it
// lays out a screen just entered or runs the logic of the one shown (twice
// over, so a screen entered in the frame is laid out in that frame), then
// draws the backdrop, the screen's widgets, what the screen draws over them
// and the focus frame. While a run or a replay is shown it draws that
// instead, and no screen is laid out or handled.
class CScreens {
public:
    // The game's screens; `empty`: none yet (tests of the machine add their own).
    explicit CScreens(CTovrelDoc& doc, bool empty = false);
    ~CScreens();
    CScreens(const CScreens&) = delete;
    CScreens& operator=(const CScreens&) = delete;

    CTovrelDoc& Doc() { return m_doc; }

    // One repaint: the run or replay shown, or a menu frame.
    void DrawFrame();
    // The state machine of one menu frame without the drawing (the
    // benchmarks play whole seasons without a window through it).
    void RunScreens();

    // The screen of that name; null when there is none ("*RACE*").
    CScreen* Find(const std::string& name);
    // The screen m_screen names, null when none.
    CScreen* Current() { return Find(CurrentName()); }
    template <class T>
    T& Get()
    {
        for (auto& screen : m_screens) {
            if (T* found = dynamic_cast<T*>(screen.get()))
                return *found;
        }
        std::abort();  // every screen is made by the constructor
    }

    // The widgets on screen: those of the screen laid out last, which the
    // mouse and the keys reach (a screen entered but not yet laid out has
    // nothing shown of its own).
    CMessageBox* Shown() { return m_shown; }
    WidgetSet ShownSet() { return WidgetSet{m_shown}; }
    CMessageBox& Widget(int id) { return m_shown[id]; }

    // A widget's press counts once the mouse button is up (the document's
    // m_mouseDown), or at once for a momentary one (held down).
    bool IsClicked(const CMessageBox& box) const;

    // Keyboard and game pad focus over the shown widgets.
    void MoveFocus(FocusMove move);
    // The widget the focus starts on when a screen is laid out, and the one
    // Escape (pad B) presses; 0 when the screen has no way back.
    int MainActionWidget();
    int BackWidget();
    // The focused widget, and whether its frame shows (the mouse hides it
    // until a key or the pad is used again).
    int m_focus = 0;
    bool m_focusShown = true;
    // A screen's logic moving the focus (a question it opens or closes);
    // the focus stays there while that widget can be pressed.
    void SetFocus(int id) { m_focus = id; }

    // A screen tested after those added before it.
    void Add(std::unique_ptr<CScreen> screen);
    // The end-of-run dispatch of "*RACE*": a screen with logic only, run
    // after every other on both passes whatever the layout flag holds.
    void SetRaceDispatch(std::unique_ptr<CScreen> dispatch);

    // Watching the last run again: offered on the screens that follow a run
    // and at the start of a waiting run, never while a name is typed.
    bool ReplayOffered();
    bool StartReplay();
    void EndReplay();
    // A key for the replay: R starts one where it is offered; while one is
    // shown, every key is its own. False: the key is not the replay's.
    bool ReplayKey(unsigned int key);

private:
    const std::string& CurrentName() const;

    CTovrelDoc& m_doc;
    std::vector<std::unique_ptr<CScreen>> m_screens;  // in the order they are tested
    std::unique_ptr<CScreen> m_raceDispatch;
    CMessageBox m_nothing[kWidgetCount];
    CMessageBox* m_shown;
    std::string m_focusScreen;  // the screen last laid out, that m_focus was chosen on
    int m_layoutCount = 0;      // layouts so far: a new one may move the focus
};
