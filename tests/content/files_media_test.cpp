// Every picture and sound the game loads lies beside the built game, in the
// format the game's loaders and the GL upload expect, and decodes with those
// same loaders.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "data_helpers.h"
#include "ui/TovrelDoc.h"

namespace {

using namespace datatest;

std::vector<std::string> Pictures()
{
    std::vector<std::string> names;
    for (int n = 0; n <= 61; ++n)
        names.push_back("textures/texture" + std::to_string(n) + ".bmp");
    names.push_back("screens/back01.bmp");
    for (int n = 0; n <= 11; ++n)
        names.push_back(std::string("screens/title") + (n < 10 ? "0" : "") + std::to_string(n) +
                        ".bmp");
    return names;
}

const char* const kEffects[] = {"skiing", "turn",   "clip",   "start",  "finish",
                                "scream", "midtime", "crowd1", "crowd2", "crowd3",
                                "crowd4", "hardturn", "click"};

uint32_t U32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
bool PowerOfTwo(int64_t v) { return v > 0 && (v & (v - 1)) == 0; }

struct BmpInfo {
    int64_t width = 0, height = 0;
    int bits = 0;
    uint32_t compression = 0;
};

// The header as the file states it: the texture upload takes the pixels as
// they are, so the file itself must be 24-bit with power-of-two sides.
std::string ReadBmpHeader(const std::string& bytes, BmpInfo& info)
{
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return "not a BMP";
    if (U32(bytes, 14) < 40)
        return "old-style header";
    info.width = int32_t(U32(bytes, 18));
    info.height = int32_t(U32(bytes, 22));
    info.bits = U16(bytes, 28);
    info.compression = U32(bytes, 30);
    const uint64_t offset = U32(bytes, 10);
    const uint64_t rowBytes = (uint64_t(info.width < 0 ? 0 : info.width) * 3 + 3) / 4 * 4;
    const uint64_t rows = uint64_t(info.height < 0 ? -info.height : info.height);
    if (offset + rowBytes * rows > bytes.size())
        return "pixel data cut short";
    return "";
}

TEST(Pictures, EveryPictureIsA24BitPowerOfTwoBmpThatTheGameLoads)
{
    CTovrelDoc doc;
    for (const std::string& name : Pictures()) {
        SCOPED_TRACE(name);
        const std::string path = GameDir() + "/" + name;
        ASSERT_TRUE(Exists(path)) << "missing";
        BmpInfo info;
        ASSERT_EQ(ReadBmpHeader(ReadAll(path), info), "");
        EXPECT_EQ(info.bits, 24);
        EXPECT_EQ(info.compression, 0u) << "compressed";
        EXPECT_TRUE(PowerOfTwo(info.width)) << info.width;
        EXPECT_TRUE(PowerOfTwo(info.height)) << info.height;

        Image* image = doc.LoadImageFile(path.c_str());
        ASSERT_NE(image, nullptr) << "the game's loader refuses it";
        EXPECT_EQ(image->width, info.width);
        EXPECT_EQ(image->height, info.height);
        delete[] image->data;
        delete image;
    }
}

struct WavInfo {
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    uint64_t dataBytes = 0;
};

std::string ReadWavHeader(const std::string& bytes, WavInfo& info)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return "not a RIFF WAVE file";
    bool haveFormat = false, haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint64_t size = U32(bytes, at + 4);
        if (at + 8 + size > bytes.size())
            return "chunk " + id + " cut short";
        if (id == "fmt " && size >= 16) {
            info.format = U16(bytes, at + 8);
            info.channels = U16(bytes, at + 10);
            info.rate = U32(bytes, at + 12);
            info.blockAlign = U16(bytes, at + 20);
            info.bits = U16(bytes, at + 22);
            haveFormat = true;
        } else if (id == "data") {
            info.dataBytes = size;
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return "no fmt or data chunk";
    return "";
}

// A real mixer on the dummy driver, as the game opens it.
class Mixer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        s_open = SDL_Init(SDL_INIT_AUDIO) == 0 &&
                 Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 4096) == 0;
    }
    static void TearDownTestSuite()
    {
        if (s_open)
            Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override { ASSERT_TRUE(s_open) << SDL_GetError(); }

    static void ExpectGameFormat(const std::string& path, double minSeconds)
    {
        ASSERT_TRUE(Exists(path)) << "missing";
        WavInfo info;
        ASSERT_EQ(ReadWavHeader(ReadAll(path), info), "");
        EXPECT_EQ(info.format, 1) << "not plain PCM";
        EXPECT_EQ(info.rate, 22050u);
        EXPECT_EQ(info.bits, 16);
        EXPECT_EQ(info.channels, 2);
        EXPECT_EQ(info.blockAlign, 4);
        EXPECT_EQ(info.dataBytes % 4, 0u);
        EXPECT_GE(info.dataBytes / 4.0 / 22050.0, minSeconds);
    }
    static bool s_open;
};
bool Mixer::s_open = false;

TEST_F(Mixer, EveryEffectIsStereo16Bit22kAndLoads)
{
    for (const char* effect : kEffects) {
        const std::string path = GameDir() + "/sound/" + effect + ".wav";
        SCOPED_TRACE(path);
        ExpectGameFormat(path, 0.05);
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (chunk)
            Mix_FreeChunk(chunk);
    }
}

// The music plays behind every menu screen and loops; a short track would
// repeat so often that it grates.
TEST_F(Mixer, EveryMusicTrackRunsAMinuteAndLoads)
{
    for (int n = 1; n <= 4; ++n) {
        const std::string path = GameDir() + "/music/music0" + std::to_string(n) + ".wav";
        SCOPED_TRACE(path);
        ExpectGameFormat(path, 60.0);
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        EXPECT_NE(music, nullptr) << Mix_GetError();
        if (music)
            Mix_FreeMusic(music);
    }
}

} // namespace
