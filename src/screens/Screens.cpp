#include "screens/Screens.h"

#include <SDL_opengl.h>

#include "screens/CourseEditor.h"
#include "screens/MainMenu.h"
#include "screens/Options.h"
#include "screens/RaceEntry.h"
#include "screens/RaceScreens.h"
#include "screens/Standings.h"
#include "screens/TimeRun.h"
#include "screens/Training.h"
#include "screens/Victory.h"
#include "session/TovrelDoc.h"

namespace {

constexpr unsigned int kEscapeKey = 27;
constexpr unsigned int kSpaceKey = 32;
constexpr unsigned int kReplayKey = 'R';
constexpr unsigned int kHalfSpeedKey = 'S';

} // namespace

CScreens::CScreens(CTovrelDoc& doc, bool empty) : m_doc(doc), m_shown(m_nothing)
{
    if (empty)
        return;
    // Tested in this order on every pass; the order decides which screens
    // get laid out in the same pass that entered them.
    Add(std::make_unique<CMainScreen>(*this));
    Add(std::make_unique<CCreditsScreen>(*this));
    Add(std::make_unique<COptionsScreen>(*this));
    Add(std::make_unique<CTrainingScreen>(*this));
    Add(std::make_unique<CSingleRaceScreen>(*this));
    Add(std::make_unique<CWorldCupScreen>(*this));
    Add(std::make_unique<CTimeRunScreen>(*this));
    Add(std::make_unique<CCourseOpenScreen>(*this));
    Add(std::make_unique<CCourseEditorScreen>(*this));
    Add(std::make_unique<CRaceInfoScreen>(*this));
    Add(std::make_unique<CTimeRunInfoScreen>(*this));
    Add(std::make_unique<CRaceResultsScreen>(*this));
    Add(std::make_unique<CRaceFinishedScreen>(*this));
    Add(std::make_unique<CFirstRunFinishedScreen>(*this));
    Add(std::make_unique<CWorldCupMainScreen>(*this));
    Add(std::make_unique<CWorldCupFinishedScreen>(*this));
    Add(std::make_unique<CWorldCupInfoScreen>(*this));
    Add(std::make_unique<CWorldCupOverallScreen>(*this));
    Add(std::make_unique<CRaceVictoryScreen>(*this));
    Add(std::make_unique<CWorldCupVictoryScreen>(*this));
    SetRaceDispatch(std::make_unique<CRaceDispatch>(*this));
}

CScreens::~CScreens() = default;

void CScreens::Add(std::unique_ptr<CScreen> screen)
{
    m_screens.push_back(std::move(screen));
}

void CScreens::SetRaceDispatch(std::unique_ptr<CScreen> dispatch)
{
    m_raceDispatch = std::move(dispatch);
}

const std::string& CScreens::CurrentName() const
{
    return m_doc.m_screen;
}

CScreen* CScreens::Find(const std::string& name)
{
    for (auto& screen : m_screens) {
        if (name == screen->Name())
            return screen.get();
    }
    return nullptr;
}

bool CScreens::IsClicked(const CMessageBox& box) const
{
    return box.m_pressed && (!m_doc.m_mouseDown || box.m_momentary);
}

// What the screens rely on:
// - m_screen is compared as it stands when a screen is reached, so a screen
//   entered further down the order is laid out in the same pass, one further
//   up in the second pass: either way in the frame that entered it;
// - a pending layout runs instead of the logic, and logic runs on the first
//   pass only, so a screen's logic never runs in the frame that entered it;
// - a guarded screen is skipped while the race scene is shown, so a screen
//   named together with the start of a run is laid out only after the run;
// - "*RACE*", the end-of-run dispatch, has no screen: it runs after the
//   others on both passes, whatever the layout flag holds.
void CScreens::RunScreens()
{
    const int layouts = m_layoutCount;
    for (int pass = 1; pass <= 2; ++pass) {
        for (auto& each : m_screens) {
            CScreen& screen = *each;
            if (m_doc.m_screen != screen.Name())
                continue;
            if (screen.Guarded() && m_doc.m_race.m_raceActive)
                continue;
            if (m_doc.m_layoutPending) {
                screen.Layout();
                ++m_layoutCount;
                m_shown = screen.Widgets();
                m_doc.m_layoutPending = false;
            } else if (pass == 1) {
                screen.Handle();
            }
        }
        if (m_raceDispatch && m_doc.m_screen == m_raceDispatch->Name())
            m_raceDispatch->Handle();
    }
    // A screen laid out anew starts on its main action; the same screen laid
    // out again (a list paged) keeps the focus where the player left it, as
    // long as that widget can still be pressed.
    const bool entered = m_layoutCount != layouts && m_doc.m_screen != m_focusScreen;
    if (entered || !Focusable(m_shown, m_focus)) {
        const int main = MainActionWidget();
        m_focus = Focusable(m_shown, main) ? main : FirstFocus(m_shown);
    }
    if (m_layoutCount != layouts)
        m_focusScreen = m_doc.m_screen;
}

int CScreens::MainActionWidget()
{
    CScreen* screen = Current();
    return screen ? screen->MainAction() : 0;
}

int CScreens::BackWidget()
{
    CScreen* screen = Current();
    const int back = screen ? screen->Back() : 0;
    return Focusable(m_shown, back) ? back : 0;
}

void CScreens::MoveFocus(FocusMove move)
{
    m_focus = ::MoveFocus(m_shown, m_focus, move);
}

void CScreens::DrawFrame()
{
    CTovrelDoc& doc = m_doc;
    // Only the main menu and the credits can do without the race pictures
    // (the main menu's first frame does not wait for them); every other
    // screen may start a run or show a victory picture.
    const bool menuOnly = !doc.m_race.m_raceActive && (doc.m_screen == "MAIN" || doc.m_screen == "CREDITS");
    if (!doc.m_pictures.Loaded() && !menuOnly)
        doc.m_pictures.LoadTexturesOnce();
    if (doc.m_replay.Shown()) {
        CRaceScene(*doc.m_replay.Race(), doc.m_look).DrawScene();
        return;
    }
    if (doc.m_race.m_raceActive) {
        CRaceScene(doc.m_race, doc.m_look).DrawScene();
        return;
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -50.0f);

    RunScreens();

    doc.m_pictures.DrawBackground(doc.m_screen);

    for (int i = 0; i < kWidgetCount; ++i) {
        if (m_shown[i].m_width > 0.0f)
            m_shown[i].Draw();
    }

    if (CScreen* screen = Current())
        screen->DrawOver();

    // Last, over the course map too, so nothing drawn cuts the frame.
    if (m_focusShown && Focusable(m_shown, m_focus))
        m_shown[m_focus].DrawFocusFrame();

    glPopMatrix();
    glFlush();
}

bool CScreens::ReplayOffered()
{
    if (!m_doc.ReplayPossible())
        return false;
    if (m_doc.m_race.m_raceActive)
        return m_doc.m_race.m_waitingForStart;
    CScreen* screen = Current();
    if (!screen || !screen->FollowsRun())
        return false;
    for (const CMessageBox& box : ShownSet()) {
        if (box.m_pressed && box.m_textEntry)
            return false;
    }
    return true;
}

bool CScreens::StartReplay()
{
    return ReplayOffered() && m_doc.StartReplay();
}

void CScreens::EndReplay()
{
    m_doc.EndReplay();
    if (!m_doc.m_race.m_raceActive) {
        for (CMessageBox& box : ShownSet())
            box.m_pressed = false;
    }
}

bool CScreens::ReplayKey(unsigned int key)
{
    CReplay& replay = m_doc.m_replay;
    if (!replay.Shown()) {
        if (key != kReplayKey)
            return false;
        return StartReplay();
    }
    // While a replay is shown every key is its own.
    if (key == kEscapeKey)
        EndReplay();
    else if (key == kSpaceKey)
        replay.TogglePause();
    else if (key == kHalfSpeedKey)
        replay.ToggleHalfSpeed();
    else if (key == kReplayKey)
        replay.Restart();
    return true;
}
