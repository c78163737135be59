#include "app/TovrelApp.h"

#include <SDL.h>

#include "app/MainFrm.h"
#include "app/TovrelView.h"
#include "ui/TovrelDoc.h"

CTovrelApp::CTovrelApp() : m_nextTick(0) {}

CTovrelApp::~CTovrelApp() { ExitInstance(); }

bool CTovrelApp::InitInstance(bool enterProgramFolder)
{
    if (enterProgramFolder) {
        CMainFrame::EnterProgramFolder();
        CMainFrame::ChoosePlayerFolder();
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
        return false;

    m_document = std::make_unique<CTovrelDoc>();
    m_view = std::make_unique<CTovrelView>(m_document.get());
    m_frame = std::make_unique<CMainFrame>();
    if (!m_frame->Create(m_view.get())) {
        m_frame.reset();
        return false;
    }
    m_nextTick = SDL_GetTicks64() + kTimerPeriod;
    return true;
}

void CTovrelApp::ExitInstance()
{
    if (m_frame)
        m_frame->Destroy();
    m_frame.reset();
    m_view.reset();
    // The document goes last: the view never outlives it.
    m_document.reset();
}

bool CTovrelApp::PumpMessages()
{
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
    m_view->OnTimer(1);
    // Ticks missed while the loop was busy are dropped, not run in a burst:
    // the next one comes at the next period boundary.
    while (m_nextTick <= now)
        m_nextTick += kTimerPeriod;
    return 1;
}

int CTovrelApp::Run()
{
    if (!m_frame)
        return 1;
    for (;;) {
        if (!PumpMessages())
            break;
        const unsigned long long now = SDL_GetTicks64();
        if (RunDueTimer(now))
            continue;  // the tick's repaint comes in the next turn, after the queued input
        // A tick on a menu screen does nothing at all, so while no race is
        // shown the loop sleeps until input instead of waking 24 times a
        // second; a race started by that input gets its ticks from the next
        // period boundary on.
        const bool ticking = m_view->TimerRunning() && m_document->m_race.m_raceActive;
        SDL_Event event;
        const bool got = ticking ? SDL_WaitEventTimeout(&event, static_cast<int>(m_nextTick - now)) != 0
                                 : SDL_WaitEvent(&event) != 0;
        if (got)
            m_frame->HandleEvent(event);
    }
    ExitInstance();
    return 0;
}
