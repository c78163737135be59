// Damaged sound and music files through the real mixer: the game refuses
// them before the mixer's WAV and Vorbis readers see them, goes on without
// them and leaks nothing. Sound files whose only faults are in tag or loop
// chunks play, and those chunks never reach the mixer.
#include <dirent.h>

#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "Driver.h"
#include "WavBytes.h"
#include "race/GameRandom.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using namespace tovrel::test::wav;

struct RandomValue {
    explicit RandomValue(int value) { tovrel::SetRandomSource([value] { return value; }); }
    ~RandomValue() { tovrel::SetRandomSource(nullptr); }
};

int OpenDescriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

Fmt Rate(uint32_t rate, uint32_t channels = 2)
{
    Fmt f;
    f.rate = rate;
    f.channels = channels;
    return f;
}

// One file per fault class the mixer mishandles in a format or in samples,
// refused; and files whose damage lies only in chunks the game leaves out,
// which play.
const struct SoundCase {
    const char* file;
    std::string bytes;
    bool loads;
} kSounds[] = {
    {"skiing.wav", Wav(Smpl(5000000, 1)), true},                        // loop table overrun
    {"turn.wav", Wav("", "", Rate(0)), false},                          // division by zero
    {"clip.wav", Wav("", "", Rate(2000000000)), false},                 // overflowing rate
    {"start.wav", Wav("", "", Rate(22050, 200)), false},                // absurd channels
    {"finish.wav", Wav(List(Text("INAM", "no end", false))), true},     // tag read off the end
    {"scream.wav", Riff(Chunk("fmt ", FmtBody(Fmt())) + Chunk("data", Samples()).substr(0, 50)), false},
    {"midtime.wav", "not a sound at all, only some words in a file", false},
    {"crowd1.wav", Wav(Smpl(1, 1, 10, 20), List(Text("INAM", "Cheer"))), true},
    {"crowd2.wav", Wav(), true},
};

TEST(DamagedSounds, EffectsAreRefusedAndNothingLeaks)
{
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        for (const SoundCase& c : kSounds)
            tovrel::test::WriteBytes(folder + "/sound/" + c.file, c.bytes);
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    Mix_Chunk* const* slots = game.Doc().m_mixer.m_sounds;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(slots[i] != nullptr, kSounds[i].loads) << kSounds[i].file;

    // Loading the effects again and again holds no file open and loses no
    // slot: each load frees the one before.
    const int before = OpenDescriptors();
    for (int round = 0; round < 100; ++round)
        game.Doc().OpenAudio();
    EXPECT_EQ(OpenDescriptors(), before);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(slots[i] != nullptr, kSounds[i].loads) << kSounds[i].file;
    game.Doc().PlaySound(7, 7, 0);
    EXPECT_EQ(Mix_Playing(7), 1);
}

TEST(DamagedSounds, DamagedMusicIsSilentAndGoodMusicPlays)
{
    DriverOptions options;
    options.copyGame = false;
    options.prepare = [](const std::string& folder) {
        const std::string music = folder + "/music/";
        tovrel::test::WriteOgg(music + "music04.ogg", 1000);
        const std::string good = tovrel::test::ReadBytes(music + "music04.ogg");
        ASSERT_GT(good.size(), 200u);
        std::string flipped = good;
        flipped[flipped.size() - 20] ^= 0x10;  // in the last page's audio: its checksum fails
        tovrel::test::WriteBytes(music + "music01.ogg", flipped);
        tovrel::test::WriteBytes(music + "music02.ogg", Wav("", "", Rate(22050)));  // a WAV by another name
        tovrel::test::WriteBytes(music + "music03.ogg", good.substr(0, good.size() / 2));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    const int before = OpenDescriptors();
    const int picks[] = {0, 8192, 16384};  // tracks 1, 2 and 3
    for (int round = 0; round < 20; ++round) {
        for (const int pick : picks) {
            RandomValue value(pick);
            game.Doc().StartMusic();
            EXPECT_EQ(game.Doc().m_mixer.m_music, nullptr) << "rand " << pick;
            EXPECT_TRUE(game.Doc().m_musicOn);
            EXPECT_EQ(Mix_PlayingMusic(), 0);
        }
    }
    RandomValue last(32767);
    game.Doc().StartMusic();
    Mix_Music* const music = game.Doc().m_mixer.m_music;
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    game.Doc().StopMusic();
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
