// The race and menu sound effects.
//
// Levels: the skiing hiss and the finish crowd run for a whole run under
// everything else, so they sit well below the one-shot effects; the mixer adds
// up to eight channels, so no effect is near full scale.
#include <algorithm>
#include <cmath>

#include "Sounds.h"

namespace soundgen {
namespace {

Sound Mono(const std::string& path, Buffer b, bool loops)
{
    if (loops) {
        RemoveDc(b);
    } else {
        // A one-shot must start and end at rest: block DC, then close the edges.
        OnePole dc;
        dc.SetLowpass(20);
        for (float& x : b) x = dc.Highpass(x);
        FadeEdges(b, 0.0005, 0.002);
    }
    Sound s{path, b, b, loops};
    return s;
}

double Smooth(double x)
{
    x = std::min(1.0, std::max(0.0, x));
    return x * x * (3 - 2 * x);
}

// ---- voices and crowds ----

struct Shout {
    double length;       // seconds
    Vowel from, to;      // the vowel glides from `from` to `to`
    double pitch;        // Hz at the start
    double rise;         // relative pitch rise at the top of the shout
    double formantScale; // 1 for men, about 1.17 for women
    double breath;       // noise share
    double glide;        // share of the length spent gliding between vowels
};

Buffer ShoutVoice(const Shout& s, Rng& rng)
{
    double f0[4], b0[4], f1[4], b1[4];
    VowelFormants(s.from, s.formantScale, f0, b0);
    VowelFormants(s.to, s.formantScale, f1, b1);
    double vibRate = rng.Range(4.5, 6.5), vibPhase = rng.Range(0, 2 * kPi);
    double len = s.length;
    return Voice(Samples(len), rng, [&](double t) {
        VoiceFrame fr{};
        double p = t / len;
        double g = Smooth(p / std::max(0.01, s.glide));
        // Shouting pushes the first formant up and the formants wider.
        for (int k = 0; k < 4; ++k) {
            fr.f[k] = (f0[k] + (f1[k] - f0[k]) * g) * (k == 0 ? 1.12 : 1.0);
            fr.bw[k] = (b0[k] + (b1[k] - b0[k]) * g) * 1.3;
        }
        double shape = p < 0.3 ? Smooth(p / 0.3) : 1.0 - 0.35 * Smooth((p - 0.3) / 0.7);
        double vib = 1.0 + 0.025 * std::sin(2 * kPi * vibRate * t + vibPhase) * Smooth(t / 0.2);
        fr.pitch = s.pitch * (1.0 + s.rise * shape) * vib;
        double attack = Smooth(t / 0.04);
        double release = 1.0 - Smooth((p - 0.7) / 0.3);
        fr.amp = attack * release;
        fr.breath = s.breath + (0.6 - s.breath) * Smooth((p - 0.75) / 0.25);
        return fr;
    });
}

// A random shout of one member of the crowd.
Buffer CrowdShout(Rng& rng, double minLen, double maxLen)
{
    static const Vowel starts[] = {Vowel::E, Vowel::I, Vowel::O, Vowel::U, Vowel::Ae};
    static const Vowel ends[] = {Vowel::A, Vowel::A, Vowel::O, Vowel::Ae, Vowel::E};
    bool woman = rng.Uniform() < 0.4;
    Shout s;
    s.length = rng.Range(minLen, maxLen);
    s.from = starts[rng.Below(5)];
    s.to = ends[rng.Below(5)];
    s.pitch = woman ? rng.Range(260, 380) : rng.Range(150, 240);
    s.rise = rng.Range(0.15, 0.5);
    s.formantScale = woman ? rng.Range(1.12, 1.22) : rng.Range(0.95, 1.05);
    s.breath = rng.Range(0.08, 0.25);
    s.glide = rng.Range(0.15, 0.4);
    return ShoutVoice(s, rng);
}

// Indistinct chatter: a voice running through syllables with short gaps.
Buffer Babble(double seconds, Rng& rng)
{
    struct Syllable { double start, end, pitch; Vowel vowel; };
    std::vector<Syllable> syl;
    bool woman = rng.Uniform() < 0.45;
    double base = woman ? rng.Range(190, 260) : rng.Range(100, 150);
    double scale = woman ? 1.17 : 1.0;
    double t = rng.Range(0.0, 0.3);
    while (t < seconds - 0.35) {
        double d = rng.Range(0.09, 0.26);
        syl.push_back({t, t + d, base * rng.Range(0.85, 1.3), static_cast<Vowel>(rng.Below(6))});
        t += d + (rng.Uniform() < 0.2 ? rng.Range(0.15, 0.5) : rng.Range(0.02, 0.06));
    }
    size_t cur = 0;
    return Voice(Samples(seconds), rng, [&](double now) {
        VoiceFrame fr{};
        while (cur < syl.size() && syl[cur].end < now) ++cur;
        fr.pitch = base;
        VowelFormants(Vowel::E, scale, fr.f, fr.bw);
        fr.breath = 0.15;
        if (cur < syl.size() && now >= syl[cur].start) {
            const Syllable& s = syl[cur];
            double p = (now - s.start) / (s.end - s.start);
            VowelFormants(s.vowel, scale, fr.f, fr.bw);
            // Consonant edges: a lower first formant at both ends.
            double edge = std::sin(kPi * p);
            fr.f[0] *= 0.6 + 0.4 * edge;
            fr.pitch = s.pitch * (1.0 + 0.1 * (0.5 - p));
            fr.amp = std::pow(edge, 0.7);
        }
        return fr;
    });
}

Buffer Clap(Rng& rng)
{
    Buffer out(Samples(0.12));
    Biquad bp;
    bp.SetBandpass(rng.Range(900, 1800), rng.Range(0.9, 1.6));
    double spacing = rng.Range(0.006, 0.011);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = 0;
        for (int k = 0; k < 3; ++k) {
            double tk = t - k * spacing;
            if (tk >= 0) env = std::max(env, std::exp(-tk / 0.0035) * (k == 2 ? 1.0 : 0.7));
        }
        if (t >= 2 * spacing) env = std::max(env, 0.45 * std::exp(-(t - 2 * spacing) / 0.025));
        out[i] = bp.Process(rng.Bipolar() * static_cast<float>(env));
    }
    return out;
}

// Applause of `clappers` people into dst from `from` to `to` seconds, with the
// loudness given per second by `level` (wrapped when `wrap`).
template <class LevelFn>
void Applause(Buffer& dst, double from, double to, int clappers, Rng& rng, bool wrap, LevelFn level)
{
    for (int c = 0; c < clappers; ++c) {
        double period = 1.0 / rng.Range(3.2, 5.5);
        double gain = rng.Range(0.3, 1.0);
        for (double t = from + rng.Range(0, period); t < to; t += period * rng.Range(0.9, 1.1)) {
            Buffer clap = Clap(rng);
            float g = static_cast<float>(gain * level(t));
            long at = Samples(t);
            if (wrap) AddWrapped(dst, at, clap, g);
            else AddAt(dst, at, clap, g);
        }
    }
}

// One strike of an alpine cow bell: a few inharmonic modes and a clank.
void BellStrike(Buffer& dst, long at, double f0, double strength, Rng& rng, bool wrap)
{
    static const double ratio[] = {1.0, 1.52, 2.31, 2.94, 3.73};
    static const double amp[] = {1.0, 0.8, 0.5, 0.35, 0.25};
    static const double decay[] = {0.9, 0.6, 0.45, 0.3, 0.2};
    Buffer strike(Samples(1.0));
    for (int m = 0; m < 5; ++m) {
        DecayingSine osc(f0 * ratio[m] * rng.Range(0.995, 1.005), amp[m] * rng.Range(0.6, 1.0), decay[m],
                         rng.Range(0, 2 * kPi));
        for (float& x : strike) x += osc.Next();
    }
    Biquad hp;
    hp.SetHighpass(3000, 0.7);
    for (int i = 0; i < Samples(0.004); ++i) strike[i] += hp.Process(rng.Bipolar()) * 1.5f;
    // The clapper damps the bell a little at each strike: soften the onset.
    for (int i = 0; i < Samples(0.002); ++i) strike[i] *= static_cast<float>(i) / Samples(0.002);
    if (wrap) AddWrapped(dst, at, strike, static_cast<float>(strength));
    else AddAt(dst, at, strike, static_cast<float>(strength));
}

// A bell shaken for a while: strikes alternate between the two sides.
void CowBell(Buffer& dst, double from, double to, double f0, double gain, Rng& rng, bool wrap)
{
    bool side = false;
    for (double t = from; t < to; t += rng.Range(0.1, 0.17)) {
        double s = (side ? 0.6 : 1.0) * rng.Range(0.7, 1.0) * gain;
        BellStrike(dst, Samples(t), f0, s, rng, wrap);
        side = !side;
    }
}

// A fan whistling through the fingers: a pure rising and falling tone.
Buffer Whistle(Rng& rng)
{
    double len = rng.Range(0.6, 1.1);
    double lo = rng.Range(1500, 1900), hi = lo * rng.Range(1.3, 1.6);
    Buffer out(Samples(len));
    double phase = 0;
    Biquad breath;
    breath.SetBandpass(hi, 4);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate, p = t / len;
        // A quick rise, a hold, then the "wolf whistle" fall.
        double f = p < 0.25 ? lo + (hi - lo) * Smooth(p / 0.25)
                            : p < 0.45 ? hi : hi - (hi - lo * 0.8) * Smooth((p - 0.45) / 0.55);
        phase += 2 * kPi * f / kRate;
        double env = Smooth(t / 0.03) * (1 - Smooth((p - 0.8) / 0.2));
        out[i] = static_cast<float>(env * (std::sin(phase) + 0.08 * breath.Process(rng.Bipolar())));
    }
    return out;
}

// A fan's air horn: a bright, slightly wavering reed tone.
Buffer AirHorn(double len, double freq, Rng& rng)
{
    Buffer out(Samples(len));
    Saw a(rng.Uniform()), b(rng.Uniform()), c(rng.Uniform());
    Biquad body, top;
    body.SetPeak(1300, 1.2, 9);
    top.SetLowpass(4500, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double bend = 1.0 - 0.08 * (1 - Smooth(t / 0.06));
        double flutter = 1.0 + 0.004 * std::sin(2 * kPi * 11 * t);
        double f = freq * bend * flutter;
        double x = a.Next(f) + 0.8 * b.Next(f * 1.004) + 0.6 * c.Next(f * 1.2599);
        double env = Smooth(t / 0.02) * (1 - Smooth((t - (len - 0.05)) / 0.05));
        out[i] = top.Process(body.Process(static_cast<float>(x * env * 0.3)));
    }
    return out;
}

// ---- the effects ----

Buffer Skiing()
{
    // Four seconds that loop: every filter is run round the loop, every
    // modulation makes whole cycles in it and every grain wraps.
    const int n = Samples(4.0);
    const double len = 4.0;
    Rng rng(101);
    Buffer white(n);
    for (float& x : white) x = rng.Bipolar();

    Buffer hiss = white;
    Biquad hp, bp, top;
    hp.SetHighpass(900, 0.7);
    top.SetLowpass(6500, 0.7);
    ProcessLoop(hiss, [hp, bp, top, len](float x, size_t i) mutable {
        double t = static_cast<double>(i) / kRate;
        // The edges bite and slide in a slow, uneven rhythm.
        double centre = 2600 + 700 * std::sin(2 * kPi * 3 * t / len) + 300 * std::sin(2 * kPi * 7 * t / len + 1.3);
        if (i % 16 == 0) bp.SetBandpass(centre, 0.8);
        double level = 0.75 + 0.2 * std::sin(2 * kPi * 5 * t / len + 0.4) + 0.1 * std::sin(2 * kPi * 11 * t / len);
        return static_cast<float>((0.6 * bp.Process(x) + 0.25 * top.Process(hp.Process(x))) * level);
    });

    Buffer rumble(n);
    for (float& x : rumble) x = rng.Bipolar();
    Biquad lp;
    lp.SetLowpass(260, 0.8);
    ProcessLoop(rumble, [lp, len](float x, size_t i) mutable {
        double t = static_cast<double>(i) / kRate;
        return static_cast<float>(lp.Process(x) * (1.0 + 0.3 * std::sin(2 * kPi * 2 * t / len)));
    });

    // Crunch of snow crystals: short bright grains scattered round the loop.
    Buffer grains(n);
    for (int g = 0; g < 260; ++g) {
        Buffer grain(Samples(rng.Range(0.002, 0.007)));
        Biquad ghp;
        ghp.SetBandpass(rng.Range(3000, 6500), 1.5);
        for (size_t i = 0; i < grain.size(); ++i) {
            double env = std::sin(kPi * i / grain.size());
            grain[i] = ghp.Process(rng.Bipolar()) * static_cast<float>(env);
        }
        AddWrapped(grains, rng.Below(n), grain, static_cast<float>(rng.Range(0.2, 1.0)));
    }

    Buffer out(n);
    for (int i = 0; i < n; ++i) out[i] = hiss[i] + 0.9f * rumble[i] + 0.5f * grains[i];
    RemoveDc(out);
    NormalizePeak(out, 0.32);
    return out;
}

Buffer Turn()
{
    // Long enough for a held turn: the swish of the edges setting, then the
    // steadier hiss of the carve until the button is let go.
    const double len = 1.6;
    Buffer out(Samples(len));
    Rng rng(202);
    Biquad bp, air;
    air.SetHighpass(4500, 0.7);
    double chatterPhase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The swish climbs as the edges set, then settles as the turn carves.
        double centre = t < 0.3 ? 700 + 2300 * Smooth(t / 0.3) : 3000 - 1200 * Smooth((t - 0.3) / 0.5);
        if (i % 16 == 0) bp.SetBandpass(centre, 1.1);
        chatterPhase += 2 * kPi * (32 + 6 * std::sin(2 * kPi * 3 * t)) / kRate;
        double chatter = 0.8 + 0.2 * std::sin(chatterPhase);
        double env = Smooth(t / 0.12) * (1 - 0.35 * Smooth((t - 0.3) / 0.4)) * (1 - Smooth((t - 1.0) / (len - 1.0)));
        float x = rng.Bipolar();
        out[i] = static_cast<float>(env * chatter * (bp.Process(x) + 0.25 * air.Process(x)));
    }
    FadeEdges(out, 0.003, 0.01);
    NormalizePeak(out, 0.5);
    return out;
}

// A hollow plastic pole struck and knocking back once as it springs up.
void Knock(Buffer& dst, long at, double pitch, double gain, Rng& rng)
{
    static const double modes[] = {620, 1450, 2380, 3900};
    static const double amps[] = {1.0, 0.7, 0.5, 0.3};
    static const double decays[] = {0.09, 0.06, 0.04, 0.025};
    Buffer k(Samples(0.2));
    for (int m = 0; m < 4; ++m) {
        DecayingSine osc(modes[m] * pitch, amps[m], decays[m], rng.Range(0, 2 * kPi));
        for (float& x : k) x += osc.Next();
    }
    DecayingSine thump(180 * pitch, 0.8, 0.06);
    for (float& x : k) x += thump.Next();
    Biquad hp;
    hp.SetHighpass(1200, 0.7);
    for (int i = 0; i < Samples(0.003); ++i) k[i] += hp.Process(rng.Bipolar()) * 2.0f;
    for (int i = 0; i < Samples(0.0015); ++i) k[i] *= static_cast<float>(i) / Samples(0.0015);
    AddAt(dst, at, k, static_cast<float>(gain));
}

Buffer Clip()
{
    Buffer out(Samples(0.35));
    Rng rng(303);
    Knock(out, 0, 1.0, 1.0, rng);
    Knock(out, Samples(0.085), 1.07, 0.3, rng);
    FadeEdges(out, 0.0, 0.02);
    NormalizePeak(out, 0.7);
    return out;
}

Buffer Beep(double freq, double len)
{
    Buffer b(Samples(len));
    for (size_t i = 0; i < b.size(); ++i) {
        double ph = 2 * kPi * freq * i / kRate;
        b[i] = static_cast<float>(std::sin(ph) + 0.25 * std::sin(3 * ph) + 0.1 * std::sin(5 * ph));
    }
    FadeEdges(b, 0.004, 0.008);
    return b;
}

Buffer Start()
{
    // Three short pips and a long high one: the start gate opens on the last.
    Buffer out(Samples(1.3));
    for (int k = 0; k < 3; ++k) AddAt(out, Samples(0.25 * k), Beep(880, 0.11));
    AddAt(out, Samples(0.75), Beep(1760, 0.45));
    // Pure tones carry: keep them below the noisy effects.
    NormalizePeak(out, 0.35);
    return out;
}

Buffer Finish()
{
    // Six seconds of the crowd in the finish area; everything wraps.
    const double len = 6.0;
    const int n = Samples(len);
    Rng rng(404);
    Buffer out(n);

    Buffer murmur(n);
    for (int v = 0; v < 22; ++v) {
        Buffer b = Babble(rng.Range(2.0, 4.0), rng);
        AddWrapped(murmur, rng.Below(n), b, static_cast<float>(rng.Range(0.3, 0.8)));
    }
    for (int v = 0; v < 16; ++v) {
        Buffer b = Babble(rng.Range(2.0, 4.0), rng);
        AddWrapped(murmur, rng.Below(n), b, static_cast<float>(rng.Range(0.3, 0.8)));
    }

    Buffer cheers(n);
    for (int v = 0; v < 14; ++v) {
        Buffer s = CrowdShout(rng, 0.4, 1.1);
        AddWrapped(cheers, rng.Below(n), s, static_cast<float>(rng.Range(0.4, 1.0)));
    }
    for (int w = 0; w < 2; ++w) AddWrapped(cheers, rng.Below(n), Whistle(rng), 0.25f);

    Buffer claps(n);
    Applause(claps, 0, len, 14, rng, true, [len](double t) {
        return 0.6 + 0.4 * std::sin(2 * kPi * 2 * t / len);
    });

    Buffer bells(n);
    CowBell(bells, 0.3, 2.6, 520, 1.0, rng, true);
    CowBell(bells, 3.1, 5.4, 680, 0.8, rng, true);
    CowBell(bells, 1.8, 4.0, 430, 0.6, rng, true);

    // Distant crowd noise under it all.
    Buffer bed(n);
    for (float& x : bed) x = rng.Bipolar();
    Biquad bedBp;
    bedBp.SetBandpass(900, 0.6);
    ProcessLoop(bed, [bedBp, len](float x, size_t i) mutable {
        double t = static_cast<double>(i) / kRate;
        return static_cast<float>(bedBp.Process(x) * (0.8 + 0.2 * std::sin(2 * kPi * 3 * t / len)));
    });

    double mRms = Rms(murmur), cRms = Rms(cheers), kRms = Rms(claps), bRms = Rms(bells), nRms = Rms(bed);
    for (int i = 0; i < n; ++i) {
        out[i] = static_cast<float>(0.08 * murmur[i] / mRms + 0.07 * cheers[i] / cRms + 0.05 * claps[i] / kRms +
                                    0.04 * bells[i] / bRms + 0.03 * bed[i] / nRms);
    }
    // The crowd is some way off: take the edge off the top.
    Biquad far;
    far.SetLowpass(5000, 0.7);
    ProcessLoop(out, [far](float x, size_t) mutable { return far.Process(x); });
    RemoveDc(out);
    NormalizePeak(out, 0.4);
    return out;
}

Buffer Scream()
{
    // "Yee-haa!" on the last straight.
    const double len = 1.15;
    Rng rng(505);
    double fi[4], bi[4], fe[4], be[4], fa[4], ba[4];
    VowelFormants(Vowel::I, 1.0, fi, bi);
    VowelFormants(Vowel::E, 1.0, fe, be);
    VowelFormants(Vowel::A, 1.0, fa, ba);
    Buffer out = Voice(Samples(len), rng, [&](double t) {
        VoiceFrame fr{};
        double p = t / len;
        // y-glide into "ee", a break, then a long "haa".
        double toE = Smooth((t - 0.05) / 0.12), toA = Smooth((t - 0.36) / 0.12);
        for (int k = 0; k < 4; ++k) {
            double f = fi[k] + (fe[k] - fi[k]) * toE;
            f += (fa[k] - f) * toA;
            fr.f[k] = f * (k == 0 ? 1.15 : 1.0);
            fr.bw[k] = (bi[k] + (ba[k] - bi[k]) * toA) * 1.2;
        }
        double pitch = t < 0.34 ? 230 + 110 * Smooth(t / 0.2) : 360 + 60 * Smooth((t - 0.4) / 0.15) -
                                                                   150 * Smooth((p - 0.55) / 0.45);
        double vib = 1.0 + 0.03 * std::sin(2 * kPi * 6.0 * t) * Smooth((t - 0.5) / 0.2);
        fr.pitch = pitch * vib;
        // A short dip between the two halves, and the "h" of "haa".
        double dip = 1.0 - 0.85 * std::exp(-std::pow((t - 0.36) / 0.03, 2));
        fr.amp = Smooth(t / 0.05) * dip * (1 - Smooth((p - 0.65) / 0.35));
        fr.breath = 0.12 + 0.7 * std::exp(-std::pow((t - 0.38) / 0.03, 2)) + 0.4 * Smooth((p - 0.75) / 0.25);
        return fr;
    });
    FadeEdges(out, 0.005, 0.03);
    NormalizePeak(out, 0.65);
    return out;
}

Buffer MidTime()
{
    // A rising three-note chime: ahead of the best time.
    Buffer out(Samples(1.8));
    const double notes[] = {783.99, 1046.5, 1318.5};
    for (int k = 0; k < 3; ++k) {
        Buffer b(Samples(1.6));
        DecayingSine p1(notes[k], 1.0, 1.4), p2(notes[k] * 2, 0.35, 0.7), p3(notes[k] * 3, 0.12, 0.35),
            p4(notes[k] * 4.2, 0.1, 0.15);
        for (float& x : b) x = p1.Next() + p2.Next() + p3.Next() + p4.Next();
        FadeEdges(b, 0.002, 0.05);
        AddAt(out, Samples(0.13 * k), b, k == 2 ? 1.0f : 0.8f);
    }
    FadeEdges(out, 0.0, 0.1);
    NormalizePeak(out, 0.45);
    return out;
}

Buffer CrowdMix(Buffer voices, Buffer extra, double extraShare, double peak)
{
    double vr = Rms(voices), er = Rms(extra);
    Buffer out(voices.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(voices[i] / (vr > 0 ? vr : 1) * (1 - extraShare) +
                                    (i < extra.size() ? extra[i] / (er > 0 ? er : 1) * extraShare : 0));
    }
    RemoveDc(out);
    FadeEdges(out, 0.003, 0.15);
    NormalizePeak(out, peak);
    return out;
}

Buffer Crowd1()
{
    // "Hopp, hopp, hopp, hoooo!" in chorus, with claps on the beats.
    Rng rng(601);
    Buffer voices(Samples(2.2)), claps(Samples(2.2));
    const double beats[] = {0.0, 0.36, 0.72, 1.08};
    for (int v = 0; v < 14; ++v) {
        bool woman = v % 3 == 0;
        double pitch = woman ? rng.Range(280, 340) : rng.Range(160, 210);
        double scale = woman ? 1.17 : 1.0;
        for (int b = 0; b < 4; ++b) {
            Shout s{b == 3 ? 0.8 : 0.24, Vowel::U, Vowel::O, pitch * (b == 3 ? 1.15 : 1.0), b == 3 ? 0.3 : 0.05,
                    scale, 0.12, 0.3};
            Buffer hopp = ShoutVoice(s, rng);
            // The "h": breath before the vowel; the "pp": a hard stop.
            for (int i = 0; i < Samples(0.03) && i < static_cast<int>(hopp.size()); ++i) hopp[i] *= 0.3f;
            if (b < 3) FadeEdges(hopp, 0.0, 0.02);
            AddAt(voices, Samples(0.05 + beats[b] + rng.Range(-0.02, 0.03)), hopp,
                  static_cast<float>(rng.Range(0.6, 1.0)));
        }
    }
    for (int c = 0; c < 10; ++c)
        for (int b = 0; b < 3; ++b) AddAt(claps, Samples(0.23 + beats[b] + rng.Range(-0.015, 0.015)), Clap(rng), 0.8f);
    return CrowdMix(voices, claps, 0.3, 0.5);
}

Buffer Crowd2()
{
    // A cheer swelling up as the racer comes into view.
    Rng rng(602);
    const double len = 2.8;
    Buffer voices(Samples(len)), extra(Samples(len));
    for (int v = 0; v < 24; ++v) {
        Buffer s = CrowdShout(rng, 0.8, 1.8);
        double at = rng.Range(0.0, 0.6) + (v < 8 ? 0 : 0.2);
        AddAt(voices, Samples(at), s, static_cast<float>(rng.Range(0.4, 1.0)));
    }
    AddAt(extra, Samples(0.5), Whistle(rng), 0.35f);
    AddAt(extra, Samples(1.1), Whistle(rng), 0.25f);
    Applause(extra, 0.4, len - 0.3, 12, rng, false, [](double t) { return std::min(1.0, t); });
    return CrowdMix(voices, extra, 0.35, 0.5);
}

Buffer Crowd3()
{
    // Cow bells and applause with a few whoops.
    Rng rng(603);
    const double len = 2.6;
    Buffer voices(Samples(len)), extra(Samples(len));
    CowBell(extra, 0.0, 2.1, 560, 1.0, rng, false);
    CowBell(extra, 0.15, 1.9, 720, 0.7, rng, false);
    CowBell(extra, 0.3, 2.2, 450, 0.6, rng, false);
    Buffer claps(Samples(len));
    Applause(claps, 0.0, len - 0.3, 18, rng, false, [](double) { return 1.0; });
    double cr = Rms(claps), er = Rms(extra);
    for (size_t i = 0; i < extra.size(); ++i) extra[i] = static_cast<float>(extra[i] / er + 0.8 * claps[i] / cr);
    for (int v = 0; v < 5; ++v) {
        Shout s{rng.Range(0.4, 0.7), Vowel::U, Vowel::U, rng.Range(300, 420), 0.6, 1.15, 0.15, 0.2};
        AddAt(voices, Samples(rng.Range(0.1, 1.4)), ShoutVoice(s, rng), 1.0f);
    }
    return CrowdMix(voices, extra, 0.65, 0.5);
}

Buffer Crowd4()
{
    // Two blasts of an air horn over a "hey!"
    Rng rng(604);
    const double len = 2.3;
    Buffer voices(Samples(len)), extra(Samples(len));
    AddAt(extra, 0, AirHorn(0.32, 415, rng));
    AddAt(extra, Samples(0.45), AirHorn(0.9, 415, rng));
    for (int v = 0; v < 16; ++v) {
        Shout s{rng.Range(0.35, 0.6), Vowel::E, Vowel::I, rng.Uniform() < 0.4 ? rng.Range(280, 360) : rng.Range(160, 230),
                0.25, rng.Uniform() < 0.4 ? 1.17 : 1.0, 0.2, 0.6};
        AddAt(voices, Samples(0.05 + rng.Range(0, 0.08)), ShoutVoice(s, rng), static_cast<float>(rng.Range(0.5, 1)));
        Buffer cheer = CrowdShout(rng, 0.7, 1.1);
        AddAt(voices, Samples(0.9 + rng.Range(0, 0.3)), cheer, static_cast<float>(rng.Range(0.3, 0.7)));
    }
    return CrowdMix(voices, extra, 0.45, 0.5);
}

Buffer HardTurn()
{
    // Skis set sideways and scraping to a stop: rough, chattering and
    // dropping in pitch as the speed goes.
    const double len = 1.5;
    Buffer out(Samples(len));
    Rng rng(707);
    Biquad bp, ice, low;
    ice.SetHighpass(3500, 0.7);
    low.SetLowpass(220, 0.9);
    double phase = 0, rate = 34;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double speed = 1.0 - Smooth((t - 0.15) / 1.2);
        if (i % 16 == 0) bp.SetBandpass(700 + 1300 * speed, 0.8);
        if (i % 400 == 0) rate = rng.Range(26, 42) * (0.6 + 0.4 * speed);
        phase += 2 * kPi * rate / kRate;
        double chatter = 0.55 + 0.45 * std::fabs(std::sin(phase));
        double env = Smooth(t / 0.03) * (0.85 + 0.15 * Smooth(1 - t / 0.15)) * (1 - Smooth((t - 0.8) / (len - 0.8)));
        float x = rng.Bipolar();
        out[i] = static_cast<float>(env * (chatter * bp.Process(x) + 0.35 * speed * ice.Process(x) +
                                           0.6 * chatter * low.Process(x)));
    }
    FadeEdges(out, 0.002, 0.02);
    NormalizePeak(out, 0.6);
    return out;
}

Buffer Click()
{
    Buffer out(Samples(0.05));
    Rng rng(808);
    DecayingSine a(2600, 1.0, 0.012), b(1150, 0.6, 0.02), c(5200, 0.3, 0.006);
    for (float& x : out) x = a.Next() + b.Next() + c.Next();
    for (int i = 0; i < Samples(0.001); ++i) out[i] += rng.Bipolar() * 0.5f;
    FadeEdges(out, 0.0005, 0.01);
    NormalizePeak(out, 0.45);
    return out;
}

}  // namespace

std::vector<Sound> MakeEffects()
{
    std::vector<Sound> s;
    s.push_back(Mono("sound/skiing.wav", Skiing(), true));
    s.push_back(Mono("sound/turn.wav", Turn(), false));
    s.push_back(Mono("sound/clip.wav", Clip(), false));
    s.push_back(Mono("sound/start.wav", Start(), false));
    s.push_back(Mono("sound/finish.wav", Finish(), true));
    s.push_back(Mono("sound/scream.wav", Scream(), false));
    s.push_back(Mono("sound/midtime.wav", MidTime(), false));
    s.push_back(Mono("sound/crowd1.wav", Crowd1(), false));
    s.push_back(Mono("sound/crowd2.wav", Crowd2(), false));
    s.push_back(Mono("sound/crowd3.wav", Crowd3(), false));
    s.push_back(Mono("sound/crowd4.wav", Crowd4(), false));
    s.push_back(Mono("sound/hardturn.wav", HardTurn(), false));
    s.push_back(Mono("sound/click.wav", Click(), false));
    return s;
}

}  // namespace soundgen
