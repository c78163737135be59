// The BMP loader: packed RGB rows, bottom row first; anything that is not a
// readable BMP gives no image.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Driver.h"
#include "session/TovrelDoc.h"

namespace {

using tovrel::test::Rgb;
using tovrel::test::TempDir;

// The caller owns what LoadImageFile returns, and that is two allocations: the Image and its pixel
// array. The array goes first, since it is reached through the Image.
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
    // Each colour tells its place: x = 0, y = 1 gives 10, 21, 40, the first three expected bytes.
    // A row is 9 bytes, padded to 12 in the file, so a loader that kept the padding would go wrong
    // from the tenth byte on.
    tovrel::test::WriteBmp(path, 3, 2, [](int x, int y) { return Rgb{10 + x, 20 + y, 30 + x + 10 * y}; });
    CTovrelDoc doc;
    ImagePtr image(CPictures::LoadImageFile(path.c_str()));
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
    // 14 bytes of file header, 40 of info header and two palette entries of 4 make 62. The pixels
    // add 8, two rows of 2 bytes each padded to 4, so the size field is 70.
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
    // The length is given because the bytes include zeros, which would end a plain literal early.
    bmp += std::string("\x00\x00\xff\x00", 4);  // index 0: red (stored blue, green, red, 0)
    bmp += std::string("\xff\x00\x00\x00", 4);  // index 1: blue
    bmp += std::string("\x00\x01\x00\x00", 4);  // bottom row: red, blue (padded to 4)
    bmp += std::string("\x01\x00\x00\x00", 4);  // top row: blue, red
    TempDir folder;
    const std::string path = folder.File("paletted.bmp");
    tovrel::test::WriteBytes(path, bmp);

    CTovrelDoc doc;
    ImagePtr image(CPictures::LoadImageFile(path.c_str()));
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
        // Cutting a file known to be complete makes the missing bytes the one fault in the two cut
        // cases.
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
        ImagePtr image(CPictures::LoadImageFile(path.c_str()));
        EXPECT_FALSE(image) << c.what;
    }
    EXPECT_FALSE(ImagePtr(CPictures::LoadImageFile(folder.File("missing.bmp").c_str())));
    EXPECT_FALSE(ImagePtr(CPictures::LoadImageFile(nullptr)));
    // The intact file must load, or the refusals above could come from the set-up and not from the
    // damage.
    EXPECT_TRUE(ImagePtr(CPictures::LoadImageFile(folder.File("good.bmp").c_str())));
}

// A BMP file as bytes: headers as given, then `pixelBytes` bytes of pixels.
struct BmpSpec {
    int32_t width = 2;
    int32_t height = 2;
    uint16_t depth = 24;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
    uint16_t planes = 1;
    int64_t pixelOffset = -1;  // -1: right after the headers
    // Enough for the default 2 x 2 at 24 bits, where a row of 6 bytes is padded to 8, and also at
    // 32 bits, where a row is 8 bytes with no padding.
    size_t pixelBytes = 16;
};

std::string MakeBmp(const BmpSpec& b)
{
    std::string out = "BM";
    auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&out](uint32_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    };
    const uint32_t offset = b.pixelOffset < 0 ? 14 + b.infoSize : static_cast<uint32_t>(b.pixelOffset);
    put32(static_cast<uint32_t>(offset + b.pixelBytes));
    put32(0);
    put32(offset);
    put32(b.infoSize);
    // The 12-byte header has 16-bit sides and no compression field, so `compression` is ignored
    // for it.
    if (b.infoSize == 12) {
        put16(static_cast<uint32_t>(b.width));
        put16(static_cast<uint32_t>(b.height));
        put16(b.planes);
        put16(b.depth);
    } else {
        put32(static_cast<uint32_t>(b.width));
        put32(static_cast<uint32_t>(b.height));
        put16(b.planes);
        put16(b.depth);
        put32(b.compression);
        // The fields up to compression take 20 bytes; the rest of the header is zeros, 20 more for
        // the usual 40. An `infoSize` below 20, other than 12, would make the count wrap round.
        out += std::string(b.infoSize - 20, '\0');
    }
    // Fills the gap up to a far `pixelOffset`. With 5000 and no pixel bytes the file ends just
    // where its pixels should start; with 20, inside the headers, nothing is added and the pixels
    // still follow the headers.
    if (out.size() < offset)
        out += std::string(offset - out.size(), '\0');
    out += std::string(b.pixelBytes, '\x40');
    return out;
}

// Damaged headers that ask the decoder for far more memory than the file
// could fill, or that it would mishandle: each is a missing picture, at once.
TEST(LoadImageFile, RefusesHeadersNoGamePictureHas)
{
    // Each case starts from the defaults of BmpSpec, so the fields it changes are what the loader
    // must refuse.
    auto with = [](auto change) {
        BmpSpec b;
        change(b);
        return b;
    };
    // Where a side is just over 4096, the pixels are supplied in full, so the limit itself has to
    // refuse the picture: 4097 rows of 8 bytes, or one row of 4097 * 3 = 12291 bytes, padded to
    // 12292. INT32_MIN has no positive counterpart in 32 bits, so that height cannot simply be
    // negated.
    const struct Case {
        const char* what;
        BmpSpec bmp;
    } cases[] = {
        {"huge sides in a 128-byte file", with([](BmpSpec& b) { b.width = 200000; b.height = 80000; b.pixelBytes = 74; })},
        {"sides fit, pixels missing", with([](BmpSpec& b) { b.width = 4096; b.height = 4096; b.pixelBytes = 127; })},
        {"run-length sides beyond the limit", with([](BmpSpec& b) { b.width = 60000; b.height = 60000; b.depth = 8; b.compression = 1; b.pixelBytes = 127; })},
        {"height INT_MIN", with([](BmpSpec& b) { b.height = INT32_MIN; })},
        {"height -4097", with([](BmpSpec& b) { b.height = -4097; b.pixelBytes = 4097 * 8; })},
        {"width 4097", with([](BmpSpec& b) { b.width = 4097; b.height = 1; b.pixelBytes = 4097 * 3 + 3; })},
        {"width 0", with([](BmpSpec& b) { b.width = 0; })},
        {"negative width", with([](BmpSpec& b) { b.width = -2; })},
        {"height 0", with([](BmpSpec& b) { b.height = 0; })},
        {"two planes", with([](BmpSpec& b) { b.planes = 2; })},
        {"7 bits per pixel", with([](BmpSpec& b) { b.depth = 7; })},
        {"0 bits per pixel", with([](BmpSpec& b) { b.depth = 0; })},
        {"embedded JPEG", with([](BmpSpec& b) { b.compression = 4; })},
        {"bit fields at 24 bits", with([](BmpSpec& b) { b.compression = 3; })},
        {"top-down run-length", with([](BmpSpec& b) { b.depth = 8; b.compression = 1; b.height = -2; })},
        {"pixels start beyond the file", with([](BmpSpec& b) { b.pixelOffset = 5000; b.pixelBytes = 0; })},
        {"pixels start inside the header", with([](BmpSpec& b) { b.pixelOffset = 20; })},
        {"unknown header size", with([](BmpSpec& b) { b.infoSize = 64; })},
    };
    TempDir folder;
    CTovrelDoc doc;
    for (const Case& c : cases) {
        const std::string path = folder.File("damaged.bmp");
        tovrel::test::WriteBytes(path, MakeBmp(c.bmp));
        EXPECT_FALSE(ImagePtr(CPictures::LoadImageFile(path.c_str()))) << c.what;
    }
}

// The limits refuse only what the game could never ship: pictures at the
// limit, top-down rows and the oldest header still load.
TEST(LoadImageFile, PicturesWithinTheLimitsStillLoad)
{
    auto with = [](auto change) {
        BmpSpec b;
        change(b);
        return b;
    };
    // The first two sit on the limit with exactly the bytes they need: 4096 * 3 = 12288 divides by
    // 4 and takes no padding, while a row one pixel wide is 3 bytes padded to 4. A negative height
    // means rows stored top first, and the image reports it as positive.
    const struct Case {
        const char* what;
        BmpSpec bmp;
        int width, height;
    } cases[] = {
        {"4096 wide", with([](BmpSpec& b) { b.width = 4096; b.height = 1; b.pixelBytes = 4096 * 3; }), 4096, 1},
        {"4096 high, top-down", with([](BmpSpec& b) { b.width = 1; b.height = -4096; b.pixelBytes = 4096 * 4; }), 1, 4096},
        {"core header", with([](BmpSpec& b) { b.infoSize = 12; }), 2, 2},
        {"32 bits per pixel", with([](BmpSpec& b) { b.depth = 32; }), 2, 2},
    };
    TempDir folder;
    CTovrelDoc doc;
    for (const Case& c : cases) {
        const std::string path = folder.File("fine.bmp");
        tovrel::test::WriteBytes(path, MakeBmp(c.bmp));
        ImagePtr image(CPictures::LoadImageFile(path.c_str()));
        // Stops the test here if there is no image, since the next lines read through the pointer.
        ASSERT_TRUE(image) << c.what;
        EXPECT_EQ(image->width, c.width) << c.what;
        EXPECT_EQ(image->height, c.height) << c.what;
    }
}

TEST(LoadImageFile, TopDownRowsComeOutBottomRowFirst)
{
    // 1 x 2, top row first in the file: red above blue.
    BmpSpec b;
    b.width = 1;
    b.height = -2;
    // MakeBmp then writes headers alone, 54 bytes, and the two real rows are appended. The size
    // field stays at 54 and does not count them; the picture is still expected to load.
    b.pixelBytes = 0;
    std::string bytes = MakeBmp(b);
    bytes += std::string("\x00\x00\xff\x00", 4);  // top: red (stored blue, green, red)
    bytes += std::string("\xff\x00\x00\x00", 4);  // bottom: blue
    TempDir folder;
    const std::string path = folder.File("topdown.bmp");
    tovrel::test::WriteBytes(path, bytes);
    CTovrelDoc doc;
    ImagePtr image(CPictures::LoadImageFile(path.c_str()));
    ASSERT_TRUE(image);
    // Blue comes first: the loader turns the rows over, so the image has the same order whichever
    // way the file stores them.
    const unsigned char expected[] = {0, 0, 255, 255, 0, 0};
    for (size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(image->data[i], expected[i]) << "byte " << i;
}

} // namespace
