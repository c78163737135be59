// Whether the skier keeps pace with the race clock on a busy machine. The
// same Time Run, hands off, straight down a course of open gates, is skied
// through the real main loop twice: on the machine as it is, and with two
// processes per core spinning beside the game. The race clock reads the
// wall clock and the skier moves once per tick, so a loop that loses ticks
// when it is kept waiting shows a longer finish time under load. Prints
// both finish times and their ratio; they should agree within 3 %. Not a
// test: run it on an otherwise idle machine.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include "Driver.h"
#include "screens/TimeRun.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::kWengen;
using tovrel::test::VenueButton;

// Gates straight below the start, their openings (three units from the
// left pole) around the line of a skier who never turns.
std::string StraightCourse()
{
    std::string course;
    for (int i = 0; i < 30; ++i)
        course += "12.000,40.000\n";
    course += "end,end\n";
    for (int i = 0; i < 14; ++i)
        course += "-1.500,8.000\n";
    course += "end,end\n";
    return course;
}

struct Outcome {
    bool finished = false;
    int ticks = 0;
    int32_t finish = 0;
    std::string shown;
    double wall = 0.0;
};

Outcome SkiOnce()
{
    DriverOptions options;
    options.prepare = [](const std::string& folder) {
        tovrel::test::WriteBytes(folder + "/data/wengen.dat", StraightCourse());
        tovrel::test::WriteBytes(folder + "/data/wengen.rec", "");
    };
    Outcome outcome;
    Driver game(options);
    if (!game.Ok())
        return outcome;
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    if (!game.ClickText("Time Run") || !game.ClickWidget(CTimeRunScreen::kName))
        return outcome;
    game.Type("BENCH");
    if (!game.ClickText(VenueButton(kWengen)) || !game.ClickText("Start Race") || !game.ClickText("Start Time Run"))
        return outcome;
    bool done = false;
    game.View().SetBeforeSwap([&] {
        if (done || race.m_raceActive)
            return;
        done = true;
        outcome.finished = race.m_finishTime > 0 && race.m_finishTime < kNoTime;
        outcome.ticks = static_cast<int>(race.m_tape.inputs.size());
        outcome.finish = race.m_finishTime;
        outcome.shown = race.m_timeText;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    // The set-up above clicked and painted outside the loop: its periods are
    // let pass while the skier still waits at the start.
    game.App().RunDueTimer(SDL_GetTicks64());
    const Uint64 begin = SDL_GetTicks64();
    game.Key(13);
    game.App().Run();
    outcome.wall = (SDL_GetTicks64() - begin) / 1000.0;
    return outcome;
}

std::vector<pid_t> StartBusy(int count)
{
    std::vector<pid_t> busy;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        if (pid > 0)
            busy.push_back(pid);
    }
    return busy;
}

void StopBusy(const std::vector<pid_t>& busy)
{
    for (pid_t pid : busy)
        kill(pid, SIGKILL);
    for (pid_t pid : busy)
        waitpid(pid, nullptr, 0);
}

void Print(const char* label, const Outcome& o)
{
    if (!o.finished) {
        std::printf("%-28s the run did not finish (%d ticks)\n", label, o.ticks);
        return;
    }
    std::printf("%-28s finish %d (shown %s), %d ticks = %.2f s of ticks, %.2f s wall\n", label, o.finish,
                o.shown.c_str(), o.ticks, o.ticks * 0.041, o.wall);
}

} // namespace

int main()
{
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const Outcome idle = SkiOnce();
    Print("idle machine:", idle);
    const std::vector<pid_t> busy = StartBusy(static_cast<int>(2 * (cores > 0 ? cores : 1)));
    const Outcome loaded = SkiOnce();
    StopBusy(busy);
    const std::string label = std::to_string(busy.size()) + " busy processes:";
    Print(label.c_str(), loaded);
    if (!idle.finished || !loaded.finished)
        return 1;
    const double ratio = static_cast<double>(loaded.finish) / idle.finish;
    std::printf("busy / idle finish time:     %.3f (%s: within 3 %%)\n", ratio,
                ratio < 1.03 && ratio > 0.97 ? "kept pace" : "fell behind");
    return 0;
}
