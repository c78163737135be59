// The display over the running race: the racer and the clock at the bottom,
// the split and first-run texts above them, the start board, and during the
// run the gate to pass and the speed gauge. Everything sits on dark
// see-through panels with white text and a thin coloured edge, the menus'
// colours on the race's own ground: it reads the same over bright snow, sky
// and the dark woods.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "render/BitmapFont.h"
#include "race/Race.h"
#include "render/RaceScene.h"

namespace {

struct Colour {
    float r, g, b, a;
};

// Dark enough that white text on it keeps a contrast far above 4.5:1 over
// the whitest snow, light enough to let the course show through.
const Colour kPanelFill = {0.03f, 0.06f, 0.15f, 0.78f};
const Colour kEdgeBlue = {0.35f, 0.6f, 1.0f, 0.95f};    // the menus' title blue, lit
const Colour kEdgeAhead = {0.3f, 0.9f, 0.4f, 0.95f};    // a split ahead of the leader
const Colour kEdgeBehind = {1.0f, 0.4f, 0.3f, 0.95f};   // a split behind
const Colour kSeparator = {0.35f, 0.45f, 0.7f, 0.9f};
const Colour kTextWhite = {1.0f, 1.0f, 1.0f, 1.0f};
const Colour kTextBlack = {0.0f, 0.0f, 0.0f, 1.0f};
// The chosen item of a menu over the race, lit as the menus' focus frame.
const Colour kPanelLit = {1.0f, 0.85f, 0.1f, 1.0f};
const Colour kNeedle = {1.0f, 0.45f, 0.1f, 1.0f};
const Colour kDialMark = {0.85f, 0.9f, 1.0f, 0.95f};

const float kPanelZ = -15.1f;
const float kMarkZ = -15.05f;   // edges, dials and icons, over their panel
const float kTextZ = -15.0f;
const float kCorner = 0.1f;     // a panel's rounded corner
const float kEdge = 0.03f;      // and the width of its coloured edge
const float kPi = 3.14159265f;

// The speed the gauge's dial runs to: a little above the fastest tuck.
const double kDialTopKmh = 60.0;

void Use(const Colour& c) { glColor4f(c.r, c.g, c.b, c.a); }

// The outline of a rounded box, `inset` inside its edge, as a fan or a ring
// needs it: five points round each corner, clockwise from the top left.
int RoundedOutline(float x0, float top, float x1, float bottom, float inset, float (*points)[2])
{
    const float radius = std::min(kCorner, 0.5f * std::min(x1 - x0, top - bottom));
    const float cx[4] = {x0 + radius, x1 - radius, x1 - radius, x0 + radius};
    const float cy[4] = {top - radius, top - radius, bottom + radius, bottom + radius};
    const float start[4] = {180.0f, 90.0f, 0.0f, 270.0f};
    int n = 0;
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= 4; ++step) {
            const float a = (start[corner] - 22.5f * static_cast<float>(step)) * kPi / 180.0f;
            points[n][0] = cx[corner] + (radius - inset) * std::cos(a);
            points[n][1] = cy[corner] + (radius - inset) * std::sin(a);
            ++n;
        }
    return n;
}

// A panel: its see-through body, and a thin edge of the given colour round
// it (none when the edge is null).
void Panel(float x0, float top, float x1, float bottom, const Colour* edge = &kEdgeBlue)
{
    float outer[20][2];
    float inner[20][2];
    const int n = RoundedOutline(x0, top, x1, bottom, 0.0f, outer);
    RoundedOutline(x0, top, x1, bottom, edge ? kEdge : 0.0f, inner);
    Use(kPanelFill);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0.5f * (x0 + x1), 0.5f * (top + bottom), kPanelZ);
    for (int i = 0; i <= n; ++i)
        glVertex3f(inner[i % n][0], inner[i % n][1], kPanelZ);
    glEnd();
    if (!edge)
        return;
    Use(*edge);
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= n; ++i) {
        glVertex3f(outer[i % n][0], outer[i % n][1], kPanelZ);
        glVertex3f(inner[i % n][0], inner[i % n][1], kPanelZ);
    }
    glEnd();
}

// A plain box, for what must fill its place exactly (the board's rows, the
// lit choice of a menu).
void Box(float x0, float top, float x1, float bottom, float z = kPanelZ)
{
    glBegin(GL_QUADS);
    glVertex3f(x0, bottom, z);
    glVertex3f(x1, bottom, z);
    glVertex3f(x1, top, z);
    glVertex3f(x0, top, z);
    glEnd();
}

// A ring between two radii round (x, y), from angle a0 to a1 (degrees,
// counter-clockwise from the right); a full circle when they are 360 apart.
void Ring(float x, float y, float r0, float r1, float a0, float a1, int steps)
{
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        glVertex3f(x + r1 * std::cos(a), y + r1 * std::sin(a), kMarkZ);
        glVertex3f(x + r0 * std::cos(a), y + r0 * std::sin(a), kMarkZ);
    }
    glEnd();
}

void Disc(float x, float y, float r, int steps)
{
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(x, y, kMarkZ);
    for (int i = 0; i <= steps; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        glVertex3f(x + r * std::cos(a), y + r * std::sin(a), kMarkZ);
    }
    glEnd();
}

// A bar from the middle (x, y) out along `angle` (degrees), from r0 to r1,
// `width` wide: a dial's tick or a hand.
void Spoke(float x, float y, float angle, float r0, float r1, float width)
{
    const float a = angle * kPi / 180.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    const float wx = -dy * width / 2.0f, wy = dx * width / 2.0f;
    glBegin(GL_QUADS);
    glVertex3f(x + dx * r0 - wx, y + dy * r0 - wy, kMarkZ);
    glVertex3f(x + dx * r1 - wx, y + dy * r1 - wy, kMarkZ);
    glVertex3f(x + dx * r1 + wx, y + dy * r1 + wy, kMarkZ);
    glVertex3f(x + dx * r0 + wx, y + dy * r0 + wy, kMarkZ);
    glEnd();
}

// The stopwatch beside the running time: a white case with its crown and
// side button, and an orange hand.
void Stopwatch(float x, float y, float r)
{
    Use(kTextWhite);
    Ring(x, y, r * 0.78f, r, 0.0f, 360.0f, 24);
    Box(x - 0.18f * r, y + 1.32f * r, x + 0.18f * r, y + 0.95f * r, kMarkZ);     // the crown
    Box(x - 0.38f * r, y + 1.45f * r, x + 0.38f * r, y + 1.28f * r, kMarkZ);
    Spoke(x, y, 45.0f, 0.95f * r, 1.25f * r, 0.22f * r);                          // the side button
    for (int quarter = 0; quarter < 4; ++quarter)
        Spoke(x, y, 90.0f * static_cast<float>(quarter), 0.55f * r, 0.75f * r, 0.1f * r);
    Use(kNeedle);
    Spoke(x, y, 60.0f, -0.1f * r, 0.68f * r, 0.14f * r);
    Disc(x, y, 0.12f * r, 8);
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

    // Flat colours over whatever the scene left: unlit, see-through, and
    // never cut by a part of the scene nearer the eye than the display.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glPushMatrix();
    glTranslatef(0.0f, 2.0f, 5.0f);

    // How wide a line of text is drawn, in display units (0: unknown).
    const float unitsPerPixel = UnitsPerPixel();
    auto textWidth = [&](const std::string& line) {
        return BitmapTextWidth(m_look.m_fontBase, line.c_str()) * unitsPerPixel;
    };

    // The racer bottom left, the clock with its stopwatch bottom right.
    Panel(-5.8f, -5.2f, std::max(-1.5f, -5.5f + textWidth(m_race.m_racerLine) + 0.3f), -5.72f);
    Panel(3.45f, -5.2f, std::max(5.8f, 4.2f + textWidth(m_race.m_timeText) + 0.3f), -5.72f);
    Stopwatch(3.8f, -5.47f, 0.15f);
    Use(kTextWhite);
    text(m_race.m_racerLine, -5.5f, -5.5f);
    text(m_race.m_timeText, 4.2f, -5.5f);

    // Above them, each on a small panel of its own: the split, edged green
    // ahead of the leader and red behind, and the first run's result.
    if (!m_race.m_splitText.empty()) {
        Panel(4.1f, -4.78f, 4.3f + textWidth(m_race.m_splitText) + 0.2f, -5.1f,
              m_race.m_splitText[0] == '-' ? &kEdgeAhead : &kEdgeBehind);
        Use(kTextWhite);
        text(m_race.m_splitText, 4.3f, -5.0f);
    }
    if (!m_race.m_firstRunText.empty()) {
        Panel(-5.7f, -4.78f, -5.5f + textWidth(m_race.m_firstRunText) + 0.2f, -5.1f);
        Use(kTextWhite);
        text(m_race.m_firstRunText, -5.5f, -5.0f);
    }

    // The notice sits where the board's first row would on the right, so it
    // never covers the board nor the racer's panel; a longer one grows to
    // the left, towards the middle.
    const std::string notice = m_race.NoticeText();
    if (!notice.empty()) {
        const float right = std::max(5.8f, std::min(9.3f, 0.6f + textWidth(notice) + 0.4f));
        const float left = std::min(0.6f, right - textWidth(notice) - 0.4f);
        Panel(left, 2.1f, right, 1.7f);
        Use(kTextWhite);
        text(notice, left + 0.2f, 1.8f);
    }

    // Lines in the middle of the view, each on a panel that fits it: the
    // start prompt, the pause menu. `lit` is drawn as the one chosen, in the
    // menus' focus yellow under dark letters.
    auto centred = [&](const std::string& line, float top, bool lit) {
        const float half = std::max(1.5f, textWidth(line) / 2 + 0.3f);
        if (lit) {
            Use(kPanelLit);
            Box(-half, top, half, top - 0.4f);
        } else {
            Panel(-half, top, half, top - 0.4f);
        }
        Use(lit ? kTextBlack : kTextWhite);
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

    // Under way, the board's place is free: the speed gauge in the corner,
    // its needle sweeping from 0 at the lower left to the dial's top speed
    // at the lower right, the number under its pivot; the gate to pass
    // beside it.
    if (!m_race.m_waitingForStart && m_race.m_course.gateCount > 0) {
        const float gx = -5.12f, gy = 1.34f, radius = 0.72f;
        Use(kPanelFill);
        Disc(gx, gy, radius, 40);
        Use(kEdgeBlue);
        Ring(gx, gy, radius - kEdge, radius, 0.0f, 360.0f, 40);
        const float from = 210.0f, sweep = -240.0f;
        Use(kDialMark);
        for (int tick = 0; tick <= 6; ++tick)
            Spoke(gx, gy, from + sweep * static_cast<float>(tick) / 6.0f, 0.78f * radius, 0.92f * radius, 0.035f);
        const double kmh = std::min(m_race.SpeedKmh(), kDialTopKmh * 1.05);
        Use(kNeedle);
        Spoke(gx, gy, from + sweep * static_cast<float>(kmh / kDialTopKmh), -0.1f * radius, 0.86f * radius, 0.05f);
        Disc(gx, gy, 0.08f, 12);
        const std::string speed = m_race.SpeedText();
        Use(kTextWhite);
        text(speed, gx - textWidth(speed) / 2, gy - 0.55f);

        const std::string gate = m_race.GateCountText();
        Panel(-4.3f, 2.05f, -4.1f + textWidth(gate) + 0.2f, 1.65f);
        Use(kTextWhite);
        text(gate, -4.1f, 1.75f);
    }

    if (m_race.m_waitingForStart) {
        static const float kRowTop[5] = {2.1f, 1.7f, 1.4f, 1.1f, 0.8f};
        static const float kRowBottom[5] = {1.7f, 1.4f, 1.1f, 0.8f, 0.5f};
        static const float kTextY[5] = {1.8f, 1.5f, 1.2f, 0.9f, 0.6f};
        static const float kSeparatorY[5] = {0.0f, 1.73f, 1.43f, 1.13f, 0.83f};
        // Rows are independent: an empty line leaves a gap in the board.
        // They meet edge to edge, so they are plain boxes with the edge
        // colour down their left side.
        for (int k = 0; k < 5; ++k) {
            if (m_race.m_boardLines[k].empty())
                continue;
            Use(kPanelFill);
            Box(-5.9f, kRowTop[k], -1.0f, kRowBottom[k]);
            Use(kEdgeBlue);
            Box(-5.9f, kRowTop[k], -5.84f, kRowBottom[k], kMarkZ);
            if (k > 0) {
                Use(kSeparator);
                glBegin(GL_LINES);
                glVertex3f(-5.82f, kSeparatorY[k], kMarkZ);
                glVertex3f(-1.0f, kSeparatorY[k], kMarkZ);
                glEnd();
            }
            Use(kTextWhite);
            text(m_race.m_boardLines[k], -5.7f, kTextY[k]);
        }
    }

    glPopMatrix();
    glPopAttrib();
}
