#pragma once
#include "Autopilot.h"
#include "Driver.h"

namespace tovrel {
namespace test {

// Skis the run on the course through the real view, as a player's hands
// would: presses and releases the mouse buttons so that the steering input
// becomes what the autopilot asks for, and presses Space when it wants a tuck
// or a brake. beforeTick runs before every timer tick (to move an injected
// clock, say). Returns the ticks run until done() holds or maxTicks passed;
// both buttons are released at the end.
template <typename Done, typename BeforeTick>
int SkiWithMouse(Driver& game, int maxTicks, Done done, BeforeTick beforeTick)
{
    // Anywhere in the view (the race ignores the point): its middle, at
    // whatever size the view has.
    const int kX = game.View().m_width / 2;
    const int kY = game.View().m_height / 2;
    CAutopilot pilot;
    int held = 0;
    int ticks = 0;
    for (; ticks < maxTicks && !done(); ++ticks) {
        const CRace& race = game.Doc().m_race;
        const int wanted = race.m_raceActive ? pilot.ChooseSteer(race) : 0;
        const bool space = race.m_raceActive && pilot.WantsSpace(race);
        if (wanted != held) {
            if (held == 1)
                game.ReleaseLeft(kX, kY);
            if (held == 2)
                game.ReleaseRight(kX, kY);
            if (wanted == 1)
                game.PressLeft(kX, kY);
            if (wanted == 2)
                game.PressRight(kX, kY);
            held = wanted;
        }
        if (space && race.m_phase == 0)
            game.Key(32);
        beforeTick();
        game.Tick();
    }
    if (held == 1)
        game.ReleaseLeft(kX, kY);
    if (held == 2)
        game.ReleaseRight(kX, kY);
    return ticks;
}

} // namespace test
} // namespace tovrel
