#include "audio/OggCheck.h"
#include "files/SafeFile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace oggcheck {
namespace {

uint32_t Le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
           | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int64_t Le64(const unsigned char* p)
{
    return static_cast<int64_t>(static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32));
}

constexpr std::size_t kPageHeaderBytes = 27;
constexpr unsigned kContinued = 0x01;
constexpr unsigned kFirstPage = 0x02;
constexpr unsigned kLastPage = 0x04;

// Rates the mixer can resample from without its arithmetic going wrong;
// the game's tracks are 22050 or 44100 Hz.
constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;

// Ogg's CRC-32: polynomial 0x04c11db7, not reflected, starting at zero.
const std::array<uint32_t, 256>& CrcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// The page's checksum, computed with its own CRC field taken as zero.
uint32_t PageCrc(const unsigned char* page, std::size_t length)
{
    const auto& table = CrcTable();
    uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

// The first bytes of each packet, enough to tell the headers apart.
constexpr std::size_t kKeptBytes = 30;

struct Packet {
    std::size_t length = 0;
    unsigned char start[kKeptBytes] = {};
};

bool IsHeader(const Packet& packet, unsigned char type)
{
    return packet.length >= 7 && packet.start[0] == type && std::memcmp(packet.start + 1, "vorbis", 6) == 0;
}

// The identification header: exactly 30 bytes, Vorbis version 0, stereo, a
// sane rate, block sizes powers of two from 64 to 8192 with the short one no
// longer than the long one, and the framing bit set.
Verdict CheckIdentification(const Packet& packet)
{
    if (!IsHeader(packet, 1) || packet.length != 30 || Le32(packet.start + 7) != 0)
        return Verdict::NotVorbis;
    const unsigned channels = packet.start[11];
    const uint32_t rate = Le32(packet.start + 12);
    const unsigned shortBlock = packet.start[28] & 0x0f;
    const unsigned longBlock = packet.start[28] >> 4;
    if (channels != 2 || rate < kMinRate || rate > kMaxRate)
        return Verdict::BadFormat;
    if (shortBlock < 6 || longBlock > 13 || shortBlock > longBlock || (packet.start[29] & 1) == 0)
        return Verdict::BadFormat;
    return Verdict::Ok;
}

} // namespace

Verdict CheckOgg(const unsigned char* data, std::size_t size)
{
    if (!data || size < 4 || std::memcmp(data, "OggS", 4) != 0)
        return Verdict::NotOgg;
    if (size > kMaxOggBytes)
        return Verdict::TooLarge;

    std::size_t at = 0;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    bool open = false;  // a packet goes on into the next page
    bool ended = false;
    Packet packet;
    std::size_t packets = 0;
    uint32_t rate = 0;
    // The samples per channel played up to the end of the latest page. A
    // last page always ends a packet, so its count is set; one that says
    // -1 (no packet ends here) counts as too short.
    int64_t played = 0;
    while (at < size) {
        if (ended)
            return Verdict::BadPage;  // bytes after the last page
        const unsigned char* page = data + at;
        if (size - at < kPageHeaderBytes)
            return Verdict::PageOverrun;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0 || (page[5] & ~0x07u) != 0)
            return Verdict::BadPage;
        const unsigned segments = page[26];
        if (size - at - kPageHeaderBytes < segments)
            return Verdict::PageOverrun;
        std::size_t body = 0;
        for (unsigned s = 0; s < segments; ++s)
            body += page[kPageHeaderBytes + s];
        const std::size_t length = kPageHeaderBytes + segments + body;
        if (size - at < length)
            return Verdict::PageOverrun;
        if (PageCrc(page, length) != Le32(page + 22))
            return Verdict::BadCrc;

        const unsigned flags = page[5];
        const bool first = at == 0;
        if (first)
            serial = Le32(page + 14);
        // One stream, its pages in order, opened by the first and closed by
        // the last, each page continuing a packet exactly when one is open.
        if (Le32(page + 14) != serial || Le32(page + 18) != sequence || ((flags & kFirstPage) != 0) != first ||
            ((flags & kContinued) != 0) != open)
            return Verdict::BadStream;
        ended = (flags & kLastPage) != 0;
        ++sequence;
        played = Le64(page + 6);

        const unsigned char* bytes = page + kPageHeaderBytes + segments;
        for (unsigned s = 0; s < segments; ++s) {
            const unsigned lace = page[kPageHeaderBytes + s];
            for (unsigned i = 0; i < lace && packet.length + i < kKeptBytes; ++i)
                packet.start[packet.length + i] = bytes[i];
            packet.length += lace;
            bytes += lace;
            open = lace == 255;
            if (open)
                continue;
            ++packets;
            if (packets == 1) {
                // The identification header is the first page's one packet.
                const Verdict verdict = CheckIdentification(packet);
                if (verdict != Verdict::Ok)
                    return verdict;
                if (segments != 1)
                    return Verdict::NotVorbis;
                rate = Le32(packet.start + 12);
            } else if ((packets == 2 && !IsHeader(packet, 3)) || (packets == 3 && !IsHeader(packet, 5))) {
                return Verdict::NotVorbis;
            }
            packet = Packet();
        }
        at += length;
    }
    if (!ended || open)
        return Verdict::BadStream;
    if (packets < 3)
        return Verdict::NotVorbis;
    if (packets == 3)
        return Verdict::NoAudio;
    return played < static_cast<int64_t>(rate) ? Verdict::TooShort : Verdict::Ok;
}

bool ReadCheckedOgg(const std::string& path, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    std::string text;
    if (ReadSmallFile(path, kMaxOggBytes, text) != SmallFile::Read)
        return false;
    const std::vector<unsigned char> whole(text.begin(), text.end());
    if (CheckOgg(whole.data(), whole.size()) != Verdict::Ok)
        return false;
    bytes = whole;
    return true;
}

const char* VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok: return "ok";
    case Verdict::NotOgg: return "not an Ogg file";
    case Verdict::TooLarge: return "too large";
    case Verdict::PageOverrun: return "page runs past the end";
    case Verdict::BadPage: return "bad page header or bytes after the last page";
    case Verdict::BadCrc: return "page checksum mismatch";
    case Verdict::BadStream: return "not one whole logical stream";
    case Verdict::NotVorbis: return "not Vorbis headers";
    case Verdict::BadFormat: return "not stereo, or absurd rate or block sizes";
    case Verdict::NoAudio: return "no audio after the headers";
    case Verdict::TooShort: return "shorter than a second";
    }
    return "?";
}

} // namespace oggcheck
