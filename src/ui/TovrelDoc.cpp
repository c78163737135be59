#include "ui/TovrelDoc.h"

#include <ctime>

#include <SDL_opengl.h>

#include "race/GameRandom.h"
#include "ui/Options.h"
#include "ui/ScreenDispatch.h"

namespace {

using Operation = void (CTovrelDoc::*)();

// One row of the screen state machine (see ScreenDispatch.h).
struct ScreenRow {
    const char* name;
    Operation layout;
    Operation handle;
    bool guarded;  // dispatched only while the race scene is not shown
    // Where keys and the pad start on the screen, and what Escape presses:
    // its way back, only where leaving throws nothing away (0: none).
    int mainAction = 0;
    int back = 0;
};

// Tested in this order on every pass; the order decides which screens get laid
// out in the same pass that entered them.
const ScreenRow kScreens[] = {
    {"MAIN", &CTovrelDoc::LayoutMain, &CTovrelDoc::HandleMain, false, 10, 0},
    {"CREDITS", &CTovrelDoc::LayoutCredits, &CTovrelDoc::HandleCredits, false, 90, 90},
    {"OPTIONS", &CTovrelDoc::LayoutOptions, &CTovrelDoc::HandleOptions, false, 0, kOptionsBack},
    {"TRAINING", &CTovrelDoc::LayoutTraining, &CTovrelDoc::HandleTraining, false, 80, 90},
    {"SINGLE_RACE", &CTovrelDoc::LayoutSingleRace, &CTovrelDoc::HandleSingleRace, false, 91, 90},
    {"WORLD_CUP", &CTovrelDoc::LayoutWorldCup, &CTovrelDoc::HandleWorldCup, false, 91, 90},
    {"TIME_RUN", &CTovrelDoc::LayoutTimeRun, &CTovrelDoc::HandleTimeRun, false, 91, 90},
    {"RACE_INFO", &CTovrelDoc::LayoutRaceInfo, &CTovrelDoc::HandleRaceInfo, false, 91, 0},
    {"TIME_RUN_INFO", &CTovrelDoc::LayoutTimeRunInfo, &CTovrelDoc::HandleTimeRunInfo, true, 91, 90},
    {"RACE_RESULTS", &CTovrelDoc::LayoutRaceResults, &CTovrelDoc::HandleRaceResults, true, 91, 0},
    {"RACE_FINISHED", &CTovrelDoc::LayoutRaceFinished, &CTovrelDoc::HandleRaceFinished, true, 91, 0},
    {"FIRST_RUN_FINISHED", &CTovrelDoc::LayoutFirstRunFinished, &CTovrelDoc::HandleFirstRunFinished, true, 91, 0},
    {"WORLD_CUP_MAIN", &CTovrelDoc::LayoutWorldCupMain, &CTovrelDoc::HandleWorldCupMain, true, 91, 0},
    {"WORLD_CUP_FINISHED", &CTovrelDoc::LayoutWorldCupFinished, &CTovrelDoc::HandleWorldCupFinished, true, 90, 0},
    {"WORLD_CUP_INFO", &CTovrelDoc::LayoutWorldCupInfo, &CTovrelDoc::HandleWorldCupInfo, true, 91, 91},
    {"WORLD_CUP_OVERALL", &CTovrelDoc::LayoutWorldCupOverall, &CTovrelDoc::HandleWorldCupOverall, true, 95, 95},
    {"RACE_VICTORY", &CTovrelDoc::LayoutRaceVictory, &CTovrelDoc::HandleRaceVictory, true, 90, 0},
    {"WORLDCUP_VICTORY", &CTovrelDoc::LayoutWorldcupVictory, &CTovrelDoc::HandleWorldcupVictory, true, 90, 0},
};

// The end-of-run dispatch of "*RACE*": runs after every row in both passes,
// whatever the layout flag holds.
const Operation kHandleRace = &CTovrelDoc::HandleRace;

} // namespace

CTovrelDoc::CTovrelDoc()
    : m_steer(0),
      m_backTexture(0),
      m_titleTexture(0),
      m_layoutPending(false),
      m_mouseDown(false),
      m_musicOn(false),
      m_listTop(0),
      m_ownStart(0),
      m_ownEntrant(0),
      m_courseChoice(0),
      m_random(0.0f),
      m_previewOffset(0.0f),
      m_overallHalf(0),
      m_option(0),
      m_option2(0),
      m_playerSlots{},
      m_startGroups{},
      m_ghostRow(-1),
      m_importChoice(-1),
      m_victoryPicture(0),
      m_fontBase(0),
      m_fontDC(nullptr),
      m_texturesLoaded(false),
      m_focus(0),
      m_focusShown(true),
      m_layoutCount(0)
{
    m_screen = "MAIN";
    m_layoutPending = true;
    m_race.m_sound = &m_mixer;
    tovrel::SeedRandom(static_cast<uint32_t>(std::time(nullptr)) * 100u);
}

CTovrelDoc::~CTovrelDoc() = default;

void CTovrelDoc::ResetBoxes()
{
    ++m_layoutCount;
    for (CMessageBox& box : m_boxes)
        box.Reset(m_fontBase, m_fontDC);
}

bool CTovrelDoc::IsClicked(CMessageBox box) const
{
    return box.m_pressed && (!m_mouseDown || box.m_momentary);
}

// A group of `count` choices from widget `first` on, of which exactly one
// stays chosen: a click on another entry moves the choice, a click on the
// chosen one cannot switch it off. A group that `mayBeNone` has one choice
// or none: a click on the chosen one switches it off.
void CTovrelDoc::HandleChoiceGroup(int first, int count, int& chosen, bool mayBeNone)
{
    bool anyClicked = false;
    for (int k = first; k < first + count; ++k) {
        if (!IsClicked(m_boxes[k]))
            continue;
        anyClicked = true;
        if (chosen != k) {
            for (int other = first; other < first + count; ++other) {
                if (other != k)
                    m_boxes[other].m_pressed = false;
            }
            chosen = k;
        }
    }
    const bool inGroup = chosen >= first && chosen < first + count;
    if (mayBeNone) {
        if (inGroup && !m_boxes[chosen].m_pressed)
            chosen = 0;
    } else if (!anyClicked && inGroup) {
        m_boxes[chosen].m_pressed = true;
    }
}

// "up" and "down" of a list shown ten rows a page, `length` entries long.
void CTovrelDoc::PageList(int up, int down, int length)
{
    if (IsClicked(m_boxes[up])) {
        if (m_listTop > 10) {
            m_listTop -= 10;
            m_layoutPending = true;
            m_pagedList = m_screen;
        } else {
            m_boxes[up].m_pressed = false;
        }
    }
    if (IsClicked(m_boxes[down])) {
        if (m_listTop + 10 <= length) {
            m_listTop += 10;
            m_layoutPending = true;
            m_pagedList = m_screen;
        } else {
            m_boxes[down].m_pressed = false;
        }
    }
}

void CTovrelDoc::OpenListOnOwnPage(int ownPlace)
{
    const bool paged = m_pagedList == m_screen;
    m_pagedList.clear();
    if (!paged && ownPlace >= 1)
        m_listTop = 1 + (ownPlace - 1) / 10 * 10;
}

// The screen state machine of one menu frame, without the drawing; DrawFrame
// runs it, and so do the benchmarks that play whole seasons without a window.
void CTovrelDoc::RunScreens()
{
    const int layouts = m_layoutCount;
    DispatchScreens(*this, kScreens, sizeof kScreens / sizeof kScreens[0], kHandleRace,
                    [](CTovrelDoc& doc, Operation operation) { (doc.*operation)(); });
    // A screen laid out anew starts on its main action; the same screen laid
    // out again (a list paged) keeps the focus where the player left it, as
    // long as that widget can still be pressed.
    const bool entered = m_layoutCount != layouts && m_screen != m_focusScreen;
    if (entered || !Focusable(m_boxes, m_focus)) {
        const int main = MainActionWidget();
        m_focus = Focusable(m_boxes, main) ? main : FirstFocus(m_boxes);
    }
    if (m_layoutCount != layouts)
        m_focusScreen = m_screen;
}

namespace {

const ScreenRow* FindScreen(const std::string& name)
{
    for (const ScreenRow& row : kScreens) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

} // namespace

int CTovrelDoc::MainActionWidget() const
{
    const ScreenRow* row = FindScreen(m_screen);
    return row ? row->mainAction : 0;
}

int CTovrelDoc::BackWidget() const
{
    // A question open over the screen: Escape answers it "No".
    if (m_askNoPlayer && Focusable(m_boxes, kNoPlayerNo))
        return kNoPlayerNo;
    const ScreenRow* row = FindScreen(m_screen);
    return row && Focusable(m_boxes, row->back) ? row->back : 0;
}

void CTovrelDoc::MoveFocus(FocusMove move)
{
    m_focus = ::MoveFocus(m_boxes, m_focus, move);
}

void CTovrelDoc::DrawFrame()
{
    // Only the main menu and the credits can do without the race pictures
    // (the main menu's first frame does not wait for them); every other
    // screen may start a run or show a victory picture.
    const bool menuOnly = !m_race.m_raceActive && (m_screen == "MAIN" || m_screen == "CREDITS");
    if (!m_texturesLoaded && !menuOnly)
        LoadTexturesOnce();
    if (m_replay.Shown()) {
        m_replay.Race()->m_camera = m_race.m_camera;  // C switches it while watching too
        m_replay.Race()->DrawScene();
        return;
    }
    if (m_race.m_raceActive) {
        m_race.DrawScene();
        return;
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -50.0f);

    RunScreens();

    DrawBackground();

    for (const CMessageBox& box : m_boxes) {
        if (box.m_width > 0.0f)
            box.Draw();
    }

    if (m_screen == "RACE_INFO" || m_screen == "TIME_RUN_INFO")
        DrawCoursePreview();

    if (m_screen == "RACE_VICTORY" || m_screen == "WORLDCUP_VICTORY")
        DrawVictoryPicture();

    // Last, over the course map too, so nothing drawn cuts the frame.
    if (m_focusShown && Focusable(m_boxes, m_focus))
        m_boxes[m_focus].DrawFocusFrame();

    glPopMatrix();
    glFlush();
}
