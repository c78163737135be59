// The camera is only a way of looking: the same course skied by the same
// hands gives the same run with either camera, every frame drawn; C switches
// it in the race and settings.ini keeps the choice for the next start.
#include <gtest/gtest.h>

#include "AutopilotHands.h"
#include "Driver.h"
#include "TickClock.h"
#include "files/Settings.h"
#include "race/GameRandom.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TickClock;

struct RunResult {
    int ticks = 0;
    int32_t time = kNoTime;
    float posX = 0.0f;
    int32_t gates = 0;
};

// A Training run of 12 gates on the course of one seed, skied by the
// autopilot at the mouse buttons, with C pressed at the start `presses`
// times.
RunResult SkiTraining(int presses, RaceCamera expected)
{
    TickClock clock;
    DriverOptions options;
    options.smallView = true;
    Driver game(options);
    EXPECT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    EXPECT_TRUE(game.ClickText("Training"));
    EXPECT_TRUE(game.ClickWidget(11));
    game.Key(8);
    game.Key(8);
    game.Type("12");
    game.Key(13);
    tovrel::SeedRandom(9031);
    EXPECT_TRUE(game.ClickText("Start Training"));
    EXPECT_TRUE(race.m_waitingForStart);
    for (int i = 0; i < presses; ++i)
        game.KeySym(SDLK_c);
    EXPECT_EQ(race.m_camera, expected);
    EXPECT_TRUE(race.m_waitingForStart) << "C is no start key";
    GameSettings kept;
    EXPECT_TRUE(ReadSettings(game.PlayerFile("settings.ini"), kept) || presses == 0);
    EXPECT_EQ(kept.camera, expected);

    game.Key(13);
    RunResult result;
    result.ticks = tovrel::test::SkiWithMouse(
        game, 3000, [&] { return race.m_waitingForStart; }, [&] { clock.Advance(); });
    result.time = race.m_bestTime;
    result.posX = race.m_posX;
    result.gates = race.m_gateCount;
    tovrel::SetRandomSource({});
    return result;
}

TEST(CameraRun, EitherCameraSkisTheSameRunAndTheChoiceIsKept)
{
    const RunResult classic = SkiTraining(0, RaceCamera::Classic);
    const RunResult behind = SkiTraining(1, RaceCamera::Behind);
    const RunResult back = SkiTraining(2, RaceCamera::Classic);
    ASSERT_LT(behind.time, kNoTime) << "the autopilot finished with the Behind camera";
    EXPECT_EQ(behind.gates, 12);
    EXPECT_EQ(behind.time, classic.time);
    EXPECT_EQ(behind.ticks, classic.ticks);
    EXPECT_EQ(back.time, classic.time);
}

TEST(CameraRun, NextStartTakesTheKeptCameraAndADamagedFileTheClassic)
{
    const struct {
        const char* file;
        RaceCamera camera;
    } cases[] = {{"camera=behind\n", RaceCamera::Behind},
                 {"camera=classic\n", RaceCamera::Classic},
                 {"camera=sideways\n", RaceCamera::Classic}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        tovrel::test::TempDir folder;
        tovrel::test::WriteBytes(folder.File("settings.ini"), c.file);
        DriverOptions options;
        options.copyGame = false;
        options.playerFolder = folder.Path();
        Driver game(options);
        ASSERT_TRUE(game.Ok());
        EXPECT_EQ(game.Doc().m_race.m_camera, c.camera);
        EXPECT_EQ(tovrel::test::ReadBytes(folder.File("settings.ini")), c.file) << "starting up rewrites nothing";
    }
}

} // namespace
