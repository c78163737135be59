// Cost of a Single Race without a window, in two parts:
//   - "*RACE*" computing a whole first run of a full field (199 computer
//     racers, a 39-gate course) in one call, repeated: median and worst call
//     (target: under 1 ms, so the frame that runs it is not held up);
//   - 200 whole Full races, both runs, with one player in the shipped
//     roster's field, the player's runs skied by the autopilot on game time
//     and nothing drawn: ticks per second of the race loop and the time of
//     a race.
// Prints the figures; not a test. Runs in the built game folder, whose
// roster it reads.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "Courses.h"
#include "modes/Roster.h"
#include "race/GameRandom.h"
#include "screens/RaceScreens.h"
#include "screens/Screens.h"
#include "session/TovrelDoc.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

void FirstRunOfFullField()
{
    CTovrelDoc doc;
    doc.m_musicOn = true;  // no mixer here: the screens must not start a track
    CScreens screens(doc);
    CRaceDispatch dispatch(screens);
    CRace& race = doc.m_race;
    tovrel::SeedRandom(1999);
    GenerateCourse(race, 2, 2, 2, 39);
    race.m_racerCount = kLastFieldSlot;
    for (int s = 1; s <= race.m_racerCount; ++s) {
        CRacer& racer = race.m_field[s];
        racer.m_firstName = "Racer";
        racer.m_surname = std::to_string(s);
        racer.m_rating = 99 - s % 60;
        racer.m_isPlayer = false;
        racer.m_startNumber = s;
    }

    const int calls = 400;
    std::vector<double> times;
    times.reserve(calls);
    int finished = 0;
    for (int n = 0; n < calls; ++n) {
        for (int s = 1; s <= race.m_racerCount; ++s) {
            race.m_field[s].m_runsDone = 0;
            race.m_field[s].m_time = 0;
        }
        race.m_runNumber = 1;
        race.PrepareRace();
        doc.m_screen = "*RACE*";
        const auto begin = Clock::now();
        dispatch.Handle();
        times.push_back(Millis(begin, Clock::now()));
        if (doc.m_screen != "FIRST_RUN_FINISHED") {
            std::printf("single_race: the first run did not end in one call (%s)\n", doc.m_screen.c_str());
            return;
        }
        for (int s = 1; s <= race.m_racerCount; ++s)
            finished += race.m_field[s].m_time < kNoTime ? 1 : 0;
    }
    std::printf("single_race: \"*RACE*\", first run of %d racers on %d gates: median %.3f ms, "
                "95th percentile %.3f ms, worst %.3f ms over %d calls (%.1f finishers a run)\n",
                race.m_racerCount, race.m_course.gateCount, Percentile(times, 0.5), Percentile(times, 0.95),
                Percentile(times, 1.0), calls, static_cast<double>(finished) / calls);
}

struct RaceCost {
    long ticks = 0;
    double skiedMs = 0;   // wall time spent in the player's runs
    double totalMs = 0;   // the whole race, screens' logic included
    std::string end;
    int playerRuns = 0;
};

// One race as the screens run it: "Start Race" with one name typed and
// "Full" chosen, then "*RACE*" until each end screen, the player's runs
// skied by the autopilot, "Second Run" between.
RaceCost PlayerRace(uint32_t seed)
{
    RaceCost cost;
    CTovrelDoc doc;
    doc.m_musicOn = true;
    CScreens screens(doc);
    CRaceDispatch dispatch(screens);
    CRace& race = doc.m_race;
    CAutopilot pilot;
    tovrel::SeedRandom(seed);
    PlayerNames names;
    names[0] = "BENCH PLAYER";   // the top player row

    const auto begin = Clock::now();
    doc.StartRace(3, names);     // "Full"
    for (int run = 1; run <= 2; ++run) {
        doc.m_screen = "*RACE*";
        for (int guard = 0; guard < 1000 && (doc.m_screen == "*RACE*" || doc.m_screen == "RACE_RESULTS"); ++guard) {
            doc.m_screen = "*RACE*";
            dispatch.Handle();
            if (!race.m_raceActive)
                continue;
            const auto skiing = Clock::now();
            const AutopilotResult result = pilot.SkiRun(race, 20000);
            cost.skiedMs += Millis(skiing, Clock::now());
            cost.ticks += result.ticks;
            cost.playerRuns += 1;
            if (race.m_raceActive) {
                std::printf("single_race: the player's run did not end\n");
                return cost;
            }
        }
        if (run == 1) {
            if (doc.m_screen != "FIRST_RUN_FINISHED")
                break;
            // The second run's order is drawn from the ranking this screen lays out.
            screens.Get<CFirstRunFinishedScreen>().Layout();
            doc.StartSecondRun();
        }
    }
    cost.totalMs = Millis(begin, Clock::now());
    cost.end = doc.m_screen;
    return cost;
}

} // namespace

int main()
{
    if (chdir(TOVREL_GAME_DIR) != 0) {
        std::printf("single_race: cannot enter %s\n", TOVREL_GAME_DIR);
        return 1;
    }
    FirstRunOfFullField();

    RaceCost sum;
    const int races = 200;
    int victories = 0;
    std::vector<double> raceMs;
    for (int n = 0; n < races; ++n) {
        const RaceCost cost = PlayerRace(static_cast<uint32_t>(500 + n));
        if (cost.playerRuns < 1 || (cost.end != "RACE_FINISHED" && cost.end != "RACE_VICTORY")) {
            std::printf("single_race: race %d ended on %s after %d runs\n", n + 1, cost.end.c_str(),
                        cost.playerRuns);
            return 1;
        }
        victories += cost.end == "RACE_VICTORY" ? 1 : 0;
        sum.ticks += cost.ticks;
        sum.skiedMs += cost.skiedMs;
        sum.totalMs += cost.totalMs;
        sum.playerRuns += cost.playerRuns;
        raceMs.push_back(cost.totalMs);
    }
    std::printf("single_race: %d Full races of the shipped roster and one player, autopilot on game time, "
                "nothing drawn: %d runs skied, %.0f ticks per second skiing, %.0f ticks per second over "
                "the whole race; a race %.2f ms median, %.2f ms worst; the player won %d\n",
                races, sum.playerRuns, sum.ticks / (sum.skiedMs / 1000.0), sum.ticks / (sum.totalMs / 1000.0),
                Percentile(raceMs, 0.5), Percentile(raceMs, 1.0), victories);
    return 0;
}
