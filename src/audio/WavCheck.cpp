#include "audio/WavCheck.h"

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

constexpr std::size_t kSamplerHeader = 36;  // nine 32-bit fields before the loops
constexpr std::size_t kSamplerLoop = 24;    // six 32-bit fields per loop

struct Format {
    uint32_t channels = 0;
    uint32_t blockAlign = 0;
};

bool FormatIsSane(const unsigned char* body, uint32_t length, Format& format)
{
    if (length < 16)
        return false;
    const uint32_t tag = Le16(body);
    const uint32_t channels = Le16(body + 2);
    const uint32_t rate = Le32(body + 4);
    const uint32_t byteRate = Le32(body + 8);
    const uint32_t blockAlign = Le16(body + 12);
    const uint32_t bits = Le16(body + 14);
    if (tag != 1)  // plain PCM only: every sound the game ships is
        return false;
    if (channels < 1 || channels > kMaxChannels || rate < kMinRate || rate > kMaxRate)
        return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
        return false;
    format.channels = channels;
    format.blockAlign = blockAlign;
    return true;
}

// The mixer's sampler reader reads as many loops as the count says, whatever
// the chunk's length; its loop points index sample frames.
bool SamplerFits(const unsigned char* body, uint32_t length)
{
    if (length < kSamplerHeader)
        return false;
    const uint64_t loops = Le32(body + 28);
    const uint64_t extra = Le32(body + 32);
    return kSamplerHeader + loops * kSamplerLoop + extra <= length;
}

bool LoopPointsFit(const unsigned char* body, uint64_t frames)
{
    const uint32_t loops = Le32(body + 28);
    for (uint32_t i = 0; i < loops; ++i) {
        const unsigned char* loop = body + kSamplerHeader + static_cast<std::size_t>(i) * kSamplerLoop;
        const uint32_t start = Le32(loop + 8);
        const uint32_t end = Le32(loop + 12);
        if (start > end || end >= frames)
            return false;
    }
    return true;
}

bool IsReadTag(const unsigned char* p)
{
    return Is(p, "INAM") || Is(p, "IART") || Is(p, "IALB") || Is(p, "BCPR");
}

// An INFO list must be a clean run of text entries, each ended by a zero
// byte inside its own length. Because the mixer's tag reader scans byte by
// byte (so a tag name inside some other text counts too) and takes each text
// up to its zero byte, the scan is also retraced here: every read it would
// make must stay inside the list.
bool ListIsSafe(const unsigned char* body, uint32_t length)
{
    if (length < 4)
        return false;
    if (!Is(body, "INFO"))
        return true;  // other lists are skipped unread by the mixer

    std::size_t at = 4;
    while (at < length) {
        if (length - at < 8)
            return false;
        const uint32_t textLength = Le32(body + at + 4);
        const std::size_t text = at + 8;
        if (textLength == 0 || textLength > length - text)
            return false;
        if (!std::memchr(body + text, 0, textLength))
            return false;
        at = text + textLength + (textLength & 1);
    }

    std::size_t i = 4;
    while (i + 4 < length) {
        if (!IsReadTag(body + i)) {
            ++i;
            continue;
        }
        i += 4;
        if (length - i < 4)
            return false;
        const uint32_t textLength = Le32(body + i);
        if (textLength > length)
            continue;  // the mixer gives up on this entry and scans on
        i += 4;
        if (i >= length || !std::memchr(body + i, 0, length - i))
            return false;
        i += textLength;
    }
    return true;
}

} // namespace

Verdict CheckWav(const unsigned char* data, std::size_t size)
{
    if (!data || size < 12 || !Is(data, "RIFF") || !Is(data + 8, "WAVE"))
        return Verdict::NotRiff;
    const uint64_t riffLength = Le32(data + 4);
    if (riffLength < 4 || riffLength + 8 > size)
        return Verdict::NotRiff;

    bool haveFormat = false;
    bool haveData = false;
    Format format;
    uint64_t dataLength = 0;
    const unsigned char* sampler = nullptr;

    // The mixer walks chunks to the end of the file, not of the RIFF size,
    // so every byte of the file is walked here as well.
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
        // One reader stops at an empty chunk and one skips no padding byte:
        // either would leave the two readers seeing different files.
        if (length == 0)
            return Verdict::OddChunk;
        const bool last = length == room || (static_cast<std::size_t>(length) + 1 == room && (length & 1));
        if ((length & 1) && !last)
            return Verdict::OddChunk;

        if (Is(id, "fmt ")) {
            if (haveFormat || haveData)
                return Verdict::NoFormat;
            if (!FormatIsSane(body, length, format))
                return Verdict::BadFormat;
            haveFormat = true;
        } else if (Is(id, "data")) {
            if (!haveFormat)
                return Verdict::NoFormat;
            if (haveData)
                return Verdict::NoData;
            dataLength = length;
            haveData = true;
        } else if (Is(id, "smpl")) {
            if (sampler || !SamplerFits(body, length))
                return Verdict::BadSampler;
            sampler = body;
        } else if (Is(id, "LIST")) {
            if (!ListIsSafe(body, length))
                return Verdict::BadList;
        } else if (Is(id, "id3 ") || Is(id, "ID3 ")) {
            return Verdict::BadList;  // tag blocks the game never needs and does not vet
        }
        at += 8 + static_cast<std::size_t>(length);
        if (length & 1)
            at = size;  // the last chunk, with or without its padding byte
    }

    if (!haveFormat)
        return Verdict::NoFormat;
    const uint64_t frames = haveData ? dataLength / format.blockAlign : 0;
    if (frames == 0)
        return Verdict::NoData;
    if (sampler && !LoopPointsFit(sampler, frames))
        return Verdict::BadSampler;
    return Verdict::Ok;
}

bool ReadCheckedWav(const std::string& path, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        if (bytes.size() + got > kMaxWavBytes) {
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get()) || CheckWav(bytes.data(), bytes.size()) != Verdict::Ok) {
        bytes.clear();
        return false;
    }
    return true;
}

const char* VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok: return "ok";
    case Verdict::NotRiff: return "not a RIFF/WAVE file";
    case Verdict::ChunkOverrun: return "chunk runs past the end";
    case Verdict::OddChunk: return "empty or unpadded chunk";
    case Verdict::NoFormat: return "no usable fmt chunk";
    case Verdict::BadFormat: return "unsupported or absurd format";
    case Verdict::NoData: return "no samples";
    case Verdict::BadSampler: return "damaged smpl chunk";
    case Verdict::BadList: return "damaged LIST chunk";
    }
    return "?";
}

} // namespace wavcheck
