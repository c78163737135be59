#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <new>
#include <string>

#include <SDL.h>
#include <SDL_opengl.h>

#include "ui/Pictures.h"

#include "render/RaceScene.h"
#include "ui/BmpCheck.h"
#include "files/Language.h"
#include "ui/PictureWords.h"

namespace {

// The picture is uploaded as it is (no rescaling) and kept only by its
// texture name; the image and its pixels are freed here in every case.
GLuint UploadTexture(Image* image)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed without padding, whatever the width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Kept as four bytes a texel, opaque alpha, so every blend and texture
    // mode gives the same colours as three would: Mesa's software GL draws
    // a race frame about a fifth faster from such textures on two cores
    // (bench_frame_time), the snow's picture being read at every pixel of
    // the slope.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image->data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    delete[] image->data;
    delete image;
    return name;
}

// A slot holds one texture at a time: the picture it held before is released,
// so redrawing a menu screen does not pile up texture objects.
void ReplaceTexture(unsigned int& slot, Image* image)
{
    const GLuint name = UploadTexture(image);
    if (slot != 0) {
        const GLuint old = slot;
        glDeleteTextures(1, &old);
    }
    slot = name;
}

const char* TitleFor(const std::string& screen)
{
    static const struct {
        const char* screen;
        const char* title;
    } kTitles[] = {
        {"MAIN", "screens/title00.bmp"},
        {"CREDITS", "screens/title05.bmp"},
        {"TRAINING", "screens/title01.bmp"},
        {"SINGLE_RACE", "screens/title02.bmp"},
        {"WORLD_CUP", "screens/title03.bmp"},
        {"WORLD_CUP_MAIN", "screens/title03.bmp"},
        {"WORLD_CUP_INFO", "screens/title03.bmp"},
        {"RACE_INFO", "screens/title06.bmp"},
        {"TIME_RUN", "screens/title04.bmp"},
        {"TIME_RUN_INFO", "screens/title04.bmp"},
        {"FIRST_RUN_FINISHED", "screens/title07.bmp"},
        {"RACE_FINISHED", "screens/title08.bmp"},
        {"WORLD_CUP_OVERALL", "screens/title09.bmp"},
        {"WORLD_CUP_FINISHED", "screens/title10.bmp"},
        {"RACE_RESULTS", "screens/title11.bmp"},
        {"RACE_VICTORY", "screens/title08.bmp"},
        {"WORLDCUP_VICTORY", "screens/title10.bmp"},
        {"OPTIONS", "screens/title12.bmp"},
    };
    for (const auto& entry : kTitles) {
        if (screen == entry.screen)
            return entry.title;
    }
    return "screens/title00.bmp";
}

} // namespace

// The caller owns the result: delete[] its data, then delete the image.
Image* CPictures::LoadImageFile(const char* path)
{
    if (!path)
        return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file)
        return nullptr;
    // A damaged header could make the decoder reserve gigabytes for a few
    // bytes of file: such a picture is refused like a missing one.
    unsigned char head[bmpcheck::kHeaderBytes];
    const size_t headBytes = SDL_RWread(file, head, 1, sizeof head);
    const Sint64 fileBytes = SDL_RWsize(file);
    if (fileBytes < 0 || !bmpcheck::HeaderIsSane(head, headBytes, static_cast<uint64_t>(fileBytes))
        || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
        SDL_RWclose(file);
        return nullptr;
    }

    SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
    if (!loaded)
        return nullptr;  // not a BMP, or cut short: the game goes on without it
    // 24-bit pictures (all of the game's) are taken as they come; any other
    // depth goes through SDL's converter first.
    const Uint32 format = loaded->format->format;
    SDL_Surface* source = loaded;
    if (format != SDL_PIXELFORMAT_BGR24 && format != SDL_PIXELFORMAT_RGB24) {
        source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        if (!source)
            return nullptr;
    }
    const bool swap = source->format->format == SDL_PIXELFORMAT_BGR24;

    // Short of memory for the copy, the picture is simply missing.
    const size_t rowBytes = static_cast<size_t>(source->w) * 3;
    Image* image = new (std::nothrow) Image;
    unsigned char* data = image ? new (std::nothrow) unsigned char[rowBytes * static_cast<size_t>(source->h) + 1]
                                : nullptr;
    if (!data) {
        delete image;
        SDL_FreeSurface(source);
        return nullptr;
    }
    image->width = source->w;
    image->height = source->h;
    image->data = data;
    SDL_LockSurface(source);
    const unsigned char* pixels = static_cast<const unsigned char*>(source->pixels);
    for (int row = 0; row < source->h; ++row) {
        // OpenGL wants the bottom row first; the surface has the top row first.
        const unsigned char* from = pixels + static_cast<size_t>(source->h - 1 - row) * source->pitch;
        unsigned char* to = image->data + static_cast<size_t>(row) * rowBytes;
        if (!swap) {
            std::memcpy(to, from, rowBytes);
            continue;
        }
        for (size_t i = 0; i < rowBytes; i += 3) {
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
        }
    }
    SDL_UnlockSurface(source);
    SDL_FreeSurface(source);
    return image;
}

bool CPictures::LoadTextures()
{
    bool any = false;
    m_wordsLanguage = tovrel::ShownLanguage();
    for (int n = 0; n <= 63; ++n) {
        const std::string path = "textures/texture" + std::to_string(n) + ".bmp";
        // A picture with words, in the language shown where the game has it.
        Image* image = nullptr;
        if (m_wordsLanguage != "en" &&
            std::find(std::begin(kWordedTextures), std::end(kWordedTextures), n) != std::end(kWordedTextures))
            image = LoadImageFile(("textures/" + m_wordsLanguage + "/texture" + std::to_string(n) + ".bmp").c_str());
        if (!image)
            image = LoadImageFile(path.c_str());
        if (!image)
            continue;
        unsigned int slot = m_look.m_textures[n];
        ReplaceTexture(slot, image);
        m_look.m_textures[n] = slot;
        any = true;
    }
    return any;
}

void CPictures::LoadTexturesOnce()
{
    if (m_loaded)
        return;
    m_loaded = true;
    LoadTextures();
}

bool CPictures::LoadBackground(const char* path)
{
    Image* image = LoadImageFile(path);
    if (!image)
        return false;
    ReplaceTexture(m_backTexture, image);
    return true;
}

bool CPictures::LoadTitle(const char* path)
{
    Image* image = LoadImageFile(path);
    if (!image)
        return false;
    ReplaceTexture(m_titleTexture, image);
    return true;
}

void CPictures::DrawBackground(const std::string& screen)
{
    // The language changes on a menu screen: the race pictures with words
    // follow it before the next run.
    if (m_loaded && m_wordsLanguage != tovrel::ShownLanguage())
        LoadTextures();
    glColor3f(1.0f, 1.0f, 1.0f);
    const char* title = TitleFor(screen);
    LoadBackground("screens/back01.bmp");
    // The title in the language shown (screens/de/title02.bmp), where the
    // game has it; the English picture otherwise.
    const std::string shown = tovrel::ShownLanguage();
    if (shown == "en" || !LoadTitle(("screens/" + shown + "/" + (title + 8)).c_str()))
        LoadTitle(title);

    glPushMatrix();
    glEnable(GL_TEXTURE_2D);

    glBindTexture(GL_TEXTURE_2D, m_backTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-35.0f, -25.0f, 0.0f);
    glTexCoord2f(3.0f, 0.0f);
    glVertex3f(35.0f, -25.0f, 0.0f);
    glTexCoord2f(3.0f, 8.0f);
    glVertex3f(35.0f, 25.0f, 0.0f);
    glTexCoord2f(0.0f, 8.0f);
    glVertex3f(-35.0f, 25.0f, 0.0f);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, m_titleTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-12.0f, 16.0f, 0.1f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(12.0f, 16.0f, 0.1f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(12.0f, 20.0f, 0.1f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-12.0f, 20.0f, 0.1f);
    glEnd();

    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glFlush();
}
