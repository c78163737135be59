// Run files: whatever the bytes, a file is either refused with a reason or
// gives a run of a known venue, a plain player name and a run the game can
// replay, and the file the game writes from it reads back the same.
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "files/Utf8.h"
#include "modes/RunFile.h"
#include "race/Race.h"

using tovrel::fuzz::ScratchFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile input(".run");
    static ScratchFile saved(".run");

    SharedRun run;
    std::string why;
    if (!ReadRunFile(input.Hold(data, size), run, why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    FUZZ_CHECK(!run.run.inputs.empty() && run.run.inputs.size() <= static_cast<size_t>(kMaxGhostTicks));
    for (char c : run.run.inputs)
        FUZZ_CHECK((c >= '0' && c <= '2') || (c >= 'a' && c <= 'c'));
    FUZZ_CHECK(run.run.finishTime > 0 && run.run.finishTime < kNoTime);
    FUZZ_CHECK(!run.player.empty() && tovrel::CharacterCount(run.player) <= kMaxRunPlayerName);
    FUZZ_CHECK(RunPlayerName(run.player) == run.player);

    SharedRun again;
    FUZZ_CHECK(WriteRunFile(saved.Path(), run));
    FUZZ_CHECK(ReadRunFile(saved.Path(), again, why));
    FUZZ_CHECK(again.player == run.player && again.venue == run.venue && again.run.inputs == run.run.inputs &&
               again.run.course == run.run.course && again.run.finishTime == run.run.finishTime);
    return 0;
}
