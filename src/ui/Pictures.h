#pragma once
#include <string>

struct SceneLook;

// An image as the BMP loader hands it over: packed RGB rows, bottom row first.
struct Image {
    int width = 0;
    int height = 0;
    unsigned char* data = nullptr;
};

// The game's pictures in the GL context: the menu backdrop and the title of
// the screen shown, and the race pictures the scene is drawn with (put into
// the SceneLook given). A missing or damaged picture leaves its slot empty.
class CPictures {
public:
    explicit CPictures(SceneLook& look) : m_look(look) {}

    // The caller owns the result: delete[] its data, then delete the image.
    // Null for a missing, damaged or hostile file.
    static Image* LoadImageFile(const char* path);
    // textures/texture0.bmp .. texture63.bmp into the race's slots; false
    // when any of them could not be loaded.
    bool LoadTextures();
    // LoadTextures the first time only: the race pictures are loaded once,
    // when first needed or just after the first menu frame.
    void LoadTexturesOnce();
    bool Loaded() const { return m_loaded; }
    bool LoadBackground(const char* path);
    bool LoadTitle(const char* path);
    // The backdrop and the title picture of `screen`, in the menu plane.
    void DrawBackground(const std::string& screen);

    unsigned int m_backTexture = 0;
    unsigned int m_titleTexture = 0;

private:
    SceneLook& m_look;
    bool m_loaded = false;
    // The language the race pictures with words were loaded in.
    std::string m_wordsLanguage;
};
