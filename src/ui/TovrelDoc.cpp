#include "ui/TovrelDoc.h"

#include <ctime>

#include <SDL_opengl.h>

#include "race/GameRandom.h"
#include "ui/ScreenDispatch.h"

namespace {

using Operation = void (CTovrelDoc::*)();

// One row of the screen state machine (see ScreenDispatch.h). A row whose
// operations are not built yet has null pointers: entering it clears the
// widgets, so such a screen shows the backdrop only.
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
    {"SINGLE_RACE", nullptr, nullptr, false},
    {"WORLD_CUP", nullptr, nullptr, false},
    {"TIME_RUN", &CTovrelDoc::LayoutTimeRun, &CTovrelDoc::HandleTimeRun, false},
    {"RACE_INFO", nullptr, nullptr, false},
    {"TIME_RUN_INFO", &CTovrelDoc::LayoutTimeRunInfo, &CTovrelDoc::HandleTimeRunInfo, true},
    {"RACE_RESULTS", nullptr, nullptr, true},
    {"RACE_FINISHED", nullptr, nullptr, true},
    {"FIRST_RUN_FINISHED", nullptr, nullptr, true},
    {"WORLD_CUP_MAIN", nullptr, nullptr, true},
    {"WORLD_CUP_FINISHED", nullptr, nullptr, true},
    {"WORLD_CUP_INFO", nullptr, nullptr, true},
    {"WORLD_CUP_OVERALL", nullptr, nullptr, true},
    {"RACE_VICTORY", nullptr, nullptr, true},
    {"WORLDCUP_VICTORY", nullptr, nullptr, true},
};

// The end-of-run dispatch of "*RACE*": runs after every row in both passes,
// whatever the layout flag holds.
const Operation kHandleRace = nullptr;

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
      m_victoryPicture(0),
      m_fontBase(0),
      m_fontDC(nullptr)
{
    m_screen = "MAIN";
    m_layoutPending = true;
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

void CTovrelDoc::DrawFrame()
{
    if (m_race.m_raceActive) {
        m_race.DrawScene();
        return;
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -50.0f);

    DispatchScreens(*this, kScreens, sizeof kScreens / sizeof kScreens[0], kHandleRace,
                    [](CTovrelDoc& doc, Operation operation) { (doc.*operation)(); });

    DrawBackground();

    for (const CMessageBox& box : m_boxes) {
        if (box.m_width > 0.0f)
            box.Draw();
    }

    if (m_screen == "RACE_INFO" || m_screen == "TIME_RUN_INFO")
        DrawCoursePreview();

    glPopMatrix();
    glFlush();
}
