// Single Race played through the real view with clicks and keys: names typed
// into the player rows, the pre-race screen, each player's run skied by the
// autopilot at the mouse buttons, the result screens between and after the
// runs, the second run in reverse order, and every way out of a race.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "race/GameRandom.h"
#include "race_play.h"
#include "screens/Victory.h"

namespace {

using namespace race_play;

// From the main menu to SINGLE_RACE with the race length "Short".
void OpenSingleRace(Driver& game)
{
    ASSERT_EQ(game.Doc().m_screen, "MAIN");
    ASSERT_TRUE(game.ClickText("Single Race"));
    ASSERT_EQ(game.Doc().m_screen, "SINGLE_RACE");
    ASSERT_TRUE(game.ClickText("Short"));
    ASSERT_EQ(game.Doc().m_option, CSingleRaceScreen::kShort);
}

// "Start Race" with no name typed, and "Yes" to the question it asks.
void StartWithoutPlayers(Driver& game)
{
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(game.Doc().m_screen, "SINGLE_RACE");
    ASSERT_TRUE(game.ClickText("Yes"));
}

void TypeName(Driver& game, int field, const std::string& name)
{
    ASSERT_TRUE(game.ClickWidget(field));
    game.Type(name);
    game.Key(13);
    EXPECT_EQ(game.Widget(field).m_text, name);
    EXPECT_FALSE(game.Widget(field).m_pressed);
}

// The start list on the pre-race screen, first page: "1" ... in order, each
// row the racer of that start position, blue for a player and white
// otherwise. Returns the names shown.
std::vector<std::string> CheckStartList(Driver& game)
{
    const CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    std::vector<std::string> names;
    for (int j = 0; j < 10; ++j) {
        const int p = doc.m_listTop + j;
        const CMessageBox& number = game.Widget(CRaceInfoScreen::NumberCell(j));
        const CMessageBox& name = game.Widget(CRaceInfoScreen::NameCell(j));
        if (p > race.m_racerCount) {
            EXPECT_FALSE(Shown(number)) << "row " << j << " past the end of the field";
            continue;
        }
        EXPECT_TRUE(Shown(number) && Shown(name)) << "row " << j;
        EXPECT_EQ(number.m_text, std::to_string(p));
        EXPECT_EQ(name.m_text, NameOf(race.m_field[p]));
        const bool player = race.m_field[p].m_isPlayer;
        EXPECT_EQ(BlueText(name), player) << name.m_text;
        EXPECT_EQ(BlueText(number), player) << name.m_text;
        EXPECT_EQ(WhiteText(name), !player) << name.m_text;
        names.push_back(name.m_text);
    }
    return names;
}

// The race length and each row's start group show their choice as a row
// of radio buttons does: the chosen one sunken and lit, its letters dark on
// the light face; the others raised in the screen's green.
TEST(SingleRacePlay, ChosenLengthAndStartGroupsLookChosen)
{
    Driver game(WithRoster(8));
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    ASSERT_TRUE(game.ClickText("Single Race"));
    ASSERT_EQ(doc.m_screen, "SINGLE_RACE");

    // The brightness of a choice's face near its top left corner, where no
    // letter reaches, and how many dark letter pixels the box holds.
    const auto face = [&](int widget) {
        const CMessageBox& box = game.Widget(widget);
        int x = 0, y = 0;
        game.View().MenuToPoint(box.m_x + 0.4f, box.m_y - 0.4f, x, y);
        const tovrel::test::Rgb c = game.ReadPixel(x, y);
        return c.r + c.g + c.b;
    };
    const auto darkLetters = [&](int widget) {
        const CMessageBox& box = game.Widget(widget);
        int left = 0, top = 0, right = 0, bottom = 0;
        // The middle of the box, where the letters are: the face's own
        // shading darkens towards its lower right corner.
        game.View().MenuToPoint(box.m_x + box.m_width * 0.2f, box.m_y - box.m_height * 0.3f, left, top);
        game.View().MenuToPoint(box.m_x + box.m_width * 0.8f, box.m_y - box.m_height * 0.7f, right, bottom);
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const tovrel::test::Rgb c = game.ReadPixel(x, y);
                dark += c.r + c.g + c.b < 50 ? 1 : 0;
            }
        return dark;
    };
    // Exactly `chosen` of `group` looks chosen (0: none does).
    const auto expectChosen = [&](std::vector<int> group, int chosen, const char* what) {
        SCOPED_TRACE(what);
        for (int widget : group) {
            if (widget == chosen)
                continue;
            EXPECT_EQ(darkLetters(widget), 0) << game.Widget(widget).m_text << " looks chosen";
            if (chosen != 0) {
                EXPECT_GT(face(chosen), face(widget) + 120)
                    << game.Widget(chosen).m_text << " is no brighter than " << game.Widget(widget).m_text;
            }
        }
        if (chosen != 0) {
            EXPECT_GT(darkLetters(chosen), 30) << game.Widget(chosen).m_text << " has no dark letters";
        }
    };

    const std::vector<int> lengths = {CSingleRaceScreen::kShort, CSingleRaceScreen::kMedium, CSingleRaceScreen::kFull};
    expectChosen(lengths, CSingleRaceScreen::kMedium, "first visit: Medium");
    ASSERT_TRUE(game.ClickText("Short"));
    expectChosen(lengths, CSingleRaceScreen::kShort, "Short clicked");

    const int top0 = CSingleRaceScreen::TopFifteen(0), from16row0 = CSingleRaceScreen::SixteenToTwentyFive(0);
    const int from16row1 = CSingleRaceScreen::SixteenToTwentyFive(1);
    const std::vector<int> row0 = {top0, from16row0};
    const std::vector<int> row1 = {CSingleRaceScreen::TopFifteen(1), from16row1};
    expectChosen(row0, 0, "no start group yet");
    ASSERT_TRUE(game.ClickWidget(top0));
    expectChosen(row0, top0, "Top 15");
    ASSERT_TRUE(game.ClickWidget(from16row1));
    expectChosen(row1, from16row1, "16 to 25 in the next row");
    ASSERT_TRUE(game.ClickWidget(from16row0));
    expectChosen(row0, from16row0, "16 to 25 takes over");
    expectChosen(row1, from16row1, "the next row keeps its own");
    ASSERT_TRUE(game.ClickWidget(from16row0));
    expectChosen(row0, 0, "clicked again: none");
}

TEST(SingleRacePlay, TwoPlayersSkiBothRunsThroughToTheFinalResults)
{
    Driver game(SmallView(WithRoster(8)));  // menus' pixels are read at full size
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(20240611);
    TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;

    OpenSingleRace(game);
    TypeName(game, CSingleRaceScreen::NameField(0), "ANNA BERG");
    TypeName(game, CSingleRaceScreen::NameField(2), "OLE VIK");
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(doc.m_screen, "RACE_INFO");

    // The start list: the eight roster racers and both players, drawn over
    // one start group, each once.
    ASSERT_EQ(race.m_racerCount, 10);
    const std::vector<std::string> firstOrder = CheckStartList(game);
    ASSERT_EQ(firstOrder.size(), 10u);
    std::set<std::string> expected = {"ANNA BERG", "OLE VIK"};
    for (int i = 0; i < 8; ++i)
        expected.insert(RosterName(i));
    EXPECT_EQ(std::set<std::string>(firstOrder.begin(), firstOrder.end()), expected);
    const int gates = race.m_course.gateCount;
    EXPECT_GE(gates, 10);
    EXPECT_LE(gates, 15);
    EXPECT_EQ(game.Widget(CRaceInfoScreen::kGateCount).m_text, "Number of gates:  " + std::to_string(gates));
    EXPECT_EQ(game.Widget(CRaceInfoScreen::kQuit).m_text, "Quit Single Race");
    ExpectPreviewDrawn(game);

    // First run: each player takes the start at the place the list showed.
    const std::vector<Turn> first = PlayRun(game, clock);
    ASSERT_EQ(first.size(), 2u);
    for (const Turn& turn : first) {
        EXPECT_EQ(firstOrder[turn.slot - 1], turn.name);
        EXPECT_TRUE(turn.finished) << turn.name << " missed a gate";
        EXPECT_EQ(turn.racer.m_firstName + " " + turn.racer.m_surname, turn.name);
    }
    EXPECT_LT(first[0].slot, first[1].slot);
    ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
    EXPECT_EQ(game.FindWidget("Quit Race"), CFirstRunFinishedScreen::kQuit);
    EXPECT_EQ(game.FindWidget("Second Run"), CFirstRunFinishedScreen::kSecondRun);

    const std::vector<Row> firstResults = RowsOnScreen(game);
    ASSERT_EQ(firstResults.size(), 10u);
    ExpectRankedList(firstResults, "first run");
    for (const Turn& turn : first) {
        const auto row = std::find_if(firstResults.begin(), firstResults.end(),
                                      [&](const Row& r) { return r.name == turn.name; });
        ASSERT_NE(row, firstResults.end()) << turn.name;
        EXPECT_TRUE(row->player);
        EXPECT_EQ(row->value, TimeText(turn.total, doc.m_ranking[1].m_time, row->place == "1"));
    }
    for (const Row& row : firstResults) {
        EXPECT_EQ(row.player, row.name == "ANNA BERG" || row.name == "OLE VIK") << row.name;
        EXPECT_EQ(row.own, row.name == first[1].name) << row.name << ": only the one who skied last stands out";
    }
    ExpectOwnRowDrawn(game, first[1].name, first[0].name);

    // Second run: the finishers in reverse order of the first run, on a new
    // course of as many gates.
    std::vector<std::string> finishers;
    for (const Row& row : firstResults) {
        if (row.value != "DNF")
            finishers.push_back(row.name);
    }
    ASSERT_TRUE(game.ClickText("Second Run"));
    ASSERT_EQ(doc.m_screen, "RACE_INFO");
    EXPECT_EQ(race.m_runNumber, 2);
    EXPECT_EQ(race.m_course.gateCount, gates);
    EXPECT_EQ(game.Widget(CRaceInfoScreen::kGateCount).m_text, "Number of gates:  " + std::to_string(gates));
    const std::vector<std::string> secondOrder = CheckStartList(game);
    EXPECT_EQ(secondOrder, std::vector<std::string>(finishers.rbegin(), finishers.rend()));
    ExpectPreviewDrawn(game);

    const std::vector<Turn> second = PlayRun(game, clock);
    ASSERT_EQ(second.size(), 2u);
    for (const Turn& turn : second) {
        EXPECT_EQ(secondOrder[turn.slot - 1], turn.name);
        // The run starts with the first run's time on the clock.
        const auto before = std::find_if(first.begin(), first.end(), [&](const Turn& t) { return t.name == turn.name; });
        ASSERT_NE(before, first.end());
        EXPECT_EQ(turn.racer.m_time, before->total);
        if (turn.finished) {
            EXPECT_GT(turn.total, before->total);
        } else {
            EXPECT_EQ(turn.total, kNoTime);
        }
    }

    // A player who won goes through the victory screen first.
    const bool victory = doc.m_screen == "RACE_VICTORY";
    std::string winner;
    if (victory) {
        winner = NameOf(doc.m_ranking[1]);
        EXPECT_TRUE(winner == "ANNA BERG" || winner == "OLE VIK") << winner;
        EXPECT_EQ(game.Widget(CRaceVictoryScreen::kCongratulation).m_text, "CONGRATULATIONS " + winner + " !");
        EXPECT_EQ(game.Widget(CRaceVictoryScreen::kPraise).m_text, "YOU HAVE WON THE GOLD MEDAL!");
        const int picture = game.Screens().Get<CRaceVictoryScreen>().Picture();
        EXPECT_GE(picture, 58);
        EXPECT_LE(picture, 61);
        game.UseSmallView(false);
        int x = 0, y = 0;
        game.View().MenuToPoint(-10.25f, 4.0f, x, y);  // the frame left of the picture
        const tovrel::test::Rgb frame = game.ReadPixel(x, y);
        game.UseSmallView(true);
        EXPECT_TRUE(frame.r < 30 && frame.g < 30 && frame.b < 30) << frame.r << "," << frame.g << "," << frame.b;
        ASSERT_TRUE(game.ClickText("Continue"));
    }
    ASSERT_EQ(doc.m_screen, "RACE_FINISHED");
    const std::vector<Row> finalResults = RowsOnScreen(game);
    ASSERT_EQ(finalResults.size(), finishers.size());
    ExpectRankedList(finalResults, "final");
    ASSERT_FALSE(finalResults.empty());
    EXPECT_EQ(victory, finalResults[0].player && finalResults[0].value != "DNF")
        << "leader " << finalResults[0].name;
    if (victory) {
        EXPECT_EQ(finalResults[0].name, winner);
    }
    for (const Turn& turn : second) {
        const auto row = std::find_if(finalResults.begin(), finalResults.end(),
                                      [&](const Row& r) { return r.name == turn.name; });
        ASSERT_NE(row, finalResults.end()) << turn.name;
        EXPECT_TRUE(row->player);
        EXPECT_EQ(row->value, TimeText(turn.total, doc.m_ranking[1].m_time, row->place == "1"));
    }

    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    EXPECT_EQ(doc.m_screen, "MAIN");
    EXPECT_EQ(game.FindWidget("Single Race"), CMainScreen::kSingleRace);
}

TEST(SingleRacePlay, RaceWithoutPlayersRunsEachRunInOneGoAndPagesItsLists)
{
    Driver game(SmallView(WithRoster(40)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(777);
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;

    OpenSingleRace(game);
    // No name typed: the race asks first; "No" and Escape stay on the
    // screen with the choices as they were.
    const char* const question = "No player entered. Watch the computer racers?";
    EXPECT_LT(game.FindWidget(question), 0);
    ASSERT_TRUE(game.ClickText("Start Race"));
    EXPECT_EQ(doc.m_screen, "SINGLE_RACE");
    EXPECT_GE(game.FindWidget(question), 0);
    EXPECT_EQ(game.Screens().m_focus, game.FindWidget("Yes"));
    ASSERT_TRUE(game.ClickText("No"));
    EXPECT_EQ(doc.m_screen, "SINGLE_RACE");
    EXPECT_LT(game.FindWidget(question), 0);
    EXPECT_EQ(doc.m_option, CSingleRaceScreen::kShort) << "the race length stays as chosen";
    ASSERT_TRUE(game.ClickText("Start Race"));
    game.Key(27);
    EXPECT_EQ(doc.m_screen, "SINGLE_RACE") << "Escape answers the question, not the screen";
    EXPECT_LT(game.FindWidget(question), 0);
    StartWithoutPlayers(game);
    ASSERT_EQ(doc.m_screen, "RACE_INFO");

    // Start list pages 1, 11, 21, 31; the first fifteen of the roster start
    // first, in an order of their own.
    const std::vector<Row> startList = ReadAllPages(game);
    ASSERT_EQ(startList.size(), 40u);
    std::set<std::string> firstGroup;
    for (int i = 0; i < 15; ++i)
        firstGroup.insert(startList[i].name);
    std::set<std::string> seeded;
    for (int i = 0; i < 15; ++i)
        seeded.insert(RosterName(i));
    EXPECT_EQ(firstGroup, seeded);
    EXPECT_EQ(doc.m_listTop, 1);

    // No player: the whole run is computed at once, no 3D run, no list between.
    ASSERT_TRUE(game.ClickText("Start Race"));
    EXPECT_FALSE(race.m_raceActive);
    ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");

    // Paging: down to 11, 21, 31 and no further; up back to 1 and no further.
    const int pages[] = {11, 21, 31, 31};
    for (int top : pages) {
        ASSERT_TRUE(game.ClickText("down"));
        EXPECT_EQ(doc.m_listTop, top);
        EXPECT_EQ(game.Widget(CResultListScreen::PlaceCell(0)).m_text, std::to_string(top));
    }
    EXPECT_EQ(RowsOnScreen(game).size(), 10u);
    const int back[] = {21, 11, 1, 1};
    for (int top : back) {
        ASSERT_TRUE(game.ClickText("up"));
        EXPECT_EQ(doc.m_listTop, top);
    }
    const std::vector<Row> firstRun = ReadAllPages(game);
    ASSERT_EQ(firstRun.size(), 40u);
    ExpectRankedList(firstRun, "first run");
    std::vector<std::string> finishers;
    for (const Row& row : firstRun) {
        EXPECT_FALSE(row.player);
        if (row.value != "DNF")
            finishers.push_back(row.name);
    }
    ASSERT_GT(finishers.size(), 30u) << "this seed should leave more than 30 finishers";

    // The best 30 start the second run, the 30th first and the winner last.
    ASSERT_TRUE(game.ClickText("Second Run"));
    ASSERT_EQ(doc.m_screen, "RACE_INFO");
    const std::vector<Row> secondStart = ReadAllPages(game);
    ASSERT_EQ(secondStart.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(secondStart[i].place, std::to_string(i + 1));
        EXPECT_EQ(secondStart[i].name, finishers[29 - i]);
    }

    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(doc.m_screen, "RACE_FINISHED");
    EXPECT_EQ(game.FindWidget("Back to Main Menu"), CRaceFinishedScreen::kContinue);
    const std::vector<Row> finals = ReadAllPages(game);
    ASSERT_EQ(finals.size(), 30u);
    ExpectRankedList(finals, "final");
    std::set<std::string> qualified(finishers.begin(), finishers.begin() + 30);
    for (const Row& row : finals)
        EXPECT_EQ(qualified.count(row.name), 1u) << row.name << " was not in the second run";
    for (int top : {11, 21, 21}) {
        ASSERT_TRUE(game.ClickText("down"));
        EXPECT_EQ(doc.m_listTop, top);
    }

    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    EXPECT_EQ(doc.m_screen, "MAIN");
}

TEST(SingleRacePlay, QuitButtonsAbandonTheRaceAndLeadToTheMainMenu)
{
    Driver game(SmallView(WithRoster(12)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(99);
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;

    OpenSingleRace(game);
    ASSERT_TRUE(game.ClickText("Quit Single Race"));
    EXPECT_EQ(doc.m_screen, "MAIN");

    OpenSingleRace(game);
    StartWithoutPlayers(game);
    ASSERT_EQ(doc.m_screen, "RACE_INFO");
    ASSERT_TRUE(game.ClickText("Quit Single Race"));
    EXPECT_EQ(doc.m_screen, "MAIN");

    OpenSingleRace(game);
    StartWithoutPlayers(game);
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
    ASSERT_TRUE(game.ClickText("Quit Race"));
    EXPECT_EQ(doc.m_screen, "MAIN");

    // The next race starts afresh: first run, whole roster, nobody has run.
    OpenSingleRace(game);
    StartWithoutPlayers(game);
    ASSERT_EQ(doc.m_screen, "RACE_INFO");
    EXPECT_EQ(race.m_runNumber, 1);
    ASSERT_EQ(race.m_racerCount, 12);
    for (int s = 1; s <= 12; ++s)
        EXPECT_EQ(race.m_field[s].m_runsDone, 0) << s;
    EXPECT_EQ(CheckStartList(game).size(), 10u);
}

TEST(SingleRacePlay, EscapeAtTheStartGivesTheSamePlayerTheStartAgain)
{
    Driver game(SmallView(WithRoster(12)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(31337);
    TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;

    OpenSingleRace(game);
    TypeName(game, CSingleRaceScreen::NameField(0), "EVA NORD");
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_TRUE(game.ClickText("Start Race"));
    while (!race.m_raceActive && doc.m_screen == "RACE_RESULTS")
        ASSERT_TRUE(game.ClickText("Continue Race"));
    ASSERT_TRUE(race.m_raceActive);
    ASSERT_TRUE(race.m_waitingForStart);
    const int slot = race.m_currentRacer;
    ASSERT_EQ(NameOf(race.m_field[slot]), "EVA NORD");
    ASSERT_GT(slot, 1) << "this seed should put the player behind computer racers";

    // Escape before Enter: no run, the results so far, and the same start again.
    game.Key(27);
    EXPECT_FALSE(race.m_raceActive);
    ASSERT_EQ(doc.m_screen, "RACE_RESULTS");
    EXPECT_EQ(race.m_field[slot].m_runsDone, 0);
    const std::vector<Row> before = RowsOnScreen(game);
    EXPECT_EQ(static_cast<int>(before.size()), std::min(slot - 1, 10));
    for (const Row& row : before)
        EXPECT_NE(row.name, "EVA NORD");
    ASSERT_TRUE(game.ClickText("Continue Race"));
    ASSERT_TRUE(race.m_raceActive);
    EXPECT_TRUE(race.m_waitingForStart);
    EXPECT_EQ(race.m_currentRacer, slot);
    EXPECT_EQ(NameOf(race.m_racer), "EVA NORD");
    for (int s = 1; s < slot; ++s)
        EXPECT_EQ(race.m_field[s].m_runsDone, 1) << "racer " << s << " ran again";

    // This time the run is skied and booked once.
    game.Key(13);
    tovrel::test::SkiWithMouse(game, 5000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
    ASSERT_FALSE(race.m_raceActive);
    game.Paint();
    EXPECT_EQ(doc.m_screen, "RACE_RESULTS");
    EXPECT_EQ(race.m_field[slot].m_runsDone, 1);
    const std::vector<Row> after = RowsOnScreen(game);
    EXPECT_EQ(static_cast<int>(after.size()), std::min(slot, 10));
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const Row& r) { return r.name == "EVA NORD"; }), 1);
    ASSERT_TRUE(game.ClickText("Continue Race"));
    EXPECT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
}

TEST(SingleRacePlay, MissingRosterWithoutPlayersReachesTheEndScreens)
{
    Driver game(SmallView(WithRoster(-1)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(5);
    CTovrelDoc& doc = game.Doc();

    OpenSingleRace(game);
    StartWithoutPlayers(game);
    ASSERT_EQ(doc.m_screen, "RACE_INFO");
    EXPECT_EQ(doc.m_race.m_racerCount, 0);
    EXPECT_EQ(RowsOnScreen(game).size(), 1u) << "row 0 is always laid out";
    EXPECT_EQ(game.Widget(CRaceInfoScreen::NameCell(0)).m_text, "");
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
    EXPECT_TRUE(RowsOnScreen(game).empty());
    ASSERT_TRUE(game.ClickText("Second Run"));
    ASSERT_EQ(doc.m_screen, "RACE_FINISHED");
    EXPECT_TRUE(RowsOnScreen(game).empty());
    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    EXPECT_EQ(doc.m_screen, "MAIN");
}

} // namespace
