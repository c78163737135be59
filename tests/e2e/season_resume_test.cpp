// A World Cup season outlives the game: the real view is closed while a
// player is on the course, and a new game started on the same player folder
// takes the season up where it stood, with that run counted as not finished.
#include <gtest/gtest.h>

#include <string>

#include "files/PlayerFiles.h"
#include "race/GameClock.h"
#include "race/GameRandom.h"
#include "race_play.h"

namespace {

using namespace race_play;

// Both games on one player folder, as two starts of the game by one player.
DriverOptions OnPlayerFolder(const tovrel::test::TempDir& folder)
{
    DriverOptions options = SmallView(WithRoster(6));
    options.playerFolder = folder.Path();
    return options;
}

// Enter writes the season (the run is on the course) before the race clock
// is read: however slow the disk, it never costs the player time.
TEST(SeasonResume, TheSeasonIsOnDiskBeforeTheClockStarts)
{
    const tovrel::test::TempDir folder;
    Driver game(OnPlayerFolder(folder));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(2024);
    CTovrelDoc& doc = game.Doc();
    StartSeason(game, {"IDA HOLM"});
    ASSERT_TRUE(game.ClickText("Start Next Race"));
    ASSERT_TRUE(game.ClickText("Start Race"));
    while (!doc.m_race.m_raceActive && doc.m_screen == "RACE_RESULTS")
        ASSERT_TRUE(game.ClickText("Continue Race"));
    ASSERT_TRUE(doc.m_race.m_raceActive);

    const std::string path = tovrel::PlayerFile("worldcup-season.txt");
    const std::string waiting = tovrel::test::ReadBytes(path);
    ASSERT_FALSE(waiting.empty());
    std::string atClockStart;
    bool read = false;
    tovrel::SetClockSource([&] {
        if (!read)
            atClockStart = tovrel::test::ReadBytes(path);
        read = true;
        return tovrel::TimeStamp{5000, 0};
    });
    game.Key(13);
    tovrel::SetClockSource({});
    const std::string started = tovrel::test::ReadBytes(path);
    ASSERT_TRUE(read) << "Enter started the clock";
    EXPECT_NE(started, waiting) << "the run on the course was written";
    EXPECT_EQ(atClockStart, started) << "written before the clock was read";
    doc.m_race.m_raceActive = false;
}

TEST(SeasonResume, GameClosedDuringAPlayersRunGoesOnWithThatRunNotFinished)
{
    const tovrel::test::TempDir folder;
    const std::string player = "IDA HOLM";
    int playerSlot = 0;
    std::string firstName;
    {
        Driver game(OnPlayerFolder(folder));
        ASSERT_TRUE(game.Ok());
        tovrel::SeedRandom(2024);
        CTovrelDoc& doc = game.Doc();
        const CRace& race = doc.m_race;
        StartSeason(game, {player});
        ASSERT_TRUE(game.ClickText("Start Next Race"));
        ASSERT_TRUE(game.ClickText("Start Race"));
        while (!race.m_raceActive && doc.m_screen == "RACE_RESULTS")
            ASSERT_TRUE(game.ClickText("Continue Race"));
        ASSERT_TRUE(race.m_raceActive);
        playerSlot = race.m_currentRacer;
        firstName = NameOf(race.m_field[1]);

        // Enter, a stretch of skiing, and the window goes away mid-run.
        TickClock clock;
        game.Key(13);
        tovrel::test::SkiWithMouse(game, 40, [] { return false; }, [&] { clock.Advance(); });
        ASSERT_TRUE(race.m_raceActive);
    }

    Driver game(OnPlayerFolder(folder));
    ASSERT_TRUE(game.Ok());
    tovrel::SeedRandom(2025);
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    ASSERT_TRUE(game.ClickText("World Cup"));
    ASSERT_EQ(doc.m_screen, "RACE_INFO") << "the race under way is taken up again";
    EXPECT_EQ(game.Widget(CRaceInfoScreen::NameCell(0)).m_text, firstName);
    EXPECT_EQ(race.m_field[playerSlot].m_time, kNoTime);
    EXPECT_EQ(race.m_field[playerSlot].m_runsDone, 1);

    // The rest of the field skis the first run; the player does not again.
    TickClock clock;
    const std::vector<Turn> turns = PlayRun(game, clock);
    EXPECT_TRUE(turns.empty());
    ASSERT_EQ(doc.m_screen, "FIRST_RUN_FINISHED");
    int playerRows = 0;
    for (const Row& row : RowsOnScreen(game)) {
        if (row.name == player) {
            playerRows += 1;
            EXPECT_EQ(row.value, "DNF");
        }
    }
    EXPECT_EQ(playerRows, 1);

    // "Quit Race" abandons the season: the next "World Cup" starts anew.
    ASSERT_TRUE(game.ClickText("Quit Race"));
    ASSERT_TRUE(game.ClickText("World Cup"));
    EXPECT_EQ(doc.m_screen, "WORLD_CUP");
}

} // namespace
