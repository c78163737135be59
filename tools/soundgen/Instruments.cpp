/*
 * Builds single notes and drum hits sample by sample, each call returning a new Buffer at kRate
 * and keeping no state for the next. Pitched voices take a frequency in Hz (MidiToHz converts a
 * note number), a held time in seconds and a velocity. Except for the glockenspiel they allocate
 * the held time plus a release through NoteLength, then evaluate Damper or an Adsr with that same
 * held time so the fade fills the extra samples. Drums have fixed lengths and close with
 * FadeEdges. Noise and random start phases come from the caller's Rng, so the order of calls
 * affects the exact samples.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Smoothstep from 0 to 1 with level ends; 0.25 gives about 0.16 and 0.5 gives 0.5. Callers rely on
// the clamp: Smooth(t / 0.002) stays at 1 after the onset, and Smooth((t - 0.25) / 0.2) stays at 0
// until a delayed vibrato is due.
double Smooth(double x)
{
    x = std::min(1.0, std::max(0.0, x));
    return x * x * (3 - 2 * x);
}

// Length of a note buffer: held time plus release, in samples.
int NoteLength(double seconds, double release) { return Samples(seconds + release); }

// Gentle damper after the key is let go: falls to silence over `release`.
double Damper(double t, double held, double release)
{
    if (t < held) return 1.0;
    double x = 1.0 - (t - held) / release;
    // Squared for a soft landing: halfway through the release the gain is 0.25. The test for x <=
    // 0 must come first, as squaring a negative x would make the note swell again.
    return x <= 0 ? 0.0 : x * x;
}

}  // namespace

// Equal temperament around note 69 at 440 Hz: 81 gives 880 and 57 gives 220. Fractions are
// allowed, so 69.5 lies a quarter tone above.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Additive synthesis: decaying partials are summed into the buffer, hammer noise is laid over the
// start, and a last pass applies velocity, damper and onset to the whole. The frequency must be
// above zero because it is a divisor.
Buffer Piano(double freq, double seconds, double vel, Rng& rng)
{
    const double release = 0.35;
    Buffer out(NoteLength(seconds, release));
    // Higher strings ring shorter; upper partials die sooner still.
    double ring = std::min(8.0, std::max(1.2, 7.0 * std::sqrt(110.0 / freq)));
    // Keeps the partials below roughly 6 kHz: 440 Hz would allow 13 and is capped at 10, 1000 Hz
    // gets 6, and a note above 6000 Hz still keeps its fundamental.
    int partials = std::max(1, std::min(10, static_cast<int>(6000.0 / freq)));
    // This is the exponent of the partials' roll-off, so a larger value means a duller note: 0.9
    // at full velocity, 1.2 at half.
    double bright = 0.9 + 0.6 * (1 - vel);
    for (int k = 1; k <= partials; ++k) {
        // Stiff strings stretch their overtones a little.
        double f = k * freq * std::sqrt(1.0 + 0.00035 * k * k);
        double amp = std::pow(static_cast<double>(k), -bright) * (k == 1 ? 1.0 : 0.8);
        DecayingSine s(f, amp, ring / (1.0 + 0.45 * (k - 1)));
        // Only the two lowest partials get a second string. At 440 Hz it is about 0.3 Hz sharp,
        // one beat in some three seconds; its half amplitude and longer ring keep the beat gentle.
        if (k <= 2) {
            // The unison strings beat slowly against each other.
            DecayingSine s2(f * 1.0007, amp * 0.5, ring * 1.3 / (1.0 + 0.45 * (k - 1)));
            for (float& x : out) x += s.Next() + s2.Next();
        } else {
            for (float& x : out) x += s.Next();
        }
    }
    OnePole hammer;
    hammer.SetLowpass(2500);
    // Added before the final pass, which multiplies by velocity again, so the knock follows
    // velocity squared: at half velocity it has a quarter of its full strength.
    for (int i = 0; i < Samples(0.004); ++i) out[i] += hammer.Lowpass(rng.Bipolar()) * 0.3f * static_cast<float>(vel);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] *= static_cast<float>(vel * Damper(t, seconds, release) * Smooth(t / 0.002));
    }
    return out;
}

// Frequency modulation with carrier and modulator at the same frequency, which puts the sidebands
// on harmonics of the note.
Buffer Brass(double freq, double seconds, double vel, Rng& rng)
{
    const Adsr env{0.05, 0.2, 0.75, 0.12};
    Buffer out(NoteLength(seconds, env.releaseTime));
    double phase = rng.Uniform() * 2 * kPi, mod = 0;
    OnePole soft;
    soft.SetLowpass(3500);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double e = env.At(t, seconds);
        // The brighter the louder: the FM index follows the envelope.
        double index = 0.4 + 3.2 * e * vel;
        double vib = 1.0 + 0.004 * std::sin(2 * kPi * 5.2 * t) * Smooth((t - 0.25) / 0.2);
        double f = freq * vib;
        // Phases are accumulated rather than computed as f * t, which would make the waveform jump
        // as the vibrato changes f.
        mod += 2 * kPi * f / kRate;
        phase += 2 * kPi * f / kRate;
        out[i] = soft.Lowpass(static_cast<float>(e * vel * std::sin(phase + index * std::sin(mod))));
    }
    return out;
}

Buffer Glockenspiel(double freq, double seconds, double vel, Rng&)
{
    (void)seconds;  // a struck bar rings out on its own
    // The length is fixed at 1.6 s whatever the held time, so a short note still rings on past its
    // written end.
    Buffer out(Samples(1.6));
    // The ratios 2.756 and 5.404 are the bending modes of a free bar; being inharmonic, they make
    // the tone metallic.
    DecayingSine a(freq, 1.0, 1.5), b(freq * 2.756, 0.4, 0.5), c(freq * 5.404, 0.12, 0.18);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The third mode is left out once it would reach 10 kHz, that is for notes above about
        // 1850 Hz.
        out[i] = static_cast<float>(vel * Smooth(t / 0.0015) * (a.Next() + b.Next() + (freq * 5.404 < 10000 ? c.Next() : 0)));
    }
    FadeEdges(out, 0.0, 0.05);
    return out;
}

Buffer Accordion(double freq, double seconds, double vel, Rng& rng)
{
    const Adsr env{0.02, 0.05, 0.9, 0.06};
    Buffer out(NoteLength(seconds, env.releaseTime));
    // Two reeds tuned slightly apart give the musette shimmer.
    Pulse a(rng.Uniform()), b(rng.Uniform());
    OnePole lp1, lp2;
    lp1.SetLowpass(2800);
    lp2.SetLowpass(3200);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The reeds lie 0.35% either side of the note, so 440 Hz beats about three times a second,
        // and higher notes beat faster.
        double x = a.Next(freq * 0.9965, 0.4) + b.Next(freq * 1.0035, 0.4);
        out[i] = lp2.Lowpass(lp1.Lowpass(static_cast<float>(0.5 * x * env.At(t, seconds) * vel)));
    }
    return out;
}

Buffer Tuba(double freq, double seconds, double vel, Rng&)
{
    const Adsr env{0.035, 0.1, 0.8, 0.08};
    static const double harm[] = {1.0, 0.6, 0.35, 0.2, 0.1, 0.05};
    Buffer out(NoteLength(seconds, env.releaseTime));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The lips find the note from slightly below.
        phase += 2 * kPi * freq * (1.0 - 0.025 * std::exp(-t / 0.03)) / kRate;
        double x = 0;
        // Every harmonic is a multiple of the one running phase, so they stay locked together
        // while the pitch slides up from 2.5% flat at the attack.
        for (int k = 0; k < 6; ++k) x += harm[k] * std::sin((k + 1) * phase);
        out[i] = static_cast<float>(x * env.At(t, seconds) * vel * 0.6);
    }
    return out;
}

Buffer Strings(double freq, double seconds, double vel, Rng& rng)
{
    const Adsr env{0.4, 0.3, 0.85, 0.8};
    Buffer out(NoteLength(seconds, env.releaseTime));
    Saw a(rng.Uniform()), b(rng.Uniform()), c(rng.Uniform());
    Biquad lp;
    // The cutoff follows the note up to the sixth harmonic, 1200 Hz for a 200 Hz note, and stays
    // at 2200 Hz from about 367 Hz upwards.
    lp.SetLowpass(std::min(2200.0, freq * 6), 0.6);
    double vibPhase = rng.Uniform() * 2 * kPi;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = freq * (1.0 + 0.003 * std::sin(2 * kPi * 5.0 * t + vibPhase));
        double x = a.Next(f * 0.994) + b.Next(f) + c.Next(f * 1.006);
        out[i] = lp.Process(static_cast<float>(x * 0.35 * env.At(t, seconds) * vel));
    }
    return out;
}

// Karplus-Strong synthesis: the delay line holds one period of the string, and each trip round it
// averages, tunes and slightly weakens the wave.
Buffer Guitar(double freq, double seconds, double vel, Rng& rng)
{
    // Plucked string: a noise burst circulating in a damped delay line.
    const double release = 0.15;
    Buffer out(NoteLength(seconds, release));
    // The whole loop must last one period, so the filter's own delay is taken off first. If kRate
    // / freq is 100.8, period is 100.3, the line gets 100 samples and the allpass coefficient for
    // the remaining 0.3 is about 0.54.
    double period = static_cast<double>(kRate) / freq - 0.5;  // the averaging filter delays half a sample
    int len = static_cast<int>(period);
    double frac = period - len;
    // Too high a note for a delay line: the buffer goes back without a string in it, at its usual
    // length, before any random number is drawn.
    if (len < 2) return out;
    // First-order allpass supplies the fraction of a sample.
    double ap = (1 - frac) / (1 + frac);
    std::vector<double> line(len);
    OnePole pick;
    pick.SetLowpass(1500 + 4000 * vel);
    for (int i = 0; i < len; ++i) line[i] = pick.Lowpass(rng.Bipolar());
    // The averaging filter and the allpass both pass a constant offset unchanged, so a mean left
    // in the burst would linger under the note, fading only through loss.
    double mean = 0;
    for (double x : line) mean += x;
    mean /= len;
    for (double& x : line) x -= mean;
    int pos = 0;
    double prev = 0, apIn = 0, apOut = 0;
    // Gain per trip, chosen to fall by 60 dB in the given time with freq trips a second. At 220 Hz
    // that time is 2.6 s, or 572 trips, giving about 0.988. The averaging makes high partials die
    // sooner than this.
    double loss = std::pow(0.001, 1.0 / (std::min(4.0, 1.8 * std::sqrt(220.0 / freq) + 0.8) * freq));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double cur = line[pos];
        double avg = 0.5 * (cur + prev);
        prev = cur;
        double y = ap * avg + apIn - ap * apOut;
        apIn = avg;
        apOut = y;
        // Lifting the finger after the note's length mutes the string.
        double damp = t < seconds ? loss : loss * 0.985;
        // Overwrites the slot just read, which comes round again len samples later. The output
        // uses cur, the value from before this trip's filtering.
        line[pos] = y * damp;
        if (++pos == len) pos = 0;
        out[i] = static_cast<float>(cur * vel * Damper(t, seconds, release));
    }
    return out;
}

Buffer Flute(double freq, double seconds, double vel, Rng& rng)
{
    const Adsr env{0.09, 0.1, 0.85, 0.18};
    Buffer out(NoteLength(seconds, env.releaseTime));
    Biquad breath, chiff;
    breath.SetBandpass(freq, 6);
    chiff.SetBandpass(freq * 2.5, 2);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double vib = 1.0 + 0.005 * std::sin(2 * kPi * 5.0 * t) * Smooth((t - 0.3) / 0.3);
        phase += 2 * kPi * freq * vib / kRate;
        double e = env.At(t, seconds);
        float n = rng.Bipolar();
        double tone = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
        // One noise sample feeds both filters. The breath follows the envelope through the note,
        // while the chiff has its own 30 ms decay and so marks only the attack.
        double x = e * (tone + 0.5 * breath.Process(n)) + 0.6 * std::exp(-t / 0.03) * chiff.Process(n);
        out[i] = static_cast<float>(x * vel * 0.8);
    }
    return out;
}

Buffer ElectricPiano(double freq, double seconds, double vel, Rng&)
{
    const double release = 0.3;
    Buffer out(NoteLength(seconds, release));
    double ring = std::min(5.0, std::max(1.2, 3.5 * std::pow(220.0 / freq, 0.3)));
    // Per-sample factor that brings amp down by 60 dB after ring seconds: 3.5 s at 220 Hz, about
    // 2.3 s at 880 Hz.
    double decay = std::pow(0.001, 1.0 / (ring * kRate));
    double amp = 1.0, phase = 0, tinePhase = 0;
    // The tine sounds at 14 times the note and is dropped from about 714 Hz up, where it would
    // reach 10 kHz.
    bool tine = freq * 14 < 10000;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * freq / kRate;
        tinePhase += 2 * kPi * freq * 14 / kRate;
        // The modulation index sinks towards 0.25, so the note starts bright, more so when struck
        // hard, and mellows almost to a sine.
        double index = 0.25 + 1.6 * vel * std::exp(-t / 0.35);
        double x = std::sin(phase + index * std::sin(phase));
        if (tine) x += 0.15 * vel * std::exp(-t / 0.015) * std::sin(tinePhase);
        out[i] = static_cast<float>(x * amp * vel * Damper(t, seconds, release) * Smooth(t / 0.002));
        amp *= decay;
    }
    return out;
}

Buffer SynthLead(double freq, double seconds, double vel, Rng& rng)
{
    const Adsr env{0.008, 0.25, 0.7, 0.1};
    Buffer out(NoteLength(seconds, env.releaseTime));
    Saw a(rng.Uniform()), b(rng.Uniform());
    Pulse sub(rng.Uniform());
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Retuned every 16 samples to avoid recomputing the filter each time; i = 0 counts too, so
        // the cutoff is set before the first Process. At full velocity it sweeps from 4700 Hz down
        // towards 900 Hz.
        if (i % 16 == 0) lp.SetLowpass(900 + 3800 * vel * std::exp(-t / 0.3), 1.8);
        double vib = 1.0 + 0.005 * std::sin(2 * kPi * 5.5 * t) * Smooth((t - 0.3) / 0.2);
        double f = freq * vib;
        double x = a.Next(f * 0.996) + b.Next(f * 1.004) + 0.4 * sub.Next(f * 0.5);
        out[i] = lp.Process(static_cast<float>(x * 0.4 * env.At(t, seconds) * vel));
    }
    return out;
}

Buffer SynthBass(double freq, double seconds, double vel, Rng& rng)
{
    const Adsr env{0.003, 0.12, 0.6, 0.04};
    Buffer out(NoteLength(seconds, env.releaseTime));
    Saw a(rng.Uniform());
    Biquad lp;
    double sub = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) lp.SetLowpass(280 + 1600 * vel * std::exp(-t / 0.07), 2.5);
        sub += 2 * kPi * freq / kRate;
        // The sine runs at the note's own frequency, not an octave lower, and keeps the
        // fundamental solid while the filter closes over the saw.
        double x = 0.6 * a.Next(freq) + 0.5 * std::sin(sub);
        out[i] = lp.Process(static_cast<float>(x * env.At(t, seconds) * vel));
    }
    return out;
}

Buffer SynthPluck(double freq, double seconds, double vel, Rng& rng)
{
    Buffer out(NoteLength(seconds, 0.25));
    Pulse p(rng.Uniform());
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) lp.SetLowpass(1000 + 4500 * std::exp(-t / 0.05), 1.2);
        // The pluck dies away by itself even while held; Damper matters for short notes. Its 0.25
        // s release must match the one given to NoteLength, or the tail is cut off or followed by
        // silence.
        double e = std::exp(-t / 0.12) * Smooth(t / 0.002) * Damper(t, seconds, 0.25);
        out[i] = lp.Process(static_cast<float>(p.Next(freq, 0.3) * e * vel * 0.5));
    }
    return out;
}

Buffer UprightBass(double freq, double seconds, double vel, Rng&)
{
    const double release = 0.12;
    Buffer out(NoteLength(seconds, release));
    DecayingSine a(freq, 1.0, 2.2), b(freq * 2, 0.45, 0.9), c(freq * 3, 0.2, 0.4), d(freq * 4, 0.1, 0.2);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = a.Next() + b.Next() + c.Next() + d.Next();
        out[i] = static_cast<float>(x * vel * Smooth(t / 0.008) * Damper(t, seconds, release));
    }
    return out;
}

// ---- drums ----

Buffer Kick(double vel, Rng& rng)
{
    Buffer out(Samples(0.45));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz and is near 88 Hz after 35 ms.
        phase += 2 * kPi * (48 + 110 * std::exp(-t / 0.035)) / kRate;
        double x = std::sin(phase) * std::exp(-t / 0.22);
        // The click is added outside the decay envelope and starts at full level, hence the short
        // opening fade below.
        if (i < static_cast<size_t>(Samples(0.002))) x += 0.4 * rng.Bipolar();
        out[i] = static_cast<float>(x * vel);
    }
    FadeEdges(out, 0.0005, 0.05);
    return out;
}

// Sweeps only from 100 Hz to 55 Hz, with a 4 ms rise and no click, so the beat has no hard edge.
Buffer SoftKick(double vel, Rng&)
{
    Buffer out(Samples(0.4));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (55 + 45 * std::exp(-t / 0.05)) / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.18) * Smooth(t / 0.004) * vel);
    }
    FadeEdges(out, 0.0, 0.05);
    return out;
}

Buffer Snare(double vel, Rng& rng)
{
    Buffer out(Samples(0.3));
    Biquad bp, hp;
    bp.SetBandpass(2800, 0.6);
    hp.SetHighpass(1500, 0.7);
    double p1 = 0, p2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        p1 += 2 * kPi * 185 / kRate;
        p2 += 2 * kPi * 330 / kRate;
        float n = rng.Bipolar();
        double noise = (bp.Process(n) + 0.5 * hp.Process(n)) * std::exp(-t / 0.09);
        // The two tones are not harmonically related, and they fade faster than the noise, leaving
        // the rattle to end the hit.
        double body = (0.6 * std::sin(p1) + 0.3 * std::sin(p2)) * std::exp(-t / 0.05);
        out[i] = static_cast<float>((noise * 1.2 + body) * vel * Smooth(t / 0.001));
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

Buffer MarchSnare(double vel, Rng& rng)
{
    // A field drum: tighter, with more rattle of the snares.
    Buffer out(Samples(0.22));
    Biquad bp;
    bp.SetBandpass(4200, 0.8);
    double p = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        p += 2 * kPi * 240 / kRate;
        double x = bp.Process(rng.Bipolar()) * std::exp(-t / 0.06) * 1.4 + 0.5 * std::sin(p) * std::exp(-t / 0.03);
        out[i] = static_cast<float>(x * vel * Smooth(t / 0.001));
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

// Open and closed differ only in decay and length, with the same filters. The open one has fallen
// to about 5% by its end, and the closing fade takes it to rest.
Buffer HiHat(double vel, bool open, Rng& rng)
{
    double decay = open ? 0.2 : 0.028;
    Buffer out(Samples(open ? 0.6 : 0.12));
    Biquad hp, peak;
    hp.SetHighpass(7000, 0.7);
    peak.SetPeak(9500, 1.5, 6);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(peak.Process(hp.Process(rng.Bipolar())) * std::exp(-t / decay) * vel *
                                    Smooth(t / 0.0008));
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

Buffer Crash(double vel, Rng& rng)
{
    Buffer out(Samples(2.2));
    Biquad hp, body;
    hp.SetHighpass(3500, 0.7);
    body.SetPeak(5500, 0.8, 5);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // A fast splash over a slow wash; the weights add up to 1, so the envelope starts at full
        // level.
        double e = 0.65 * std::exp(-t / 0.6) + 0.35 * std::exp(-t / 0.06);
        out[i] = static_cast<float>(body.Process(hp.Process(rng.Bipolar())) * e * vel * Smooth(t / 0.002));
    }
    FadeEdges(out, 0.0, 0.3);
    return out;
}

Buffer HandClap(double vel, Rng& rng)
{
    Buffer out(Samples(0.25));
    Biquad bp;
    bp.SetBandpass(1300, 1.1);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = 0;
        // Three bursts 9 ms apart imitate hands that do not quite meet together. Taking the
        // maximum instead of the sum keeps the envelope at or below 1 where they overlap.
        for (int k = 0; k < 3; ++k) {
            double tk = t - k * 0.009;
            if (tk >= 0) env = std::max(env, std::exp(-tk / 0.004));
        }
        // The tail starts with the third burst at 18 ms and takes over about 2 ms later, when that
        // burst has dropped below it.
        if (t >= 0.018) env = std::max(env, 0.6 * std::exp(-(t - 0.018) / 0.06));
        out[i] = bp.Process(static_cast<float>(rng.Bipolar() * env * vel * 2.0));
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

Buffer Brush(double vel, Rng& rng)
{
    Buffer out(Samples(0.3));
    Biquad bp;
    bp.SetBandpass(4500, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The 25 ms rise turns the noise into a sweep rather than a hit; Shaker does the same with
        // a shorter rise and decay.
        double env = Smooth(t / 0.025) * std::exp(-t / 0.09);
        out[i] = bp.Process(static_cast<float>(rng.Bipolar() * env * vel));
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

Buffer Shaker(double vel, Rng& rng)
{
    Buffer out(Samples(0.12));
    Biquad hp;
    hp.SetHighpass(6000, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = Smooth(t / 0.012) * std::exp(-t / 0.03);
        out[i] = hp.Process(static_cast<float>(rng.Bipolar() * env * vel));
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

}  // namespace soundgen
