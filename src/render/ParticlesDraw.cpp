// Drawing the snow spray: a small white square per grain, thickening with
// speed into a streak of extra flakes trailing up the slope behind each one.
// The extra flakes are placed from the grain itself, never from the game's
// random numbers, so the look can change without touching a run.
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "race/Particles.h"
#include "race/Race.h"
#include "render/RaceScene.h"

namespace {

// A grain's scatter: a number from its place, the same every frame it is in
// that place.
uint32_t Scatter(const Particle& p, uint32_t salt)
{
    uint32_t bits[3];
    std::memcpy(bits, &p.x, sizeof bits[0]);
    std::memcpy(bits + 1, &p.y, sizeof bits[1]);
    std::memcpy(bits + 2, &p.z, sizeof bits[2]);
    uint32_t h = 2166136261u ^ salt;
    for (uint32_t b : bits) {
        h = (h ^ b) * 16777619u;
        h ^= h >> 15;
    }
    return h;
}

// -0.5 to 0.5
float Jitter(uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f - 0.5f; }

void Square(float x, float y, float z, float size)
{
    glVertex3f(x - size, y, z - size);
    glVertex3f(x - size, y, z);
    glVertex3f(x, y, z);
    glVertex3f(x, y, z - size);
}

} // namespace

int SprayFlakesPerGrain(float speed)
{
    // Standing or crawling, one flake; near the top speed of a tuck (0.6 a
    // tick, 53 km/h) four.
    return 1 + std::clamp(static_cast<int>(speed / 0.15f), 0, 3);
}

float SprayFlakeSize(float speed) { return 0.1f + 0.1f * std::clamp(speed, 0.0f, 0.6f); }

// The spray as it stands, flakes trailing behind each grain at speed.
void DrawSpray(const CParticles& particles, float speed)
{
    const int flakes = SprayFlakesPerGrain(speed);
    const float size = SprayFlakeSize(speed);
    const float trail = 0.5f * std::clamp(speed, 0.0f, 0.6f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, -1.0f, 1.0f);
    for (const Particle* p = particles.First(); p != nullptr; p = p->next) {
        Square(p->x, p->y, p->z, size);
        for (int k = 1; k < flakes; ++k) {
            const uint32_t h = Scatter(*p, static_cast<uint32_t>(k));
            const float back = trail * (static_cast<float>(k) + Jitter(h));
            Square(p->x + 0.3f * Jitter(h >> 16) * static_cast<float>(k), p->y + back,
                   p->z - 0.15f * back, size * (1.0f - 0.15f * static_cast<float>(k)));
        }
    }
    glEnd();
}

void CRaceScene::DrawParticles()
{
    glPushMatrix();
    glTranslatef(m_race.m_posX / 80.0f, m_race.m_posY + m_race.m_viewOffsetY, m_race.m_viewOffsetZ);
    DrawSpray(m_race.m_particles, m_race.m_speed);
    glPopMatrix();
}
