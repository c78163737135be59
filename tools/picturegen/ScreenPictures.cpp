// The menu backdrop: a background repeated 3 times across and 8 times up the
// whole view, and one title picture per screen, drawn 24 by 4 units over the
// middle of the blue title bar.
#include "Pictures.h"

#include "Noise.h"

#include "files/Language.h"
#include "ui/PictureWords.h"
#include "ui/TitleNames.h"

#include <algorithm>

namespace picturegen {

// One repeat of the background covers 70 / 3 by 50 / 8 menu units.
static const float kBackW = 70.f / 3, kBackH = 50.f / 8;

static Canvas background()
{
    Canvas c(512, 128);
    c.setWorld(kBackW, kBackH);
    // Noise periods in whole repeats on both axes keep the seams invisible.
    TileNoise clouds(101, 8, 2), drift(103, 16, 4);
    c.fillFn([&](float x, float y) {
        float u = x / kBackW, v = y / kBackH;
        float n = clouds.fbm(u * 8, v * 2, 4);
        float d = drift.at(u * 16, v * 4);
        float k = clamp01(0.15f + 0.9f * (n - 0.3f) + 0.12f * (d - 0.5f));
        return mix(rgb(0.05f, 0.1f, 0.25f), rgb(0.16f, 0.28f, 0.5f), k);
    });
    // faint diagonal ski tracks running across the tile edge to edge: the
    // slope over a repeat is chosen so a track leaves one side where it enters the next
    for (int i = 0; i < 3; ++i) {
        float y0 = kBackH * (0.15f + 0.33f * i);
        float slope = kBackH / kBackW; // one tile height per tile width
        c.paint(Box{0, -kBackH, kBackW, 2 * kBackH},
                [=](float x, float y) {
                    float yy = y0 + slope * x;
                    float d = std::fabs(std::fmod(y - yy + 10 * kBackH, kBackH));
                    d = std::min(d, kBackH - d);
                    return (d > 0.06f && d < 0.14f) || (d > 0.26f && d < 0.34f);
                },
                [](float, float) { return rgb(0.35f, 0.5f, 0.8f); }, 0.18f);
    }
    // snowflakes may cross an edge: drawn again on the far side
    c.setWrap(true);
    Rng rng(11);
    for (int i = 0; i < 14; ++i) {
        float x = rng.range(0, kBackW), y = rng.range(0, kBackH), r = rng.range(0.35f, 1.0f);
        drawSnowflake(c, x, y, r, rgb(0.75f, 0.85f, 1.f), rng.range(0.12f, 0.3f), rng.range(0, 1));
    }
    return c;
}

static Canvas title(const Font& font, const std::string& text, bool gameName)
{
    const float W = 24, H = 4;
    Canvas c(512, 128);
    c.setWorld(W, H);
    // The bar behind is the menu's blue; the plate sits in it with a rim.
    c.fillFn([](float, float y) { return mix(rgb(0.f, 0.47f, 0.95f), rgb(0.f, 0.3f, 0.75f), y / 4); });
    fillRoundRect(c, 0.15f, 0.2f, W - 0.15f, H - 0.2f, 0.7f, rgb(0.75f, 0.88f, 1.f));
    c.paint(Box{0.3f, 0.35f, W - 0.3f, H - 0.35f},
            [&](float x, float y) {
                float r = 0.56f, x0 = 0.3f, y0 = 0.35f, x1 = W - 0.3f, y1 = H - 0.35f;
                float qx = std::max({x0 + r - x, 0.f, x - (x1 - r)});
                float qy = std::max({y0 + r - y, 0.f, y - (y1 - r)});
                return x >= x0 && x < x1 && y >= y0 && y < y1 && qx * qx + qy * qy <= r * r;
            },
            [](float, float y) {
                return y < 2 ? mix(rgb(0.1f, 0.3f, 0.7f), rgb(0.04f, 0.16f, 0.45f), y / 2)
                             : mix(rgb(0.02f, 0.1f, 0.32f), rgb(0.05f, 0.2f, 0.5f), (y - 2) / 1.65f);
            });
    // mountains along the foot of the plate, as on the boards at the start
    c.paint(Box{0.3f, 2.2f, W - 0.3f, H - 0.35f},
            [&](float x, float y) {
                float ridge = 3.05f - 0.35f * std::fabs(std::sin(x * 0.9f)) - 0.25f * std::fabs(std::sin(x * 0.37f + 1));
                return y > ridge && y < H - 0.35f && x > 0.6f && x < W - 0.6f;
            },
            [](float, float) { return rgb(0.12f, 0.3f, 0.62f); }, 0.7f);
    for (int s : {-1, 1}) {
        float cx = W / 2 + s * (W / 2 - 1.6f);
        drawSnowflake(c, cx, H / 2, 1.0f, rgb(0.85f, 0.93f, 1.f), 0.95f);
    }
    TextStyle st;
    st.capHeight = gameName ? 2.3f : 1.7f;
    st.maxWidth = W - 6.6f;
    st.colour = grey(0.98f);
    st.shadowDx = 0.14f;
    st.shadowDy = 0.14f;
    st.shadowColour = rgb(0, 0.02f, 0.12f);
    st.shadowOpacity = 0.85f;
    if (gameName) {
        st.outline = 0.08f;
        st.outlineColour = rgb(0.02f, 0.1f, 0.35f);
        st.stretch = 1.15f;
    }
    drawText(c, font, text, W / 2, H / 2, st);
    return c;
}

void addScreenPictures(std::vector<Picture>& out, const Font& font)
{
    Picture back;
    back.file = "screens/back01.bmp";
    back.label = "back01";
    back.image = background();
    back.aspect = kBackW / kBackH;
    out.push_back(std::move(back));

    // Screen names in the order of the title files.
    for (int i = 0; i < 13; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "screens/title%02d.bmp", i);
        Picture p;
        p.file = file;
        p.label = std::string(file + 8, 7) + " " + kTitleNames[i];
        p.image = title(font, kTitleNames[i], i == 0);
        p.aspect = 6;
        out.push_back(std::move(p));
    }
}

namespace {
const tovrel::CCatalogue* g_words = nullptr;
}

void setPictureWords(const void* catalogue) { g_words = static_cast<const tovrel::CCatalogue*>(catalogue); }

std::string pictureWord(const char* english)
{
    const char* words = g_words ? g_words->Find(english) : nullptr;
    return words ? words : english;
}

void addTranslatedTextures(std::vector<Picture>& out, const Font& font, const std::string& localeDir)
{
    for (const tovrel::LanguageName& language : tovrel::ShippedLanguages()) {
        if (std::string(language.code) == "en")
            continue;
        tovrel::CCatalogue catalogue;
        catalogue.Load(localeDir + "/" + language.code + "/LC_MESSAGES/tovrel.mo");
        setPictureWords(&catalogue);
        std::vector<Picture> all;
        addRaceTextures(all, font);
        addVictoryPictures(all, font);
        setPictureWords(nullptr);
        for (Picture& p : all) {
            const int n = std::stoi(p.file.substr(16));  // "textures/texture" + N + ".bmp"
            if (std::find(std::begin(kWordedTextures), std::end(kWordedTextures), n) == std::end(kWordedTextures))
                continue;
            p.file = "textures/" + std::string(language.code) + "/texture" + std::to_string(n) + ".bmp";
            out.push_back(std::move(p));
        }
    }
}

void addTranslatedTitles(std::vector<Picture>& out, const Font& font, const std::string& localeDir)
{
    // Every shipped language's words, in the same look, in screens/<code>/.
    // The game's name is the same in all of them and stays in screens/.
    for (const tovrel::LanguageName& language : tovrel::ShippedLanguages()) {
        if (std::string(language.code) == "en")
            continue;
        tovrel::CCatalogue catalogue;
        catalogue.Load(localeDir + "/" + language.code + "/LC_MESSAGES/tovrel.mo");
        for (int i = 1; i < 13; ++i) {
            const char* words = catalogue.Find(kTitleNames[i]);
            char file[40];
            std::snprintf(file, sizeof file, "screens/%s/title%02d.bmp", language.code, i);
            Picture p;
            p.file = file;
            p.label = std::string(language.code) + " " + (words ? words : kTitleNames[i]);
            p.image = title(font, words ? words : kTitleNames[i], false);
            p.aspect = 6;
            out.push_back(std::move(p));
        }
    }
}

} // namespace picturegen
