// Shared by the roster, Single Race and World Cup tests: rosters in the
// test's data/ folder, a field set up by hand, and the screens of a race
// walked from the start list to the final results the way a player clicks
// through them, with the player's 3D runs ended as EndRun books them.
#pragma once

#include <cstdio>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "modes_screen_support.h"
#include "race_support.h"
#include "screens/Standings.h"
#include "screens/Victory.h"
#include "screens/RaceEntry.h"
#include "screens/RaceScreens.h"
#include "modes/RaceMode.h"

namespace race_modes_test {

inline std::string RosterFixture(const std::string& name)
{
    return std::string(TOVREL_FIXTURES_DIR) + "/rosters/" + name;
}

// Surname of roster line n (1-based) as WriteRoster writes it: "R001" ...
inline std::string RosterSurname(int line)
{
    char text[16];
    std::snprintf(text, sizeof text, "R%03d", line);
    return text;
}

// A roster of `count` racers, line n "R00n,F00n,rating", closed by the END
// line. Ratings fall from 100 down the file unless one rating is given.
inline void WriteRoster(const std::string& path, int count, int rating = -1)
{
    std::ofstream out(path, std::ios::binary);
    for (int n = 1; n <= count; ++n) {
        const int r = rating >= 0 ? rating : 100 - (n * 100) / (count + 1);
        out << RosterSurname(n) << ",F" << RosterSurname(n).substr(1) << "," << r << "\n";
    }
    out << "END,,00\n";
}

// The name field of each player row, top row first (both mode screens).
inline int NameField(int row) { return CPlayerRowsScreen::NameField(row); }

// One racer of a field set up by hand.
struct Entry {
    const char* first;
    const char* surname;
    bool player;
    int time;       // total of the runs done
    int runsDone;
    int rating;
};

inline std::string DisplayName(const CRacer& racer) { return racer.m_firstName + " " + racer.m_surname; }

class RaceFlowTest : public modes_test::ScreenTest {
protected:
    // The document seeds the generator from the clock; races here are drawn
    // from a fixed seed, so a failure can be replayed.
    void SetUp() override
    {
        ScreenTest::SetUp();
        tovrel::SeedRandom(4711);
    }

    CRace& Race() { return Doc().m_race; }

    // Field slots 1.. in the order given; a race of run `runNumber` on a plain
    // course, prepared as StartRace leaves it.
    void SetField(const std::vector<Entry>& entries, int runNumber = 1, int mode = 2)
    {
        CRace& race = Race();
        SetRaceMode(race, mode);
        race.m_runNumber = runNumber;
        race_test::PlainCourse(race, 10);
        race.PrepareRace();
        Doc().m_listTop = 1;
        race.m_racerCount = static_cast<int>(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            CRacer& r = race.m_field[i + 1];
            r = CRacer();
            r.m_firstName = entries[i].first;
            r.m_surname = entries[i].surname;
            r.m_isPlayer = entries[i].player;
            r.m_time = entries[i].time;
            r.m_runsDone = entries[i].runsDone;
            r.m_rating = entries[i].rating;
            r.m_startNumber = static_cast<int>(i + 1);
            r.m_entrant = static_cast<int>(i + 1);
        }
    }

    // The pending layout of screen T, as the next repaint runs it (the
    // test may have set the race up under another screen's name): its
    // widgets are then the ones shown (Widget), to click with ClickOn.
    template <class T>
    T& Enter()
    {
        T& screen = Screen<T>();
        EXPECT_TRUE(Doc().m_layoutPending) << Doc().m_screen;
        Doc().m_screen = screen.Name();
        Frame();
        EXPECT_FALSE(Doc().m_layoutPending) << Doc().m_screen;
        return screen;
    }

    // The "*RACE*" logic; stopping the music for a 3D run must not make the
    // next layout draw a track (and a random number) in these tests.
    void RunRace()
    {
        // The machine runs one of its own; this one (it keeps no state)
        // runs without the layouts the machine would add in the same frame.
        CRaceDispatch(Screens()).Handle();
        Doc().m_musicOn = true;
    }

    // The end of the player's 3D run: `total` is the clock at the finish,
    // which in a second run goes on from the first run's time.
    void FinishPlayerRun(int total, bool disqualified = false)
    {
        CRace& race = Race();
        race.m_waitingForStart = false;
        race.m_finishTime = total;
        race.m_disqualified = disqualified;
        race.EndRun();
    }

    // From RACE_INFO or "*RACE*" on, every button that carries the race on
    // is clicked until it ends on RACE_FINISHED or RACE_VICTORY. The player
    // runs take `playerRuns` in turn (milliseconds of that run; negative:
    // a missed gate). Returns the screens passed through.
    std::vector<std::string> PlayRace(std::deque<int> playerRuns = {})
    {
        std::vector<std::string> screens;
        for (int step = 0; step < 2000; ++step) {
            CRace& race = Race();
            const std::string screen = Doc().m_screen;
            screens.push_back(screen);
            if (screen == "*RACE*") {
                RunRace();
                if (race.m_raceActive) {
                    if (playerRuns.empty()) {
                        ADD_FAILURE() << "a player's run that the test did not plan";
                        return screens;
                    }
                    const int run = playerRuns.front();
                    playerRuns.pop_front();
                    FinishPlayerRun(run < 0 ? 0 : race.m_racer.m_time + run, run < 0);
                }
            } else if (screen == "RACE_RESULTS") {
                ClickOn(Enter<CRaceResultsScreen>(), CRaceResultsScreen::kContinue);
            } else if (screen == "FIRST_RUN_FINISHED") {
                ClickOn(Enter<CFirstRunFinishedScreen>(), CFirstRunFinishedScreen::kSecondRun);
            } else if (screen == "RACE_INFO") {
                ClickOn(Enter<CRaceInfoScreen>(), CRaceInfoScreen::kStart);
            } else {
                EXPECT_TRUE(playerRuns.empty()) << "player runs left over";
                return screens;
            }
        }
        ADD_FAILURE() << "the race did not come to an end";
        return screens;
    }

    // The SINGLE_RACE screen, names typed into the player rows (the rest
    // left empty) and "Start Race" clicked.
    void StartSingleRace(const std::vector<std::string>& names, const std::vector<int>& clicks = {})
    {
        Doc().m_screen = "SINGLE_RACE";
        Doc().m_layoutPending = true;
        Doc().m_option = 0;
        SetRaceMode(Doc().m_race, 0);
        CSingleRaceScreen& screen = Enter<CSingleRaceScreen>();
        // Rows not given are left empty, whatever names the screen kept.
        for (int row = 0; row < 8; ++row)
            screen.Widget(NameField(row)).m_text = row < static_cast<int>(names.size()) ? names[row] : std::string();
        for (int k : clicks)
            ClickOn(screen, k);
        ClickOn(screen, CSingleRaceScreen::kStart);
        // With no name typed the screen asks first; the race is watched.
        if (screen.AskingNoPlayer())
            ClickOn(screen, CSingleRaceScreen::kNoPlayerYes);
        ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    }

    // The WORLD_CUP screen, names typed, "Start World Cup" clicked.
    void StartSeason(const std::vector<std::string>& names)
    {
        Doc().m_screen = "WORLD_CUP";
        Doc().m_layoutPending = true;
        Doc().m_option = 0;
        CWorldCupScreen& screen = Enter<CWorldCupScreen>();
        for (int row = 0; row < 8; ++row)
            screen.Widget(NameField(row)).m_text = row < static_cast<int>(names.size()) ? names[row] : std::string();
        ClickOn(screen, CWorldCupScreen::kStart);
        ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    }

    // One World Cup race from WORLD_CUP_MAIN to the screen FinishCupRace
    // chose; returns the screens the race itself passed through.
    std::vector<std::string> PlayCupRace(std::deque<int> playerRuns = {})
    {
        ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
        EXPECT_EQ(Doc().m_screen, "RACE_INFO");
        std::vector<std::string> screens = PlayRace(playerRuns);
        if (Doc().m_screen == "RACE_VICTORY")
            ClickOn(Enter<CRaceVictoryScreen>(), CRaceVictoryScreen::kContinue);
        EXPECT_EQ(Doc().m_screen, "RACE_FINISHED");
        ClickOn(Enter<CRaceFinishedScreen>(), CRaceFinishedScreen::kContinue);
        return screens;
    }
};

} // namespace race_modes_test
