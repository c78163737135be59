#include "app/BitmapFont.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <SDL_opengl.h>

namespace {

// The raster position is moved with empty bitmaps. They point at a byte
// rather than at nothing: Mesa drops a null bitmap from a display list,
// move and all.
const GLubyte kNoBits[1] = {0};

void MoveRaster(GLfloat dx, GLfloat dy) { glBitmap(0, 0, 0.0f, 0.0f, dx, dy, kNoBits); }

// Each list moves the raster position to the picture's lower-left corner,
// draws the picture and moves on to the next character's origin, so the
// caller's raster position works as it does for glBitmap text. The picture
// is coverage only (glDrawPixels rows bottom first, one byte a pixel);
// PrintBitmapText turns it into the raster colour.
void CompileGlyph(const FT_Bitmap& bitmap, int left, int top, float advance, unsigned int list)
{
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    glNewList(list, GL_COMPILE);
    if (width > 0 && rows > 0) {
        std::vector<unsigned char> coverage(static_cast<size_t>(width) * rows);
        for (int row = 0; row < rows; ++row) {
            const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            unsigned char* target = coverage.data() + static_cast<size_t>(rows - 1 - row) * width;
            for (int x = 0; x < width; ++x)
                target[x] = source[x];
        }
        const float dx = static_cast<float>(left);
        const float dy = static_cast<float>(top - rows);
        MoveRaster(dx, dy);
        glDrawPixels(width, rows, GL_ALPHA, GL_UNSIGNED_BYTE, coverage.data());
        MoveRaster(advance - dx, -dy);
    } else {
        MoveRaster(advance, 0.0f);
    }
    glEndList();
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

bool BuildBitmapFont(const char* pattern, int cellHeight, unsigned int base)
{
    std::string file;
    int index = 0;
    if (!FcInit() || !FindFontFile(pattern, file, index))
        return false;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool built = false;
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        // The height names the whole cell, ascent plus descent, as the
        // original font request did, not the em size.
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_CELL;
        request.width = 0;
        request.height = static_cast<FT_Long>(cellHeight) * 64;
        if (FT_Request_Size(face, &request) == 0) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            for (unsigned int code = 32; code <= 127; ++code) {
                const unsigned int list = base + (code - 32);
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
                    (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && face->glyph->bitmap.rows > 0)) {
                    // The block may be rebuilt at another size: a glyph
                    // missing now must not keep the old size's picture.
                    glNewList(list, GL_COMPILE);
                    glEndList();
                    continue;
                }
                CompileGlyph(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top, advance, list);
            }
            built = true;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return built;
}

void PrintBitmapText(int base, const char* text)
{
    if (base == 0 || text == nullptr)
        return;
    // Only codes 32 and up have lists inside the font's block of 256; a lower
    // code would call a list that belongs to someone else.
    unsigned char codes[255];
    GLsizei count = 0;
    for (size_t i = 0; text[i] != '\0' && i < sizeof codes; ++i) {
        const unsigned char code = static_cast<unsigned char>(text[i]);
        if (code >= 32)
            codes[count++] = code;
    }
    if (count == 0)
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
    // The empty pixels of a glyph's box must write no depth: the widget
    // shadow is drawn after its text, behind it, and shows around the
    // strokes.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    // Text never took its colour from a texture.
    glDisable(GL_TEXTURE_2D);

    // glBitmap puts a picture at the whole pixel below its raster position,
    // glDrawPixels at the nearest one: start on a whole pixel so that every
    // glyph lands where the 1-bit font put it (the advances are whole pixels).
    // Moving never invalidates the raster position, so a glyph whose corner
    // lies left of or below the view is clipped and the next one still draws.
    const GLfloat snapX = std::floor(position[0]) - position[0];
    const GLfloat snapY = std::floor(position[1]) - position[1];
    MoveRaster(snapX, snapY);
    glListBase(static_cast<GLuint>(base - 32));
    glCallLists(count, GL_UNSIGNED_BYTE, codes);
    MoveRaster(-snapX, -snapY);
    glPopAttrib();
}
