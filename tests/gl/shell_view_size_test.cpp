// The view at sizes other than the designed one: the font is built for the
// height the view is drawn at, so text keeps its size and place in its boxes;
// fullscreen (F11, Alt+Enter) keeps the menus' designed shape between black
// bars and is remembered in the player's settings file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Driver.h"
#include "files/PlayerFiles.h"
#include "files/Settings.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TempDir;
namespace fs = std::filesystem;

DriverOptions Bare()
{
    DriverOptions options;
    options.copyGame = false;
    return options;
}

// Where the white text of a widget is, relative to the widget as drawn:
// its middle as a fraction of the widget's width from the widget's middle,
// and its height as a fraction of the widget's height.
struct TextPlace {
    int pixels = 0;
    double offset = 0;
    double height = 0;
};

TextPlace MeasureText(Driver& game, int index)
{
    const CMessageBox& box = game.Screens().Shown()[index];
    int left = 0, top = 0, right = 0, bottom = 0;
    game.View().MenuToPoint(box.m_x, box.m_y, left, top);
    game.View().MenuToPoint(box.m_x + box.m_width, box.m_y - box.m_height, right, bottom);
    int minX = right, maxX = left, minY = bottom, maxY = top;
    TextPlace place;
    for (int y = top + 1; y < bottom - 1; ++y) {
        for (int x = left + 1; x < right - 1; ++x) {
            const tovrel::test::Rgb c = game.ReadPixel(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) {
                ++place.pixels;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (place.pixels == 0)
        return place;
    place.offset = ((minX + maxX) / 2.0 - (left + right) / 2.0) / (right - left);
    place.height = static_cast<double>(maxY - minY + 1) / (bottom - top);
    return place;
}

TEST(ViewSize, TextScalesWithTheViewAndStaysInItsPlace)
{
    Driver game(Bare());
    ASSERT_TRUE(game.Ok());
    ASSERT_EQ(game.Doc().m_screen, "MAIN");
    EXPECT_EQ(game.View().FontCell(), 18);
    const int training = game.FindWidget("Training");
    ASSERT_GE(training, 0);
    const TextPlace designed = MeasureText(game, training);
    ASSERT_GT(designed.pixels, 40) << "no text found on the button";

    // The headless surface keeps its first size: only smaller views read back.
    const struct {
        int w, h, cell;
    } sizes[] = {{395, 276, 9}, {600, 420, 14}, {700, 360, 12}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        SDL_SetWindowSize(game.Frame().Window(), s.w, s.h + kMenuStripHeight);
        game.Pump();
        ASSERT_EQ(game.View().m_height, s.h);
        EXPECT_EQ(game.View().FontCell(), s.cell);
        game.Paint();
        const TextPlace scaled = MeasureText(game, training);
        ASSERT_GT(scaled.pixels, 10);
        EXPECT_NEAR(scaled.offset, designed.offset, 0.03) << "text off the middle of its button";
        EXPECT_NEAR(scaled.height / designed.height, 1.0, 0.2) << "text not scaled with the button";
    }

    // Back at the designed size, the designed font.
    SDL_SetWindowSize(game.Frame().Window(), kDesignWidth, kDesignHeight + kMenuStripHeight);
    game.Pump();
    EXPECT_EQ(game.View().FontCell(), 18);
    game.Paint();
    const TextPlace again = MeasureText(game, training);
    EXPECT_EQ(again.pixels, designed.pixels);
}

// A window system moves the pointer under a window it resizes or switches
// to fullscreen: that motion is not the player's hand, and the focus frame
// a key put on a button stays there.
TEST(ViewSize, TheFocusFrameOutlastsAResizeAndAFullscreenSwitch)
{
    Driver game(Bare());
    ASSERT_TRUE(game.Ok());
    const Uint32 window = SDL_GetWindowID(game.Frame().Window());
    const auto moved = [&] {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = window;
        motion.motion.x = 300;
        motion.motion.y = 200;
        SDL_PushEvent(&motion);
        game.Pump();
    };
    for (const char* how : {"resize", "F11", "F11 back"}) {
        SCOPED_TRACE(how);
        game.KeySym(SDLK_DOWN);
        ASSERT_TRUE(game.Screens().m_focusShown);
        const int focus = game.Screens().m_focus;
        if (std::string(how) == "resize") {
            SDL_Event resized{};
            resized.type = SDL_WINDOWEVENT;
            resized.window.windowID = window;
            resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            SDL_PushEvent(&resized);
            game.Pump();
        } else {
            game.KeySym(SDLK_F11);
        }
        moved();
        EXPECT_TRUE(game.Screens().m_focusShown);
        EXPECT_EQ(game.Screens().m_focus, focus);
    }
}

class Fullscreen : public ::testing::Test {
protected:
    // A game whose player folder is this test's.
    DriverOptions OnFolder() const
    {
        DriverOptions options = Bare();
        options.playerFolder = folder.Path();
        return options;
    }

    std::string SettingsText() const { return tovrel::test::ReadBytes(folder.File("settings.ini")); }

    TempDir folder;
};

TEST_F(Fullscreen, F11AndAltEnterToggleAndTheChoiceIsRemembered)
{
    Driver game(OnFolder());
    ASSERT_TRUE(game.Ok());
    CMainFrame& frame = game.Frame();
    ASSERT_FALSE(frame.Fullscreen());

    game.KeySym(SDLK_F11);
    ASSERT_TRUE(frame.Fullscreen());
    EXPECT_EQ(frame.StripPixels(), 0) << "no menu strip in fullscreen";
    const SDL_Rect view = frame.ViewRect();
    EXPECT_EQ(game.View().m_width, view.w);
    EXPECT_EQ(game.View().m_height, view.h);
    // The menus keep the designed shape inside the screen, between bars.
    const ViewArea menu = DesignedPart(view.w, view.h);
    EXPECT_NEAR(static_cast<double>(menu.width) / menu.height, static_cast<double>(kDesignWidth) / kDesignHeight,
                0.01);
    GameSettings settings;
    ASSERT_TRUE(ReadSettings(folder.File("settings.ini"), settings));
    EXPECT_TRUE(settings.fullscreen);

    // Clicks still land on what is drawn, wherever the bars put the view.
    ASSERT_TRUE(game.ClickText("Time Run"));
    EXPECT_EQ(game.Doc().m_screen, "TIME_RUN");

    // Alt+Enter toggles back, and is not an Enter for the race.
    CRace& race = game.Doc().m_race;
    race.m_raceActive = true;
    race.m_waitingForStart = true;
    game.KeySym(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(frame.Fullscreen());
    EXPECT_TRUE(race.m_waitingForStart) << "Alt+Enter started the run";
    EXPECT_EQ(frame.ViewRect().y, frame.StripPixels());
    ASSERT_TRUE(ReadSettings(folder.File("settings.ini"), settings));
    EXPECT_FALSE(settings.fullscreen);
    race.m_raceActive = false;

    // A held F11 repeats; it must not flicker between the two.
    game.KeySym(SDLK_F11);
    game.KeySym(SDLK_F11, KMOD_NONE, true);
    EXPECT_TRUE(frame.Fullscreen());
}

TEST_F(Fullscreen, NextStartFollowsTheFileAndIgnoresADamagedOne)
{
    const struct {
        const char* file;
        bool fullscreen;
    } cases[] = {{"fullscreen=1\n", true}, {"fullscreen=0\n", false}, {"fullscreen=\x7f\x01\n", false}};
    for (const auto& c : cases) {
        tovrel::test::WriteBytes(folder.File("settings.ini"), c.file);
        Driver game(OnFolder());
        ASSERT_TRUE(game.Ok());
        EXPECT_EQ(game.Frame().Fullscreen(), c.fullscreen) << c.file;
        EXPECT_EQ(SettingsText(), c.file) << "starting up rewrites nothing";
    }
}

TEST(FullscreenWithoutPlayerFolder, TogglesButRemembersNothing)
{
    DriverOptions options = Bare();
    options.withoutPlayerFolder = true;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    game.KeySym(SDLK_F11);
    EXPECT_TRUE(game.Frame().Fullscreen());
    EXPECT_TRUE(tovrel::PlayerFile("settings.ini").empty());
    EXPECT_FALSE(fs::exists(game.Folder() + "/settings.ini"));
}

} // namespace
