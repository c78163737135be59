/*
 * Generates sound sample by sample and stores it as a stereo WAV file. Random numbers and
 * oscillators supply raw samples, filters and reverb turn one sample into the next, and buffer
 * functions mix, fade and level the result before it is rounded to 16 bits. Filters, oscillators
 * and reverb keep their past in members, so an object serves one signal and must be called once
 * per sample, in order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace soundgen {

// ---- Rng ----

Rng::Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull)
{
    // Zero is the one state that the shifts and xors in Next() can never leave; it would return
    // zeros forever.
    if (m_state == 0) m_state = 1;
    for (int i = 0; i < 4; ++i) Next();
}

uint32_t Rng::Next()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return static_cast<uint32_t>((m_state * 0x2545F4914F6CDD1Dull) >> 32);
}

double Rng::Uniform() { return Next() / 4294967296.0; }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
float Rng::Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }
int Rng::Below(int n) { return static_cast<int>(Uniform() * n); }

double Rng::Gauss()
{
    // Sum of uniforms: plenty for jitter and humanising.
    double s = 0;
    // Six uniforms have mean 3 and variance 6/12, hence the 3 and the sqrt(2) below. Results stay
    // within about 4.24 either side of 0.
    for (int i = 0; i < 6; ++i) s += Uniform();
    return (s - 3.0) * std::sqrt(2.0);
}

// ---- Biquad ----

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Dividing here saves Process() a division per sample. m_z1 and m_z2 stay untouched, so a
    // sweep keeps the filter's memory.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

// Limits designs to 10..9922.5 Hz. At half the sample rate alpha would reach 0 and put a biquad's
// poles on the unit circle, where ringing never dies.
static double ClampFreq(double f) { return std::min(std::max(f, 10.0), kRate * 0.45); }

void Biquad::SetLowpass(double freq, double q)
{
    double w = 2 * kPi * ClampFreq(freq) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighpass(double freq, double q)
{
    double w = 2 * kPi * ClampFreq(freq) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandpass(double freq, double q)
{
    double w = 2 * kPi * ClampFreq(freq) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetPeak(double freq, double q, double gainDb)
{
    // Divides by 40, not 20, because the gain at the centre is a * a: for 6 dB, 1.41 * 1.41 is
    // about 2.
    double a = std::pow(10.0, gainDb / 40.0);
    double w = 2 * kPi * ClampFreq(freq) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    Set(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

float Biquad::Process(float x)
{
    // Transposed direct form II.
    double y = m_b0 * x + m_z1;
    m_z1 = m_b1 * x - m_a1 * y + m_z2;
    m_z2 = m_b2 * x - m_a2 * y;
    return static_cast<float>(y);
}

// ---- OnePole ----

void OnePole::SetLowpass(double freq) { m_a = 1.0 - std::exp(-2 * kPi * freq / kRate); }

float OnePole::Lowpass(float x)
{
    // Highpass() runs this step too, so calling both for the same sample would advance m_y twice.
    m_y += m_a * (x - m_y);
    return static_cast<float>(m_y);
}

// ---- Resonator ----

void Resonator::Set(double freq, double bandwidth)
{
    double t = 1.0 / kRate;
    m_c = -std::exp(-2 * kPi * bandwidth * t);
    m_b = 2 * std::exp(-kPi * bandwidth * t) * std::cos(2 * kPi * ClampFreq(freq) * t);
    m_a = 1 - m_b - m_c;
}

float Resonator::Process(float x)
{
    double y = m_a * x + m_b * m_y1 + m_c * m_y2;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

// ---- oscillators ----

static double PolyBlep(double t, double dt)
{
    // Only the samples next to the phase wrap are corrected. With dt 0.1 and phase 0.05, t becomes
    // 0.5 and the result -0.25, which moves Saw's raw -0.9 to -0.65, towards the middle of the
    // jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float Saw::Next(double freq)
{
    double dt = freq / kRate;
    double y = 2.0 * m_phase - 1.0 - PolyBlep(m_phase, dt);
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    return static_cast<float>(y);
}

float Pulse::Next(double freq, double width)
{
    double dt = freq / kRate;
    double p2 = m_phase + width;
    p2 -= std::floor(p2);
    double a = 2.0 * m_phase - 1.0 - PolyBlep(m_phase, dt);
    double b = 2.0 * p2 - 1.0 - PolyBlep(p2, dt);
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    // The slopes cancel and leave two levels that average 0 over a cycle: for width 0.25, 0.75
    // during a quarter of it and -0.25 for the rest.
    return static_cast<float>(0.5 * (a - b));
}

DecayingSine::DecayingSine(double freq, double amp, double decaySeconds, double phase)
{
    double w = 2 * kPi * freq / kRate;
    m_cos = std::cos(w);
    m_sin = std::sin(w);
    m_re = amp * std::cos(phase);
    m_im = amp * std::sin(phase);
    // decaySeconds is the time to fall by 60 dB.
    m_decay = decaySeconds > 0 ? std::pow(0.001, 1.0 / (decaySeconds * kRate)) : 0.0;
}

float DecayingSine::Next()
{
    float out = static_cast<float>(m_im);
    // Rotates the point (m_re, m_im) by one sample's angle; both results must come from the old
    // pair, hence the temporaries.
    double re = m_re * m_cos - m_im * m_sin;
    double im = m_re * m_sin + m_im * m_cos;
    m_re = re * m_decay;
    m_im = im * m_decay;
    return out;
}

double Adsr::At(double t, double release) const
{
    auto held = [&](double u) {
        if (u < 0) return 0.0;
        // The strict comparisons mean that a zero attack or decay never becomes a divisor, as its
        // branch is not entered.
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < release) return held(t);
    // The release starts from the level reached, not from sustain. With attack 0.1 and release
    // 0.05 that is 0.5, and halfway through releaseTime 0.5 * 0.25 = 0.125 is left.
    double level = held(release);
    double r = t - release;
    if (r >= releaseTime) return 0.0;
    // Exponential-looking release that still reaches zero.
    double x = 1.0 - r / releaseTime;
    return level * x * x;
}

void VowelFormants(Vowel v, double scale, double f[4], double bw[4])
{
    // Rows must keep the order of enum Vowel, whose value is the index. A scale of 1.1 moves the
    // first formant of A from 730 to 803 Hz.
    static const double table[6][4] = {
        {730, 1090, 2440, 3400},  // a as in "father"
        {530, 1840, 2480, 3400},  // e as in "bed"
        {300, 2250, 3010, 3500},  // i as in "see"
        {570, 840, 2410, 3300},   // o as in "law"
        {320, 870, 2240, 3300},   // u as in "boot"
        {660, 1720, 2410, 3400},  // ae as in "cat"
    };
    static const double widths[4] = {90, 110, 160, 220};
    for (int k = 0; k < 4; ++k) {
        f[k] = table[static_cast<int>(v)][k] * scale;
        bw[k] = widths[k] * scale;
    }
}

// ---- mixing ----

void AddAt(Buffer& dst, long start, const Buffer& src, float gain)
{
    for (size_t i = 0; i < src.size(); ++i) {
        long j = start + static_cast<long>(i);
        if (j < 0) continue;
        if (j >= static_cast<long>(dst.size())) break;
        dst[j] += src[i] * gain;
    }
}

void AddWrapped(Buffer& dst, long start, const Buffer& src, float gain)
{
    long n = static_cast<long>(dst.size());
    // % keeps the sign of start, so n is added: with n 100, -5 becomes 95. dst must not be empty.
    // A src longer than dst goes round again and piles up.
    long j = ((start % n) + n) % n;
    for (size_t i = 0; i < src.size(); ++i) {
        dst[j] += src[i] * gain;
        if (++j == n) j = 0;
    }
}

void FadeEdges(Buffer& b, double fadeInSeconds, double fadeOutSeconds)
{
    int n = static_cast<int>(b.size());
    int fi = std::min(n, Samples(fadeInSeconds));
    int fo = std::min(n, Samples(fadeOutSeconds));
    for (int i = 0; i < fi; ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fi));
    for (int i = 0; i < fo; ++i) b[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fo));
}

void RemoveDc(Buffer& b)
{
    if (b.empty()) return;
    double sum = 0;
    for (float x : b) sum += x;
    float mean = static_cast<float>(sum / b.size());
    for (float& x : b) x -= mean;
}

double Peak(const Buffer& b)
{
    double p = 0;
    for (float x : b) p = std::max(p, static_cast<double>(std::fabs(x)));
    return p;
}

double Rms(const Buffer& b)
{
    if (b.empty()) return 0;
    double s = 0;
    for (float x : b) s += static_cast<double>(x) * x;
    return std::sqrt(s / b.size());
}

void Scale(Buffer& b, double gain)
{
    for (float& x : b) x = static_cast<float>(x * gain);
}

void NormalizePeak(Buffer& b, double peak)
{
    double p = Peak(b);
    // Silence is left as it is, which avoids dividing by 0. Channels normalised one by one lose
    // their balance.
    if (p > 0) Scale(b, peak / p);
}

// ---- Reverb ----

Reverb::Reverb(double roomSize, double damping, int spread)
    : m_feedback(static_cast<float>(0.7 + 0.28 * roomSize)), m_damp(static_cast<float>(damping))
{
    // Freeverb's tunings were made for 44.1 kHz; halve them for our rate.
    static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allpasses[] = {556, 441, 341, 225};
    for (int c : combs) {
        Comb comb;
        // Different spreads give the channels different echoes: 0 makes the first comb 558 samples
        // long, 23 makes it 569.
        comb.line.assign((c + spread) / 2, 0.0f);
        m_combs.push_back(comb);
    }
    for (int a : allpasses) {
        Allpass ap;
        ap.line.assign((a + spread) / 2, 0.0f);
        m_allpasses.push_back(ap);
    }
}

float Reverb::Process(float x)
{
    float in = x * 0.015f;
    float out = 0;
    for (auto& c : m_combs) {
        float y = c.line[c.pos];
        // A lowpass inside the feedback path: the higher m_damp is, the sooner the treble of the
        // tail dies away.
        c.store = y * (1 - m_damp) + c.store * m_damp;
        c.line[c.pos] = in + c.store * m_feedback;
        if (++c.pos == c.line.size()) c.pos = 0;
        out += y;
    }
    for (auto& a : m_allpasses) {
        float b = a.line[a.pos];
        a.line[a.pos] = out + b * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        out = b - out;
    }
    return out;
}

// ---- WAV ----

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void Put16(std::vector<unsigned char>& v, int x)
{
    // Low byte first, as WAV requires. Masking yields two's complement for negative samples, so -2
    // becomes FE FF.
    v.push_back(static_cast<unsigned char>(x & 0xff));
    v.push_back(static_cast<unsigned char>((x >> 8) & 0xff));
}

void Put32(std::vector<unsigned char>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>((x >> (8 * i)) & 0xff));
}

int ToPcm(float x)
{
    // Samples out of range clip instead of wrapping to the other sign: 1.2 gives 39320 and is held
    // at 32767.
    double y = std::round(static_cast<double>(x) * 32767.0);
    return static_cast<int>(std::min(32767.0, std::max(-32767.0, y)));
}
}  // namespace

bool WriteWav(const std::string& path, const Buffer& left, const Buffer& right)
{
    size_t frames = std::min(left.size(), right.size());
    uint32_t dataBytes = static_cast<uint32_t>(frames * 4);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) bytes.push_back(static_cast<unsigned char>(c));
    // The size leaves out the 8 bytes of the tag and this field: one second has 88200 data bytes
    // and gives 88236.
    Put32(bytes, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<unsigned char>(c));
    Put32(bytes, 16);
    Put16(bytes, 1);          // PCM
    Put16(bytes, 2);          // stereo
    Put32(bytes, kRate);
    Put32(bytes, kRate * 4);  // bytes per second
    Put16(bytes, 4);          // bytes per frame
    Put16(bytes, 16);         // bits per sample
    for (char c : std::string("data")) bytes.push_back(static_cast<unsigned char>(c));
    Put32(bytes, dataBytes);
    for (size_t i = 0; i < frames; ++i) {
        Put16(bytes, ToPcm(left[i]));
        Put16(bytes, ToPcm(right[i]));
    }
    // Write beside the target and rename, so a game started during a build
    // never sees half a file.
    std::string temp = path + ".part";
    {
        // Leaving this block closes the file, so the rename below acts on a finished one. An early
        // return leaves the target as it was.
        std::unique_ptr<std::FILE, FileCloser> f(std::fopen(temp.c_str(), "wb"));
        if (!f) return false;
        if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
        if (std::fflush(f.get()) != 0) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace soundgen
