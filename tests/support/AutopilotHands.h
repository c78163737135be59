#pragma once
#include "Autopilot.h"
#include "Driver.h"

namespace tovrel {
namespace test {

// Skis the run on the course through the real view, as a player's hands
// would: `hold(direction, down)` presses or lets go of what turns that way
// (1 left, 2 right) so that the steering input becomes what the autopilot
// asks for, and `tuck()` is pressed when it wants a tuck or a brake.
// beforeTick runs before every timer tick (to move an injected clock, say).
// Returns the ticks run until done() holds or maxTicks passed; nothing is
// left held at the end.
template <typename Hold, typename Tuck, typename Done, typename BeforeTick>
int SkiWithHands(Driver& game, int maxTicks, Hold hold, Tuck tuck, Done done, BeforeTick beforeTick)
{
    CAutopilot pilot;
    int held = 0;
    int ticks = 0;
    for (; ticks < maxTicks && !done(); ++ticks) {
        const CRace& race = game.Doc().m_race;
        // The autopilot thinks in the course's terms; hands press the side
        // of the screen that is under the camera in use.
        const int wanted = race.m_raceActive ? CourseSteer(pilot.ChooseSteer(race), game.Doc().m_look.m_camera) : 0;
        const bool space = race.m_raceActive && pilot.WantsSpace(race);
        if (wanted != held) {
            if (held != 0)
                hold(held, false);
            if (wanted != 0)
                hold(wanted, true);
            held = wanted;
        }
        if (space && race.m_phase == 0)
            tuck();
        beforeTick();
        game.Tick();
    }
    if (held != 0)
        hold(held, false);
    return ticks;
}

// The mouse buttons and Space.
template <typename Done, typename BeforeTick>
int SkiWithMouse(Driver& game, int maxTicks, Done done, BeforeTick beforeTick)
{
    // Anywhere in the view (the race ignores the point): its middle, at
    // whatever size the view has.
    const int kX = game.View().m_width / 2;
    const int kY = game.View().m_height / 2;
    const auto hold = [&](int direction, bool down) {
        if (direction == 1)
            down ? game.PressLeft(kX, kY) : game.ReleaseLeft(kX, kY);
        else
            down ? game.PressRight(kX, kY) : game.ReleaseRight(kX, kY);
    };
    return SkiWithHands(game, maxTicks, hold, [&] { game.Key(32); }, done, beforeTick);
}

// The arrow keys and the Down arrow (the keyboard alone).
template <typename Done, typename BeforeTick>
int SkiWithKeys(Driver& game, int maxTicks, Done done, BeforeTick beforeTick)
{
    const auto hold = [&](int direction, bool down) {
        const SDL_Keycode key = direction == 1 ? SDLK_LEFT : SDLK_RIGHT;
        if (down)
            game.KeySym(key);
        else
            game.KeyRelease(key);
    };
    const auto tuck = [&] {
        game.KeySym(SDLK_DOWN);
        game.KeyRelease(SDLK_DOWN);
    };
    return SkiWithHands(game, maxTicks, hold, tuck, done, beforeTick);
}

} // namespace test
} // namespace tovrel
