// The roster: whatever the bytes, the reader stores no more racers than the
// slots it was given and never writes past the last one. The field is sized
// exactly on the heap, so a write one slot too far is an address report.
#include <cstdint>
#include <memory>

#include "FuzzFile.h"
#include "modes/Roster.h"

using tovrel::fuzz::ScratchFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile input(".dat");
    const std::string& path = input.Hold(data, size);

    // The game's field, and a small one that a long roster overfills.
    for (const int lastSlot : {kLastFieldSlot, 3}) {
        std::unique_ptr<CRacer[]> field(new CRacer[lastSlot + 1]);
        const int stored = ReadRosterFile(path, field.get(), lastSlot);
        FUZZ_CHECK(stored >= 0 && stored <= lastSlot);
    }
    return 0;
}
