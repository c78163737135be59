#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A structural check of an Ogg Vorbis music file, made before the mixer sees
// it. The Vorbis decoder behind the mixer trusts what a file says about
// itself, so the game walks every page first: the page headers, their CRCs,
// one logical stream from its first page to its last, and the three Vorbis
// headers with a stereo stream at a sane rate, lasting a second at least
// (the mixer loops a track by seeking back to its start, and a track of a
// few samples would have it seek hundreds of times for each buffer it
// fills). A file that fails is treated like a missing one and the music
// stays silent.
namespace oggcheck {

// Why a file was refused; Ok when it may be given to the mixer.
enum class Verdict {
    Ok,
    NotOgg,       // does not start with an "OggS" page
    TooLarge,     // larger than kMaxOggBytes
    PageOverrun,  // a page header, segment table or body runs past the end of the file
    BadPage,      // a page with an unknown version or flags, or bytes after the last page
    BadCrc,       // a page whose checksum does not match its bytes
    BadStream,    // not one whole logical stream: serials, sequence, first/last or continued pages disagree
    NotVorbis,    // the identification, comment and setup headers are not there as Vorbis puts them
    BadFormat,    // not two channels, or the rate or block sizes out of reason
    NoAudio,      // the headers and nothing to play
    TooShort,     // plays for less than a second by its last page's sample count
};

// The largest music file the game reads: many minutes of stereo Vorbis.
constexpr std::size_t kMaxOggBytes = 16u << 20;

// Checks a whole file held in memory.
Verdict CheckOgg(const unsigned char* data, std::size_t size);

// Reads the file (refusing files larger than kMaxOggBytes) and checks it;
// true, with the file's bytes in `bytes` for the mixer, only when the file
// is readable and passes. `bytes` is empty otherwise.
bool ReadCheckedOgg(const std::string& path, std::vector<unsigned char>& bytes);

const char* VerdictName(Verdict verdict);

} // namespace oggcheck
