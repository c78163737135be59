// The World Cup season kept in the player's folder: written at every point a
// season can stand at, taken up again by "World Cup" on the main menu of a
// new document, refused whole when damaged, and gone once abandoned or over.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "modes/SeasonFile.h"
#include "modes_race_support.h"
#include "files/PlayerFiles.h"

namespace {

using race_modes_test::DisplayName;
using race_modes_test::RaceFlowTest;
using race_modes_test::WriteRoster;

class SeasonFile : public RaceFlowTest {
protected:
    void SetUp() override
    {
        RaceFlowTest::SetUp();
        tovrel::SetPlayerFolder(m_folder);
        WriteRoster("data/racers.dat", 12);
    }
    void TearDown() override
    {
        tovrel::SetPlayerFolder("");
        RaceFlowTest::TearDown();
    }

    std::string SeasonPath() const { return m_folder + "/worldcup-season.txt"; }

    // The game started anew: a fresh document whose main menu is clicked on
    // "World Cup".
    void Restart()
    {
        m_doc = std::make_unique<CTovrelDoc>();
        m_doc->m_musicOn = true;
        tovrel::SeedRandom(99);
        Doc().LayoutMain();
        Doc().m_layoutPending = false;
        Click(30, &CTovrelDoc::HandleMain);
    }

    // "Start Race" on the start list, then every "Continue Race" until a
    // player's run is shown (or the run is over).
    void RaceToNextPlayer()
    {
        Enter(&CTovrelDoc::LayoutRaceInfo);
        Click(91, &CTovrelDoc::HandleRaceInfo);
        RunRace();
        while (!Race().m_raceActive && Doc().m_screen == "RACE_RESULTS") {
            Enter(&CTovrelDoc::LayoutRaceResults);
            Click(91, &CTovrelDoc::HandleRaceResults);
            RunRace();
        }
    }

    // "Start Next Race" on the standings.
    void StartNextRace()
    {
        Enter(&CTovrelDoc::LayoutWorldCupMain);
        Click(91, &CTovrelDoc::HandleWorldCupMain);
    }

    // Runs booked so far in the race, over the whole field.
    int RunsBooked()
    {
        int n = 0;
        for (int s = 1; s <= Race().m_racerCount; ++s)
            n += Race().m_field[s].m_runsDone;
        return n;
    }

    // What the season file would hold for the document as it stands.
    std::string Snapshot(SeasonPoint point) const { return SeasonText(*m_doc, point); }
};

TEST_F(SeasonFile, RoundTripKeepsEverythingTheSeasonHolds)
{
    StartSeason({"PIA HOLM", "BO 100%, %41"});
    PlayCupRace({30000, 29000, 31000, 28000});
    // Into race 2, first run done and the second run set up.
    Enter(&CTovrelDoc::LayoutWorldCupMain);
    Click(91, &CTovrelDoc::HandleWorldCupMain);
    RaceToNextPlayer();
    ASSERT_TRUE(Race().m_raceActive);
    FinishPlayerRun(27000);

    const std::string text = Snapshot(SeasonPoint::InRace);
    CTovrelDoc copy;
    bool inRace = false;
    std::string why;
    ASSERT_TRUE(ParseSeason(text, copy, inRace, why)) << why;
    EXPECT_TRUE(inRace);
    EXPECT_EQ(SeasonText(copy, SeasonPoint::InRace), text);

    // A few values checked by hand as well: names with blanks and '%', the
    // racers told apart by entrant, the course to the last bit.
    const CRace& a = Race();
    const CRace& b = copy.m_race;
    EXPECT_EQ(copy.m_worldCup.m_currentRace, 2);
    EXPECT_EQ(copy.m_worldCup.m_races[1].m_entries[1].m_fullName, Doc().m_worldCup.m_races[1].m_entries[1].m_fullName);
    EXPECT_EQ(b.m_racerCount, a.m_racerCount);
    for (int s = 1; s <= Doc().m_worldCup.m_fieldSize; ++s) {
        EXPECT_EQ(DisplayName(b.m_field[s]), DisplayName(a.m_field[s])) << s;
        EXPECT_EQ(b.m_field[s].m_entrant, a.m_field[s].m_entrant) << s;
        EXPECT_EQ(b.m_field[s].m_cupPoints, a.m_field[s].m_cupPoints) << s;
        EXPECT_EQ(b.m_field[s].m_time, a.m_field[s].m_time) << s;
        EXPECT_EQ(b.m_field[s].m_colors[5][0], a.m_field[s].m_colors[5][0]) << s;
    }
    for (int i = 0; i <= a.m_gateCount; ++i) {
        EXPECT_EQ(b.m_gates[i].x, a.m_gates[i].x) << i;
        EXPECT_EQ(b.m_gates[i].y, a.m_gates[i].y) << i;
    }
    EXPECT_EQ(b.m_segments[77].length, a.m_segments[77].length);
    EXPECT_EQ(b.m_trees[150].x, a.m_trees[150].x);
    EXPECT_EQ(b.m_bestTime, a.m_bestTime);
    EXPECT_EQ(b.m_venue, "Sestriere, Italy");
}

TEST_F(SeasonFile, BetweenRacesGoesOnFromTheStandings)
{
    StartSeason({"PIA HOLM"});
    PlayCupRace({30000, 29000});
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    const std::string before = Snapshot(SeasonPoint::BetweenRaces);

    Restart();
    EXPECT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    EXPECT_EQ(Doc().m_worldCup.m_currentRace, 2);
    EXPECT_EQ(Snapshot(SeasonPoint::BetweenRaces), before);
    EXPECT_EQ(Race().m_mode, 3);
    EXPECT_EQ(Race().m_racerCount, 13);

    // The season plays on from there to its end, which clears the file.
    for (int k = 2; k <= 10; ++k)
        PlayCupRace({30000, 29000});
    EXPECT_EQ(Doc().m_worldCup.m_currentRace, 11);
    EXPECT_FALSE(modes_test::Exists(SeasonPath())) << "a finished season is not taken up again";
}

TEST_F(SeasonFile, BetweenRunsShowsTheFirstRunResultsAgain)
{
    StartSeason({});
    Enter(&CTovrelDoc::LayoutWorldCupMain);
    Click(91, &CTovrelDoc::HandleWorldCupMain);
    Enter(&CTovrelDoc::LayoutRaceInfo);
    Click(91, &CTovrelDoc::HandleRaceInfo);
    RunRace();
    ASSERT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
    Enter(&CTovrelDoc::LayoutFirstRunFinished);
    const std::string leader = Doc().m_boxes[11].m_text;
    const int gates = Race().m_gateCount;

    Restart();
    ASSERT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
    Enter(&CTovrelDoc::LayoutFirstRunFinished);
    EXPECT_EQ(Doc().m_boxes[11].m_text, leader);
    EXPECT_EQ(Race().m_gateCount, gates);
    Click(91, &CTovrelDoc::HandleFirstRunFinished);
    EXPECT_EQ(Doc().m_screen, "RACE_INFO");
    EXPECT_EQ(Race().m_runNumber, 2);
}

TEST_F(SeasonFile, PlayerWaitingAtTheStartGetsTheStartAgain)
{
    StartSeason({"PIA HOLM"});
    StartNextRace();
    RaceToNextPlayer();
    ASSERT_TRUE(Race().m_raceActive);
    const int player = Race().m_currentRacer;
    const int booked = RunsBooked();

    Restart();   // closed while waiting at the start
    ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    EXPECT_EQ(Race().m_field[player].m_runsDone, 0);
    RaceToNextPlayer();
    ASSERT_TRUE(Race().m_raceActive);
    EXPECT_EQ(Race().m_currentRacer, player);
    EXPECT_EQ(RunsBooked(), booked) << "nobody skis twice";
}

TEST_F(SeasonFile, RunOnTheCourseWhenTheGameClosedCountsAsNotFinished)
{
    StartSeason({"PIA HOLM"});
    StartNextRace();
    RaceToNextPlayer();
    ASSERT_TRUE(Race().m_raceActive);
    const int player = Race().m_currentRacer;
    Race().StartClock();
    Doc().SaveSeason(SeasonPoint::RunStarted);   // what Enter does

    Restart();
    EXPECT_EQ(Race().m_field[player].m_time, kNoTime);
    EXPECT_EQ(Race().m_field[player].m_runsDone, 1);
    // The rest of the first run is still to come, without the player.
    ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    Enter(&CTovrelDoc::LayoutRaceInfo);
    Click(91, &CTovrelDoc::HandleRaceInfo);
    RunRace();
    EXPECT_FALSE(Race().m_raceActive);
    EXPECT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
}

TEST_F(SeasonFile, EveryWayOutOfTheSeasonClearsIt)
{
    const auto quitOnStandings = [this] {
        Enter(&CTovrelDoc::LayoutWorldCupMain);
        Click(90, &CTovrelDoc::HandleWorldCupMain);
    };
    const auto quitOnStartList = [this] {
        Enter(&CTovrelDoc::LayoutWorldCupMain);
        Click(91, &CTovrelDoc::HandleWorldCupMain);
        Enter(&CTovrelDoc::LayoutRaceInfo);
        Click(90, &CTovrelDoc::HandleRaceInfo);
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Quit World Cup on the standings", quitOnStandings},
        {"Quit World Cup on the start list", quitOnStartList},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.first);
        StartSeason({"PIA HOLM"});
        ASSERT_TRUE(modes_test::Exists(SeasonPath()));
        way.second();
        EXPECT_EQ(Doc().m_screen, "MAIN");
        EXPECT_FALSE(modes_test::Exists(SeasonPath()));
        Restart();
        EXPECT_EQ(Doc().m_screen, "WORLD_CUP") << "a new season starts";
    }

    // "Quit Race" after the first run of a season.
    StartSeason({});
    Enter(&CTovrelDoc::LayoutWorldCupMain);
    Click(91, &CTovrelDoc::HandleWorldCupMain);
    Enter(&CTovrelDoc::LayoutRaceInfo);
    Click(91, &CTovrelDoc::HandleRaceInfo);
    RunRace();
    Enter(&CTovrelDoc::LayoutFirstRunFinished);
    Click(90, &CTovrelDoc::HandleFirstRunFinished);
    EXPECT_EQ(Doc().m_screen, "MAIN");
    EXPECT_FALSE(modes_test::Exists(SeasonPath()));
}

// A season file that is not whole and ours is refused without touching the
// document, and "World Cup" starts a new season as it always did.
TEST_F(SeasonFile, DamagedFilesAreRefusedWhole)
{
    StartSeason({"PIA HOLM"});
    PlayCupRace({30000, 29000});
    Enter(&CTovrelDoc::LayoutWorldCupMain);
    Click(91, &CTovrelDoc::HandleWorldCupMain);
    const std::string good = Snapshot(SeasonPoint::InRace);

    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"foreign", "hello world\n"},
        {"another version", replaced("tovrel-season 1\n", "tovrel-season 2\n")},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before its end line", good.substr(0, good.size() - 4)},
        {"cut inside a name", good.substr(0, good.find("PIA") + 2)},
        {"a number that is not one", replaced("\nfield ", "\nfield x")},
        {"field too large", replaced("\ncup 13 ", "\ncup 500 ")},
        {"race out of order", replaced("\nrace 2 ", "\nrace 3 ")},
        {"season already over", replaced("\ncup 13 2 2\n", "\ncup 13 2 11\n")},
        {"broken escape", replaced("=PIA", "=%G1PIA")},
        {"colour out of range", replaced(" 0.600000024 ", " 7 ")},
        {"word missing", replaced("\nend\n", "\nend extra\n")},
        {"lines after the end", good + "racer 1\n"},
        {"not a number", replaced("\ngate 0 ", "\ngate 0 nan ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        tovrel::test::WriteBytes(SeasonPath(), c.text);
        Restart();
        EXPECT_EQ(Doc().m_screen, "WORLD_CUP");
        EXPECT_EQ(Doc().m_worldCup.m_currentRace, 0) << "nothing of the file was taken";
        EXPECT_EQ(Race().m_mode, 0);
    }
}

// Without a player folder nothing is written and nothing is read.
TEST_F(SeasonFile, NoPlayerFolderKeepsNothing)
{
    tovrel::SetPlayerFolder("");
    StartSeason({"PIA HOLM"});
    PlayCupRace({30000, 29000});
    EXPECT_FALSE(modes_test::Exists(SeasonPath()));
    Restart();
    EXPECT_EQ(Doc().m_screen, "WORLD_CUP");
}

} // namespace
