// One frame of the running race: the camera, the one light and the scene
// parts in their drawing order.
#include <GL/gl.h>

#include "race/Race.h"
#include "render/RaceScene.h"
#include "render/SceneTarget.h"

namespace {

// The best run's skier, where its run has taken it on the player's course:
// see-through, with no shadow, and drawn before the player without touching
// the depth buffer, so it never hides him.
void DrawGhost(const CRace& race, SceneLook& look)
{
    CRace* ghost = race.m_ghost ? race.m_ghost->Shown() : nullptr;
    if (!ghost)
        return;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
    // Only the faces towards the camera: with the back ones as well every
    // limb would be two layers deep and the ghost nearly solid.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendColor(0.0f, 0.0f, 0.0f, 0.4f);
    glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    glDepthMask(GL_FALSE);
    glPushMatrix();
    // Into the course frame the gates are drawn in, to the ghost's place on
    // the course, and back by its own view offsets, which DrawSkier adds.
    glTranslatef((race.m_posX - ghost->m_posX) / 80.0f - ghost->m_skierOffsetX,
                 race.m_posY + race.m_viewOffsetY - ghost->m_posY - ghost->m_viewOffsetY,
                 race.m_viewOffsetZ - ghost->m_viewOffsetZ);
    CRaceScene(*ghost, look).DrawSkier(false);
    glPopMatrix();
    glPopAttrib();
}

} // namespace

void CRaceScene::DrawScene()
{
    // The skier was moved by the tick (Step); a frame only draws where he is,
    // so a repaint nobody ticked for (an uncovered window) never moves him.
    // The scene goes to its multisampled framebuffer first and is copied
    // into the view before the display is drawn at the view's own size.
    // The scene fills the whole view, whatever its shape; the display over
    // it keeps the designed shape, as the menus do.
    // The scene is lit; what follows it (a menu frame) is not.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    const bool behind = m_look.m_camera == RaceCamera::Behind;
    if (behind) {
        m_look.m_cameraYaw = FollowYaw(m_look.m_cameraYaw, m_race.m_heading, m_race.m_waitingForStart);
        m_look.m_pose = BehindPose(m_race.m_skierOffsetX, m_race.m_viewOffsetY, m_race.m_viewOffsetZ, m_look.m_cameraYaw);
    } else {
        m_look.m_pose = ClassicPose();
    }
    const bool shaped = m_look.m_sceneTarget != nullptr && m_look.m_sceneTarget->HasView();
    // Without a view of its own the scene takes the projection it finds,
    // which only the classic camera's depth suits: the Behind camera puts
    // its own in place for the scene and gives the old one back after.
    const bool ownProjection = !shaped && behind;
    if (shaped) {
        ApplySceneView(m_look.m_sceneTarget->View(), m_look.m_pose.farPlane, m_look.m_pose.fieldOfView);
    } else if (ownProjection) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        ApplySceneView({viewport[0], viewport[1], viewport[2], viewport[3]}, m_look.m_pose.farPlane, m_look.m_pose.fieldOfView);
    }
    const bool offscreen = m_look.m_sceneTarget != nullptr && m_look.m_sceneTarget->Begin();
    // Wherever the view reaches past the snow (beyond the far plane, past
    // the banks' ends) it meets the haze of the horizon, not a black hole.
    glClearColor(0.78f, 0.84f, 0.91f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Diffuse above 1 is intended: lit surfaces saturate, and the materials
    // are chosen against it. The position is homogeneous, given with the
    // identity model-view so it stays fixed to the eye.
    static const GLfloat ambient[4] = {0.4f, 0.4f, 0.4f, 0.4f};
    static const GLfloat diffuse[4] = {2.7f, 2.7f, 2.7f, 2.7f};
    static const GLfloat specular[4] = {1.0f, 1.0f, 1.0f, 1.1f};
    static const GLfloat position[4] = {0.0f, 0.0f, -5.0f, -10.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);

    // The world is shifted under the skier, who stands at his place in the
    // camera frame; the classic camera stands still below him and looks
    // back up the slope, the Behind camera follows him.
    if (behind) {
        DrawBackdrop();
        BeginHaze();
    }
    glPushMatrix();
    LookThrough(m_look.m_pose, !behind);

    // The slope writes no depth, so it must come first; the skier goes
    // before the trees.
    DrawSlope();
    if (behind)
        DrawWoods();
    DrawGates();
    DrawGhost(m_race, m_look);
    DrawSkier();
    DrawTrees();
    DrawParticles();

    glPopMatrix();
    if (behind)
        glDisable(GL_FOG);
    if (offscreen)
        m_look.m_sceneTarget->End();
    if (ownProjection) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }

    // Back to the designed part, which the next menu frame expects as well.
    if (shaped)
        ApplyDesignedView(m_look.m_sceneTarget->View());
    DrawHud();
    glPopAttrib();
    glFlush();
}
