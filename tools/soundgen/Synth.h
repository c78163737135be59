// Building blocks of the sound generator: a seeded noise source, filters,
// oscillators, envelopes, a formant voice, a small reverb and the WAV writer.
//
// Everything is plain float arithmetic in a fixed order with our own random
// generator, so the same build always writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Seconds to a sample count at the game's rate.
inline int Samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

// xorshift64*: small, fast and identical on every platform (the standard
// library's distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t Next();
    double Uniform();                        // [0, 1)
    double Range(double lo, double hi);      // [lo, hi)
    float Bipolar();                         // [-1, 1)
    int Below(int n);                        // 0 .. n-1
    double Gauss();                          // roughly normal, mean 0, sd 1

private:
    uint64_t m_state;
};

// Two-pole filter with the usual audio-cookbook designs. Set* may be called
// between samples to sweep the filter.
class Biquad {
public:
    void SetLowpass(double freq, double q);
    void SetHighpass(double freq, double q);
    void SetBandpass(double freq, double q);  // 0 dB at the centre
    void SetPeak(double freq, double q, double gainDb);
    float Process(float x);
    void Reset() { m_z1 = m_z2 = 0; }

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_z1 = 0, m_z2 = 0;
};

// One-pole smoothing filter (6 dB per octave).
class OnePole {
public:
    void SetLowpass(double freq);
    float Lowpass(float x);
    float Highpass(float x) { return x - Lowpass(x); }

private:
    double m_a = 1, m_y = 0;
};

// Formant resonator with unity gain at 0 Hz; a cascade of these shapes a
// glottal source into a vowel.
class Resonator {
public:
    void Set(double freq, double bandwidth);
    float Process(float x);

private:
    double m_a = 1, m_b = 0, m_c = 0, m_y1 = 0, m_y2 = 0;
};

// Band-limited sawtooth (polyBLEP) with a running phase.
class Saw {
public:
    explicit Saw(double phase = 0) : m_phase(phase) {}
    float Next(double freq);

private:
    double m_phase;
};

// Band-limited square/pulse (two offset saws).
class Pulse {
public:
    explicit Pulse(double phase = 0) : m_phase(phase) {}
    float Next(double freq, double width = 0.5);

private:
    double m_phase;
};

// Exponentially decaying sine computed by rotation: cheap enough for the
// dozens of partials a piano or bell note needs.
class DecayingSine {
public:
    DecayingSine(double freq, double amp, double decaySeconds, double phase = 0);
    float Next();

private:
    double m_re, m_im, m_cos, m_sin, m_decay;
};

// Attack / decay / sustain / release, times in seconds, evaluated at time t
// for a note released at `release` seconds.
struct Adsr {
    double attack, decay, sustain, releaseTime;
    double At(double t, double release) const;
};

// A sung or shouted voice: glottal source through a formant cascade.
// The callbacks are sampled every few milliseconds.
struct VoiceFrame {
    double pitch;       // Hz
    double f[4];        // formant frequencies, Hz
    double bw[4];       // formant bandwidths, Hz
    double amp;         // 0..1
    double breath;      // noise share of the source, 0..1
};

enum class Vowel { A, E, I, O, U, Ae };
void VowelFormants(Vowel v, double scale, double f[4], double bw[4]);

template <class FrameFn>
Buffer Voice(int length, Rng& rng, FrameFn frameAt);

// Mixing helpers.
void AddAt(Buffer& dst, long start, const Buffer& src, float gain = 1.0f);
// Adds src at start, wrapping around the end of dst: a sound that runs past
// the end of a loop comes back in at its beginning, so the loop is seamless.
void AddWrapped(Buffer& dst, long start, const Buffer& src, float gain = 1.0f);
// Runs a stateful per-sample process over a loop twice and keeps the second
// pass, so filters and echoes start in the state in which the loop ends.
template <class Proc>
void ProcessLoop(Buffer& loop, Proc proc)
{
    for (size_t i = 0; i < loop.size(); ++i) proc(loop[i], i);
    for (size_t i = 0; i < loop.size(); ++i) loop[i] = proc(loop[i], i);
}

// Short raised-cosine fades against clicks at the very start and end.
void FadeEdges(Buffer& b, double fadeInSeconds, double fadeOutSeconds);
void RemoveDc(Buffer& b);
double Peak(const Buffer& b);
double Rms(const Buffer& b);
void Scale(Buffer& b, double gain);
// Scales to the given peak.
void NormalizePeak(Buffer& b, double peak);

// Freeverb-style room (combs and allpasses), one instance per channel.
class Reverb {
public:
    Reverb(double roomSize, double damping, int spread);
    float Process(float x);

private:
    struct Comb { std::vector<float> line; size_t pos = 0; float store = 0; };
    struct Allpass { std::vector<float> line; size_t pos = 0; };
    std::vector<Comb> m_combs;
    std::vector<Allpass> m_allpasses;
    float m_feedback, m_damp;
};

// Writes 22050 Hz, 16-bit signed, stereo PCM. Returns false on I/O failure.
bool WriteWav(const std::string& path, const Buffer& left, const Buffer& right);

// ---- template definitions ----

template <class FrameFn>
Buffer Voice(int length, Rng& rng, FrameFn frameAt)
{
    Buffer out(length);
    Saw glottis(rng.Uniform());
    OnePole tilt;
    tilt.SetLowpass(400);
    OnePole breathTilt;
    breathTilt.SetLowpass(2500);
    Resonator res[4];
    // The formant cascade leaves almost nothing above the fourth formant; a
    // little of the raw source up there keeps the voice from sounding muffled.
    Biquad presence;
    presence.SetHighpass(2200, 0.7);
    VoiceFrame frame{};
    double jitter = 0;
    constexpr int kFrame = 32;
    for (int i = 0; i < length; ++i) {
        if (i % kFrame == 0) {
            frame = frameAt(static_cast<double>(i) / kRate);
            for (int k = 0; k < 4; ++k) res[k].Set(frame.f[k], frame.bw[k]);
            jitter = 1.0 + 0.006 * rng.Gauss();
        }
        // The sawtooth with one more pole falls off at about 12 dB per
        // octave, close to a real glottal pulse.
        float voiced = tilt.Lowpass(glottis.Next(frame.pitch * jitter)) * 4.0f;
        float noise = breathTilt.Lowpass(rng.Bipolar());
        float x = static_cast<float>((1.0 - frame.breath) * voiced + frame.breath * noise * 1.5);
        float air = presence.Process(x);
        for (auto& r : res) x = r.Process(x);
        out[i] = static_cast<float>((x + 1.2f * air) * frame.amp);
    }
    return out;
}

}  // namespace soundgen
