// Every sound and music file the game ships passes the WAV check that stands
// in front of the mixer, so none of them is refused as damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/WavCheck.h"

namespace {

TEST(ShippedSounds, AllPassTheWavCheck)
{
    const char* files[] = {
        "sound/skiing.wav", "sound/turn.wav",   "sound/clip.wav",     "sound/start.wav",
        "sound/finish.wav", "sound/scream.wav", "sound/midtime.wav",  "sound/crowd1.wav",
        "sound/crowd2.wav", "sound/crowd3.wav", "sound/crowd4.wav",   "sound/hardturn.wav",
        "sound/click.wav",  "music/music01.wav", "music/music02.wav", "music/music03.wav",
        "music/music04.wav",
    };
    for (const char* file : files) {
        const std::string path = std::string(TOVREL_GAME_DIR) + "/" + file;
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(wavcheck::ReadCheckedWav(path, bytes)) << file;
        EXPECT_FALSE(bytes.empty()) << file;
    }
}

} // namespace
