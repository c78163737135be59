// Training played through the real view with clicks and keys: choose a gate
// count, start, ski a run with the autopilot at the mouse buttons, find the
// next run waiting on the same course, and leave with Escape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "AutopilotHands.h"
#include "Driver.h"
#include "screens/Training.h"

namespace {

namespace fs = std::filesystem;

using tovrel::test::Driver;

bool Near(const tovrel::test::Rgb& c, int r, int g, int b)
{
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

TEST(TrainingPlay, RunEndsNextWaitsAndEscapeKeepsTheTypedCount)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;

    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_EQ(doc.m_screen, "TRAINING");
    ASSERT_EQ(game.Widget(CTrainingScreen::kGates).m_text, "20");

    // Edit the count: click the field, erase "20", type 7, Enter.
    ASSERT_TRUE(game.ClickWidget(CTrainingScreen::kGates));
    game.Key(8);
    game.Key(8);
    game.Type("7");
    game.Key(13);
    ASSERT_EQ(game.Widget(CTrainingScreen::kGates).m_text, "7");

    ASSERT_TRUE(game.ClickText("Start Training"));
    ASSERT_TRUE(race.m_raceActive);
    ASSERT_TRUE(race.m_waitingForStart);
    EXPECT_EQ(race.m_course.gateCount, 7);
    EXPECT_EQ(race.m_mode, 1);
    EXPECT_FALSE(doc.m_musicOn) << "the music stops for the run";
    const Gate finishLine = race.m_course.gates[7];

    // Escape is refused once the run is under way.
    game.Key(13);
    ASSERT_FALSE(race.m_waitingForStart);
    game.Tick();
    game.Key(27);
    EXPECT_TRUE(race.m_raceActive);

    game.UseSmallView(true);  // the run is not looked at, the menu after it is
    const int ticks = tovrel::test::SkiWithMouse(
        game, 3000, [&] { return race.m_waitingForStart; }, [] {});
    ASSERT_LT(ticks, 3000) << "the run never ended";

    // The next run waits at the start of the same course, the finished run
    // as the time to beat.
    EXPECT_TRUE(race.m_raceActive);
    EXPECT_TRUE(race.m_waitingForStart);
    EXPECT_EQ(race.m_course.gateCount, 7);
    EXPECT_EQ(race.m_course.gates[7].x, finishLine.x);
    EXPECT_EQ(race.m_course.gates[7].y, finishLine.y);
    EXPECT_EQ(race.m_posY, 0.0f);
    EXPECT_EQ(race.m_currentGate, 1);
    EXPECT_LT(race.m_bestTime, kNoTime) << "the autopilot finished the run";
    EXPECT_EQ(doc.m_screen, "TRAINING");

    game.Key(27);
    EXPECT_FALSE(race.m_raceActive);
    game.UseSmallView(false);
    EXPECT_EQ(doc.m_screen, "TRAINING");
    EXPECT_EQ(game.Widget(CTrainingScreen::kGates).m_text, "7");
    EXPECT_FALSE(game.Widget(CTrainingScreen::kStart).m_pressed);
    EXPECT_TRUE(game.Widget(CTrainingScreen::kSlopeFirst + 1).m_pressed) << "the chosen slope is pressed again";
    EXPECT_TRUE(game.Widget(CTrainingScreen::kTurnsFirst + 1).m_pressed);
    EXPECT_FALSE(doc.m_musicOn) << "no layout, so no music yet";

    // The menu is on screen again: the count field in its green, as dark as
    // white letters need.
    int x = 0, y = 0;
    ASSERT_TRUE(game.WidgetPoint(CTrainingScreen::kGates, x, y));
    const tovrel::test::Rgb field = game.ReadPixel(x - 35, y);
    EXPECT_TRUE(Near(field, 0, 100, 70)) << field.r << "," << field.g << "," << field.b;

    // The course was saved in the player's folder, not among the game's files.
    EXPECT_FALSE(tovrel::test::ReadBytes(game.PlayerFile("data/temp.dat")).empty());
    EXPECT_FALSE(fs::exists(game.Folder() + "/data/temp.dat"));

    ASSERT_TRUE(game.ClickText("Quit Training"));
    EXPECT_EQ(doc.m_screen, "MAIN");
}

// The setup a course was last started with is the next start's: the player
// who trains on 33 gates, steep and fast, finds them chosen again. A kept
// count the screen would refuse gives the usual 20.
// The display over the race prints its texts with the view's own font: the
// racer line and the clock show on the frame the player sees, wherever
// they stand and in whatever style.
TEST(TrainingPlay, TheDisplayPrintsItsTextsOverTheRun)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(game.ClickText("Start Training"));
    ASSERT_TRUE(doc.m_race.m_raceActive);
    ASSERT_FALSE(doc.m_race.m_racerLine.empty());
    ASSERT_FALSE(doc.m_race.m_timeText.empty());

    game.Paint();
    const std::vector<unsigned char> with = game.ReadFrame();
    doc.m_race.m_racerLine.clear();
    doc.m_race.m_timeText.clear();
    game.Paint();
    const std::vector<unsigned char> without = game.ReadFrame();
    ASSERT_EQ(with.size(), without.size());
    size_t differing = 0;
    for (size_t i = 0; i < with.size(); ++i)
        differing += with[i] != without[i] ? 1 : 0;
    EXPECT_GT(differing, 300u) << "the racer line and the clock draw (almost) nothing";
}

TEST(TrainingPlay, SetupOfTheLastCourseComesBackAtTheNextStart)
{
    tovrel::test::TempDir player;
    tovrel::test::DriverOptions options;
    options.playerFolder = player.Path();
    options.smallView = true;
    const auto pressed = [](Driver& game, const char* text) {
        const int k = game.FindWidget(text);
        return k >= 0 && game.Widget(k).m_pressed;
    };
    {
        Driver game(options);
        ASSERT_TRUE(game.Ok());
        ASSERT_TRUE(game.ClickText("Training"));
        ASSERT_TRUE(game.ClickWidget(CTrainingScreen::kGates));
        game.Key(8);
        game.Key(8);
        game.Type("33");
        game.Key(13);
        ASSERT_TRUE(game.ClickText("Steep"));
        ASSERT_TRUE(game.ClickText("Fast"));
        ASSERT_TRUE(game.ClickText("Start Training"));
        ASSERT_TRUE(game.Doc().m_race.m_waitingForStart);
        game.Key(27);
        ASSERT_TRUE(game.ClickText("Quit Training"));
    }
    {
        Driver game(options);
        ASSERT_TRUE(game.Ok());
        ASSERT_TRUE(game.ClickText("Training"));
        EXPECT_EQ(game.Widget(CTrainingScreen::kGates).m_text, "33");
        EXPECT_TRUE(pressed(game, "Steep"));
        EXPECT_TRUE(pressed(game, "Fast"));
        EXPECT_FALSE(pressed(game, "Normal"));
        ASSERT_TRUE(game.ClickText("Start Training"));
        const CRace& race = game.Doc().m_race;
        EXPECT_EQ(race.m_course.gateCount, 33);
        EXPECT_EQ(race.m_trainingSlope, 3);
        EXPECT_EQ(race.m_trainingTurns, 3);
    }
    tovrel::test::WriteBytes(player.File("settings.ini"), "training_gates=70\ntraining_slope=steep\n");
    {
        Driver game(options);
        ASSERT_TRUE(game.Ok());
        ASSERT_TRUE(game.ClickText("Training"));
        EXPECT_EQ(game.Widget(CTrainingScreen::kGates).m_text, "20");
        EXPECT_TRUE(pressed(game, "Steep"));
    }
}

} // namespace
