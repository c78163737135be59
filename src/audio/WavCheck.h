#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A structural check of a WAV file, made before the mixer sees it. The
// mixer's WAV readers trust sizes and counts inside the file (loop tables,
// text tags, sample rates) and crash or leak on damaged ones, so the game
// hands them only files whose every chunk it has walked and found sane.
namespace wavcheck {

// Why a file was refused; Ok when it may be given to the mixer.
enum class Verdict {
    Ok,
    NotRiff,         // no "RIFF....WAVE" header, or the RIFF size overruns the file
    ChunkOverrun,    // a chunk header or body runs past the end of the file
    OddChunk,        // an odd-sized chunk that is not the last (the readers disagree on its padding)
    NoFormat,        // no "fmt " chunk before the samples, or more than one
    BadFormat,       // not plain PCM, or rate, channels, bits or block sizes out of reason
    NoData,          // no samples, an empty "data" chunk, or more than one
    BadSampler,      // a "smpl" chunk whose loop table or loop points do not fit
    BadList,         // a "LIST" chunk the tag reader would run off
};

// The largest sound file the game reads: a few minutes of CD-quality stereo.
constexpr std::size_t kMaxWavBytes = 64u << 20;

// Checks a whole file held in memory.
Verdict CheckWav(const unsigned char* data, std::size_t size);

// Reads the file into bytes (refusing files larger than kMaxWavBytes) and
// checks it; true only when the file is readable and passes. The bytes are
// left in `bytes` for the caller to hand to the mixer, so what was checked
// is exactly what is decoded.
bool ReadCheckedWav(const std::string& path, std::vector<unsigned char>& bytes);

const char* VerdictName(Verdict verdict);

} // namespace wavcheck
