// The game's sound effects and music tracks.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {

struct Sound {
    std::string path;  // relative to the game folder, e.g. "sound/skiing.wav"
    Buffer left, right;
    bool loops;        // played looping: its end must run into its start
};

// The thirteen effects, in the order the game loads them.
std::vector<Sound> MakeEffects();

// One music track, n = 1..4.
Sound MakeMusic(int n);

}  // namespace soundgen
