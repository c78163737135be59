#include "files/Utf8.h"
#include "Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>

namespace picturegen {

Font::Font() = default;

Font::~Font()
{
    if (m_face)
        FT_Done_Face((FT_Face)m_face);
    if (m_library)
        FT_Done_FreeType((FT_Library)m_library);
}

bool Font::open(std::string& error)
{
    if (!FcInit()) {
        error = "fontconfig could not be initialised";
        return false;
    }
    FcPattern* pattern = FcNameParse((const FcChar8*)"Liberation Sans:bold");
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        error = "fontconfig found no font for Liberation Sans Bold";
        return false;
    }
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int weight = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
              FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
              FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch;
    if (ok) {
        m_path = (const char*)file;
        std::string fam = (const char*)family;
        // A substitute face would change every picture with text; refuse it
        // rather than ship pictures that differ from machine to machine.
        if (fam != "Liberation Sans" || weight < FC_WEIGHT_BOLD) {
            error = "fontconfig answered " + fam + " (" + m_path +
                    ") for Liberation Sans Bold; install fonts-liberation2";
            ok = false;
        }
    } else {
        error = "fontconfig match without a file";
    }
    FcPatternDestroy(match);
    if (!ok)
        return false;

    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        error = "FreeType could not be initialised";
        return false;
    }
    m_library = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, m_path.c_str(), 0, &face)) {
        error = "FreeType could not open " + m_path;
        return false;
    }
    m_face = face;
    if (auto* os2 = (TT_OS2*)FT_Get_Sfnt_Table(face, FT_SFNT_OS2); os2 && os2->sCapHeight > 0)
        m_capEm = (float)os2->sCapHeight / face->units_per_EM;
    return true;
}

TextImage Font::render(const std::string& text, float emPx, float xScale) const
{
    FT_Face face = (FT_Face)m_face;
    TextImage out;
    FT_Set_Char_Size(face, 0, (FT_F26Dot6)std::lround(emPx * 64), 72, 72);
    struct Glyph {
        int x, y, w, h;
        std::vector<unsigned char> bits;
    };
    std::vector<Glyph> glyphs;
    FT_Matrix m{(FT_Fixed)std::lround(xScale * 65536), 0, 0, 0x10000};
    float pen = 0;
    FT_UInt prev = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    // UTF-8, as the game's texts and names are.
    for (const char* p = text.c_str(); *p;) {
        uint32_t ch = 0;
        if (!tovrel::NextCharacter(p, ch))
            continue;
        FT_UInt index = FT_Get_Char_Index(face, ch);
        if (prev && index && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, index, FT_KERNING_UNFITTED, &k);
            pen += k.x / 64.f * xScale;
        }
        float whole = std::floor(pen);
        FT_Vector delta{(FT_Pos)std::lround((pen - whole) * 64), 0};
        FT_Set_Transform(face, &m, &delta);
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER)) {
            prev = 0;
            continue;
        }
        FT_GlyphSlot g = face->glyph;
        Glyph gl;
        gl.x = (int)whole + g->bitmap_left;
        gl.y = -g->bitmap_top;
        gl.w = (int)g->bitmap.width;
        gl.h = (int)g->bitmap.rows;
        gl.bits.resize((size_t)gl.w * gl.h);
        for (int r = 0; r < gl.h; ++r)
            for (int cidx = 0; cidx < gl.w; ++cidx)
                gl.bits[r * gl.w + cidx] = g->bitmap.buffer[r * g->bitmap.pitch + cidx];
        if (gl.w > 0 && gl.h > 0) {
            minX = std::min(minX, gl.x);
            minY = std::min(minY, gl.y);
            maxX = std::max(maxX, gl.x + gl.w);
            maxY = std::max(maxY, gl.y + gl.h);
        }
        pen += g->advance.x / 64.f;
        glyphs.push_back(std::move(gl));
        prev = index;
    }
    FT_Set_Transform(face, nullptr, nullptr);
    out.advance = pen;
    if (maxX <= minX) {
        out.mask.w = out.mask.h = 0;
        return out;
    }
    out.mask.w = maxX - minX;
    out.mask.h = maxY - minY;
    out.mask.a.assign((size_t)out.mask.w * out.mask.h, 0.f);
    for (const Glyph& gl : glyphs)
        for (int r = 0; r < gl.h; ++r)
            for (int cidx = 0; cidx < gl.w; ++cidx) {
                float& d = out.mask.a[(gl.y - minY + r) * out.mask.w + gl.x - minX + cidx];
                d = std::min(1.f, d + gl.bits[r * gl.w + cidx] / 255.f);
            }
    out.penX = (float)-minX;
    out.baseline = (float)-minY;
    out.ink = Box{0, 0, (float)out.mask.w, (float)out.mask.h};
    return out;
}

Mask dilate(const Mask& m, float radius)
{
    int r = (int)std::ceil(radius);
    Mask out;
    out.w = m.w + 2 * r;
    out.h = m.h + 2 * r;
    out.a.assign((size_t)out.w * out.h, 0.f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r && best < 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    float d = std::sqrt((float)(dx * dx + dy * dy));
                    float w = clamp01(radius + 0.5f - d);
                    if (w <= 0)
                        continue;
                    best = std::max(best, m.at(x - r + dx, y - r + dy) * w);
                }
            out.a[y * out.w + x] = best;
        }
    return out;
}

Mask rotateLeft(const Mask& m)
{
    Mask out;
    out.w = m.h;
    out.h = m.w;
    out.a.assign(m.a.size(), 0.f);
    // Pixel (x, y) of the source goes to (y, w - 1 - x): the text then reads
    // from the bottom up.
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            out.a[(m.w - 1 - x) * out.w + y] = m.a[y * m.w + x];
    return out;
}

float drawText(Canvas& c, const Font& f, const std::string& text, float x, float y, const TextStyle& st)
{
    // Pixels per world unit along the letters' up direction and along the line.
    float upPx = st.vertical ? c.sx() : c.sy();
    float alongPx = st.vertical ? c.sy() : c.sx();
    float emPx = st.capHeight / f.capHeightEm() * upPx;
    float xScale = alongPx / upPx * st.stretch;
    TextImage ti = f.render(text, emPx, xScale);
    if (st.maxWidth > 0 && ti.advance / alongPx > st.maxWidth) {
        float k = st.maxWidth * alongPx / ti.advance;
        // shrink the letters' width first, then their height, so long
        // names stay tall enough to read
        float squeeze = std::max(k, 0.78f);
        float rest = k / squeeze;
        ti = f.render(text, emPx * rest, xScale * squeeze);
        emPx *= rest;
    }
    float width = ti.advance / alongPx;
    if (ti.mask.w == 0)
        return width;
    float capPx = f.capHeightEm() * emPx;
    Mask mask = ti.mask;
    // Pen origin and cap centre in mask pixels, before any rotation.
    float ox = ti.penX, oy = ti.baseline - capPx / 2;
    float startAlong = st.align == Align::Left ? 0 : (st.align == Align::Centre ? -ti.advance / 2 : -ti.advance);
    int px, py;
    if (!st.vertical) {
        px = (int)std::lround(x * c.sx() + startAlong - ox);
        py = (int)std::lround(y * c.sy() - oy);
    } else {
        mask = rotateLeft(mask);
        // After the turn, the line runs up the canvas: along = -y, up = -x.
        float nox = oy;                 // cap centre column
        float noy = (ti.mask.w - 1) - ox; // pen origin row
        px = (int)std::lround(x * c.sx() - nox);
        py = (int)std::lround(y * c.sy() - startAlong - noy);
    }
    if (st.shadowOpacity > 0 && (st.shadowDx != 0 || st.shadowDy != 0)) {
        Mask sm = st.outline > 0 ? dilate(mask, st.outline * upPx) : mask;
        int pad = st.outline > 0 ? (int)std::ceil(st.outline * upPx) : 0;
        c.stamp(sm, px - pad + (int)std::lround(st.shadowDx * c.sx()), py - pad + (int)std::lround(st.shadowDy * c.sy()),
                st.shadowColour, st.shadowOpacity);
    }
    if (st.outline > 0) {
        Mask om = dilate(mask, st.outline * upPx);
        int pad = (int)std::ceil(st.outline * upPx);
        c.stamp(om, px - pad, py - pad, st.outlineColour);
    }
    c.stamp(mask, px, py, st.colour);
    return width;
}

} // namespace picturegen
