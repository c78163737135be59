#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CTovrelDoc;
class CTovrelView;

// The application: one document, one frame, one view, and the message loop
// that drives them on one thread.
class CTovrelApp {
public:
    CTovrelApp();
    CTovrelApp(const CTovrelApp&) = delete;
    CTovrelApp& operator=(const CTovrelApp&) = delete;
    virtual ~CTovrelApp();

    // Creates the document, the frame and the view and shows the window.
    // The game runs from the folder of its files and keeps the player's files
    // in the per-user folder; the game's main (which chooses them first, to
    // claim the player's folder before any window) and drivers that prepared
    // a working folder and a player folder of their own pass false. False
    // when no window could be opened.
    bool InitInstance(bool enterProgramFolder = true);

    // The message loop until the window is closed; returns the exit status.
    int Run();

    // One turn of the loop without waiting: every queued event, then one
    // paint if any was asked for. Returns false once the window was closed.
    bool PumpMessages();

    // The timer's turn: every period due by `now` gets its tick, as late as
    // it is, up to kMaxLateTicks of them (the rest are dropped, said once on
    // the terminal); the caller paints once after them. While nothing is to
    // be ticked (no race or replay running) the periods pass unticked.
    // Returns the number of ticks run.
    int RunDueTimer(unsigned long long now);

    // Work the main menu does not need, kept off the way to its first frame:
    // it runs once that frame has been shown, before any further input is
    // handled, in the order it was given. The race pictures are loaded so;
    // other start-up work (sounds, music) can be handed over here too.
    void AfterFirstFrame(std::function<void()> work);
    // Runs the waiting work if the first frame has been shown; true when
    // there was any. The loop calls it; drivers of their own may too.
    bool RunAfterFirstFrame();

    // Closes the window and releases the view's context.
    void ExitInstance();

    CTovrelDoc* Document() const { return m_document.get(); }
    CTovrelView* View() const { return m_view.get(); }
    CMainFrame* Frame() const { return m_frame.get(); }

    static constexpr unsigned int kTimerPeriod = 41;
    // About a quarter of a second of late ticks is caught up.
    static constexpr int kMaxLateTicks = 6;

    // Why the video driver SDL chose (null: none) cannot show the game to a
    // player, or empty when it can. `driverAsked`: the player named that
    // driver; `display`, `wayland`: DISPLAY and WAYLAND_DISPLAY are set.
    static std::string NoWindowReason(const char* driver, bool driverAsked, bool display, bool wayland);

private:
    std::unique_ptr<CTovrelDoc> m_document;
    std::unique_ptr<CTovrelView> m_view;
    std::unique_ptr<CMainFrame> m_frame;
    std::vector<std::function<void()>> m_afterFirstFrame;
    unsigned long long m_nextTick;
    unsigned long long m_nextSettle;  // the next look at a settling window's size
    bool m_saidDropped;
};
