#include "screens/Screens.h"

#include <SDL_opengl.h>

#include "screens/MainMenu.h"
#include "screens/TimeRun.h"
#include "screens/Training.h"
#include "ui/Options.h"
#include "ui/TovrelDoc.h"

namespace {

constexpr unsigned int kEscapeKey = 27;
constexpr unsigned int kSpaceKey = 32;
constexpr unsigned int kReplayKey = 'R';
constexpr unsigned int kHalfSpeedKey = 'S';

using Operation = void (CTovrelDoc::*)();

// A screen whose layout and logic are still operations of the document,
// drawn from the document's widgets.
class CDocScreen : public CScreen {
public:
    CDocScreen(CScreens& screens, const char* name, bool guarded, Operation layout, Operation handle,
               int mainAction, int back)
        : CScreen(screens, name, guarded), m_layout(layout), m_handle(handle), m_mainAction(mainAction), m_back(back)
    {
    }
    void Layout() override { (m_doc.*m_layout)(); }
    void Handle() override { (m_doc.*m_handle)(); }
    int MainAction() const override { return m_mainAction; }
    int Back() const override
    {
        // A question open over the screen: Escape answers it "No".
        if (m_doc.m_askNoPlayer && Focusable(m_doc.m_boxes, CTovrelDoc::kNoPlayerNo))
            return CTovrelDoc::kNoPlayerNo;
        return m_back;
    }
    void DrawOver() override
    {
        const std::string name = Name();
        if (name == "RACE_INFO")
            m_doc.DrawCoursePreview();
        if (name == "RACE_VICTORY" || name == "WORLDCUP_VICTORY")
            m_doc.DrawVictoryPicture();
    }
    CMessageBox* DocWidgets() { return m_doc.m_boxes; }
    bool FollowsRun() const override
    {
        const std::string name = Name();
        return name == "RACE_RESULTS" || name == "FIRST_RUN_FINISHED" ||
               name == "RACE_FINISHED";
    }

private:
    Operation m_layout;
    Operation m_handle;
    int m_mainAction;
    int m_back;
};

} // namespace

CScreens::CScreens(CTovrelDoc& doc, bool empty) : m_doc(doc), m_shown(m_nothing)
{
    if (empty)
        return;
    // Tested in this order on every pass; the order decides which screens
    // get laid out in the same pass that entered them.
    auto legacy = [this](const char* name, bool guarded, Operation layout, Operation handle, int mainAction, int back) {
        Add(std::make_unique<CDocScreen>(*this, name, guarded, layout, handle, mainAction, back));
    };
    Add(std::make_unique<CMainScreen>(*this));
    Add(std::make_unique<CCreditsScreen>(*this));
    legacy("OPTIONS", false, &CTovrelDoc::LayoutOptions, &CTovrelDoc::HandleOptions, 0, kOptionsBack);
    Add(std::make_unique<CTrainingScreen>(*this));
    legacy("SINGLE_RACE", false, &CTovrelDoc::LayoutSingleRace, &CTovrelDoc::HandleSingleRace, 91, 90);
    legacy("WORLD_CUP", false, &CTovrelDoc::LayoutWorldCup, &CTovrelDoc::HandleWorldCup, 91, 90);
    Add(std::make_unique<CTimeRunScreen>(*this));
    legacy("RACE_INFO", false, &CTovrelDoc::LayoutRaceInfo, &CTovrelDoc::HandleRaceInfo, 91, 0);
    Add(std::make_unique<CTimeRunInfoScreen>(*this));
    legacy("RACE_RESULTS", true, &CTovrelDoc::LayoutRaceResults, &CTovrelDoc::HandleRaceResults, 91, 0);
    legacy("RACE_FINISHED", true, &CTovrelDoc::LayoutRaceFinished, &CTovrelDoc::HandleRaceFinished, 91, 0);
    legacy("FIRST_RUN_FINISHED", true, &CTovrelDoc::LayoutFirstRunFinished, &CTovrelDoc::HandleFirstRunFinished, 91, 0);
    legacy("WORLD_CUP_MAIN", true, &CTovrelDoc::LayoutWorldCupMain, &CTovrelDoc::HandleWorldCupMain, 91, 0);
    legacy("WORLD_CUP_FINISHED", true, &CTovrelDoc::LayoutWorldCupFinished, &CTovrelDoc::HandleWorldCupFinished, 90, 0);
    legacy("WORLD_CUP_INFO", true, &CTovrelDoc::LayoutWorldCupInfo, &CTovrelDoc::HandleWorldCupInfo, 91, 91);
    legacy("WORLD_CUP_OVERALL", true, &CTovrelDoc::LayoutWorldCupOverall, &CTovrelDoc::HandleWorldCupOverall, 95, 95);
    legacy("RACE_VICTORY", true, &CTovrelDoc::LayoutRaceVictory, &CTovrelDoc::HandleRaceVictory, 90, 0);
    legacy("WORLDCUP_VICTORY", true, &CTovrelDoc::LayoutWorldcupVictory, &CTovrelDoc::HandleWorldcupVictory, 90, 0);
    SetRaceDispatch(std::make_unique<CDocScreen>(*this, "*RACE*", false, &CTovrelDoc::HandleRace,
                                                 &CTovrelDoc::HandleRace, 0, 0));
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
                CDocScreen* docScreen = dynamic_cast<CDocScreen*>(&screen);
                m_shown = docScreen ? docScreen->DocWidgets() : screen.Widgets();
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
    if (m_doc.m_focusWanted) {
        m_focus = m_doc.m_focusWanted;
        m_doc.m_focusWanted = 0;
    }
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
    if (!doc.m_texturesLoaded && !menuOnly)
        doc.LoadTexturesOnce();
    if (doc.m_replay.Shown()) {
        doc.m_replay.Race()->m_camera = doc.m_race.m_camera;  // C switches it while watching too
        doc.m_replay.Race()->DrawScene();
        return;
    }
    if (doc.m_race.m_raceActive) {
        doc.m_race.DrawScene();
        return;
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -50.0f);

    RunScreens();

    doc.DrawBackground();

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
