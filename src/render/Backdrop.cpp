// What the Behind camera sees beyond the course: the sky with its clouds
// over a panorama of snow-capped peaks (a picture the content generator
// paints), woods on the banks either side, and the haze the far course fades
// into. The backdrop is turned with the camera but never moved: it stays at
// the horizon however far the skier goes.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "race/Race.h"
#include "render/RaceScene.h"
#include "render/SceneTarget.h"
#include "render/Terrain.h"

namespace {

constexpr float kPi = 3.14159265f;

// The haze at the horizon: the fog's colour, so the far snow, trees and
// gates fade into the foot of the sky.
const GLfloat kHaze[4] = {0.78f, 0.84f, 0.91f, 1.0f};

// The backdrop's distance: well inside the far plane, cap corners included.
constexpr float kRadius = 80.0f;

// The sky above the panorama's picture, from its top edge (whose colour it
// takes up) to the zenith. Below the picture's foot the banks cover the view
// (and the view is cleared to the haze).
struct SkyBand {
    float elevation;
    float r, g, b;
};
const SkyBand kSkyAbove[] = {
    {28.0f, 0.36f, 0.55f, 0.87f},
    {45.0f, 0.24f, 0.44f, 0.80f},
};
// The picture: half the horizon, put round twice, from kPictureFoot to
// kPictureTop degrees of elevation.
constexpr float kPictureFoot = -4.0f;
constexpr float kPictureTop = 28.0f;
constexpr int kPanorama = 62;

constexpr int kAround = 72;   // steps round the horizon, five degrees each

float Radians(float degrees) { return degrees * kPi / 180.0f; }

void Around(float angle, float elevation)
{
    const float a = Radians(angle);
    glVertex3f(kRadius * std::cos(a), kRadius * std::sin(a), kRadius * std::tan(Radians(elevation)));
}

// Where a direction round the horizon falls across the picture: the course
// runs down to -y (-90 degrees), which faces the picture's middle, and the
// picture runs left to right as the Behind camera sees it.
float PictureS(float angle) { return 0.5f - (angle + 90.0f) / 180.0f; }

// The woods beyond the course: firs in three tiers, dressed in the near
// trees' pictures, standing on the banks either side, laid out once over a
// stretch of slope that repeats down the mountain (as the banks' bumps do).
// They are placed by their own fixed sequence, never the game's random
// numbers, so the same woods stand beside every run and no run is changed
// by them.
constexpr float kWoodsLength = kBankRepeat;   // the stretch that repeats
constexpr int kWoodsTrees = 110;
constexpr int kConeSides = 6;
constexpr int kTiers = 3;
constexpr int kPictures = 3;           // the near trees' pictures, 54 to 56
constexpr float kWoodsNear = 30.0f;    // clear of the course's own trees
constexpr float kWoodsFar = 125.0f;

struct WoodsVertex {
    float colour[3];
    float texture[2];
    float at[3];
};

// One run of triangles for each picture.
struct Woods {
    std::vector<WoodsVertex> vertices[kPictures];
};

const Woods& TheWoods()
{
    static const Woods woods = [] {
        Woods w;
        uint32_t state = 20061u;
        const auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / 16777216.0f;
        };
        for (int i = 0; i < kWoodsTrees; ++i) {
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            // Thicker towards the course, thinning out to the horizon.
            const float out = next();
            const float x = side * (kWoodsNear + (kWoodsFar - kWoodsNear) * out * out);
            const float y = -kWoodsLength * next();
            const float foot = BankHeight(x, y) - 0.3f;
            const float height = 3.0f + 2.5f * next();
            const float radius = height * (0.30f + 0.08f * next());
            const int picture = static_cast<int>(next() * kPictures) % kPictures;
            std::vector<WoodsVertex>& v = w.vertices[picture];
            for (int tier = 0; tier < kTiers; ++tier) {
                // Each tier narrower and higher, overlapping the one below.
                const float base = foot + height * (0.12f + 0.26f * static_cast<float>(tier));
                const float apex = base + height * 0.42f;
                const float r = radius * (1.0f - 0.27f * static_cast<float>(tier));
                for (int k = 0; k < kConeSides; ++k) {
                    const float a0 = 2.0f * kPi * static_cast<float>(k) / kConeSides;
                    const float a1 = 2.0f * kPi * static_cast<float>(k + 1) / kConeSides;
                    const float mid = 0.5f * (a0 + a1);
                    // The face's share of the sun, as the banks take it.
                    const float n[3] = {std::cos(mid) * 0.8f, std::sin(mid) * 0.8f, 0.6f};
                    const float light = std::min(1.2f, 0.55f + 0.6f * SunOnSnow(n) * 0.7f);
                    const float c[3] = {light, light, light};
                    v.push_back({{c[0], c[1], c[2]}, {0.5f, 1.0f}, {x, y, apex}});
                    v.push_back({{c[0], c[1], c[2]}, {0.0f, 0.0f}, {x + r * std::cos(a0), y + r * std::sin(a0), base}});
                    v.push_back({{c[0], c[1], c[2]}, {1.0f, 0.0f}, {x + r * std::cos(a1), y + r * std::sin(a1), base}});
                }
            }
        }
        return w;
    }();
    return woods;
}

} // namespace

void CRaceScene::DrawWoods()
{
    // In the course frame, like the course's own trees; the haze is on, so
    // the far woods fade into it.
    glPushMatrix();
    glTranslatef(m_race.m_posX / 80.0f, m_race.m_posY + m_race.m_viewOffsetY, m_race.m_viewOffsetZ);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const Woods& woods = TheWoods();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The stretches from just behind the skier to the far plane: stretch k
    // runs from k - 1 to k lengths down the y axis; two at most.
    const float skierY = -m_race.m_posY;
    const int first = static_cast<int>(std::ceil((skierY + 20.0f) / kWoodsLength));
    const int last = static_cast<int>(std::floor((skierY - m_look.m_pose.farPlane) / kWoodsLength)) + 1;
    for (int p = 0; p < kPictures; ++p) {
        const std::vector<WoodsVertex>& v = woods.vertices[p];
        if (v.empty())
            continue;
        glBindTexture(GL_TEXTURE_2D, m_look.m_textures[54 + p]);
        glVertexPointer(3, GL_FLOAT, sizeof(WoodsVertex), v[0].at);
        glColorPointer(3, GL_FLOAT, sizeof(WoodsVertex), v[0].colour);
        glTexCoordPointer(2, GL_FLOAT, sizeof(WoodsVertex), v[0].texture);
        for (int k = first; k >= last; --k) {
            glPushMatrix();
            glTranslatef(0.0f, kWoodsLength * static_cast<float>(k), 0.0f);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
            glPopMatrix();
        }
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();
    glPopMatrix();
}

void CRaceScene::DrawBackdrop()
{
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDepthMask(GL_FALSE);
    glShadeModel(GL_SMOOTH);
    glPushMatrix();
    LookAround(m_look.m_pose);

    // The sky above the picture as bands round the horizon, closed by a cap.
    glDisable(GL_TEXTURE_2D);
    const int bands = static_cast<int>(sizeof(kSkyAbove) / sizeof(kSkyAbove[0]));
    for (int band = 0; band + 1 < bands; ++band) {
        const SkyBand& lo = kSkyAbove[band];
        const SkyBand& hi = kSkyAbove[band + 1];
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= kAround; ++i) {
            const float angle = 360.0f * static_cast<float>(i) / kAround;
            glColor3f(hi.r, hi.g, hi.b);
            Around(angle, hi.elevation);
            glColor3f(lo.r, lo.g, lo.b);
            Around(angle, lo.elevation);
        }
        glEnd();
    }
    const SkyBand& zenith = kSkyAbove[bands - 1];
    glColor3f(zenith.r, zenith.g, zenith.b);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0.0f, 0.0f, kRadius * std::tan(Radians(zenith.elevation)));
    for (int i = 0; i <= kAround; ++i)
        Around(360.0f * static_cast<float>(i) / kAround, zenith.elevation);
    glEnd();

    // The sky with its clouds and the peaks, put round the horizon twice.
    // Its first and last rows are left out of the filtering: the picture
    // repeats across but not from top to bottom. Without the picture the
    // sky is the colour of its top edge over the haze.
    const bool picture = m_look.m_textures[kPanorama] != 0 &&
                         !(m_look.m_sceneTarget != nullptr && m_look.m_sceneTarget->LeavesOutSky());
    if (picture) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_look.m_textures[kPanorama]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    const float edge = 0.5f / 512.0f;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= kAround; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / kAround;
        const float s = PictureS(angle);
        glColor3f(kSkyAbove[0].r, kSkyAbove[0].g, kSkyAbove[0].b);
        glTexCoord2f(s, 1.0f - edge);
        Around(angle, kPictureTop);
        glColor3fv(kHaze);
        glTexCoord2f(s, edge);
        Around(angle, kPictureFoot);
    }
    glEnd();

    glPopMatrix();
    glPopAttrib();
}

void CRaceScene::BeginHaze()
{
    // Linear in the eye's depth: the near course stays clear, the last
    // stretch before the far plane is the horizon's colour.
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.25f * m_look.m_pose.farPlane);
    glFogf(GL_FOG_END, 0.92f * m_look.m_pose.farPlane);
    glFogfv(GL_FOG_COLOR, kHaze);
}
