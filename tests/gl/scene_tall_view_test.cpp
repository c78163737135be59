// The race scene through its framebuffer: smooth edges from four samples as
// a graphics card draws it, from the edge smoothing pass over one sample on
// a software GL, and there on a tall view (fullscreen on a large screen)
// fewer lines stretched under a display drawn at the view's own size. What
// the player sees must be the designed frame, only smoother or larger.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "GlContext.h"
#include "render/BitmapFont.h"
#include "app/TovrelView.h"
#include "race/GameRandom.h"
#include "race/Race.h"
#include "render/RaceScene.h"
#include "render/SceneTarget.h"
#include "modes/RaceMode.h"

namespace {

constexpr int kScale = 2;
constexpr int kTallWidth = kDesignWidth * kScale;
constexpr int kTallHeight = kDesignHeight * kScale;

struct Picture {
    int width = 0, height = 0;
    std::vector<int> rgb;   // top row first
    const int* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Picture ReadView(int width, int height)
{
    std::vector<unsigned char> raw(static_cast<size_t>(width) * height * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    Picture p;
    p.width = width;
    p.height = height;
    p.rgb.resize(raw.size());
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * 3; ++i)
            p.rgb[static_cast<size_t>(y) * width * 3 + i] = raw[static_cast<size_t>(height - 1 - y) * width * 3 + i];
    return p;
}

// The tall picture brought back to the designed size, each pixel the mean of its block.
Picture Shrink(const Picture& tall)
{
    Picture p;
    p.width = tall.width / kScale;
    p.height = tall.height / kScale;
    p.rgb.assign(static_cast<size_t>(p.width) * p.height * 3, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        sum += tall.At(x * kScale + dx, y * kScale + dy)[c];
                p.rgb[(static_cast<size_t>(y) * p.width + x) * 3 + c] = sum / (kScale * kScale);
            }
    return p;
}

bool SuitGreen(const int* c) { return c[1] > 90 && c[1] > c[0] + 60 && c[1] > c[2] + 60; }
// The display's dark panels, the course faintly through them.
bool Panel(const int* c)
{
    const int blueOverRed = c[2] - c[0], blueOverGreen = c[2] - c[1];
    return c[2] < 110 && blueOverRed >= 12 && blueOverRed <= 45 && blueOverGreen >= 5 && blueOverGreen <= 30;
}
bool White(const int* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }
// Halfway between a blue pole or flag and the snow: only a pixel that an
// edge crosses, its samples mixed, has this colour.
bool HalfBlue(const int* c)
{
    const int blueness = c[2] - (c[0] + c[1]) / 2;
    return blueness > 60 && blueness < 150;
}

struct Region {
    int count = 0;
    double cx = 0, cy = 0;
    int top = 1 << 30, bottom = -1;
};

template <typename Pred>
Region Find(const Picture& p, Pred pred, int fromRow = 0, int toRow = -1)
{
    Region r;
    if (toRow < 0)
        toRow = p.height;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < p.width; ++x)
            if (pred(p.At(x, y))) {
                ++r.count;
                r.cx += x;
                r.cy += y;
                r.top = std::min(r.top, y);
                r.bottom = std::max(r.bottom, y);
            }
    if (r.count > 0) {
        r.cx /= r.count;
        r.cy /= r.count;
    }
    return r;
}

class TallView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ok()) << gl.Error();
        fontBase = glGenLists(256);
    }

    void TearDown() override
    {
        target.Release();
        glDeleteLists(fontBase, 256);
        tovrel::SetRandomSource({});
    }

    // A frame of the race with the view at this size, the font built for
    // it as the view builds it.
    Picture Frame(CRace& race, int width, int height)
    {
        CTovrelView::SetupViewState(width, height);
        BuildBitmapFont("Arial:bold", CTovrelView::FontCellFor(height), fontBase);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        look.m_fontBase = static_cast<int>(fontBase);
        CRaceScene(race, look).DrawScene();
        Picture p = ReadView(width, height);
        gl.Swap();
        return p;
    }

    tovrel::test::GlContext gl{kTallWidth, kTallHeight};
    GLuint fontBase = 0;
    CSceneTarget target;
    SceneLook look;
};

// Part-way down a small course, in the run's camera place, with gates and
// trees about a green racer; every frame shows the very same moment.
void SetUpRace(CRace& race)
{
    tovrel::SeedRandom(4242);
    SetRaceMode(race, 1);
    race.m_runNumber = 1;
    race.m_trainingSlope = 2;
    race.m_trainingTurns = 2;
    race.GenerateProfile();
    race.SetGateCount(12);
    race.GenerateGates();
    race.GenerateTrees();
    CRacer racer;
    racer.m_isPlayer = true;
    racer.m_firstName = "TRAINING";
    racer.m_skiTexture = 50;
    for (auto& colour : racer.m_colors) {
        colour[0] = 0.0f;
        colour[1] = 0.6f;
        colour[2] = 0.0f;
    }
    race.BeginRun(racer);
    race.PrepareRace();
    race.m_racerLine = "1 TRAINING";
    race.m_timeText = "0:00.00";
    race.m_raceActive = true;
    race.m_viewOffsetY = 0.0f;
    race.m_viewOffsetZ = -16.0f;
    race.m_posY = 12.0f;
    race.m_currentSegment = 1;
    race.m_waitingForStart = false;
    race.m_phase = 0;   // under way: past the push-off and its "Go"
}

// The gates' blue poles and flags have blended pixels along their edges,
// which a frame of one sample per pixel has next to none of; otherwise it
// is the same frame, the skier where he was and as large. Below the
// display's gate panel and speed gauge in the top corner, and above its
// bottom panels.
void ExpectSmoothGates(const Picture& smooth, const Picture& hard, const char* how)
{
    SCOPED_TRACE(how);
    // (The panels' coloured edge lies just above their dark inside.)
    const int barTop = Find(smooth, Panel, kDesignHeight * 4 / 5).top - 3;
    const int belowCorner = kDesignHeight / 4;
    const int blended = Find(smooth, HalfBlue, belowCorner, barTop).count;
    const int stairs = Find(hard, HalfBlue, belowCorner, barTop).count;
    EXPECT_GT(blended, 40) << "no blended pixels along the blue gates";
    EXPECT_GT(blended, 3 * stairs) << "blended " << blended << ", with one sample " << stairs;

    const Region suit = Find(hard, SuitGreen, 0, barTop);
    const Region suitSmooth = Find(smooth, SuitGreen, 0, barTop);
    ASSERT_GT(suit.count, 40);
    EXPECT_NEAR(suitSmooth.cx, suit.cx, 1.0);
    EXPECT_NEAR(suitSmooth.cy, suit.cy, 1.0);
    EXPECT_NEAR(double(suitSmooth.count) / suit.count, 1.0, 0.2);
}

TEST_F(TallView, AGraphicsCardDrawsFourSamplesAndTheGatesHaveSmoothEdges)
{
    CRace race;
    SetUpRace(race);
    const Picture unsmoothed = Frame(race, kDesignWidth, kDesignHeight);
    look.m_sceneTarget = &target;
    // The graphics card's way, which llvmpipe can take too.
    target.SetSoftware(false);
    const Picture designed = Frame(race, kDesignWidth, kDesignHeight);
    ASSERT_TRUE(target.Usable()) << "llvmpipe has framebuffer objects";
    EXPECT_EQ(target.Samples(), CSceneTarget::kSamples) << "llvmpipe offers four samples";
    EXPECT_FALSE(target.Smoothed()) << "four samples need no smoothing pass";
    EXPECT_EQ(target.Height(), kDesignHeight) << "the designed size is drawn at its own size";
    EXPECT_EQ(target.Width(), kDesignWidth);
    ExpectSmoothGates(designed, unsmoothed, "four samples");
}

TEST_F(TallView, ASoftwareGlSmoothsOnlyTheEdgesOfOneSample)
{
    CRace race;
    SetUpRace(race);
    const Picture unsmoothed = Frame(race, kDesignWidth, kDesignHeight);
    look.m_sceneTarget = &target;
    const Picture smoothed = Frame(race, kDesignWidth, kDesignHeight);
    ASSERT_TRUE(target.Usable()) << "llvmpipe has framebuffer objects";
    ASSERT_TRUE(target.Smoothed()) << "llvmpipe runs the smoothing pass";
    EXPECT_EQ(target.Samples(), 0);
    EXPECT_EQ(target.Height(), kDesignHeight);
    ExpectSmoothGates(smoothed, unsmoothed, "smoothing pass");

    // Only edges change: the snow's grain, the sky's gradient and the haze
    // are left as they were, and a pixel whose eight neighbours are its own
    // colour is the same pixel (a corner of a thin diagonal edge, seen only
    // by the diagonal neighbours, is an edge). The display is drawn after the pass, as
    // sharp as ever.
    int changed = 0;
    int flatChanged = 0;
    for (int y = 1; y + 1 < kDesignHeight; ++y)
        for (int x = 1; x + 1 < kDesignWidth; ++x) {
            const int* c = unsmoothed.At(x, y);
            const auto same = [c](const int* o) { return o[0] == c[0] && o[1] == c[1] && o[2] == c[2]; };
            if (same(smoothed.At(x, y)))
                continue;
            ++changed;
            flatChanged += same(unsmoothed.At(x - 1, y)) && same(unsmoothed.At(x + 1, y)) &&
                           same(unsmoothed.At(x, y - 1)) && same(unsmoothed.At(x, y + 1)) &&
                           same(unsmoothed.At(x - 1, y - 1)) && same(unsmoothed.At(x + 1, y - 1)) &&
                           same(unsmoothed.At(x - 1, y + 1)) && same(unsmoothed.At(x + 1, y + 1));
        }
    EXPECT_GT(changed, 200) << "the pass changed next to nothing";
    EXPECT_LT(double(changed) / (kDesignWidth * kDesignHeight), 0.04) << changed << " pixels changed";
    EXPECT_EQ(flatChanged, 0);
    // The rows of the bottom panels: dark across a good part of the view.
    int text = 0;
    for (int y = kDesignHeight * 4 / 5; y < kDesignHeight; ++y) {
        int dark = 0;
        for (int x = 0; x < kDesignWidth; ++x)
            dark += Panel(unsmoothed.At(x, y));
        if (dark < kDesignWidth / 4)
            continue;
        for (int x = 0; x < kDesignWidth; ++x) {
            ASSERT_EQ(White(unsmoothed.At(x, y)), White(smoothed.At(x, y))) << "display text at " << x << "," << y;
            text += White(unsmoothed.At(x, y));
        }
    }
    EXPECT_GT(text, 30) << "no display text in the bar";

    // Without its budget the software frame goes straight into the view.
    target.SetSmoothBudget(0);
    const Picture direct = Frame(race, kDesignWidth, kDesignHeight);
    EXPECT_FALSE(target.Smoothed());
    EXPECT_EQ(target.Height(), 0) << "one sample, straight into the view";
    EXPECT_EQ(direct.rgb, unsmoothed.rgb);
}

TEST_F(TallView, SceneIsTheDesignedFrameStretchedAndTheDisplayIsDrawnAtFullSize)
{
    CRace race;
    SetUpRace(race);
    look.m_sceneTarget = &target;
    // A budget of the designed view's pixels: that view goes straight in,
    // one twice as large is drawn at the designed lines and stretched, as a
    // view far larger than full HD is on a software GL.
    const long budget = long(kDesignWidth) * kDesignHeight;
    target.SetSoftwareBudget(budget);
    target.SetSmoothBudget(0);   // the stretch alone
    const Picture designed = Frame(race, kDesignWidth, kDesignHeight);
    ASSERT_TRUE(target.Usable()) << "llvmpipe has framebuffer objects";
    EXPECT_EQ(target.Height(), 0) << "the designed size fits the budget: straight into the view";
    const Picture tall = Frame(race, kTallWidth, kTallHeight);
    const int lines = CSceneTarget::SceneLines(kTallWidth, kTallHeight, true, budget);
    EXPECT_NEAR(lines, kDesignHeight, 1);
    EXPECT_EQ(target.Samples(), 0);
    EXPECT_EQ(target.Height(), lines);
    EXPECT_EQ(target.Width(), static_cast<int>(std::lround(double(kTallWidth) * lines / kTallHeight)));
    const Picture shrunk = Shrink(tall);

    // The display's bottom panels: same rows, and their text drawn with the
    // tall view's font, about twice as large each way, not blown up from
    // fewer lines.
    const int barFrom = kDesignHeight * 4 / 5;
    const Region bar = Find(designed, Panel, barFrom);
    const Region barTall = Find(shrunk, Panel, barFrom);
    ASSERT_GT(bar.count, 2000) << "no display bar in the designed frame";
    EXPECT_NEAR(barTall.top, bar.top, 1);
    EXPECT_NEAR(barTall.bottom, bar.bottom, 1);
    const Region text = Find(designed, White, bar.top, bar.bottom + 1);
    const Region textTall = Find(tall, White, bar.top * kScale, (bar.bottom + 1) * kScale);
    ASSERT_GT(text.count, 30) << "no display text in the designed frame";
    EXPECT_NEAR(double(textTall.count) / text.count, kScale * kScale, 1.5);
    EXPECT_NEAR(textTall.cx / kScale, text.cx, 2.0);

    // The skier stands where he stood, as large as he was.
    const Region suit = Find(designed, SuitGreen, 0, bar.top);
    const Region suitTall = Find(shrunk, SuitGreen, 0, bar.top);
    ASSERT_GT(suit.count, 40) << "no skier in the designed frame";
    EXPECT_NEAR(suitTall.cx, suit.cx, 1.5);
    EXPECT_NEAR(suitTall.cy, suit.cy, 1.5);
    EXPECT_NEAR(double(suitTall.count) / suit.count, 1.0, 0.25);

    // Everything above the bar (snow, fences, gates, trees) matches the
    // designed frame but for the softening of the stretch.
    long total = 0;
    int far = 0;
    int pixels = 0;
    for (int y = 0; y < bar.top; ++y)
        for (int x = 0; x < designed.width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(designed.At(x, y)[c] - shrunk.At(x, y)[c]);
                total += d;
                worst = std::max(worst, d);
            }
            far += worst > 64;
            ++pixels;
        }
    EXPECT_LT(double(total) / (3.0 * pixels), 6.0) << "mean difference per channel";
    EXPECT_LT(double(far) / pixels, 0.03) << "share of pixels far from the designed frame";
}

// How many lines the scene gets: a graphics card draws every line of the
// view with four samples; a software GL one sample, within its budget of
// pixels, whatever the view's shape, smoothed by the pass up to 1024 x 768.
TEST(SceneLines, GraphicsCardsDrawTheWholeViewSoftwareKeepsItsPixelBudget)
{
    struct Case {
        int width, height, most;
        bool software;
        int samples, lines;
        bool smoothed;
    };
    const Case cases[] = {
        {1920, 1080, 8, false, 4, 1080, false},   // a graphics card: four samples, every line
        {3840, 2160, 4, false, 4, 2160, false},
        {1920, 1080, 0, false, 0, 1080, false},   // no multisampled buffers
        {790, 552, 4, true, 0, 552, true},        // the designed view: the smoothing pass
        {1024, 768, 4, true, 0, 768, true},
        {768, 1024, 4, true, 0, 1024, true},
        {1280, 800, 4, true, 0, 800, false},      // larger: one sample, no time to smooth
        {1920, 1080, 4, true, 0, 1080, false},    // full HD: every line
        {3840, 2160, 4, true, 0, 1080, false},    // beyond: stretched
        {1080, 1920, 4, true, 0, 1920, false},    // a portrait screen
        {0, 0, 4, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        const int samples = CSceneTarget::SceneSamples(c.most, c.software);
        const int lines = CSceneTarget::SceneLines(c.width, c.height, c.software);
        EXPECT_EQ(samples, c.samples) << c.width << "x" << c.height;
        EXPECT_EQ(lines, c.lines) << c.width << "x" << c.height;
        EXPECT_EQ(CSceneTarget::SmoothsEdges(c.width, c.height, c.software), c.smoothed)
            << c.width << "x" << c.height;
        if (c.software && lines > 0) {
            const double width = double(c.width) * lines / c.height;
            EXPECT_LE(width * lines, CSceneTarget::kSoftwarePixels * 1.001);
        }
    }
}

} // namespace
