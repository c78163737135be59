/*
 * Decides from a BMP's leading bytes whether its header agrees with itself and with the file's
 * length. HeaderIsSane reads the fields through two little-endian helpers, brings the short and
 * the longer info headers into the same variables, then tests those. Each length check comes
 * before the reads it covers, so the order matters. No state is kept between calls, and a refusal
 * gives no reason.
 */
#include "ui/BmpCheck.h"

namespace bmpcheck {
namespace {

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would overflow at << 24.
uint32_t Le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
           | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t Le16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

} // namespace

bool HeaderIsSane(const unsigned char* head, std::size_t headBytes, uint64_t fileBytes)
{
    if (!head || headBytes < 14 + 12 || head[0] != 'B' || head[1] != 'M')
        return false;
    const uint32_t pixelOffset = Le32(head + 10);
    const uint32_t infoSize = Le32(head + 14);
    if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108
        && infoSize != 124)
        return false;
    if (headBytes < 14 + infoSize)
        return false;

    // Signed 64-bit throughout: a height of INT32_MIN has no positive twin in
    // 32 bits, and products of sides and depths overflow them.
    int64_t width = 0;
    int64_t height = 0;
    uint32_t planes = 0;
    uint32_t depth = 0;
    uint32_t compression = kRgb;
    // The 12-byte header stores its sides as unsigned 16-bit values, so only the longer headers
    // can give a negative height.
    if (infoSize == 12) {
        width = Le16(head + 18);
        height = Le16(head + 20);
        planes = Le16(head + 22);
        depth = Le16(head + 24);
    } else {
        width = static_cast<int32_t>(Le32(head + 18));
        height = static_cast<int32_t>(Le32(head + 22));
        planes = Le16(head + 26);
        depth = Le16(head + 28);
        compression = Le32(head + 30);
    }
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide || planes != 1)
        return false;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return false;

    if (pixelOffset < 14 + infoSize || pixelOffset >= fileBytes)
        return false;
    switch (compression) {
    case kRgb:
        break;
    case kBitFields:
        if (depth != 16 && depth != 32)
            return false;
        break;
    case kRle8:
    case kRle4:
        // Run-length pictures have no fixed size to compare with the file;
        // the side limits already bound what they can cost.
        return !topDown && depth == (compression == kRle8 ? 8u : 4u);
    default:
        return false;
    }
    // Rows are padded to whole 4-byte words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * depth + 31) / 32 * 4;
    return pixelOffset + rowBytes * static_cast<uint64_t>(height) <= fileBytes;
}

} // namespace bmpcheck
