// Ghost files: whatever the bytes, a file is either refused or gives a run
// the game can replay (one known input per tick, no more ticks than a run
// may have, a time a table can hold), and the run the game saves from it
// reads back the same.
#include <cstdint>

#include "FuzzFile.h"
#include "modes/Ghost.h"
#include "race/Race.h"

using tovrel::fuzz::ScratchFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile input(".ghost");
    static ScratchFile saved(".ghost");

    GhostRun run;
    if (!ReadGhostFile(input.Hold(data, size), run))
        return 0;
    FUZZ_CHECK(!run.inputs.empty() && run.inputs.size() <= static_cast<size_t>(kMaxGhostTicks));
    for (char c : run.inputs)
        FUZZ_CHECK((c >= '0' && c <= '2') || (c >= 'a' && c <= 'c'));
    FUZZ_CHECK(run.finishTime > 0 && run.finishTime < kNoTime);

    GhostRun again;
    FUZZ_CHECK(WriteGhostFile(saved.Path(), run));
    FUZZ_CHECK(ReadGhostFile(saved.Path(), again));
    FUZZ_CHECK(again.inputs == run.inputs && again.course == run.course && again.finishTime == run.finishTime);
    return 0;
}
