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

// While one lives, draws go on as usual; when it goes, the generator is put
// back where it was. For what only shows and sounds (a replay's crowd and
// spray): watching a run again must not change a draw the game makes
// afterwards, such as the times of the racers still to come.
class RandomAside {
public:
    RandomAside();
    ~RandomAside();
    RandomAside(const RandomAside&) = delete;
    RandomAside& operator=(const RandomAside&) = delete;

private:
    uint32_t m_state;
    std::function<int()> m_source;
};

} // namespace tovrel
