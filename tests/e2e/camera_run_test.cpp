// The camera is only a way of looking: the same course skied by the same
// hands gives the same run with either camera, every frame drawn; C switches
// it in the race and settings.ini keeps the choice for the next start.
#include <gtest/gtest.h>

#include "AutopilotHands.h"
#include "Driver.h"
#include "TickClock.h"
#include "files/Settings.h"
#include "race/GameRandom.h"
#include "race_play.h"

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
    EXPECT_TRUE(race_play::WaitAtTrainingStart(game));
    for (int i = 0; i < presses; ++i)
        game.KeySym(SDLK_c);
    EXPECT_EQ(doc.m_look.m_camera, expected);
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
    result.gates = race.m_course.gateCount;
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

// How far the skier moves across the course holding one arrow key from the
// start of a Training run: first with the camera the run started with
// (`before`), then for four ticks more after C was pressed `switches` times
// under the held key (`after`).
struct Drift {
    float before = 0.0f;
    float after = 0.0f;
};

Drift HoldArrow(SDL_Keycode arrow, RaceCamera camera, int switches)
{
    DriverOptions options;
    options.smallView = true;
    Driver game(options);
    EXPECT_TRUE(game.Ok());
    const CRace& race = game.Doc().m_race;
    EXPECT_TRUE(race_play::WaitAtTrainingStart(game));
    if (game.Doc().m_look.m_camera != camera)
        game.KeySym(SDLK_c);
    EXPECT_EQ(game.Doc().m_look.m_camera, camera);
    game.Key(13);
    const float start = race.m_posX;
    game.KeySym(arrow);
    // The push out of the start takes the first 20 ticks; the turn shows
    // from there on.
    game.Tick(23);
    Drift drift;
    drift.before = race.m_posX - start;
    for (int i = 0; i < switches; ++i)
        game.KeySym(SDLK_c);
    const float middle = race.m_posX;
    game.Tick(4);
    drift.after = race.m_posX - middle;
    game.KeyRelease(arrow);
    tovrel::SetRandomSource({});
    return drift;
}

TEST(CameraRun, ATurnGoesTowardsTheSideOfTheScreenItNamesWithEitherCamera)
{
    // The Classic camera faces up the slope: its left is the course's own
    // left turn. The Behind camera faces down it, so the same screen side
    // lies the other way on the course.
    const Drift classicLeft = HoldArrow(SDLK_LEFT, RaceCamera::Classic, 0);
    ASSERT_NE(classicLeft.before, 0.0f) << "a held turn moves the skier sideways";
    const struct {
        SDL_Keycode arrow;
        RaceCamera camera;
        float sign;  // of the drift against the Classic camera's Left
    } cases[] = {{SDLK_RIGHT, RaceCamera::Classic, -1.0f},
                 {SDLK_LEFT, RaceCamera::Behind, -1.0f},
                 {SDLK_RIGHT, RaceCamera::Behind, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.arrow << ", camera " << CameraName(c.camera));
        const Drift drift = HoldArrow(c.arrow, c.camera, 0);
        EXPECT_GT(drift.before * classicLeft.before * c.sign, 0.0f);
    }

    // C under a held key: the turn follows the picture at once.
    const Drift switched = HoldArrow(SDLK_LEFT, RaceCamera::Classic, 1);
    EXPECT_GT(switched.before * classicLeft.before, 0.0f);
    EXPECT_LT((switched.after - classicLeft.after) * classicLeft.before, 0.0f)
        << "after C the skier turns towards the Behind camera's left";
    const Drift there = HoldArrow(SDLK_LEFT, RaceCamera::Behind, 1);
    const Drift stayed = HoldArrow(SDLK_LEFT, RaceCamera::Behind, 0);
    EXPECT_GT((there.after - stayed.after) * classicLeft.before, 0.0f)
        << "after C the skier turns towards the Classic camera's left";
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
        EXPECT_EQ(game.Doc().m_look.m_camera, c.camera);
        EXPECT_EQ(tovrel::test::ReadBytes(folder.File("settings.ini")), c.file) << "starting up rewrites nothing";
    }
}

} // namespace
