/*
 * Times steps by the gap between successive calls, collecting the gaps in one process-wide list
 * that a null name empties.
 */
#include "app/StartupSteps.h"

#include <SDL.h>

namespace tovrel {

namespace {

std::vector<StartupStep>& Steps()
{
    static std::vector<StartupStep> steps;
    return steps;
}

// 0 until the first call, so a named first call records nothing and only starts the clock.
Uint64 g_last = 0;

} // namespace

void StartupStepDone(const char* name)
{
    const Uint64 now = SDL_GetPerformanceCounter();
    if (!name)
        Steps().clear();
    else if (g_last != 0) {
        const double seconds = static_cast<double>(now - g_last) / static_cast<double>(SDL_GetPerformanceFrequency());
        Steps().push_back(StartupStep{name, seconds});
    }
    g_last = now;
}

// The caller sees the live list, so a later StartupStepDone can invalidate iterators into it.
const std::vector<StartupStep>& StartupSteps() { return Steps(); }

} // namespace tovrel
