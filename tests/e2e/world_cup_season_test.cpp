// A World Cup season played through the real view: ten races clicked from
// the main menu to the final standings, the race result and overall tables
// visited on the way, the points of every race added up from the result
// lists the player saw, and a season with a player skiing every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "race/GameRandom.h"
#include "screens/Standings.h"
#include "screens/Victory.h"
#include "race_play.h"

namespace {

using namespace race_play;

using Standings = CStandingsScreen;
using Info = CWorldCupInfoScreen;
using Overall = CWorldCupOverallScreen;

// The season's venue of each race, by venue number: the race screens show
// its name from the venue table.
const int kCupVenues[11] = {0, 2, 6, 10, 12, 14, 15, 16, 18, 19, 20};

// The race buttons and the two "Overall" buttons open once their race has
// been run.
void ExpectSeasonButtons(Driver& game, int currentRace)
{
    SCOPED_TRACE("season buttons before race " + std::to_string(currentRace));
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(game.Widget(Standings::RaceButton(r)).m_clickable, currentRace > r) << "race button " << r;
    EXPECT_EQ(game.Widget(Standings::kOverallFirstHalf).m_clickable, currentRace > 1);
    EXPECT_EQ(game.Widget(Standings::kOverallSecondHalf).m_clickable, currentRace > 6);
}

// The rows of the standings or of a race's result shown on screen, and all
// their pages.
std::vector<Row> StandingsOnScreen(Driver& game) { return RowsOnScreen(game, Standings::kRowFirst, Standings::kRowStride); }
std::vector<Row> ReadStandings(Driver& game)
{
    return ReadAllPages(game, Standings::kPageUp, Standings::kPageDown, Standings::kRowFirst, Standings::kRowStride);
}
std::vector<Row> RaceResultOnScreen(Driver& game) { return RowsOnScreen(game, Info::kRowFirst, Info::kRowStride); }
std::vector<Row> ReadRaceResult(Driver& game)
{
    return ReadAllPages(game, Info::kPageUp, Info::kPageDown, Info::kRowFirst, Info::kRowStride);
}

// What the test keeps of a season: the final list of every race as shown
// on RACE_FINISHED, and the points each racer should have from them.
struct Season {
    std::vector<Row> results[11];
    std::map<std::string, int> points;

    void Book(int race, const std::vector<Row>& finals)
    {
        results[race] = finals;
        for (const Row& row : finals) {
            points[row.name];  // every racer listed, scoring or not
            if (row.value != "DNF")
                points[row.name] += PointsForPlace(std::atoi(row.place.c_str()));
        }
    }

    // The cell of the overall table for a racer and race r.
    std::string Place(const std::string& name, int r) const
    {
        if (results[r].empty())
            return "";
        for (const Row& row : results[r]) {
            if (row.name == name)
                return row.value == "DNF" ? "/" : row.place;
        }
        return "/";
    }
};

// The standings list, all pages: ordered by points, each racer's points
// those his race results add up to.
std::vector<Row> CheckStandings(Driver& game, const Season& season, int fieldSize, const std::string& where)
{
    SCOPED_TRACE(where);
    const std::vector<Row> standings = ReadStandings(game);
    EXPECT_EQ(static_cast<int>(standings.size()), fieldSize);
    int last = 1 << 30;
    for (size_t i = 0; i < standings.size(); ++i) {
        const Row& row = standings[i];
        EXPECT_EQ(row.place, std::to_string(i + 1));
        const int points = std::atoi(row.value.c_str());
        EXPECT_LE(points, last) << row.name;
        last = points;
        const auto booked = season.points.find(row.name);
        EXPECT_EQ(points, booked == season.points.end() ? 0 : booked->second) << row.name;
    }
    return standings;
}

// The overall table of the half shown, every page, against the race lists.
void CheckOverall(Driver& game, const Season& season, int half, int fieldSize)
{
    CTovrelDoc& doc = game.Doc();
    SCOPED_TRACE("overall table, half " + std::to_string(half));
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_OVERALL");
    ASSERT_EQ(game.Screens().Get<Overall>().Half(), half);
    const int firstRace = half == 1 ? 1 : 6;
    EXPECT_EQ(game.Widget(Overall::kPlaceHeading).m_text, "Pos");
    for (int c = 0; c < Overall::kRaceColumns; ++c)
        EXPECT_EQ(game.Widget(Overall::kRaceHeadingFirst + c).m_text, "R" + std::to_string(firstRace + c));

    // A change of half keeps the page; start from the first.
    while (doc.m_listTop > 1) {
        const int top = doc.m_listTop;
        ASSERT_TRUE(game.ClickWidget(Overall::kPageUp));
        ASSERT_LT(doc.m_listTop, top);
    }
    int rows = 0;
    for (int page = 0; page < 25; ++page) {
        for (int j = 0; j < 10; ++j) {
            if (!Shown(game.Widget(Overall::PlaceCell(j))))
                continue;
            ++rows;
            EXPECT_EQ(game.Widget(Overall::PlaceCell(j)).m_text, std::to_string(doc.m_listTop + j));
            const std::string name = game.Widget(Overall::NameCell(j)).m_text;
            for (int c = 0; c < Overall::kRaceColumns; ++c)
                EXPECT_EQ(game.Widget(Overall::RaceCell(j, c)).m_text, season.Place(name, firstRace + c))
                    << name << " in race " << firstRace + c;
        }
        const int top = doc.m_listTop;
        ASSERT_TRUE(game.ClickWidget(Overall::kPageDown));
        if (doc.m_listTop == top)
            break;
    }
    EXPECT_EQ(rows, fieldSize);
}

// From RACE_FINISHED (or the race victory before it): the final list booked
// into the season, then "Continue World Cup".
void FinishRace(Driver& game, Season& season, int k)
{
    CTovrelDoc& doc = game.Doc();
    if (doc.m_screen == "RACE_VICTORY") {
        EXPECT_EQ(game.Widget(CRaceVictoryScreen::kPraise).m_text, "YOU HAVE WON THE GOLD MEDAL!");
        ASSERT_TRUE(game.ClickText("Continue"));
    }
    ASSERT_EQ(doc.m_screen, "RACE_FINISHED");
    EXPECT_EQ(game.Widget(CRaceFinishedScreen::kContinue).m_text, "Continue World Cup");
    const std::vector<Row> finals = ReadAllPages(game);
    ExpectRankedList(finals, "race " + std::to_string(k));
    EXPECT_LE(finals.size(), 30u);
    season.Book(k, finals);
    ASSERT_TRUE(game.ClickText("Continue World Cup"));
}

TEST(WorldCupSeason, TenRacesWithoutPlayersClickedThroughEveryScreen)
{
    const int fieldSize = 35;
    Driver game(SmallView(WithRoster(fieldSize)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(1234);
    TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    Season season;

    StartSeason(game);
    // Before the first race: roster order, nobody has points.
    const std::vector<Row> initial = CheckStandings(game, season, fieldSize, "before race 1");
    for (int i = 0; i < fieldSize && i < static_cast<int>(initial.size()); ++i)
        EXPECT_EQ(initial[i].name, RosterName(i));

    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("race " + std::to_string(k));
        ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
        ExpectSeasonButtons(game, k);
        const std::vector<Row> standings = CheckStandings(game, season, fieldSize, "standings");

        // The start groups are drawn over the standings: the first fifteen
        // of the standings start first.
        ASSERT_TRUE(game.ClickText("Start Next Race"));
        ASSERT_EQ(doc.m_screen, "RACE_INFO");
        EXPECT_EQ(game.Widget(CRaceInfoScreen::kVenue).m_text, VenueByNumber(kCupVenues[k])->Shown());
        EXPECT_EQ(game.Widget(CRaceInfoScreen::kQuit).m_text, "Quit World Cup");
        EXPECT_GE(race.m_course.gateCount, 10);
        EXPECT_LE(race.m_course.gateCount, 15);
        const std::vector<Row> startList = ReadAllPages(game);
        ASSERT_EQ(static_cast<int>(startList.size()), fieldSize);
        std::set<std::string> firstGroup, leaders;
        for (int i = 0; i < 15; ++i) {
            firstGroup.insert(startList[i].name);
            leaders.insert(standings[i].name);
        }
        EXPECT_EQ(firstGroup, leaders);

        const std::vector<Turn> firstRun = PlayRun(game, clock);
        EXPECT_TRUE(firstRun.empty());
        ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
        ASSERT_TRUE(game.ClickText("Second Run"));
        ASSERT_EQ(doc.m_screen, "RACE_INFO");
        EXPECT_EQ(game.Widget(CRaceInfoScreen::kVenue).m_text, VenueByNumber(kCupVenues[k])->Shown());
        const std::vector<Turn> secondRun = PlayRun(game, clock);
        EXPECT_TRUE(secondRun.empty());
        FinishRace(game, season, k);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(doc.m_worldCup.m_currentRace, k + 1);

        if (k == 10)
            break;
        ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
        EXPECT_EQ(doc.m_listTop, 1);

        if (k == 1) {
            // The race's own result, as booked, paging to 21 and no further;
            // back to the standings on the page the result was left at.
            ASSERT_TRUE(game.ClickText("1st Race"));
            ASSERT_EQ(doc.m_screen, "WORLD_CUP_INFO");
            EXPECT_EQ(doc.m_courseChoice, 1);
            EXPECT_EQ(game.FindWidget("Back to World Cup"), Info::kBack);
            const std::vector<Row> info = ReadRaceResult(game);
            ASSERT_EQ(info.size(), season.results[1].size());
            for (size_t i = 0; i < info.size(); ++i) {
                EXPECT_EQ(info[i].place, season.results[1][i].place);
                EXPECT_EQ(info[i].name, season.results[1][i].name);
                EXPECT_EQ(info[i].value, season.results[1][i].value);
            }
            for (int top : {11, 21, 21}) {
                ASSERT_TRUE(game.ClickText("down"));
                EXPECT_EQ(doc.m_listTop, top);
            }
            ASSERT_TRUE(game.ClickText("Back to World Cup"));
            ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
            EXPECT_EQ(doc.m_listTop, 21);
            EXPECT_EQ(game.Widget(Standings::PlaceCell(0)).m_text, "21");

            ASSERT_TRUE(game.ClickWidget(Standings::kOverallFirstHalf));
            CheckOverall(game, season, 1, fieldSize);
            EXPECT_FALSE(game.Widget(Overall::kSecondHalf).m_clickable) << "\"Last 5 Races\" before the sixth race is run";
            EXPECT_FALSE(game.Widget(Overall::kFirstHalf).m_clickable);
            ASSERT_TRUE(game.ClickText("Back to World Cup"));
            ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
            EXPECT_EQ(doc.m_listTop, 1);
        }
        if (k == 6) {
            ASSERT_TRUE(game.ClickWidget(Standings::kOverallSecondHalf));
            CheckOverall(game, season, 2, fieldSize);
            ASSERT_TRUE(game.ClickText("First 5 Races"));
            CheckOverall(game, season, 1, fieldSize);
            ASSERT_TRUE(game.Widget(Overall::kSecondHalf).m_clickable);
            ASSERT_TRUE(game.ClickText("Last 5 Races"));
            CheckOverall(game, season, 2, fieldSize);
            ASSERT_TRUE(game.ClickText("Back to World Cup"));
            ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
        }
    }

    // The season is over: the final standings with the champion's row raised.
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_FINISHED");
    EXPECT_EQ(doc.m_worldCup.m_currentRace, 11);
    EXPECT_EQ(game.FindWidget("Start Next Race"), -1);
    ExpectSeasonButtons(game, 11);
    const std::vector<Row> finalStandings = CheckStandings(game, season, fieldSize, "final standings");
    ASSERT_FALSE(finalStandings.empty());
    int most = 0;
    for (const auto& entry : season.points)
        most = std::max(most, entry.second);
    EXPECT_EQ(std::atoi(finalStandings[0].value.c_str()), most);
    for (int w = Standings::PlaceCell(0); w <= Standings::PointsCell(0); ++w) {
        EXPECT_EQ(game.Widget(w).m_y, 13.0f);
        EXPECT_EQ(game.Widget(w).m_height, 3.0f);
        EXPECT_TRUE(game.Widget(w).m_shadow);
        EXPECT_FALSE(game.Widget(w + Standings::kRowStride).m_shadow);
    }
    EXPECT_EQ(game.Widget(Standings::PlaceCell(0)).m_text, "1");
    EXPECT_EQ(game.Widget(Standings::NameCell(0)).m_text, finalStandings[0].name);
    EXPECT_FALSE(BlueText(game.Widget(Standings::NameCell(0))));
    // Only on the first page.
    ASSERT_TRUE(game.ClickText("down"));
    EXPECT_FALSE(game.Widget(Standings::PlaceCell(0)).m_shadow);
    EXPECT_EQ(game.Widget(Standings::PlaceCell(0)).m_height, 2.0f);

    // Every way back from the season's tables leads to the final standings.
    ASSERT_TRUE(game.ClickText("10th Race"));
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_INFO");
    const std::vector<Row> lastRace = RaceResultOnScreen(game);
    ASSERT_FALSE(lastRace.empty());
    ASSERT_FALSE(season.results[10].empty());
    EXPECT_EQ(lastRace[0].name, season.results[10][0].name);
    ASSERT_TRUE(game.ClickText("Back to World Cup"));
    EXPECT_EQ(doc.m_screen, "WORLD_CUP_FINISHED");
    ASSERT_TRUE(game.ClickWidget(Standings::kOverallSecondHalf));
    CheckOverall(game, season, 2, fieldSize);
    ASSERT_TRUE(game.ClickText("Back to World Cup"));
    EXPECT_EQ(doc.m_screen, "WORLD_CUP_FINISHED");
    EXPECT_EQ(doc.m_listTop, 1);

    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    EXPECT_EQ(doc.m_screen, "MAIN");
}

TEST(WorldCupSeason, PlayerSkisEveryRunAndTheStandingsDecideTheEndScreen)
{
    // Racers rated this high beat the autopilot in some races and lose to it
    // in others, so the season passes through both ends of a race.
    const int rosterSize = 12;
    Driver game(SmallView(WithRoster(rosterSize, 150)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(8086);
    TickClock clock;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    const std::string player = "IDA HOLM";
    Season season;

    StartSeason(game, {player});
    ASSERT_EQ(race.m_racerCount, rosterSize + 1);
    ASSERT_TRUE(race.m_field[rosterSize + 1].m_isPlayer);

    int runs = 0;
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("race " + std::to_string(k));
        ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
        const std::vector<Row> standings = CheckStandings(game, season, rosterSize + 1, "standings");
        ASSERT_FALSE(standings.empty());
        const bool playerLeads = standings[0].name == player;
        for (const Row& row : standings)
            EXPECT_EQ(row.player, row.name == player) << row.name;

        ASSERT_TRUE(game.ClickText("Start Next Race"));
        ASSERT_EQ(doc.m_screen, "RACE_INFO");
        for (int run = 1; run <= 2; ++run) {
            const std::vector<Turn> turns = PlayRun(game, clock);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(turns.size(), 1u) << "run " << run;
            runs += 1;
            EXPECT_EQ(turns[0].name, player);
            ASSERT_TRUE(run == 2 || turns[0].finished) << "the autopilot missed a gate in the first run";
            // The leader of the standings wears the red bib, everyone else blue.
            const float* bib = turns[0].racer.m_colors[5];
            if (k > 1) {
                EXPECT_EQ(bib[0], playerLeads ? 0.6f : 0.0f);
                EXPECT_EQ(bib[2], playerLeads ? 0.0f : 0.6f);
            }
            if (run == 1) {
                ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
                ASSERT_TRUE(game.ClickText("Second Run"));
                ASSERT_EQ(doc.m_screen, "RACE_INFO");
            }
        }
        const bool raceVictory = doc.m_screen == "RACE_VICTORY";
        if (raceVictory) {
            EXPECT_EQ(game.Widget(CRaceVictoryScreen::kCongratulation).m_text, "CONGRATULATIONS " + player + " !");
        }
        FinishRace(game, season, k);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<Row>& finals = season.results[k];
        ASSERT_FALSE(finals.empty());
        EXPECT_EQ(raceVictory, finals[0].name == player && finals[0].value != "DNF");
    }
    EXPECT_EQ(runs, 20);
    EXPECT_EQ(doc.m_worldCup.m_currentRace, 11);

    // Who should be champion, from the points the race lists add up to: the
    // most points, and between equals the better place in the last race.
    int most = 0;
    for (const auto& entry : season.points)
        most = std::max(most, entry.second);
    std::string champion;
    for (const Row& row : season.results[10]) {
        if (season.points[row.name] == most) {
            champion = row.name;
            break;
        }
    }
    if (champion.empty()) {
        for (const auto& entry : season.points) {
            if (entry.second == most)
                champion = entry.first;
        }
    }
    const bool playerIsChampion = champion == player;
    std::printf("season: %s is champion with %d points, %s has %d\n", champion.c_str(), most, player.c_str(),
                season.points[player]);

    if (playerIsChampion) {
        ASSERT_EQ(doc.m_screen, "WORLDCUP_VICTORY");
        using Victory = CWorldCupVictoryScreen;
        EXPECT_EQ(game.Widget(Victory::kCongratulation).m_text, "CONGRATULATIONS " + player + " !");
        EXPECT_EQ(game.Widget(Victory::kPraise).m_text, "YOU ARE WORLD CHAMPION!");
        EXPECT_EQ(game.Screens().Get<Victory>().Picture(), 57);
        ASSERT_TRUE(game.ClickText("Continue"));
    }
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_FINISHED");
    const std::vector<Row> finalStandings = CheckStandings(game, season, rosterSize + 1, "final standings");
    ASSERT_FALSE(finalStandings.empty());
    EXPECT_EQ(finalStandings[0].name, champion);
    EXPECT_EQ(BlueText(game.Widget(Standings::NameCell(0))), playerIsChampion);
    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    EXPECT_EQ(doc.m_screen, "MAIN");
}

TEST(WorldCupSeason, MissingRosterWithoutPlayersReachesTheFinalStandings)
{
    Driver game(SmallView(WithRoster(-1)));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(6);
    CTovrelDoc& doc = game.Doc();

    StartSeason(game);
    EXPECT_EQ(doc.m_worldCup.m_fieldSize, 0);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("race " + std::to_string(k));
        ASSERT_EQ(doc.m_screen, "WORLD_CUP_MAIN");
        EXPECT_TRUE(StandingsOnScreen(game).empty());
        ASSERT_TRUE(game.ClickText("Start Next Race"));
        ASSERT_EQ(doc.m_screen, "RACE_INFO");
        ASSERT_TRUE(game.ClickText("Start Race"));
        ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
        ASSERT_TRUE(game.ClickText("Second Run"));
        ASSERT_EQ(doc.m_screen, "RACE_FINISHED");
        ASSERT_TRUE(game.ClickText("Continue World Cup"));
    }
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_FINISHED");
    EXPECT_EQ(doc.m_worldCup.m_currentRace, 11);
    EXPECT_TRUE(StandingsOnScreen(game).empty());
    ASSERT_TRUE(game.ClickText("1st Race"));
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_INFO");
    ASSERT_TRUE(game.ClickText("Back to World Cup"));
    ASSERT_TRUE(game.ClickWidget(Standings::kOverallFirstHalf));
    ASSERT_EQ(doc.m_screen, "WORLD_CUP_OVERALL");
    ASSERT_TRUE(game.ClickText("Back to World Cup"));
    ASSERT_TRUE(game.ClickText("Back to Main Menu"));
    EXPECT_EQ(doc.m_screen, "MAIN");
}

} // namespace
