// Deterministic randomness for the pictures: the same numbers on every build
// and every machine, so the generated files are byte for byte reproducible.
#pragma once

#include <cstdint>
#include <vector>

namespace picturegen {

class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next()
    {
        // xorshift32; never seeded with 0 because of the offset above
        uint32_t x = m_state ? m_state : 0x1234567u;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        m_state = x;
        return x;
    }
    float uniform() { return (next() >> 8) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return (int)(uniform() * n) % n; }

private:
    uint32_t m_state;
};

// Value noise on a lattice that repeats every `period` cells in x and y, so
// a picture built from it tiles without seams.
class TileNoise {
public:
    TileNoise(uint32_t seed, int periodX, int periodY);
    // x and y in lattice cells; result 0..1.
    float at(float x, float y) const;
    // Sum of octaves, each doubling the frequency (the period doubles with it,
    // so every octave still tiles); result about 0..1.
    float fbm(float x, float y, int octaves, float persistence = 0.5f) const;

private:
    float lattice(int x, int y, int octave) const;
    uint32_t m_seed;
    int m_px, m_py;
};

} // namespace picturegen
