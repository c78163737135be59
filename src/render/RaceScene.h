#pragma once
#include <cstdint>

#include "render/RaceCamera.h"

class CRace;
class CSceneTarget;

// What the race scene is drawn with, kept by whoever owns the GL context:
// the race pictures, the font, the framebuffer the scene goes to first, and
// how the run is looked at. The race itself knows none of it.
struct SceneLook {
    uint32_t m_textures[64] = {};
    int m_fontBase = 0;
    // Null: straight into the view (render/SceneTarget.h).
    CSceneTarget* m_sceneTarget = nullptr;
    // How the run is looked at, where the camera of the frame being drawn
    // stands, and the Behind camera's swing.
    RaceCamera m_camera = RaceCamera::Classic;
    CameraPose m_pose = ClassicPose();
    float m_cameraYaw = 0.0f;
};

// Draws one frame of a race as it stands (the player's, a ghost's, a
// replay's): the scene, the skier and the display over it. Drawing never
// moves the skier; only the camera's swing and the poles' sway, which are
// for the eye alone, go on with every frame drawn.
class CRaceScene {
public:
    CRaceScene(CRace& race, SceneLook& look) : m_race(race), m_look(look) {}

    void DrawScene();
    void DrawSlope();
    void DrawGates();
    void DrawTrees();
    void DrawSkier(bool withShadow = true);
    void DrawBackdrop();  // the sky, its clouds and the peaks round the horizon (Behind camera)
    void DrawBanks(float yTop, float yBottom, float reach);  // the snow beyond the fences
    void BeginHaze();     // the fog the far course fades into (Behind camera)
    void DrawWoods();     // the woods beyond the course out to the horizon (Behind camera)
    void DrawHud();
    void DrawParticles();
    void Print(const char* text);  // in-race twin of the widget's Print

    CRace& Race() const { return m_race; }
    const SceneLook& Look() const { return m_look; }

private:
    CRace& m_race;
    SceneLook& m_look;
};
