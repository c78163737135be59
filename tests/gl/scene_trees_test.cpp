// The forest goes out in a few batches with its fins turned on the CPU, and
// trees beyond the far plane are skipped. The picture must be the one the
// fin-by-fin drawing on the matrix stack gives.
#include "scene_fixture.h"
#include "render/Terrain.h"

#include <cmath>
#include <vector>

namespace scene_test {
namespace {

// Trees as the matrix stack draws them: each tree stood on its bank and
// turned about its foot, each fin turned about the vertical, every triangle
// sent on its own.
void DrawTreesFinByFin(const CRace& race, const SceneLook& look)
{
    glPushMatrix();
    glTranslatef(race.m_posX / 80.0f, race.m_posY + race.m_viewOffsetY, race.m_viewOffsetZ);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(1.0f, 1.0f, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (const Tree& t : race.m_course.trees) {
        glBindTexture(GL_TEXTURE_2D, look.m_textures[53 + t.variant]);
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, BankHeight(t.x, t.y) - 0.4f);
        glTranslatef(t.x, t.y, 0.0f);
        glRotatef(t.rotZ, 0.0f, 0.0f, 1.0f);
        glRotatef(t.rotY, 0.0f, 1.0f, 0.0f);
        glRotatef(t.rotX, 1.0f, 0.0f, 0.0f);
        glTranslatef(-t.x, -t.y, 0.0f);
        for (int j = 0; j < 6; ++j) {
            glPushMatrix();
            glTranslatef(t.x, t.y, 0.0f);
            glRotatef(60.0f * j, 0.0f, 0.0f, 1.0f);
            glTranslatef(-t.x, -t.y, 0.0f);
            for (int b = 1; b <= t.tiers; ++b) {
                const float e = 1.5f / std::sqrt(static_cast<float>(b));
                const float f = e / 1.732f;
                glBegin(GL_TRIANGLES);
                glNormal3f(-0.6f, -0.6f, -0.6f);
                glTexCoord2f(0.5f, 1.0f); glVertex3f(t.x, t.y, b);
                glTexCoord2f(0.0f, 0.0f); glVertex3f(t.x - f, t.y - e, b - 1.0f);
                glTexCoord2f(0.5f, 0.0f); glVertex3f(t.x, t.y - e - 0.2f, b - 0.8f);
                glNormal3f(0.1f, -0.6f, -0.6f);
                glTexCoord2f(0.5f, 1.0f); glVertex3f(t.x, t.y, b);
                glTexCoord2f(0.5f, 0.0f); glVertex3f(t.x, t.y - e - 0.2f, b - 0.8f);
                glTexCoord2f(1.0f, 0.0f); glVertex3f(t.x + f, t.y - e, b - 1.0f);
                glEnd();
            }
            glPopMatrix();
        }
        glPopMatrix();
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}

class TreesTest : public SceneTest {
protected:
    template <typename Draw>
    std::vector<uint8_t> Forest(Draw draw)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        static const GLfloat diffuse[4] = {2.7f, 2.7f, 2.7f, 2.7f};
        static const GLfloat position[4] = {0.0f, 0.0f, -5.0f, -10.0f};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
        glPushMatrix();
        glRotatef(-40.0f, 1.0f, 0.0f, 0.0f);
        glTranslatef(0.0f, 17.0f, 0.0f);
        draw();
        glPopMatrix();
        s_gl->Capture();
        return s_gl->Pixels();
    }
};

TEST_F(TreesTest, BatchedForestLooksLikeTheFinByFinForestAllAlongTheCourse)
{
    StartTraining(30);
    // Lean the trees further than generation does, and give a few five tiers.
    for (int i = 0; i < kTreeCount; i += 7) {
        race->m_course.trees[i].rotX = 25.0f;
        race->m_course.trees[i].tiers = 5.0f;
    }
    race->m_viewOffsetY = 0;
    race->m_viewOffsetZ = -16;
    // Stretches where trees come and go at the far plane, and the start view.
    for (float posY : {0.0f, 37.0f, 160.0f, 255.0f, 390.0f}) {
        race->m_posY = posY;
        race->m_posX = posY > 200.0f ? 600.0f : -300.0f;
        const std::vector<uint8_t> reference = Forest([this] { DrawTreesFinByFin(*race, look); });
        const std::vector<uint8_t> batched = Forest([this] { CRaceScene(*race, look).DrawTrees(); });
        int treePixels = 0, differing = 0;
        for (size_t i = 0; i < reference.size(); i += 3) {
            const bool tree = reference[i] | reference[i + 1] | reference[i + 2];
            treePixels += tree;
            if (std::abs(reference[i] - batched[i]) > 8 || std::abs(reference[i + 1] - batched[i + 1]) > 8 ||
                std::abs(reference[i + 2] - batched[i + 2]) > 8)
                ++differing;
        }
        EXPECT_GT(treePixels, 500) << "at " << posY;
        // Rounding may move an edge pixel here and there, nothing more.
        EXPECT_LE(differing, treePixels / 500 + 5) << "at " << posY << " of " << treePixels;
    }
}

} // namespace
} // namespace scene_test
