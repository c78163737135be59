// The built sound effects and music: every file the generator writes exists,
// passes the game's WAV check, has the mixer's own format, loads through the
// game's loader and SDL_mixer's music loader, is neither silent nor clipped,
// and the looping ones join their end to their start without a click; the
// music the game plays is those WAV tracks encoded as Ogg Vorbis, as long and
// as loud. The generator writes the same bytes every time.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Driver.h"
#include "audio/OggCheck.h"
#include "audio/WavCheck.h"
#include "session/TovrelDoc.h"

namespace {

const std::string kGame = TOVREL_GAME_DIR;

struct SoundFile {
    const char* path;
    bool loops;
};

const SoundFile kFiles[] = {
    {"sound/skiing.wav", true},    {"sound/turn.wav", false},     {"sound/clip.wav", false},
    {"sound/start.wav", false},    {"sound/finish.wav", true},    {"sound/scream.wav", false},
    {"sound/midtime.wav", false},  {"sound/crowd1.wav", false},   {"sound/crowd2.wav", false},
    {"sound/crowd3.wav", false},   {"sound/crowd4.wav", false},   {"sound/hardturn.wav", false},
    {"sound/click.wav", false},    {"music/music01.wav", true},   {"music/music02.wav", true},
    {"music/music03.wav", true},   {"music/music04.wav", true},
};

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t U32(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

int U16(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// A sound file as the game hands it to the mixer: the WAV check's plain
// copy, read at its fixed offsets. Not ok when the file is missing or the
// check refuses it; the frames are read for 16-bit stereo only.
struct Wave {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
    uint32_t dataBytes = 0;
    std::vector<int16_t> left, right;
};

Wave ReadWave(const std::string& path)
{
    Wave w;
    std::vector<unsigned char> b;
    if (!wavcheck::ReadCheckedWav(path, b))
        return w;
    w.ok = true;
    w.format = U16(b, 20);
    w.channels = U16(b, 22);
    w.rate = static_cast<int>(U32(b, 24));
    w.blockAlign = U16(b, 32);
    w.bits = U16(b, 34);
    w.dataBytes = U32(b, 40);
    if (w.channels == 2 && w.bits == 16) {
        const size_t end = wavcheck::kPlainHeaderBytes + w.dataBytes;
        for (size_t i = wavcheck::kPlainHeaderBytes; i + 3 < end; i += 4) {
            w.left.push_back(static_cast<int16_t>(U16(b, i)));
            w.right.push_back(static_cast<int16_t>(U16(b, i + 2)));
        }
    }
    return w;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0;
}

// Judges the join of a looping sound's last frame to its first, on the
// samples around it read as one run (end, then start):
//  - the step and the bend (second difference) across the join are no bigger
//    than the biggest ones between neighbouring samples near it: a waveform
//    that breaks or kinks at the join shows a lone spike there;
//  - both ends carry sound at levels close to each other: a loop that fades
//    out (or in) to hide its join drops out or pumps each time round.
::testing::AssertionResult JoinsCleanly(const std::vector<int16_t>& s, double maxEndRatio)
{
    const size_t n = s.size(), around = 256, edge = 22050 / 20;
    if (n < 22050) return ::testing::AssertionFailure() << "shorter than a second";
    std::vector<double> w;
    for (size_t i = n - around; i < n; ++i) w.push_back(s[i]);
    for (size_t i = 0; i < around; ++i) w.push_back(s[i]);
    const size_t join = around;  // w[join - 1] is the last frame, w[join] the first
    double step = std::fabs(w[join] - w[join - 1]), bend = 0, localStep = 0, localBend = 0;
    for (size_t i = 1; i + 1 < w.size(); ++i) {
        double d1 = std::fabs(w[i + 1] - w[i]), d2 = std::fabs(w[i + 1] - 2 * w[i] + w[i - 1]);
        if (i != join - 1) localStep = std::max(localStep, d1);
        if (i == join - 1 || i == join) bend = std::max(bend, d2);
        else localBend = std::max(localBend, d2);
    }
    if (step > 1.5 * localStep + 8)
        return ::testing::AssertionFailure() << "step of " << step << " at the join, neighbours step at most "
                                             << localStep;
    if (bend > 1.5 * localBend + 8)
        return ::testing::AssertionFailure() << "bend of " << bend << " at the join, neighbours bend at most "
                                             << localBend;
    double head = Rms(s, 0, edge), tail = Rms(s, n - edge, n), whole = Rms(s, 0, n);
    if (head < 0.2 * whole || tail < 0.2 * whole)
        return ::testing::AssertionFailure() << "an end fades out: first 50 ms rms " << head << ", last 50 ms rms "
                                             << tail << ", whole " << whole;
    double ratio = std::max(head, tail) / std::max(1.0, std::min(head, tail));
    if (ratio > maxEndRatio)
        return ::testing::AssertionFailure() << "level jumps at the join: first 50 ms rms " << head
                                             << ", last 50 ms rms " << tail;
    return ::testing::AssertionSuccess();
}

class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096), 0) << Mix_GetError();
    }
    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(SoundFiles, EveryFilePassesTheWavCheckAs22050HzSixteenBitStereoPcm)
{
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.path);
        ASSERT_FALSE(ReadBytes(kGame + "/" + f.path).empty()) << "missing";
        Wave w = ReadWave(kGame + "/" + f.path);
        ASSERT_TRUE(w.ok) << "refused by the WAV check";
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.rate, 22050);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.blockAlign, 4);
        EXPECT_EQ(w.dataBytes % 4, 0u);
        EXPECT_GE(w.dataBytes / 4, 22050u / 20) << "shorter than 50 ms";
    }
}

TEST_F(SoundFiles, GameLoadsEveryEffectIntoItsSlotUnconverted)
{
    // The game opens its effects relative to its own folder.
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(kGame.c_str()), 0);
    CTovrelDoc doc;
    doc.OpenAudio();
    ASSERT_EQ(chdir(old), 0);

    const struct { int slot; const char* path; } slots[] = {
        {0, "sound/skiing.wav"},  {1, "sound/turn.wav"},    {2, "sound/clip.wav"},   {3, "sound/start.wav"},
        {4, "sound/finish.wav"},  {5, "sound/scream.wav"},  {6, "sound/midtime.wav"}, {7, "sound/crowd1.wav"},
        {8, "sound/crowd2.wav"},  {9, "sound/crowd3.wav"},  {10, "sound/crowd4.wav"}, {11, "sound/hardturn.wav"},
        {19, "sound/click.wav"},
    };
    for (const auto& s : slots) {
        SCOPED_TRACE(s.path);
        Mix_Chunk* chunk = doc.m_mixer.m_sounds[s.slot];
        ASSERT_NE(chunk, nullptr);
        // Already in the device's format, the mixer keeps the samples as
        // they are: same byte count as the file's data.
        Wave w = ReadWave(kGame + "/" + s.path);
        EXPECT_EQ(chunk->alen, w.dataBytes);
    }
    for (int slot = 12; slot <= 18; ++slot) EXPECT_EQ(doc.m_mixer.m_sounds[slot], nullptr) << slot;
    doc.m_mixer.Close();  // the samples, and the game's opening of the mixer on top of ours
}

// The game plays the music as Ogg Vorbis encoded from the synthesised WAV:
// each track passes the game's Ogg check, loads as Vorbis music, lasts as
// long as its WAV to the sample (so it loops at the same point), and decodes
// to the same loudness without clipping.
TEST_F(SoundFiles, MusicTracksShipAsOggVorbisAsLongAndAsLoudAsTheirWav)
{
    for (int n = 1; n <= 4; ++n) {
        const std::string track = kGame + "/music/music0" + std::to_string(n);
        SCOPED_TRACE(track);
        const Wave w = ReadWave(track + ".wav");
        ASSERT_TRUE(w.ok);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(oggcheck::ReadCheckedOgg(track + ".ogg", bytes));
        EXPECT_LT(bytes.size() * 8, w.left.size() * 4 * 2) << "not an eighth of the WAV's size";

        Mix_Music* music = Mix_LoadMUS((track + ".ogg").c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
        EXPECT_GE(Mix_MusicDuration(music), 60.0);
        EXPECT_NEAR(Mix_MusicDuration(music), w.left.size() / 22050.0, 0.5 / 22050);
        EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
        Mix_HaltMusic();
        Mix_FreeMusic(music);

        // Decoded by the mixer into its own format (22050 Hz, 16-bit stereo).
        Mix_Chunk* chunk = Mix_LoadWAV((track + ".ogg").c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const int16_t* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t frames = chunk->alen / 4;
        EXPECT_EQ(frames, w.left.size());
        std::vector<int16_t> left(frames), right(frames);
        int peak = 0;
        for (size_t i = 0; i < frames; ++i) {
            left[i] = samples[2 * i];
            right[i] = samples[2 * i + 1];
            peak = std::max({peak, std::abs(static_cast<int>(left[i])), std::abs(static_cast<int>(right[i]))});
        }
        Mix_FreeChunk(chunk);
        EXPECT_LT(peak, 32767) << "clipped by the encoding";
        const double dbLeft = 20 * std::log10(Rms(left, 0, frames) / Rms(w.left, 0, w.left.size()));
        const double dbRight = 20 * std::log10(Rms(right, 0, frames) / Rms(w.right, 0, w.right.size()));
        EXPECT_LT(std::fabs(dbLeft), 0.5) << "left channel's level changed by " << dbLeft << " dB";
        EXPECT_LT(std::fabs(dbRight), 0.5) << "right channel's level changed by " << dbRight << " dB";
    }
}

TEST_F(SoundFiles, NothingClipsNothingIsSilentAndThereIsNoDcOffset)
{
    for (const auto& f : kFiles) {
        Wave w = ReadWave(kGame + "/" + f.path);
        ASSERT_TRUE(w.ok) << f.path;
        for (const auto* ch : {&w.left, &w.right}) {
            const std::vector<int16_t>& s = *ch;
            double sum = 0;
            int peak = 0;
            for (int16_t x : s) {
                sum += x;
                peak = std::max(peak, std::abs(static_cast<int>(x)));
            }
            double mean = sum / s.size(), rms = Rms(s, 0, s.size());
            // The listening proxy: one line per file and channel.
            std::printf("%-20s %s peak %5d (%5.1f dBFS)  rms %6.0f (%5.1f dBFS)  mean %6.1f\n", f.path,
                        ch == &w.left ? "L" : "R", peak, 20 * std::log10(peak / 32768.0), rms,
                        20 * std::log10(std::max(rms, 1.0) / 32768.0), mean);
            SCOPED_TRACE(f.path);
            EXPECT_LT(peak, 30000) << "at or near full scale: the mixer adds eight channels on top";
            EXPECT_GT(rms, 500) << "too quiet to hear in the game";
            EXPECT_LT(std::fabs(mean), 100) << "DC offset";
            if (!f.loops) {
                // One-shots start and stop at rest: no click when they begin
                // or when the mixer reaches their end.
                EXPECT_LT(std::abs(s.front()), 200);
                EXPECT_LT(std::abs(s.back()), 200);
            }
        }
    }
}

TEST_F(SoundFiles, LoopsJoinTheirEndToTheirStart)
{
    for (const auto& f : kFiles) {
        if (!f.loops) continue;
        Wave w = ReadWave(kGame + "/" + f.path);
        ASSERT_TRUE(w.ok) << f.path;
        // Effect loops are steady noise: the same level at both ends. Music
        // may start on a downbeat after a quiet last bar, but never on silence.
        double maxRatio = std::string(f.path).rfind("music/", 0) == 0 ? 10.0 : 1.6;
        EXPECT_TRUE(JoinsCleanly(w.left, maxRatio)) << f.path << " left";
        EXPECT_TRUE(JoinsCleanly(w.right, maxRatio)) << f.path << " right";
    }
}

// What the mixer sends to the device, collected from its post-mix hook.
struct Capture {
    std::mutex lock;
    std::vector<int16_t> samples;  // interleaved left, right
};

void Collect(void* user, Uint8* stream, int len)
{
    auto* capture = static_cast<Capture*>(user);
    std::lock_guard<std::mutex> hold(capture->lock);
    const int16_t* s = reinterpret_cast<const int16_t*>(stream);
    capture->samples.insert(capture->samples.end(), s, s + len / 2);
}

TEST_F(SoundFiles, MixerPlaysEachTrackRoundItsLoopWithoutAGap)
{
    // Start each track just before its end with endless repeats and listen
    // to the device's stream: the track's last frames must run straight
    // into its first ones, sample for sample.
    for (int n = 1; n <= 4; ++n) {
        std::string path = kGame + "/music/music0" + std::to_string(n) + ".wav";
        SCOPED_TRACE(path);
        Wave w = ReadWave(path);
        ASSERT_TRUE(w.ok);
        const size_t frames = w.left.size(), overlap = 64;
        std::vector<int16_t> join;
        for (size_t i = frames - overlap; i < frames + overlap; ++i) {
            join.push_back(w.left[i % frames]);
            join.push_back(w.right[i % frames]);
        }

        Capture capture;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        Mix_SetPostMix(Collect, &capture);
        ASSERT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
        ASSERT_EQ(Mix_SetMusicPosition(frames / 22050.0 - 0.25), 0) << Mix_GetError();
        bool found = false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!found && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::lock_guard<std::mutex> hold(capture.lock);
            found = std::search(capture.samples.begin(), capture.samples.end(), join.begin(), join.end()) !=
                    capture.samples.end();
            if (capture.samples.size() > 22050 * 2 * 2) break;
        }
        Mix_HaltMusic();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_FreeMusic(music);
        EXPECT_TRUE(found) << "the end of the track does not run into its start in the mixer's output";
    }
}

// The join check itself, on loops whose faults are known.
TEST(LoopJoinCheck, FlagsBrokenWaveformsAndFadedEnds)
{
    auto tone = [](double periods, size_t n, bool fadeOut) {
        std::vector<int16_t> s(n);
        for (size_t i = 0; i < n; ++i) {
            double fade = fadeOut ? std::min(1.0, (n - 1 - i) / 11025.0) : 1.0;
            s[i] = static_cast<int16_t>(std::lround(8000 * fade * std::sin(2 * M_PI * periods * i / n)));
        }
        return s;
    };
    const struct { const char* what; double periods; bool fadeOut; double maxRatio; bool joins; } cases[] = {
        {"whole number of periods", 440, false, 1.6, true},
        {"half a period short", 439.5, false, 1.6, false},
        {"a quarter period over", 440.25, false, 10, false},
        {"faded out to hide the join", 439.5, true, 10, false},
        {"faded end against a steady start", 440, true, 1.6, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<bool>(JoinsCleanly(tone(c.periods, 44100, c.fadeOut), c.maxRatio)), c.joins)
            << c.what;
    }
}

TEST(SoundGenerator, WritesTheSameBytesEveryRun)
{
    const std::string generator = kGame + "/../tools/soundgen/tovrel_soundgen";
    struct stat info;
    ASSERT_EQ(stat(generator.c_str(), &info), 0) << "generator not built at " << generator;
    tovrel::test::TempDir dir;
    std::string command = "'" + generator + "' '" + dir.Path() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const auto& f : kFiles) {
        std::vector<unsigned char> again = ReadBytes(dir.File(f.path));
        EXPECT_FALSE(again.empty()) << f.path;
        EXPECT_TRUE(again == ReadBytes(kGame + "/" + f.path)) << f.path << " differs from the build's copy";
    }
}

}  // namespace
