// The four menu tracks. Each is a whole number of bars rendered onto a ring:
// notes, drum hits and echoes that run past the last bar come back in at the
// first, so the track loops without a seam and without a fade.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "Instruments.h"
#include "Sounds.h"

namespace soundgen {
namespace {

using Instrument = Buffer (*)(double freq, double seconds, double vel, Rng& rng);

struct Note {
    int at;     // start, in sixteenths from the top of the track
    int len;    // length, in sixteenths
    int midi;
};

// A melody line in bars separated by '|'. A note is a name, an optional
// '#' or 'b', an octave and one or more durations that add up
// (w h q e s, '.' adds half): "F#5q.", "Bb4h", "C5hq"; "rq" is a rest.
// Every bar must fill its measure exactly; a line that does not is a
// mistake in the score and stops the generator.
std::vector<Note> Line(const std::string& text, int startBar, int sixteenthsPerBar)
{
    std::vector<Note> notes;
    std::stringstream bars(text);
    std::string bar;
    int barIndex = startBar;
    while (std::getline(bars, bar, '|')) {
        std::stringstream tokens(bar);
        std::string tok;
        int pos = 0;
        while (tokens >> tok) {
            size_t i = 0;
            int midi = -1;
            if (tok[0] == 'r') {
                i = 1;
            } else {
                static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
                if (tok[0] < 'A' || tok[0] > 'G') break;
                int pc = steps[tok[0] - 'A'];
                i = 1;
                if (i < tok.size() && tok[i] == '#') { ++pc; ++i; }
                else if (i < tok.size() && tok[i] == 'b') { --pc; ++i; }
                if (i >= tok.size() || tok[i] < '0' || tok[i] > '9') break;
                midi = 12 * (tok[i] - '0' + 1) + pc;
                ++i;
            }
            int len = 0, last = 0;
            for (; i < tok.size(); ++i) {
                switch (tok[i]) {
                case 'w': last = 16; break;
                case 'h': last = 8; break;
                case 'q': last = 4; break;
                case 'e': last = 2; break;
                case 's': last = 1; break;
                case '.': last = last / 2; break;
                default: last = -1000; break;
                }
                len += last;
            }
            if (len <= 0) {
                std::fprintf(stderr, "soundgen: bad note '%s' in bar %d\n", tok.c_str(), barIndex + 1);
                std::exit(2);
            }
            if (midi >= 0) notes.push_back({barIndex * sixteenthsPerBar + pos, len, midi});
            pos += len;
        }
        if (pos != sixteenthsPerBar) {
            std::fprintf(stderr, "soundgen: bar %d holds %d sixteenths, not %d: %s\n", barIndex + 1, pos,
                         sixteenthsPerBar, bar.c_str());
            std::exit(2);
        }
        ++barIndex;
    }
    return notes;
}

struct Chord {
    int root;                 // pitch class
    std::vector<int> tones;   // pitch classes, root first
};

Chord ParseChord(const std::string& name)
{
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};
    Chord c;
    int pc = steps[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') { ++pc; ++i; }
    else if (i < name.size() && name[i] == 'b') { --pc; ++i; }
    std::string kind = name.substr(i);
    std::vector<int> iv;
    if (kind == "") iv = {0, 4, 7};
    else if (kind == "m") iv = {0, 3, 7};
    else if (kind == "7") iv = {0, 4, 7, 10};
    else if (kind == "m7") iv = {0, 3, 7, 10};
    else if (kind == "maj7") iv = {0, 4, 7, 11};
    else {
        std::fprintf(stderr, "soundgen: unknown chord '%s'\n", name.c_str());
        std::exit(2);
    }
    c.root = ((pc % 12) + 12) % 12;
    for (int x : iv) c.tones.push_back((c.root + x) % 12);
    return c;
}

// Chord names per bar, one word per bar; "Fm7/Bb7" splits a bar in halves.
class Changes {
public:
    Changes(const std::string& text, int sixteenthsPerBar) : m_bar(sixteenthsPerBar)
    {
        std::stringstream ss(text);
        std::string word;
        while (ss >> word) {
            if (word == "|") continue;
            size_t slash = word.find('/');
            if (slash == std::string::npos) {
                m_chords.push_back({ParseChord(word), ParseChord(word)});
            } else {
                m_chords.push_back({ParseChord(word.substr(0, slash)), ParseChord(word.substr(slash + 1))});
            }
        }
    }
    int Bars() const { return static_cast<int>(m_chords.size()); }
    const Chord& At(int bar, int sixteenth) const
    {
        const auto& b = m_chords[bar % m_chords.size()];
        return sixteenth < m_bar / 2 ? b.first : b.second;
    }

private:
    int m_bar;
    std::vector<std::pair<Chord, Chord>> m_chords;
};

// The chord's tones that fall in [low, low + 11], lowest first.
std::vector<int> Voicing(const Chord& c, int low)
{
    std::vector<int> v;
    for (int m = low; m < low + 12; ++m)
        for (int pc : c.tones)
            if (m % 12 == pc) v.push_back(m);
    return v;
}

// The lowest note at or above `low` with the given pitch class.
int NoteAbove(int pitchClass, int low)
{
    int m = low;
    while (m % 12 != pitchClass) ++m;
    return m;
}

class Song {
public:
    Song(double bpm, int beatsPerBar, int bars, uint64_t seed)
        : m_sixteenth(kRate * 60.0 / bpm / 4.0), m_perBar(beatsPerBar * 4), m_bars(bars), m_rng(seed)
    {
        size_t n = static_cast<size_t>(std::lround(m_sixteenth * m_perBar * bars));
        m_left.assign(n, 0.0f);
        m_right.assign(n, 0.0f);
        m_send.assign(n, 0.0f);
    }

    int PerBar() const { return m_perBar; }
    int Bars() const { return m_bars; }
    double Seconds(double sixteenths) const { return sixteenths * m_sixteenth / kRate; }
    Rng& Random() { return m_rng; }

    // Places a rendered sound at a time in sixteenths (fractions allowed),
    // panned from -1 (left) to +1 (right), with a share sent to the room.
    void Place(const Buffer& b, double at, double gain, double pan, double send)
    {
        long start = std::lround(at * m_sixteenth) + std::lround(m_rng.Gauss() * kRate * 0.002);
        double angle = (pan + 1) * kPi / 4;
        AddWrapped(m_left, start, b, static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0)));
        AddWrapped(m_right, start, b, static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0)));
        if (send > 0) AddWrapped(m_send, start, b, static_cast<float>(gain * send));
    }

    void Play(Instrument inst, const std::vector<Note>& notes, double vel, double gain, double pan, double send,
              double legato = 0.92, int transpose = 0)
    {
        for (const Note& n : notes) {
            double v = std::min(1.0, vel * (1.0 + 0.06 * m_rng.Gauss()));
            Buffer b = inst(MidiToHz(n.midi + transpose), Seconds(n.len * legato), v, m_rng);
            Place(b, n.at, gain, pan, send);
        }
    }

    void Note1(Instrument inst, int midi, double at, double len, double vel, double gain, double pan, double send)
    {
        double v = std::min(1.0, vel * (1.0 + 0.06 * m_rng.Gauss()));
        Place(inst(MidiToHz(midi), Seconds(len), v, m_rng), at, gain, pan, send);
    }

    void Drum(const Buffer& b, double at, double gain, double pan = 0, double send = 0) { Place(b, at, gain, pan, send); }

    // Adds the room, cleans the low end and sets a gentle level.
    Sound Master(const std::string& path, double roomSize, double wet)
    {
        Buffer wl = m_send, wr = m_send;
        Reverb rl(roomSize, 0.4, 0), rr(roomSize, 0.4, 23);
        ProcessLoop(wl, [&rl](float x, size_t) { return rl.Process(x); });
        ProcessLoop(wr, [&rr](float x, size_t) { return rr.Process(x); });
        for (size_t i = 0; i < m_left.size(); ++i) {
            m_left[i] += static_cast<float>(wet * wl[i]);
            m_right[i] += static_cast<float>(wet * wr[i]);
        }
        for (Buffer* ch : {&m_left, &m_right}) {
            Biquad hp;
            hp.SetHighpass(30, 0.7);
            ProcessLoop(*ch, [hp](float x, size_t) mutable { return hp.Process(x); });
            RemoveDc(*ch);
        }
        // Even loudness from track to track, never near full scale.
        double rms = std::sqrt(0.5 * (Rms(m_left) * Rms(m_left) + Rms(m_right) * Rms(m_right)));
        double gain = 0.11 / rms;
        double peak = std::max(Peak(m_left), Peak(m_right)) * gain;
        if (peak > 0.6) gain *= 0.6 / peak;
        Scale(m_left, gain);
        Scale(m_right, gain);
        return Sound{path, m_left, m_right, true};
    }

private:
    double m_sixteenth;
    int m_perBar, m_bars;
    Rng m_rng;
    Buffer m_left, m_right, m_send;
};

// ---- 1: a bright alpine march (F major, 126 bpm) ----

Sound AlpineMarch()
{
    Song s(126, 4, 32, 1001);
    const int bar = s.PerBar();
    Changes ch(
        "F F C7 C7 | F C7 C7 F F C7 C7 F | Bb Bb F F C7 C7 F C7 | F C7 C7 F F C7 C7 F | Bb F C7 C7", bar);
    const std::string a =
        "A4e C5e F5q F5e E5e F5e G5e | A5q G5q E5h | G4e C5e E5q E5e D5e E5e F5e | G5q F5q C5h |"
        "A4e C5e F5q F5e E5e F5e G5e | A5q Bb5e A5e G5q E5q | G5e A5e G5e F5e E5q D5e E5e | F5h. rq";
    const std::string b =
        "D5q F5q Bb5q F5q | D5e C5e D5e F5e Bb4h | C5q F5q A5q F5q | C5e Bb4e C5e F5e A4h |"
        "Bb4q C5q E5q G5q | Bb5q A5e G5e E5q C5q | A4e C5e F5e A5e C6q A5q | G5q. F5e E5q C5q";
    const std::string fanfare = "C5q. C5e F5q A5q | C6h A5h | Bb5q. G5e E5q C5q | G5h. rq";
    const std::string coda = "Bb5q A5q G5q F5q | A5h F5h | G5q. E5e C5q E5q | G5q Bb5q C6q rq";

    s.Play(Brass, Line(fanfare, 0, bar), 0.8, 0.5, 0.1, 0.25, 0.85);
    s.Play(Brass, Line(a, 4, bar), 0.85, 0.55, 0.1, 0.25, 0.8);
    s.Play(Accordion, Line(b, 12, bar), 0.9, 0.5, -0.15, 0.2, 0.85);
    s.Play(Brass, Line(a, 20, bar), 0.9, 0.55, 0.1, 0.25, 0.8);
    s.Play(Glockenspiel, Line(a, 20, bar), 0.7, 0.22, 0.35, 0.3, 1.0, 12);
    s.Play(Brass, Line(coda, 28, bar), 0.9, 0.55, 0.1, 0.25, 0.8);
    s.Play(Glockenspiel, Line(coda, 28, bar), 0.6, 0.18, 0.35, 0.3, 1.0, 12);

    Rng& r = s.Random();
    for (int b = 0; b < s.Bars(); ++b) {
        int t0 = b * bar;
        // Oom-pah: tuba on the strong beats (root, then fifth), squeezebox
        // chords on the off beats.
        const Chord& c = ch.At(b, 0);
        int root = NoteAbove(c.root, 36);
        int fifth = NoteAbove(c.tones[2], 36);
        if (fifth < root) fifth += 12;
        s.Note1(Tuba, root, t0, 3, 0.9, 0.42, 0, 0.08);
        s.Note1(Tuba, b % 2 ? root - 12 + 12 * (root - 12 < 33) : fifth - 12 * (fifth > 47), t0 + 8, 3, 0.8, 0.38, 0,
                0.08);
        for (int beat : {4, 12}) {
            for (int m : Voicing(ch.At(b, beat), 57))
                s.Note1(Accordion, m, t0 + beat, 1.5, 0.75, 0.16, -0.3, 0.12);
        }
        // Bass drum with the tuba, field drum on the off beats.
        s.Drum(SoftKick(0.9, r), t0, 0.5);
        s.Drum(SoftKick(0.7, r), t0 + 8, 0.45);
        s.Drum(MarchSnare(0.45, r), t0 + 4, 0.28, 0.15, 0.1);
        s.Drum(MarchSnare(0.5, r), t0 + 12, 0.3, 0.15, 0.1);
        s.Drum(MarchSnare(0.25, r), t0 + 14, 0.22, 0.15, 0.1);
        // A roll into each new section and into the loop's start.
        if (b == 3 || b == 11 || b == 19 || b == 27 || b == 31) {
            for (int k = 0; k < 8; ++k) s.Drum(MarchSnare(0.3 + 0.08 * k, r), t0 + 12 + 0.5 * k, 0.3, 0.15, 0.1);
        }
        if (b == 0 || b == 4 || b == 12 || b == 20 || b == 28) s.Drum(Crash(0.45, r), t0, 0.25, -0.3, 0.2);
    }
    return s.Master("music/music01.wav", 0.5, 0.9);
}

// ---- 2: a calm piano waltz (G major, 90 bpm, 3/4) ----

Sound PianoWaltz()
{
    Song s(90, 3, 32, 2002);
    const int bar = s.PerBar();
    Changes ch(
        "G G Em Em C D G D | G G Em Em C D G G | C C G G Am D G D | G Bm Em Em C D G D7", bar);
    const std::string a1 = "D5h. | B4q D5q G5q | G5h F#5q | E5h. | E5q G5q C6q | A5h F#5q | G5q B5q D6q | A5h.";
    const std::string a2 = "D5h. | B4q D5q G5q | B5h A5q | G5h. | E5q G5q C6q | F#5q A5q D6q | B5h A5q | G5h.";
    const std::string b = "E5q. F#5e G5q | C6h G5q | D5q. E5e D5q | B5h G5q | C6q B5q A5q | F#5q G5q A5q | B5h. | A5h.";
    const std::string a3 = "D5h. | D5q F#5q B5q | B5h A5q | G5h E5q | E5q G5q C6q | B5q A5q F#5q | G5h. | A5h F#5q";
    // A second voice a sixth or third below for the last verse.
    const std::string a3low = "B4h. | B4q D5q F#5q | G5h E5q | E5h B4q | C5q E5q G5q | G5q F#5q D5q | D5h. | F#5h D5q";

    s.Play(Piano, Line(a1, 0, bar), 0.75, 0.55, 0.15, 0.35, 1.0);
    s.Play(Piano, Line(a2, 8, bar), 0.75, 0.55, 0.15, 0.35, 1.0);
    s.Play(Piano, Line(b, 16, bar), 0.8, 0.55, 0.15, 0.35, 1.0);
    s.Play(Piano, Line(a3, 24, bar), 0.8, 0.55, 0.15, 0.35, 1.0);
    s.Play(Piano, Line(a3low, 24, bar), 0.55, 0.4, 0.15, 0.35, 1.0);
    // Flute joins the melody an octave below in the middle section.
    s.Play(Flute, Line(b, 16, bar), 0.6, 0.22, -0.35, 0.4, 0.95, -12);

    for (int bi = 0; bi < s.Bars(); ++bi) {
        int t0 = bi * bar;
        const Chord& c = ch.At(bi, 0);
        int root = NoteAbove(c.root, 40);
        int fifth = NoteAbove(c.tones[2], 36);
        int bass = (bi % 2 == 1 && ch.At(bi - 1, 0).root == c.root) ? fifth : root;
        s.Note1(Piano, bass, t0, 4, 0.7, 0.38, -0.1, 0.3);
        for (int beat : {4, 8})
            for (int m : Voicing(c, 55)) s.Note1(Piano, m, t0 + beat, 3, 0.45, 0.22, -0.05, 0.3);
        // Soft strings hold the harmony through the second half.
        if (bi >= 16) {
            for (int m : Voicing(c, 50)) s.Note1(Strings, m, t0, bar * 0.98, 0.55, 0.18, 0.3, 0.5);
        }
    }
    return s.Master("music/music02.wav", 0.8, 1.3);
}

// ---- 3: an energetic synth race theme (A minor, 150 bpm) ----

Sound RaceTheme()
{
    Song s(150, 4, 40, 3003);
    const int bar = s.PerBar();
    Changes ch("Am F C G Am F C G | Am F C G Am F C G | Dm Am F E Dm Am F E | Am F C G Am F C G | Am F C G Am F C G",
               bar);
    const std::string a =
        "A4e C5e E5e A5e G5q E5q | F5q. E5e C5q A4q | G4e C5e E5e G5e F5q E5q | D5q. B4e G4h |"
        "A4e C5e E5e A5e B5q C6q | A5q. G5e F5q C5q | E5e G5e C6e E6e D6q C6q | B5h D6h";
    const std::string b =
        "D5q F5q A5q. G5e | E5h. C5q | F5q A5q C6q. B5e | G#5h E5h |"
        "D6q. C6e A5q F5q | E5q. D5e C5q E5q | F5e A5e C6e F6e E6q D6q | B5h G#5h";

    s.Play(SynthLead, Line(a, 8, bar), 0.85, 0.6, 0.05, 0.15, 0.9);
    s.Play(SynthLead, Line(b, 16, bar), 0.85, 0.6, 0.05, 0.15, 0.9);
    s.Play(SynthLead, Line(a, 24, bar), 0.9, 0.55, -0.1, 0.15, 0.9);
    s.Play(SynthLead, Line(a, 24, bar), 0.7, 0.25, 0.3, 0.2, 0.9, -12);

    Rng& r = s.Random();
    static const int arpOrder[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int bi = 0; bi < s.Bars(); ++bi) {
        int t0 = bi * bar;
        bool breakdown = bi >= 32 && bi < 36;
        for (int e = 0; e < 8; ++e) {
            const Chord& c = ch.At(bi, 2 * e);
            int root = NoteAbove(c.root, 38);
            int n = (e == 2 || e == 6) ? root + 12 : root;
            if (!breakdown || e % 4 == 0) s.Note1(SynthBass, n, t0 + 2 * e, 1.6, 0.9, 0.34, 0, 0.0);
        }
        // Sixteenth arpeggio through the chord, an octave added on top.
        std::vector<int> v = Voicing(ch.At(bi, 0), 57);
        v.push_back(v[0] + 12);
        if (bi < 8 || bi >= 24) {
            for (int k = 0; k < 16; ++k) {
                int m = v[arpOrder[k % 8] % v.size()];
                double pan = (k % 2) ? 0.45 : -0.45;
                s.Note1(SynthPluck, m + 12 * (k >= 8 && bi >= 32), t0 + k, 0.9, 0.6 + 0.2 * (k % 4 == 0), 0.55,
                        pan, 0.25);
            }
        }
        if (bi >= 24) {
            for (int m : Voicing(ch.At(bi, 0), 52)) s.Note1(Strings, m, t0, bar * 0.97, 0.6, 0.14, 0, 0.4);
        }
        // Drums: four on the floor, claps on two and four, hats between.
        bool fill = bi == 15 || bi == 23 || bi == 31 || bi == 39;
        for (int beat = 0; beat < 4; ++beat) {
            if (!breakdown || beat == 0) s.Drum(Kick(1.0, r), t0 + 4 * beat, 0.55);
            if ((beat == 1 || beat == 3) && !breakdown) {
                s.Drum(HandClap(0.8, r), t0 + 4 * beat, 0.3, 0.05, 0.15);
                s.Drum(Snare(0.6, r), t0 + 4 * beat, 0.25, 0.05, 0.1);
            }
        }
        for (int k = 0; k < 16; ++k) {
            if (k % 4 == 2 && bi >= 8 && !breakdown) s.Drum(HiHat(0.6, true, r), t0 + k, 0.16, 0.3);
            else s.Drum(HiHat(k % 2 ? 0.35 : 0.55, false, r), t0 + k, 0.2, 0.3);
        }
        if (fill) {
            int from = bi == 39 ? 8 : 12;
            for (int k = from; k < 16; ++k) s.Drum(Snare(0.4 + 0.04 * (k - from), r), t0 + k, 0.3, -0.1, 0.1);
        }
        if (bi % 8 == 0) s.Drum(Crash(0.7, r), t0, 0.3, -0.35, 0.2);
    }
    return s.Master("music/music03.wav", 0.45, 0.7);
}

// ---- 4: a mellow evening tune (Eb major, 75 bpm) ----

Sound EveningTune()
{
    Song s(75, 4, 20, 4004);
    const int bar = s.PerBar();
    Changes ch(
        "Ebmaj7 Cm7 Fm7 Bb7 | Ebmaj7 Cm7 Fm7 Bb7 Ebmaj7 Cm7 Abmaj7 Bb7 | Abmaj7 Gm7 Cm7 Fm7 Abmaj7 Gm7 Fm7 Bb7",
        bar);
    const std::string intro = "G5h F5q Eb5q | Eb5h. rq | C5h Eb5q F5q | D5w";
    const std::string a =
        "Bb4q Eb5q G5q. F5e | G5h Eb5h | Ab5q. G5e F5q C5q | D5h. rq |"
        "Bb4q Eb5q G5q Bb5q | C6q. Bb5e G5h | C6q Bb5q G5q Eb5q | F5w";
    const std::string b =
        "Eb5q. F5e G5q Ab5q | Bb5h G5h | G5q. F5e Eb5q C5q | Ab5h F5h |"
        "Eb6q. D6e C6q Ab5q | Bb5q. G5e F5q D5q | Eb5q F5q Ab5q C6q | Bb5h Ab5h";

    s.Play(ElectricPiano, Line(intro, 0, bar), 0.6, 0.4, 0.2, 0.45, 1.0);
    s.Play(Flute, Line(a, 4, bar), 0.75, 0.4, 0.1, 0.45, 0.95);
    s.Play(Flute, Line(b, 12, bar), 0.8, 0.4, 0.1, 0.45, 0.95);
    s.Play(ElectricPiano, Line(b, 12, bar), 0.4, 0.18, -0.3, 0.45, 1.0, -12);

    Rng& r = s.Random();
    for (int bi = 0; bi < s.Bars(); ++bi) {
        int t0 = bi * bar;
        const Chord& c = ch.At(bi, 0);
        std::vector<int> upper = Voicing(c, 58);
        int root = NoteAbove(c.root, 39), fifth = NoteAbove(c.tones[2], 39);
        // Finger-picked guitar: bass on the beats, chord tones between.
        for (int e = 0; e < 8; ++e) {
            int m;
            if (e % 2 == 0) m = (e == 0 || e == 4) ? root + 12 * (root < 43) : fifth;
            else m = upper[(e / 2) % upper.size()];
            // Let the strings ring into the next notes, as a picking hand does.
            s.Note1(Guitar, m, t0 + 2 * e, 5, e % 2 ? 0.6 : 0.8, 0.9, e % 2 ? 0.35 : -0.2, 0.35);
        }
        // Electric piano holds the chord; the bass walks root to fifth.
        for (int m : Voicing(c, 53)) s.Note1(ElectricPiano, m, t0, 14, 0.35, 0.12, -0.35, 0.45);
        s.Note1(UprightBass, NoteAbove(c.root, 31), t0, 7, 0.8, 0.3, 0, 0.1);
        s.Note1(UprightBass, NoteAbove(c.tones[2], 31), t0 + 8, 7, 0.7, 0.28, 0, 0.1);
        if (bi >= 4) {
            s.Drum(SoftKick(0.8, r), t0, 0.35);
            s.Drum(SoftKick(0.6, r), t0 + 8, 0.3);
            s.Drum(Brush(0.8, r), t0 + 4, 0.16, 0.2, 0.3);
            s.Drum(Brush(0.8, r), t0 + 12, 0.16, 0.2, 0.3);
            for (int e = 0; e < 8; ++e) s.Drum(Shaker(e % 2 ? 0.5 : 0.3, r), t0 + 2 * e + (e % 2) * 0.2, 0.1, 0.45);
        }
    }
    return s.Master("music/music04.wav", 0.8, 1.2);
}

}  // namespace

Sound MakeMusic(int n)
{
    switch (n) {
    case 1: return AlpineMarch();
    case 2: return PianoWaltz();
    case 3: return RaceTheme();
    default: return EveningTune();
    }
}

}  // namespace soundgen
