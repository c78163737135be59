// Race pictures and the menu backdrop loaded into textures from fixture
// pictures made here: missing and damaged files, title per screen, and no
// growth of texture objects over many menu frames.
#include <cstdio>
#include <map>
#include <string>

#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "Driver.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::Rgb;

void Picture(const std::string& path, Rgb colour, int size = 8)
{
    tovrel::test::WriteBmp(path, size, size, [colour](int, int) { return colour; });
}

// The pixel of the back buffer as the frame stands now (x, y from the top left
// of the view).
Rgb BackBufferAt(Driver& game, int x, int y)
{
    unsigned char rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, game.View().m_height - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

// Draws only the backdrop of `screen`, in the menu plane as DrawFrame does.
void DrawBackdrop(Driver& game, const std::string& screen)
{
    game.Doc().m_screen = screen;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glPushMatrix();
    glTranslatef(0, 0, -50);
    game.Doc().m_pictures.DrawBackground(game.Doc().m_screen);
    glPopMatrix();
}

// View pixels of the title's centre and of plain background below it.
constexpr int kTitleX = 395, kTitleY = 36;
constexpr int kBackX = 40, kBackY = 300;

TEST(RaceTextures, MissingAndDamagedPicturesLeaveTheirEntryEmpty)
{
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        for (int n = 0; n <= 63; ++n) {
            if (n != 5)
                Picture(folder + "/textures/texture" + std::to_string(n) + ".bmp", Rgb{n, 0, 0});
        }
        // Texture 9 is cut short: skipped quietly, the rest still load.
        const std::string nine = folder + "/textures/texture9.bmp";
        const std::string bytes = tovrel::test::ReadBytes(nine);
        tovrel::test::WriteBytes(nine, bytes.substr(0, bytes.size() / 2));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    const uint32_t* textures = game.Doc().m_look.m_textures;
    std::map<uint32_t, int> seen;
    for (int n = 0; n <= 63; ++n) {
        if (n == 5 || n == 9) {
            EXPECT_EQ(textures[n], 0u) << "entry " << n;
            continue;
        }
        EXPECT_NE(textures[n], 0u) << "entry " << n;
        EXPECT_TRUE(glIsTexture(textures[n])) << "entry " << n;
        EXPECT_EQ(seen[textures[n]]++, 0) << "entry " << n << " shares its texture";
    }
}

TEST(RaceTextures, NoPicturesAtAllIsNotAnError)
{
    DriverOptions options;
    options.copyGame = false;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    for (int n = 0; n < 64; ++n)
        EXPECT_EQ(game.Doc().m_look.m_textures[n], 0u);
    EXPECT_FALSE(game.Doc().m_pictures.LoadTextures());
    EXPECT_EQ(game.Doc().m_screen, "MAIN");
}

TEST(MenuBackdrop, ManyMenuFramesDoNotAddTextureObjects)
{
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        Picture(folder + "/textures/texture0.bmp", Rgb{9, 9, 9});
        Picture(folder + "/screens/back01.bmp", Rgb{200, 220, 255}, 16);
        Picture(folder + "/screens/title00.bmp", Rgb{255, 0, 0}, 32);
        Picture(folder + "/screens/title05.bmp", Rgb{0, 255, 0}, 32);
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    const int afterFirstFrame = tovrel::test::CountTextures();
    EXPECT_EQ(afterFirstFrame, 5) << "one race picture, the two backdrop slots and the glyphs of the two fonts";
    const unsigned int firstBack = game.Doc().m_pictures.m_backTexture;
    for (int i = 0; i < 40; ++i)
        game.Paint();
    ASSERT_TRUE(game.ClickText("Credits"));
    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    EXPECT_EQ(tovrel::test::CountTextures(), afterFirstFrame);
    EXPECT_NE(game.Doc().m_pictures.m_backTexture, firstBack) << "the slot is refilled every frame";
    EXPECT_FALSE(glIsTexture(firstBack)) << "and the old picture released";
}

TEST(MenuBackdrop, TitleFollowsTheScreenState)
{
    // Twelve titles, each a colour of its own.
    const Rgb colours[12] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 0},
                             {0, 255, 255}, {255, 0, 255}, {128, 0, 0},   {0, 128, 0},
                             {0, 0, 128},   {128, 128, 0}, {0, 128, 128}, {128, 0, 128}};
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [&colours](const std::string& folder) {
        char name[64];
        for (int i = 0; i < 12; ++i) {
            std::snprintf(name, sizeof name, "/screens/title%02d.bmp", i);
            Picture(folder + name, colours[i]);
        }
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    const struct {
        const char* screen;
        int title;
    } cases[] = {
        {"MAIN", 0},           {"CREDITS", 5},           {"TRAINING", 1},           {"SINGLE_RACE", 2},
        {"WORLD_CUP", 3},      {"WORLD_CUP_MAIN", 3},    {"WORLD_CUP_INFO", 3},     {"RACE_INFO", 6},
        {"TIME_RUN", 4},       {"TIME_RUN_INFO", 4},     {"FIRST_RUN_FINISHED", 7}, {"RACE_FINISHED", 8},
        {"WORLD_CUP_OVERALL", 9}, {"WORLD_CUP_FINISHED", 10}, {"RACE_RESULTS", 11}, {"RACE_VICTORY", 8},
        {"WORLDCUP_VICTORY", 10}, {"*RACE*", 0},         {"no such screen", 0},
    };
    for (const auto& c : cases) {
        DrawBackdrop(game, c.screen);
        const Rgb title = BackBufferAt(game, kTitleX, kTitleY);
        const Rgb want = colours[c.title];
        EXPECT_NEAR(title.r, want.r, 3) << c.screen;
        EXPECT_NEAR(title.g, want.g, 3) << c.screen;
        EXPECT_NEAR(title.b, want.b, 3) << c.screen;
    }
}

TEST(MenuBackdrop, MissingBackgroundIsPlainWhiteAndTheTitleStillShows)
{
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        Picture(folder + "/screens/title00.bmp", Rgb{255, 0, 0});
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    DrawBackdrop(game, "MAIN");
    const Rgb back = BackBufferAt(game, kBackX, kBackY);
    EXPECT_EQ(back.r + back.g + back.b, 3 * 255);
    const Rgb title = BackBufferAt(game, kTitleX, kTitleY);
    EXPECT_GT(title.r, 250);
    EXPECT_LT(title.g, 5);
}

TEST(MenuBackdrop, BackgroundIsTiledThreeAcrossAndEightUp)
{
    // A picture whose left half is black and right half white: tiled three
    // times across 70 units, so black and white alternate every 11.7 units.
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        tovrel::test::WriteBmp(folder + "/screens/back01.bmp", 16, 16,
                               [](int x, int) { return x < 8 ? Rgb{0, 0, 0} : Rgb{255, 255, 255}; });
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    DrawBackdrop(game, "MAIN");
    int changes = 0;
    int last = BackBufferAt(game, 0, kBackY).r > 128;
    for (int x = 1; x < game.View().m_width; ++x) {
        const int now = BackBufferAt(game, x, kBackY).r > 128;
        changes += now != last;
        last = now;
    }
    // 59.2 of the 70 units are in view: about five halves of a tile width
    // each, that is 5 changes of colour (give or take one at the edges).
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 6);
}

} // namespace
