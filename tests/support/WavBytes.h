/*
 * Builds little-endian RIFF data from the inside out: the Put functions write numbers into a body,
 * Chunk() adds id and size, and Riff() wraps the joined chunks. Overrides in the arguments let a
 * test make one field disagree with the rest.
 */
#pragma once
// WAV files as bytes, chunk by chunk, for tests of damaged sound files.
#include <cstdint>
#include <string>

namespace tovrel::test::wav {

inline void Put16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

inline void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// The size field leaves out the pad byte: a 3-byte body is written as size 3 but takes 12 bytes in
// all. Without the pad, whatever follows an odd body starts at an odd offset.
inline std::string Chunk(const std::string& id, const std::string& body, bool pad = true)
{
    std::string out = id;
    Put32(out, static_cast<uint32_t>(body.size()));
    out += body;
    if (pad && (body.size() & 1))
        out += '\0';
    return out;
}

struct Fmt {
    uint32_t tag = 1, channels = 2, rate = 22050, bits = 16;
    int64_t blockAlign = -1, byteRate = -1;  // -1: the consistent value
};

inline std::string FmtBody(const Fmt& f)
{
    // The defaults give 2 * 16 / 8 = 4 bytes per frame and 88200 bytes per second. An overridden
    // blockAlign also feeds the derived byte rate.
    const uint32_t align = f.blockAlign < 0 ? f.channels * f.bits / 8 : static_cast<uint32_t>(f.blockAlign);
    const uint32_t rate = f.byteRate < 0 ? f.rate * align : static_cast<uint32_t>(f.byteRate);
    std::string out;
    Put16(out, f.tag);
    Put16(out, f.channels);
    Put32(out, f.rate);
    Put32(out, rate);
    Put16(out, align);
    Put16(out, f.bits);
    return out;
}

// 100 frames of 16-bit stereo.
inline std::string Samples(size_t frames = 100) { return std::string(frames * 4, '\x11'); }

inline std::string Riff(const std::string& chunks)
{
    std::string out = "RIFF";
    // The 4 counts the "WAVE" tag.
    Put32(out, static_cast<uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

// The data chunk keeps its 400 bytes whatever f describes.
inline std::string Wav(const std::string& before = "", const std::string& after = "", const Fmt& f = Fmt())
{
    return Riff(Chunk("fmt ", FmtBody(f)) + before + Chunk("data", Samples()) + after);
}

// A sampler chunk: `declared` loops in the count, `given` loops present.
inline std::string Smpl(uint32_t declared, uint32_t given, uint32_t start = 0, uint32_t end = 50)
{
    std::string body;
    for (int i = 0; i < 7; ++i)
        Put32(body, 0);
    // When declared exceeds given, the count promises loops that the chunk's size has no room for.
    Put32(body, declared);
    Put32(body, 0);
    for (uint32_t i = 0; i < given; ++i) {
        Put32(body, i);      // identifier
        Put32(body, 0);      // forward loop
        Put32(body, start);
        Put32(body, end);
        Put32(body, 0);
        Put32(body, 0);
    }
    return Chunk("smpl", body);
}

inline std::string Text(const std::string& id, const std::string& text, bool terminate = true)
{
    // The terminator is counted in the chunk's size.
    return Chunk(id, terminate ? text + std::string(1, '\0') : text);
}

inline std::string List(const std::string& entries) { return Chunk("LIST", "INFO" + entries); }


} // namespace tovrel::test::wav
