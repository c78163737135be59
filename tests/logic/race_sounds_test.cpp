// What a run lets the player hear: a listener stands in for the mixer and
// keeps, channel by channel, whether a loop is still playing there.
#include <map>
#include <vector>

#include "Autopilot.h"
#include "Courses.h"
#include "modes/Ghost.h"
#include "race_support.h"
#include "modes/RaceMode.h"

namespace race_test {
namespace {

struct Heard {
    char what;   // 'P' play, 'F' fade in, 'H' halt
    int channel, slot, loops;
};

class Listener : public CSound {
public:
    void Play(int channel, int slot, int loops) override { Start('P', channel, slot, loops); }
    void FadeIn(int channel, int slot, int loops, int) override { Start('F', channel, slot, loops); }
    void Halt(int channel) override
    {
        heard.push_back({'H', channel, -1, 0});
        if (channel == -1)
            looping.clear();
        else
            looping.erase(channel);
    }

    // Channels still playing a sound without end.
    std::vector<int> Loops() const
    {
        std::vector<int> channels;
        for (const auto& [channel, slot] : looping)
            channels.push_back(channel);
        return channels;
    }
    bool HeardSlot(int slot) const
    {
        for (const Heard& h : heard)
            if (h.slot == slot)
                return true;
        return false;
    }

    std::vector<Heard> heard;
    std::map<int, int> looping;   // channel -> slot

private:
    void Start(char what, int channel, int slot, int loops)
    {
        heard.push_back({what, channel, slot, loops});
        // A sound started on a channel replaces what the channel played.
        if (loops == -1)
            looping[channel] = slot;
        else
            looping.erase(channel);
    }
};

// A generated course, the run started as Enter starts it: the clock, and
// the skiing noise looping on its channel.
void StartRun(CRace& race, Listener& ears, uint32_t seed, int mode)
{
    tovrel::SeedRandom(seed);
    GenerateCourse(race, mode, 2, 2, 12);
    SetRaceMode(race, mode);
    race.m_racerCount = 1;
    race.m_currentRacer = 1;
    race.BeginRun(Racer());
    race.PrepareRace();
    race.m_raceActive = true;
    race.m_sound = &ears;
    race.StartClock();
    ears.Play(kSkiingChannel, kSkiingSound, -1);
}

TEST(RaceSounds, NoLoopOutlivesTheRunHoweverItEnds)
{
    FakeClock clock;
    const struct {
        const char* what;
        int mode;
        bool finish;   // else a gate is missed
    } cases[] = {
        {"race run to the finish", 2, true},
        {"race run off at a gate", 2, false},
        {"Training run to the finish (back at the start)", 1, true},
        {"Training run off at a gate", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto race = std::make_unique<CRace>();
        Listener ears;
        StartRun(*race, ears, 11, c.mode);
        bool crowdLooped = false;
        for (int t = 0; t < 4000 && race->m_raceActive && !race->m_waitingForStart; ++t) {
            clock.Advance(41);
            // Skis held across: the first gate goes by on its wrong side.
            race->Step(c.finish ? ChooseSteer(*race) : 2);
            crowdLooped = crowdLooped || ears.looping.count(kFinishCrowdChannel) != 0;
        }
        EXPECT_TRUE(!race->m_raceActive || race->m_waitingForStart) << "the run ended";
        EXPECT_TRUE(ears.Loops().empty()) << "a loop plays on after the run, on channel " << ears.Loops()[0];
        EXPECT_TRUE(ears.HeardSlot(kHardTurnSound)) << "the skis braking at the end";
        if (c.finish) {
            EXPECT_TRUE(crowdLooped) << "the finish crowd before the last gate";
        }
        EXPECT_EQ(ears.HeardSlot(kFinishCrowdSound), c.finish);
    }
}

TEST(RaceSounds, AGhostSkisItsRunInSilence)
{
    FakeClock clock;
    auto race = std::make_unique<CRace>();
    Listener ears;
    StartRun(*race, ears, 5, 2);
    // The ghost is the player's own run, skied again beside him.
    std::string inputs;
    for (int t = 0; t < 4000 && race->m_raceActive; ++t) {
        const int steer = ChooseSteer(*race);
        inputs += static_cast<char>('0' + steer);
        clock.Advance(41);
        race->Step(steer);
    }
    GhostRun best;
    best.inputs = inputs;
    best.course = CourseChecksum(*race);
    {
        auto ghost = std::make_unique<CGhost>();
        ghost->Prepare(*race, best);
        race->m_ghost = std::move(ghost);
    }
    race->BeginRun(Racer());
    race->m_raceActive = true;
    race->StartClock();
    ASSERT_NE(race->m_ghost->Shown(), nullptr);

    // Only the ghost skis; whatever is heard now is its own.
    ears.heard.clear();
    CRace* ghost = race->m_ghost->Shown();
    for (int t = 0; t < 4000 && ghost->m_raceActive; ++t)
        race->m_ghost->Tick();
    EXPECT_FALSE(ghost->m_raceActive) << "the ghost reached its finish";
    EXPECT_TRUE(ears.heard.empty()) << "first sound on channel " << ears.heard[0].channel;
}

} // namespace
} // namespace race_test
