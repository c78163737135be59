#include "ui/TovrelDoc.h"

#include <ctime>

#include <SDL_opengl.h>

#include "race/GameRandom.h"
#include "ui/ScreenDispatch.h"

namespace {

using Operation = void (CTovrelDoc::*)();

// One row of the screen state machine (see ScreenDispatch.h).
struct ScreenRow {
    const char* name;
    Operation layout;
    Operation handle;
    bool guarded;  // dispatched only while the race scene is not shown
};

// Tested in this order on every pass; the order decides which screens get laid
// out in the same pass that entered them.
const ScreenRow kScreens[] = {
    {"MAIN", &CTovrelDoc::LayoutMain, &CTovrelDoc::HandleMain, false},
    {"CREDITS", &CTovrelDoc::LayoutCredits, &CTovrelDoc::HandleCredits, false},
    {"TRAINING", &CTovrelDoc::LayoutTraining, &CTovrelDoc::HandleTraining, false},
    {"SINGLE_RACE", &CTovrelDoc::LayoutSingleRace, &CTovrelDoc::HandleSingleRace, false},
    {"WORLD_CUP", &CTovrelDoc::LayoutWorldCup, &CTovrelDoc::HandleWorldCup, false},
    {"TIME_RUN", &CTovrelDoc::LayoutTimeRun, &CTovrelDoc::HandleTimeRun, false},
    {"RACE_INFO", &CTovrelDoc::LayoutRaceInfo, &CTovrelDoc::HandleRaceInfo, false},
    {"TIME_RUN_INFO", &CTovrelDoc::LayoutTimeRunInfo, &CTovrelDoc::HandleTimeRunInfo, true},
    {"RACE_RESULTS", &CTovrelDoc::LayoutRaceResults, &CTovrelDoc::HandleRaceResults, true},
    {"RACE_FINISHED", &CTovrelDoc::LayoutRaceFinished, &CTovrelDoc::HandleRaceFinished, true},
    {"FIRST_RUN_FINISHED", &CTovrelDoc::LayoutFirstRunFinished, &CTovrelDoc::HandleFirstRunFinished, true},
    {"WORLD_CUP_MAIN", &CTovrelDoc::LayoutWorldCupMain, &CTovrelDoc::HandleWorldCupMain, true},
    {"WORLD_CUP_FINISHED", &CTovrelDoc::LayoutWorldCupFinished, &CTovrelDoc::HandleWorldCupFinished, true},
    {"WORLD_CUP_INFO", &CTovrelDoc::LayoutWorldCupInfo, &CTovrelDoc::HandleWorldCupInfo, true},
    {"WORLD_CUP_OVERALL", &CTovrelDoc::LayoutWorldCupOverall, &CTovrelDoc::HandleWorldCupOverall, true},
    {"RACE_VICTORY", &CTovrelDoc::LayoutRaceVictory, &CTovrelDoc::HandleRaceVictory, true},
    {"WORLDCUP_VICTORY", &CTovrelDoc::LayoutWorldcupVictory, &CTovrelDoc::HandleWorldcupVictory, true},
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
      m_courseChoice(0),
      m_random(0.0f),
      m_previewOffset(0.0f),
      m_overallHalf(0),
      m_option(0),
      m_option2(0),
      m_playerSlots{},
      m_ghostRow(-1),
      m_importChoice(-1),
      m_victoryPicture(0),
      m_fontBase(0),
      m_fontDC(nullptr),
      m_texturesLoaded(false)
{
    m_screen = "MAIN";
    m_layoutPending = true;
    m_race.m_sound = &m_mixer;
    tovrel::SeedRandom(static_cast<uint32_t>(std::time(nullptr)) * 100u);
}

CTovrelDoc::~CTovrelDoc() = default;

void CTovrelDoc::ResetBoxes()
{
    for (CMessageBox& box : m_boxes)
        box.Reset(m_fontBase, m_fontDC);
}

bool CTovrelDoc::IsClicked(CMessageBox box) const
{
    return box.m_pressed && (!m_mouseDown || box.m_momentary);
}

// A group of `count` choices from widget `first` on, of which exactly one
// stays chosen: a click on another entry moves the choice, a click on the
// chosen one cannot switch it off.
void CTovrelDoc::HandleChoiceGroup(int first, int count, int& chosen)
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
    if (!anyClicked && chosen >= first && chosen < first + count)
        m_boxes[chosen].m_pressed = true;
}

// "up" and "down" of a list shown ten rows a page, `length` entries long.
void CTovrelDoc::PageList(int up, int down, int length)
{
    if (IsClicked(m_boxes[up])) {
        if (m_listTop > 10) {
            m_listTop -= 10;
            m_layoutPending = true;
        } else {
            m_boxes[up].m_pressed = false;
        }
    }
    if (IsClicked(m_boxes[down])) {
        if (m_listTop + 10 <= length) {
            m_listTop += 10;
            m_layoutPending = true;
        } else {
            m_boxes[down].m_pressed = false;
        }
    }
}

// The screen state machine of one menu frame, without the drawing; DrawFrame
// runs it, and so do the benchmarks that play whole seasons without a window.
void CTovrelDoc::RunScreens()
{
    DispatchScreens(*this, kScreens, sizeof kScreens / sizeof kScreens[0], kHandleRace,
                    [](CTovrelDoc& doc, Operation operation) { (doc.*operation)(); });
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

    glPopMatrix();
    glFlush();
}
