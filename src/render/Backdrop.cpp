// What the Behind camera sees beyond the course: the sky with a few clouds,
// two rows of ridges with a valley opening below the finish, woods on the
// open snow either side, and the haze the far course fades into. The backdrop is turned with the camera but
// never moved: it stays at the horizon however far the skier goes.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "race/Race.h"
#include "render/RaceScene.h"

namespace {

constexpr float kPi = 3.14159265f;

// The haze at the horizon: the fog's colour, so the far snow, trees and
// gates fade into the foot of the sky.
const GLfloat kHaze[4] = {0.78f, 0.84f, 0.91f, 1.0f};

// The backdrop's distance: well inside the far plane, cap corners included.
constexpr float kRadius = 80.0f;

// The sky's colour from the horizon up, by elevation in degrees.
struct SkyBand {
    float elevation;
    float r, g, b;
};
// Below the horizon only a sliver shows between the end of the snow and
// the ridges' feet; the snow covers the rest, so the sky is not drawn there.
const SkyBand kSky[] = {
    {-3.0f, 0.60f, 0.66f, 0.74f},
    {0.0f, 0.78f, 0.84f, 0.91f},
    {8.0f, 0.58f, 0.73f, 0.92f},
    {25.0f, 0.36f, 0.55f, 0.87f},
    {45.0f, 0.24f, 0.44f, 0.80f},
};

constexpr int kAround = 72;   // steps round the horizon, five degrees each

float Radians(float degrees) { return degrees * kPi / 180.0f; }

void Around(float angle, float elevation)
{
    const float a = Radians(angle);
    glVertex3f(kRadius * std::cos(a), kRadius * std::sin(a), kRadius * std::tan(Radians(elevation)));
}

// The downhill direction, where the valley opens: the course runs to -y.
constexpr float kDownhill = -90.0f;

// How much of a ridge's height is left at `angle`: the ridges fall away to
// a low saddle over the valley below the finish.
float ValleyShare(float angle)
{
    float off = std::fabs(std::remainder(angle - kDownhill, 360.0f));
    const float t = std::fmin(1.0f, off / 55.0f);
    return 0.15f + 0.85f * t * t * (3.0f - 2.0f * t);
}

// A ridge of peaks: 1 at a summit, falling away steeply on both sides.
float Peaks(float x) { return 1.0f - 2.0f * std::fabs(std::sin(0.5f * x)) + 0.5f; }

// A ridge line: peaks of a few widths, in degrees above the horizon, the
// same every frame.
float FarRidge(float angle)
{
    const float a = Radians(angle);
    // The far ridge stands across the valley's end, beyond the saddle.
    return (0.55f + 0.45f * ValleyShare(angle)) *
           (5.0f + 2.6f * Peaks(4.0f * a + 0.5f) + 1.6f * Peaks(9.0f * a + 1.3f) + 0.5f * std::sin(23.0f * a));
}

float NearRidge(float angle)
{
    const float a = Radians(angle);
    return ValleyShare(angle + 12.0f) *
           (2.2f + 1.2f * Peaks(6.0f * a + 2.0f) + 0.6f * Peaks(13.0f * a + 0.3f) + 0.3f * std::sin(31.0f * a));
}

void Ridge(float (*height)(float), const GLfloat* foot, const GLfloat* top)
{
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= kAround * 2; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / (kAround * 2);
        const float h = height(angle);
        glColor3fv(foot);
        Around(angle, -2.0f);
        // The higher the peak, the whiter its top.
        const float snow = std::fmin(1.0f, std::fmax(0.0f, h / 8.0f));
        glColor3f(foot[0] + (top[0] - foot[0]) * snow, foot[1] + (top[1] - foot[1]) * snow,
                  foot[2] + (top[2] - foot[2]) * snow);
        Around(angle, h);
    }
    glEnd();
}

// A cloud: a few soft puffs, white in the middle and clear at the rim.
void Cloud(float angle, float elevation, float width)
{
    static const float kPuffs[4][3] = {
        {0.0f, 0.0f, 1.0f}, {-0.55f, -0.15f, 0.7f}, {0.6f, -0.1f, 0.75f}, {0.2f, 0.2f, 0.6f}};
    for (const auto& puff : kPuffs) {
        const float ca = angle + puff[0] * width;
        const float ce = elevation + puff[1] * width * 0.3f;
        const float w = width * puff[2];
        glBegin(GL_TRIANGLE_FAN);
        glColor4f(1.0f, 1.0f, 1.0f, 0.75f);
        Around(ca, ce);
        glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
        for (int k = 0; k <= 12; ++k) {
            const float t = 2.0f * kPi * static_cast<float>(k) / 12.0f;
            Around(ca + w * std::cos(t), ce + w * 0.28f * std::sin(t));
        }
        glEnd();
    }
}

// The woods beyond the course: plain cones on the open snow either side,
// laid out once over a stretch of slope that repeats down the mountain. They
// are placed by their own fixed sequence, never the game's random numbers,
// so the same woods stand beside every run and no run is changed by them.
constexpr float kWoodsLength = 160.0f;   // the stretch that repeats
constexpr int kWoodsTrees = 110;
constexpr int kConeSides = 6;
constexpr float kWoodsNear = 30.0f;    // clear of the course's own trees
constexpr float kWoodsFar = 125.0f;

struct WoodsVertex {
    float colour[3];
    float at[3];
};

const std::vector<WoodsVertex>& Woods()
{
    static const std::vector<WoodsVertex> woods = [] {
        std::vector<WoodsVertex> v;
        v.reserve(kWoodsTrees * kConeSides * 3);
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
            // Lower than the camera stands over the snow, so none reaches above
            // the horizon, where the sky and ridges stay put.
            const float height = 3.0f + 2.5f * next();
            const float radius = height * (0.28f + 0.08f * next());
            const float green = 0.22f + 0.1f * next();
            for (int k = 0; k < kConeSides; ++k) {
                const float a0 = 2.0f * kPi * static_cast<float>(k) / kConeSides;
                const float a1 = 2.0f * kPi * static_cast<float>(k + 1) / kConeSides;
                // Lit from behind the camera, up the slope: the faces
                // turned uphill are the bright ones.
                const float light = 0.55f + 0.45f * std::sin(0.5f * (a0 + a1));
                const float shade = 0.45f + 0.55f * light;
                const float c[3] = {0.08f * shade, green * shade, 0.12f * shade};
                const float at[3][3] = {{x, y, height},
                                        {x + radius * std::cos(a0), y + radius * std::sin(a0), 0.0f},
                                        {x + radius * std::cos(a1), y + radius * std::sin(a1), 0.0f}};
                for (const auto& p : at)
                    v.push_back({{c[0], c[1], c[2]}, {p[0], p[1], p[2]}});
            }
        }
        return v;
    }();
    return woods;
}

} // namespace

void CRaceScene::DrawWoods()
{
    // In the course frame, like the course's own trees; the haze is on.
    glPushMatrix();
    glTranslatef(m_race.m_posX / 80.0f, m_race.m_posY + m_race.m_viewOffsetY, m_race.m_viewOffsetZ);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    const std::vector<WoodsVertex>& woods = Woods();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(WoodsVertex), woods[0].at);
    glColorPointer(3, GL_FLOAT, sizeof(WoodsVertex), woods[0].colour);
    // The stretches from just behind the skier to the far plane: stretch k
    // runs from k - 1 to k lengths down the y axis; two at most.
    const float skierY = -m_race.m_posY;
    const int first = static_cast<int>(std::ceil((skierY + 20.0f) / kWoodsLength));
    const int last = static_cast<int>(std::floor((skierY - m_look.m_pose.farPlane) / kWoodsLength)) + 1;
    for (int k = first; k >= last; --k) {
        glPushMatrix();
        glTranslatef(0.0f, kWoodsLength * static_cast<float>(k), 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(woods.size()));
        glPopMatrix();
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();
    glPopMatrix();
}

void CRaceScene::DrawBackdrop()
{
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDepthMask(GL_FALSE);
    glShadeModel(GL_SMOOTH);
    glPushMatrix();
    LookAround(m_look.m_pose);

    // The sky as bands round the horizon, closed by a cap above.
    const int bands = static_cast<int>(sizeof(kSky) / sizeof(kSky[0]));
    for (int band = 0; band + 1 < bands; ++band) {
        const SkyBand& lo = kSky[band];
        const SkyBand& hi = kSky[band + 1];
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
    const SkyBand& zenith = kSky[bands - 1];
    glColor3f(zenith.r, zenith.g, zenith.b);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(0.0f, 0.0f, kRadius * std::tan(Radians(zenith.elevation)));
    for (int i = 0; i <= kAround; ++i)
        Around(360.0f * static_cast<float>(i) / kAround, zenith.elevation);
    glEnd();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Cloud(-70.0f, 14.0f, 9.0f);
    Cloud(-118.0f, 20.0f, 12.0f);
    Cloud(-35.0f, 24.0f, 7.0f);
    Cloud(150.0f, 16.0f, 10.0f);
    Cloud(40.0f, 12.0f, 8.0f);
    glDisable(GL_BLEND);

    static const GLfloat kFarFoot[3] = {0.60f, 0.67f, 0.78f};
    static const GLfloat kFarTop[3] = {0.95f, 0.97f, 1.0f};
    static const GLfloat kNearFoot[3] = {0.36f, 0.43f, 0.50f};
    static const GLfloat kNearTop[3] = {0.82f, 0.86f, 0.92f};
    Ridge(FarRidge, kFarFoot, kFarTop);
    Ridge(NearRidge, kNearFoot, kNearTop);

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
