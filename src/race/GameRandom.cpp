/*
 * Supplies random draws from g_state, or from g_source while one is set. RandomAside copies both
 * and puts both back on destruction, undoing any reseeding in between.
 */
#include "race/GameRandom.h"

namespace tovrel {
namespace {
uint32_t g_state = 1;
std::function<int()> g_source;
} // namespace

void SeedRandom(uint32_t seed) { g_state = seed; }

int Rand()
{
    // The mask keeps any source value, even a negative one, within 0..32767.
    if (g_source)
        return g_source() & kRandMax;
    // Classic 32-bit LCG; bits 16..30 are the result.
    g_state = g_state * 1103515245u + 12345u;
    return static_cast<int>((g_state >> 16) & 0x7fff);
}

float RandomFraction() { return static_cast<float>(Rand()) / static_cast<float>(kRandMax); }

void SetRandomSource(std::function<int()> source) { g_source = std::move(source); }

RandomAside::RandomAside() : m_state(g_state), m_source(g_source) {}

RandomAside::~RandomAside()
{
    g_state = m_state;
    g_source = std::move(m_source);
}

} // namespace tovrel
