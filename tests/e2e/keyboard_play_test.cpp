// The whole game from the keyboard alone, through the real view: the focus
// frame and how the mouse hides it, a Training run, a Time Run with a typed
// name, a Single Race of two typed players to its end and a World Cup race,
// each reached from the main menu with arrows, Tab, Enter and Escape only
// and skied with the arrow keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "race/GameRandom.h"
#include "race_play.h"
#include "screens/TimeRun.h"

namespace {

using namespace race_play;

// Sends the key down and up as one pair, so no arrow or Tab is still held when the next step
// begins. `mod` goes with the press only: Shift+Tab is SDLK_TAB with KMOD_LSHIFT.
void Press(Driver& game, SDL_Keycode key, Uint16 mod = KMOD_NONE)
{
    game.KeySym(key, mod);
    game.KeyRelease(key);
}

std::string Focused(Driver& game)
{
    // A focus of 0 or below counts as no focus at all, so widget 0 is never looked up here. The
    // text is returned as a copy and stays valid after the screen changes.
    return game.Screens().m_focus > 0 ? game.Screens().Shown()[game.Screens().m_focus].m_text : std::string("(none)");
}

// Tab until widget `index` has the focus; false after a whole round.
bool TabTo(Driver& game, int index)
{
    // The focus is compared before each Tab, so a widget that already has it costs no key press.
    // The limit ends the search when Tab never lands on `index`, and the caller then gets false
    // instead of an endless loop.
    for (int i = 0; i <= kWidgetCount; ++i) {
        if (game.Screens().m_focus == index)
            return true;
        Press(game, SDLK_TAB);
    }
    return false;
}

// Into a focused name field: Enter starts the typing, the old text goes,
// the name is typed, Enter ends it.
void TypeInto(Driver& game, int field, const std::string& name)
{
    // A failed ASSERT leaves only this helper, and the calling test runs on with its next line.
    // gtest allows ASSERT only in functions returning void, which is why nothing is returned.
    ASSERT_TRUE(TabTo(game, field)) << "field " << field;
    game.Key(13);
    ASSERT_TRUE(game.Widget(field).m_pressed) << "Enter did not start the typing";
    // 8 is Backspace. The count has to cover the longest text the field may already hold; a
    // leftover letter would stand before the new name and fail the comparison below.
    for (int i = 0; i < 26; ++i)
        game.Key(8);
    game.Type(name);
    game.Key(13);
    EXPECT_EQ(game.Widget(field).m_text, name);
    // `m_pressed` doubles as the mark for typing: true after the first Enter, false again after
    // the second. Keys sent before the first Enter would not be part of the name.
    EXPECT_FALSE(game.Widget(field).m_pressed);
}

// Plays the race in progress with keys only: Enter on every screen (each
// starts on its main action) and at every start, the arrows skiing, until
// `stop` holds. Returns the runs the players skied and the screens passed.
template <typename Stop>
int PlayRaceWithKeys(Driver& game, TickClock& clock, std::set<std::string>& screens, Stop stop)
{
    // A reference into the document, so every pass below sees the race as it is now.
    const CRace& race = game.Doc().m_race;
    int runs = 0;
    // `stop` is asked before each pass, so it also sees every screen before Enter leaves it; a
    // caller may use it to look at results on the way. The guard bounds a game that never gets
    // there: the count so far is returned, and the caller has to check where the game ended.
    for (int guard = 0; guard < 300 && !stop(); ++guard) {
        // The wait at the start is tested first because the race is active then too. Runs are
        // counted here, as they start, so a run that ends without a finish still counts.
        if (race.m_raceActive && race.m_waitingForStart) {
            game.Key(13);
            ++runs;
            continue;
        }
        if (race.m_raceActive) {
            // Skis until the race is over or the next start is waiting. If the limit of 4000 comes
            // first, the next pass skis on with the same run, which is not counted twice.
            tovrel::test::SkiWithKeys(
                game, 4000, [&] { return !race.m_raceActive || race.m_waitingForStart; }, [&] { clock.Advance(); });
            continue;
        }
        game.Paint();
        // A set keeps each name once, so a count of 1 tells that a screen was passed, not how
        // often.
        screens.insert(game.Doc().m_screen);
        game.Key(13);
    }
    return runs;
}

TEST(KeyboardMenus, FocusFrameShowsTheFocusAndTheMouseHidesIt)
{
    DriverOptions options;
    options.copyGame = false;  // a black backdrop: the frame's yellow stands out
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    // Takes a point in menu units, turns it into a window pixel and tests its colour. White fails
    // on its blue and black on its red, so neither a label nor the backdrop passes for the frame.
    const auto yellowAt = [&](float mx, float my) {
        int x = 0, y = 0;
        game.View().MenuToPoint(mx, my, x, y);
        const tovrel::test::Rgb c = game.ReadPixel(x, y);
        return c.r > 200 && c.g > 200 && c.b < 100;
    };
    // Just left of a main menu button's left edge (x = -10), halfway down.
    const auto frameBeside = [&](int index) {
        // Menu y grows upwards and `m_y` is the top edge, so half the height is subtracted. With
        // the left edge at -10 the pixel read lies at x = -10.2, outside the button's own face.
        const CMessageBox& box = game.Screens().Shown()[index];
        return yellowAt(box.m_x - 0.2f, box.m_y - box.m_height / 2);
    };

    EXPECT_EQ(Focused(game), "Training") << "the main menu starts on its first mode";
    EXPECT_TRUE(frameBeside(10));
    EXPECT_FALSE(frameBeside(20));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(game.Frame().Window());
    motion.motion.x = 10;
    motion.motion.y = 100;
    // Movement without a button press hides only the frame. The focus stays on "Training", which
    // is why the Down after it must not move on to "Single Race".
    game.Push(motion);
    EXPECT_FALSE(frameBeside(10)) << "the mouse moved: no frame";
    Press(game, SDLK_DOWN);
    EXPECT_EQ(Focused(game), "Training") << "the first key only brings the frame back";
    EXPECT_TRUE(frameBeside(10));

    // Down the column, the new "Options" included, to "Quit", with
    // "Credits" beside it; the credit line below them is a label.
    const char* const column[] = {"Single Race", "World Cup", "Time Run", "Options", "Quit"};
    for (const char* text : column) {
        Press(game, SDLK_DOWN);
        EXPECT_EQ(Focused(game), text);
    }
    // The loop ended on "Quit", so the frame must now stand beside widget 40 and be gone from
    // widget 10.
    EXPECT_TRUE(frameBeside(40));
    EXPECT_FALSE(frameBeside(10));
    Press(game, SDLK_DOWN);
    EXPECT_EQ(Focused(game), "Quit") << "the bottom edge keeps it";
    Press(game, SDLK_RIGHT);
    EXPECT_EQ(Focused(game), "Credits");
    Press(game, SDLK_TAB);
    EXPECT_EQ(Focused(game), "Training") << "Tab wraps round";
    Press(game, SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(Focused(game), "Credits");
    // Arrows go by where the buttons lie, Tab by their order: Tab led from "Credits" to
    // "Training", while Up leads to the button above it.
    Press(game, SDLK_UP);
    EXPECT_EQ(Focused(game), "Course Editor") << "straight above \"Credits\", beside \"Time Run\"";
    Press(game, SDLK_LEFT);
    EXPECT_EQ(Focused(game), "Time Run");

    // A click moves the focus where the mouse pressed, without a frame.
    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_EQ(doc.m_screen, "TIME_RUN");
    Press(game, SDLK_ESCAPE);
    ASSERT_EQ(doc.m_screen, "MAIN") << "Escape takes the screen's way back";
    // The main menu starts afresh on its first mode, though it was left through "Time Run".
    EXPECT_EQ(Focused(game), "Training");
}

TEST(KeyboardPlay, TrainingRunFromTheMainMenu)
{
    Driver game(SmallView(DriverOptions()));
    ASSERT_TRUE(game.Ok());
    TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;

    // 13 is Enter. No arrow is needed first, as the main menu opens with the focus on "Training".
    game.Key(13);
    ASSERT_EQ(doc.m_screen, "TRAINING");
    EXPECT_EQ(Focused(game), "Start Training");
    Press(game, SDLK_UP);
    EXPECT_EQ(game.Screens().m_focus, CTrainingScreen::kTurnsFirst + 1) << "the speed straight above";
    Press(game, SDLK_LEFT);
    EXPECT_EQ(Focused(game), "Slow");
    game.Key(32);
    game.Paint();
    // Both buttons are checked because the choice is exclusive: pressing one speed has to release
    // the other.
    EXPECT_TRUE(game.Widget(CTrainingScreen::kTurnsFirst).m_pressed);
    EXPECT_FALSE(game.Widget(CTrainingScreen::kTurnsFirst + 1).m_pressed) << "Space chose Slow instead";
    Press(game, SDLK_UP);
    EXPECT_EQ(Focused(game), "Gentle");
    Press(game, SDLK_UP);
    EXPECT_EQ(game.Screens().m_focus, CTrainingScreen::kGates) << "the gate count";
    TypeInto(game, CTrainingScreen::kGates, "7");

    // The gate field is the first stop in the Tab order, so one step back from it lands on the
    // last.
    Press(game, SDLK_TAB, KMOD_LSHIFT);
    ASSERT_EQ(Focused(game), "Start Training") << "Shift+Tab wraps to the last widget";
    game.Key(13);
    ASSERT_TRUE(race.m_raceActive);
    ASSERT_TRUE(race.m_waitingForStart);
    EXPECT_EQ(race.m_course.gateCount, 7);
    // The Enter before this one only brought the racer to the start; this one begins the run.
    game.Key(13);
    ASSERT_FALSE(race.m_waitingForStart);
    // Training stays active after a run and waits at the start again, so that is the sign of its
    // end. A return value equal to the limit means the sign never came, hence the strict
    // comparison below.
    const int ticks = tovrel::test::SkiWithKeys(
        game, 3000, [&] { return race.m_waitingForStart; }, [&] { clock.Advance(); });
    ASSERT_LT(ticks, 3000) << "the run never ended";
    // `kNoTime` stands for no finished run yet, so any smaller value proves a finish.
    EXPECT_LT(race.m_bestTime, kNoTime) << "the arrows skied it to the finish";

    // 27 is Escape. The first one ends the race and leads back to the training screen, the second
    // leaves that screen.
    game.Key(27);
    EXPECT_FALSE(race.m_raceActive);
    game.Paint();
    EXPECT_EQ(doc.m_screen, "TRAINING");
    game.Key(27);
    EXPECT_EQ(doc.m_screen, "MAIN");
}

TEST(KeyboardPlay, WholeTimeRunWithATypedName)
{
    DriverOptions options;
    options.smallView = true;
    // Has to be set before the Driver is built from these options. It puts a small course and its
    // record list in place of one venue's files, with a third row this run can beat.
    options.prepare = [](const std::string& folder) {
        const std::string fixtures = std::string(TOVREL_FIXTURES_DIR) + "/records/";
        tovrel::test::WriteBytes(folder + "/data/wengen.dat", tovrel::test::ReadBytes(fixtures + "small_course.dat"));
        tovrel::test::WriteBytes(folder + "/data/wengen.rec",
                                 tovrel::test::ReadBytes(fixtures + "beatable_third_row.rec"));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;

    // From "Training" the three steps pass "Single Race" and "World Cup" and end on "Time Run".
    for (int i = 0; i < 3; ++i)
        Press(game, SDLK_DOWN);
    ASSERT_EQ(Focused(game), "Time Run");
    game.Key(32);
    ASSERT_EQ(doc.m_screen, "TIME_RUN");
    EXPECT_EQ(Focused(game), "Start Race");
    // The name comes before the start, since a Time Run without one is refused.
    TypeInto(game, CTimeRunScreen::kName, "ANNA BERG");
    ASSERT_TRUE(TabTo(game, game.FindWidget(tovrel::test::VenueButton(tovrel::test::kWengen))));
    game.Key(13);
    ASSERT_TRUE(TabTo(game, 91));
    game.Key(13);
    ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::kVenue).m_text, tovrel::test::VenueButton(tovrel::test::kWengen));
    EXPECT_EQ(Focused(game), "Start Time Run");

    game.Key(13);
    ASSERT_TRUE(race.m_raceActive);
    game.Key(13);
    ASSERT_FALSE(race.m_waitingForStart);
    // Unlike Training, a Time Run ends the race after its one run, so the stop condition is the
    // race going inactive. Should the limit come first, the ASSERT below catches it.
    tovrel::test::SkiWithKeys(game, 3000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
    ASSERT_FALSE(race.m_raceActive);
    ASSERT_FALSE(race.m_disqualified);
    game.Paint();
    EXPECT_EQ(doc.m_screen, "TIME_RUN_INFO");
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowName(3)).m_text, "ANNA BERG") << "the run beat row three";
    // The comma pins the whole name as a field of the saved file, so the record is proved on disk
    // as well as on the screen.
    EXPECT_NE(tovrel::test::ReadBytes(game.PlayerFile("data/wengen.rec")).find("ANNA BERG,"), std::string::npos);

    game.Key(27);
    EXPECT_EQ(doc.m_screen, "MAIN");
}

TEST(KeyboardPlay, SingleRaceOfTwoTypedPlayersToItsEnd)
{
    Driver game(SmallView(WithRoster(8)));
    ASSERT_TRUE(game.Ok());
    // A fixed seed gives the computer racers the same luck on every run of the test.
    tovrel::SeedRandom(20240611);
    TickClock clock;
    CTovrelDoc& doc = game.Doc();

    Press(game, SDLK_DOWN);
    game.Key(13);
    ASSERT_EQ(doc.m_screen, "SINGLE_RACE");
    EXPECT_EQ(Focused(game), "Start Race");
    ASSERT_TRUE(TabTo(game, game.FindWidget("Short")));
    game.Key(13);
    TypeInto(game, CSingleRaceScreen::NameField(0), "ANNA BERG");
    TypeInto(game, CSingleRaceScreen::NameField(2), "OLE VIK");
    // "clear" beside a field acts only while held: pressed with a key it
    // clears the name once and lets go again.
    Press(game, SDLK_LEFT);
    ASSERT_EQ(Focused(game), "clear");
    game.Key(13);
    EXPECT_EQ(game.Widget(CSingleRaceScreen::NameField(2)).m_text, "");
    EXPECT_FALSE(game.Widget(CSingleRaceScreen::ClearButton(2)).m_pressed);
    TypeInto(game, CSingleRaceScreen::NameField(2), "OLE VIK");
    ASSERT_TRUE(TabTo(game, CSingleRaceScreen::kStart));
    game.Key(13);
    ASSERT_EQ(doc.m_screen, "RACE_INFO");
    // Eight racers of the roster and the two typed players make 10. The name cleared and typed
    // again must count once.
    ASSERT_EQ(doc.m_race.m_racerCount, 10);

    std::set<std::string> screens;
    bool bothListed = false;
    const int runs = PlayRaceWithKeys(game, clock, screens, [&] {
        // Here the stop condition also serves as an observer: it reads the result rows while the
        // first run's results are shown, before Enter moves on.
        if (doc.m_screen == "FIRST_RUN_FINISHED" && !doc.m_race.m_raceActive) {
            const std::vector<Row> rows = RowsOnScreen(game);
            int players = 0;
            for (const Row& row : rows)
                players += row.name == "ANNA BERG" || row.name == "OLE VIK" ? 1 : 0;
            // Once true it stays true, because later calls see other screens or scrolled rows.
            bothListed = bothListed || players == 2;
        }
        return doc.m_screen == "MAIN";
    });
    EXPECT_TRUE(bothListed) << "both typed players in the first run's results";
    // Two starts in the first run and at least one in the second make 3; if both players ski again
    // it is 4.
    EXPECT_GE(runs, 3) << "both players skied the first run and at least one the second";
    EXPECT_EQ(screens.count("FIRST_RUN_FINISHED"), 1u);
    EXPECT_EQ(screens.count("RACE_FINISHED"), 1u);
    EXPECT_EQ(doc.m_screen, "MAIN") << "\"Back to Main Menu\" at the end";
}

TEST(KeyboardPlay, WorldCupRaceFromTheMainMenu)
{
    Driver game(SmallView(WithRoster(8)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(8086);
    TickClock clock;
    CTovrelDoc& doc = game.Doc();

    Press(game, SDLK_DOWN);
    Press(game, SDLK_DOWN);
    ASSERT_EQ(Focused(game), "World Cup");
    game.Key(13);
    ASSERT_EQ(doc.m_screen, "WORLD_CUP");
    ASSERT_TRUE(TabTo(game, game.FindWidget("Short")));
    game.Key(13);
    TypeInto(game, CWorldCupScreen::NameField(0), "IDA HOLM");
    ASSERT_TRUE(TabTo(game, CWorldCupScreen::kStart));
    game.Key(13);
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
    EXPECT_EQ(Focused(game), "Start Next Race");

    std::set<std::string> screens;
    // The screen alone is not enough: the season's main screen is already shown before the first
    // Enter, and the loop would stop at once with 0 runs. Only the race number moving on to 2
    // tells that the race is over.
    const int runs = PlayRaceWithKeys(game, clock, screens, [&] {
        return doc.m_screen == "WORLD_CUP_MAIN" && doc.m_worldCup.m_currentRace == 2;
    });
    EXPECT_EQ(runs, 2) << "the player skied both runs";
    // Checked again because the loop may also have ended on its guard.
    EXPECT_EQ(doc.m_worldCup.m_currentRace, 2) << "the first race of the season is booked";
    EXPECT_EQ(screens.count("RACE_FINISHED"), 1u);
}

} // namespace
