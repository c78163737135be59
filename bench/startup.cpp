// Start-up and idle cost of the menu, measured on the real application
// (window, context, font, menu backdrop; the mixer and music after the first
// frame) in the built game folder. bench_window_start times the same from
// outside, from the command to the painted menu. Prints:
//   - process start to the first main-menu frame on screen, the median of
//     several fresh processes (this program started again with --steps,
//     since one start on a busy machine says little), and each start-up
//     step's median time and share of it;
//   - the work that waits until the first frame is shown, step by step;
//   - the time of one menu frame (which reads the two backdrop pictures again);
//   - processor time used while the menu sits idle for 5 s.
// Targets on 2 cores with Mesa llvmpipe: first frame under 0.3 s, idle under
// 1 % of a core. Run it on the display the game would use (for example under
// xvfb-run); with no sound card set SDL_AUDIODRIVER=dummy.
// With --once it prints the seconds to the first menu frame and ends there,
// for timing the whole process from outside.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include "app/StartupSteps.h"
#include "app/TovrelApp.h"
#include "app/TovrelView.h"

extern char** environ;

namespace {

double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// When this process started, in seconds of the boot clock (from /proc).
double ProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return Seconds(CLOCK_BOOTTIME);
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Field 3 (state) is the first after the name; start time is field 22.
    for (int i = 3; i <= 22 && (fields >> field); ++i) {
    }
    return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

// One fresh start as a child reports it: process start to the first frame,
// each step before it (the first being the time before main ran), and the
// steps of the work that waited for the frame.
struct StartReport {
    double firstFrame = -1;
    std::vector<std::pair<std::string, double>> before;
    std::vector<std::pair<std::string, double>> after;
};

// Starts this program again with --steps and reads what it printed.
StartReport StartOnce(const char* self)
{
    StartReport report;
    int ends[2];
    if (pipe(ends) != 0)
        return report;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    char steps[] = "--steps";
    char* argv[] = {const_cast<char*>(self), steps, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while (spawned == 0 && (got = read(ends[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    close(ends[0]);
    if (spawned != 0)
        return report;
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return report;
    // Lines: "first SECONDS", then "before SECONDS NAME" and "after SECONDS NAME".
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        double seconds = 0;
        if (!(fields >> kind >> seconds))
            continue;
        std::string name;
        std::getline(fields >> std::ws, name);
        if (kind == "first")
            report.firstFrame = seconds;
        else if (kind == "before")
            report.before.emplace_back(name, seconds);
        else if (kind == "after")
            report.after.emplace_back(name, seconds);
    }
    return report;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Each step's median over the starts, in the order the steps ran.
std::vector<std::pair<std::string, double>> MedianSteps(
    const std::vector<StartReport>& reports, std::vector<std::pair<std::string, double>> StartReport::*steps)
{
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> times;
    for (const StartReport& report : reports) {
        for (const auto& step : report.*steps) {
            if (times.find(step.first) == times.end())
                order.push_back(step.first);
            times[step.first].push_back(step.second);
        }
    }
    std::vector<std::pair<std::string, double>> medians;
    for (const std::string& name : order) {
        // A step missing from some starts counts as taking no time there.
        std::vector<double> values = times[name];
        values.resize(reports.size(), 0.0);
        medians.emplace_back(name, Median(values));
    }
    return medians;
}

// The child's side of StartOnce (with `steps`), or of a timing from outside.
int ReportOneStart(double started, double mainReached, CTovrelApp& app, bool steps)
{
    CTovrelView& view = *app.View();
    while (view.PaintCount() == 0)
        app.PumpMessages();
    glFinish();
    const double firstFrame = Seconds(CLOCK_BOOTTIME) - started;
    if (!steps) {
        std::printf("%.4f\n", firstFrame);
        std::fflush(stdout);
        // Ends here, as a player closing the game at once would not: only
        // the way to the first frame is in the process's time.
        _exit(0);
    }
    const size_t beforeCount = tovrel::StartupSteps().size();
    // The next turn of the loop does what waited for the frame.
    app.PumpMessages();
    glFinish();

    std::printf("first %.6f\n", firstFrame);
    std::printf("before %.6f process start to main (libraries)\n", mainReached);
    double counted = mainReached;
    const auto& recorded = tovrel::StartupSteps();
    for (size_t i = 0; i < recorded.size(); ++i) {
        std::printf("%s %.6f %s\n", i < beforeCount ? "before" : "after", recorded[i].seconds, recorded[i].name);
        if (i < beforeCount)
            counted += recorded[i].seconds;
    }
    std::printf("before %.6f rest (GPU catching up)\n", firstFrame > counted ? firstFrame - counted : 0.0);
    return 0;
}

// Processor and wall time when the idle period ended, taken by the timer
// thread itself, so closing the window is not counted.
double g_idleEndCpu = 0;
double g_idleEndWall = 0;

Uint32 PostQuit(Uint32, void*)
{
    g_idleEndCpu = CpuSeconds();
    g_idleEndWall = Seconds(CLOCK_MONOTONIC);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const double started = ProcessStart();
    const double mainReached = Seconds(CLOCK_BOOTTIME) - started;
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool once = mode == "--once" || mode == "--steps";
    if (chdir(TOVREL_GAME_DIR) != 0) {
        std::fprintf(stderr, "bench_startup: no game folder at %s (build the game first)\n", TOVREL_GAME_DIR);
        return 1;
    }

    CTovrelApp app;
    if (!app.InitInstance(false)) {
        std::fprintf(stderr, "bench_startup: no window: %s\n", SDL_GetError());
        return 1;
    }
    if (once)
        return ReportOneStart(started, mainReached, app, mode == "--steps");

    CTovrelView& view = *app.View();
    while (view.PaintCount() == 0)
        app.PumpMessages();
    // Whatever waited for the first frame is done before the frames are timed.
    app.PumpMessages();
    glFinish();

    std::vector<double> frames;
    for (int i = 0; i < 30; ++i) {
        const double t0 = Seconds(CLOCK_MONOTONIC);
        view.Invalidate();
        app.PumpMessages();
        glFinish();
        frames.push_back(Seconds(CLOCK_MONOTONIC) - t0);
    }
    std::sort(frames.begin(), frames.end());

    const double idleSeconds = 5.0;
    SDL_AddTimer(static_cast<Uint32>(idleSeconds * 1000), PostQuit, nullptr);
    const double cpu0 = CpuSeconds();
    const double wall0 = Seconds(CLOCK_MONOTONIC);
    app.Run();
    const double cpu = g_idleEndCpu - cpu0;
    const double wall = g_idleEndWall - wall0;

    std::printf("video driver            %s, audio driver %s\n", SDL_GetCurrentVideoDriver()
                                                                     ? SDL_GetCurrentVideoDriver()
                                                                     : "?",
                SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    const int kStarts = 7;
    std::vector<StartReport> reports;
    std::vector<double> firsts;
    for (int i = 0; i < kStarts; ++i) {
        StartReport report = StartOnce("/proc/self/exe");
        if (report.firstFrame <= 0)
            continue;
        firsts.push_back(report.firstFrame);
        reports.push_back(std::move(report));
    }
    if (reports.empty()) {
        std::printf("no fresh start reported its first frame\n");
        return 1;
    }
    std::sort(firsts.begin(), firsts.end());
    const double medianFirst = Median(firsts);
    std::printf("process start to first menu frame: median %.3f s of %zu fresh starts (best %.3f s, worst %.3f s)"
                "   (target < 0.3 s)\n",
                medianFirst, firsts.size(), firsts.front(), firsts.back());
    std::printf("  step medians, share of the median first frame:\n");
    for (const auto& step : MedianSteps(reports, &StartReport::before))
        std::printf("    %-40s %7.1f ms  %5.1f %%\n", step.first.c_str(), step.second * 1000.0,
                    100.0 * step.second / medianFirst);
    const auto after = MedianSteps(reports, &StartReport::after);
    if (!after.empty()) {
        std::printf("  after the first frame is shown:\n");
        for (const auto& step : after)
            std::printf("    %-40s %7.1f ms\n", step.first.c_str(), step.second * 1000.0);
    }
    std::printf("one menu frame                      %.1f ms median, %.1f ms worst of %zu\n",
                frames[frames.size() / 2] * 1000.0, frames.back() * 1000.0, frames.size());
    std::printf("idle menu for %.1f s                 %.3f s of processor time = %.2f %% of a core   (target < 1 %%)\n",
                wall, cpu, 100.0 * cpu / wall);
    return 0;
}
