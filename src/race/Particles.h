#pragma once
#include <cstdint>

// Snow spray: a list of short-lived grains, oldest first.
struct Particle {
    float x;
    float y;
    float z;
    int32_t drift;   // x changes by 0.1 * drift per step
    int32_t age;     // steps made so far
    Particle* next;  // the next (younger) particle
};

class CParticles {
public:
    CParticles();
    CParticles(const CParticles&) = delete;
    CParticles& operator=(const CParticles&) = delete;
    virtual ~CParticles();

    void Clear();
    void Emit(float x, float y, float z, int drift);
    void Step();
    // Drawn thicker the faster the skier goes; drawing lives in render/.
    int Count() const;
    const Particle* First() const { return m_head; }

private:
    Particle* m_head;
    Particle* m_tail;
};

// How the spray is drawn at a speed (units a tick): the flakes shown for
// each grain and their size.
int SprayFlakesPerGrain(float speed);
float SprayFlakeSize(float speed);
