#pragma once
#include <vector>

// Where start-up time goes: the wall time of each step from the process's
// first call here to the first menu frame and the work that waits for it.
// The start-up benchmark prints them; the game itself only records (one
// clock read per step).
namespace tovrel {

struct StartupStep {
    const char* name;  // a string literal
    double seconds;    // since the previous step ended
};

// Ends the step that ran since the previous call. A null name starts over:
// the steps recorded so far are dropped and the clock starts now.
void StartupStepDone(const char* name);

const std::vector<StartupStep>& StartupSteps();

} // namespace tovrel
