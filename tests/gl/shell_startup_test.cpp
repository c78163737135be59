// The way to the first menu frame: the race pictures and the sound device
// are not waited for on it but taken right after it, before any input is
// handled; a screen that can start a
// run or show a victory picture loads them itself if it comes first; the
// message loop does the waiting work without waiting for input; damaged
// pictures stay empty as before.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "Driver.h"
#include "render/SceneTarget.h"
#include "screens/MainMenu.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;

constexpr int kRacePictures = 62;

// How many of the race texture entries hold a live texture object.
int LiveRaceTextures(const CTovrelDoc& doc)
{
    int live = 0;
    for (int n = 0; n < kRacePictures; ++n)
        live += doc.m_look.m_textures[n] != 0 && glIsTexture(doc.m_look.m_textures[n]);
    return live;
}

DriverOptions NoFirstPaint()
{
    DriverOptions options;
    options.firstPaint = false;
    return options;
}

TEST(StartUp, FirstMenuFrameIsDrawnBeforeTheRacePicturesAndTheyFollowBeforeAnyInput)
{
    Driver game(NoFirstPaint());
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    int liveAtFirstFrame = -1;
    bool soundAtFirstFrame = true;
    std::string screenAtFirstFrame;
    game.View().SetBeforeSwap([&] {
        if (game.View().PaintCount() == 0) {
            liveAtFirstFrame = LiveRaceTextures(doc);
            soundAtFirstFrame = doc.m_mixer.IsOpen();
            screenAtFirstFrame = doc.m_screen;
        }
    });
    EXPECT_EQ(LiveRaceTextures(doc), 0) << "creating the view loads no race picture";

    game.Pump();
    ASSERT_EQ(game.Paints(), 1);
    EXPECT_EQ(screenAtFirstFrame, "MAIN");
    EXPECT_EQ(liveAtFirstFrame, 0) << "the first frame waited for the race pictures";
    EXPECT_FALSE(soundAtFirstFrame) << "the first frame waited for the sound device";
    EXPECT_NE(doc.m_pictures.m_backTexture, 0u) << "the main menu's backdrop is on it";
    EXPECT_EQ(game.Widget(CMainScreen::kTraining).m_text, "Training");
    EXPECT_EQ(game.Widget(CMainScreen::kCreditLine).m_text, "Game by the Tovrel team") << "no word about sound before it was tried";

    game.Pump();  // the loop's next turn, no input yet
    EXPECT_EQ(LiveRaceTextures(doc), kRacePictures);
    ASSERT_TRUE(doc.m_mixer.IsOpen());
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the track chosen with the menu plays once the device is open";
    EXPECT_NE(doc.m_mixer.m_sounds[kClickSound], nullptr) << "the effects are loaded with the device";
    EXPECT_EQ(game.Paints(), 1) << "a device found changes nothing on the menu";
    const GLuint snow = doc.m_look.m_textures[3];
    game.Pump();
    game.Paint();
    EXPECT_EQ(doc.m_look.m_textures[3], snow) << "loaded once, not again every turn";
}

TEST(StartUp, TrainingRunStartedAfterTheFirstFrameDrawsWithEveryRacePicture)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    int liveInRace = -1;
    game.View().SetBeforeSwap([&] {
        if (liveInRace < 0 && doc.m_race.m_raceActive)
            liveInRace = LiveRaceTextures(doc);
    });
    const int texturesBefore = tovrel::test::CountTextures();
    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(game.ClickText("Start Training"));
    ASSERT_TRUE(doc.m_race.m_raceActive);
    game.Tick(2);
    EXPECT_EQ(liveInRace, kRacePictures) << "the race scene was drawn without its pictures";
    // The menu slots are refilled, never added to; the race pictures stay
    // the same. The one texture more is the scene's own picture, which the
    // edge smoothing pass reads on a software GL.
    ASSERT_NE(doc.m_look.m_sceneTarget, nullptr);
    const int sceneTexture = doc.m_look.m_sceneTarget->Smoothed() ? 1 : 0;
    EXPECT_EQ(tovrel::test::CountTextures(), texturesBefore + sceneTexture);
}

// A driver that paints without the loop's turn after the first frame: the
// screens that need the race pictures load them before they draw.
TEST(StartUp, ScreensThatUseRacePicturesLoadThemWhenTheyComeFirst)
{
    for (const char* screen : {"TRAINING", "RACE_VICTORY", "WORLDCUP_VICTORY"}) {
        SCOPED_TRACE(screen);
        Driver game(NoFirstPaint());
        ASSERT_TRUE(game.Ok());
        CTovrelDoc& doc = game.Doc();
        int liveWhenDrawn = -1;
        game.View().SetBeforeSwap([&] { liveWhenDrawn = LiveRaceTextures(doc); });
        doc.m_screen = screen;
        doc.m_layoutPending = true;
        game.View().OnPaint();
        EXPECT_EQ(liveWhenDrawn, kRacePictures);
    }

    // The main menu and the credits do not need them.
    for (const char* screen : {"MAIN", "CREDITS"}) {
        SCOPED_TRACE(screen);
        Driver game(NoFirstPaint());
        ASSERT_TRUE(game.Ok());
        int liveWhenDrawn = -1;
        game.View().SetBeforeSwap([&] { liveWhenDrawn = LiveRaceTextures(game.Doc()); });
        game.Doc().m_screen = screen;
        game.Doc().m_layoutPending = true;
        game.View().OnPaint();
        EXPECT_EQ(liveWhenDrawn, 0);
        EXPECT_TRUE(game.App().RunAfterFirstFrame());
        EXPECT_EQ(LiveRaceTextures(game.Doc()), kRacePictures);
        EXPECT_FALSE(game.App().RunAfterFirstFrame()) << "nothing is left to do";
    }
}

TEST(StartUp, DamagedAndMissingPicturesStayEmptyWhenLoadedLate)
{
    DriverOptions options = NoFirstPaint();
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        for (int n = 0; n < kRacePictures; ++n) {
            if (n == 40)
                continue;
            tovrel::test::WriteBmp(folder + "/textures/texture" + std::to_string(n) + ".bmp", 8, 8,
                                   [n](int, int) { return tovrel::test::Rgb{n, 0, 0}; });
        }
        const std::string last = folder + "/textures/texture61.bmp";
        const std::string bytes = tovrel::test::ReadBytes(last);
        tovrel::test::WriteBytes(last, bytes.substr(0, bytes.size() / 2));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    game.Pump();
    game.Pump();
    CTovrelDoc& doc = game.Doc();
    EXPECT_EQ(LiveRaceTextures(doc), kRacePictures - 2);
    EXPECT_EQ(doc.m_look.m_textures[40], 0u);
    EXPECT_EQ(doc.m_look.m_textures[61], 0u);
    EXPECT_EQ(doc.m_screen, "MAIN") << "the game goes on quietly";
}

// The game's own loop does the waiting work after its first frame, with no
// input to wake it (on a menu the loop sleeps until input). The work ends the
// loop; a late quit is only there so that a loop that never does it ends too.
TEST(StartUp, MessageLoopDoesTheWaitingWorkWithoutWaitingForInput)
{
    DriverOptions options = NoFirstPaint();
    options.copyGame = false;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    static bool lateQuitSent = false;
    lateQuitSent = false;
    bool ranBeforeTheLateQuit = false;
    int paintsWhenRun = -1;
    game.App().AfterFirstFrame([&] {
        ranBeforeTheLateQuit = !lateQuitSent;
        paintsWhenRun = game.View().PaintCount();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const SDL_TimerID late = SDL_AddTimer(
        20000,
        [](Uint32, void*) -> Uint32 {
            lateQuitSent = true;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return 0;
        },
        nullptr);
    EXPECT_EQ(game.App().Run(), 0);
    SDL_RemoveTimer(late);
    EXPECT_EQ(paintsWhenRun, 1) << "the work runs after the first frame, not before it";
    EXPECT_TRUE(ranBeforeTheLateQuit) << "the loop slept with work waiting";
}

} // namespace
