#include "ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include <string>

#include <SDL_opengl.h>
#include <GL/glu.h>

#include "render/BitmapFont.h"

// Every member gets a value here, not only the text: a widget that is drawn or
// hit-tested before its first Reset must not act on garbage.
CMessageBox::CMessageBox()
{
    Reset(0, nullptr);
}

CMessageBox::~CMessageBox() = default;

void CMessageBox::Reset(int fontBase, void* dc)
{
    m_x = m_y = 0.0f;
    m_width = m_height = 0.0f;
    m_red = m_green = m_blue = 0.0f;
    m_text.clear();
    m_textRed = m_textGreen = m_textBlue = 0.0f;
    m_depth = 0;
    m_pressed = false;
    m_clickable = false;
    m_flat = false;
    m_momentary = false;
    m_textEntry = false;
    m_shadow = false;
    m_dc = dc;
    m_fontBase = fontBase;
}

void CMessageBox::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void CMessageBox::SetSize(float width, float height)
{
    m_width = width;
    m_height = height;
}

void CMessageBox::SetColor(float red, float green, float blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
}

void CMessageBox::SetTextColor(float red, float green, float blue)
{
    m_textRed = red;
    m_textGreen = green;
    m_textBlue = blue;
}

void CMessageBox::SetDepth(int depth) { m_depth = depth; }

void CMessageBox::SetText(const std::string& text) { m_text = text; }

std::string CMessageBox::GetText() const { return m_text; }

float CMessageBox::TextX() const
{
    const float centre = m_x + m_width / 2.0f;
    return centre - static_cast<float>(m_text.size()) / 3.0f;
}

float CMessageBox::TextY() const { return m_y - m_height / 1.6f; }

void CMessageBox::Print(const char* format, ...) const
{
    if (!format)
        return;
    char text[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length <= 0)
        return;

    PrintBitmapText(m_fontBase, text);
}

namespace {

void Shade(float r, float g, float b, float delta) { glColor3f(r + delta, g + delta, b + delta); }

float Linear(float c)
{
    c = std::fmin(1.0f, std::fmax(0.0f, c));
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Where the face lies under the text: the raised face is lit from the top
// left, so light text is read against the full colour there, dark text
// against the darker face towards the lower right.
constexpr float kDarkTextUnder = -0.35f;
// A little over the 4.5:1 the guides ask, so rounding to 8-bit pixels never
// takes a label under it.
constexpr float kReadable = 4.7f;

} // namespace

float RelativeLuminance(float red, float green, float blue)
{
    return 0.2126f * Linear(red) + 0.7152f * Linear(green) + 0.0722f * Linear(blue);
}

float ContrastRatio(float lum1, float lum2)
{
    const float lighter = std::fmax(lum1, lum2);
    const float darker = std::fmin(lum1, lum2);
    return (lighter + 0.05f) / (darker + 0.05f);
}

// The screens choose their colours by role (green rows, magenta buttons,
// blue headings), and several of them put white letters on a face too light
// to read them on. Rather than each screen checking its own, every face is
// drawn just dark enough under light letters, and dark letters are drawn
// just dark enough on their face, keeping their hues; what already reads is
// drawn as it is.
void CMessageBox::DrawnColors(float face[3], float text[3]) const
{
    face[0] = m_red;
    face[1] = m_green;
    face[2] = m_blue;
    text[0] = m_textRed;
    text[1] = m_textGreen;
    text[2] = m_textBlue;
    const bool lightText = RelativeLuminance(text[0], text[1], text[2]) > RelativeLuminance(face[0], face[1], face[2]);
    const float under = lightText ? 0.0f : kDarkTextUnder;
    float* darkened = lightText ? face : text;
    for (int step = 0; step < 80; ++step) {
        const float faceLum = RelativeLuminance(face[0] + under, face[1] + under, face[2] + under);
        if (ContrastRatio(RelativeLuminance(text[0], text[1], text[2]), faceLum) >= kReadable)
            return;
        for (int c = 0; c < 3; ++c)
            darkened[c] *= 0.96f;
    }
}

namespace {

// Pixels per menu unit where the widget is drawn now (0 when unknown).
float PixelsPerUnit(float x, float y, float width)
{
    GLdouble model[16], projection[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, view);
    GLdouble ax, ay, az, bx, by, bz;
    if (width <= 0.0f || gluProject(x, y, 0.0, model, projection, view, &ax, &ay, &az) != GL_TRUE ||
        gluProject(x + width, y, 0.0, model, projection, view, &bx, &by, &bz) != GL_TRUE || bx <= ax)
        return 0.0f;
    return static_cast<float>((bx - ax) / width);
}

} // namespace

// The text is centred on the box by the width the font draws it at. Centred
// by its count of characters (2/3 of a unit each), a word of wide letters
// such as "down" sat right of the middle and ran over the edge of a snug
// box. A font whose widths are not known here is still centred by count.
// A text wider than its box (a long word of another language) is drawn
// smaller, down to a floor, or in two lines when that keeps it larger.
void CMessageBox::PrintText(float dx, float dy, float z) const
{
    const char* text = m_text.c_str();
    const float width = BitmapTextWidth(m_fontBase, text);
    if (width <= 0.0f) {
        glPushMatrix();
        glTranslatef(TextX() + dx, TextY() + dy, z);
        glRasterPos2f(0.0f, 0.0f);
        // Always through a plain "%s", so that whatever a player typed, "%"
        // included, is printed as it is.
        Print("%s", text);
        glPopMatrix();
        return;
    }
    const TextFit fit = FitText(width);
    auto line = [&](const std::string& words, float y) {
        glPushMatrix();
        glTranslatef(m_x + m_width / 2.0f + dx, y + dy, z);
        glRasterPos2f(0.0f, 0.0f);
        // At its size a text is centred by its advance, as it always was;
        // drawn smaller, by its ink, which is what must stay in the box.
        float start = -std::floor(BitmapTextWidth(m_fontBase, words.c_str()) / 2.0f + 0.5f);
        float left = 0.0f, right = 0.0f;
        if ((fit.scale != 1.0f || fit.split != std::string::npos) &&
            BitmapTextInk(m_fontBase, words.c_str(), left, right)) {
            // With its shadow, when it has one.
            const float shadow = m_shadow ? kShadowDx * PixelsPerUnit(m_x, m_y, m_width) : 0.0f;
            start = -std::floor(((left + right) / 2.0f) * fit.scale + shadow / 2.0f + 0.5f);
        }
        static const GLubyte kNoBits[1] = {0};
        glBitmap(0, 0, 0.0f, 0.0f, start, 0.0f, kNoBits);
        // The text goes to the font as it is: a "%" a player typed stays one.
        PrintBitmapText(m_fontBase, words.c_str(), fit.scale);
        glPopMatrix();
    };
    if (fit.split == std::string::npos) {
        line(m_text, TextY());
    } else {
        line(m_text.substr(0, fit.split), TextY() + fit.lineHeight / 2.0f);
        line(m_text.substr(fit.split + 1), TextY() - fit.lineHeight / 2.0f);
    }
}


CMessageBox::TextFit CMessageBox::FitText(float width) const
{
    TextFit fit;
    const float perUnit = PixelsPerUnit(m_x, m_y, m_width);
    float left = 0.0f, right = 0.0f;
    if (perUnit <= 0.0f || width <= 0.0f || !BitmapTextInk(m_fontBase, m_text.c_str(), left, right))
        return fit;
    // What every text keeps clear of the box's edges, pressed (a pixel to
    // the right) or not; a text that fits so is drawn as it always was.
    // A raised button's shadow lies half a unit to the right of its text.
    // At its size, centred by its advance, the text with its shadow keeps
    // three pixels clear of either edge (a pressed one moves one right).
    const float full = m_width * perUnit;
    const float shadow = m_shadow ? kShadowDx * perUnit : 0.0f;
    const float start = -std::floor(width / 2.0f + 0.5f);
    if (start + left >= -full / 2.0f + 3.0f && start + right + shadow <= full / 2.0f - 3.0f)
        return fit;
    const float ink = right - left;
    const float room = full - shadow - 7.0f;
    const float cell = static_cast<float>(BitmapFontCell(m_fontBase));
    const float oneLine = room / ink;
    // Two lines, split at the space that leaves the wider line narrowest.
    float bestWide = 0.0f;
    for (size_t at = m_text.find(' '); at != std::string::npos; at = m_text.find(' ', at + 1)) {
        float l1 = 0.0f, r1 = 0.0f, l2 = 0.0f, r2 = 0.0f;
        BitmapTextInk(m_fontBase, m_text.substr(0, at).c_str(), l1, r1);
        BitmapTextInk(m_fontBase, m_text.substr(at + 1).c_str(), l2, r2);
        const float wide = std::max(r1 - l1, r2 - l2);
        if (fit.split == std::string::npos || wide < bestWide) {
            fit.split = at;
            bestWide = wide;
        }
    }
    float twoLines = 0.0f;
    if (fit.split != std::string::npos && cell > 0.0f && bestWide > 0.0f)
        twoLines = std::min({1.0f, room / bestWide, (m_height * perUnit - 4.0f) / (2.0f * cell)});
    // Smaller in one line while that is legible; else two lines, if they
    // are larger; else as small as text gets (and it overruns).
    if (oneLine >= kSmallestText || twoLines <= oneLine || twoLines < kSmallestText) {
        fit.split = std::string::npos;
        fit.scale = std::max(kSmallestText, std::min(1.0f, oneLine));
        return fit;
    }
    fit.scale = twoLines;
    fit.lineHeight = cell * twoLines / perUnit;
    return fit;
}

void CMessageBox::Draw() const
{
    const float z0 = static_cast<float>(m_depth) / 100.0f;
    const float left = m_x;
    const float right = m_x + m_width;
    const float top = m_y;
    const float bottom = m_y - m_height;

    // A choice that stays pressed is the one chosen of its group. Sunken and
    // darker, as a held button is drawn, it read as the one switched off:
    // it is drawn sunken and lit instead, a light face under dark letters,
    // as the chosen one of a row of radio buttons.
    const bool chosen = m_pressed && m_clickable && !m_flat && !m_shadow && !m_momentary && !m_textEntry;

    // Face: lit from the top left when raised, darker and evenly shaded when
    // pressed, evenly lit when chosen.
    float firstShade = m_pressed ? -0.25f : 0.0f;
    float shades[3] = {m_pressed ? -0.45f : -0.15f, m_pressed ? -0.45f : -0.35f, m_pressed ? -0.45f : -0.05f};
    if (chosen) {
        firstShade = 0.35f;
        shades[0] = shades[1] = shades[2] = 0.25f;
    }
    float face[3] = {};
    float text[3] = {};
    DrawnColors(face, text);
    const float red = face[0], green = face[1], blue = face[2];
    glShadeModel(GL_SMOOTH);
    glBegin(GL_QUADS);
    Shade(red, green, blue, firstShade);
    glVertex3f(left, top, z0);
    Shade(red, green, blue, shades[0]);
    glVertex3f(right, top, z0);
    Shade(red, green, blue, shades[1]);
    glVertex3f(right, bottom, z0);
    Shade(red, green, blue, shades[2]);
    glVertex3f(left, bottom, z0);
    glEnd();

    if (!m_flat) {
        const float lit = m_pressed ? -0.4f : 0.3f;
        const float dark = m_pressed ? 0.2f : -0.3f;
        const float z = z0 + 0.001f;
        glBegin(GL_LINES);
        Shade(red, green, blue, lit);  // top
        glVertex3f(left, top, z);
        glVertex3f(right, top, z);
        glVertex3f(right, top - 0.1f, z);
        glVertex3f(left, top - 0.1f, z);
        Shade(red, green, blue, dark);  // bottom
        glVertex3f(left, bottom, z);
        glVertex3f(right, bottom, z);
        glVertex3f(right, bottom + 0.1f, z);
        glVertex3f(left, bottom + 0.1f, z);
        Shade(red, green, blue, lit);  // left
        glVertex3f(left, top, z);
        glVertex3f(left, bottom, z);
        glVertex3f(left + 0.1f, bottom, z);
        glVertex3f(left + 0.1f, top, z);
        Shade(red, green, blue, dark);  // right
        glVertex3f(right, top, z);
        glVertex3f(right, bottom, z);
        glVertex3f(right - 0.1f, bottom, z);
        glVertex3f(right - 0.1f, top, z);
        glEnd();
    }

    if (!m_pressed) {
        glColor3f(text[0], text[1], text[2]);
        PrintText(0.0f, 0.0f, z0 + 0.03f);
        if (m_shadow) {
            // Drawn after the text but behind it in depth: it shows only where
            // the text does not cover it, below and to the right. A pixel or
            // two at the designed size: further off, the letters read double.
            Shade(text[0], text[1], text[2], -0.8f);
            PrintText(kShadowDx, -kShadowDx, z0 + 0.001f);
        }
    } else if (chosen) {
        Shade(red, green, blue, -0.6f);
        PrintText(0.1f, -0.1f, z0 + 0.001f);
    } else {
        Shade(text[0], text[1], text[2], -0.1f);
        if (m_flat)
            PrintText(0.0f, 0.0f, z0 + 0.001f);
        else
            PrintText(0.1f, -0.1f, z0 + 0.001f);
    }
}

void CMessageBox::DrawFocusFrame() const
{
    // Four solid bars rather than wide lines, which a GL need not draw. They
    // lie wholly outside the box, so they never hide a letter of its label,
    // and over every widget, so no neighbour cuts them.
    const float z = static_cast<float>(m_depth) / 100.0f + 0.05f;
    const float out = 0.35f;
    const float left = m_x - out;
    const float right = m_x + m_width + out;
    const float top = m_y + out;
    const float bottom = m_y - m_height - out;
    const float bars[4][4] = {
        {left, top, right, m_y},                         // top
        {left, m_y - m_height, right, bottom},           // bottom
        {left, top, m_x, bottom},                        // left
        {m_x + m_width, top, right, bottom},             // right
    };
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1.0f, 0.95f, 0.1f);
    glBegin(GL_QUADS);
    for (const auto& bar : bars) {
        glVertex3f(bar[0], bar[1], z);
        glVertex3f(bar[2], bar[1], z);
        glVertex3f(bar[2], bar[3], z);
        glVertex3f(bar[0], bar[3], z);
    }
    glEnd();
    glPopAttrib();
}
