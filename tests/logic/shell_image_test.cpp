// The BMP loader: packed RGB rows, bottom row first; anything that is not a
// readable BMP gives no image.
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
