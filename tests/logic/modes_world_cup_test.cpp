// The World Cup: points and standings after a race, the recorded results and
// the overall table's cells, the buttons that open as the season goes on,
// and whole seasons played through their screens.
#include <algorithm>

#include "modes/Roster.h"
#include "modes/WorldCup.h"
#include "modes_race_support.h"
#include "modes/RaceMode.h"

namespace {

using race_modes_test::DisplayName;
using race_modes_test::WriteRoster;

class WorldCup : public race_modes_test::RaceFlowTest {
protected:
    // A season of `fieldSize` racers ("R<id>", entrant id) about to record
    // race `race`: ranking slot i holds the racer who placed i. `secondRun`
    // racers took part in the second run; those behind stay in the field
    // slots after them in first-run order.
    void PrepareFinish(int race, int fieldSize, int secondRun)
    {
        CWorldCup& cup = Doc().m_worldCup;
        cup.ClearSeason();
        cup.SetVenues();
        cup.m_fieldSize = fieldSize;
        cup.m_currentRace = race;
        for (int k = 1; k < race; ++k)
            cup.m_races[k].m_done = true;
        SetRaceMode(Race(), 3);
        Race().m_runNumber = 2;
        for (int id = 1; id <= fieldSize; ++id) {
            CRacer r;
            r.m_firstName = "R" + std::to_string(id);
            r.m_entrant = id;
            r.m_time = 60000 + 100 * id;
            r.m_runsDone = id <= secondRun ? 2 : 1;
            Race().m_field[id] = r;
            Doc().m_ranking[id] = r;
        }
        Race().m_racerCount = secondRun;
    }

    CRacer& Ranked(int place) { return Doc().m_ranking[place]; }

    // The field slot of the racer with entrant id.
    int SlotOf(int id)
    {
        for (int s = 1; s <= Race().m_racerCount; ++s) {
            if (Race().m_field[s].m_entrant == id)
                return s;
        }
        return 0;
    }
    const CRacer& ById(int id) { return Race().m_field[SlotOf(id)]; }
};

TEST_F(WorldCup, PointsForThePlacesOfTheBestThirty)
{
    PrepareFinish(3, 35, 30);
    Ranked(28).m_time = kNoTime;   // failed in the second run
    Ranked(12).m_cupPoints = 40;
    Race().m_field[33].m_cupPoints = 5;   // behind the second-run field
    Doc().FinishCupRace();

    const struct {
        int id;
        int points;
    } cases[] = {{1, 100}, {2, 80}, {3, 60}, {10, 26}, {11, 24}, {12, 40 + 22}, {20, 11}, {21, 10},
                 {27, 4},  {28, 0}, {29, 2}, {30, 1},  {31, 0},  {33, 5},       {35, 0}};
    ASSERT_EQ(Race().m_racerCount, 35);
    for (const auto& c : cases) {
        ASSERT_NE(SlotOf(c.id), 0) << c.id;
        EXPECT_EQ(ById(c.id).m_cupPoints, c.points) << c.id;
    }
    // The standings, most points first.
    for (int s = 1; s < 35; ++s)
        EXPECT_GE(Race().m_field[s].m_cupPoints, Race().m_field[s + 1].m_cupPoints) << s;
    EXPECT_EQ(Race().m_field[1].m_entrant, 1);
    EXPECT_EQ(Race().m_field[3].m_entrant, 12);
}

// Equal points keep the order of this race: its final ranking, then the
// racers behind the second-run field in first-run order.
TEST_F(WorldCup, EqualPointsKeepTheOrderOfTheLastRace)
{
    PrepareFinish(2, 33, 30);
    // Four points each after this race: 27th (4), 28th (DNF, had 4),
    // 29th (2, had 2), 30th (1, had 3), and 31st and 32nd (had 4).
    Ranked(28).m_time = kNoTime;
    Ranked(28).m_cupPoints = 4;
    Ranked(29).m_cupPoints = 2;
    Ranked(30).m_cupPoints = 3;
    Race().m_field[31].m_cupPoints = 4;
    Race().m_field[32].m_cupPoints = 4;
    // And one who had more points before drops behind the race's leaders.
    Race().m_field[33].m_cupPoints = 70;
    Doc().FinishCupRace();

    const int order[] = {27, 28, 29, 30, 31, 32};
    const int first = SlotOf(27);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Race().m_field[first + i].m_entrant, order[i]) << i;
        EXPECT_EQ(Race().m_field[first + i].m_cupPoints, 4) << i;
    }
    EXPECT_EQ(SlotOf(33), 3);   // 70 points: behind 100 and 80, ahead of 60
}

TEST_F(WorldCup, RecordsTheRaceAndDressesTheLeaderInRed)
{
    PrepareFinish(4, 34, 30);
    Ranked(2).m_isPlayer = true;
    Ranked(2).m_cupPoints = 500;
    Ranked(30).m_time = kNoTime;
    for (int id = 1; id <= 34; ++id)
        Race().m_field[id].m_colors[5][0] = 0.3f;   // whatever the last race left
    Doc().m_listTop = 21;
    Doc().FinishCupRace();

    const CCupRace& result = Doc().m_worldCup.m_races[4];
    EXPECT_TRUE(result.m_done);
    EXPECT_FALSE(Doc().m_worldCup.m_races[5].m_done);
    ASSERT_EQ(result.m_entryCount, 30);
    EXPECT_EQ(result.m_entries[1].m_fullName, "R1 ");
    EXPECT_EQ(result.m_entries[1].m_timeText, "1:00.10");
    EXPECT_EQ(result.m_entries[2].m_timeText, "+0.10");
    EXPECT_TRUE(result.m_entries[2].m_isPlayer);
    EXPECT_FALSE(result.m_entries[3].m_isPlayer);
    EXPECT_EQ(result.m_entries[29].m_timeText, "+2.80");
    EXPECT_EQ(result.m_entries[30].m_timeText, "DNF");
    EXPECT_EQ(result.m_entries[17].m_entrant, 17);

    // The player leads the standings: red bib; every other racer blue.
    ASSERT_EQ(Race().m_field[1].m_entrant, 2);
    for (int s = 1; s <= 34; ++s) {
        const float* bib = Race().m_field[s].m_colors[5];
        EXPECT_FLOAT_EQ(bib[0], s == 1 ? 0.6f : 0.0f) << s;
        EXPECT_FLOAT_EQ(bib[1], 0.0f) << s;
        EXPECT_FLOAT_EQ(bib[2], s == 1 ? 0.0f : 0.6f) << s;
    }
    EXPECT_EQ(Doc().m_worldCup.m_currentRace, 5);
    EXPECT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    EXPECT_TRUE(Doc().m_layoutPending);
    EXPECT_EQ(Doc().m_listTop, 1);
}

// A race that nobody finished: the whole field is listed, first included,
// as "DNF", and nobody scores.
TEST_F(WorldCup, NobodyFinishedNobodyScores)
{
    PrepareFinish(1, 12, 12);
    for (int place = 1; place <= 12; ++place)
        Ranked(place).m_time = kNoTime;
    Doc().FinishCupRace();
    const CCupRace& result = Doc().m_worldCup.m_races[1];
    ASSERT_EQ(result.m_entryCount, 12);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(result.m_entries[i].m_timeText, "DNF") << i;
        EXPECT_EQ(Race().m_field[i].m_cupPoints, 0) << i;
    }
}

struct SeasonEndCase {
    const char* label;
    bool leaderIsPlayer;
    const char* screen;
};

class SeasonEnd : public WorldCup, public ::testing::WithParamInterface<SeasonEndCase> {};

TEST_P(SeasonEnd, AfterTheTenthRaceThePlayerLeaderIsChampion)
{
    PrepareFinish(10, 20, 20);
    // The player finishes last but leads the standings on points.
    Ranked(20).m_isPlayer = GetParam().leaderIsPlayer;
    Ranked(20).m_firstName = "PIA";
    Ranked(20).m_surname = "HOLM";
    Ranked(20).m_cupPoints = 900;
    Ranked(1).m_isPlayer = !GetParam().leaderIsPlayer;
    Doc().FinishCupRace();
    EXPECT_EQ(Doc().m_worldCup.m_currentRace, 11);
    EXPECT_EQ(Doc().m_screen, GetParam().screen);

    if (Doc().m_screen == "WORLDCUP_VICTORY") {
        CWorldCupVictoryScreen& victory = Enter<CWorldCupVictoryScreen>();
        EXPECT_EQ(victory.Picture(), 57);
        EXPECT_EQ(victory.Widget(CWorldCupVictoryScreen::kCongratulation).m_text, "CONGRATULATIONS PIA HOLM !");
        EXPECT_EQ(victory.Widget(CWorldCupVictoryScreen::kPraise).m_text, "YOU ARE WORLD CHAMPION!");
        ClickOn(victory, CWorldCupVictoryScreen::kContinue);
        EXPECT_EQ(Doc().m_screen, "WORLD_CUP_FINISHED");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonEnd,
    ::testing::Values(SeasonEndCase{"PlayerLeads", true, "WORLDCUP_VICTORY"},
                      SeasonEndCase{"ComputerLeads", false, "WORLD_CUP_FINISHED"}),
    [](const ::testing::TestParamInfo<SeasonEndCase>& info) { return info.param.label; });

// ---------------------------------------------------- overall table cells

// Three racers called ANNA BERG (entrants 1, 3, 4) and one other: each sees
// their own place, whatever name stands above theirs in the results.
class OverallCells : public WorldCup {
protected:
    void SetUp() override
    {
        WorldCup::SetUp();
        CWorldCup& cup = Doc().m_worldCup;
        cup.ClearSeason();
        cup.SetVenues();
        cup.m_fieldSize = 5;
        cup.m_currentRace = 3;
        SetRaceMode(Race(), 3);
        Race().m_racerCount = 5;
        const char* names[6][2] = {{"", ""}, {"ANNA", "BERG"}, {"BO", "MOSS"}, {"ANNA", "BERG"},
                                   {"ANNA", "BERG"}, {"CY", "LUND"}};
        for (int id = 1; id <= 5; ++id) {
            CRacer& r = Race().m_field[id];
            r = CRacer();
            r.m_firstName = names[id][0];
            r.m_surname = names[id][1];
            r.m_entrant = id;
        }
        // Race 1: entrant 3 won, 2 second, 1 third, 4 did not finish; 5
        // was not among the recorded.
        Record(1, {3, 2, 1, 4}, 4);
        // Race 2: entrant 1 won, 4 second.
        Record(2, {1, 4}, 0);
    }

    void Record(int race, const std::vector<int>& entrants, int dnfPlace)
    {
        CCupRace& result = Doc().m_worldCup.m_races[race];
        result.m_done = true;
        result.m_entryCount = static_cast<int>(entrants.size());
        for (size_t i = 0; i < entrants.size(); ++i) {
            CCupEntry& entry = result.m_entries[i + 1];
            entry.m_entrant = entrants[i];
            entry.m_fullName = DisplayName(Race().m_field[entrants[i]]);
            entry.m_timeText = static_cast<int>(i + 1) == dnfPlace ? "DNF" : (i == 0 ? "50.00" : "+1.00");
        }
    }
};

TEST_F(OverallCells, EachRacerSeesTheirOwnPlaces)
{
    const struct {
        int entrant;
        const char* race1;
        const char* race2;
        const char* race3;
    } cases[] = {
        {1, "3", "1", ""}, {2, "2", "/", ""}, {3, "1", "/", ""}, {4, "/", "2", ""}, {5, "/", "/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entrant);
        EXPECT_EQ(Doc().CupPlaceText(c.entrant, 1), c.race1);
        EXPECT_EQ(Doc().CupPlaceText(c.entrant, 2), c.race2);
        EXPECT_EQ(Doc().CupPlaceText(c.entrant, 3), c.race3);
    }

    // The table lays the same cells out for the racers in standings order.
    std::swap(Race().m_field[1], Race().m_field[4]);   // entrant 4 listed first
    using Overall = CWorldCupOverallScreen;
    Screen<Overall>().Open(1);
    Overall& table = Enter<Overall>();
    const char* rows[5][3] = {{"/", "2", ""}, {"2", "/", ""}, {"1", "/", ""}, {"3", "1", ""}, {"/", "/", ""}};
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(table.Widget(Overall::PlaceCell(j)).m_text, std::to_string(j + 1));
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(table.Widget(Overall::RaceCell(j, r)).m_text, rows[j][r]);
    }
    EXPECT_EQ(table.Widget(Overall::kRaceHeadingFirst).m_text, "R1");
    EXPECT_EQ(table.Widget(Overall::kRaceHeadingFirst + 4).m_text, "R5");
    EXPECT_FALSE(table.Widget(Overall::kSecondHalf).m_clickable);   // races 6 to 10 not open yet
}

// --------------------------------------------- buttons of the standings

struct ButtonCase {
    int racesRun;
    bool finished;   // WORLD_CUP_FINISHED rather than WORLD_CUP_MAIN
};

class StandingsButtons : public WorldCup, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(StandingsButtons, RaceButtonsOpenOnceTheRaceIsRun)
{
    const ButtonCase& c = GetParam();
    WriteRoster("data/racers.dat", 12);
    StartSeason({"PIA"});
    Doc().m_worldCup.m_currentRace = c.racesRun + 1;
    if (c.finished)
        Doc().m_screen = "WORLD_CUP_FINISHED";
    CStandingsScreen& standings = c.finished ? static_cast<CStandingsScreen&>(Enter<CWorldCupFinishedScreen>())
                                             : Enter<CWorldCupMainScreen>();

    for (int r = 1; r <= 10; ++r) {
        const CMessageBox& button = standings.Widget(CStandingsScreen::RaceButton(r));
        const bool usable = r <= c.racesRun;
        EXPECT_EQ(button.m_clickable, usable) << r;
        EXPECT_EQ(button.m_flat, !usable) << r;
        EXPECT_FLOAT_EQ(button.m_green, usable ? 0.0f : 0.7f) << r;
    }
    EXPECT_EQ(standings.Widget(CStandingsScreen::kOverallFirstHalf).m_clickable, c.racesRun >= 1);
    EXPECT_EQ(standings.Widget(CStandingsScreen::kOverallSecondHalf).m_clickable, c.racesRun >= 6);
    EXPECT_EQ(standings.Widget(CStandingsScreen::RaceButton(10)).m_text, "10th Race");

    // An open button shows its race.
    if (c.racesRun >= 1) {
        ClickOn(standings, CStandingsScreen::RaceButton(c.racesRun));
        EXPECT_EQ(Doc().m_screen, "WORLD_CUP_INFO");
        EXPECT_EQ(Doc().m_courseChoice, c.racesRun);
    }
}

INSTANTIATE_TEST_SUITE_P(Seasons, StandingsButtons,
                         ::testing::Values(ButtonCase{0, false}, ButtonCase{1, false}, ButtonCase{6, false},
                                           ButtonCase{10, true}));

// ----------------------------------------------------------- whole seasons

class Season : public WorldCup {
protected:
    // Plays every race of the season; after each, the standings are in
    // points order and the points add up to what the recorded places earn.
    void PlaySeason()
    {
        int awarded = 0;
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE(k);
            PlayCupRace();
            const CWorldCup& cup = Doc().m_worldCup;
            EXPECT_EQ(cup.m_currentRace, k + 1);
            EXPECT_EQ(Race().m_venue, cup.m_races[k].m_venue);
            EXPECT_TRUE(cup.m_races[k].m_done);
            EXPECT_LE(cup.m_races[k].m_entryCount, 30);
            EXPECT_EQ(Race().m_racerCount, cup.m_fieldSize);
            for (int i = 1; i <= cup.m_races[k].m_entryCount; ++i) {
                if (cup.m_races[k].m_entries[i].m_timeText != "DNF")
                    awarded += CupPoints(i);
            }
            int total = 0;
            for (int s = 1; s <= Race().m_racerCount; ++s) {
                total += Race().m_field[s].m_cupPoints;
                if (s > 1) {
                    EXPECT_GE(Race().m_field[s - 1].m_cupPoints, Race().m_field[s].m_cupPoints) << s;
                }
            }
            EXPECT_EQ(total, awarded);
            if (k < 10) {
                EXPECT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
            }
        }
        EXPECT_EQ(Doc().m_worldCup.m_currentRace, 11);
        EXPECT_EQ(Doc().m_screen, "WORLD_CUP_FINISHED");
    }
};

TEST_F(Season, TenRacesWithoutPlayersEndOnTheFinalStandings)
{
    WriteRoster("data/racers.dat", 35);
    StartSeason({});
    EXPECT_EQ(Doc().m_worldCup.m_fieldSize, 35);
    EXPECT_EQ(Doc().m_worldCup.m_raceLength, 2);
    EXPECT_EQ(Doc().m_worldCup.m_races[1].m_venue, "Park City, USA");
    EXPECT_EQ(Doc().m_worldCup.m_races[10].m_venue, "Lillehammer, Norway");
    PlaySeason();

    // The champion's row stands out; every way back from the season's
    // tables leads to the final standings.
    using Finished = CWorldCupFinishedScreen;
    Finished& finished = Enter<Finished>();
    EXPECT_EQ(finished.Widget(Finished::NameCell(0)).m_text, DisplayName(Race().m_field[1]));
    EXPECT_FLOAT_EQ(finished.Widget(Finished::NameCell(0)).m_y, 13);
    EXPECT_FLOAT_EQ(finished.Widget(Finished::NameCell(0)).m_height, 3);
    EXPECT_TRUE(finished.Widget(Finished::NameCell(0)).m_shadow);
    EXPECT_FLOAT_EQ(finished.Widget(Finished::NameCell(1)).m_y, 11 - 2.5f);
    EXPECT_EQ(finished.Widget(Finished::kBackToMain).m_text, "Back to Main Menu");
    ClickOn(finished, Finished::RaceButton(10));
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_INFO");
    EXPECT_EQ(Doc().m_courseChoice, 10);
    ClickOn(Enter<CWorldCupInfoScreen>(), CWorldCupInfoScreen::kBack);
    EXPECT_EQ(Doc().m_screen, "WORLD_CUP_FINISHED");
    ClickOn(Enter<Finished>(), Finished::kOverallSecondHalf);
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_OVERALL");
    EXPECT_EQ(Screen<CWorldCupOverallScreen>().Half(), 2);
    CWorldCupOverallScreen& overall = Enter<CWorldCupOverallScreen>();
    EXPECT_EQ(overall.Widget(CWorldCupOverallScreen::kRaceHeadingFirst + 4).m_text, "R10");
    ClickOn(overall, CWorldCupOverallScreen::kBack);
    EXPECT_EQ(Doc().m_screen, "WORLD_CUP_FINISHED");
}

TEST_F(Season, EmptyFieldStillRunsItsTenRaces)
{
    StartSeason({});   // no roster file, no players
    EXPECT_EQ(Doc().m_worldCup.m_fieldSize, 0);
    PlaySeason();
    EXPECT_EQ(Doc().m_worldCup.m_races[1].m_entryCount, 0);
}

TEST_F(Season, OverFullFieldLeavesThePlayersOut)
{
    WriteRoster("data/racers.dat", 230);
    StartSeason({"PIA", "BO"});
    EXPECT_EQ(Doc().m_worldCup.m_fieldSize, kLastFieldSlot);
    for (int s = 1; s <= kLastFieldSlot; ++s)
        ASSERT_FALSE(Race().m_field[s].m_isPlayer) << s;
    PlaySeason();
}

// Roster of 60 and one player: the player starts among the last 16 of race
// 1, wins it, leads in red and starts among the first 15 of race 2.
TEST_F(Season, WinnerOfARaceIsSeededIntoTheFirstGroup)
{
    WriteRoster("data/racers.dat", 60);
    StartSeason({"PIA HOLM"});
    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
    ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    int start = 0;
    for (int s = 1; s <= 61; ++s)
        start = Race().m_field[s].m_isPlayer ? s : start;
    EXPECT_GE(start, 46);

    const std::vector<std::string> screens = PlayRace({1000, 1000});
    EXPECT_EQ(Doc().m_screen, "RACE_VICTORY");
    ClickOn(Enter<CRaceVictoryScreen>(), CRaceVictoryScreen::kContinue);
    Enter<CRaceFinishedScreen>();
    EXPECT_EQ(Widget(CRaceFinishedScreen::kContinue).m_text, "Continue World Cup");
    ClickOn(Screen<CRaceFinishedScreen>(), CRaceFinishedScreen::kContinue);
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    EXPECT_TRUE(Race().m_field[1].m_isPlayer);
    EXPECT_EQ(Race().m_field[1].m_cupPoints, 100);
    EXPECT_FLOAT_EQ(Race().m_field[1].m_colors[5][0], 0.6f);
    EXPECT_EQ(Doc().CupPlaceText(Race().m_field[1].m_entrant, 1), "1");

    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
    ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    EXPECT_EQ(Race().m_venue, "Sestriere, Italy");
    start = 0;
    for (int s = 1; s <= 61; ++s)
        start = Race().m_field[s].m_isPlayer ? s : start;
    EXPECT_GE(start, 1);
    EXPECT_LE(start, 15);
}

// The row of the player a list opened on: a light bar with his blue text.
bool Highlighted(const CMessageBox& cell)
{
    return cell.m_red == 1.0f && cell.m_green == 1.0f && cell.m_blue == 1.0f && cell.m_textBlue == 1.0f &&
           cell.m_textRed == 0.0f;
}

// The season's lists open on the page of the player who skied last, his row
// highlighted: the standings, the race's result and the overall table.
TEST_F(Season, ListsOpenOnThePageOfThePlayer)
{
    WriteRoster("data/racers.dat", 40);
    StartSeason({"PIA HOLM"});
    // Fast enough to go through to the second run, too slow there for the
    // first page.
    PlayCupRace({23500, 26500});
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    int place = 0;
    for (int s = 1; s <= Race().m_racerCount; ++s)
        place = Race().m_field[s].m_isPlayer ? s : place;
    int entry = 0;
    const CCupRace& race1 = Doc().m_worldCup.m_races[1];
    for (int i = 1; i <= race1.m_entryCount; ++i)
        entry = race1.m_entries[i].m_isPlayer ? i : entry;
    ASSERT_GT(place, 10);
    ASSERT_GT(entry, 10);
    // A screen's row of the page shown: its first cell and the stride to the next.
    const auto expectOwnRow = [this](const CScreen& screen, int at, int first, int stride, int cells) {
        EXPECT_EQ(Doc().m_listTop, 1 + (at - 1) / 10 * 10);
        const int j = (at - 1) % 10;
        EXPECT_EQ(screen.Widget(first + 1 + stride * j).m_text, "PIA HOLM");
        for (int c = 0; c < cells; ++c)
            EXPECT_TRUE(Highlighted(screen.Widget(first + stride * j + c))) << "cell " << c;
        for (int other = 0; other < 10; ++other)
            EXPECT_TRUE(other == j || !Highlighted(screen.Widget(first + 1 + stride * other))) << other;
    };
    using Standings = CWorldCupMainScreen;
    using Info = CWorldCupInfoScreen;
    using Overall = CWorldCupOverallScreen;

    Standings& standings = Enter<Standings>();
    expectOwnRow(standings, place, Standings::kRowFirst, Standings::kRowStride, 3);
    ClickOn(standings, Standings::kPageUp);
    Enter<Standings>();
    EXPECT_EQ(Doc().m_listTop, 1);

    ClickOn(standings, Standings::RaceButton(1));
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_INFO");
    expectOwnRow(Enter<Info>(), entry, Info::kRowFirst, Info::kRowStride, 3);
    ClickOn(Screen<Info>(), Info::kBack);
    expectOwnRow(Enter<Standings>(), place, Standings::kRowFirst, Standings::kRowStride, 3);

    ClickOn(standings, Standings::kOverallFirstHalf);
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_OVERALL");
    expectOwnRow(Enter<Overall>(), place, Overall::kRowFirst, Overall::kRowStride, 7);
}

} // namespace
