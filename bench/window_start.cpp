// Start-up as a player sees it: from the moment the command is started to
// the game's window on screen with the main menu painted in it. Everything
// counts here, unlike in bench_startup: the dynamic loader, the libraries'
// own set-up, the single-instance check, the audio device, the font.
//
// Each start is a fresh `tovrel` process on an X server; this program
// watches the server for the game's top-level window to be mapped, then
// reads one pixel of the "Training" button until it shows the button's
// magenta. Prints each start's times and the medians.
//
// Usage: bench_window_start [-n STARTS] [--vs path/to/other/tovrel] [path/to/tovrel]
// With --vs the two games start in turn, A B A B ..., and the ratio of each
// pair is printed too (a build from before a change, in a folder of its own
// with the game's folders beside it), so a machine whose speed drifts
// still compares them fairly.
// Without DISPLAY it starts itself again under xvfb-run at 1024 x 768 x 24,
// as the smoke tests do. The environment is handed to the game as it is
// (no SDL_AUDIODRIVER unless you set one, so the audio device is looked for
// as on a player's machine); the player's folder is a fresh temporary one,
// so a game already running elsewhere is never in the way.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// The other game's figure, measured by a player on the same machine (the
// issue that asked for this benchmark); that game is never run here.
constexpr double kOtherGameSeconds = 0.42;

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// The "Training" button's middle in window pixels at the designed size: the
// view's menu units converted as the view does, below the 20-pixel strip.
constexpr int kButtonX = 268;
constexpr int kButtonY = 129;

bool Magenta(unsigned long pixel, const Visual* visual)
{
    auto channel = [pixel](unsigned long mask) {
        if (mask == 0)
            return 0ul;
        int shift = 0;
        while (!((mask >> shift) & 1ul))
            ++shift;
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long top = mask >> shift;
        return value * 255ul / top;
    };
    const unsigned long r = channel(visual->red_mask);
    const unsigned long g = channel(visual->green_mask);
    const unsigned long b = channel(visual->blue_mask);
    return r > 200 && g < 40 && b > 200;
}

bool NamedTovrel(Display* display, Window window)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool tovrel = std::strcmp(name, "Tovrel") == 0;
    XFree(name);
    return tovrel;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Start {
    double mapped = -1;
    double painted = -1;
};

// One start of the game, ended as soon as its menu is seen (or after 20 s).
// What the game prints goes to the terminal only when `talk` is set (the
// warm-up start), not once per start.
Start TimeOneStart(Display* display, const std::string& game, bool talk)
{
    Start start;
    // Whatever an earlier start left queued says nothing about this one.
    XSync(display, True);
    char* argv[] = {const_cast<char*>(game.c_str()), nullptr};
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!talk) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const double t0 = Now();
    const int spawned = posix_spawn(&child, game.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "bench_window_start: cannot start %s: %s\n", game.c_str(), std::strerror(spawned));
        return start;
    }
    Window window = 0;
    XWindowAttributes attributes{};
    while (Now() - t0 < 20.0) {
        if (!window) {
            pollfd x{ConnectionNumber(display), POLLIN, 0};
            if (XPending(display) == 0)
                poll(&x, 1, 5);
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify && !window && NamedTovrel(display, event.xmap.window)) {
                    window = event.xmap.window;
                    start.mapped = Now() - t0;
                    XGetWindowAttributes(display, window, &attributes);
                }
            }
            continue;
        }
        // Reading one pixel is a single round trip; every 2 ms keeps the
        // reading well under the game's own work.
        XImage* image = XGetImage(display, window, kButtonX, kButtonY, 1, 1, AllPlanes, ZPixmap);
        if (image) {
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if (Magenta(pixel, attributes.visual)) {
                start.painted = Now() - t0;
                break;
            }
        }
        usleep(2000);
    }
    kill(child, SIGTERM);
    int status = 0;
    // A game that ignores the request to close is not waited for forever.
    for (int i = 0; i < 300 && waitpid(child, &status, WNOHANG) == 0; ++i)
        usleep(10000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    return start;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

struct Series {
    std::string game;
    std::vector<double> mapped;
    std::vector<double> painted;
};

void Report(const char* label, const Series& series)
{
    std::printf("%s %s\n", label, series.game.c_str());
    std::printf("  command to window mapped:      median %.3f s of %zu starts\n", Median(series.mapped),
                series.mapped.size());
    std::printf("  command to painted main menu:  median %.3f s of %zu starts (best %.3f s, worst %.3f s)\n",
                Median(series.painted), series.painted.size(),
                *std::min_element(series.painted.begin(), series.painted.end()),
                *std::max_element(series.painted.begin(), series.painted.end()));
}

} // namespace

int main(int argc, char** argv)
{
    int starts = 9;
    std::string game = std::string(TOVREL_GAME_DIR) + "/tovrel";
    std::string other;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            starts = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--vs") == 0 && i + 1 < argc)
            other = argv[++i];
        else
            game = argv[i];
    }
    if (!std::getenv("DISPLAY")) {
        std::vector<char*> again = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                    const_cast<char*>("-s"), const_cast<char*>("-screen 0 1024x768x24")};
        for (int i = 0; i < argc; ++i)
            again.push_back(argv[i]);
        again.push_back(nullptr);
        execvp("xvfb-run", again.data());
        std::fprintf(stderr, "bench_window_start: no DISPLAY, and xvfb-run cannot be started: %s\n",
                     std::strerror(errno));
        return 1;
    }
    std::vector<Series> games(other.empty() ? 1 : 2);
    games[0].game = game;
    if (!other.empty())
        games[1].game = other;
    for (const Series& series : games) {
        if (access(series.game.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "bench_window_start: no game at %s (build the game first)\n", series.game.c_str());
            return 1;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_window_start: cannot open the display\n");
        return 1;
    }
    // The game's window may be gone between an event and a look at it.
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    char folder[] = "/tmp/tovrel-window-start-XXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "bench_window_start: no temporary folder\n");
        return 1;
    }
    setenv("XDG_DATA_HOME", folder, 1);

    // The first start fills the disk cache and makes the player's folder;
    // a player's second start is the one that is compared.
    for (const Series& series : games)
        TimeOneStart(display, series.game, true);
    std::vector<double> ratios;
    std::printf("start   window mapped   menu painted%s\n", games.size() > 1 ? "   (B: mapped, painted)" : "");
    for (int i = 0; i < starts; ++i) {
        std::printf("%5d", i + 1);
        Start pair[2];
        for (size_t g = 0; g < games.size(); ++g) {
            pair[g] = TimeOneStart(display, games[g].game, false);
            std::printf("   %9.3f s     %9.3f s", pair[g].mapped, pair[g].painted);
            if (pair[g].mapped > 0 && pair[g].painted > 0) {
                games[g].mapped.push_back(pair[g].mapped);
                games[g].painted.push_back(pair[g].painted);
            }
        }
        std::printf("\n");
        std::fflush(stdout);
        if (games.size() > 1 && pair[0].painted > 0 && pair[1].painted > 0)
            ratios.push_back(pair[0].painted / pair[1].painted);
    }
    XCloseDisplay(display);
    const std::string clean = std::string("rm -rf '") + folder + "'";
    if (std::system(clean.c_str()) != 0)
        std::fprintf(stderr, "bench_window_start: %s left behind\n", folder);
    for (const Series& series : games) {
        if (series.painted.empty()) {
            std::printf("%s never showed its main menu\n", series.game.c_str());
            return 1;
        }
    }
    const char* audio = std::getenv("SDL_AUDIODRIVER");
    std::printf("SDL_AUDIODRIVER %s\n", audio ? audio : "not set (the audio device is looked for as on a desktop)");
    Report(games.size() > 1 ? "A" : "game", games[0]);
    if (games.size() > 1) {
        Report("B", games[1]);
        std::printf("A/B painted main menu: median %.3f of %zu pairs\n", Median(ratios), ratios.size());
    }
    std::printf("the other racing game's window: %.2f s   (a player's figure from the issue, not measured here)\n",
                kOtherGameSeconds);
    return 0;
}
