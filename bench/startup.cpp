// Start-up and idle cost of the menu, measured on the real application
// (window, context, font, 62 race pictures, mixer, music) in the built game
// folder. Prints:
//   - process start to the first main-menu frame on screen,
//   - the time of one menu frame (which reads the two backdrop pictures again),
//   - processor time used while the menu sits idle for 5 s.
// Targets on 2 cores with Mesa llvmpipe: first frame under 0.35 s, idle
// under 1 % of a core. Run it on the display the game would use (for example
// under xvfb-run); with no sound card set SDL_AUDIODRIVER=dummy. The start-up
// is measured in five fresh processes (this program started again with
// --once), since one start on a busy machine says little.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// Starts this program again with --once and reads the seconds it printed.
double StartOnce(const char* self)
{
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    char once[] = "--once";
    char* argv[] = {const_cast<char*>(self), once, nullptr};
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
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atof(text.c_str()) : -1;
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
    const bool once = argc > 1 && std::string(argv[1]) == "--once";
    if (chdir(TOVREL_GAME_DIR) != 0) {
        std::fprintf(stderr, "bench_startup: no game folder at %s (build the game first)\n", TOVREL_GAME_DIR);
        return 1;
    }

    CTovrelApp app;
    if (!app.InitInstance(false)) {
        std::fprintf(stderr, "bench_startup: no window: %s\n", SDL_GetError());
        return 1;
    }
    CTovrelView& view = *app.View();
    while (view.PaintCount() == 0)
        app.PumpMessages();
    glFinish();
    const double firstFrame = Seconds(CLOCK_BOOTTIME) - started;
    if (once) {
        std::printf("%.4f\n", firstFrame);
        return 0;
    }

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
    std::vector<double> starts;
    for (int i = 0; i < 5; ++i) {
        const double t = StartOnce("/proc/self/exe");
        if (t > 0)
            starts.push_back(t);
    }
    std::sort(starts.begin(), starts.end());
    std::printf("process start to first menu frame  %.3f s this run", firstFrame);
    if (!starts.empty())
        std::printf("; %zu fresh starts: best %.3f s, median %.3f s", starts.size(), starts.front(),
                    starts[starts.size() / 2]);
    std::printf("   (target < 0.35 s)\n");
    std::printf("one menu frame                      %.1f ms median, %.1f ms worst of %zu\n",
                frames[frames.size() / 2] * 1000.0, frames.back() * 1000.0, frames.size());
    std::printf("idle menu for %.1f s                 %.3f s of processor time = %.2f %% of a core   (target < 1 %%)\n",
                wall, cpu, 100.0 * cpu / wall);
    return 0;
}
