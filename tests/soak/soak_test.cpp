// Long play under the memory checkers: hundreds of Training runs and whole
// World Cup seasons skied by the autopilot through the real view, the scene
// drawn into a real (offscreen) GL context on game time. Whatever a run or a
// race allocates must be given back: the heap, the texture objects and the
// display lists are the same after the last run as after the first ones.
//
// CI runs this in the sanitizer build. TOVREL_SOAK_RUNS and
// TOVREL_SOAK_SEASONS make it longer (or shorter) by hand.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../e2e/race_play.h"
#include "race/GameRandom.h"
#include "render/SceneTarget.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOVREL_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVREL_ASAN_HEAP 1
#endif
#endif
#ifdef TOVREL_ASAN_HEAP
// From the sanitizer runtime's allocator interface (not every compiler
// ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace race_play;

int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// glibc's figures cover its main arena only, and Mesa's rasterizer threads
// take arenas of their own: a block one thread frees for another moved the
// count by megabytes. One arena for every thread, set before the first
// thread starts, makes the count the whole heap.
void OneArena()
{
#ifndef TOVREL_ASAN_HEAP
    mallopt(M_ARENA_MAX, 1);
#endif
}

// Bytes the program holds on the heap right now.
size_t HeapInUse()
{
#ifdef TOVREL_ASAN_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

long PeakRssKb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int CountDisplayLists(unsigned int upTo = 8192)
{
    int count = 0;
    for (GLuint name = 1; name <= upTo; ++name)
        count += glIsList(name) ? 1 : 0;
    return count;
}

// The scene is drawn, never read back, in the small view. The seasons soak
// draws it as on a graphics card, through the multisampled framebuffer,
// whose objects are counted too; the Training soak as on a software GL,
// straight into the window, so that its hundred runs take less time.
void AsOnAGraphicsCard(Driver& game)
{
    if (CSceneTarget* target = game.Doc().m_look.m_sceneTarget)
        target->SetSoftware(false);
}

struct Sample {
    int runs;
    size_t heap;
    int textures;
    int lists;
};

Sample Take(int runs)
{
    // Mesa's software rasterizer holds what the last frame drew with (the
    // text's per-glyph textures among it) until the frame is rasterized:
    // up to 20 MB more or less heap, depending on where the sample falls.
    glFinish();
    return {runs, HeapInUse(), tovrel::test::CountTextures(), CountDisplayLists()};
}

void Print(const char* what, const Sample& s)
{
    std::printf("[ soak ] %s after %d runs: heap %.1f KiB, %d textures, %d display lists, peak RSS %ld KiB\n", what,
                s.runs, s.heap / 1024.0, s.textures, s.lists, PeakRssKb());
}

// From the samples after warm-up (the caches the first runs fill: fonts,
// Mesa's shaders, the mixer's chunks): no GL object is added, and the heap
// does not grow. Mesa's software GL holds one block of about 3 MB at some
// samples and not at others (seen at any run, in either half), so a sample
// is judged against the samples of the other half, not against one of
// them: the later half fails when even its lowest sample lies above the
// highest of the earlier half, by more than `slack`, which a leak of a few
// tens of KiB a run does over fifty runs. The check also fails a heap that
// climbs after every block by more than noise.
void ExpectFlat(const std::vector<Sample>& samples, size_t warmup, size_t slack)
{
    ASSERT_GE(samples.size(), warmup + 2);
    const Sample& first = samples[warmup];
    const size_t middle = warmup + (samples.size() - warmup) / 2;
    size_t earlierHighest = first.heap, laterLowest = samples.back().heap;
    bool everRising = true;
    for (size_t i = warmup; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        std::printf("[ soak ]   run %4d: heap %.1f KiB\n", s.runs, s.heap / 1024.0);
        EXPECT_LE(s.textures, first.textures) << "texture objects grew by run " << s.runs;
        EXPECT_LE(s.lists, first.lists) << "display lists grew by run " << s.runs;
        if (i < middle)
            earlierHighest = std::max(earlierHighest, s.heap);
        else
            laterLowest = std::min(laterLowest, s.heap);
        if (i > warmup && s.heap <= samples[i - 1].heap)
            everRising = false;
    }
    const Sample& last = samples.back();
    EXPECT_LE(laterLowest, earlierHighest + slack)
        << "every later sample lies above every earlier one: from " << earlierHighest << " to " << laterLowest
        << " bytes";
    // A few bytes up from block to block is the allocator's noise (four
    // samples rise in a row by chance); a heap that climbs every time and by
    // a quarter of the slack in all is a leak too.
    const bool climbed = last.heap > first.heap + slack / 4;
    EXPECT_FALSE(everRising && climbed && samples.size() > warmup + 3)
        << "the heap grew after every block of runs, by " << (last.heap - first.heap) << " bytes in all";
    std::printf("[ soak ] lowest later sample against the highest earlier one (runs %d-%d, %d-%d): %+.1f KiB\n",
                first.runs, samples[middle - 1].runs, samples[middle].runs, last.runs,
                (static_cast<double>(laterLowest) - static_cast<double>(earlierHighest)) / 1024.0);
}

TEST(Soak, HundredsOfTrainingRunsKeepMemoryAndGlObjectsFlat)
{
    const int runs = Setting("TOVREL_SOAK_RUNS", 100);
    const int block = 10;  // runs on one course; then the course is made again
    OneArena();
    Driver game(SmallView(DriverOptions()));  // one sample a pixel
    ASSERT_TRUE(game.Ok());
    TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    Print("start", Take(0));

    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(TypeGateCount(game, "6"));

    std::vector<Sample> samples;
    int finished = 0;
    for (int run = 0; run < runs; ++run) {
        if (run % block == 0) {
            if (run > 0) {
                game.Key(27);
                game.Paint();
            }
            ASSERT_EQ(doc.m_screen, "TRAINING");
            // Every block is skied on the same new course with the same
            // draws: what the race holds for its course (trees, display
            // lists, Mesa's vertex store) is then the same at every sample,
            // and whatever differs is what earlier blocks left behind.
            tovrel::SeedRandom(1234);
            ASSERT_TRUE(game.ClickText("Start Training"));
            ASSERT_TRUE(race.m_raceActive);
        }
        ASSERT_TRUE(race.m_waitingForStart);
        game.Key(13);
        const int ticks = tovrel::test::SkiWithMouse(
            game, 4000, [&] { return race.m_waitingForStart; }, [&] { clock.Advance(); });
        ASSERT_LT(ticks, 4000) << "run " << run << " never ended";
        finished += race.m_disqualified ? 0 : 1;
        if ((run + 1) % block == 0)
            samples.push_back(Take(run + 1));
    }
    game.Key(27);
    game.Paint();
    EXPECT_EQ(doc.m_screen, "TRAINING");
    std::printf("[ soak ] %d training runs, %d finished without a missed gate\n", runs, finished);
    EXPECT_GT(finished, runs / 2) << "the autopilot should finish most runs";
    Print("end", samples.back());
    ExpectFlat(samples, 3, 128 * 1024);
}

// One season from the main menu to the final standings, the player skiing
// both runs of every race and the field's runs simulated.
void PlaySeason(Driver& game, TickClock& clock, std::vector<Sample>& samples, int& runs)
{
    CTovrelDoc& doc = game.Doc();
    ASSERT_EQ(doc.m_screen, "MAIN");
    ASSERT_TRUE(game.ClickText("World Cup"));
    ASSERT_TRUE(game.ClickText("Short"));
    ASSERT_TRUE(game.ClickWidget(CWorldCupScreen::NameField(0)));
    game.Type("IDA HOLM");
    game.Key(13);
    ASSERT_TRUE(game.ClickText("Start World Cup"));
    for (int k = 1; k <= 10; ++k) {
        ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN") << "race " << k;
        ASSERT_TRUE(game.ClickText("Start Next Race"));
        for (int run = 1; run <= 2; ++run) {
            const std::vector<Turn> turns = PlayRun(game, clock);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_EQ(turns.size(), 1u) << "race " << k << " run " << run;
            ++runs;
            if (run == 1) {
                ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
                ASSERT_TRUE(game.ClickText("Second Run"));
            }
        }
        if (doc.m_screen == "RACE_VICTORY") {
            ASSERT_TRUE(game.ClickText("Continue"));
        }
        ASSERT_EQ(doc.m_screen, "RACE_FINISHED");
        ASSERT_TRUE(game.ClickText("Continue World Cup"));
    }
    if (doc.m_screen == "WORLDCUP_VICTORY") {
        ASSERT_TRUE(game.ClickText("Continue"));
    }
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_FINISHED");
    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    ASSERT_EQ(doc.m_screen, "MAIN");
    // The menu's music track (one of four, megabytes each, picked at random)
    // would swamp the comparison: measure without it.
    doc.StopMusic();
    samples.push_back(Take(runs));
}

TEST(Soak, WorldCupSeasonsKeepMemoryAndGlObjectsFlat)
{
    const int seasons = Setting("TOVREL_SOAK_SEASONS", 4);
    OneArena();
    Driver game(SmallView(WithRoster(12, 150)));
    ASSERT_TRUE(game.Ok());
    AsOnAGraphicsCard(game);
    TickClock clock;
    Print("start", Take(0));
    std::vector<Sample> samples{Take(0)};
    int runs = 0;
    for (int season = 1; season <= seasons; ++season) {
        // Each season plays the same ten courses and results: the heap after
        // it holds the same last course and standings, so a season that
        // measures more than the one before has kept something.
        tovrel::SeedRandom(8086);
        PlaySeason(game, clock, samples, runs);
        ASSERT_FALSE(HasFatalFailure()) << "season " << season;
        Print(("season " + std::to_string(season)).c_str(), samples.back());
    }
    // The first season fills the caches; every later one must give back
    // what it took. Two seasons in each half at least: a block that Mesa
    // holds at one sample fails a half of one sample (+5.3 MB after season
    // 2 in one CI run, beside the other test programs, against +0.01 MB
    // alone), and once it was held at both later samples of three.
    ExpectFlat(samples, 1, 256 * 1024);
}

} // namespace
