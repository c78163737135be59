// The BMP loader: packed RGB rows, bottom row first; anything that is not a
// readable BMP gives no image.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Driver.h"
#include "ui/TovrelDoc.h"

namespace {

using tovrel::test::Rgb;
using tovrel::test::TempDir;

struct ImageDeleter {
    void operator()(Image* image) const
    {
        if (image) {
            delete[] image->data;
            delete image;
        }
    }
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

TEST(LoadImageFile, RowsArePackedRgbBottomRowFirst)
{
    TempDir folder;
    // 3 pixels wide, so the file's rows carry padding the image must not.
    const std::string path = folder.File("three.bmp");
    tovrel::test::WriteBmp(path, 3, 2, [](int x, int y) { return Rgb{10 + x, 20 + y, 30 + x + 10 * y}; });
    CTovrelDoc doc;
    ImagePtr image(doc.LoadImageFile(path.c_str()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    const unsigned char* p = image->data;
    // First the bottom row (y = 1 counted from the top), then the top row.
    const unsigned char expected[] = {10, 21, 40, 11, 21, 41, 12, 21, 42, 10, 20, 30, 11, 20, 31, 12, 20, 32};
    for (size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(p[i], expected[i]) << "byte " << i;
}

TEST(LoadImageFile, PalettedPicturesComeOutAsRgbToo)
{
    // 2 x 2, 8 bits per pixel, a palette of two colours: red and blue.
    std::string bmp = "BM";
    auto put32 = [&bmp](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&bmp](uint16_t v) {
        bmp += static_cast<char>(v & 0xff);
        bmp += static_cast<char>(v >> 8);
    };
    const uint32_t offset = 14 + 40 + 2 * 4;
    put32(offset + 8);
    put32(0);
    put32(offset);
    put32(40);
    put32(2);
    put32(2);
    put16(1);
    put16(8);
    put32(0);
    put32(8);
    put32(2835);
    put32(2835);
    put32(2);
    put32(2);
    bmp += std::string("\x00\x00\xff\x00", 4);  // index 0: red (stored blue, green, red, 0)
    bmp += std::string("\xff\x00\x00\x00", 4);  // index 1: blue
    bmp += std::string("\x00\x01\x00\x00", 4);  // bottom row: red, blue (padded to 4)
    bmp += std::string("\x01\x00\x00\x00", 4);  // top row: blue, red
    TempDir folder;
    const std::string path = folder.File("paletted.bmp");
    tovrel::test::WriteBytes(path, bmp);

    CTovrelDoc doc;
    ImagePtr image(doc.LoadImageFile(path.c_str()));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    const unsigned char expected[] = {255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0};
    for (size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(image->data[i], expected[i]) << "byte " << i;
}

TEST(LoadImageFile, AnythingButAReadableBmpGivesNoImage)
{
    TempDir folder;
    std::string good;
    {
        const std::string path = folder.File("good.bmp");
        tovrel::test::WriteBmp(path, 8, 8, [](int, int) { return Rgb{1, 2, 3}; });
        good = tovrel::test::ReadBytes(path);
    }
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"cut inside the header", good.substr(0, 20)},
        {"cut inside the pixels", good.substr(0, good.size() - 40)},
        {"not a picture", "just some text that is long enough to look like a header, maybe"},
        {"another format", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0')},
    };
    CTovrelDoc doc;
    for (const Case& c : cases) {
        const std::string path = folder.File("bad.bmp");
        tovrel::test::WriteBytes(path, c.bytes);
        ImagePtr image(doc.LoadImageFile(path.c_str()));
        EXPECT_FALSE(image) << c.what;
    }
    EXPECT_FALSE(ImagePtr(doc.LoadImageFile(folder.File("missing.bmp").c_str())));
    EXPECT_FALSE(ImagePtr(doc.LoadImageFile(nullptr)));
    EXPECT_TRUE(ImagePtr(doc.LoadImageFile(folder.File("good.bmp").c_str())));
}

} // namespace
