// The frame's bookkeeping: it moves the skier only for a tick, and it leaves
// the GL state as it found it, frame after frame.
#include "scene_fixture.h"

#include <vector>

namespace scene_test {
namespace {

TEST_F(SceneTest, FramesOnlyDrawOnlyATickMovesTheSkier)
{
    StartTraining(10);
    race->m_speed = 0.3f;
    race->m_velX = -2.0f;

    Frame();   // a repaint after the window was uncovered
    Frame();
    EXPECT_EQ(race->m_posY, 0.0f);
    EXPECT_EQ(race->m_posX, 0.0f);

    race->m_waitingForStart = false;
    race->m_phase = 0;
    race->m_heading = 20;
    race->Step(0);
    const float y = race->m_posY, x = race->m_posX;
    EXPECT_GT(y, 0.0f);
    EXPECT_NE(x, 0.0f);
    Frame();   // the frame of that tick moves nobody again
    Frame();
    EXPECT_EQ(race->m_posY, y);
    EXPECT_EQ(race->m_posX, x);
}

TEST_F(SceneTest, RepaintsWithoutATickShowTheSamePictureFromTheFirstFrameOn)
{
    StartTraining(10);
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    // A snow picture of mid grey, and the environment the menus leave.
    GLuint snow = 0;
    glGenTextures(1, &snow);
    glBindTexture(GL_TEXTURE_2D, snow);
    const GLubyte grey[2 * 2 * 3] = {90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, grey);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    look.m_textures[3] = snow;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    Frame();
    const std::vector<uint8_t> first = Gl().Pixels();
    Frame();
    EXPECT_TRUE(first == Gl().Pixels());
    glDeleteTextures(1, &snow);
}

struct GlSnapshot {
    GLint modelviewDepth, projectionDepth, attribDepth, matrixMode;
    GLboolean lighting, texturing, blending, depthMask, colourMaterial, depthTest;
    GLfloat modelview[16];
};

GlSnapshot Snapshot()
{
    GlSnapshot s{};
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attribDepth);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.texturing = glIsEnabled(GL_TEXTURE_2D);
    s.blending = glIsEnabled(GL_BLEND);
    s.colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
    return s;
}

void ExpectSame(const GlSnapshot& a, const GlSnapshot& b, int frame)
{
    EXPECT_EQ(a.modelviewDepth, b.modelviewDepth) << "frame " << frame;
    EXPECT_EQ(a.projectionDepth, b.projectionDepth) << "frame " << frame;
    EXPECT_EQ(a.attribDepth, b.attribDepth) << "frame " << frame;
    EXPECT_EQ(a.matrixMode, b.matrixMode) << "frame " << frame;
    EXPECT_EQ(a.lighting, b.lighting) << "frame " << frame;
    EXPECT_EQ(a.texturing, b.texturing) << "frame " << frame;
    EXPECT_EQ(a.blending, b.blending) << "frame " << frame;
    EXPECT_EQ(a.colourMaterial, b.colourMaterial) << "frame " << frame;
    EXPECT_EQ(a.depthTest, b.depthTest) << "frame " << frame;
    EXPECT_EQ(a.depthMask, b.depthMask) << "frame " << frame;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.modelview[i], b.modelview[i]) << "frame " << frame << " element " << i;
}

TEST_F(SceneTest, ManyFramesOfARunLeaveTheGlStateBalancedAndRaiseNoError)
{
    StartTraining(12);
    race->m_boardLines[0] = "1. SOMEONE  45.67";
    race->m_boardLines[3] = "4. ELSE  47.01";
    const GlSnapshot before = Snapshot();

    // Waiting at the start, the push-off, then skiing with both buttons in
    // turn (spray), a brush of a pole and a brake: every part of the scene.
    for (int frame = 0; frame < 5; ++frame) {
        TickFrame();
        ExpectSame(before, Snapshot(), frame);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "frame " << frame;
    }
    race->StartClock();
    race->m_splitText = "+0.25";
    race->m_firstRunText = "1st run: 3";
    float furthest = 0;
    for (int frame = 5; frame < 120 && race->m_raceActive; ++frame) {
        const int steer = (frame / 8) % 3;
        if (frame == 40)
            race->m_course.gates[race->m_currentGate].swayDirL = -1;
        if (frame == 35 && race->m_phase == 0)
            race->m_phase = 10;
        TickFrame(steer);
        furthest = std::max(furthest, race->m_posY);
        ExpectSame(before, Snapshot(), frame);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "frame " << frame;
    }
    EXPECT_GT(furthest, 10.0f);   // the run got going (and, missing a gate, began again)
}

} // namespace
} // namespace scene_test
