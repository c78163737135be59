/*
 * Encodes canvases as BMP or PNG by building the whole file in a byte vector and passing it to
 * writeAll in one go. Both PNG writers reduce their input to packed top-down pixels and share
 * writePngRows, which filters, compresses and wraps them in chunks. Failure to open, write or
 * compress comes back as false. The PNG path compresses before the file is opened, so a failure
 * there leaves an existing file untouched.
 */
#include "ImageFiles.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace picturegen {

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(x & 0xff);
    v.push_back((x >> 8) & 0xff);
}
void put32(std::vector<uint8_t>& v, uint32_t x)
{
    put16(v, x & 0xffff);
    put16(v, x >> 16);
}
void put32be(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back((x >> 24) & 0xff);
    v.push_back((x >> 16) & 0xff);
    v.push_back((x >> 8) & 0xff);
    v.push_back(x & 0xff);
}

bool writeAll(const std::string& path, const std::vector<uint8_t>& bytes)
{
    File f(std::fopen(path.c_str(), "wb"));
    if (!f)
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        return false;
    // fwrite may only have filled the stdio buffer; flushing here brings out a late write error,
    // which the fclose in FileCloser would drop.
    return std::fflush(f.get()) == 0;
}

} // namespace

bool writeBmp(const Canvas& c, const std::string& path)
{
    const int w = c.width(), h = c.height();
    // BMP rows are padded to a multiple of four bytes: a width of 5 has 15 colour bytes, (15 + 3)
    // & ~3 = 16, so one zero byte follows.
    const uint32_t rowBytes = ((uint32_t)w * 3 + 3) & ~3u;
    const uint32_t dataSize = rowBytes * (uint32_t)h;
    std::vector<uint8_t> out;
    out.reserve(54 + dataSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + dataSize);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, (uint32_t)w);
    put32(out, (uint32_t)h); // positive: bottom row first
    put16(out, 1);
    put16(out, 24);
    put32(out, 0); // no compression
    put32(out, dataSize);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    std::vector<uint8_t> rgb = c.bytesTopDown();
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* row = &rgb[(size_t)y * w * 3];
        for (int x = 0; x < w; ++x) {
            // BMP stores blue, green, red, the reverse of the canvas bytes.
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (uint32_t p = (uint32_t)w * 3; p < rowBytes; ++p)
            out.push_back(0);
    }
    return writeAll(path, out);
}

static void pngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    put32be(out, (uint32_t)data.size());
    // The checksum covers the type and data but not the length, so start is taken after the length
    // is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, &out[start], (uInt)(out.size() - start));
    put32be(out, (uint32_t)crc);
}

// Rows of `channels` bytes a pixel, top row first, each with filter "Sub":
// small and plenty for pictures like ours.
static bool writePngRows(const std::vector<uint8_t>& pixels, int w, int h, int channels,
                         const std::string& path)
{
    const int rowBytes = w * channels;
    std::vector<uint8_t> raw;
    raw.reserve((size_t)h * (rowBytes + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(1);
        const uint8_t* row = &pixels[(size_t)y * rowBytes];
        // Each byte becomes its difference from the same channel one pixel to the left, modulo
        // 256: 7 after 10 is stored as 253. The first pixel has no left neighbour and goes in
        // unchanged.
        for (int i = 0; i < rowBytes; ++i)
            raw.push_back((uint8_t)(row[i] - (i >= channels ? row[i - channels] : 0)));
    }
    uLongf packedSize = compressBound((uLong)raw.size());
    std::vector<uint8_t> packed(packedSize);
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
    // resize.
    if (compress2(packed.data(), &packedSize, raw.data(), (uLong)raw.size(), 9) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32be(ihdr, (uint32_t)w);
    put32be(ihdr, (uint32_t)h);
    ihdr.push_back(8);                       // bit depth
    ihdr.push_back(channels == 4 ? 6 : 2);   // truecolour, with alpha or without
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    pngChunk(out, "IHDR", ihdr);
    pngChunk(out, "IDAT", packed);
    pngChunk(out, "IEND", {});
    return writeAll(path, out);
}

bool writePng(const Canvas& c, const std::string& path)
{
    return writePngRows(c.bytesTopDown(), c.width(), c.height(), 3, path);
}

bool writePngWithAlpha(const Canvas& c, const Canvas& alpha, const std::string& path)
{
    const int w = c.width(), h = c.height();
    // One index walks both pixel buffers below, so the sizes must agree.
    if (alpha.width() != w || alpha.height() != h)
        return false;
    const std::vector<uint8_t> rgb = c.bytesTopDown();
    const std::vector<uint8_t> cover = alpha.bytesTopDown();
    std::vector<uint8_t> rgba;
    rgba.reserve((size_t)w * h * 4);
    for (size_t p = 0; p < (size_t)w * h; ++p) {
        rgba.insert(rgba.end(), &rgb[p * 3], &rgb[p * 3] + 3);
        rgba.push_back(cover[p * 3]);
    }
    return writePngRows(rgba, w, h, 4, path);
}

} // namespace picturegen
