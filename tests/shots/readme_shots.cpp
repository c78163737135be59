// The README's pictures, taken from the real game through the scripted
// driver: the main menu, the credits, a Training run under way, the results
// of a Single Race's first run and the Time Run start list; and, named
// feedback-*.png, what the game says to a new player (a missed gate, the
// push-off, the last run's time, a refused start, a kept season, remembered
// names, no sound device, a wide window). Not a test: it runs only when
// scripts/screenshots asks for it (TOVREL_SHOTS_DIR set) and writes PNG
// files there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "AutopilotHands.h"
#include "screens/CourseEditor.h"
#include "screens/MainMenu.h"
#include "screens/Training.h"
#include "screens/TimeRun.h"
#include "Driver.h"
#include "files/Language.h"
#include "TickClock.h"
#include "ImageFiles.h"
#include "race/GameRandom.h"
#include "screens/RaceEntry.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::kWengen;
using tovrel::test::VenueButton;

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
    ASSERT_TRUE(game.ClickText("Credits"));
    ASSERT_EQ(game.Doc().m_screen, "CREDITS");
    SaveShot(game, "screenshot-credits.png");
}

// The main menu and a Single Race start list in each language the game
// speaks, as the desktop of a player of that language shows them.
TEST_F(ReadmeShots, EveryLanguage)
{
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "it_IT.UTF-8", "sl_SI.UTF-8", "es_ES.UTF-8"}) {
        DriverOptions options;
        options.desktopLocale = locale;
        Driver game(options);
        ASSERT_TRUE(game.Ok());
        const std::string code(locale, 2);
        SaveShot(game, "screenshot-menu-" + code + ".png");
        ASSERT_TRUE(game.ClickText(tovrel::Translate("Options")));
        SaveShot(game, "screenshot-options-" + code + ".png");
    }
}

// The same moment of the same run with each camera (C switches it).
TEST_F(ReadmeShots, TrainingRunUnderWay)
{
    for (const bool behind : {false, true}) {
        Driver game;
        ASSERT_TRUE(game.Ok());
        tovrel::SeedRandom(4711);
        // Game time, so the clock in the picture reads what 150 ticks take
        // however fast this machine draws them.
        tovrel::test::TickClock clock;
        const CRace& race = game.Doc().m_race;
        ASSERT_TRUE(game.ClickText("Training"));
        ASSERT_TRUE(game.ClickText("Start Training"));
        if (behind)
            game.KeySym(SDLK_c);
        game.Key(13);
        tovrel::test::SkiWithMouse(game, 150, [] { return false; }, [&] { clock.Advance(); });
        ASSERT_TRUE(race.m_raceActive);
        SaveShot(game, behind ? "screenshot-behind.png" : "screenshot-training.png");
    }
}

TEST_F(ReadmeShots, SingleRaceResults)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(777);
    tovrel::test::TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    // A player among the computer racers, skied by the autopilot: the list
    // after the first run opens on his page with his row lit.
    ASSERT_TRUE(game.ClickText("Single Race"));
    ASSERT_TRUE(game.ClickWidget(CSingleRaceScreen::NameField(0)));
    game.Type("ANNA BERG");
    game.Key(13);
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_TRUE(game.ClickText("Start Race"));
    for (int step = 0; step < 100 && doc.m_screen != "FIRST_RUN_FINISHED"; ++step) {
        if (race.m_raceActive) {
            game.Key(13);
            tovrel::test::SkiWithMouse(game, 6000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
            game.Paint();
        } else {
            ASSERT_TRUE(game.ClickText("Continue Race"));
        }
    }
    ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
    SaveShot(game, "screenshot-results.png");
}

TEST_F(ReadmeShots, TimeRunStartList)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("ANNA BERG");
    ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(game.Doc().m_screen, "TIME_RUN_INFO");
    SaveShot(game, "screenshot-timerun.png");
}

// The course editor on a new course: gate 5 pushed past the fence, framed
// as the gate worked on and shown in the warning colour with its reason.
TEST_F(ReadmeShots, CourseEditor)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    ASSERT_TRUE(game.ClickWidget(CMainScreen::kCourseEditor));
    tovrel::SeedRandom(2026);  // the same new course every time
    ASSERT_TRUE(game.ClickWidget(CCourseOpenScreen::kNewCourse));
    ASSERT_EQ(game.Doc().m_screen, "COURSE_EDITOR");
    for (int i = 1; i < 5; ++i)
        game.KeySym(SDLK_PAGEDOWN);
    for (int i = 0; i < 14; ++i)
        game.KeySym(game.Screens().Get<CCourseEditorScreen>().Editor().Shown().gates[5].x > 0 ? SDLK_RIGHT : SDLK_LEFT);
    ASSERT_TRUE(game.ClickWidget(CCourseEditorScreen::kName));
    game.Type("MY FIRST SLALOM");
    game.Key(13);
    game.Paint();
    SaveShot(game, "screenshot-editor.png");
}

// Ticks the run with no hand on the mouse until `done`, at most `ticks`.
void Coast(Driver& game, tovrel::test::TickClock& clock, int ticks, const std::function<bool()>& done)
{
    for (int k = 0; k < ticks && !done(); ++k) {
        clock.Advance();
        game.Tick();
    }
}

TEST_F(ReadmeShots, FeedbackDuringTraining)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(4711);
    tovrel::test::TickClock clock;
    const CRace& race = game.Doc().m_race;
    ASSERT_TRUE(game.ClickText("Training"));

    // A gate count outside what a course can hold is refused, and says so.
    ASSERT_TRUE(game.ClickWidget(CTrainingScreen::kGates));
    game.Key(8);
    game.Key(8);
    game.Type("3");
    game.Key(13);
    ASSERT_TRUE(game.ClickText("Start Training"));
    ASSERT_EQ(game.Doc().m_screen, "TRAINING");
    SaveShot(game, "feedback-refused-gates.png");

    ASSERT_TRUE(game.ClickWidget(CTrainingScreen::kGates));
    game.Key(8);
    game.Type("8");
    game.Key(13);
    ASSERT_TRUE(game.ClickText("Start Training"));
    ASSERT_TRUE(race.m_raceActive);

    // The start gate says how to set off.
    game.Paint();
    SaveShot(game, "feedback-start-prompt.png");

    // The push-off: "Go" until steering takes.
    game.Key(13);
    Coast(game, clock, 3, [] { return false; });
    SaveShot(game, "feedback-go.png");

    // P: the run and its clock stand still under a small menu.
    Coast(game, clock, 20, [] { return false; });
    game.KeySym(SDLK_p);
    ASSERT_TRUE(race.Paused());
    SaveShot(game, "feedback-pause.png");
    game.KeySym(SDLK_p);
    ASSERT_FALSE(race.Paused());

    // Straight on, no steering: the first gate is missed, and named.
    Coast(game, clock, 2000, [&] { return !race.m_runMessage.empty(); });
    ASSERT_FALSE(race.m_runMessage.empty());
    Coast(game, clock, 20, [] { return false; });
    SaveShot(game, "feedback-missed-gate.png");

    // Back at the start, the run just skied is still there to read.
    Coast(game, clock, 2000, [&] { return race.m_waitingForStart; });
    ASSERT_TRUE(race.m_waitingForStart);
    game.Key(13);
    tovrel::test::SkiWithMouse(game, 6000, [&] { return race.m_waitingForStart; }, [&] { clock.Advance(); });
    ASSERT_TRUE(race.m_waitingForStart);
    game.Paint();
    SaveShot(game, "feedback-last-run.png");
}

TEST_F(ReadmeShots, FeedbackOnTheMenus)
{
    tovrel::test::TempDir player;
    DriverOptions options;
    options.playerFolder = player.Path();
    {
        Driver game(options);
        ASSERT_TRUE(game.Ok());
        ASSERT_TRUE(game.ClickText("Time Run"));
        ASSERT_TRUE(game.ClickText("Start Race"));
        SaveShot(game, "feedback-refused-timerun.png");
        ASSERT_TRUE(game.ClickText("Quit Time Run"));

        ASSERT_TRUE(game.ClickText("Single Race"));
        ASSERT_TRUE(game.ClickWidget(CSingleRaceScreen::NameField(0)));
        game.Type("ANNA BERG");
        game.Key(13);
        ASSERT_TRUE(game.ClickWidget(CSingleRaceScreen::NameField(1)));
        game.Type("OLE LUND");
        game.Key(13);
        ASSERT_TRUE(game.ClickText("Start Race"));
        ASSERT_EQ(game.Doc().m_screen, "RACE_INFO");
        ASSERT_TRUE(game.ClickText("Quit Single Race"));

        ASSERT_TRUE(game.ClickText("World Cup"));
        ASSERT_TRUE(game.ClickWidget(CWorldCupScreen::NameField(0)));
        game.Type("IDA HOLM");
        game.Key(13);
        ASSERT_TRUE(game.ClickText("Start World Cup"));
        ASSERT_TRUE(game.ClickText("Start Next Race"));
    }
    // Started again: the season waits, and the names typed are there.
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    SaveShot(game, "feedback-kept-season.png");
    ASSERT_TRUE(game.ClickText("Single Race"));
    SaveShot(game, "feedback-remembered-names.png");
}

TEST_F(ReadmeShots, FeedbackWithoutSoundAndInAWideWindow)
{
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        DriverOptions options;
        options.surfaceWidth = 1280;
        options.surfaceHeight = 540 + kMenuStripHeight;
        Driver game(options);
        ASSERT_TRUE(game.Ok());
        SDL_SetWindowSize(game.Frame().Window(), 1280, 540 + kMenuStripHeight);
        game.Pump();
        game.Paint();
        SaveShot(game, "feedback-no-sound-wide-window.png");

        // The race in the same window: the scene takes the whole width, the
        // display keeps its shape.
        tovrel::SeedRandom(4711);
        tovrel::test::TickClock clock;
        const CRace& race = game.Doc().m_race;
        ASSERT_TRUE(game.ClickText("Training"));
        ASSERT_TRUE(game.ClickText("Start Training"));
        game.Key(13);
        tovrel::test::SkiWithMouse(game, 150, [] { return false; }, [&] { clock.Advance(); });
        ASSERT_TRUE(race.m_raceActive);
        SaveShot(game, "feedback-wide-race.png");

        // And a tall window.
        SDL_SetWindowSize(game.Frame().Window(), 450, 675 + kMenuStripHeight);
        game.Pump();
        game.Paint();
        SaveShot(game, "feedback-tall-race.png");
    }
    if (before)
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

} // namespace

namespace {

// The menus without a mouse: the focus frame on the main menu, moved down
// with the arrow keys, and the Options screen.
TEST_F(ReadmeShots, FocusFrameAndOptions)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    for (int i = 0; i < 2; ++i) {
        game.KeySym(SDLK_DOWN);
        game.KeyRelease(SDLK_DOWN);
    }
    ASSERT_EQ(game.Screens().m_focus, 30);
    SaveShot(game, "screenshot-focus.png");
    ASSERT_TRUE(game.ClickText("Options"));
    ASSERT_EQ(game.Doc().m_screen, "OPTIONS");
    game.KeySym(SDLK_DOWN);
    game.KeyRelease(SDLK_DOWN);
    SaveShot(game, "screenshot-options.png");
}

} // namespace
