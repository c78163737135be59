#include "app/BitmapFont.h"

#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <SDL_opengl.h>

namespace {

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

// glBitmap wants rows bottom first, packed to whole bytes, most significant
// bit first; FreeType's monochrome rows are top first with their own pitch.
void CompileGlyph(FT_GlyphSlot glyph, unsigned int list)
{
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    const int rowBytes = (width + 7) / 8;
    std::vector<unsigned char> packed(static_cast<size_t>(rowBytes) * rows + 1, 0);
    for (int row = 0; row < rows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        unsigned char* target = packed.data() + static_cast<size_t>(rows - 1 - row) * rowBytes;
        for (int b = 0; b < rowBytes; ++b)
            target[b] = source[b];
    }
    glNewList(list, GL_COMPILE);
    glBitmap(width, rows, static_cast<GLfloat>(-glyph->bitmap_left),
             static_cast<GLfloat>(rows - glyph->bitmap_top), static_cast<GLfloat>(glyph->advance.x) / 64.0f,
             0.0f, packed.data());
    glEndList();
}

} // namespace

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
                if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
                    (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && face->glyph->bitmap.rows > 0)) {
                    // The block may be rebuilt at another size: a glyph
                    // missing now must not keep the old size's picture.
                    glNewList(list, GL_COMPILE);
                    glEndList();
                    continue;
                }
                CompileGlyph(face->glyph, list);
            }
            built = true;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return built;
}
