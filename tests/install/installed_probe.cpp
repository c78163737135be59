// The game as installed, played through its real view: this program is
// copied into <prefix>/bin beside the installed executable and started the
// way the game starts (folder search from the executable's place, player's
// folder from HOME or XDG_DATA_HOME), from another working folder. The
// script installed_game.sh runs its steps one process at a time, so a
// restart is a real restart, and checks the files they leave.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AutopilotHands.h"
#include "screens/MainMenu.h"
#include "screens/TimeRun.h"
#include "Driver.h"
#include "TickClock.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::VenueButton;

constexpr int kSolden = 1;

const char* const kName = "INSTALL PROBE";

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("TOVREL_INSTALLED_PROBE"))
            GTEST_SKIP() << "run by installed_game.sh from an installed prefix";
        DriverOptions options;
        options.realStartUp = true;
        options.smallView = true;  // drawn, never read back: the small window is quicker
        m_game = std::make_unique<Driver>(options);
        ASSERT_TRUE(m_game->Ok());
    }

    // Name, Solden, "Start Race": the info screen with Solden's table.
    void OpenSolden()
    {
        Driver& game = *m_game;
        ASSERT_TRUE(game.ClickText("Time Run"));
        ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
        game.Type(kName);
        ASSERT_TRUE(game.ClickText(VenueButton(kSolden)));
        ASSERT_TRUE(game.ClickText("Start Race"));
        ASSERT_EQ(game.Doc().m_screen, "TIME_RUN_INFO");
        ASSERT_EQ(game.Widget(CTimeRunInfoScreen::kVenue).m_text, VenueButton(kSolden)) << "the shipped course was found";
    }

    // The table row holding the probe's name, 0 when there is none.
    int ProbeRow()
    {
        for (int k = 1; k <= 10; ++k) {
            if (m_game->Widget(CTimeRunInfoScreen::RowName(k)).m_text == kName)
                return k;
        }
        return 0;
    }

    std::unique_ptr<Driver> m_game;
};

// A good run enters Solden's table and is saved where the player's files go.
TEST_F(InstalledGame, TimeRunBestTime)
{
    Driver& game = *m_game;
    ASSERT_NO_FATAL_FAILURE(OpenSolden());
    ASSERT_EQ(ProbeRow(), 0) << "a fresh player has the shipped table";

    tovrel::test::TickClock clock;
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    game.Key(13);
    const CRace& race = game.Doc().m_race;
    tovrel::test::SkiWithMouse(game, 6000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
    ASSERT_FALSE(race.m_raceActive);
    ASSERT_FALSE(race.m_disqualified);
    game.Paint();
    ASSERT_EQ(game.Doc().m_screen, "TIME_RUN_INFO");
    const int row = ProbeRow();
    ASSERT_GT(row, 0) << "the autopilot's run beats the lower rows";
    std::printf("best time %s in row %d, saved to %s\n", CRace::FormatTime(race.m_finishTime).c_str(), row,
                race.m_timeRun.m_recordFile.c_str());

    // Still there on the way back in, in this session.
    ASSERT_TRUE(game.ClickText("Quit Time Run"));
    ASSERT_NO_FATAL_FAILURE(OpenSolden());
    EXPECT_EQ(ProbeRow(), row);
}

// After a restart the table shows the time won before it.
TEST_F(InstalledGame, BestTimeKept)
{
    ASSERT_NO_FATAL_FAILURE(OpenSolden());
    EXPECT_GT(ProbeRow(), 0);
}

// Training saves its generated course with the player's files.
TEST_F(InstalledGame, TrainingCourse)
{
    Driver& game = *m_game;
    ASSERT_TRUE(game.ClickText("Training"));
    ASSERT_TRUE(game.ClickText("Start Training"));
    EXPECT_TRUE(game.Doc().m_race.m_raceActive);
    game.Key(27);
    game.Paint();
    EXPECT_EQ(game.Doc().m_screen, "TRAINING");
}

// The installed game finds its catalogues in <prefix>/share/locale and its
// titles in each language, and speaks the desktop's language without that
// locale on the machine.
TEST_F(InstalledGame, SpeaksTheDesktopsLanguage)
{
    m_game.reset();
    DriverOptions options;
    options.realStartUp = true;
    options.smallView = true;
    options.desktopLocale = "it_IT.UTF-8";
    m_game = std::make_unique<Driver>(options);
    ASSERT_TRUE(m_game->Ok());
    EXPECT_EQ(m_game->Widget(CMainScreen::kSingleRace).m_text, "Gara singola");
    ASSERT_TRUE(m_game->ClickText("Allenamento"));
    EXPECT_EQ(m_game->Doc().m_screen, "TRAINING");
}

} // namespace
