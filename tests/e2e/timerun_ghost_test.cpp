// The Time Run ghost played through the real view: a run skied by the
// autopilot at the mouse buttons takes row 1 of an empty table, is kept in
// the player's folder, and skis beside the player from Enter in the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AutopilotHands.h"
#include "Driver.h"
#include "screens/TimeRun.h"
#include "TickClock.h"
#include "modes/Ghost.h"
#include "race/GameRandom.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::Rgb;
using tovrel::test::TickClock;
using tovrel::test::kWengen;
using tovrel::test::VenueButton;

std::string Fixture(const std::string& name)
{
    return std::string(TOVREL_FIXTURES_DIR) + "/records/" + name;
}

std::vector<Rgb> ViewPixels(const Driver& game)
{
    std::vector<Rgb> pixels;
    for (int y = 0; y < kDesignHeight; ++y)
        for (int x = 0; x < kDesignWidth; ++x)
            pixels.push_back(game.ReadPixel(x, y));
    return pixels;
}

TEST(TimeRunGhost, NewBestRunSkisBesideThePlayerInTheNextRun)
{
    DriverOptions options;
    options.prepare = [](const std::string& folder) {
        tovrel::test::WriteBytes(folder + "/data/wengen.dat",
                                 tovrel::test::ReadBytes(Fixture("small_course.dat")));
        tovrel::test::WriteBytes(folder + "/data/wengen.rec", tovrel::test::ReadBytes(Fixture("empty.rec")));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    // The game seeds from the clock; the suit colours come from the generator.
    tovrel::SeedRandom(2024);
    CTovrelDoc& doc = game.Doc();
    CRace& race = doc.m_race;
    const std::string ghostFile = game.PlayerFile("data/wengen.ghost");

    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("ANNA BERG");
    ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");

    TickClock clock;
    game.UseSmallView(true);  // the first run is not looked at
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    ASSERT_TRUE(race.m_raceActive);
    game.Key(13);
    const int ticks = tovrel::test::SkiWithMouse(
        game, 3000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
    ASSERT_FALSE(race.m_raceActive) << "the run did not end in " << ticks << " ticks";
    ASSERT_FALSE(race.m_disqualified);
    const int32_t best = race.m_finishTime;
    EXPECT_EQ(race.m_timeRun.m_entries[1].m_time, best);
    GhostRun stored;
    ASSERT_TRUE(ReadGhostFile(ghostFile, stored));
    EXPECT_EQ(stored.finishTime, best);

    // The next run: nothing of the ghost while the player waits at the start.
    game.UseSmallView(false);
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    ASSERT_TRUE(race.m_raceActive);
    ASSERT_NE(race.m_ghost, nullptr);
    EXPECT_EQ(race.m_ghost->Shown(), nullptr);
    game.Key(13);
    ASSERT_NE(race.m_ghost->Shown(), nullptr);

    // The player brakes after the push-off and then lets the skis run, while
    // the ghost skis the best run away from him.
    for (int i = 0; i < 21; ++i) {
        clock.Advance();
        game.Tick();
    }
    game.Key(32);
    for (int i = 0; i < 14; ++i) {
        clock.Advance();
        game.Tick();
    }
    const CRace* ghost = race.m_ghost->Shown();
    ASSERT_NE(ghost, nullptr);
    const float apartX = (ghost->m_posX - race.m_posX) / -80.0f;
    const float apartY = ghost->m_posY - race.m_posY;
    ASSERT_GT(std::hypot(apartX, apartY), 1.5f) << "the ghost must stand clear of the player";

    // The frame with the ghost, and a repaint of it without.
    const std::vector<Rgb> with = ViewPixels(game);
    std::unique_ptr<CRunCompanion> aside;
    std::swap(aside, race.m_ghost);
    game.Paint();
    const std::vector<Rgb> without = ViewPixels(game);
    std::swap(aside, race.m_ghost);

    // The ghost stands on its spot of the course, in the camera frame the
    // scene draws.
    const tovrel::test::ScreenPoint expected = tovrel::test::ProjectCamera(
        (race.m_posX - ghost->m_posX) / 80.0, race.m_posY + race.m_viewOffsetY - ghost->m_posY,
        race.m_viewOffsetZ + 1.0);
    // How far each changed pixel has moved from what lies under the ghost
    // towards black or white: at 40 percent, 0.4 where one face of the ghost
    // covers it, more only where its limbs overlap, never all the way.
    std::vector<double> moved;
    double sx = 0, sy = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        const Rgb& a = with[i];
        const Rgb& b = without[i];
        if (a.r == b.r && a.g == b.g && a.b == b.b)
            continue;
        sx += static_cast<double>(i % kDesignWidth);
        sy += static_cast<double>(i / kDesignWidth);
        double most = 0;
        for (const auto& [over, under] : {std::pair(a.r, b.r), std::pair(a.g, b.g), std::pair(a.b, b.b)})
            most = std::max(most, (std::abs(over - under) - 3.0) / std::max(under, 255 - under));
        moved.push_back(most);
    }
    const int changed = static_cast<int>(moved.size());
    ASSERT_GT(changed, 100);
    EXPECT_NEAR(sx / changed, expected.x, 15.0);
    EXPECT_NEAR(sy / changed, expected.y, 20.0);
    std::sort(moved.begin(), moved.end());
    EXPECT_LE(moved[moved.size() / 2], 0.4) << "the ghost is not see-through";
    EXPECT_LE(moved[moved.size() * 98 / 100], 0.85) << "the ghost covers what lies under it";

    // The rest of the run as ever; the slower time does not replace the ghost.
    game.UseSmallView(true);
    tovrel::test::SkiWithMouse(game, 3000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
    ASSERT_FALSE(race.m_raceActive);
    GhostRun after;
    ASSERT_TRUE(ReadGhostFile(ghostFile, after));
    EXPECT_EQ(after.inputs, stored.inputs);
}

} // namespace
