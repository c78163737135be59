// The game's font as it lands on the frame: anti-aliased glyphs in the
// places, extents and advances the 1-bit font had (worked out here from
// FreeType's monochrome rendering of the same face), bytes without a glyph,
// text starting at the view's edges, and race display text under the light.
#include "scene_fixture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "render/BitmapFont.h"
#include "app/TovrelView.h"

namespace {

using tovrel::test::GlContext;
using tovrel::test::ProjectEye;
using tovrel::test::Rgb;
using tovrel::test::ScreenPoint;

// Window pixels (y up), inclusive.
struct Box {
    int left = 1 << 30, bottom = 1 << 30, right = -(1 << 30), top = -(1 << 30);
    bool Empty() const { return right < left; }
    void Add(int x, int y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// What the 1-bit font drew for `text` from a raster position: the pixels its
// glBitmap glyphs set inside the window and the raster position it left.
struct OneBitText {
    Box ink;
    float endX = 0;
};

OneBitText RenderOneBit(const char* pattern, int cell, const std::string& text, float x, float y)
{
    OneBitText result;
    result.endX = x;
    std::string file;
    int index = 0;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (!FindFontFile(pattern, file, index) || FT_Init_FreeType(&library) != 0)
        return result;
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_CELL;
        request.height = static_cast<FT_Long>(cell) * 64;
        FT_Request_Size(face, &request);
        for (unsigned char code : text) {
            if (code < 32 || code > 127 || FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
                continue;
            const FT_GlyphSlot g = face->glyph;
            // glBitmap's corner: the whole pixel at or below the raster position.
            const int x0 = static_cast<int>(std::floor(result.endX)) + g->bitmap_left;
            const int y0 = static_cast<int>(std::floor(y)) + g->bitmap_top - 1;
            for (unsigned int row = 0; row < g->bitmap.rows; ++row) {
                const unsigned char* bits = g->bitmap.buffer + static_cast<long>(row) * g->bitmap.pitch;
                for (unsigned int col = 0; col < g->bitmap.width; ++col) {
                    const int px = x0 + static_cast<int>(col);
                    const int py = y0 - static_cast<int>(row);
                    if ((bits[col / 8] & (0x80 >> (col % 8))) && px >= 0 && py >= 0 &&
                        px < GlContext::kWidth && py < GlContext::kHeight)
                        result.ink.Add(px, py);
                }
            }
            result.endX += static_cast<float>(g->advance.x) / 64.0f;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return result;
}

// Text printed straight onto a black frame at window raster positions.
class FontTest : public tovrel::test::GlSuite {
protected:
    void SetUp() override
    {
        GlSuite::SetUp();
        if (HasFatalFailure())
            return;
        m_base = glGenLists(256);
        ASSERT_NE(m_base, 0u);
        glViewport(0, 0, GlContext::kWidth, GlContext::kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, GlContext::kWidth, 0, GlContext::kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 1);
    }

    void TearDown() override
    {
        glDeleteLists(m_base, 256);
        GlContext::ApplyViewState(GlContext::kWidth, GlContext::kHeight);
    }

    void Build(const char* pattern, int cell)
    {
        ASSERT_TRUE(BuildBitmapFont(pattern, cell, m_base)) << "is fonts-liberation2 installed?";
    }

    // Prints in white on a cleared frame; returns the raster x it ends at.
    float Print(const std::string& text, float x, float y)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glRasterPos2f(x, y);
        PrintBitmapText(static_cast<int>(m_base), text.c_str());
        GLfloat position[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        s_gl->Capture();
        return position[0];
    }

    // Every pixel the text touched, however faintly.
    static Box Ink()
    {
        Box box;
        for (int y = 0; y < GlContext::kHeight; ++y)
            for (int x = 0; x < GlContext::kWidth; ++x)
                if (s_gl->At(x, y).r > 0)
                    box.Add(x, GlContext::kHeight - 1 - y);
        return box;
    }

    GLuint m_base = 0;
};

TEST_F(FontTest, TextCoversTheBoxTheOneBitFontCoveredAndAdvancesAsFar)
{
    const int largerCell = CTovrelView::FontCellFor(2 * GlContext::kHeight);
    ASSERT_EQ(largerCell, 36);
    struct Font {
        const char* pattern;
        int cell;
    };
    // The game's font at the designed view and at a view twice as high, and
    // the menu strip's.
    const Font fonts[] = {{"Arial:bold", 18}, {"Arial:bold", largerCell}, {"Arial", 15}};
    struct Place {
        std::string text;
        float x, y;
    };
    const Place places[] = {
        {"Training", 40.6f, 300.3f},
        {"1. SOMEONE ELSE  45.67", 100.0f, 200.9f},
        {"Wgjpq|_(%)@", 12.5f, 420.5f},
        // Glyph corners left of and below the view: clipped, the rest drawn.
        {"jgAW", 0.25f, 1.5f},
    };
    for (const Font& font : fonts) {
        Build(font.pattern, font.cell);
        for (const Place& p : places) {
            SCOPED_TRACE(std::string(font.pattern) + " cell " + std::to_string(font.cell) + ": " + p.text);
            const OneBitText expected = RenderOneBit(font.pattern, font.cell, p.text, p.x, p.y);
            ASSERT_FALSE(expected.ink.Empty());
            const float endX = Print(p.text, p.x, p.y);
            EXPECT_FLOAT_EQ(endX, expected.endX) << "text width changed";
            const Box drawn = Ink();
            ASSERT_FALSE(drawn.Empty());
            EXPECT_NEAR(drawn.left, expected.ink.left, 1);
            EXPECT_NEAR(drawn.right, expected.ink.right, 1);
            EXPECT_NEAR(drawn.bottom, expected.ink.bottom, 1);
            EXPECT_NEAR(drawn.top, expected.ink.top, 1);

            // Anywhere inside a pixel, the raster position draws the text at
            // that pixel, as glBitmap does.
            const std::vector<uint8_t> fractional = s_gl->Pixels();
            Print(p.text, std::floor(p.x), std::floor(p.y));
            EXPECT_TRUE(s_gl->Pixels() == fractional) << "moved by the fraction of the raster position";
        }
    }
}

TEST_F(FontTest, GlyphEdgesAreGreyLevels)
{
    Build("Arial:bold", 18);
    Print("Anti-aliased Wg", 50.0f, 300.0f);
    int full = 0, partial = 0, coloured = 0;
    for (int y = 0; y < GlContext::kHeight; ++y)
        for (int x = 0; x < GlContext::kWidth; ++x) {
            const Rgb c = s_gl->At(x, y);
            coloured += c.r == c.g && c.g == c.b ? 0 : 1;
            if (c.r >= 250)
                ++full;
            else if (c.r > 20)
                ++partial;
        }
    EXPECT_GT(full, 100);
    EXPECT_GT(partial, full / 3) << "hard-edged text";
    EXPECT_EQ(coloured, 0) << "white text on black blends to greys only";
}

TEST_F(FontTest, BytesWithoutGlyphsDrawNothingAndTakeNoRoom)
{
    Build("Arial:bold", 18);
    const float endX = Print("AB", 60.0f, 300.0f);
    const std::vector<uint8_t> reference = s_gl->Pixels();
    const std::string cases[] = {
        std::string("A\x01\x1f" "B"),
        std::string("A\x80\xc3\xff" "B"),  // malformed UTF-8: a cut sequence, a stray byte
        std::string("A\xe2\x82" "B\xed\xa0\x80"),  // cut short, and a surrogate
        std::string("\t\n\x80" "AB\x9b"),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FLOAT_EQ(Print(text, 60.0f, 300.0f), endX);
        EXPECT_TRUE(s_gl->Pixels() == reference);
    }

    EXPECT_FLOAT_EQ(Print("\x80\x01\xfe", 60.0f, 300.0f), 60.0f);
    EXPECT_TRUE(Ink().Empty());
}

// The font's lists draw each glyph with glDrawPixels, as text was always
// drawn; PrintBitmapText draws the same pictures as quads from one texture.
// Both must give the same colour and the same depth in every pixel: in any
// colour, half-transparent too, behind and in front of what is drawn,
// and where a glyph is cut by the framebuffer's edge.
TEST_F(FontTest, QuadsFromTheFontTextureDrawWhatTheListsDraw)
{
    Build("Arial:bold", 18);
    const auto frame = [](std::vector<uint8_t>& colour, std::vector<float>& depth) {
        colour.assign(static_cast<size_t>(GlContext::kWidth) * GlContext::kHeight * 4, 0);
        depth.assign(static_cast<size_t>(GlContext::kWidth) * GlContext::kHeight, 0.0f);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, GlContext::kWidth, GlContext::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
        glReadPixels(0, 0, GlContext::kWidth, GlContext::kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    };
    // A grey floor at depth 0.5 under part of the text, then the text at
    // depth 0.25 or 0.75.
    const auto scene = [](float textDepth, const float* rgba, float x, float y) {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glColor3f(0.5f, 0.5f, 0.5f);
        glBegin(GL_QUADS);
        glVertex3f(0, 0, 0);
        glVertex3f(400, 0, 0);
        glVertex3f(400, 330, 0);
        glVertex3f(0, 330, 0);
        glEnd();
        glColor4fv(rgba);
        glRasterPos3f(x, y, 1.0f - 2.0f * textDepth);  // glOrtho(-1, 1): window depth textDepth
    };
    const auto viaLists = [this](const char* text) {
        GLfloat colour[4], position[4];
        glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        glPushAttrib(GL_PIXEL_MODE_BIT | GL_COLOR_BUFFER_BIT | GL_LIST_BIT | GL_ENABLE_BIT);
        glPixelTransferf(GL_RED_BIAS, colour[0]);
        glPixelTransferf(GL_GREEN_BIAS, colour[1]);
        glPixelTransferf(GL_BLUE_BIAS, colour[2]);
        glPixelTransferf(GL_ALPHA_SCALE, colour[3]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        const GLfloat snapX = std::floor(position[0]) - position[0];
        const GLfloat snapY = std::floor(position[1]) - position[1];
        glBitmap(0, 0, 0, 0, snapX, snapY, reinterpret_cast<const GLubyte*>(""));
        glListBase(m_base - 32);
        glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
        glBitmap(0, 0, 0, 0, -snapX, -snapY, reinterpret_cast<const GLubyte*>(""));
        glPopAttrib();
    };
    const float white[4] = {1, 1, 1, 1};
    const float glass[4] = {0.2f, 0.6f, 1.0f, 0.5f};
    const struct {
        const float* rgba;
        float depth, x, y;
    } cases[] = {
        {white, 0.25f, 60.3f, 300.7f},  // across the floor's top edge, in front of it
        {glass, 0.25f, 360.0f, 100.0f}, // half-transparent, across its right edge
        {white, 0.75f, 120.0f, 200.0f}, // behind the floor: hidden there
        {glass, 0.75f, 300.5f, 320.2f},
        {white, 0.25f, 0.0f, 40.0f},    // the first glyph at the left edge
        {white, 0.25f, 740.0f, 5.0f},   // the last ones past the right edge
    };
    const char* text = "Wengen 1:02.45 gQ|";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        std::vector<uint8_t> listColour, quadColour;
        std::vector<float> listDepth, quadDepth;
        scene(c.depth, c.rgba, c.x, c.y);
        viaLists(text);
        GLfloat listEnd[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, listEnd);
        frame(listColour, listDepth);
        scene(c.depth, c.rgba, c.x, c.y);
        PrintBitmapText(static_cast<int>(m_base), text);
        GLfloat quadEnd[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, quadEnd);
        frame(quadColour, quadDepth);
        glDisable(GL_DEPTH_TEST);
        EXPECT_FLOAT_EQ(quadEnd[0], listEnd[0]);
        EXPECT_FLOAT_EQ(quadEnd[1], listEnd[1]);
        int colourOff = 0, depthOff = 0, inked = 0;
        for (size_t i = 0; i < quadDepth.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                colourOff += std::abs(quadColour[i * 4 + k] - listColour[i * 4 + k]) > 1 ? 1 : 0;
            depthOff += quadDepth[i] != listDepth[i] ? 1 : 0;
            inked += listDepth[i] != 1.0f && listDepth[i] != 0.5f ? 1 : 0;
        }
        EXPECT_EQ(colourOff, 0);
        EXPECT_EQ(depthOff, 0);
        EXPECT_GT(inked, c.depth < 0.5f ? 200 : 0) << "the text wrote depth where it has ink";
    }
}

} // namespace

namespace scene_test {
namespace {

// The race display with the game's font, under the scene's light as in a run.
class HudTextTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_font = glGenLists(256);
        ASSERT_NE(m_font, 0u);
        ASSERT_TRUE(BuildBitmapFont("Arial:bold", 18, m_font));
        StartTraining(10);
        look.m_fontBase = static_cast<int>(m_font);
        glEnable(GL_LIGHTING);
    }

    void TearDown() override
    {
        glDisable(GL_LIGHTING);
        glDeleteLists(m_font, 256);
        SceneTest::TearDown();
    }

    // Pixels of a text line anchored at an eye point 10 in front of the eye.
    template <typename Pred>
    int CountOnLine(double ex, double ey, Pred pred) const
    {
        const ScreenPoint anchor = ProjectEye(ex, ey, -10.0);
        int n = 0;
        for (int y = static_cast<int>(anchor.y) - 14; y <= static_cast<int>(anchor.y) + 4; ++y)
            for (int x = static_cast<int>(anchor.x) - 2; x < static_cast<int>(anchor.x) + 100; ++x)
                n += pred(At(x, y)) ? 1 : 0;
        return n;
    }

    GLuint m_font = 0;
};

TEST_F(HudTextTest, DisplayTextIsWhiteOnItsPanelsUnderTheScenesLight)
{
    race->m_racerLine = "WWWWWW";
    race->m_splitText = "88.88";
    Frame();
    const auto white = [](const Rgb& c) { return c.r >= 250 && c.g >= 250 && c.b >= 250; };
    EXPECT_GT(CountOnLine(-5.5, -3.5, white), 120) << "racer line on its panel";
    EXPECT_GT(CountOnLine(4.3, -3.0, white), 60) << "split text on its panel";

    // Without the texts, no white is there: the counts were the text's.
    race->m_racerLine.clear();
    race->m_splitText.clear();
    Frame();
    EXPECT_EQ(CountOnLine(-5.5, -3.5, white), 0);
    EXPECT_EQ(CountOnLine(4.3, -3.0, white), 0);
}

} // namespace
} // namespace scene_test
