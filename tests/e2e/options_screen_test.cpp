// The Options screen played with keys through the real view: each choice is
// heard or seen at once, written to settings.ini and back after a restart; a
// damaged settings.ini starts with the defaults for what it cannot read; the
// ghost choice hides the Time Run ghost without losing the recording.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AutopilotHands.h"
#include "Driver.h"
#include "screens/TimeRun.h"
#include "TickClock.h"
#include "files/Settings.h"
#include "modes/Ghost.h"
#include "screens/Options.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TempDir;
using tovrel::test::kWengen;
using tovrel::test::VenueButton;

// Row r of the settings table: its value and its "<".
int ValueOf(int row) { return COptionsScreen::RowValue(row); }
int LessOf(int row) { return COptionsScreen::RowLess(row); }

void Press(Driver& game, SDL_Keycode key)
{
    game.KeySym(key);
    game.KeyRelease(key);
}

// From the main menu down the column to "Options", and in.
void OpenOptions(Driver& game)
{
    for (int i = 0; i < 4; ++i)
        Press(game, SDLK_DOWN);
    CTovrelDoc& doc = game.Doc();
    ASSERT_EQ(game.Screens().Shown()[game.Screens().m_focus].m_text, "Options");
    game.Key(13);
    ASSERT_EQ(doc.m_screen, "OPTIONS");
}

std::string Shown(Driver& game, int row) { return game.Widget(ValueOf(row)).m_text; }

DriverOptions WithPlayerFolder(const TempDir& player)
{
    DriverOptions options;
    options.smallView = true;
    options.playerFolder = player.Path();
    return options;
}

TEST(OptionsScreen, EveryChoiceIsAppliedAtOnceAndKeptAcrossARestart)
{
    TempDir player;
    {
        Driver game(WithPlayerFolder(player));
        ASSERT_TRUE(game.Ok());
        CTovrelDoc& doc = game.Doc();
        ASSERT_TRUE(doc.m_mixer.IsOpen());
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "full volume unless told otherwise";
        OpenOptions(game);
        EXPECT_EQ(game.Screens().m_focus, LessOf(0)) << "starts on the first setting";
        EXPECT_GE(game.FindWidget("Controls in a race"), 0);
        for (const char* control : {"Steer", "Start", "Tuck", "Leave"})
            EXPECT_GE(game.FindWidget(control), 0) << control;

        // Music 10 -> 7, heard at once.
        for (int i = 0; i < 3; ++i)
            game.Key(13);
        EXPECT_EQ(Shown(game, 0), "7");
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME * 7 / 10);

        // Effects all the way down, and one press past the end changes nothing.
        Press(game, SDLK_DOWN);
        ASSERT_EQ(game.Screens().m_focus, LessOf(1));
        for (int i = 0; i < 11; ++i)
            game.Key(32);
        EXPECT_EQ(Shown(game, 1), "Off");
        EXPECT_EQ(Mix_Volume(-1, -1), 0) << "every effect channel silent";

        // Fullscreen through ">".
        Press(game, SDLK_DOWN);
        Press(game, SDLK_RIGHT);
        ASSERT_EQ(game.Screens().Shown()[game.Screens().m_focus].m_text, ">");
        game.Key(13);
        EXPECT_EQ(Shown(game, 2), "Fullscreen");
        EXPECT_TRUE(game.Frame().Fullscreen());

        // The ghost off.
        Press(game, SDLK_DOWN);
        Press(game, SDLK_LEFT);
        ASSERT_EQ(game.Screens().m_focus, LessOf(3));
        game.Key(13);
        EXPECT_EQ(Shown(game, 3), "Off");

        // The camera behind the skier, for the runs to come.
        Press(game, SDLK_DOWN);
        ASSERT_EQ(game.Screens().m_focus, LessOf(4));
        Press(game, SDLK_RIGHT);
        ASSERT_EQ(game.Screens().Shown()[game.Screens().m_focus].m_text, ">");
        game.Key(13);
        EXPECT_EQ(Shown(game, 4), "Behind");
        EXPECT_EQ(doc.m_look.m_camera, RaceCamera::Behind);

        game.Key(27);
        EXPECT_EQ(doc.m_screen, "MAIN");
        const std::string kept = tovrel::test::ReadBytes(player.File("settings.ini"));
        for (const char* line : {"fullscreen=1\n", "music_volume=7\n", "effects_volume=0\n", "show_ghost=0\n",
                                 "camera=behind\n"})
            EXPECT_NE(kept.find(line), std::string::npos) << line << " in\n" << kept;
    }

    Driver again(WithPlayerFolder(player));
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME * 7 / 10) << "the volumes are read at start-up";
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    EXPECT_TRUE(again.Frame().Fullscreen());
    OpenOptions(again);
    EXPECT_EQ(Shown(again, 0), "7");
    EXPECT_EQ(Shown(again, 1), "Off");
    EXPECT_EQ(Shown(again, 2), "Fullscreen");
    EXPECT_EQ(Shown(again, 3), "Off");
    EXPECT_EQ(Shown(again, 4), "Behind");
    EXPECT_EQ(again.Doc().m_look.m_camera, RaceCamera::Behind);
    // Back with the pointer as ever.
    ASSERT_TRUE(again.ClickText("Back"));
    EXPECT_EQ(again.Doc().m_screen, "MAIN");
}

// F11 on the Options screen shows there at once, and a later change of
// another row does not switch the window back.
TEST(OptionsScreen, FullscreenKeyAndTheDisplayRowAgree)
{
    TempDir player;
    Driver game(WithPlayerFolder(player));
    ASSERT_TRUE(game.Ok());
    OpenOptions(game);
    ASSERT_EQ(Shown(game, 2), "Window");
    Press(game, SDLK_F11);
    ASSERT_TRUE(game.Frame().Fullscreen());
    EXPECT_EQ(Shown(game, 2), "Fullscreen");
    EXPECT_EQ(game.Screens().m_focus, LessOf(0)) << "the focus stays where it was";
    game.Key(13);
    EXPECT_EQ(Shown(game, 0), "9");
    EXPECT_TRUE(game.Frame().Fullscreen());
    const std::string kept = tovrel::test::ReadBytes(player.File("settings.ini"));
    EXPECT_NE(kept.find("fullscreen=1\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("music_volume=9\n"), std::string::npos) << kept;
}

TEST(OptionsScreen, DamagedSettingsStartWithTheDefaultsForWhatCannotBeRead)
{
    struct Case {
        const char* what;
        std::string file;
        bool fullscreen;  // what the readable rest says
    };
    const Case cases[] = {
        {"junk and out-of-range values", "fullscreen=1\nmusic_volume=loud\neffects_volume=11\nshow_ghost=2\n", true},
        {"negative and huge numbers", "music_volume=-3\neffects_volume=99999999999\nshow_ghost=\n", false},
        {"values missing", "fullscreen=0\n", false},
        {"not a settings file at all", std::string("\x01\x02\xff\0garbage", 12), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir player;
        tovrel::test::WriteBytes(player.File("settings.ini"), c.file);
        Driver game(WithPlayerFolder(player));
        ASSERT_TRUE(game.Ok());
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
        EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
        EXPECT_EQ(game.Frame().Fullscreen(), c.fullscreen);
        OpenOptions(game);
        EXPECT_EQ(Shown(game, 0), "10");
        EXPECT_EQ(Shown(game, 1), "10");
        EXPECT_EQ(Shown(game, 2), c.fullscreen ? "Fullscreen" : "Window");
        EXPECT_EQ(Shown(game, 3), "On");
    }
}

TEST(OptionsScreen, GhostOffHidesTheBestRunButStillRecordsTheNewOne)
{
    TempDir player;
    DriverOptions options = WithPlayerFolder(player);
    options.prepare = [](const std::string& folder) {
        const std::string fixtures = std::string(TOVREL_FIXTURES_DIR) + "/records/";
        tovrel::test::WriteBytes(folder + "/data/wengen.dat", tovrel::test::ReadBytes(fixtures + "small_course.dat"));
        tovrel::test::WriteBytes(folder + "/data/wengen.rec", tovrel::test::ReadBytes(fixtures + "empty.rec"));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    tovrel::test::TickClock clock;
    CTovrelDoc& doc = game.Doc();
    CRace& race = doc.m_race;
    const std::string ghostFile = game.PlayerFile("data/wengen.ghost");

    OpenOptions(game);
    Press(game, SDLK_DOWN);
    Press(game, SDLK_DOWN);
    Press(game, SDLK_DOWN);
    game.Key(13);
    ASSERT_EQ(Shown(game, 3), "Off");
    game.Key(27);

    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("ANNA BERG");
    ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
    ASSERT_TRUE(game.ClickText("Start Race"));
    // Two runs: the first sets the best run, the second would show it.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(game.ClickText("Start Time Run"));
        ASSERT_TRUE(race.m_raceActive);
        game.Key(13);
        bool ghostSeen = false;
        tovrel::test::SkiWithKeys(game, 3000, [&] { return !race.m_raceActive; }, [&] {
            clock.Advance();
            ghostSeen = ghostSeen || (race.m_ghost && race.m_ghost->Shown());
        });
        ASSERT_FALSE(race.m_raceActive);
        EXPECT_FALSE(ghostSeen);
        GhostRun stored;
        EXPECT_TRUE(ReadGhostFile(ghostFile, stored)) << "the best run is still recorded";
        game.Paint();
    }
}

// Another copy of the game, or the player with an editor, changes
// settings.ini while this copy runs: each way this copy keeps a choice writes
// that choice alone over what the file holds by then, never its own older
// idea of the rest.
TEST(OptionsScreen, AKeptChoiceLeavesWhatAnotherCopyWroteMeanwhile)
{
    const struct {
        const char* way;
        std::function<void(Driver&)> reach;   // where the choice is made, reached before the file changes
        std::function<void(Driver&)> choose;
        const char* written;
    } cases[] = {
        {"Options row", OpenOptions, [](Driver& game) { game.Key(13); }, "music_volume=9\n"},
        {"C in a race",
         [](Driver& game) {
             ASSERT_TRUE(game.ClickText("Training"));
             ASSERT_TRUE(game.ClickText("Start Training"));
             ASSERT_TRUE(game.Doc().m_race.m_waitingForStart);
         },
         [](Driver& game) { Press(game, SDLK_c); }, "camera=behind\n"},
        {"F11", [](Driver&) {}, [](Driver& game) { Press(game, SDLK_F11); }, "fullscreen=1\n"},
        {"Start Training",
         [](Driver& game) {
             ASSERT_TRUE(game.ClickText("Training"));
             ASSERT_TRUE(game.ClickText("Steep"));
         },
         [](Driver& game) { ASSERT_TRUE(game.ClickText("Start Training")); }, "training_slope=steep\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        TempDir player;
        Driver game(WithPlayerFolder(player));
        ASSERT_TRUE(game.Ok());
        c.reach(game);
        tovrel::test::WriteBytes(player.File("settings.ini"),
                                 "effects_volume=7\nshow_ghost=0\ntime_run_name=OTHER COPY\nlater_version=1\n");
        c.choose(game);
        const std::string text = tovrel::test::ReadBytes(player.File("settings.ini"));
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        GameSettings kept;
        ASSERT_TRUE(ReadSettings(player.File("settings.ini"), kept)) << text;
        EXPECT_EQ(kept.effectsVolume, 7) << text;
        EXPECT_FALSE(kept.showGhost) << text;
        EXPECT_EQ(kept.timeRunName, "OTHER COPY");
        EXPECT_NE(text.find("later_version=1\n"), std::string::npos) << text;
    }
}

} // namespace
