// The snow beside the course, the sun and the shadows it casts.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "race/Race.h"
#include "render/RaceScene.h"
#include "render/Terrain.h"

namespace {

constexpr float kPi = 3.14159265f;

// The snow lies this far below the gates' and the trees' feet (the course
// frame's snow is drawn lowered by it).
constexpr float kSnowDrop = 0.2f;

float Smooth(float e0, float e1, float x)
{
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The columns of the banks' grid, as distances out from the fence: close
// together where the bank rises, wider apart out towards the horizon.
const float kColumns[] = {0.0f, 0.6f, 1.5f, 2.6f, 3.8f, 5.2f, 6.8f, 8.6f, 10.8f, 13.5f, 17.0f, 21.5f, 27.0f,
                          34.0f, 43.0f, 55.0f, 70.0f, 90.0f, 112.0f, 135.0f};
constexpr int kColumnCount = static_cast<int>(sizeof(kColumns) / sizeof(kColumns[0]));
// Rows every two units down the course; the bumps repeat after kRows.
constexpr float kRowStep = 2.0f;
constexpr int kRows = static_cast<int>(kBankRepeat / kRowStep);

// The banks' heights and how the sun lights them, at every point of the
// grid over one repeat, on both sides (side 0 is -x): worked out once.
struct BankPoint {
    float height;
    float light;  // the square root of the sun's share (see DrawBanks)
};

const std::vector<BankPoint>& BankGrid()
{
    static const std::vector<BankPoint> grid = [] {
        std::vector<BankPoint> g(static_cast<size_t>(2 * kColumnCount * kRows));
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -1.0f : 1.0f;
            for (int c = 0; c < kColumnCount; ++c) {
                for (int r = 0; r < kRows; ++r) {
                    const float x = sign * (kFenceX + kColumns[c]);
                    const float y = -kRowStep * static_cast<float>(r);
                    const float d = 0.4f;
                    const float n[3] = {BankHeight(x - d, y) - BankHeight(x + d, y),
                                        BankHeight(x, y - d) - BankHeight(x, y + d), 2.0f * d};
                    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                    const float unit[3] = {n[0] / length, n[1] / length, n[2] / length};
                    g[static_cast<size_t>((side * kColumnCount + c) * kRows + r)] = {
                        BankHeight(x, y), std::sqrt(SunOnSnow(unit))};
                }
            }
        }
        return g;
    }();
    return grid;
}

const BankPoint& GridAt(int side, int column, int row)
{
    const int r = ((row % kRows) + kRows) % kRows;
    return BankGrid()[static_cast<size_t>((side * kColumnCount + column) * kRows + r)];
}

// The piste's shade at a point down the course, blended from segment to
// segment as the strips are; `segment` walks down with the rows.
void ShadeAt(const Course& course, float y, int& segment, float rgb[3])
{
    segment = std::clamp(segment, 0, kSegmentCount - 1);
    while (segment + 1 < kSegmentCount && y < -course.segments[segment].start - course.segments[segment].length)
        ++segment;
    while (segment > 0 && y > -course.segments[segment].start)
        --segment;
    const ProfileSegment& s = course.segments[segment];
    const ProfileSegment& n = segment + 1 < kSegmentCount ? course.segments[segment + 1] : s;
    const float t = s.length > 0.0f ? std::clamp((-s.start - y) / s.length, 0.0f, 1.0f) : 0.0f;
    rgb[0] = s.shadeR + (n.shadeR - s.shadeR) * t;
    rgb[1] = s.shadeG + (n.shadeG - s.shadeG) * t;
    rgb[2] = s.shadeB + (n.shadeB - s.shadeB) * t;
}

} // namespace

const float kSunDirection[3] = {0.50f, 0.25f, 0.83f};

float BankHeight(float x, float y)
{
    const float out = std::fabs(x) - kFenceX;
    if (out <= 0.0f)
        return 0.0f;
    // A bank rising from the fence, then a gentle climb towards the woods.
    const float rise = 3.0f * Smooth(0.0f, 9.0f, out) + 0.02f * std::max(0.0f, out - 9.0f);
    // Bumps rolling across and down; the two sides differ. Every wave down
    // the course fits a whole number of times into kBankRepeat.
    const float phase = x > 0.0f ? 0.0f : 1.7f;
    const float down = 2.0f * kPi * y / kBankRepeat;
    const float bumps = 0.75f * std::sin(4.0f * down + 0.35f * out + phase) * std::sin(0.45f * out + 1.3f + phase) +
                        0.5f * std::sin(2.0f * down + 0.2f * out + 2.0f + phase) * std::cos(0.27f * out) +
                        0.25f * std::sin(7.0f * down - 0.6f * out + phase);
    return std::max(0.0f, rise + bumps * Smooth(0.5f, 6.0f, out));
}

float SunOnSnow(const float n[3])
{
    // Soft light from the sky all round, and the sun: the flat snow takes
    // the sun at its height above the horizon.
    constexpr float kSky = 0.45f;
    const float sun = std::max(0.0f, n[0] * kSunDirection[0] + n[1] * kSunDirection[1] + n[2] * kSunDirection[2]);
    const float flat = kSky + (1.0f - kSky) * kSunDirection[2];
    return (kSky + (1.0f - kSky) * sun) / flat;
}

void CRaceScene::DrawBanks(float yTop, float yBottom, float reach)
{
    // Drawn as the piste's strips are (the snow's picture inverted by the
    // texture environment, then squared by the blend), but opaque and
    // writing depth, since its bumps hide one another: the source squared
    // is the blend of a colour with itself over nothing. The sun's share is
    // taken before the square, so it goes in as its square root.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, Look().m_textures[3]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ZERO);
    glDepthMask(GL_TRUE);
    const int firstRow = static_cast<int>(std::floor(-yTop / kRowStep));
    const int lastRow = static_cast<int>(std::ceil(-yBottom / kRowStep));
    int columns = 0;
    while (columns < kColumnCount && kColumns[columns] <= reach - kFenceX)
        ++columns;
    columns = std::min(kColumnCount, columns + 1);
    // The shade of each row, then each pair of columns as one strip from
    // the rows' vertices, sent as arrays.
    const int rows = std::max(0, lastRow - firstRow + 1);
    std::vector<float> shades(static_cast<size_t>(rows) * 3);
    int segment = m_race.m_currentSegment;
    for (int r = 0; r < rows; ++r)
        ShadeAt(m_race.m_course, -kRowStep * static_cast<float>(firstRow + r), segment, &shades[static_cast<size_t>(r) * 3]);
    struct Vertex {
        float colour[3];
        float texture[2];
        float at[3];
    };
    std::vector<Vertex> strip(static_cast<size_t>(rows) * 2);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), strip[0].at);
    glColorPointer(3, GL_FLOAT, sizeof(Vertex), strip[0].colour);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), strip[0].texture);
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (int side = 0; side < 2 && rows > 1; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        for (int c = 0; c + 1 < columns; ++c) {
            size_t k = 0;
            for (int r = 0; r < rows; ++r) {
                const float y = -kRowStep * static_cast<float>(firstRow + r);
                const float* shade = &shades[static_cast<size_t>(r) * 3];
                for (int column : {c, c + 1}) {
                    const float x = sign * (kFenceX + kColumns[column]);
                    const BankPoint& p = GridAt(side, column, firstRow + r);
                    strip[k++] = {{shade[0] * p.light, shade[1] * p.light, shade[2] * p.light},
                                  {x / 8.0f, y / 8.0f},
                                  {x, y, p.height}};
                }
            }
            glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
        }
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();
}

namespace {

// How far a thing's shadow reaches along the ground per unit of its height.
const float kShadowAlong[2] = {-kSunDirection[0] / kSunDirection[2], -kSunDirection[1] / kSunDirection[2]};

float GroundAt(float x, float y, float ground)
{
    const float bank = BankHeight(x, y);
    // On the piste just over the track marks; on a bank a little over its
    // snow, which a quad spanning a bump could otherwise cut into.
    return bank > kSnowDrop ? ground + bank - kSnowDrop + 0.08f : ground;
}

} // namespace

void BeginShadows(const CRaceScene& scene)
{
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_FOG_BIT | GL_TEXTURE_BIT |
                 GL_POLYGON_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, scene.Look().m_textures[63]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Multiplied into the snow: white leaves it, the grey darkens it. In the
    // haze a shadow fades to white, so the far snow is left as the fog drew it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    static const GLfloat kWhiteFog[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, kWhiteFog);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
}

void ShadowOf(float ax, float ay, float az, float bx, float by, float bz, float radius, float ground)
{
    // Where the sun puts the two ends on the ground, and the long way of
    // the shadow between them, widened and rounded off by the radius.
    const float px = ax + kShadowAlong[0] * az, py = ay + kShadowAlong[1] * az;
    const float qx = bx + kShadowAlong[0] * bz, qy = by + kShadowAlong[1] * bz;
    float ux = qx - px, uy = qy - py;
    const float length = std::sqrt(ux * ux + uy * uy);
    if (length > 1e-4f) {
        ux /= length;
        uy /= length;
    } else {
        ux = 1.0f;
        uy = 0.0f;
    }
    const float vx = -uy * radius, vy = ux * radius;
    const float sx = px - ux * radius, sy = py - uy * radius;
    const float ex = qx + ux * radius, ey = qy + uy * radius;
    const float corners[4][4] = {{sx - vx, sy - vy, 0.0f, 0.0f},
                                 {ex - vx, ey - vy, 1.0f, 0.0f},
                                 {ex + vx, ey + vy, 1.0f, 1.0f},
                                 {sx + vx, sy + vy, 0.0f, 1.0f}};
    for (const auto& c : corners) {
        glTexCoord2f(c[2], c[3]);
        glVertex3f(c[0], c[1], GroundAt(c[0], c[1], ground));
    }
}

void EndShadows()
{
    glEnd();
    glPopAttrib();
}
