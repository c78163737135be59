// A Single Race from "Start Race" on: the start groups, the ranking, the
// second-run field, the "*RACE*" driver with and without players, the
// result lists and the race victory.
#include <algorithm>
#include <map>
#include <set>

#include "modes_race_support.h"

namespace {

using race_modes_test::DisplayName;
using race_modes_test::Entry;
using race_modes_test::RosterSurname;
using race_modes_test::WriteRoster;
using race_test::ScriptedRandom;

constexpr int kOne = 32767;

class SingleRace : public race_modes_test::RaceFlowTest {
protected:
    // Start position of every racer by surname after "Start Race".
    std::map<std::string, int> StartPositions()
    {
        std::map<std::string, int> at;
        for (int s = 1; s <= Race().m_racerCount; ++s)
            at[Race().m_field[s].m_surname] = s;
        return at;
    }

    // Start positions of roster lines first..last lie within [low, high].
    void ExpectStartsWithin(int first, int last, int low, int high)
    {
        std::map<std::string, int> at = StartPositions();
        for (int line = first; line <= last; ++line) {
            const int s = at[RosterSurname(line)];
            EXPECT_GE(s, low) << RosterSurname(line);
            EXPECT_LE(s, high) << RosterSurname(line);
        }
    }

    int PlayerStart(const std::string& first)
    {
        for (int s = 1; s <= Race().m_racerCount; ++s) {
            if (Race().m_field[s].m_isPlayer && Race().m_field[s].m_firstName == first)
                return s;
        }
        return 0;
    }
};

// ------------------------------------------------------------ start order

TEST_F(SingleRace, StartGroupsAreDrawnBlockByBlockOverTheRoster)
{
    WriteRoster("data/racers.dat", 60);
    for (uint32_t seed : {1u, 77u, 4242u}) {
        SCOPED_TRACE(seed);
        tovrel::SeedRandom(seed);
        StartSingleRace({"PIA HOLM"});
        ASSERT_EQ(Race().m_racerCount, 61);
        ExpectStartsWithin(1, 15, 1, 15);
        ExpectStartsWithin(16, 25, 16, 25);
        ExpectStartsWithin(26, 35, 26, 35);
        ExpectStartsWithin(36, 45, 36, 45);
        ExpectStartsWithin(46, 60, 46, 61);
        EXPECT_GE(PlayerStart("PIA"), 46);
        for (int s = 1; s <= 61; ++s)
            EXPECT_EQ(Race().m_field[s].m_startNumber, s);
    }
    // The order within a group is drawn, not the roster's.
    int inRosterOrder = 0;
    for (int s = 1; s <= 60; ++s)
        inRosterOrder += Race().m_field[s].m_surname == RosterSurname(s);
    EXPECT_LT(inRosterOrder, 30);
}

struct GroupCase {
    const char* label;
    int row;          // player row holding the player's name
    bool top15;       // "Top 15", else "16 to 25"
    int playerLow, playerHigh;
    int movedLine;    // the roster racer who makes room
    int movedLow, movedHigh;
};

class StartGroupChoice : public SingleRace, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(StartGroupChoice, PlayerStartsInTheGroupAndTheLastSeededMovesDown)
{
    const GroupCase& c = GetParam();
    WriteRoster("data/racers.dat", 60);
    for (uint32_t seed : {3u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        tovrel::SeedRandom(seed);
        std::vector<std::string> names(8);
        names[c.row] = "PIA HOLM";
        StartSingleRace(names, {c.top15 ? CSingleRaceScreen::TopFifteen(c.row)
                                                 : CSingleRaceScreen::SixteenToTwentyFive(c.row)});
        const int player = PlayerStart("PIA");
        EXPECT_GE(player, c.playerLow);
        EXPECT_LE(player, c.playerHigh);
        ExpectStartsWithin(c.movedLine, c.movedLine, c.movedLow, c.movedHigh);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StartGroupChoice,
    ::testing::Values(GroupCase{"TopRowTop15", 0, true, 1, 15, 15, 16, 26},
                      GroupCase{"SecondRowTop15", 1, true, 1, 15, 14, 16, 26},
                      GroupCase{"TopRow16To25", 0, false, 16, 25, 25, 26, 36},
                      GroupCase{"LastRow16To25", 7, false, 16, 25, 18, 26, 36}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.label; });

// A row's start group is the one clicked last, as with radio buttons; the
// chosen one clicked again leaves the row without one.
TEST_F(SingleRace, StartGroupClickedLastIsTheRowsChoice)
{
    WriteRoster("data/racers.dat", 60);
    const int top = CSingleRaceScreen::TopFifteen(0);
    const int from16 = CSingleRaceScreen::SixteenToTwentyFive(0);
    const struct {
        std::vector<int> clicks;
        bool top15, from16;
    } cases[] = {
        {{top, from16}, false, true},
        {{from16, top}, true, false},
        {{top, from16, top}, true, false},
        {{from16, from16}, false, false},
        {{top, from16, from16}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.clicks));
        StartSingleRace({"PIA HOLM"}, c.clicks);
        EXPECT_EQ(Screen<CSingleRaceScreen>().Widget(top).m_pressed, c.top15);
        EXPECT_EQ(Screen<CSingleRaceScreen>().Widget(from16).m_pressed, c.from16);
        const int start = PlayerStart("PIA");
        if (c.top15) {
            EXPECT_LE(start, 15);
        } else if (c.from16) {
            EXPECT_GE(start, 16);
            EXPECT_LE(start, 25);
        } else {
            EXPECT_GE(start, 46);
        }
    }
}

TEST_F(SingleRace, StartGroupOfARowWithoutANameMovesNobody)
{
    WriteRoster("data/racers.dat", 60);
    // Row 2 has a choice but no name; the player in row 0 has none.
    StartSingleRace({"PIA HOLM"}, {CSingleRaceScreen::TopFifteen(2)});
    ASSERT_TRUE(Screen<CSingleRaceScreen>().Widget(CSingleRaceScreen::TopFifteen(2)).m_pressed);
    EXPECT_GE(PlayerStart("PIA"), 46);
    ExpectStartsWithin(13, 13, 1, 15);
    ExpectStartsWithin(1, 15, 1, 15);
}

// Forced draws: keys 1000, 0, 0, 1000, 500, 0 (all in the first group).
TEST_F(SingleRace, EqualKeysKeepTheirSlotOrder)
{
    SetField({{"A", "1", false, 0, 0, 0},
              {"B", "2", false, 0, 0, 0},
              {"C", "3", false, 0, 0, 0},
              {"D", "4", false, 0, 0, 0},
              {"E", "5", false, 0, 0, 0},
              {"F", "6", false, 0, 0, 0}});
    for (int& slot : Doc().m_playerSlots)
        slot = 0;
    ScriptedRandom scripted;
    scripted.values = {kOne, 0, 0, kOne, 16384, 0};
    Doc().SetStartOrder();
    std::string order;
    for (int s = 1; s <= 6; ++s)
        order += Race().m_field[s].m_firstName;
    EXPECT_EQ(order, "BCFEAD");
    EXPECT_EQ(scripted.draws, 6);
    EXPECT_FLOAT_EQ(Doc().m_random, 0.0f);   // the last draw is kept
}

// The last racer of a group drawing 1000 and the first of the next drawing 0
// get the same key only at the 45/46 border (0 - 1000 + 1000 = 0 - 0): the
// group order still holds.
TEST_F(SingleRace, GroupsNeverMixEvenAtTheExtremes)
{
    std::vector<Entry> field;
    for (int i = 0; i < 50; ++i)
        field.push_back({"X", "", false, 0, 0, 0});
    SetField(field);
    for (int s = 1; s <= 50; ++s)
        Race().m_field[s].m_surname = std::to_string(s);
    for (int& slot : Doc().m_playerSlots)
        slot = 0;
    ScriptedRandom scripted;
    // The last of each group draws 1, every other racer 0.
    for (int s = 1; s <= 50; ++s)
        scripted.values.push_back(s == 15 || s == 25 || s == 35 || s == 45 ? kOne : 0);
    Doc().SetStartOrder();
    for (int s = 1; s <= 50; ++s)
        EXPECT_EQ(Race().m_field[s].m_surname, std::to_string(s)) << s;
}

// The race length draws the number of gates, cut down to whole gates: a
// Short race never has 15 but on the one draw of 32767.
TEST_F(SingleRace, RaceLengthGivesItsRangeOfGates)
{
    WriteRoster("data/racers.dat", 20);
    const struct {
        const char* length;
        int widget, low, high;
    } cases[] = {{"Short", 11, 10, 14}, {"Medium", 12, 20, 24}, {"Full", 13, 30, 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 80; ++seed) {
            tovrel::SeedRandom(seed);
            StartSingleRace({"PIA HOLM"}, {c.widget});
            EXPECT_GE(Race().m_course.gateCount, c.low) << "seed " << seed;
            EXPECT_LE(Race().m_course.gateCount, c.high) << "seed " << seed;
            seen.insert(Race().m_course.gateCount);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every count comes up";
    }
}

// ---------------------------------------------------------------- ranking

TEST_F(SingleRace, RankingPutsFinishersThenNonFinishersThenThoseStillToRun)
{
    SetField({{"WAIT", "1", false, 0, 0, 0},
              {"DNF", "1", false, kNoTime, 1, 0},
              {"FAST", "", false, 30000, 1, 0},
              {"TIE", "A", false, 31000, 1, 0},
              {"WAIT", "2", false, 0, 0, 0},
              {"DNF", "2", false, kNoTime, 1, 0},
              {"TIE", "B", false, 31000, 1, 0},
              {"SLOW", "", false, 45000, 1, 0}});
    for (int s = 1; s <= 8; ++s)
        Doc().m_ranking[s] = Race().m_field[s];
    Doc().RankResults();
    const char* order[] = {"FAST ", "TIE A", "TIE B", "SLOW ", "DNF 1", "DNF 2", "WAIT 1", "WAIT 2"};
    const int times[] = {30000, 31000, 31000, 45000, kNoTime, kNoTime, 0, 0};
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(DisplayName(Doc().m_ranking[p]), order[p - 1]) << p;
        EXPECT_EQ(Doc().m_ranking[p].m_time, times[p - 1]) << p;
    }
}

// In the second run a racer with a first-run time who has not yet started
// again ranks behind those who failed in it.
TEST_F(SingleRace, SecondRunRanksThoseStillToRunLast)
{
    SetField({{"NEXT", "", false, 25000, 1, 0},
              {"FAILED", "", false, kNoTime, 2, 0},
              {"DONE", "", false, 61000, 2, 0}},
             2);
    for (int s = 1; s <= 3; ++s)
        Doc().m_ranking[s] = Race().m_field[s];
    Doc().RankResults();
    EXPECT_EQ(Doc().m_ranking[1].m_firstName, "DONE");
    EXPECT_EQ(Doc().m_ranking[2].m_firstName, "FAILED");
    EXPECT_EQ(Doc().m_ranking[3].m_firstName, "NEXT");
    EXPECT_EQ(Doc().m_ranking[3].m_time, 25000);
}

struct SecondRunCase {
    int field;
    int nonFinishers;
    int secondRun;
};

class SecondRunField : public SingleRace, public ::testing::WithParamInterface<SecondRunCase> {};

// Racer k of the start order finishes in 40000 - 100 k: the later starter is
// faster, so first-run place and start order run opposite ways. The racers
// who fail are spread over the start order (every fifth from start 2 on).
TEST_P(SecondRunField, BestThirtyInReverseOrderTheRestBehind)
{
    const SecondRunCase& c = GetParam();
    std::vector<Entry> field;
    std::vector<bool> fails(c.field + 1, false);
    int failed = 0;
    for (int k = 1; k <= c.field; ++k) {
        fails[k] = c.nonFinishers == c.field || (failed < c.nonFinishers && k % 5 == 2);
        failed += fails[k];
        field.push_back({"R", "", false, fails[k] ? kNoTime : 40000 - 100 * k, 1, 0});
    }
    ASSERT_EQ(failed, c.nonFinishers);
    SetField(field);
    for (int s = 1; s <= c.field; ++s) {
        Race().m_field[s].m_surname = std::to_string(s);
        Doc().m_ranking[s] = Race().m_field[s];
    }
    Doc().SetSecondRunOrder();

    ASSERT_EQ(Race().m_racerCount, c.secondRun);
    // Place p of the first run, finishers only.
    std::vector<int> byPlace;
    for (int k = c.field; k >= 1; --k) {
        if (!fails[k])
            byPlace.push_back(k);
    }
    for (int s = 1; s <= c.secondRun; ++s)
        EXPECT_EQ(Race().m_field[s].m_surname, std::to_string(byPlace[c.secondRun - s])) << s;
    // Behind them: the rest in first-run order, non-finishers last.
    int s = c.secondRun + 1;
    for (size_t p = c.secondRun; p < byPlace.size(); ++p, ++s)
        EXPECT_EQ(Race().m_field[s].m_surname, std::to_string(byPlace[p])) << s;
    for (; s <= c.field; ++s)
        EXPECT_EQ(Race().m_field[s].m_time, kNoTime) << s;
}

INSTANTIATE_TEST_SUITE_P(Examples, SecondRunField,
                         ::testing::Values(SecondRunCase{60, 9, 30}, SecondRunCase{25, 3, 22},
                                           SecondRunCase{31, 0, 30}, SecondRunCase{6, 6, 0}));

TEST_F(SingleRace, TwelfthOfTheFirstRunStartsNineteenthOfThirty)
{
    std::vector<Entry> field;
    for (int k = 1; k <= 40; ++k)
        field.push_back({"R", "", false, 30000 + 100 * k, 1, 0});
    field[11].player = true;   // start 12, twelfth fastest
    SetField(field);
    for (int s = 1; s <= 40; ++s)
        Doc().m_ranking[s] = Race().m_field[s];
    Doc().SetSecondRunOrder();
    ASSERT_EQ(Race().m_racerCount, 30);
    EXPECT_TRUE(Race().m_field[19].m_isPlayer);
    EXPECT_EQ(Race().m_field[19].m_time, 31200);
    EXPECT_EQ(Race().m_field[30].m_time, 30100);
    EXPECT_EQ(Race().m_field[1].m_time, 33000);
}

// ------------------------------------------------------------ race driver

TEST_F(SingleRace, FieldWithoutPlayersRunsTheWholeRunInOneCall)
{
    WriteRoster("data/racers.dat", 40);
    StartSingleRace({});
    Doc().m_screen = "*RACE*";
    RunRace();
    EXPECT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
    EXPECT_TRUE(Doc().m_layoutPending);
    EXPECT_FALSE(Race().m_raceActive);
    int best = kNoTime;
    for (int s = 1; s <= 40; ++s) {
        EXPECT_EQ(Race().m_field[s].m_runsDone, 1) << s;
        EXPECT_GT(Race().m_field[s].m_time, 0) << s;
        best = std::min(best, Race().m_field[s].m_time);
    }
    EXPECT_EQ(Race().m_bestTime, best);

    // Called again (the second pass of the frame), nobody runs twice.
    const int time1 = Race().m_field[1].m_time;
    RunRace();
    EXPECT_EQ(Race().m_field[1].m_runsDone, 1);
    EXPECT_EQ(Race().m_field[1].m_time, time1);
    EXPECT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
}

// One draw per computer run on a one-gate course: each draw decides whether
// that racer finishes, and the next racer's time (600 after a draw of 0, 800
// after a draw of 1).
TEST_F(SingleRace, ResultsBeforeThePlayersTurnThenTheStartBoard)
{
    SetField({{"ULF", "FAILS", false, 0, 0, 50},
              {"BO", "FASTEST", false, 0, 0, 50},
              {"CY", "SLOWER", false, 0, 0, 50},
              {"PIA", "HOLM", true, 0, 0, 0},
              {"DAN", "LAST", false, 0, 0, 50}});
    Race().m_course.gateCount = 1;
    Doc().m_random = 0;
    ScriptedRandom scripted;
    scripted.values = {0, kOne, 20000};   // ULF fails, BO and CY finish
    Doc().m_screen = "*RACE*";

    RunRace();
    EXPECT_EQ(Doc().m_screen, "RACE_RESULTS");
    EXPECT_FALSE(Race().m_raceActive);
    EXPECT_EQ(scripted.draws, 3);
    EXPECT_EQ(Race().m_field[1].m_time, kNoTime);
    EXPECT_EQ(Race().m_field[2].m_time, 600);   // after ULF's 0
    EXPECT_EQ(Race().m_field[3].m_time, 800);   // after BO's 1
    EXPECT_EQ(Race().m_field[4].m_runsDone, 0);
    EXPECT_EQ(Race().m_field[5].m_runsDone, 0);

    Enter<CRaceResultsScreen>();
    EXPECT_EQ(Widget(CResultListScreen::NameCell(0)).m_text, "BO FASTEST");
    EXPECT_EQ(Widget(CResultListScreen::NameCell(2)).m_text, "ULF FAILS");
    EXPECT_EQ(Widget(CResultListScreen::TimeCell(2)).m_text, "DNF");
    EXPECT_EQ(Widget(CResultListScreen::NameCell(3)).m_width, 0);   // the player and DAN: not yet run
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
    ASSERT_EQ(Doc().m_screen, "*RACE*");

    RunRace();
    ASSERT_TRUE(Race().m_raceActive);
    EXPECT_EQ(Race().m_currentRacer, 4);
    EXPECT_EQ(Race().m_racer.m_firstName, "PIA");
    EXPECT_EQ(Doc().m_screen, "RACE_RESULTS");
    EXPECT_EQ(Race().m_boardLines[0], "1.  BO FASTEST");
    EXPECT_EQ(Race().m_boardLines[1], "2.  CY SLOWER");
    EXPECT_EQ(Race().m_boardLines[2], "3.  ULF FAILS");
    EXPECT_EQ(Race().m_boardLines[3], "");
    EXPECT_EQ(Race().m_boardLines[4], "");
    EXPECT_EQ(Race().m_field[5].m_runsDone, 0);   // waits behind the player

    FinishPlayerRun(700);
    EXPECT_EQ(Race().m_field[4].m_time, 700);
    Enter<CRaceResultsScreen>();
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
    RunRace();
    EXPECT_EQ(Race().m_field[5].m_runsDone, 1);
    EXPECT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
}

TEST_F(SingleRace, FirstStarterSeesAnEmptyBoardAndAnEscapedRunStartsAgain)
{
    SetField({{"PIA", "HOLM", true, 0, 0, 0}, {"BO", "MOSS", false, 0, 0, 50}});
    Race().m_boardLines[0] = "old";
    Doc().m_screen = "*RACE*";
    RunRace();
    ASSERT_TRUE(Race().m_raceActive);
    for (const std::string& line : Race().m_boardLines)
        EXPECT_EQ(line, "");
    // Escape ends the 3D run without booking it: the next call starts the
    // same player again and nobody else runs.
    Race().m_raceActive = false;
    Doc().m_screen = "*RACE*";
    RunRace();
    EXPECT_TRUE(Race().m_raceActive);
    EXPECT_EQ(Race().m_currentRacer, 1);
    EXPECT_EQ(Race().m_field[2].m_runsDone, 0);
}

TEST_F(SingleRace, NobodyFinishesTheFirstRun)
{
    SetField({{"PIA", "HOLM", true, 0, 0, 0},
              {"BO", "MOSS", false, 0, 0, 90},
              {"CY", "LUND", false, 0, 0, 90}});
    ScriptedRandom scripted;   // every draw 0: every computer run fails
    Doc().m_screen = "*RACE*";
    const std::vector<std::string> screens = PlayRace({-1});
    EXPECT_EQ(Doc().m_screen, "RACE_FINISHED");
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "RACE_INFO"), 0);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "RACE_VICTORY"), 0);

    Enter<CRaceFinishedScreen>();
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(Widget(CResultListScreen::TimeCell(j)).m_text, "DNF") << j;
    EXPECT_EQ(Widget(CRaceFinishedScreen::kContinue).m_text, "Back to Main Menu");
    ClickOn(Screen<CRaceFinishedScreen>(), CRaceFinishedScreen::kContinue);
    EXPECT_EQ(Doc().m_screen, "MAIN");
}

TEST_F(SingleRace, EmptyFieldEndsWithoutARun)
{
    // No roster file, no names typed.
    StartSingleRace({});
    EXPECT_EQ(Race().m_racerCount, 0);
    const std::vector<std::string> screens = PlayRace();
    EXPECT_EQ(Doc().m_screen, "RACE_FINISHED");
    EXPECT_FALSE(Race().m_raceActive);
    EXPECT_LT(screens.size(), 10u);
    Enter<CRaceFinishedScreen>();
    EXPECT_EQ(Widget(CResultListScreen::PlaceCell(0)).m_width, 0);
    ClickOn(Screen<CRaceFinishedScreen>(), CRaceFinishedScreen::kContinue);
    EXPECT_EQ(Doc().m_screen, "MAIN");
}

// Computer racers of rating 50 on a roster of 12 (about 25 s a run); the
// player's two runs decide where he ends.
struct OutcomeCase {
    const char* label;
    int firstRun, secondRun;   // ms, negative: missed gate
    const char* end;
};

class RaceOutcome : public SingleRace, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RaceOutcome, PlayerWinningGoesToTheVictoryScreen)
{
    const OutcomeCase& c = GetParam();
    WriteRoster("data/racers.dat", 12, 50);
    StartSingleRace({"PIA HOLM"});
    std::deque<int> runs = {c.firstRun};
    if (c.firstRun >= 0)
        runs.push_back(c.secondRun);
    PlayRace(runs);
    EXPECT_EQ(Doc().m_screen, c.end);

    if (Doc().m_screen == "RACE_VICTORY") {
        CRaceVictoryScreen& victory = Enter<CRaceVictoryScreen>();
        EXPECT_EQ(victory.Widget(CRaceVictoryScreen::kCongratulation).m_text, "CONGRATULATIONS PIA HOLM !");
        EXPECT_EQ(victory.Widget(CRaceVictoryScreen::kPraise).m_text, "YOU HAVE WON THE GOLD MEDAL!");
        EXPECT_EQ(Doc().m_ranking[1].m_firstName, "PIA");
        ClickOn(victory, CRaceVictoryScreen::kContinue);
        EXPECT_EQ(Doc().m_screen, "RACE_FINISHED");
        EXPECT_TRUE(Doc().m_layoutPending);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceOutcome,
    ::testing::Values(OutcomeCase{"Wins", 1000, 1000, "RACE_VICTORY"},
                      // Fastest after the first run, slowest finisher after the second.
                      OutcomeCase{"SecondRunTooSlow", 1000, 90000, "RACE_FINISHED"},
                      OutcomeCase{"MissesAGateInTheSecondRun", 1000, -1, "RACE_FINISHED"},
                      OutcomeCase{"MissesAGateInTheFirstRun", -1, 0, "RACE_FINISHED"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.label; });

TEST_F(SingleRace, VictoryPictureIsOneOfTheFourRacePictures)
{
    SetField({{"PIA", "HOLM", true, 50000, 2, 0}}, 2);
    const struct {
        int draw;
        int picture;
    } cases[] = {{0, 58}, {8191, 58}, {8192, 59}, {24575, 60}, {24576, 61}, {kOne, 61}};
    for (const auto& c : cases) {
        ScriptedRandom scripted;
        scripted.values = {c.draw};
        Doc().m_screen = "RACE_VICTORY";
        Doc().m_layoutPending = true;
        EXPECT_EQ(Enter<CRaceVictoryScreen>().Picture(), c.picture) << c.draw;
    }
}

// ----------------------------------------------------------- result lists

class ResultList : public SingleRace {
protected:
    // 13 racers; the player (start 5) third, a tie with the leader, one
    // DNF, one still to run.
    void SetUp() override
    {
        SingleRace::SetUp();
        SetField({{"C", "THIRD", false, 30000, 1, 0},
                  {"A", "LEADER", false, 29500, 1, 0},
                  {"Z", "DNF", false, kNoTime, 1, 0},
                  {"B", "TIED", false, 29500, 1, 0},
                  {"PIA", "HOLM", true, 29990, 1, 0},
                  {"N", "NOTYET", false, 0, 0, 0},
                  {"D", "4", false, 31000, 1, 0},
                  {"E", "5", false, 32000, 1, 0},
                  {"F", "6", false, 33000, 1, 0},
                  {"G", "7", false, 34000, 1, 0},
                  {"H", "8", false, 35000, 1, 0},
                  {"I", "9", false, 95000, 1, 0},
                  {"J", "10", false, 40000, 1, 0}});
        Doc().m_listTop = 1;
        Doc().m_layoutPending = true;
    }
    const CMessageBox& Cell(int row, int column) { return Widget(CResultListScreen::PlaceCell(row) + column); }
};

TEST_F(ResultList, LeaderShowsTheTimeOthersTheGap)
{
    Enter<CFirstRunFinishedScreen>();
    const struct {
        const char* position;
        const char* name;
        const char* time;
    } rows[] = {
        {"1", "A LEADER", "29.50"}, {"2", "B TIED", "+0.00"}, {"3", "PIA HOLM", "+0.49"},
        {"4", "C THIRD", "+0.50"},  {"5", "D 4", "+1.50"},    {"6", "E 5", "+2.50"},
        {"7", "F 6", "+3.50"},      {"8", "G 7", "+4.50"},    {"9", "H 8", "+5.50"},
        {"10", "J 10", "+10.50"},
    };
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(Cell(j, 0).m_text, rows[j].position);
        EXPECT_EQ(Cell(j, 1).m_text, rows[j].name);
        EXPECT_EQ(Cell(j, 2).m_text, rows[j].time);
        // The podium of the first page stands out.
        for (int column = 0; column < 3; ++column) {
            EXPECT_FLOAT_EQ(Cell(j, column).m_green, 0.8f);
            EXPECT_FLOAT_EQ(Cell(j, column).m_blue, j < 3 ? 0.4f : 0.6f);
        }
    }
    // The player's row in blue text, the others white.
    EXPECT_FLOAT_EQ(Cell(2, 1).m_textBlue, 1.0f);
    EXPECT_FLOAT_EQ(Cell(2, 1).m_textRed, 0.0f);
    EXPECT_FLOAT_EQ(Cell(1, 1).m_textRed, 1.0f);
    EXPECT_EQ(Widget(CFirstRunFinishedScreen::kQuit).m_text, "Quit Race");
    EXPECT_EQ(Widget(CFirstRunFinishedScreen::kSecondRun).m_text, "Second Run");

    // Page two: its first row is no leader; the DNF; the racer still to run
    // is not listed; no podium.
    ClickOn(Screen<CFirstRunFinishedScreen>(), CFirstRunFinishedScreen::kPageDown);
    ASSERT_EQ(Doc().m_listTop, 11);
    Enter<CFirstRunFinishedScreen>();
    EXPECT_EQ(Cell(0, 0).m_text, "11");
    EXPECT_EQ(Cell(0, 1).m_text, "I 9");
    EXPECT_EQ(Cell(0, 2).m_text, "+1:05.50");
    EXPECT_FLOAT_EQ(Cell(0, 2).m_blue, 0.6f);
    EXPECT_EQ(Cell(1, 1).m_text, "Z DNF");
    EXPECT_EQ(Cell(1, 2).m_text, "DNF");
    EXPECT_FLOAT_EQ(Cell(2, 0).m_width, 0);
    // No page three for a field of 13.
    ClickOn(Screen<CFirstRunFinishedScreen>(), CFirstRunFinishedScreen::kPageDown);
    EXPECT_EQ(Doc().m_listTop, 11);
    EXPECT_FALSE(Doc().m_layoutPending);
}

TEST_F(ResultList, RaceResultsHaveNoPodium)
{
    Doc().m_screen = "RACE_RESULTS";
    Enter<CRaceResultsScreen>();
    for (int j = 0; j < 10; ++j)
        EXPECT_FLOAT_EQ(Cell(j, 0).m_blue, 0.4f) << j;
    EXPECT_EQ(Widget(CRaceResultsScreen::kContinue).m_text, "Continue Race");
}

TEST_F(ResultList, LeaderWhoDidNotFinishShowsDNF)
{
    SetField({{"A", "1", false, kNoTime, 1, 0}, {"B", "2", false, kNoTime, 1, 0}});
    Doc().m_layoutPending = true;
    Enter<CRaceFinishedScreen>();
    EXPECT_EQ(Cell(0, 2).m_text, "DNF");
    EXPECT_EQ(Cell(1, 2).m_text, "DNF");
    EXPECT_EQ(Cell(0, 1).m_text, "A 1");
}

} // namespace

namespace {

// Result lists page over those who have done the run, not over the field.
struct PagingCase {
    int done;            // of a field of 35, the first `done` have run
    int lastTop;         // where "down" stops
};

class ResultPaging : public SingleRace, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(ResultPaging, DownStopsAtTheLastPageThatShowsARow)
{
    const PagingCase& c = GetParam();
    std::vector<Entry> field;
    for (int s = 1; s <= 35; ++s)
        field.push_back({"R", "X", false, s <= c.done ? 30000 + s : 0, s <= c.done ? 1 : 0, 50});
    SetField(field);
    Doc().m_screen = "RACE_RESULTS";
    Doc().m_layoutPending = true;
    Enter<CRaceResultsScreen>();
    for (int click = 0; click < 4; ++click) {
        ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kPageDown);
        if (Doc().m_layoutPending)
            Enter<CRaceResultsScreen>();
    }
    EXPECT_EQ(Doc().m_listTop, c.lastTop);
    // The page it stopped at shows a racer in its first row.
    EXPECT_EQ(Widget(CResultListScreen::PlaceCell(0)).m_text, std::to_string(c.lastTop));
    EXPECT_GT(Widget(CResultListScreen::NameCell(0)).m_width, 0);
}

INSTANTIATE_TEST_SUITE_P(SingleRace, ResultPaging,
                         ::testing::Values(PagingCase{3, 1}, PagingCase{10, 1}, PagingCase{11, 11},
                                           PagingCase{20, 11}, PagingCase{21, 21}, PagingCase{35, 31}));

// A list screen opens at its top: neither the results before the player's
// turn nor the first-run list take over the page the last list was left at.
TEST_F(SingleRace, EveryResultListOpensAtItsTop)
{
    std::vector<Entry> field;
    for (int s = 1; s <= 25; ++s) {
        const bool player = s == 15 || s == 25;
        const bool done = s <= 15;
        field.push_back({player ? "PIA" : "R", "X", player, done ? 30000 + s : 0, done ? 1 : 0, 50});
    }
    SetField(field);
    const auto pageToEnd = [this] {
        for (int click = 0; click < 3; ++click) {
            ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kPageDown);
            if (Doc().m_layoutPending)
                Enter<CRaceResultsScreen>();
        }
    };

    Doc().m_screen = "RACE_RESULTS";
    Doc().m_layoutPending = true;
    Enter<CRaceResultsScreen>();
    pageToEnd();
    ASSERT_EQ(Doc().m_listTop, 11);

    // The computer racers up to the second player: results before his turn.
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
    RunRace();
    ASSERT_EQ(Doc().m_screen, "RACE_RESULTS");
    ASSERT_FALSE(Race().m_raceActive);
    EXPECT_EQ(Doc().m_listTop, 1);
    Enter<CRaceResultsScreen>();
    EXPECT_EQ(Widget(CResultListScreen::PlaceCell(0)).m_text, "1");
    pageToEnd();
    ASSERT_EQ(Doc().m_listTop, 21);

    // The player's run; his results paged to the end; then the first run is
    // over and its list starts at the winner.
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
    RunRace();
    ASSERT_TRUE(Race().m_raceActive);
    FinishPlayerRun(29000);
    Enter<CRaceResultsScreen>();
    pageToEnd();
    ASSERT_EQ(Doc().m_listTop, 21);
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
    RunRace();
    ASSERT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
    EXPECT_EQ(Doc().m_listTop, 1);
    Enter<CFirstRunFinishedScreen>();
    EXPECT_EQ(Widget(CResultListScreen::PlaceCell(0)).m_text, "1");
}

// The row of the player a list opened on: a light bar with his blue text.
bool Highlighted(const CMessageBox& cell)
{
    return cell.m_red == 1.0f && cell.m_green == 1.0f && cell.m_blue == 1.0f && cell.m_textRed == 0.0f &&
           cell.m_textGreen == 0.0f && cell.m_textBlue == 1.0f;
}

// Rows of the page on screen whose three cells are highlighted.
std::vector<std::string> HighlightedRows(CScreens& screens)
{
    std::vector<std::string> names;
    for (int j = 0; j < 10; ++j) {
        const bool all = Highlighted(screens.Widget(CResultListScreen::PlaceCell(j))) &&
                         Highlighted(screens.Widget(CResultListScreen::NameCell(j))) &&
                         Highlighted(screens.Widget(CResultListScreen::TimeCell(j)));
        if (all)
            names.push_back(screens.Widget(CResultListScreen::NameCell(j)).m_text);
        else
            EXPECT_FALSE(Highlighted(screens.Widget(CResultListScreen::NameCell(j)))) << "part of row " << j << " highlighted";
    }
    return names;
}

// After a player's run every result list opens on the page that holds his
// row, drawn highlighted, and "up" and "down" still reach the rest; with two
// players, the one who skied last.
TEST_F(SingleRace, ResultListsOpenOnThePageOfThePlayerWhoSkiedLast)
{
    // Computer racers have run already, 30.1 s to 32.5 s down the start
    // list; the players start 8th and 20th.
    std::vector<Entry> field;
    for (int s = 1; s <= 25; ++s) {
        if (s == 8 || s == 20)
            field.push_back({s == 8 ? "PIA" : "OLE", "HOLM", true, 0, 0, 50});
        else
            field.push_back({"R", "X", false, 30000 + 100 * s, 1, 50});
    }
    SetField(field);
    const std::vector<std::string> pia = {"PIA HOLM"};
    const std::vector<std::string> ole = {"OLE HOLM"};

    RunRace();
    ASSERT_TRUE(Race().m_raceActive);
    FinishPlayerRun(31450);  // behind 13 of them: 14th
    Enter<CRaceResultsScreen>();
    EXPECT_EQ(Doc().m_listTop, 11);
    EXPECT_EQ(Widget(CResultListScreen::PlaceCell(3)).m_text, "14");
    EXPECT_EQ(HighlightedRows(Screens()), pia);

    // The other page is a click away, and stays there.
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kPageUp);
    Enter<CRaceResultsScreen>();
    EXPECT_EQ(Doc().m_listTop, 1);
    EXPECT_EQ(Widget(CResultListScreen::PlaceCell(0)).m_text, "1");
    EXPECT_TRUE(HighlightedRows(Screens()).empty());
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kPageDown);
    Enter<CRaceResultsScreen>();
    EXPECT_EQ(Doc().m_listTop, 11);

    // The second player wins the run: the list opens at the top on him;
    // the first is still blue on his page, without the highlight.
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
    RunRace();
    ASSERT_TRUE(Race().m_raceActive);
    FinishPlayerRun(30050);
    Enter<CRaceResultsScreen>();
    EXPECT_EQ(Doc().m_listTop, 1);
    EXPECT_EQ(HighlightedRows(Screens()), ole);
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kPageDown);
    Enter<CRaceResultsScreen>();
    ASSERT_EQ(Widget(CResultListScreen::NameCell(4)).m_text, "PIA HOLM");
    EXPECT_TRUE(HighlightedRows(Screens()).empty());
    EXPECT_FLOAT_EQ(Widget(CResultListScreen::NameCell(4)).m_textBlue, 1.0f);

    // The run is over: its list opens on the one who skied last.
    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
    RunRace();
    ASSERT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
    Enter<CFirstRunFinishedScreen>();
    EXPECT_EQ(Doc().m_listTop, 1);
    EXPECT_EQ(HighlightedRows(Screens()), ole);
}

// With nobody through to a second run the race ends on the first run's list,
// from its top.
TEST_F(SingleRace, FinalListWithoutFinishersOpensAtItsTop)
{
    std::vector<Entry> field;
    for (int s = 1; s <= 15; ++s)
        field.push_back({"R", "X", false, kNoTime, 1, 50});
    SetField(field);
    Doc().m_screen = "FIRST_RUN_FINISHED";
    Doc().m_layoutPending = true;
    Enter<CFirstRunFinishedScreen>();
    ClickOn(Screen<CFirstRunFinishedScreen>(), CFirstRunFinishedScreen::kPageDown);
    ASSERT_EQ(Doc().m_listTop, 11);
    Enter<CFirstRunFinishedScreen>();
    ClickOn(Screen<CFirstRunFinishedScreen>(), CFirstRunFinishedScreen::kSecondRun);
    ASSERT_EQ(Doc().m_screen, "RACE_FINISHED");
    EXPECT_EQ(Doc().m_listTop, 1);
}

} // namespace
