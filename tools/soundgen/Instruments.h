// Instruments and drums for the menu music. Each renders one note into a new
// buffer that includes its release and ring-out.
#pragma once

#include "Synth.h"

namespace soundgen {

double MidiToHz(double midi);

// Pitched instruments: frequency in Hz, held for `seconds`, velocity 0..1.
Buffer Piano(double freq, double seconds, double vel, Rng& rng);
Buffer Brass(double freq, double seconds, double vel, Rng& rng);
Buffer Glockenspiel(double freq, double seconds, double vel, Rng& rng);
Buffer Accordion(double freq, double seconds, double vel, Rng& rng);
Buffer Tuba(double freq, double seconds, double vel, Rng& rng);
Buffer Strings(double freq, double seconds, double vel, Rng& rng);
Buffer Guitar(double freq, double seconds, double vel, Rng& rng);
Buffer Flute(double freq, double seconds, double vel, Rng& rng);
Buffer ElectricPiano(double freq, double seconds, double vel, Rng& rng);
Buffer SynthLead(double freq, double seconds, double vel, Rng& rng);
Buffer SynthBass(double freq, double seconds, double vel, Rng& rng);
Buffer SynthPluck(double freq, double seconds, double vel, Rng& rng);
Buffer UprightBass(double freq, double seconds, double vel, Rng& rng);

// Drums: velocity 0..1.
Buffer Kick(double vel, Rng& rng);
Buffer SoftKick(double vel, Rng& rng);
Buffer Snare(double vel, Rng& rng);
Buffer MarchSnare(double vel, Rng& rng);
Buffer HiHat(double vel, bool open, Rng& rng);
Buffer Crash(double vel, Rng& rng);
Buffer HandClap(double vel, Rng& rng);
Buffer Brush(double vel, Rng& rng);
Buffer Shaker(double vel, Rng& rng);

}  // namespace soundgen
