// The display over the running race: the bottom bar with the racer and the
// clock, the split and first-run texts, the start board, and during the run
// the gate to pass and the speed.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "render/BitmapFont.h"
#include "race/Race.h"
#include "render/RaceScene.h"

namespace {

const GLfloat kPanelBlue[4] = {0.3f, 0.3f, 1.0f, 1.0f};
// Far above 1 on purpose: under the scene's light it saturates to white.
const GLfloat kTextWhite[4] = {10.0f, 10.0f, 10.0f, 10.0f};
const GLfloat kTextBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
// The chosen item of a menu over the race, lit as the menus' focus frame.
const GLfloat kPanelLit[4] = {1.0f, 0.85f, 0.1f, 1.0f};

const float kPanelZ = -15.1f;
const float kTextZ = -15.0f;

void SetMaterial(const GLfloat* colour)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
}

void Panel(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
    glNormal3f(0.3f, 0.3f, 0.0f);   // not unit length; the look depends on it as it is
    glVertex3f(x0, y0, kPanelZ);
    glVertex3f(x1, y0, kPanelZ);
    glVertex3f(x1, y1, kPanelZ);
    glVertex3f(x0, y1, kPanelZ);
    glEnd();
}

// How many display units one pixel of text takes where the display is
// drawn now, so that a panel can be made to fit the text it holds at any
// size of view (the font is built for the view's size).
float UnitsPerPixel()
{
    GLdouble model[16];
    GLdouble projection[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, view);
    GLdouble ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    if (gluProject(0.0, 0.0, kTextZ, model, projection, view, &ax, &ay, &az) != GL_TRUE ||
        gluProject(1.0, 0.0, kTextZ, model, projection, view, &bx, &by, &bz) != GL_TRUE || bx - ax <= 0.0)
        return 0.0f;
    return static_cast<float>(1.0 / (bx - ax));
}

} // namespace

// The text goes to the font verbatim (no format pass, so a "%" in a name
// stays a "%").
void CRaceScene::Print(const char* text) { PrintBitmapText(m_look.m_fontBase, text); }

void CRaceScene::DrawHud()
{
    auto text = [this](const std::string& line, float x, float y) {
        glPushMatrix();
        glTranslatef(x, y, kTextZ);
        glRasterPos2f(0.0f, 0.0f);
        Print(line.c_str());
        glPopMatrix();
    };

    glPushMatrix();
    glTranslatef(0.0f, 2.0f, 5.0f);

    SetMaterial(kPanelBlue);
    Panel(-9.4f, -5.2f, 9.5f, -5.75f);

    SetMaterial(kTextWhite);
    text(m_race.m_racerLine, -5.5f, -5.5f);
    text(m_race.m_timeText, 4.2f, -5.5f);

    SetMaterial(kTextBlack);
    if (!m_race.m_splitText.empty())
        text(m_race.m_splitText, 4.3f, -5.0f);
    if (!m_race.m_firstRunText.empty())
        text(m_race.m_firstRunText, -5.5f, -5.0f);

    // How wide a line of text is drawn, in display units (0: unknown).
    const float unitsPerPixel = UnitsPerPixel();
    auto textWidth = [&](const std::string& line) {
        return BitmapTextWidth(m_look.m_fontBase, line.c_str()) * unitsPerPixel;
    };

    // The notice sits where the board's first row would on the right, so it
    // never covers the board nor the bottom bar; a longer one grows to the
    // left, towards the middle.
    const std::string notice = m_race.NoticeText();
    if (!notice.empty()) {
        const float right = std::max(5.8f, std::min(9.3f, 0.6f + textWidth(notice) + 0.4f));
        const float left = std::min(0.6f, right - textWidth(notice) - 0.4f);
        SetMaterial(kPanelBlue);
        Panel(left, 2.1f, right, 1.7f);
        SetMaterial(kTextWhite);
        text(notice, left + 0.2f, 1.8f);
    }

    // Lines in the middle of the view, each on a panel that fits it: the
    // start prompt, the pause menu. `lit` is drawn as the one chosen.
    auto centred = [&](const std::string& line, float top, bool lit) {
        const float half = std::max(1.5f, textWidth(line) / 2 + 0.3f);
        SetMaterial(lit ? kPanelLit : kPanelBlue);
        Panel(-half, top, half, top - 0.4f);
        SetMaterial(lit ? kTextBlack : kTextWhite);
        text(line, -textWidth(line) / 2, top - 0.3f);
    };
    const std::string prompt = m_race.StartPromptText();
    if (!prompt.empty())
        centred(prompt, -4.3f, false);
    if (m_race.m_paused && !m_race.m_pauseLines.empty()) {
        for (size_t i = 0; i < m_race.m_pauseLines.size(); ++i) {
            const float top = 0.6f - 0.5f * static_cast<float>(i) - (i > 0 ? 0.2f : 0.0f);
            centred(m_race.m_pauseLines[i], top, i > 0 && static_cast<int>(i) - 1 == m_race.m_pauseSelected);
        }
    }

    // Under way, the board's place is free: the gate to pass and the speed,
    // in the board's blue rows.
    if (!m_race.m_waitingForStart && m_race.m_course.gateCount > 0) {
        SetMaterial(kPanelBlue);
        // Wider where the language's word for a gate is longer.
        const std::string gates = m_race.GateCountText();
        Panel(-5.9f, 2.1f, std::max(-3.4f, -5.7f + textWidth(gates) + 0.2f), 1.7f);
        Panel(-5.9f, 1.7f, -4.2f, 1.4f);
        SetMaterial(kTextWhite);
        text(gates, -5.7f, 1.8f);
        text(m_race.SpeedText(), -5.7f, 1.5f);
    }

    if (m_race.m_waitingForStart) {
        static const float kRowTop[5] = {2.1f, 1.7f, 1.4f, 1.1f, 0.8f};
        static const float kRowBottom[5] = {1.7f, 1.4f, 1.1f, 0.8f, 0.5f};
        static const float kTextY[5] = {1.8f, 1.5f, 1.2f, 0.9f, 0.6f};
        static const float kSeparatorY[5] = {0.0f, 1.73f, 1.43f, 1.13f, 0.83f};
        // Rows are independent: an empty line leaves a gap in the board.
        for (int k = 0; k < 5; ++k) {
            if (m_race.m_boardLines[k].empty())
                continue;
            SetMaterial(kPanelBlue);
            Panel(-5.9f, kRowTop[k], -1.0f, kRowBottom[k]);
            SetMaterial(kTextWhite);
            text(m_race.m_boardLines[k], -5.7f, kTextY[k]);
            if (k > 0) {
                SetMaterial(kTextBlack);
                glBegin(GL_LINES);
                glVertex3f(-5.82f, kSeparatorY[k], kTextZ);
                glVertex3f(-1.0f, kSeparatorY[k], kTextZ);
                glEnd();
            }
        }
    }

    glPopMatrix();
}
