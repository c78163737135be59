// settings.ini: whatever the bytes, a read is all or nothing (a refused file
// leaves every setting as it was), and what a read took, saved by the game,
// reads back the same.
#include <cstdint>

#include "FuzzFile.h"
#include "files/Settings.h"

using tovrel::fuzz::ScratchFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile input(".ini");
    static ScratchFile saved(".ini");
    const std::string& path = input.Hold(data, size);

    // Read over either setting, so that a damaged file that changes one is
    // seen whichever it is.
    for (const bool fullscreen : {false, true}) {
        GameSettings settings;
        settings.fullscreen = fullscreen;
        if (!ReadSettings(path, settings)) {
            FUZZ_CHECK(settings.fullscreen == fullscreen);
            continue;
        }
        GameSettings back;
        back.fullscreen = !settings.fullscreen;
        FUZZ_CHECK(WriteSettings(saved.Path(), settings));
        FUZZ_CHECK(ReadSettings(saved.Path(), back));
        FUZZ_CHECK(back.fullscreen == settings.fullscreen);
        // The Options values are always in range, whatever the file said.
        FUZZ_CHECK(settings.musicVolume >= 0 && settings.musicVolume <= 10);
        FUZZ_CHECK(settings.effectsVolume >= 0 && settings.effectsVolume <= 10);
        FUZZ_CHECK(back.musicVolume == settings.musicVolume && back.effectsVolume == settings.effectsVolume);
        FUZZ_CHECK(back.showGhost == settings.showGhost);
        // The Training setup is one the Training screen could start.
        FUZZ_CHECK(settings.trainingGates >= 5 && settings.trainingGates <= 59);
        FUZZ_CHECK(settings.trainingSlope >= 1 && settings.trainingSlope <= 3);
        FUZZ_CHECK(settings.trainingTurns >= 1 && settings.trainingTurns <= 3);
        FUZZ_CHECK(back.trainingGates == settings.trainingGates && back.trainingSlope == settings.trainingSlope &&
                   back.trainingTurns == settings.trainingTurns);
        // A kept window size is never one too small to see.
        FUZZ_CHECK(!settings.window.sized || (settings.window.width >= 100 && settings.window.height >= 100));
        FUZZ_CHECK(back.window == settings.window);
    }
    return 0;
}
