// The first screen played through the real window: the main menu as drawn,
// buttons acting on release, the mode buttons, the credits and back, "Quit",
// the Help menu with its About box, and names typed through the frame.
#include <cstdio>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "screens/MainMenu.h"
#include "Driver.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::Rgb;

// A dark background, titles of their own colours, a click and a music track.
DriverOptions MenuFixtures()
{
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        auto plain = [](Rgb c) { return [c](int, int) { return c; }; };
        tovrel::test::WriteBmp(folder + "/screens/back01.bmp", 16, 16, plain(Rgb{40, 40, 40}));
        tovrel::test::WriteBmp(folder + "/screens/title00.bmp", 16, 4, plain(Rgb{250, 200, 0}));
        tovrel::test::WriteBmp(folder + "/screens/title01.bmp", 16, 4, plain(Rgb{0, 200, 250}));
        tovrel::test::WriteBmp(folder + "/screens/title05.bmp", 16, 4, plain(Rgb{200, 0, 250}));
        tovrel::test::WriteWav(folder + "/sound/click.wav", 100);
        tovrel::test::WriteOgg(folder + "/music/music01.ogg", 1000);
        tovrel::test::WriteOgg(folder + "/music/music02.ogg", 1000);
        tovrel::test::WriteOgg(folder + "/music/music03.ogg", 1000);
        tovrel::test::WriteOgg(folder + "/music/music04.ogg", 1000);
    };
    return options;
}

int Brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }

class MainMenu : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Ok()); }

    // The pixel half a unit inside a widget's top-left corner, where the face
    // has the widget's own colour (raised) or that colour - 0.25 (pressed).
    Rgb CornerOf(int index)
    {
        const CMessageBox& box = game.Screens().Shown()[index];
        int x = 0, y = 0;
        game.View().MenuToPoint(box.m_x + 0.5f, box.m_y - 0.5f, x, y);
        return game.ReadPixel(x, y);
    }

    Rgb AtMenu(float mx, float my)
    {
        int x = 0, y = 0;
        game.View().MenuToPoint(mx, my, x, y);
        return game.ReadPixel(x, y);
    }

    void BackToMain()
    {
        game.Doc().m_screen = "MAIN";
        game.Doc().m_layoutPending = true;
        game.Paint();
    }

    Driver game{MenuFixtures()};
};

TEST_F(MainMenu, FirstFrameShowsBannerTitleButtonsAndCreditLineWithMusic)
{
    EXPECT_EQ(game.Doc().m_screen, "MAIN");
    const Rgb banner = AtMenu(-25, 18);  // the banner reaches past the view's edges
    EXPECT_LT(banner.r, 20);
    EXPECT_NEAR(banner.g, 120, 20);
    EXPECT_GT(banner.b, 220);
    const Rgb title = AtMenu(0, 18);
    EXPECT_NEAR(title.r, 250, 4);
    EXPECT_NEAR(title.g, 200, 4);
    EXPECT_LT(title.b, 5);

    // Five magenta buttons fading down the column.
    int previous = 256;
    for (int index : {10, 20, 30, 35, 40}) {
        const Rgb c = CornerOf(index);
        EXPECT_EQ(c.g, 0) << "widget " << index;
        EXPECT_NEAR(c.r, c.b, 3) << "widget " << index;
        EXPECT_LT(c.r, previous) << "widget " << index;
        EXPECT_GT(c.r, 130) << "widget " << index;
        previous = c.r;
    }
    const Rgb credit = AtMenu(-20, -19.3f);
    EXPECT_GT(credit.r, 230);
    EXPECT_GT(credit.b, 230);
    const Rgb background = AtMenu(-25, 5);
    EXPECT_NEAR(background.r, 40, 3);

    EXPECT_EQ(game.Widget(CMainScreen::kCreditLine).m_text, "Game by the Tovrel team");
    // The credit line can be read: its letters are far darker than its bar.
    int dark = 0;
    for (float mx = -8.0f; mx < 8.0f; mx += 0.1f)
        for (float my = -19.2f; my > -20.8f; my -= 0.1f)
            dark += Brightness(AtMenu(mx, my)) < 120;
    EXPECT_GT(dark, 100) << "no dark letters on the credit line's bar";
    EXPECT_TRUE(game.Doc().m_musicOn);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(MainMenu, ButtonShowsPressedWhileHeldAndActsOnRelease)
{
    int x = 0, y = 0;
    ASSERT_TRUE(game.WidgetPoint(10, x, y));
    const Rgb raised = CornerOf(10);
    game.PressLeft(x, y);
    EXPECT_EQ(game.Doc().m_screen, "MAIN") << "a push button waits for the release";
    EXPECT_TRUE(game.Screens().Shown()[10].m_pressed);
    const Rgb pressed = CornerOf(10);
    EXPECT_LT(pressed.r, raised.r - 50) << "sunken look while held";

    game.ReleaseLeft(x, y);
    EXPECT_EQ(game.Doc().m_screen, "TRAINING");
    EXPECT_FALSE(game.Doc().m_layoutPending);
    EXPECT_EQ(game.FindWidget("Single Race"), -1) << "the frame after the release shows the next screen";
    const Rgb title = AtMenu(0, 18);
    EXPECT_NEAR(title.b, 250, 4) << "with its own title";
}

TEST_F(MainMenu, ModeButtonsSwitchToTheirScreens)
{
    const struct {
        const char* button;
        const char* screen;
    } cases[] = {
        {"Training", "TRAINING"},
        {"Single Race", "SINGLE_RACE"},
        {"World Cup", "WORLD_CUP"},
        {"Time Run", "TIME_RUN"},
    };
    for (const auto& c : cases) {
        BackToMain();
        ASSERT_TRUE(game.ClickText(c.button)) << c.button;
        EXPECT_EQ(game.Doc().m_screen, c.screen);
        EXPECT_EQ(game.FindWidget("Quit"), -1) << c.screen;
        EXPECT_FALSE(game.Doc().m_mouseDown);
    }
}

TEST_F(MainMenu, CreditsAndBackToTheMainMenuLaidOutAfresh)
{
    ASSERT_TRUE(game.ClickText("Credits"));
    EXPECT_EQ(game.Doc().m_screen, "CREDITS");
    const Rgb heading = CornerOf(10);
    EXPECT_EQ(heading.r, 0);
    // Half a unit into a label two units high the face has darkened a little;
    // the green itself is the one dark enough for white letters.
    EXPECT_NEAR(heading.g, 125, 8);
    EXPECT_NEAR(heading.b, 60, 8);
    const Rgb entry = CornerOf(12);
    EXPECT_NEAR(entry.b, 93, 8);
    // Real credits: the libraries the game is built with, each with its
    // licence, and no address that reaches nobody.
    std::string credits;
    for (const CMessageBox& box : game.Screens().ShownSet())
        credits += box.m_text + "\n";
    for (const char* named : {"SDL2: zlib", "SDL_mixer: zlib", "FreeType: FTL", "fontconfig: MIT",
                              "Liberation: OFL", "Mesa: MIT"})
        EXPECT_NE(credits.find(named), std::string::npos) << named;
    EXPECT_EQ(credits.find("example"), std::string::npos) << credits;
    EXPECT_NEAR(AtMenu(0, 18).r, 200, 4) << "the credits title";

    // A click where "Quit" was does nothing here.
    int x = 0, y = 0;
    game.View().MenuToPoint(0, -13.5f, x, y);
    game.Click(x, y);
    EXPECT_EQ(game.Doc().m_screen, "CREDITS");

    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    EXPECT_EQ(game.Doc().m_screen, "MAIN");
    for (int index : {10, 20, 30, 35, 40})
        EXPECT_FALSE(game.Screens().Shown()[index].m_pressed);
    EXPECT_GT(CornerOf(10).r, 190) << "raised, not sunken";
}

TEST_F(MainMenu, HelpMenuOpensTheAboutBoxWhichIsModal)
{
    const SDL_Rect help = CMainFrame::HelpRect();
    game.ClickWindow(help.x + help.w / 2, help.y + help.h / 2);
    ASSERT_TRUE(game.Frame().MenuOpen());
    const SDL_Rect item = CMainFrame::MenuItemRect();
    const Rgb highlight = game.ReadWindowPixel(item.x + 5, item.y + 5);
    EXPECT_GT(highlight.b, 90);
    EXPECT_LT(highlight.r, 30);

    game.ClickWindow(item.x + item.w / 2, item.y + item.h / 2);
    EXPECT_FALSE(game.Frame().MenuOpen());
    ASSERT_TRUE(game.Frame().AboutOpen());
    const SDL_Rect about = game.Frame().AboutRect();
    const Rgb titleBar = game.ReadWindowPixel(about.x + about.w - 20, about.y + 8);
    EXPECT_GT(titleBar.b, 90);
    EXPECT_LT(titleBar.r, 30);
    int dark = 0;  // the version line is black text on the grey box
    for (int y = about.y + 40; y < about.y + 70; ++y)
        for (int x = about.x + 70; x < about.x + 250; ++x)
            dark += game.ReadWindowPixel(x, y).r < 60;
    EXPECT_GT(dark, 50);

    // Modal: the menu underneath takes no clicks and no keys.
    ASSERT_TRUE(game.ClickText("Credits"));
    EXPECT_EQ(game.Doc().m_screen, "MAIN");
    EXPECT_FALSE(game.Doc().m_mouseDown);

    const SDL_Rect ok = game.Frame().AboutOkRect();
    game.ClickWindow(ok.x + ok.w / 2, ok.y + ok.h / 2);
    EXPECT_FALSE(game.Frame().AboutOpen());
    ASSERT_TRUE(game.ClickText("Credits"));
    EXPECT_EQ(game.Doc().m_screen, "CREDITS");
}

TEST_F(MainMenu, AboutBoxClosesWithEnterAndTheMenuWithEscape)
{
    const SDL_Rect help = CMainFrame::HelpRect();
    game.ClickWindow(help.x + 5, help.y + 5);
    game.KeySym(SDLK_ESCAPE);
    EXPECT_FALSE(game.Frame().MenuOpen());
    game.ClickWindow(help.x + 5, help.y + 5);
    game.KeySym(SDLK_RETURN);
    EXPECT_TRUE(game.Frame().AboutOpen());
    game.KeySym(SDLK_RETURN);
    EXPECT_FALSE(game.Frame().AboutOpen());
    // A click on the strip outside "Help" is nobody's.
    game.ClickWindow(300, 5);
    EXPECT_FALSE(game.Frame().MenuOpen());
    EXPECT_FALSE(game.Doc().m_mouseDown);
}

// The credits have a button of their own, which the keys reach with the
// focus frame whole round it: yellow on every side, all of it inside the
// view and over no other widget. The credit line is a label the keys skip.
TEST_F(MainMenu, CreditsButtonTakesTheFocusWithItsFrameWhole)
{
    CTovrelDoc& doc = game.Doc();
    const int credits = game.FindWidget("Credits");
    ASSERT_GT(credits, 0);
    for (int tab = 0; tab < 20 && game.Screens().m_focus != credits; ++tab) {
        game.KeySym(SDLK_TAB);
        ASSERT_NE(game.Screens().m_focus, 90) << "the credit line took the focus";
    }
    ASSERT_EQ(game.Screens().m_focus, credits);

    const CMessageBox& box = game.Screens().Shown()[credits];
    int left = 0, top = 0, right = 0, bottom = 0;
    game.View().MenuToPoint(box.m_x, box.m_y, left, top);
    game.View().MenuToPoint(box.m_x + box.m_width, box.m_y - box.m_height, right, bottom);
    const auto yellow = [&](int x, int y) {
        const Rgb c = game.ReadPixel(x, y);
        return c.r > 200 && c.g > 200 && c.b < 80;
    };
    // Every pixel of a ring two pixels outside the box.
    int missing = 0;
    for (int x = left - 2; x <= right + 2; ++x)
        missing += (yellow(x, top - 2) ? 0 : 1) + (yellow(x, bottom + 2) ? 0 : 1);
    for (int y = top - 2; y <= bottom + 2; ++y)
        missing += (yellow(left - 2, y) ? 0 : 1) + (yellow(right + 2, y) ? 0 : 1);
    EXPECT_EQ(missing, 0) << "the focus frame is cut";
    EXPECT_GE(top - 4, 0);
    EXPECT_LT(bottom + 4, game.View().m_height);
    EXPECT_LT(right + 4, game.View().m_width);
    for (int other = 1; other < kWidgetCount; ++other) {
        const CMessageBox& o = game.Screens().Shown()[other];
        if (other == credits || !(o.m_width > 0.0f))
            continue;
        const bool apart = o.m_x > box.m_x + box.m_width + 0.35f || o.m_x + o.m_width < box.m_x - 0.35f ||
                           o.m_y - o.m_height > box.m_y + 0.35f || o.m_y < box.m_y - box.m_height - 0.35f;
        EXPECT_TRUE(apart || other == 1) << "widget " << other << " \"" << o.m_text << "\" under the frame";
    }

    game.KeySym(SDLK_RETURN);
    EXPECT_EQ(doc.m_screen, "CREDITS");
}

// Help from the keyboard: F1 opens the About box at once, F10 and Alt+H the
// Help menu of the strip; not while a run is under way.
TEST_F(MainMenu, HelpFromTheKeyboard)
{
    CMainFrame& frame = game.Frame();
    CTovrelDoc& doc = game.Doc();
    const auto aboutDrawn = [&] {
        const SDL_Rect about = frame.AboutRect();
        const Rgb titleBar = game.ReadWindowPixel(about.x + about.w - 20, about.y + 8);
        return titleBar.b > 90 && titleBar.r < 30;
    };

    game.KeySym(SDLK_F1);
    ASSERT_TRUE(frame.AboutOpen());
    EXPECT_TRUE(aboutDrawn());
    game.KeySym(SDLK_RETURN);
    EXPECT_FALSE(frame.AboutOpen());
    EXPECT_EQ(doc.m_screen, "MAIN") << "Enter closed the box and pressed nothing";

    game.KeySym(SDLK_F10);
    ASSERT_TRUE(frame.MenuOpen());
    const SDL_Rect item = CMainFrame::MenuItemRect();
    const Rgb highlight = game.ReadWindowPixel(item.x + 5, item.y + 5);
    EXPECT_TRUE(highlight.b > 90 && highlight.r < 30) << "the menu is drawn open";
    game.KeySym(SDLK_RETURN);
    EXPECT_FALSE(frame.MenuOpen());
    EXPECT_TRUE(frame.AboutOpen());
    game.KeySym(SDLK_ESCAPE);
    EXPECT_FALSE(frame.AboutOpen());

    game.KeySym(SDLK_h, KMOD_LALT);
    EXPECT_TRUE(frame.MenuOpen());
    game.KeySym(SDLK_F10);
    EXPECT_FALSE(frame.MenuOpen()) << "F10 closes the menu it opened";
    game.KeySym(SDLK_h, KMOD_LALT);
    game.KeySym(SDLK_ESCAPE);
    EXPECT_FALSE(frame.MenuOpen());
    EXPECT_EQ(doc.m_screen, "MAIN");

    // Waiting at the start of a Training run F1 still opens the box, and
    // Escape closes it without leaving the start; under way it does nothing.
    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(game.ClickText("Start Training"));
    ASSERT_TRUE(doc.m_race.m_raceActive);
    game.KeySym(SDLK_F1);
    EXPECT_TRUE(frame.AboutOpen());
    game.KeySym(SDLK_ESCAPE);
    EXPECT_FALSE(frame.AboutOpen());
    EXPECT_TRUE(doc.m_race.m_raceActive);
    game.Key(kKeyEnter);
    ASSERT_FALSE(doc.m_race.m_waitingForStart);
    for (SDL_Keycode key : {SDLK_F1, SDLK_F10}) {
        game.KeySym(key);
        EXPECT_FALSE(frame.AboutOpen()) << SDL_GetKeyName(key);
        EXPECT_FALSE(frame.MenuOpen()) << SDL_GetKeyName(key);
    }
    game.KeySym(SDLK_h, KMOD_LALT);
    EXPECT_FALSE(frame.MenuOpen());
}

TEST_F(MainMenu, NamesTypedThroughTheFrameKeepToNameCharacters)
{
    CTovrelDoc& doc = game.Doc();
    doc.m_screen = "NAME_TEST";
    doc.m_layoutPending = false;
    game.ClearWidgets();
    CMessageBox& field = game.Screens().Shown()[50];
    field.SetPosition(-10, 5);
    field.SetSize(20, 2);
    field.SetColor(0, 0, 0.5f);
    field.SetTextColor(1, 1, 1);
    field.m_clickable = true;
    field.m_flat = true;
    field.m_textEntry = true;
    ASSERT_TRUE(game.ClickWidget(50));
    EXPECT_EQ(field.m_text, "|");
    game.Type("o'neil-jr.");
    game.KeySym(SDLK_COMMA);
    game.KeySym(SDLK_SEMICOLON);
    game.KeySym(SDLK_LSHIFT);
    game.KeySym(SDLK_KP_4);
    EXPECT_EQ(field.m_text, "O'NEIL-JR.4|");
    game.Key(kKeyBackspace);
    game.Key(kKeyEnter);
    EXPECT_EQ(field.m_text, "O'NEIL-JR.");
    EXPECT_FALSE(field.m_pressed);
}

// Started in a child by the test below; never run on its own.
TEST(QuitChild, DISABLED_ClickQuit)
{
    Driver game(MenuFixtures());
    int x = 0, y = 0;
    ASSERT_TRUE(game.WidgetPoint(40, x, y));
    game.PressLeft(x, y);
    std::printf("HELD WITH %d FRAMES\n", game.Paints());
    std::fflush(stdout);
    game.ReleaseLeft(x, y);
    std::printf("STILL RUNNING AFTER %d FRAMES\n", game.Paints());
}

TEST(Quit, EndsTheProcessAtOnceWithStatusZero)
{
    const tovrel::test::ChildResult child = tovrel::test::RunTestInChild(
        "QuitChild.DISABLED_ClickQuit", {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(child.status, 0);
    EXPECT_NE(child.output.find("HELD WITH 2 FRAMES"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("STILL RUNNING"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("PASSED"), std::string::npos) << "ended inside the frame, not by the test";
}

} // namespace
