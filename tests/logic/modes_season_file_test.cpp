// The World Cup season kept in the player's folder: written at every point a
// season can stand at, taken up again by "World Cup" on the main menu of a
// new document, refused whole when damaged, and gone once abandoned or over.
#include "screens/MainMenu.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/PlayerFiles.h"
#include "session/SeasonFile.h"
#include "modes/WorldCup.h"
#include "modes_race_support.h"
#include "race/GameRandom.h"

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
        tovrel::SetRandomSource({});
        tovrel::SetPlayerFolder("");
        RaceFlowTest::TearDown();
    }

    std::string SeasonPath() const { return m_folder + "/worldcup-season.txt"; }

    // The game started anew: a fresh document whose main menu is clicked on
    // "World Cup".
    void Restart()
    {
        NewGame();
        tovrel::SeedRandom(99);
        Screen<CMainScreen>().Layout();
        Doc().m_layoutPending = false;
        ClickOn(Screen<CMainScreen>(), CMainScreen::kWorldCup);
    }

    // "Start Race" on the start list, then every "Continue Race" until a
    // player's run is shown (or the run is over).
    void RaceToNextPlayer()
    {
        Enter<CRaceInfoScreen>();
        ClickOn(Screen<CRaceInfoScreen>(), CRaceInfoScreen::kStart);
        RunRace();
        while (!Race().m_raceActive && Doc().m_screen == "RACE_RESULTS") {
            Enter<CRaceResultsScreen>();
            ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
            RunRace();
        }
    }

    // "Start Next Race" on the standings.
    void StartNextRace()
    {
        ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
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

    // The season as the game writes it at `point` is read by a new game: it
    // must be taken, give back the document's season as it stands (a run on
    // the course booked as not finished) and be written again the same.
    // A text just read back is not read again.
    void ExpectReadsBack(SeasonPoint point, const std::string& where)
    {
        const std::string text = Snapshot(point);
        if (text == m_lastReadBack)
            return;
        m_lastReadBack = text;
        auto copy = std::make_unique<CTovrelDoc>();
        bool inRace = false;
        std::string why;
        ASSERT_TRUE(ParseSeason(text, *copy, inRace, why)) << where << ": " << why;
        ++m_readBack;
        EXPECT_EQ(inRace, point != SeasonPoint::BetweenRaces) << where;
        EXPECT_EQ(SeasonText(*copy, inRace ? SeasonPoint::InRace : SeasonPoint::BetweenRaces), text) << where;
        ExpectSameSeason(*copy, inRace, point == SeasonPoint::RunStarted ? Race().m_currentRacer : 0, where);
    }

    void ExpectSameSeason(const CTovrelDoc& copy, bool inRace, int runOnCourse, const std::string& where)
    {
        const CWorldCup& cup = Doc().m_worldCup;
        const CWorldCup& back = copy.m_worldCup;
        ASSERT_EQ(back.m_fieldSize, cup.m_fieldSize) << where;
        EXPECT_EQ(back.m_raceLength, cup.m_raceLength) << where;
        EXPECT_EQ(back.m_currentRace, cup.m_currentRace) << where;
        for (int k = 1; k <= kCupRaces; ++k) {
            ASSERT_EQ(back.m_races[k].m_entryCount, cup.m_races[k].m_entryCount) << where << " race " << k;
            EXPECT_EQ(back.m_races[k].m_done, cup.m_races[k].m_done) << where << " race " << k;
            EXPECT_EQ(back.m_races[k].m_venue, cup.m_races[k].m_venue) << where << " race " << k;
            for (int i = 1; i <= cup.m_races[k].m_entryCount; ++i) {
                const CCupEntry& a = cup.m_races[k].m_entries[i];
                const CCupEntry& b = back.m_races[k].m_entries[i];
                EXPECT_TRUE(a.m_fullName == b.m_fullName && a.m_timeText == b.m_timeText &&
                            a.m_isPlayer == b.m_isPlayer && a.m_entrant == b.m_entrant)
                    << where << " race " << k << " entry " << i;
            }
        }
        const CRace& race = Race();
        const CRace& kept = copy.m_race;
        for (int s = 1; s <= cup.m_fieldSize; ++s) {
            CRacer a = race.m_field[s];
            if (s == runOnCourse) {
                a.m_time = kNoTime;
                a.m_runsDone += 1;
            }
            const CRacer& b = kept.m_field[s];
            EXPECT_TRUE(a.m_runsDone == b.m_runsDone && a.m_time == b.m_time && a.m_cupPoints == b.m_cupPoints &&
                        a.m_isPlayer == b.m_isPlayer && a.m_rating == b.m_rating &&
                        a.m_startNumber == b.m_startNumber && a.m_entrant == b.m_entrant &&
                        a.m_skiTexture == b.m_skiTexture && DisplayName(a) == DisplayName(b) &&
                        std::memcmp(a.m_colors, b.m_colors, sizeof a.m_colors) == 0)
                << where << " slot " << s;
        }
        EXPECT_EQ(kept.m_mode, 3) << where;
        if (!inRace) {
            EXPECT_EQ(kept.m_racerCount, cup.m_fieldSize) << where;
            return;
        }
        EXPECT_EQ(kept.m_racerCount, race.m_racerCount) << where;
        EXPECT_EQ(kept.m_runNumber, race.m_runNumber) << where;
        EXPECT_EQ(kept.m_venue, race.m_venue) << where;
        EXPECT_EQ(kept.m_bestTime, race.m_bestTime) << where;
        EXPECT_EQ(kept.m_bestSplit, race.m_bestSplit) << where;
        EXPECT_EQ(kept.m_leaderFirstRun, race.m_leaderFirstRun) << where;
        ASSERT_EQ(kept.m_course.gateCount, race.m_course.gateCount) << where;
        for (int i = 0; i <= race.m_course.gateCount; ++i) {
            EXPECT_TRUE(kept.m_course.gates[i].x == race.m_course.gates[i].x && kept.m_course.gates[i].y == race.m_course.gates[i].y)
                << where << " gate " << i;
        }
        EXPECT_EQ(std::memcmp(kept.m_course.segments, race.m_course.segments, sizeof race.m_course.segments), 0) << where;
        EXPECT_EQ(std::memcmp(kept.m_course.trees, race.m_course.trees, sizeof race.m_course.trees), 0) << where;
    }

    // The WORLD_CUP screen: names typed, a race length chosen (1 Short,
    // 2 Medium, 3 Full) and "Start World Cup" clicked.
    void StartSeasonOfLength(int length, const std::vector<std::string>& names)
    {
        Doc().m_screen = "WORLD_CUP";
        Doc().m_layoutPending = true;
        Doc().m_option = 0;
        CWorldCupScreen& screen = Enter<CWorldCupScreen>();
        for (size_t row = 0; row < names.size(); ++row)
            Widget(CWorldCupScreen::NameField(static_cast<int>(row))).m_text = names[row];
        const int lengths[] = {CWorldCupScreen::kShort, CWorldCupScreen::kMedium, CWorldCupScreen::kFull};
        if (length != 2)
            ClickOn(screen, lengths[length - 1]);
        ClickOn(screen, CWorldCupScreen::kStart);
        ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
        ASSERT_EQ(Doc().m_worldCup.m_raceLength, length);
    }

    std::string m_lastReadBack;
    int m_readBack = 0;
};

// The game's generator, except that every `period`-th draw gives its largest
// value: a fraction of exactly 1, which the course rules allow (a tree of
// variant 4 or of five tiers, a race one gate longer than its length's range).
std::function<int()> WithTopValues(uint32_t seed, int period)
{
    return [state = seed, count = 0, period]() mutable {
        if (++count % period == 0)
            return tovrel::kRandMax;
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7fff);
    };
}

bool HasTree(const CRace& race, int variant, float tiers)
{
    for (const Tree& t : race.m_course.trees) {
        if (t.variant == variant || t.tiers == tiers)
            return true;
    }
    return false;
}

// Whole seasons of every race length, with and without players, are played
// through their screens, and the season is read back at every point the game
// writes it: the start of the season, each start list, each call of the race
// logic, each player's run on the course, each result list, each second run
// and the standings after each race. (The game's own writes are left out:
// the text is the same, and the disk would make this slow.)
TEST_F(SeasonFile, EverySeasonTheGameKeepsReadsBack)
{
    tovrel::SetPlayerFolder("");
    const struct {
        int length;
        std::vector<std::string> players;
        uint32_t seed;
        int period;
    } seasons[] = {
        {1, {"PIA HOLM"}, 17, 11},
        {2, {}, 23, 7},
        {3, {"ANU VIK", "BO 100%, %41"}, 31, 13},
    };
    // The players' runs in turn, in milliseconds: a missed gate (negative)
    // and a run that took the player a quarter of an hour among them.
    const int runs[] = {31000, -1, 29500, 1000500, 30250, 28000, 33000};
    size_t run = 0;
    bool topTree = false;
    int runsStarted = 0;
    for (const auto& plan : seasons) {
        if (HasFailure())
            return;
        const std::string season = "season of length " + std::to_string(plan.length);
        SCOPED_TRACE(season);
        tovrel::SetRandomSource(WithTopValues(plan.seed, plan.period));
        StartSeasonOfLength(plan.length, plan.players);
        ExpectReadsBack(SeasonPoint::BetweenRaces, "season start");
        for (int k = 1; k <= kCupRaces && !HasFailure(); ++k) {
            const std::string race = "race " + std::to_string(k);
            ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
            ASSERT_EQ(Doc().m_screen, "RACE_INFO") << race;
            ExpectReadsBack(SeasonPoint::InRace, race + " start list");
            topTree = topTree || HasTree(Race(), 4, 5);
            for (int step = 0; Doc().m_screen != "RACE_FINISHED" && !HasFailure(); ++step) {
                ASSERT_LT(step, 500) << race << " does not end";
                const std::string screen = Doc().m_screen;
                const std::string where = race + " run " + std::to_string(Race().m_runNumber) + " " + screen;
                if (screen == "*RACE*") {
                    RunRace();
                    ExpectReadsBack(SeasonPoint::InRace, where);
                    if (Race().m_raceActive) {
                        Race().StartClock();
                        ExpectReadsBack(SeasonPoint::RunStarted, where + " run started");
                        ++runsStarted;
                        const int ms = runs[run++ % (sizeof runs / sizeof runs[0])];
                        FinishPlayerRun(ms < 0 ? 0 : Race().m_racer.m_time + ms, ms < 0);
                    }
                } else if (screen == "RACE_RESULTS") {
                    Enter<CRaceResultsScreen>();
                    ExpectReadsBack(SeasonPoint::InRace, where);
                    ClickOn(Screen<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
                } else if (screen == "FIRST_RUN_FINISHED") {
                    Enter<CFirstRunFinishedScreen>();
                    ClickOn(Screen<CFirstRunFinishedScreen>(), CFirstRunFinishedScreen::kSecondRun);
                    if (Doc().m_screen == "RACE_INFO") {
                        ExpectReadsBack(SeasonPoint::InRace, where + " second run");
                        topTree = topTree || HasTree(Race(), 4, 5);
                    }
                } else if (screen == "RACE_INFO") {
                    Enter<CRaceInfoScreen>();
                    ClickOn(Screen<CRaceInfoScreen>(), CRaceInfoScreen::kStart);
                } else if (screen == "RACE_VICTORY") {
                    ClickOn(Enter<CRaceVictoryScreen>(), CRaceVictoryScreen::kContinue);
                } else {
                    FAIL() << where << ": a screen the race does not pass";
                }
            }
            Enter<CRaceFinishedScreen>();
            ClickOn(Screen<CRaceFinishedScreen>(), CRaceFinishedScreen::kContinue);
            if (k < kCupRaces)
                ExpectReadsBack(SeasonPoint::BetweenRaces, race + " standings");
        }
        EXPECT_EQ(Doc().m_worldCup.m_currentRace, kCupRaces + 1);
    }
    // The drive went where it was meant to.
    EXPECT_TRUE(topTree) << "no course with a tree of variant 4 or five tiers";
    EXPECT_GT(runsStarted, 30);
    EXPECT_GT(m_readBack, 200);
}

// Courses of every race length, generated now and then with the largest
// value of the generator, are kept with a race under way and read back to
// the last bit; a season kept on such a course is taken up where it stood.
TEST_F(SeasonFile, RaceCoursesOfEveryLengthReadBack)
{
    StartSeason({"PIA HOLM"});
    StartNextRace();
    ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    CRace& race = Race();
    int variantFour = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        tovrel::SetRandomSource(WithTopValues(seed * 7919, 5 + static_cast<int>(seed % 9)));
        for (int gates : {10, 15, 20, 25, 30, 40}) {
            const std::string where = "seed " + std::to_string(seed) + ", " + std::to_string(gates) + " gates";
            ASSERT_TRUE(race.SetGateCount(gates));
            race.GenerateProfile();
            race.GenerateGates();
            race.GenerateTrees();
            ExpectReadsBack(SeasonPoint::InRace, where);
            variantFour += HasTree(race, 4, -1);
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(variantFour, 0);

    // Every tree drawn with a fraction of 1: all of variant 4 and five tiers.
    tovrel::SetRandomSource([] { return tovrel::kRandMax; });
    race.GenerateTrees();
    tovrel::SetRandomSource({});
    ASSERT_EQ(race.m_course.trees[0].variant, 4);
    Doc().SaveSeason(SeasonPoint::InRace);
    const Tree tree = race.m_course.trees[0];
    Restart();
    EXPECT_EQ(Doc().m_screen, "RACE_INFO") << "the season is taken up on the course it stood on";
    EXPECT_EQ(std::memcmp(&Race().m_course.trees[0], &tree, sizeof tree), 0);
}

TEST_F(SeasonFile, RoundTripKeepsEverythingTheSeasonHolds)
{
    StartSeason({"PIA HOLM", "BO 100%, %41"});
    PlayCupRace({30000, 29000, 31000, 28000});
    // Into race 2, first run done and the second run set up.
    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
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
    for (int i = 0; i <= a.m_course.gateCount; ++i) {
        EXPECT_EQ(b.m_course.gates[i].x, a.m_course.gates[i].x) << i;
        EXPECT_EQ(b.m_course.gates[i].y, a.m_course.gates[i].y) << i;
    }
    EXPECT_EQ(b.m_course.segments[77].length, a.m_course.segments[77].length);
    EXPECT_EQ(b.m_course.trees[150].x, a.m_course.trees[150].x);
    EXPECT_EQ(b.m_bestTime, a.m_bestTime);
    EXPECT_EQ(b.m_venue, "Sestriere, Italy");
}

// A name typed with letters beyond A-Z is kept in the season and its
// results as it was typed, and so is what an earlier version wrote.
TEST_F(SeasonFile, NamesBeyondAsciiReadBackTheSame)
{
    const std::string name = "ŽAN ČERNE-STRAß É";
    StartSeason({name});
    PlayCupRace({20000, 20000});
    const std::string text = Snapshot(SeasonPoint::BetweenRaces);
    CTovrelDoc copy;
    bool inRace = true;
    std::string why;
    ASSERT_TRUE(ParseSeason(text, copy, inRace, why)) << why;
    bool found = false;
    for (int s = 1; s <= copy.m_worldCup.m_fieldSize; ++s)
        found = found || (copy.m_race.m_field[s].m_isPlayer && DisplayName(copy.m_race.m_field[s]).find("ČERNE-STRAß É") != std::string::npos);
    EXPECT_TRUE(found) << "the player's name in the field";
    bool inResults = false;
    for (int i = 1; i <= copy.m_worldCup.m_races[1].m_entryCount; ++i)
        inResults = inResults || copy.m_worldCup.m_races[1].m_entries[i].m_fullName.find("ŽAN") != std::string::npos;
    EXPECT_TRUE(inResults) << "the player's name in the first race's results";
    EXPECT_EQ(SeasonText(copy, SeasonPoint::BetweenRaces), text);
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
    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
    Enter<CRaceInfoScreen>();
    ClickOn(Screen<CRaceInfoScreen>(), CRaceInfoScreen::kStart);
    RunRace();
    ASSERT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
    Enter<CFirstRunFinishedScreen>();
    const std::string leader = Widget(CResultListScreen::NameCell(0)).m_text;
    const int gates = Race().m_course.gateCount;

    Restart();
    ASSERT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
    Enter<CFirstRunFinishedScreen>();
    EXPECT_EQ(Widget(CResultListScreen::NameCell(0)).m_text, leader);
    EXPECT_EQ(Race().m_course.gateCount, gates);
    ClickOn(Screen<CFirstRunFinishedScreen>(), CFirstRunFinishedScreen::kSecondRun);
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
    Enter<CRaceInfoScreen>();
    ClickOn(Screen<CRaceInfoScreen>(), CRaceInfoScreen::kStart);
    RunRace();
    EXPECT_FALSE(Race().m_raceActive);
    EXPECT_EQ(Doc().m_screen, "FIRST_RUN_FINISHED");
}

TEST_F(SeasonFile, EveryWayOutOfTheSeasonClearsIt)
{
    const auto quitOnStandings = [this] {
        ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kQuitWorldCup);
    };
    const auto quitOnStartList = [this] {
        ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
        Enter<CRaceInfoScreen>();
        ClickOn(Screen<CRaceInfoScreen>(), CRaceInfoScreen::kQuit);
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
    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
    Enter<CRaceInfoScreen>();
    ClickOn(Screen<CRaceInfoScreen>(), CRaceInfoScreen::kStart);
    RunRace();
    Enter<CFirstRunFinishedScreen>();
    ClickOn(Screen<CFirstRunFinishedScreen>(), CFirstRunFinishedScreen::kQuit);
    EXPECT_EQ(Doc().m_screen, "MAIN");
    EXPECT_FALSE(modes_test::Exists(SeasonPath()));
}

// A season file that is not whole and ours is refused without touching the
// document, and "World Cup" starts a new season as it always did.
TEST_F(SeasonFile, DamagedFilesAreRefusedWhole)
{
    StartSeason({"PIA HOLM"});
    PlayCupRace({30000, 29000});
    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
    const std::string good = Snapshot(SeasonPoint::InRace);

    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    // A whole line of the file replaced: the line that starts with `head`.
    auto lineReplaced = [&](const std::string& head, const std::string& line) {
        std::string text = good;
        const size_t at = text.find("\n" + head);
        EXPECT_NE(at, std::string::npos) << head;
        if (at != std::string::npos)
            text.replace(at + 1, text.find('\n', at + 1) - at - 1, line);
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
        // Courses a course file could not bring in either.
        {"pole far beside the slope", lineReplaced("gate 2 ", "gate 2 500 -12")},
        {"gate above the one before", lineReplaced("gate 2 ", "gate 2 0 5")},
        {"slope steeper than any run", lineReplaced("segment 1 ", "segment 1 60 10 3 0.5 0.5 0.5")},
        {"tree of no picture", lineReplaced("tree 0 ", "tree 0 20 -100 3 10 5 5 5")},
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

// A season as the game has kept it for players since the format began
// ("tovrel-season 1"): it is taken up, and written again byte for byte.
TEST_F(SeasonFile, SeasonKeptByAnEarlierGameStillLoads)
{
    const std::string kept =
        "tovrel-season 1\n"
        "cup 3 2 2\n"
        "race 1 1 3 =Park%20City,%20USA\n"
        "entry 1 0 1 =F001%20R001 =50.72\n"
        "entry 2 0 2 =F002%20R002 =+0.57\n"
        "entry 3 1 3 =PIA%20HOLM =+8.28\n"
        "race 2 0 0 =Sestriere,%20Italy\n"
        "race 3 0 0 =Kranjska%20Gora,%20Slovenia\n"
        "race 4 0 0 =Chamonix,%20France\n"
        "race 5 0 0 =Wengen,%20Switzerland\n"
        "race 6 0 0 =Kitzbuehel,%20Austria\n"
        "race 7 0 0 =Schladming,%20Austria\n"
        "race 8 0 0 =Yongpjong,%20Korea\n"
        "race 9 0 0 =Shigakogen,%20Japan\n"
        "race 10 0 0 =Lillehammer,%20Norway\n"
        "field 3 1 0 1 999999 999999 999999 =\n"
        "racer 1 2 50720 100 0 67 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0.600000024 0 0 0 0 0 0 0 0 "
            "=F001 =R001\n"
        "racer 2 2 51298 80 0 34 3 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0.600000024 0 0 0 0 0 0 "
            "=F002 =R002\n"
        "racer 3 2 59000 60 1 0 1 3 51 0.488924831 0.0850184634 0.229090258 0.0747276247 "
            "0.237348557 0.590459943 0.529557228 0.0425183885 0.23447372 0.393359214 0.509451628 "
            "0.073390916 0.299954236 0.172399059 0.565923035 0 0 0.600000024 0.591155767 0.32176277 "
            "0.507748663 0.204004034 0.00748924259 0.511337638 =PIA =HOLM\n"
        "end\n";
    tovrel::test::WriteBytes(SeasonPath(), kept);
    Restart();
    EXPECT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    EXPECT_EQ(Doc().m_worldCup.m_currentRace, 2);
    EXPECT_EQ(Doc().m_worldCup.m_races[1].m_entries[3].m_fullName, "PIA HOLM");
    EXPECT_EQ(Race().m_field[3].m_colors[0][0], 0.488924831f);
    EXPECT_EQ(Snapshot(SeasonPoint::BetweenRaces), kept);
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
