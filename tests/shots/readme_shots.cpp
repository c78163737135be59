// The README's pictures, taken from the real game through the scripted
// driver: the main menu, the credits, a Training run under way, the results
// of a Single Race's first run and the Time Run start list. Not a test: it
// runs only when scripts/screenshots asks for it (TOVREL_SHOTS_DIR set) and
// writes PNG files there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AutopilotHands.h"
#include "Driver.h"
#include "ImageFiles.h"
#include "race/GameRandom.h"

namespace {

using tovrel::test::Driver;

std::string ShotsFolder()
{
    const char* folder = std::getenv("TOVREL_SHOTS_DIR");
    return folder ? folder : "";
}

void SaveShot(const Driver& game, const std::string& name)
{
    const std::vector<unsigned char> rows = game.ReadFrame();
    const int w = game.FrameWidth();
    const int h = game.FrameHeight();
    ASSERT_EQ(rows.size(), static_cast<size_t>(w) * h * 3);
    picturegen::Canvas picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &rows[(static_cast<size_t>(y) * w + x) * 3];
            picture.px(x, y) = picturegen::rgb(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
        }
    const std::string path = ShotsFolder() + "/" + name;
    ASSERT_TRUE(picturegen::writePng(picture, path)) << path;
    std::printf("wrote %s (%d x %d)\n", path.c_str(), w, h);
}

class ReadmeShots : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (ShotsFolder().empty())
            GTEST_SKIP() << "set TOVREL_SHOTS_DIR to the folder for the pictures";
    }
};

TEST_F(ReadmeShots, MenuAndCredits)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    SaveShot(game, "screenshot-menu.png");
    ASSERT_TRUE(game.ClickText("Game by the Tovrel team"));
    ASSERT_EQ(game.Doc().m_screen, "CREDITS");
    SaveShot(game, "screenshot-credits.png");
}

// The same moment of the same run with each camera (C switches it).
TEST_F(ReadmeShots, TrainingRunUnderWay)
{
    for (const bool behind : {false, true}) {
        Driver game;
        ASSERT_TRUE(game.Ok());
        tovrel::SeedRandom(4711);
        const CRace& race = game.Doc().m_race;
        ASSERT_TRUE(game.ClickText("Training"));
        ASSERT_TRUE(game.ClickText("Start Training"));
        if (behind)
            game.KeySym(SDLK_c);
        game.Key(13);
        tovrel::test::SkiWithMouse(game, 150, [] { return false; }, [] {});
        ASSERT_TRUE(race.m_raceActive);
        SaveShot(game, behind ? "screenshot-behind.png" : "screenshot-training.png");
    }
}

TEST_F(ReadmeShots, SingleRaceResults)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(777);
    ASSERT_TRUE(game.ClickText("Single Race"));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(game.Doc().m_screen, "FIRST_RUN_FINISHED");
    SaveShot(game, "screenshot-results.png");
}

TEST_F(ReadmeShots, TimeRunStartList)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_TRUE(game.ClickWidget(41));
    game.Type("ANNA BERG");
    ASSERT_TRUE(game.ClickText("Wengen,SUI"));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(game.Doc().m_screen, "TIME_RUN_INFO");
    SaveShot(game, "screenshot-timerun.png");
}

} // namespace
