// The window's place, size and maximized state kept in settings.ini for the
// next start: written once a move or resize has settled (a drag writes once,
// not at every step), or on quit when a change is still settling; read at
// start, where a place off every display and a damaged value count for
// nothing, and a size is never larger than the display. The headless display
// is 1024 x 768; the window system's events are sent as it would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include "Driver.h"
#include "files/Settings.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TempDir;

constexpr int kDisplayWidth = 1024;
constexpr int kDisplayHeight = 768;

DriverOptions OnFolder(const std::string& folder)
{
    DriverOptions options;
    options.copyGame = false;
    options.playerFolder = folder;
    return options;
}

// The window system moved the window (by the player's hand).
void Move(Driver& game, int x, int y)
{
    SDL_Window* window = game.Frame().Window();
    SDL_SetWindowPosition(window, x, y);
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.windowID = SDL_GetWindowID(window);
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    moved.window.data1 = x;
    moved.window.data2 = y;
    game.Push(moved);
}

void Send(Driver& game, Uint8 windowEvent)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(game.Frame().Window());
    event.window.event = windowEvent;
    game.Push(event);
}

// The loop's turn once the window's first settle is over: from then on the
// window's changes are the player's.
void PassFirstSettle(Driver& game)
{
    game.Frame().KeepPlaceWhenSettled(SDL_GetTicks64() + CMainFrame::kSettleMs);
}

// The loop's turn once the last change has stood still long enough.
void Settle(Driver& game)
{
    const unsigned long long due = game.Frame().PlaceDue();
    ASSERT_NE(due, 0u) << "no change waits to be kept";
    game.Frame().KeepPlaceWhenSettled(due);
    EXPECT_EQ(game.Frame().PlaceDue(), 0u);
}

class KeptWindow : public ::testing::Test {
protected:
    std::string File() const { return player.File("settings.ini"); }
    bool Written() const
    {
        struct stat info;
        return stat(File().c_str(), &info) == 0;
    }
    GameSettings Kept() const
    {
        GameSettings kept;
        EXPECT_TRUE(ReadSettings(File(), kept)) << tovrel::test::ReadBytes(File());
        return kept;
    }
    ino_t Inode() const
    {
        struct stat info;
        return stat(File().c_str(), &info) == 0 ? info.st_ino : 0;
    }

    TempDir player;
};

TEST_F(KeptWindow, ADragIsKeptOnceItSettlesNotAtEveryStep)
{
    Driver game(OnFolder(player.Path()));
    ASSERT_TRUE(game.Ok());
    CMainFrame& frame = game.Frame();
    // The window manager's own placing while the window appears is not kept.
    Move(game, 30, 40);
    PassFirstSettle(game);
    EXPECT_EQ(frame.PlaceDue(), 0u);
    EXPECT_FALSE(Written()) << "starting up wrote the window's place";

    // Thirty steps of a drag, then a resize: nothing is written while each
    // step comes within a second of the one before.
    for (int step = 0; step < 30; ++step) {
        const unsigned long long before = SDL_GetTicks64();
        Move(game, 100 + 5 * step, 80 + 2 * step);
        ASSERT_GE(frame.PlaceDue(), before + CMainFrame::kSettleMs) << "kept before the window stood still";
        frame.KeepPlaceWhenSettled(frame.PlaceDue() - 1);
        ASSERT_FALSE(Written()) << "written during the drag, at step " << step;
    }
    SDL_SetWindowSize(frame.Window(), 700, 500);
    game.Pump();
    frame.KeepPlaceWhenSettled(frame.PlaceDue() - 1);
    ASSERT_FALSE(Written());

    Settle(game);
    ASSERT_TRUE(Written());
    const WindowPlace kept = Kept().window;
    EXPECT_TRUE(kept.placed);
    EXPECT_EQ(kept.x, 100 + 5 * 29);
    EXPECT_EQ(kept.y, 80 + 2 * 29);
    EXPECT_TRUE(kept.sized);
    EXPECT_EQ(kept.width, 700);
    EXPECT_EQ(kept.height, 500);
    EXPECT_FALSE(kept.maximized);

    // Once only: the loop's later turns, and a move back to the same place,
    // write nothing again.
    const ino_t written = Inode();
    frame.KeepPlaceWhenSettled(SDL_GetTicks64() + 10 * CMainFrame::kSettleMs);
    Move(game, 245, 138);
    Settle(game);
    EXPECT_EQ(Inode(), written) << "the file was written again";
}

// Maximized, the window keeps the place and size it goes back to; fullscreen
// is kept by its own setting and leaves the window's alone.
TEST_F(KeptWindow, MaximizedAndFullscreenLeaveTheWindowsOwnPlace)
{
    Driver game(OnFolder(player.Path()));
    ASSERT_TRUE(game.Ok());
    CMainFrame& frame = game.Frame();
    PassFirstSettle(game);
    Move(game, 120, 60);
    Settle(game);

    // The window manager grows the window to the screen and says so.
    SDL_SetWindowSize(frame.Window(), kDisplayWidth, kDisplayHeight);
    Move(game, 0, 0);
    Send(game, SDL_WINDOWEVENT_MAXIMIZED);
    Settle(game);
    WindowPlace kept = Kept().window;
    EXPECT_TRUE(kept.maximized);
    EXPECT_EQ(kept.x, 120);
    EXPECT_EQ(kept.y, 60);
    EXPECT_EQ(kept.width, kDesignWidth);
    EXPECT_EQ(kept.height, kDesignHeight + kMenuStripHeight);

    SDL_SetWindowSize(frame.Window(), 800, 600);
    Move(game, 150, 70);
    Send(game, SDL_WINDOWEVENT_RESTORED);
    Settle(game);
    kept = Kept().window;
    EXPECT_FALSE(kept.maximized);
    EXPECT_EQ(kept.x, 150);
    EXPECT_EQ(kept.width, 800);

    game.KeySym(SDLK_F11);
    ASSERT_TRUE(frame.Fullscreen());
    Send(game, SDL_WINDOWEVENT_SIZE_CHANGED);
    Settle(game);
    const GameSettings all = Kept();
    EXPECT_TRUE(all.fullscreen);
    EXPECT_EQ(all.window, kept) << "the fullscreen window's size was kept as the window's";
}

// Closing the window while a change still settles keeps it; the next start
// opens the window where it was left, at its size.
TEST_F(KeptWindow, QuitKeepsASettlingChangeAndTheNextStartOpensThere)
{
    {
        Driver game(OnFolder(player.Path()));
        ASSERT_TRUE(game.Ok());
        PassFirstSettle(game);
        Move(game, 200, 90);
        SDL_SetWindowSize(game.Frame().Window(), 640, 480);
        game.Pump();
        ASSERT_FALSE(Written());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_EQ(game.App().Run(), 0);
    }
    ASSERT_TRUE(Written()) << "the change was lost on quit";
    const std::string text = tovrel::test::ReadBytes(File());
    EXPECT_NE(text.find("window_position=200,90\n"), std::string::npos) << text;
    EXPECT_NE(text.find("window_size=640x480\n"), std::string::npos) << text;

    Driver again(OnFolder(player.Path()));
    ASSERT_TRUE(again.Ok());
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(again.Frame().Window(), &x, &y);
    SDL_GetWindowSize(again.Frame().Window(), &w, &h);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 90);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(again.View().m_width, 640) << "the view follows the window it opened in";
    EXPECT_EQ(tovrel::test::ReadBytes(File()), text) << "starting up rewrote the file";
}

// Started in a child by the test below; never run on its own.
TEST(WindowPlaceChild, DISABLED_MoveAndClickQuit)
{
    const char* folder = std::getenv("TOVREL_TEST_PLAYER");
    ASSERT_NE(folder, nullptr);
    Driver game(OnFolder(folder));
    ASSERT_TRUE(game.Ok());
    PassFirstSettle(game);
    Move(game, 210, 95);
    std::printf("MOVED\n");
    std::fflush(stdout);
    game.ClickText("Quit");
    std::printf("STILL RUNNING\n");
}

TEST_F(KeptWindow, QuitButtonKeepsASettlingChange)
{
    const tovrel::test::ChildResult child = tovrel::test::RunTestInChild(
        "WindowPlaceChild.DISABLED_MoveAndClickQuit",
        {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen", "TOVREL_TEST_PLAYER=" + player.Path()});
    EXPECT_EQ(child.status, 0) << child.output;
    EXPECT_NE(child.output.find("MOVED"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("STILL RUNNING"), std::string::npos) << child.output;
    const WindowPlace kept = Kept().window;
    EXPECT_TRUE(kept.placed);
    EXPECT_EQ(kept.x, 210);
    EXPECT_EQ(kept.y, 95);
}

// What the next start makes of a kept place it cannot use: off every display,
// the window manager's choice; larger than the display, the display's size;
// damaged, as if nothing were kept. The file stays as it was.
TEST_F(KeptWindow, PlaceOffTheDisplayOrDamagedIsNotRestored)
{
    const struct {
        const char* file;
        int width, height;  // the window opened
        bool atKeptPlace;   // at (300, 200)
    } cases[] = {
        {"window_position=300,200\nwindow_size=700x500\n", 700, 500, true},
        {"window_position=300,200\nwindow_size=700x500\nwindow_maximized=1\n", 700, 500, true},
        {"window_position=5000,200\nwindow_size=700x500\n", 700, 500, false},
        {"window_position=300,-900\n", kDesignWidth, kDesignHeight + kMenuStripHeight, false},
        // As large as the display, from its corner.
        {"window_position=300,200\nwindow_size=3000x2000\n", kDisplayWidth, kDisplayHeight, false},
        {"window_position=300;200\nwindow_size=7x5\n", kDesignWidth, kDesignHeight + kMenuStripHeight, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        tovrel::test::WriteBytes(File(), c.file);
        Driver game(OnFolder(player.Path()));
        ASSERT_TRUE(game.Ok());
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(game.Frame().Window(), &x, &y);
        SDL_GetWindowSize(game.Frame().Window(), &w, &h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(x == 300 && y == 200, c.atKeptPlace) << x << "," << y;
        // Wherever it opened, all of it is on the display.
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, kDisplayWidth) << x;
        EXPECT_LE(y + h, kDisplayHeight) << y;
        EXPECT_EQ(tovrel::test::ReadBytes(File()), c.file) << "starting up rewrote the file";
    }
}

} // namespace
