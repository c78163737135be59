#include "audio/WavCheck.h"
#include "files/SafeFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace wavcheck {
namespace {

uint32_t Le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
           | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t Le16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }

bool Is(const unsigned char* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Rates, channel counts and sample sizes a game sound can sensibly have. The
// mixer's converter divides by the rate and multiplies rate by channels in
// plain ints, so zero and absurd values must never reach it.
constexpr uint32_t kMinRate = 4000;
constexpr uint32_t kMaxRate = 192000;
constexpr uint32_t kMaxChannels = 8;

// The PCM fields of "fmt " the plain copy keeps; anything after them in the
// chunk means nothing for plain PCM.
constexpr uint32_t kFormatBytes = 16;

bool FormatIsSane(const unsigned char* body, uint32_t length, uint32_t& blockAlign)
{
    if (length < kFormatBytes)
        return false;
    const uint32_t tag = Le16(body);
    const uint32_t channels = Le16(body + 2);
    const uint32_t rate = Le32(body + 4);
    const uint32_t byteRate = Le32(body + 8);
    const uint32_t align = Le16(body + 12);
    const uint32_t bits = Le16(body + 14);
    if (tag != 1)  // plain PCM only: every sound the game ships is
        return false;
    if (channels < 1 || channels > kMaxChannels || rate < kMinRate || rate > kMaxRate)
        return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (align != channels * bits / 8 || byteRate != rate * align)
        return false;
    blockAlign = align;
    return true;
}

// Where the two chunks the plain copy is made of lie in a checked file.
struct Parts {
    const unsigned char* format = nullptr;
    const unsigned char* samples = nullptr;
    uint32_t sampleBytes = 0;
};

Verdict Walk(const unsigned char* data, std::size_t size, Parts& parts)
{
    if (!data || size < 12 || !Is(data, "RIFF") || !Is(data + 8, "WAVE"))
        return Verdict::NotRiff;
    const uint64_t riffLength = Le32(data + 4);
    if (riffLength < 4 || riffLength + 8 > size)
        return Verdict::NotRiff;

    uint32_t blockAlign = 0;

    // Chunks are walked to the end of the file rather than of the RIFF size,
    // which some writers leave short: samples past it are still found, and
    // every byte of the file must belong to a chunk.
    std::size_t at = 12;
    while (at < size) {
        if (size - at < 8)
            return Verdict::ChunkOverrun;
        const unsigned char* id = data + at;
        const uint32_t length = Le32(data + at + 4);
        const unsigned char* body = data + at + 8;
        const std::size_t room = size - at - 8;
        if (length > room)
            return Verdict::ChunkOverrun;
        // The file does not say whether an odd-sized chunk is followed by a
        // padding byte, and writers differ; rather than guess where the next
        // chunk starts, only the last chunk may be odd.
        const bool last = length == room || (static_cast<std::size_t>(length) + 1 == room && (length & 1));
        if ((length & 1) && !last)
            return Verdict::OddChunk;

        if (Is(id, "fmt ")) {
            if (parts.format || parts.samples)
                return Verdict::NoFormat;
            if (!FormatIsSane(body, length, blockAlign))
                return Verdict::BadFormat;
            parts.format = body;
        } else if (Is(id, "data")) {
            if (!parts.format)
                return Verdict::NoFormat;
            if (parts.samples)
                return Verdict::NoData;
            parts.samples = body;
            parts.sampleBytes = length;
        }
        // Any other chunk (tags, loop tables, cue points) is left out of the
        // plain copy, so its contents never matter.
        at += 8 + static_cast<std::size_t>(length);
        if (length & 1)
            at = size;  // the last chunk, with or without its padding byte
    }

    if (!parts.format)
        return Verdict::NoFormat;
    if (!parts.samples || parts.sampleBytes / blockAlign == 0)
        return Verdict::NoData;
    return Verdict::Ok;
}

void Append(std::vector<unsigned char>& out, const char* id) { out.insert(out.end(), id, id + 4); }

void Append32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

} // namespace

Verdict CheckWav(const unsigned char* data, std::size_t size)
{
    Parts parts;
    return Walk(data, size, parts);
}

bool PlainWav(const unsigned char* data, std::size_t size, std::vector<unsigned char>& plain)
{
    plain.clear();
    Parts parts;
    if (Walk(data, size, parts) != Verdict::Ok)
        return false;
    const uint32_t pad = parts.sampleBytes & 1;
    plain.reserve(kPlainHeaderBytes + parts.sampleBytes + pad);
    Append(plain, "RIFF");
    Append32(plain, static_cast<uint32_t>(kPlainHeaderBytes - 8) + parts.sampleBytes + pad);
    Append(plain, "WAVE");
    Append(plain, "fmt ");
    Append32(plain, kFormatBytes);
    plain.insert(plain.end(), parts.format, parts.format + kFormatBytes);
    Append(plain, "data");
    Append32(plain, parts.sampleBytes);
    plain.insert(plain.end(), parts.samples, parts.samples + parts.sampleBytes);
    if (pad)
        plain.push_back(0);
    return true;
}

bool ReadCheckedWav(const std::string& path, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    std::string text;
    if (ReadSmallFile(path, kMaxWavBytes, text) != SmallFile::Read)
        return false;
    const std::vector<unsigned char> whole(text.begin(), text.end());
    return PlainWav(whole.data(), whole.size(), bytes);
}

const char* VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok: return "ok";
    case Verdict::NotRiff: return "not a RIFF/WAVE file";
    case Verdict::ChunkOverrun: return "chunk runs past the end";
    case Verdict::OddChunk: return "odd-sized chunk before the last";
    case Verdict::NoFormat: return "no usable fmt chunk";
    case Verdict::BadFormat: return "unsupported or absurd format";
    case Verdict::NoData: return "no samples";
    }
    return "?";
}

} // namespace wavcheck
