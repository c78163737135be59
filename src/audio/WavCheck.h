#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A structural check of a WAV file, made before the mixer sees it. The
// mixer's WAV readers trust sizes and counts inside the file (sample rates,
// loop tables, text tags) and crash, leak or read misaligned memory on odd
// ones. So the game walks every chunk, checks the format, and hands the
// mixer a plain copy holding only the format and the samples: the extras,
// which no sound of the game needs, never reach the mixer at all.
namespace wavcheck {

// Why a file was refused; Ok when its plain copy may be given to the mixer.
enum class Verdict {
    Ok,
    NotRiff,         // no "RIFF....WAVE" header, or the RIFF size overruns the file
    ChunkOverrun,    // a chunk header or body runs past the end of the file
    OddChunk,        // an odd-sized chunk that is not the last (writers disagree on its padding)
    NoFormat,        // no "fmt " chunk before the samples, or more than one
    BadFormat,       // not plain PCM, or rate, channels, bits or block sizes out of reason
    NoData,          // no samples, less than one frame of them, or more than one "data" chunk
};

// The largest sound file the game reads: a few minutes of CD-quality stereo.
constexpr std::size_t kMaxWavBytes = 64u << 20;

// The size of the plain copy's header: RIFF/WAVE, a 16-byte "fmt " chunk and
// the "data" chunk's header. The samples follow it.
constexpr std::size_t kPlainHeaderBytes = 44;

// Checks a whole file held in memory.
Verdict CheckWav(const unsigned char* data, std::size_t size);

// Checks a whole file held in memory and, when it passes, puts into `plain`
// the copy the mixer is given: RIFF/WAVE, the 16 PCM fields of "fmt " and
// one "data" chunk with the file's samples (and a padding byte when their
// count is odd). Every other chunk is left out. False, with `plain` empty,
// when the file is refused.
bool PlainWav(const unsigned char* data, std::size_t size, std::vector<unsigned char>& plain);

// Reads the file (refusing files larger than kMaxWavBytes), checks it and
// leaves its plain copy in `bytes`, for the caller to hand to the mixer as
// it is; true only when the file is readable and passes.
bool ReadCheckedWav(const std::string& path, std::vector<unsigned char>& bytes);

const char* VerdictName(Verdict verdict);

} // namespace wavcheck
