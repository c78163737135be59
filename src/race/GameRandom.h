#pragma once
#include <cstdint>
#include <functional>

// The game's one random generator. Every draw in the game comes from here,
// with values 0..32767 like the classic C library generator the game was
// designed around. Tests seed it, or replace the source to force exact values.
namespace tovrel {

constexpr int kRandMax = 32767;

void SeedRandom(uint32_t seed);
int Rand();                    // 0..32767
float RandomFraction();        // Rand() / 32767, both ends possible

// Replace the generator (tests only); an empty function restores the LCG.
void SetRandomSource(std::function<int()> source);

} // namespace tovrel
