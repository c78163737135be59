#pragma once
#include <cstddef>
#include <cstdint>

// A look at a BMP file's headers before the picture is decoded. The decoder
// sizes its pixel memory from the header alone, so a few damaged bytes can
// ask for gigabytes; a picture is decoded only when its header describes
// something the game could ship and the file is long enough to hold it.
namespace bmpcheck {

// No picture of the game is larger than this on either side.
constexpr int32_t kMaxSide = 4096;

// Enough of the file's start for every header the decoder reads.
constexpr std::size_t kHeaderBytes = 14 + 124;

// `head` holds the first `headBytes` bytes of a file of `fileBytes` bytes.
bool HeaderIsSane(const unsigned char* head, std::size_t headBytes, uint64_t fileBytes);

} // namespace bmpcheck
