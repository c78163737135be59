// Pictures: whatever the bytes, LoadImageFile gives no image or one of a
// size the game could ship whose every pixel byte is readable.
#include <cstdint>

#include "FuzzFile.h"
#include "ui/BmpCheck.h"
#include "session/TovrelDoc.h"

using tovrel::fuzz::ScratchFile;

// Where the pixel sum goes, so the reads are not optimised away.
volatile unsigned g_fuzzPixelSum;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile input(".bmp");
    static CTovrelDoc doc;

    Image* image = CPictures::LoadImageFile(input.Hold(data, size).c_str());
    if (!image)
        return 0;
    FUZZ_CHECK(image->width > 0 && image->width <= bmpcheck::kMaxSide);
    FUZZ_CHECK(image->height > 0 && image->height <= bmpcheck::kMaxSide);
    FUZZ_CHECK(image->data != nullptr);
    // The texture upload reads every byte: so does this, under the checker.
    const size_t bytes = static_cast<size_t>(image->width) * 3 * static_cast<size_t>(image->height);
    unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum += image->data[i];
    g_fuzzPixelSum = sum;
    delete[] image->data;
    delete image;
    return 0;
}
