/*
 * Hashes lattice corners into repeatable values and blends the four around a point, so the noise
 * needs no stored table and wraps at its period.
 */
#include "Noise.h"

#include <cmath>

namespace picturegen {

TileNoise::TileNoise(uint32_t seed, int periodX, int periodY) : m_seed(seed), m_px(periodX), m_py(periodY) {}

static uint32_t hash3(uint32_t a, uint32_t b, uint32_t c)
{
    uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float TileNoise::lattice(int x, int y, int octave) const
{
    int px = m_px << octave, py = m_py << octave;
    // A C++ remainder keeps the sign, so negatives are folded back: x = -1 with px = 4 gives 3.
    // Periods must be above zero.
    x = ((x % px) + px) % px;
    y = ((y % py) + py) % py;
    // The top 24 bits fit a float exactly, which keeps the result below 1.
    return (hash3((uint32_t)x, (uint32_t)y, m_seed * 31u + (uint32_t)octave) >> 8) * (1.0f / 16777216.0f);
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
static float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float TileNoise::at(float x, float y) const
{
    int x0 = (int)std::floor(x), y0 = (int)std::floor(y);
    float tx = fade(x - x0), ty = fade(y - y0);
    float a = lattice(x0, y0, 0), b = lattice(x0 + 1, y0, 0);
    float c = lattice(x0, y0 + 1, 0), d = lattice(x0 + 1, y0 + 1, 0);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float TileNoise::fbm(float x, float y, int octaves, float persistence) const
{
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        float fx = x * (1 << o), fy = y * (1 << o);
        int x0 = (int)std::floor(fx), y0 = (int)std::floor(fy);
        float tx = fade(fx - x0), ty = fade(fy - y0);
        float a = lattice(x0, y0, o), b = lattice(x0 + 1, y0, o);
        float c = lattice(x0, y0 + 1, o), d = lattice(x0 + 1, y0 + 1, o);
        sum += amp * ((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty);
        norm += amp;
        amp *= persistence;
    }
    // Three octaves at persistence 0.5 weigh 1.75 in total; dividing by that restores the 0..1
    // range.
    return sum / norm;
}

} // namespace picturegen
