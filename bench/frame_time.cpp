// Frame time of the race scene: the autopilot skis a 40-gate course with the
// game's pictures, and every tick's frame is drawn at the view size asked
// for (the designed 790 x 552 unless told), the font built for that size as
// the view builds it; then again with the Time Run ghost of the first run on
// screen beside the player. Prints for each the median and 95th percentile
// of the frame's wall time, and of the processor time the frame took (all
// threads of the process, Mesa's rasterizer threads included), which says
// more on a machine shared with other work; the load average is printed
// beside them. All of it once with each camera, the classic one first.
//
// The scene fills the whole view and goes through the view's scene target
// as in the game (render/SceneTarget.h: on a software GL one sample, through
// the edge smoothing pass up to its budget of pixels, fewer lines stretched
// beyond full HD); "unsmoothed" as the third argument leaves out the
// smoothing pass, for comparison.
//
//   SDL_VIDEODRIVER=offscreen bench_frame_time [runs] [WIDTHxHEIGHT] [unsmoothed]
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Autopilot.h"
#include "Courses.h"
#include "app/TovrelView.h"
#include "render/BitmapFont.h"
#include "modes/Ghost.h"
#include "race/GameRandom.h"
#include "race/Race.h"
#include "render/RaceScene.h"
#include "render/SceneTarget.h"
#include "session/TovrelDoc.h"

namespace {


using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double CpuMillis()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void PrintLoad(const char* when)
{
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    int width = kDesignWidth;
    int height = kDesignHeight;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width < 1 || height < 1)) {
        std::printf("size must be WIDTHxHEIGHT, like 1920x1080\n");
        return 1;
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL: %s\n", SDL_GetError());
        return 1;
    }
    CTovrelView::SetupPixelFormat();   // the window's buffers, as the game asks for them
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("frame time", 0, 0, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::printf("GL context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    CTovrelView::SetupViewState(width, height);
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("view: %d x %d\n", width, height);

    // The game's pictures and font, as the view loads them.
    if (chdir(TOVREL_GAME_DIR) != 0)
        std::printf("note: no game folder at %s\n", TOVREL_GAME_DIR);
    auto doc = std::make_unique<CTovrelDoc>();
    const bool pictures = doc->m_pictures.LoadTextures();
    std::printf("pictures: %s\n", pictures ? "loaded" : "missing (untextured scene)");
    const GLuint fontBase = glGenLists(256);
    BuildBitmapFont("Arial:bold", CTovrelView::FontCellFor(height), fontBase);
    doc->m_fontBase = static_cast<int>(fontBase);
    doc->m_look.m_fontBase = static_cast<int>(fontBase);

    CRace& race = doc->m_race;
    CSceneTarget sceneTarget;
    doc->m_look.m_sceneTarget = &sceneTarget;
    sceneTarget.SetView(ViewArea{0, 0, width, height});
    if (argc > 3 && std::strcmp(argv[3], "unsmoothed") == 0)
        sceneTarget.SetSmoothBudget(0);
    tovrel::SeedRandom(20240601u);
    GenerateCourse(race, 2, 2, 2, 40);

    // The frames are measured twice: the race alone, then the same course
    // with the first pass's run skied beside the player as a Time Run ghost.
    // In the second pass the player brakes once after the push-off, so the
    // ghost draws ahead of him and stays on screen as its own figure.
    GhostRun best;
    best.course = CourseChecksum(race);
    for (const RaceCamera camera : {RaceCamera::Classic, RaceCamera::Behind})
    for (const bool withGhost : {false, true}) {
        doc->m_look.m_camera = camera;
        std::vector<double> drawTimes;
        std::vector<double> frameTimes;
        std::vector<double> cpuTimes;
        int ghostFrames = 0;
        PrintLoad("before");
        int finished = 0;
        for (int run = 0; run < runs; ++run) {
            CRacer racer;
            racer.m_isPlayer = true;
            racer.m_startNumber = run + 1;
            racer.m_firstName = "BENCH";
            racer.m_surname = "MARK";
            doc->RandomizeLook(racer);
            race.m_field[1] = racer;
            race.m_racerCount = 1;
            race.PrepareRace();
            race.m_boardLines[0] = "1. SOMEONE ELSE  45.67";
            race.m_currentRacer = 1;
            race.BeginRun(racer);
            race.m_raceActive = true;
            // The first pass records its run for the second.
            {
                auto ghost = std::make_unique<CGhost>();
                ghost->Prepare(race, withGhost ? best : GhostRun());
                race.m_ghost = std::move(ghost);
            }

            CAutopilot pilot;
            // A few frames at the start, as a player looks before pressing Enter.
            for (int tick = 0; tick < 24 + 6000 && race.m_raceActive; ++tick) {
                const auto t0 = Clock::now();
                const double c0 = CpuMillis();
                if (tick == 24)
                    race.StartClock();
                if (!race.m_waitingForStart) {
                    const bool brake = withGhost && tick == 24 + 30;
                    race.Step(pilot.ChooseSteer(race), pilot.WantsSpace(race) || brake);
                }
                const auto t1 = Clock::now();
                CRaceScene(race, doc->m_look).DrawScene();
                glFinish();
                const auto t2 = Clock::now();
                SDL_GL_SwapWindow(window);
                const auto t3 = Clock::now();
                cpuTimes.push_back(CpuMillis() - c0);
                drawTimes.push_back(Millis(t1, t2));
                frameTimes.push_back(Millis(t0, t3));
                ghostFrames += race.m_ghost && race.m_ghost->Shown() ? 1 : 0;
            }
            if (!race.m_raceActive && !race.m_disqualified) {
                ++finished;
                if (!withGhost && best.inputs.empty() && race.RunRecorded(best.inputs))
                    best.finishTime = race.m_finishTime;
            }
        }

        std::printf("\n%s camera, %s\n", camera == RaceCamera::Behind ? "Behind" : "Classic",
                    withGhost ? "with the ghost of the first pass's run" : "without a ghost");
        if (sceneTarget.Width() > 0)
            std::printf("scene drawn at %d x %d, %d samples per pixel, and %s the view\n",
                        sceneTarget.Width(), sceneTarget.Height(), sceneTarget.Samples(),
                        sceneTarget.Smoothed() ? "smoothed into" : "copied to");
        else
            std::printf("scene drawn straight into the view%s\n",
                        sceneTarget.Usable() ? "" : " (no framebuffer objects)");
        if (withGhost)
            std::printf("frames with the ghost on screen: %d\n", ghostFrames);
        std::printf("runs: %d (%d finished), frames: %zu\n", runs, finished, frameTimes.size());
        std::printf("draw (DrawScene + glFinish): median %.2f ms, p95 %.2f ms\n",
                    Percentile(drawTimes, 0.5), Percentile(drawTimes, 0.95));
        std::printf("race frame (tick + draw + swap): median %.2f ms, p95 %.2f ms\n",
                    Percentile(frameTimes, 0.5), Percentile(frameTimes, 0.95));
        std::printf("race frame processor time: median %.2f ms, p95 %.2f ms\n",
                    Percentile(cpuTimes, 0.5), Percentile(cpuTimes, 0.95));
        PrintLoad("after");
    }
    std::printf("target: median wall time under 15 ms at 790 x 552, under 20 ms at 1920 x 1080\n");

    sceneTarget.Release();
    doc->m_look.m_sceneTarget = nullptr;
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
