#include "app/TovrelApp.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>

#include "render/BitmapFont.h"
#include "app/MainFrm.h"
#include "app/StartupSteps.h"
#include "app/TovrelView.h"
#include "screens/MainMenu.h"
#include "session/TovrelDoc.h"

namespace {

// True when the SDL_VIDEODRIVER setting names this driver.
bool DriverAsked(const char* driver)
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked || !driver)
        return false;
    const std::string list = std::string(",") + asked + ",";
    return list.find(std::string(",") + driver + ",") != std::string::npos;
}

bool Set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

std::string CTovrelApp::NoWindowReason(const char* driver, bool driverAsked, bool display, bool wayland)
{
    // These drivers make windows nobody can see. They are fine when asked
    // for (the tests run on one); picked for lack of anything else they
    // would leave the game running where nobody can play it.
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                                      std::strcmp(driver, "evdev") == 0);
    if (!driver || (invisible && !driverAsked)) {
        if (!display && !wayland)
            return "no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return "the display cannot be opened";
    }
    return std::string();
}

CTovrelApp::CTovrelApp() : m_nextTick(0), m_nextSettle(0), m_saidDropped(false) {}

CTovrelApp::~CTovrelApp() { ExitInstance(); }

bool CTovrelApp::InitInstance(bool enterProgramFolder)
{
    tovrel::StartupStepDone(nullptr);
    if (enterProgramFolder) {
        const std::string gameFolder = CMainFrame::EnterProgramFolder();
        CMainFrame::ChoosePlayerFolder(gameFolder);
    }
    tovrel::StartupStepDone("game and player folders");
    // The glyphs need no window: they are drawn on another processor while
    // this one connects to the display and makes the window and its
    // context, which is most of the start-up. The view's first size is not
    // known yet; it is built at the designed size first (CTovrelView::OnCreate).
    PrepareBitmapFonts({{CTovrelView::kFontPattern, CTovrelView::FontCellFor(0)},
                        {CMainFrame::kChromeFontPattern, CMainFrame::kChromeFontCell}});
    // Every Wayland session names its display. Without one, asking the
    // Wayland library anyway only adds its own complaint to ours.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !Set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        const std::string why = NoWindowReason(nullptr, false, Set("DISPLAY"), Set("WAYLAND_DISPLAY"));
        if (Set("DISPLAY") || Set("WAYLAND_DISPLAY"))
            SDL_SetError("%s (%s)", why.c_str(), SDL_GetError());
        else
            SDL_SetError("%s", why.c_str());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string why = NoWindowReason(driver, DriverAsked(driver), Set("DISPLAY"), Set("WAYLAND_DISPLAY"));
    if (!why.empty()) {
        SDL_Quit();
        SDL_SetError("%s", why.c_str());
        return false;
    }
    tovrel::StartupStepDone("video driver");
    // Game pads are welcome but not needed: without them the game runs on.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    tovrel::StartupStepDone("game pads");

    m_document = std::make_unique<CTovrelDoc>();
    tovrel::StartupStepDone("document");
    m_view = std::make_unique<CTovrelView>(m_document.get());
    m_frame = std::make_unique<CMainFrame>();
    if (!m_frame->Create(m_view.get())) {
        m_frame.reset();
        return false;
    }
    // The main menu shows only its backdrop and text: the race pictures
    // would hold up its first frame by a tenth of a second or more and are
    // loaded right after it instead (a race screen that comes first loads
    // them itself). Without a context there is nothing to load them into.
    AfterFirstFrame([this] {
        if (!m_view->m_hRC)
            return;
        // Sound first: the music should not wait for the pictures.
        if (m_document->StartSoundLate() && m_view->Screens().Get<CMainScreen>().UpdateCreditLine())
            m_view->Invalidate();
        tovrel::StartupStepDone("audio device, 13 effects, music");
        m_document->m_pictures.LoadTexturesOnce();
        tovrel::StartupStepDone("race textures");
    });
    m_nextTick = SDL_GetTicks64() + kTimerPeriod;
    return true;
}

void CTovrelApp::AfterFirstFrame(std::function<void()> work) { m_afterFirstFrame.push_back(std::move(work)); }

bool CTovrelApp::RunAfterFirstFrame()
{
    if (m_afterFirstFrame.empty() || !m_view || m_view->PaintCount() == 0)
        return false;
    // Taken out first: work may hand over more work, which runs next turn.
    std::vector<std::function<void()>> work;
    work.swap(m_afterFirstFrame);
    for (auto& step : work)
        step();
    return true;
}

void CTovrelApp::ExitInstance()
{
    m_afterFirstFrame.clear();
    if (m_frame)
        m_frame->Destroy();
    m_frame.reset();
    m_view.reset();
    // The document goes last: the view never outlives it.
    m_document.reset();
}

bool CTovrelApp::PumpMessages()
{
    RunAfterFirstFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        m_frame->HandleEvent(event);
    if (m_frame->QuitRequested())
        return false;
    // Requests made while the events were handled merge into this one paint.
    if (m_view->RepaintWanted())
        m_view->OnPaint();
    return true;
}

int CTovrelApp::RunDueTimer(unsigned long long now)
{
    if (!m_view->TimerRunning() || now < m_nextTick)
        return 0;
    // Nothing to tick (a menu): the schedule only moves on, so that a race
    // or replay that starts now gets its first tick one period later, not a
    // burst for all the time the menu was shown.
    if (!m_view->TicksWanted()) {
        while (m_nextTick <= now)
            m_nextTick += kTimerPeriod;
        return 0;
    }
    // Every period the loop missed still gets its tick, run late: the race
    // clock reads the wall clock, and a skier who lost the ticks of a busy
    // moment would fall behind it. The picture is drawn once after them.
    int ran = 0;
    while (m_nextTick <= now && ran < kMaxLateTicks) {
        m_view->OnTimer(1);
        m_nextTick += kTimerPeriod;
        ++ran;
    }
    // More than that is a machine that stood still (a suspend, a debugger):
    // catching up would only race through seconds of run unseen.
    if (m_nextTick <= now) {
        if (!m_saidDropped)
            SDL_Log("The game fell more than %u ms behind its clock; the ticks beyond that were dropped.",
                    kTimerPeriod * kMaxLateTicks);
        m_saidDropped = true;
        while (m_nextTick <= now)
            m_nextTick += kTimerPeriod;
    }
    return ran;
}

int CTovrelApp::Run()
{
    if (!m_frame)
        return 1;
    for (;;) {
        if (!PumpMessages())
            break;
        // Not left until the next input: the loop may sleep until then.
        if (RunAfterFirstFrame())
            continue;
        const unsigned long long now = SDL_GetTicks64();
        if (RunDueTimer(now))
            continue;  // the ticks' repaint comes in the next turn, after the queued input
        // The window system may still be settling the window's size after
        // a resize or a fullscreen switch: each period looks again.
        const bool settling = m_frame->Settling(now);
        if (settling && now >= m_nextSettle) {
            m_frame->FollowWindowSize();
            m_nextSettle = now + kTimerPeriod;
        }
        m_frame->KeepPlaceWhenSettled(now);
        if (m_view->RepaintWanted())
            continue;
        // Sleeping until input is only for when nothing is due: no race or
        // replay running, no repaint asked for, no window settling. A tick
        // on a menu screen does nothing at all, and the loop does not wake
        // 24 times a second for it.
        const unsigned long long placeDue = m_frame->PlaceDue();
        const bool awake = (m_view->TimerRunning() && m_view->TicksWanted()) || settling ||
                           placeDue != 0;
        SDL_Event event;
        unsigned long long until = m_nextTick;
        if (settling && m_nextSettle < until)
            until = m_nextSettle;
        if (placeDue != 0 && placeDue < until)
            until = placeDue;
        const bool got = awake ? SDL_WaitEventTimeout(&event, until > now ? static_cast<int>(until - now) : 0) != 0
                               : SDL_WaitEvent(&event) != 0;
        if (got)
            m_frame->HandleEvent(event);
    }
    ExitInstance();
    return 0;
}
