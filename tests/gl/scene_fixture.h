#pragma once
// Shared set-up of the race scene tests: one hidden GL context for the whole
// group, and a race on a small generated course with the racer at the start.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GlContext.h"
#include "GlSuite.h"
#include "race/GameRandom.h"
#include "race/Race.h"
#include "render/RaceScene.h"
#include "modes/RaceMode.h"
#include "ui/Pictures.h"

namespace scene_test {

using tovrel::test::GlContext;
using tovrel::test::Rgb;

inline int Brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }

struct Blob {
    int count = 0;
    double cx = 0, cy = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// Where a camera-frame point appears through a pose, by the view's
// projection (the pose's field of view high at the designed shape), worked
// out by hand.
inline tovrel::test::ScreenPoint ThroughPose(const CameraPose& pose, double x, double y, double z)
{
    const double f[3] = {pose.forward[0], pose.forward[1], pose.forward[2]};
    // right = forward x up (0, 0, 1), up' = right x forward
    double r[3] = {f[1], -f[0], 0.0};
    const double rl = std::sqrt(r[0] * r[0] + r[1] * r[1]);
    r[0] /= rl;
    r[1] /= rl;
    const double u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    const double d[3] = {x - pose.eye[0], y - pose.eye[1], z - pose.eye[2]};
    const double ex = d[0] * r[0] + d[1] * r[1] + d[2] * r[2];
    const double ey = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
    const double depth = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
    tovrel::test::ScreenPoint s;
    if (depth <= 1.0 || depth >= pose.farPlane)
        return s;
    const double k = 1.0 / std::tan(pose.fieldOfView / 2.0 * M_PI / 180.0);
    const double aspect = static_cast<double>(GlContext::kWidth) / GlContext::kHeight;
    const double nx = k / aspect * ex / depth;
    const double ny = k * ey / depth;
    s.x = (nx + 1.0) / 2.0 * GlContext::kWidth;
    s.y = (1.0 - (ny + 1.0) / 2.0) * GlContext::kHeight;
    s.visible = nx >= -1.0 && nx <= 1.0 && ny >= -1.0 && ny <= 1.0;
    return s;
}

class SceneTest : public tovrel::test::GlSuite {
protected:
    void SetUp() override
    {
        GlSuite::SetUp();
        if (HasFatalFailure())
            return;
        // Every test starts from the view's state, as the race would find it.
        GlContext::ApplyViewState(GlContext::kWidth, GlContext::kHeight);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisable(GL_COLOR_MATERIAL);
        while (glGetError() != GL_NO_ERROR) {
        }
        race = std::make_unique<CRace>();
        look = SceneLook();
    }

    void TearDown() override
    {
        race.reset();
        tovrel::SetRandomSource({});
    }

    // A Training course of the given gate count, the racer waiting at the
    // start; every suit colour slot is the given colour.
    void StartTraining(int gates, float r = 0.0f, float g = 0.6f, float b = 0.0f)
    {
        tovrel::SeedRandom(4242);
        SetRaceMode(*race, 1);
        race->m_runNumber = 1;
        race->m_trainingSlope = 2;
        race->m_trainingTurns = 2;
        race->GenerateProfile();
        race->SetGateCount(gates);
        race->GenerateGates();
        race->GenerateTrees();
        CRacer racer;
        racer.m_isPlayer = true;
        racer.m_firstName = "TRAINING";
        for (auto& colour : racer.m_colors) {
            colour[0] = r;
            colour[1] = g;
            colour[2] = b;
        }
        racer.m_skiTexture = 50;
        race->BeginRun(racer);
        race->PrepareRace();
        race->m_raceActive = true;
    }

    // One frame as the view draws it, read back before the swap.
    void Frame()
    {
        glMatrixMode(GL_MODELVIEW);
        CRaceScene(*race, look).DrawScene();
        s_gl->Capture();
        s_gl->Swap();
    }

    // One timer tick and the frame drawn after it.
    void TickFrame(int steer = 0)
    {
        race->Step(steer);
        Frame();
    }

    Rgb At(int x, int y) const { return s_gl->At(x, y); }

    // Where a course point appears on the screen, by the camera and course
    // frames worked out by hand (no GL involved).
    tovrel::test::ScreenPoint CourseToScreen(double x, double y, double z) const
    {
        return tovrel::test::ProjectCamera(x + race->m_posX / 80.0,
                                           y + race->m_posY + race->m_viewOffsetY,
                                           z + race->m_viewOffsetZ);
    }

    // The same through the camera of the last frame drawn (the Behind
    // camera's pose).
    tovrel::test::ScreenPoint BehindToScreen(double x, double y, double z) const
    {
        return ThroughPose(look.m_pose, x + race->m_posX / 80.0, y + race->m_posY + race->m_viewOffsetY,
                           z + race->m_viewOffsetZ);
    }

    // The darkest brightness within `radius` pixels of a point.
    int DarkestNear(const tovrel::test::ScreenPoint& p, int radius = 1) const
    {
        int darkest = 255;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                darkest = std::min(darkest, Brightness(At(static_cast<int>(p.x) + dx,
                                                          static_cast<int>(p.y) + dy)));
        return darkest;
    }

    // Pixels of the given kind: how many, their centre and their extent.
    template <typename Pred>
    Blob Find(Pred pred) const
    {
        Blob b;
        double sx = 0, sy = 0;
        for (int y = 0; y < GlContext::kHeight; ++y)
            for (int x = 0; x < GlContext::kWidth; ++x)
                if (pred(At(x, y))) {
                    ++b.count;
                    sx += x;
                    sy += y;
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        if (b.count > 0) {
            b.cx = sx / b.count;
            b.cy = sy / b.count;
        }
        return b;
    }
    std::unique_ptr<CRace> race;
    SceneLook look;  // the pictures, font and camera the race is drawn with
};

// The game's own race pictures in the look, loaded as the game loads them
// (from the game folder), for what only shows with them; Forget gives them
// back.
struct GamePictures {
    explicit GamePictures(SceneLook& look) : m_look(look)
    {
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(TOVREL_GAME_DIR);
        loaded = CPictures(look).LoadTextures();
        std::filesystem::current_path(here);
    }
    ~GamePictures()
    {
        for (uint32_t& texture : m_look.m_textures) {
            if (texture != 0)
                glDeleteTextures(1, &texture);
            texture = 0;
        }
    }
    GamePictures(const GamePictures&) = delete;
    GamePictures& operator=(const GamePictures&) = delete;
    bool loaded = false;

private:
    SceneLook& m_look;
};

inline bool IsBlack(const Rgb& c) { return c.r < 8 && c.g < 8 && c.b < 8; }
// The horizon's haze, which the view shows wherever it reaches past the snow.
inline bool IsHaze(const Rgb& c) { return std::abs(c.r - 199) < 8 && std::abs(c.g - 214) < 8 && std::abs(c.b - 232) < 8; }
inline bool IsGrey(const Rgb& c, int minimum)
{
    return Brightness(c) >= minimum && std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12;
}
inline bool IsPanelBlue(const Rgb& c) { return c.b > 150 && c.b > c.r + 80 && c.b > c.g + 80; }
// The display's panels: dark and a little blue, whatever shows faintly
// through them (snow, sky, woods or the black of nothing drawn).
inline bool IsPanel(const Rgb& c)
{
    const int blueOverRed = c.b - c.r, blueOverGreen = c.b - c.g;
    return c.b < 110 && blueOverRed >= 12 && blueOverRed <= 45 && blueOverGreen >= 5 && blueOverGreen <= 30;
}
// Relative luminance of a pixel, as the accessibility guides measure
// contrast: (lighter + 0.05) / (darker + 0.05).
inline double Luminance(const Rgb& c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
inline bool IsSuitGreen(const Rgb& c) { return c.g > 90 && c.g > c.r + 60 && c.g > c.b + 60; }

} // namespace scene_test
