#include "render/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <SDL.h>
#include <SDL_opengl.h>

#include "files/Utf8.h"

namespace {

// The characters the font draws: ASCII, Latin-1 and Latin Extended-A
// (every letter of the languages the game speaks: č š ž ß é à ñ ...), and
// the few marks their sentences use. Codes 32 to 383 have slots by their
// code; the marks follow.
const uint32_t kMarks[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x20AC};
constexpr int kFirstCode = 32;
constexpr int kDirectSlots = 384 - kFirstCode;
constexpr int kGlyphSlots = kDirectSlots + static_cast<int>(sizeof kMarks / sizeof kMarks[0]);
// Only ASCII has display lists, in the caller's block of 256.
constexpr uint32_t kLastListCode = 127;

int SlotOf(uint32_t code)
{
    if (code >= static_cast<uint32_t>(kFirstCode) && code < 384)
        return static_cast<int>(code) - kFirstCode;
    for (int i = 0; i < kGlyphSlots - kDirectSlots; ++i)
        if (kMarks[i] == code)
            return kDirectSlots + i;
    return -1;
}

uint32_t CodeOf(int slot)
{
    return slot < kDirectSlots ? static_cast<uint32_t>(slot + kFirstCode) : kMarks[slot - kDirectSlots];
}

// Text past this many bytes is not drawn: no line of the game comes near.
constexpr size_t kMaxTextBytes = 1023;

// The raster position is moved with empty bitmaps. They point at a byte
// rather than at nothing: Mesa drops a null bitmap from a display list,
// move and all.
const GLubyte kNoBits[1] = {0};

void MoveRaster(GLfloat dx, GLfloat dy) { glBitmap(0, 0, 0.0f, 0.0f, dx, dy, kNoBits); }

// A glyph's picture: coverage only, one byte a pixel, rows bottom first.
struct GlyphPicture {
    int width = 0;
    int rows = 0;
    float left = 0.0f;    // from the origin to the picture's lower-left corner
    float bottom = 0.0f;
    float advance = 0.0f;
    std::vector<unsigned char> coverage;
};

// Each list moves the raster position to the picture's lower-left corner,
// draws the picture and moves on to the next character's origin, so the
// caller's raster position works as it does for glBitmap text.
void CompileGlyph(const GlyphPicture& glyph, unsigned int list)
{
    glNewList(list, GL_COMPILE);
    if (glyph.width > 0 && glyph.rows > 0) {
        MoveRaster(glyph.left, glyph.bottom);
        glDrawPixels(glyph.width, glyph.rows, GL_ALPHA, GL_UNSIGNED_BYTE, glyph.coverage.data());
        MoveRaster(glyph.advance - glyph.left, -glyph.bottom);
    } else {
        MoveRaster(glyph.advance, 0.0f);
    }
    glEndList();
}

GlyphPicture PictureOf(const FT_Bitmap& bitmap, int left, int top, float advance)
{
    GlyphPicture glyph;
    glyph.advance = advance;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    if (glyph.width <= 0 || glyph.rows <= 0) {
        glyph.width = glyph.rows = 0;
        return glyph;
    }
    glyph.left = static_cast<float>(left);
    glyph.bottom = static_cast<float>(top - glyph.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int row = 0; row < glyph.rows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        unsigned char* target = glyph.coverage.data() + static_cast<size_t>(glyph.rows - 1 - row) * glyph.width;
        std::copy(source, source + glyph.width, target);
    }
    return glyph;
}

// The same pictures side by side in one texture, which PrintBitmapText
// draws from as one quad a glyph. Mesa's software GL draws every
// glDrawPixels call through a texture of its own, made and freed glyph by
// glyph and frame by frame: a screen of text took most of a menu frame, and
// the first one most of the start-up. The texture belongs to the context
// that was current when the font was built.
struct AtlasGlyph {
    int x = 0;            // the picture's column in the texture (row 0)
    int y = 0;
    GlyphPicture metrics; // coverage emptied once uploaded
};

struct FontAtlas {
    SDL_GLContext context = nullptr;
    GLuint texture = 0;
    int cell = 0;
    int width = 0;
    int height = 0;
    AtlasGlyph glyphs[kGlyphSlots];
    bool drawn[kGlyphSlots] = {};  // false: no list for that code either (nothing, no advance)
};

std::map<unsigned int, FontAtlas>& Atlases()
{
    static std::map<unsigned int, FontAtlas> atlases;
    return atlases;
}

void ForgetAtlas(unsigned int base)
{
    auto found = Atlases().find(base);
    if (found == Atlases().end())
        return;
    // A texture name of a context that is gone may be in use by the
    // current one: only the context that made it deletes it.
    if (found->second.texture && found->second.context == SDL_GL_GetCurrentContext())
        glDeleteTextures(1, &found->second.texture);
    Atlases().erase(found);
}

// Rows of pictures a pixel apart, no wider than any GL must take.
void UploadAtlas(unsigned int base, std::vector<GlyphPicture>& pictures, const bool* built, int cell)
{
    FontAtlas atlas;
    atlas.cell = cell;
    atlas.context = SDL_GL_GetCurrentContext();
    const int kMaxWidth = 1024;
    int x = 1, y = 1, rowHeight = 0, width = 1;
    for (size_t i = 0; i < pictures.size(); ++i) {
        atlas.drawn[i] = built[i];
        AtlasGlyph& glyph = atlas.glyphs[i];
        glyph.metrics = pictures[i];
        glyph.metrics.coverage.clear();
        if (pictures[i].width == 0)
            continue;
        if (x + pictures[i].width + 1 > kMaxWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += pictures[i].width + 1;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, pictures[i].rows);
    }
    atlas.width = width;
    atlas.height = y + rowHeight + 1;
    std::vector<unsigned char> pixels(static_cast<size_t>(atlas.width) * atlas.height, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const GlyphPicture& picture = pictures[i];
        for (int row = 0; row < picture.rows; ++row)
            std::copy_n(picture.coverage.data() + static_cast<size_t>(row) * picture.width, picture.width,
                        pixels.data() + static_cast<size_t>(atlas.glyphs[i].y + row) * atlas.width + atlas.glyphs[i].x);
    }

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &atlas.texture);
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlas.width, atlas.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    ForgetAtlas(base);
    Atlases()[base] = atlas;
}

} // namespace

bool FindFontFile(const char* pattern, std::string& file, int& index)
{
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted)
        return false;
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (!match)
        return false;
    FcChar8* path = nullptr;
    bool found = false;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        file = reinterpret_cast<const char*>(path);
        index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = true;
    }
    FcPatternDestroy(match);
    return found;
}

namespace {

// Every glyph's picture of one face at one size: the part of building a font
// that needs no GL context.
struct FontRaster {
    bool built = false;  // false: no face, or not at that size
    std::vector<GlyphPicture> pictures = std::vector<GlyphPicture>(kGlyphSlots);
    bool drawn[kGlyphSlots] = {};
};

FontRaster RasterizeFont(const std::string& pattern, int cellHeight)
{
    FontRaster raster;
    std::string file;
    int index = 0;
    if (!FcInit() || !FindFontFile(pattern.c_str(), file, index))
        return raster;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return raster;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        // The height names the whole cell, ascent plus descent, as the
        // original font request did, not the em size.
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_CELL;
        request.width = 0;
        request.height = static_cast<FT_Long>(cellHeight) * 64;
        if (FT_Request_Size(face, &request) == 0) {
            for (int slot = 0; slot < kGlyphSlots; ++slot) {
                const uint32_t code = CodeOf(slot);
                if (code >= 128 && code < 160)
                    continue;  // control codes: nothing to draw
                // The advance is the 1-bit font's (hinted for monochrome), so
                // text keeps the widths and places every layout was made
                // for; the picture is hinted lightly, vertically only, which
                // keeps stems and baselines on whole pixels at 18 pixels and
                // leaves the shapes smooth.
                float advance = 0.0f;
                const bool loaded = FT_Load_Char(face, code, FT_LOAD_TARGET_MONO) == 0;
                if (loaded)
                    advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
                if (!loaded || FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0 ||
                    (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && face->glyph->bitmap.rows > 0))
                    continue;
                raster.pictures[slot] =
                    PictureOf(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top, advance);
                raster.drawn[slot] = true;
            }
            raster.built = true;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return raster;
}

// Fonts asked for before there is a context to build them in, being drawn
// on a thread of their own meanwhile.
struct PreparedFonts {
    std::vector<std::pair<std::string, int>> wanted;
    std::future<std::vector<FontRaster>> drawing;
    std::vector<FontRaster> drawn;  // once the thread is done, by wanted's order
};

PreparedFonts& Prepared()
{
    static PreparedFonts prepared;
    return prepared;
}

// The prepared pictures of that font, if it was asked for (and then only
// once: a later build draws its own). Waits for the other thread when it is
// not done yet.
bool TakePrepared(const std::string& pattern, int cellHeight, FontRaster& raster)
{
    PreparedFonts& prepared = Prepared();
    const auto wanted = std::find(prepared.wanted.begin(), prepared.wanted.end(), std::make_pair(pattern, cellHeight));
    if (wanted == prepared.wanted.end())
        return false;
    if (prepared.drawing.valid())
        prepared.drawn = prepared.drawing.get();
    const size_t at = static_cast<size_t>(wanted - prepared.wanted.begin());
    if (at >= prepared.drawn.size())
        return false;
    raster = std::move(prepared.drawn[at]);
    prepared.wanted[at].second = -1;  // taken
    return true;
}

} // namespace

void PrepareBitmapFonts(const std::vector<std::pair<std::string, int>>& fonts)
{
    PreparedFonts& prepared = Prepared();
    // Pictures prepared earlier and never built are finished and dropped.
    if (prepared.drawing.valid())
        prepared.drawing.wait();
    prepared.drawn.clear();
    prepared.wanted = fonts;
    try {
        prepared.drawing = std::async(std::launch::async, [fonts] {
            std::vector<FontRaster> rasters;
            for (const auto& font : fonts)
                rasters.push_back(RasterizeFont(font.first, font.second));
            return rasters;
        });
    } catch (const std::system_error&) {
        prepared.wanted.clear();  // no thread to spare: each font is drawn when it is built
    }
}

bool BuildBitmapFont(const char* pattern, int cellHeight, unsigned int base)
{
    ForgetAtlas(base);
    FontRaster raster;
    if (!TakePrepared(pattern, cellHeight, raster))
        raster = RasterizeFont(pattern, cellHeight);
    if (!raster.built)
        return false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (unsigned int code = 32; code <= kLastListCode; ++code) {
        const unsigned int list = base + (code - 32);
        if (raster.drawn[code - 32]) {
            CompileGlyph(raster.pictures[code - 32], list);
            continue;
        }
        // The block may be rebuilt at another size: a glyph missing now
        // must not keep the old size's picture.
        glNewList(list, GL_COMPILE);
        glEndList();
    }
    UploadAtlas(base, raster.pictures, raster.drawn, cellHeight);
    return true;
}

void ForgetBitmapFont(unsigned int base) { ForgetAtlas(base); }

namespace {

// Any font of lists, glyph by glyph, as glBitmap text: lists that
// BuildBitmapFont did not build in this context have no texture.
void PrintWithLists(int base, const char* text, const GLfloat* colour, const GLfloat* position)
{
    // Only codes 32 and up have lists inside the font's block of 256; a lower
    // code would call a list that belongs to someone else.
    unsigned char codes[255];
    GLsizei count = 0;
    for (size_t i = 0; text[i] != '\0' && i < sizeof codes; ++i) {
        const unsigned char code = static_cast<unsigned char>(text[i]);
        if (code >= 32 && code <= kLastListCode)  // a byte of a longer character has no list
            codes[count++] = code;
    }
    if (count == 0)
        return;
    glPushAttrib(GL_PIXEL_MODE_BIT | GL_COLOR_BUFFER_BIT | GL_LIST_BIT | GL_ENABLE_BIT);
    // The pictures hold coverage in alpha and black in colour: the bias makes
    // them the raster colour, lit or not, as a bitmap's fragments would be.
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    glPixelTransferf(GL_RED_BIAS, colour[0]);
    glPixelTransferf(GL_GREEN_BIAS, colour[1]);
    glPixelTransferf(GL_BLUE_BIAS, colour[2]);
    glPixelTransferf(GL_ALPHA_SCALE, colour[3]);
    glPixelTransferf(GL_ALPHA_BIAS, 0.0f);
    glPixelZoom(1.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glDisable(GL_TEXTURE_2D);
    // glBitmap puts a picture at the whole pixel below its raster position,
    // glDrawPixels at the nearest one: start on a whole pixel. Moving never
    // invalidates the raster position, so a glyph whose corner lies left of
    // or below the view is clipped and the next one still draws.
    const GLfloat snapX = std::floor(position[0]) - position[0];
    const GLfloat snapY = std::floor(position[1]) - position[1];
    MoveRaster(snapX, snapY);
    glListBase(static_cast<GLuint>(base - 32));
    glCallLists(count, GL_UNSIGNED_BYTE, codes);
    MoveRaster(-snapX, -snapY);
    glPopAttrib();
}

} // namespace

float BitmapTextWidth(int base, const char* text)
{
    if (base == 0 || text == nullptr)
        return 0.0f;
    const auto found = Atlases().find(static_cast<unsigned int>(base));
    if (found == Atlases().end() || found->second.context != SDL_GL_GetCurrentContext())
        return 0.0f;
    const FontAtlas& atlas = found->second;
    float width = 0.0f;
    // The same characters PrintBitmapText draws, with the same advances.
    const char* end = text + strnlen(text, kMaxTextBytes);
    for (const char* p = text; p < end;) {
        uint32_t code = 0;
        if (!tovrel::NextCharacter(p, code))
            continue;
        const int slot = SlotOf(code);
        if (slot >= 0 && atlas.drawn[slot])
            width += atlas.glyphs[slot].metrics.advance;
    }
    return width;
}

bool BitmapTextInk(int base, const char* text, float& left, float& right)
{
    left = right = 0.0f;
    if (base == 0 || text == nullptr)
        return false;
    const auto found = Atlases().find(static_cast<unsigned int>(base));
    if (found == Atlases().end() || found->second.context != SDL_GL_GetCurrentContext())
        return false;
    const FontAtlas& atlas = found->second;
    bool any = false;
    float pen = 0.0f;
    const char* end = text + strnlen(text, kMaxTextBytes);
    for (const char* p = text; p < end;) {
        uint32_t code = 0;
        if (!tovrel::NextCharacter(p, code))
            continue;
        const int slot = SlotOf(code);
        if (slot < 0 || !atlas.drawn[slot])
            continue;
        const GlyphPicture& m = atlas.glyphs[slot].metrics;
        if (m.width > 0) {
            const float from = pen + m.left;
            const float to = from + static_cast<float>(m.width);
            left = any ? std::min(left, from) : from;
            right = any ? std::max(right, to) : to;
            any = true;
        }
        pen += m.advance;
    }
    return any;
}

int BitmapFontCell(int base)
{
    const auto found = Atlases().find(static_cast<unsigned int>(base));
    if (found == Atlases().end() || found->second.context != SDL_GL_GetCurrentContext())
        return 0;
    return found->second.cell;
}

bool BitmapGlyphInked(int base, uint32_t code)
{
    const auto found = Atlases().find(static_cast<unsigned int>(base));
    const int slot = SlotOf(code);
    if (found == Atlases().end() || slot < 0 || !found->second.drawn[slot])
        return false;
    return found->second.glyphs[slot].metrics.width > 0;
}

void PrintBitmapText(int base, const char* text) { PrintBitmapText(base, text, 1.0f); }

void PrintBitmapText(int base, const char* text, float scale)
{
    if (base == 0 || text == nullptr || !(scale > 0.0f))
        return;
    // A raster position outside the view draws nothing, as glBitmap text.
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid)
        return;
    GLfloat colour[4];
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    const auto found = Atlases().find(static_cast<unsigned int>(base));
    if (found == Atlases().end() || found->second.context != SDL_GL_GetCurrentContext()) {
        PrintWithLists(base, text, colour, position);
        return;
    }
    const FontAtlas& atlas = found->second;

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT |
                 GL_TRANSFORM_BIT | GL_POLYGON_BIT);
    // Window coordinates, one unit a pixel, over as much of the framebuffer
    // as GL allows: a glyph is cut only where glDrawPixels would cut it, at
    // the framebuffer's (or the scissor's) edge, not at the view's. The
    // depth is the raster position's, as every glDrawPixels fragment's.
    GLint most[2] = {4096, 4096};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most);
    glViewport(0, 0, most[0], most[1]);
    glDepthRange(0.0, 1.0);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, most[0], 0.0, most[1], 0.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // The pictures hold coverage in alpha: modulated by the raster colour
    // (lit or not) they are that colour, as a bitmap's fragments would be.
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_STIPPLE);
    for (int plane = 0; plane < 6; ++plane)
        glDisable(static_cast<GLenum>(GL_CLIP_PLANE0 + plane));
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    // Drawn smaller, a glyph's pixels are averaged rather than dropped.
    const GLint filter = scale == 1.0f ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The empty pixels of a glyph's box must write no depth: the widget
    // shadow is drawn after its text, behind it, and shows around the
    // strokes.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glColor4fv(colour);

    // glBitmap puts a picture at the whole pixel below its raster position:
    // the pen starts on a whole pixel so that every glyph lands where the
    // 1-bit font put it (the advances are whole pixels). Characters without
    // a glyph draw nothing and take no room. Drawn smaller, the pen and the
    // pictures shrink about the start.
    const float u = 1.0f / static_cast<float>(atlas.width);
    const float v = 1.0f / static_cast<float>(atlas.height);
    float pen = std::floor(position[0]);
    const float baseline = std::floor(position[1]);
    float advanced = 0.0f;
    const float z = position[2];
    glBegin(GL_QUADS);
    const char* end = text + strnlen(text, kMaxTextBytes);
    for (const char* p = text; p < end;) {
        uint32_t code = 0;
        if (!tovrel::NextCharacter(p, code))
            continue;
        const int slot = SlotOf(code);
        if (slot < 0 || !atlas.drawn[slot])
            continue;
        const AtlasGlyph& glyph = atlas.glyphs[slot];
        const GlyphPicture& m = glyph.metrics;
        if (m.width > 0) {
            float x0 = std::floor(pen + m.left + 0.5f);
            float y0 = std::floor(baseline + m.bottom + 0.5f);
            float x1 = x0 + static_cast<float>(m.width);
            float y1 = y0 + static_cast<float>(m.rows);
            if (scale != 1.0f) {
                x0 = pen + m.left * scale;
                y0 = baseline + m.bottom * scale;
                x1 = x0 + static_cast<float>(m.width) * scale;
                y1 = y0 + static_cast<float>(m.rows) * scale;
            }
            const float s0 = static_cast<float>(glyph.x) * u, s1 = static_cast<float>(glyph.x + m.width) * u;
            const float t0 = static_cast<float>(glyph.y) * v, t1 = static_cast<float>(glyph.y + m.rows) * v;
            glTexCoord2f(s0, t0);
            glVertex3f(x0, y0, z);
            glTexCoord2f(s1, t0);
            glVertex3f(x1, y0, z);
            glTexCoord2f(s1, t1);
            glVertex3f(x1, y1, z);
            glTexCoord2f(s0, t1);
            glVertex3f(x0, y1, z);
        }
        pen += m.advance * scale;
        advanced += m.advance * scale;
    }
    glEnd();
    if (scale != 1.0f) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopAttrib();  // the matrix mode, and the raster position as it was
    // The raster position moves on by the text's advance, as glBitmap
    // text leaves it.
    if (advanced != 0.0f)
        MoveRaster(advanced, 0.0f);
}
