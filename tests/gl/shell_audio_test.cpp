// Sound and music through the real mixer (dummy audio driver), with sound
// fixtures made here: the failure to open audio, effect slots from damaged
// files, the choice and the life of the music track, click sounds.
#include <cstdio>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "Driver.h"
#include "race/GameRandom.h"
#include "screens/MainMenu.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;

// Restores the game's own generator when a test is done with it.
struct RandomValue {
    explicit RandomValue(int value) { tovrel::SetRandomSource([value] { return value; }); }
    ~RandomValue() { tovrel::SetRandomSource(nullptr); }
};

// Started in a child by the test below; never run on its own.
TEST(AudioChild, DISABLED_OpenTheGameWithoutAudio)
{
    DriverOptions options;
    options.firstPaint = false;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    std::string firstCredit;
    game.View().SetBeforeSwap([&] {
        if (game.View().PaintCount() == 0)
            firstCredit = game.Widget(CMainScreen::kCreditLine).m_text;
    });
    game.Pump();
    std::printf("GAME CREATED, %d FRAMES DRAWN\n", game.Paints());
    std::printf("FIRST FRAME'S CREDIT LINE: %s\n", firstCredit.c_str());
    std::fflush(stdout);
    // The device is tried after the first frame; the menu is drawn again
    // with the line that says it was not found.
    game.Pump();
    std::printf("CREDIT LINE: %s, %d FRAMES DRAWN\n", game.Widget(CMainScreen::kCreditLine).m_text.c_str(), game.Paints());
    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(game.ClickText("Start Training"));
    game.Key(13);
    game.Tick(40);
    std::printf("TRAINING RUN AT %.1f\n", static_cast<double>(game.Doc().m_race.m_posY));
}

// No sound device: the player is told, and the game plays on in silence.
TEST(Audio, NoAudioDeviceLeavesTheGameSilentButPlayable)
{
    const tovrel::test::ChildResult child = tovrel::test::RunTestInChild(
        "AudioChild.DISABLED_OpenTheGameWithoutAudio",
        {"SDL_AUDIODRIVER=no-such-audio-driver", "SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(child.status, 0) << child.output;
    EXPECT_NE(child.output.find("Unable to open audio!\n"), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("GAME CREATED, 1 FRAMES DRAWN\nFIRST FRAME'S CREDIT LINE: Game by the Tovrel team\n"
                                "Unable to open audio!\n"),
              std::string::npos)
        << "the first frame came before the device was tried: " << child.output;
    EXPECT_NE(child.output.find("CREDIT LINE: Game by the Tovrel team - no sound device, playing silently, 2 FRAMES"),
              std::string::npos) << child.output;
    EXPECT_NE(child.output.find("TRAINING RUN AT "), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("TRAINING RUN AT 0.0"), std::string::npos) << "the skier moved: " << child.output;
}

TEST(Audio, EffectsLoadIntoTheirSlotsAndBrokenFilesLeaveSlotsEmpty)
{
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        const std::string sound = folder + "/sound/";
        tovrel::test::WriteWav(sound + "skiing.wav", 200);
        tovrel::test::WriteBytes(sound + "turn.wav", "");
        tovrel::test::WriteBytes(sound + "clip.wav", "this is not a sound at all, only some words");
        tovrel::test::WriteWav(sound + "start.wav", 200);
        const std::string start = tovrel::test::ReadBytes(sound + "start.wav");
        tovrel::test::WriteBytes(sound + "start.wav", start.substr(0, 30));  // cut in the header
        tovrel::test::WriteWav(sound + "hardturn.wav", 200);
        tovrel::test::WriteWav(sound + "click.wav", 200);
        // Files for the empty slots 12..18 are never looked for.
        tovrel::test::WriteWav(sound + "extra.wav", 200);
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    Mix_Chunk* const* slots = game.Doc().m_mixer.m_sounds;
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        const bool loaded = slot == 0 || slot == 11 || slot == 19;
        EXPECT_EQ(slots[slot] != nullptr, loaded) << "slot " << slot;
    }
    // Playing an empty slot plays nothing and leaves the channel alone.
    game.Doc().PlaySound(2, 0, -1);
    game.Doc().PlaySound(2, 1, 0);
    EXPECT_EQ(Mix_Playing(2), 1);
    game.Doc().StopChannel(2);
    EXPECT_EQ(Mix_Playing(2), 0);
}

TEST(Audio, MixerRunsAtTheGamesFormat)
{
    DriverOptions options;
    options.copyGame = false;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), 8);
}

// The effect slots and the files they load, in the game's table.
const struct {
    int slot;
    const char* file;
} kEffectFiles[] = {
    {0, "skiing.wav"}, {1, "turn.wav"},    {2, "clip.wav"},    {3, "start.wav"},    {4, "finish.wav"},
    {5, "scream.wav"}, {6, "midtime.wav"}, {7, "crowd1.wav"},  {8, "crowd2.wav"},   {9, "crowd3.wav"},
    {10, "crowd4.wav"}, {11, "hardturn.wav"}, {19, "click.wav"},
};

// Every file a different length (the mixer's own format, so loaded as it
// is): the length a slot holds names the file it loaded.
TEST(Audio, EachSlotHoldsItsOwnFile)
{
    const auto milliseconds = [](size_t i) { return 20 * static_cast<int>(i + 1); };
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [&milliseconds](const std::string& folder) {
        for (size_t i = 0; i < sizeof(kEffectFiles) / sizeof(kEffectFiles[0]); ++i)
            tovrel::test::WriteWav(folder + "/sound/" + kEffectFiles[i].file, milliseconds(i));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    Mix_Chunk* const* slots = game.Doc().m_mixer.m_sounds;
    for (size_t i = 0; i < sizeof(kEffectFiles) / sizeof(kEffectFiles[0]); ++i) {
        const Mix_Chunk* chunk = slots[kEffectFiles[i].slot];
        ASSERT_NE(chunk, nullptr) << kEffectFiles[i].file;
        // 16-bit stereo frames at 22050 Hz.
        EXPECT_EQ(chunk->alen, static_cast<Uint32>(22050 * milliseconds(i) / 1000 * 4))
            << "slot " << kEffectFiles[i].slot << " should hold " << kEffectFiles[i].file;
    }
}

class Music : public ::testing::Test {
protected:
    static DriverOptions Tracks()
    {
        DriverOptions options;
        options.copyGame = false;
        options.prepare = [](const std::string& folder) {
            // Track n lasts a second and n tenths (the game refuses music
            // shorter than a second), so its length names it.
            for (int n = 1; n <= 4; ++n)
                tovrel::test::WriteOgg(folder + "/music/music0" + std::to_string(n) + ".ogg", 1000 + 100 * n);
            tovrel::test::WriteWav(folder + "/sound/click.wav", 2000);
        };
        return options;
    }

    int PlayingTrack()
    {
        Mix_Music* music = game.Doc().m_mixer.m_music;
        if (!music)
            return 0;
        return static_cast<int>(Mix_MusicDuration(music) * 10 + 0.5) - 10;
    }

    Driver game{Tracks()};
};

TEST_F(Music, RandomFractionPicksOneOfFourTracksEvenly)
{
    ASSERT_TRUE(game.Ok());
    const struct {
        int rand;
        int track;
    } cases[] = {{0, 1}, {8191, 1}, {8192, 2}, {16383, 2}, {16384, 3}, {24575, 3}, {24576, 4}, {32767, 4}};
    for (const auto& c : cases) {
        RandomValue value(c.rand);
        game.Doc().StartMusic();
        EXPECT_EQ(PlayingTrack(), c.track) << "rand " << c.rand;
        EXPECT_FLOAT_EQ(game.Doc().m_random, c.rand / 32767.0f);
        EXPECT_TRUE(game.Doc().m_musicOn);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
    }
}

TEST_F(Music, TrackStartedAtCreationKeepsPlayingBetweenMenuScreens)
{
    ASSERT_TRUE(game.Ok());
    Mix_Music* const first = game.Doc().m_mixer.m_music;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(game.Doc().m_musicOn);
    ASSERT_TRUE(game.ClickText("Credits"));
    ASSERT_EQ(game.Doc().m_screen, "CREDITS");
    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    ASSERT_EQ(game.Doc().m_screen, "MAIN");
    EXPECT_EQ(game.Doc().m_mixer.m_music, first);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(Music, AfterTheMusicStopsTheNextMenuScreenStartsATrack)
{
    ASSERT_TRUE(game.Ok());
    game.Doc().StopMusic();
    EXPECT_EQ(game.Doc().m_mixer.m_music, nullptr);
    EXPECT_FALSE(game.Doc().m_musicOn);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    ASSERT_TRUE(game.ClickText("Credits"));
    EXPECT_TRUE(game.Doc().m_musicOn);
    EXPECT_NE(game.Doc().m_mixer.m_music, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST(MusicFiles, MissingTracksAreSilent)
{
    DriverOptions options;
    options.copyGame = false;
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    EXPECT_TRUE(game.Doc().m_musicOn) << "a track was asked for";
    EXPECT_EQ(game.Doc().m_mixer.m_music, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(Music, EveryWidgetUnderAClickPlaysOneClick)
{
    ASSERT_TRUE(game.Ok());
    Mix_HaltChannel(-1);
    game.Click(395, 430);  // between "Time Run" and "Quit": nothing there
    EXPECT_EQ(Mix_Playing(-1), 0);

    int x = 0, y = 0;
    ASSERT_TRUE(game.WidgetPoint(CMainScreen::kTraining, x, y));
    game.PressLeft(x, y);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
    game.Widget(CMainScreen::kTraining).m_pressed = false;
    game.Doc().m_mouseDown = false;

    // Three clickable widgets stacked under one point, one of them flat.
    CTovrelDoc& doc = game.Doc();
    doc.m_screen = "CLICK_TEST";
    doc.m_layoutPending = false;
    game.ClearWidgets();
    for (int i : {3, 4, 5}) {
        game.Screens().Shown()[i].SetPosition(-5, 5);
        game.Screens().Shown()[i].SetSize(10, 10);
        game.Screens().Shown()[i].m_clickable = true;
        game.Screens().Shown()[i].SetDepth(i);
    }
    game.Screens().Shown()[4].m_flat = true;
    game.Screens().Shown()[6] = game.Screens().Shown()[5];
    game.Screens().Shown()[6].m_clickable = false;  // under the pointer too, but a label
    game.View().MenuToPoint(0, 0, x, y);
    game.PressLeft(x, y);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_TRUE(game.Screens().Shown()[5].m_pressed);
    EXPECT_FALSE(game.Screens().Shown()[3].m_pressed || game.Screens().Shown()[4].m_pressed);
    game.ReleaseLeft(x, y);
}

} // namespace
