// Every picture the game loads lies beside the built game, in the format the
// game's loader and the GL upload expect, and decodes with that same loader.
// The sounds have their own tests, in sounds_files_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data_helpers.h"
#include "session/TovrelDoc.h"
#include "ui/PictureWords.h"

namespace {

using namespace datatest;

std::vector<std::string> Pictures()
{
    std::vector<std::string> names;
    for (int n = 0; n <= 63; ++n)
        names.push_back("textures/texture" + std::to_string(n) + ".bmp");
    names.push_back("screens/back01.bmp");
    for (int n = 0; n <= 12; ++n)
        names.push_back(std::string("screens/title") + (n < 10 ? "0" : "") + std::to_string(n) +
                        ".bmp");
    // Each language's titles and race pictures with words.
    for (const std::string code : {"de", "fr", "it", "sl", "es"}) {
        for (int n = 1; n <= 12; ++n)
            names.push_back("screens/" + code + "/title" + (n < 10 ? "0" : "") + std::to_string(n) + ".bmp");
        for (int n : kWordedTextures)
            names.push_back("textures/" + code + "/texture" + std::to_string(n) + ".bmp");
    }
    return names;
}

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

        Image* image = CPictures::LoadImageFile(path.c_str());
        ASSERT_NE(image, nullptr) << "the game's loader refuses it";
        EXPECT_EQ(image->width, info.width);
        EXPECT_EQ(image->height, info.height);
        delete[] image->data;
        delete image;
    }
}

// The words of a language are painted into its own pictures: a title or a
// banner whose word differs from the English one is another picture.
TEST(Pictures, EachLanguagePaintsItsOwnWords)
{
    const struct {
        const char* translated;
        const char* english;
    } cases[] = {
        {"screens/de/title02.bmp", "screens/title02.bmp"},   // "Einzelrennen"
        {"screens/sl/title09.bmp", "screens/title09.bmp"},   // "Skupni seštevek"
        {"textures/fr/texture1.bmp", "textures/texture1.bmp"},  // "ARRIVÉE"
        {"textures/it/texture5.bmp", "textures/texture5.bmp"},  // "PARTENZA"
        {"textures/es/texture57.bmp", "textures/texture57.bmp"},  // "COPA DEL MUNDO"
    };
    for (const auto& c : cases) {
        const std::string translated = ReadAll(GameDir() + "/" + c.translated);
        ASSERT_FALSE(translated.empty()) << c.translated;
        EXPECT_EQ(translated.size(), ReadAll(GameDir() + "/" + c.english).size()) << c.translated;
        EXPECT_NE(translated, ReadAll(GameDir() + "/" + c.english)) << c.translated << " holds the English words";
    }
    // "START" is the word at a German start too: the same picture.
    EXPECT_EQ(ReadAll(GameDir() + "/" + "textures/de/texture5.bmp"), ReadAll(GameDir() + "/" + "textures/texture5.bmp"));
}

} // namespace
