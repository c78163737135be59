/*
 * Snow grains live in a singly linked list that CParticles owns. EmitSpray appends new ones at the
 * tail, placed by the skier's position, and then steps the whole list, so the oldest stay in front
 * and are dropped there. EmitSpray also ends a brake, for a ghost too, so it has to run after
 * ApplyPhysics has used m_brake.
 */
#include "race/Particles.h"

#include "race/GameRandom.h"
#include "race/Race.h"

namespace {
constexpr int kLifetime = 5;
} // namespace

CParticles::CParticles() : m_head(nullptr), m_tail(nullptr) {}

CParticles::~CParticles() { Clear(); }

void CParticles::Clear()
{
    while (m_head) {
        Particle* next = m_head->next;
        delete m_head;
        m_head = next;
    }
    m_tail = nullptr;
}

void CParticles::Emit(float x, float y, float z, int drift)
{
    Particle* p = new Particle{x, y, z, drift, 0, nullptr};
    if (m_tail)
        m_tail->next = p;
    else
        m_head = p;
    m_tail = p;
}

void CParticles::Step()
{
    // A grain that has made its five steps goes, with any older ones still
    // before it in the list.
    Particle* lastExpired = nullptr;
    for (Particle* p = m_head; p; p = p->next) {
        if (p->age >= kLifetime)
            lastExpired = p;
    }
    if (lastExpired) {
        // Taken before the loop, which deletes lastExpired itself. Grains join at age 0 and age
        // together, so those in front of it are at least as old.
        Particle* stop = lastExpired->next;
        while (m_head != stop) {
            Particle* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        // Otherwise the next Emit would link its grain onto a deleted one.
        if (!m_head)
            m_tail = nullptr;
    }
    for (Particle* p = m_head; p; p = p->next) {
        if (p->age < kLifetime) {
            p->x += 0.1f * p->drift;
            p->y -= 0.2f;
            p->z += 0.3f;
            p->age += 1;
        }
    }
}

int CParticles::Count() const
{
    int n = 0;
    for (const Particle* p = m_head; p; p = p->next)
        ++n;
    return n;
}

void CRace::EmitSpray(int side)
{
    using tovrel::RandomFraction;
    const float sx = m_posX / -80;
    const float sy = -m_posY;
    int count = 10;
    float spread = 1;
    enum { kNone, kRight, kLeft } extra = kNone;
    if (m_brake > 1) {
        // A brake throws more snow, further, away from the turn.
        count = 30;
        spread = 3;
        extra = m_heading < 0 ? kRight : kLeft;
        // ApplyPhysics divides the speed by m_brake, so a 2 left standing would halve it again on
        // the next tick.
        m_brake = 1;
    }
    // The brake above is part of the run; the snow is not a ghost's.
    if (m_isGhost)
        return;
    if (side == 1 || extra == kRight) {
        for (int i = 0; i < count; ++i) {
            const float x = sx + 0.2f + 0.2f * RandomFraction();
            const float y = sy - 0.3f * RandomFraction();
            const float z = 0.1f + 0.2f * RandomFraction();
            // The cast drops the fraction: at heading 80 and a random value of 0.5, -80 / 100
            // gives 0, while a brake's spread of 3 gives -2.4 and so -2.
            const int drift = static_cast<int>(-m_heading * spread / (60 * RandomFraction() + 70));
            m_particles.Emit(x, y, z, drift);
        }
    }
    if (side == 2 || extra == kLeft) {
        for (int i = 0; i < count; ++i) {
            const float x = sx - 0.2f - 0.2f * RandomFraction();
            const float y = sy - 0.2f * RandomFraction();
            const float z = 0.1f + 0.2f * RandomFraction();
            const int drift = static_cast<int>(-m_heading * spread / (60 * RandomFraction() + 70));
            m_particles.Emit(x, y, z, drift);
        }
    }
    m_particles.Step();
}
