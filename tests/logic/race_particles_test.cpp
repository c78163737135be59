// Snow spray: which side, how much, how far it drifts and how long it lives.
#include <vector>

#include "race_support.h"

namespace race_test {
namespace {

// Checks the spray by counting grains and by working back to where each was emitted. EmitSpray
// adds grains and then moves the list one step itself, so a fresh grain already has age 1 when a
// test sees it. The first test drives CParticles directly with Emit and Step; the others go
// through EmitSpray on the fixture's race, with heading, brake and button side as inputs.
std::vector<const Particle*> All(const CParticles& p)
{
    std::vector<const Particle*> v;
    for (const Particle* q = p.First(); q; q = q->next)
        v.push_back(q);
    return v;
}

TEST(ParticlesTest, AGrainLivesFiveStepsAndGoesWithTheOlderOnes)
{
    CParticles p;
    p.Emit(1, 2, 3, 2);
    p.Step();
    // The list runs from the oldest grain to the youngest, so First() stays on this one until it
    // expires.
    const Particle* first = p.First();
    ASSERT_NE(first, nullptr);
    // One step adds a tenth of the drift to x (1 + 0.1 * 2 = 1.2), takes 0.2 from y and adds 0.3
    // to z.
    EXPECT_EQ(first->age, 1);
    EXPECT_FLOAT_EQ(first->x, 1.2f);
    EXPECT_FLOAT_EQ(first->y, 1.8f);
    EXPECT_FLOAT_EQ(first->z, 3.3f);
    p.Emit(0, 0, 0, 0);   // a younger one behind it
    for (int i = 0; i < 4; ++i)
        p.Step();
    EXPECT_EQ(p.Count(), 2);
    EXPECT_EQ(p.First()->age, 5);   // five steps made: still there for a frame
    EXPECT_EQ(p.First()->next->age, 4);
    // The older grain goes on its sixth step, while the younger one reaches 5 and stays.
    p.Step();
    EXPECT_EQ(p.Count(), 1);
    EXPECT_EQ(p.First()->age, 5);
    p.Step();
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.First(), nullptr);
    p.Emit(0, 0, 0, 0);   // the list works again after emptying
    EXPECT_EQ(p.Count(), 1);
    p.Clear();
    EXPECT_EQ(p.Count(), 0);
}

TEST_F(RaceTest, SpraySidesFollowTheButtonsAndTheBrake)
{
    const struct {
        const char* name;
        int side;
        float brake, heading;
        int right, left;
    } cases[] = {
        {"no button", 0, 1, -30, 0, 0},
        {"left button: right side", 1, 1, -30, 10, 0},
        {"right button: left side", 2, 1, 30, 0, 10},
        {"brake, straight skis: left", 0, 2, 0, 0, 30},
        {"brake turned left: right", 0, 2, -30, 30, 0},
        {"brake and the other side's button", 2, 2, -30, 30, 30},
        {"brake and the same side's button", 1, 2, -30, 30, 0},
    };
    race->m_posX = 2 * -80;   // course x 2
    race->m_posY = 40;
    for (const auto& c : cases) {
        // Grains of the case before would still be alive and spoil the counts.
        race->m_particles.Clear();
        race->m_brake = c.brake;
        race->m_heading = c.heading;
        race->EmitSpray(c.side);
        // EmitSpray puts the brake back to 1, so each case must set it again.
        EXPECT_EQ(race->m_brake, 1) << c.name;
        int right = 0;
        int left = 0;
        for (const Particle* q : All(race->m_particles)) {
            EXPECT_EQ(q->age, 1) << c.name;
            // Takes back the one step already made, leaving the x at emission; y and z are undone
            // below in the same way.
            const float emittedX = q->x - 0.1f * q->drift;
            // The two bands, 2.2 to 2.4 and 1.6 to 1.8, lie on either side of the skier's x of 2.
            if (emittedX > 2) {
                ++right;
                EXPECT_GE(emittedX, 2.2f - 1e-4f) << c.name;
                EXPECT_LE(emittedX, 2.4f + 1e-4f) << c.name;
                EXPECT_GE(q->y + 0.2f, -40.3f - 1e-4f) << c.name;
            } else {
                ++left;
                EXPECT_LE(emittedX, 1.8f + 1e-4f) << c.name;
                EXPECT_GE(emittedX, 1.6f - 1e-4f) << c.name;
                EXPECT_GE(q->y + 0.2f, -40.2f - 1e-4f) << c.name;
            }
            EXPECT_LE(q->y + 0.2f, -40 + 1e-4f) << c.name;
            EXPECT_GE(q->z - 0.3f, 0.1f - 1e-4f) << c.name;
            EXPECT_LE(q->z - 0.3f, 0.3f + 1e-4f) << c.name;
        }
        EXPECT_EQ(right, c.right) << c.name;
        EXPECT_EQ(left, c.left) << c.name;
    }
}

TEST_F(RaceTest, DriftGrowsWithTheHeadingAndTheBrake)
{
    const struct {
        float heading, brake;
        // A draw of 0 divides by 70 and 32767 by 130; the quotient loses its fraction and takes
        // the sign opposite to the heading.
        int fraction;   // the drift's draw
        int drift;
    } cases[] = {
        {96, 1, 0, -1},       // 96 / 70
        {96, 1, 32767, 0},    // 96 / 130
        {-96, 1, 0, 1},
        {96, 2, 0, -4},       // three times the spread: 288 / 70
        {96, 2, 32767, -2},
        {-96, 2, 32767, 2},
    };
    for (const auto& c : cases) {
        race->m_particles.Clear();
        race->m_heading = c.heading;
        race->m_brake = c.brake;
        ScriptedRandom random;
        random.values = {0, 0, 0, c.fraction};   // x, y, z, then the drift
        race->EmitSpray(c.heading < 0 ? 1 : 2);
        ASSERT_NE(race->m_particles.First(), nullptr);
        EXPECT_EQ(race->m_particles.First()->drift, c.drift) << c.heading << " " << c.brake;
    }
}

TEST_F(RaceTest, SprayWithoutEmissionStillAgesTheGrains)
{
    race->m_heading = -40;
    race->EmitSpray(1);
    for (int i = 0; i < 4; ++i)
        race->EmitSpray(0);
    // The first call made age 1 and four more make 5, the last age at which a grain is kept.
    EXPECT_EQ(race->m_particles.Count(), 10);
    race->EmitSpray(0);
    EXPECT_EQ(race->m_particles.Count(), 0);
}

} // namespace
} // namespace race_test
