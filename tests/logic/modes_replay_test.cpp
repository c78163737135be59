// Watching a run again: the replay race skis the tape of the player's run
// tick for tick to the place and time the run ended, with the ghost that
// skied beside it, and books nothing; pause, half speed and restart only
// change when its ticks come.
#include <memory>
#include <vector>

#include "Autopilot.h"
#include "modes/Ghost.h"
#include "modes/Replay.h"
#include "modes_timerun_support.h"
#include "race/GameRandom.h"
#include "race_support.h"
#include "modes/RaceMode.h"

namespace {

using modes_test::CopyFile;
using modes_test::RecordFixture;
using modes_test::Slurp;
using modes_test::TimeRunScreen;

// Where a race stands after a tick: everything the picture and the judging
// read. Compared exactly: the same code on the same inputs.
struct Moment {
    float x, y, heading, speed;
    int gate, phase;
    float ghostX, ghostY;
    bool operator==(const Moment& o) const
    {
        return x == o.x && y == o.y && heading == o.heading && speed == o.speed && gate == o.gate &&
               phase == o.phase && ghostX == o.ghostX && ghostY == o.ghostY;
    }
};

Moment At(const CRace& race)
{
    const CRace* ghost = race.m_ghost ? race.m_ghost->Shown() : nullptr;
    return {race.m_posX, race.m_posY, race.m_heading, race.m_speed, race.m_currentGate, race.m_phase,
            ghost ? ghost->m_posX : 0.0f, ghost ? ghost->m_posY : 0.0f};
}

// Tick of the first difference, or -1; a length difference counts at the
// shorter end.
int FirstDifference(const std::vector<Moment>& a, const std::vector<Moment>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (!(a[i] == b[i]))
            return static_cast<int>(i);
    }
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

// Ticks the replay until its run is over; the moments after each tick that moved.
std::vector<Moment> Watch(CReplay& replay, race_test::FakeClock& clock)
{
    std::vector<Moment> seen;
    for (int guard = 0; replay.Race()->m_raceActive && guard < 20000; ++guard) {
        // The wall clock runs wild: the replay reads the run's clock only.
        clock.Advance(977);
        if (replay.Tick())
            seen.push_back(At(*replay.Race()));
    }
    return seen;
}

class WatchAgain : public TimeRunScreen {
protected:
    void SetUp() override
    {
        TimeRunScreen::SetUp();
        CopyFile(RecordFixture("empty.rec"), "data/wengen.rec");
        EnterInfo("ANN");
    }

    // "Start Time Run", Enter and the autopilot's run, with a Space press at
    // tick brakeAt (0: none) and a timer that does not keep strict time.
    std::vector<Moment> Ski(int brakeAt)
    {
        ClickInfo(I::kStart);
        CRace& race = Doc().m_race;
        EXPECT_TRUE(race.m_raceActive);
        race.StartClock();
        CAutopilot pilot;
        std::vector<Moment> run;
        while (race.m_raceActive && run.size() < 5000) {
            const bool space = pilot.WantsSpace(race) || static_cast<int>(run.size()) + 1 == brakeAt;
            const int steer = pilot.ChooseSteer(race);
            clock.Advance(38 + static_cast<long>(run.size() % 7));
            race.Step(steer, space);
            run.push_back(At(race));
        }
        EXPECT_FALSE(race.m_raceActive) << "the run did not end";
        LayOut(Info());
        return run;
    }

    race_test::FakeClock clock;
};

TEST_F(WatchAgain, TimeRunIsWatchedTickForTickWithItsGhostAndBooksNothing)
{
    Ski(0);   // row 1 and the ghost
    const std::vector<Moment> run = Ski(30);
    const CRace& live = Doc().m_race;
    ASSERT_FALSE(live.m_disqualified);
    ASSERT_EQ(live.m_timeRun.m_entries[2].m_time, live.m_finishTime) << "the slower run takes row 2";
    ASSERT_TRUE(live.m_tape.ended);
    ASSERT_FALSE(live.m_tape.ghostInputs.empty());
    ASSERT_NE(run.front().ghostY, 0.0f) << "the ghost skied beside the run";

    const std::string table = Slurp(PlayerData("wengen.rec"));
    const std::string ghost = Slurp(PlayerData("wengen.ghost"));
    const std::string timeText = live.m_timeText;
    const int32_t finish = live.m_finishTime;

    CReplay replay;
    ASSERT_TRUE(replay.Start(live));
    EXPECT_EQ(replay.Race()->m_replayNote, "Replay");
    EXPECT_EQ(FirstDifference(Watch(replay, clock), run), -1);
    const CRace& shown = *replay.Race();
    EXPECT_EQ(shown.m_finishTime, finish);
    EXPECT_EQ(shown.m_timeText, timeText) << "the time and place the run showed";
    EXPECT_EQ(shown.m_replayNote, "Replay over: R to watch again, Escape to go back");

    // Watched again from the start, to the same end.
    replay.Restart();
    EXPECT_EQ(FirstDifference(Watch(replay, clock), run), -1);
    replay.Stop();

    EXPECT_EQ(Slurp(PlayerData("wengen.rec")), table);
    EXPECT_EQ(Slurp(PlayerData("wengen.ghost")), ghost);
    EXPECT_EQ(live.m_timeRun.m_entries[2].m_time, finish);
    EXPECT_EQ(live.m_timeRun.m_entries[3].m_time, kNoTime);
    EXPECT_EQ(live.m_finishTime, finish);
}

TEST_F(WatchAgain, PauseAndHalfSpeedOnlyChangeWhenTicksCome)
{
    const std::vector<Moment> run = Ski(0);
    CReplay replay;
    ASSERT_TRUE(replay.Start(Doc().m_race));
    std::vector<Moment> seen;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(replay.Tick());
        seen.push_back(At(*replay.Race()));
    }

    replay.TogglePause();
    EXPECT_EQ(replay.Race()->m_replayNote, "Replay paused");
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(replay.Tick());
    EXPECT_TRUE(At(*replay.Race()) == seen.back());
    replay.TogglePause();

    replay.ToggleHalfSpeed();
    EXPECT_EQ(replay.Race()->m_replayNote, "Replay 1/2 speed");
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        if (replay.Tick()) {
            ++moved;
            seen.push_back(At(*replay.Race()));
        }
    }
    EXPECT_EQ(moved, 10);
    replay.ToggleHalfSpeed();
    const std::vector<Moment> rest = Watch(replay, clock);
    seen.insert(seen.end(), rest.begin(), rest.end());
    EXPECT_EQ(FirstDifference(seen, run), -1);
}

// A Training run and a player's run in a race: the replay stands where the
// run ended (Training's skier is back at the start by then), at the time and
// placing it showed, and the field is as the run left it.
TEST(WatchAgainRun, EndsWhereTheRunEndedAndLeavesTheFieldAlone)
{
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode == 1 ? "Training" : "Single Race");
        race_test::FakeClock clock;
        tovrel::SeedRandom(4711);
        auto race = std::make_unique<CRace>();
        SetRaceMode(*race, mode);
        race->m_runNumber = 1;
        race->m_trainingSlope = 2;
        race->m_trainingTurns = 2;
        race->GenerateProfile();
        race->SetGateCount(12);
        race->GenerateGates();
        race->GenerateTrees();
        race->m_racerCount = 3;
        race->m_field[1] = race_test::Racer("ONE");
        race->m_field[1].m_time = 30000;
        race->m_field[1].m_runsDone = 1;
        race->m_field[2] = race_test::Racer("TWO");
        race->m_field[3] = race_test::Racer("THREE");
        race->m_currentRacer = 2;
        race->BeginRun(race->m_field[2]);
        race->PrepareRace();
        race->m_raceActive = true;
        clock.Set(0);
        race->StartClock();

        CAutopilot pilot;
        std::vector<Moment> run;
        Moment end{};
        while (race->m_raceActive && !race->m_waitingForStart && run.size() < 5000) {
            const bool space = pilot.WantsSpace(*race);
            const int steer = pilot.ChooseSteer(*race);
            end = At(*race);
            clock.Advance(41 + static_cast<long>(run.size() % 3));
            race->Step(steer, space);
            run.push_back(At(*race));
        }
        ASSERT_TRUE(race->m_tape.ended);
        if (mode == 1) {
            // Training begins the next run at once: the last moment is the
            // skier back at the start, which the replay does not do.
            ASSERT_TRUE(race->m_waitingForStart);
            run.back() = end;
            run.pop_back();
        }
        const std::vector<CRacer> field(race->m_field, race->m_field + 4);

        // The draws the game makes next, had nobody watched.
        tovrel::SeedRandom(99);
        std::vector<int> unwatched;
        for (int k = 0; k < 8; ++k)
            unwatched.push_back(tovrel::Rand());
        tovrel::SeedRandom(99);

        CReplay replay;
        ASSERT_TRUE(replay.Start(*race));
        std::vector<Moment> seen = Watch(replay, clock);
        replay.Restart();
        Watch(replay, clock);
        std::vector<int> afterwards;
        for (int k = 0; k < 8; ++k)
            afterwards.push_back(tovrel::Rand());
        EXPECT_EQ(afterwards, unwatched) << "watching the run changed the racers' draws to come";
        if (mode == 1) {
            ASSERT_FALSE(seen.empty());
            seen.pop_back();   // the stop that ended the run, before Training starts anew
        }
        ASSERT_GT(run.size(), 100u);
        EXPECT_EQ(FirstDifference(seen, run), -1);
        EXPECT_FALSE(replay.Race()->m_waitingForStart) << "the replay stands where the run ended";
        EXPECT_EQ(replay.Race()->m_finishTime, race->m_finishTime);
        if (mode == 2) {
            EXPECT_EQ(replay.Race()->m_timeText, race->m_timeText);
        }
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(race->m_field[i].m_time, field[i].m_time);
            EXPECT_EQ(race->m_field[i].m_runsDone, field[i].m_runsDone);
        }
    }
}

// No replay without a whole run on the tape: none skied yet, one still under
// way, one whose steering cannot be kept, or one of a course since replaced.
TEST(WatchAgainRun, IsOfferedOnlyForAWholeRunOfThisCourse)
{
    race_test::FakeClock clock;
    struct Case {
        const char* name;
        void (*before)(CRace&);
    } cases[] = {
        {"nothing skied", [](CRace&) {}},
        {"under way", [](CRace& r) { r.StartClock(); r.Step(0); }},
        {"steering of no direction", [](CRace& r) {
             r.StartClock();
             r.Step(7);
             for (int i = 0; i < 5000 && r.m_raceActive && !r.m_waitingForStart; ++i) r.Step(0);
         }},
        {"course replaced", [](CRace& r) {
             r.StartClock();
             for (int i = 0; i < 5000 && r.m_raceActive && !r.m_waitingForStart; ++i) r.Step(0);
             r.PrepareRace();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto race = std::make_unique<CRace>();
        SetRaceMode(*race, 1);
        race->m_runNumber = 1;
        race_test::PlainCourse(*race, 5);
        race->BeginRun(race_test::Racer());
        race->PrepareRace();
        race->m_raceActive = true;
        c.before(*race);
        EXPECT_EQ(MakeReplayRace(*race), nullptr);
    }
}

} // namespace
