// The world around the skier: snow strips and fences, the start, the gates
// and the finish, and the forest. Everything is drawn in the course frame,
// which each part sets up and leaves again on its own.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "race/Race.h"
#include "render/RaceScene.h"
#include "render/Terrain.h"

namespace {

const GLfloat kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const GLfloat kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
const GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};

void SetMaterial(const GLfloat* colour)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
}

// A texture number outside the table binds the default texture instead of
// reading past the end of it.
void BindRaceTexture(const CRaceScene& scene, int number)
{
    const int size = static_cast<int>(sizeof(scene.Look().m_textures) / sizeof(scene.Look().m_textures[0]));
    glBindTexture(GL_TEXTURE_2D, (number >= 0 && number < size) ? scene.Look().m_textures[number] : 0);
}

void TextureEnv(GLint mode)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}

void EnterCourseFrame(const CRaceScene& scene, float dropZ)
{
    CRace& race = scene.Race();
    glPushMatrix();
    glTranslatef(race.m_posX / 80.0f, race.m_posY + race.m_viewOffsetY,
                 race.m_viewOffsetZ + dropZ);
}

// A track mark three units wide lying just above the snow, from the line
// (ax .. ax + 3, ay) to the line (bx .. bx + 3, by).
void TrackQuad(float ax, float ay, float ta, float bx, float by, float tb)
{
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(0.0f, ta); glVertex3f(ax, ay, -0.01f);
    glTexCoord2f(1.0f, ta); glVertex3f(ax + 3.0f, ay, -0.01f);
    glTexCoord2f(1.0f, tb); glVertex3f(bx + 3.0f, by, -0.01f);
    glTexCoord2f(0.0f, tb); glVertex3f(bx, by, -0.01f);
    glEnd();
}

// Upright quad facing downhill (towards the camera), textured once unless
// told otherwise.
void UprightQuad(float x0, float x1, float y, float z0, float z1,
                 float s0 = 0.0f, float s1 = 1.0f)
{
    glBegin(GL_QUADS);
    glNormal3f(0.0f, -1.0f, 0.0f);
    glTexCoord2f(s0, 0.0f); glVertex3f(x0, y, z0);
    glTexCoord2f(s1, 0.0f); glVertex3f(x1, y, z0);
    glTexCoord2f(s1, 1.0f); glVertex3f(x1, y, z1);
    glTexCoord2f(s0, 1.0f); glVertex3f(x0, y, z1);
    glEnd();
}

// A sign: its picture on the face turned downhill, where the classic camera
// reads it, and on the face turned uphill, seen from behind, the picture
// `back` the right way round. One quad seen from both sides would show the
// Behind camera every banner and board mirrored. Each face is drawn for its
// own side only (the other is culled), so from downhill the picture is the
// one it always was. The boards' picture repeats along them (`tiles` times,
// wrapping); the others keep the wrap they were loaded with.
void Sign(const CRaceScene& scene, int front, int back, float x0, float x1, float y, float z0, float z1,
          float tiles = 1.0f, bool repeated = false)
{
    const auto bind = [&scene, repeated](int number) {
        BindRaceTexture(scene, number);
        if (repeated) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
    };
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    bind(front);
    UprightQuad(x0, x1, y, z0, z1, 0.0f, tiles);
    if (back != front)
        bind(back);
    // Counter-clockwise seen from uphill, where the picture's left is at x1.
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(x1, y, z0);
    glTexCoord2f(tiles, 0.0f); glVertex3f(x0, y, z0);
    glTexCoord2f(tiles, 1.0f); glVertex3f(x0, y, z1);
    glTexCoord2f(0.0f, 1.0f); glVertex3f(x1, y, z1);
    glEnd();
    glDisable(GL_CULL_FACE);
}

void BeginTrackMarks()
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    glDepthMask(GL_FALSE);
    TextureEnv(GL_MODULATE);
    SetMaterial(kWhite);
}

void EndTrackMarks()
{
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    TextureEnv(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

// How far in front of the eye of the frame's camera a course point lies.
float EyeDepth(const CRaceScene& scene, float x, float y, float z)
{
    CRace& race = scene.Race();
    return scene.Look().m_pose.Depth(x + race.m_posX / 80.0f, y + race.m_posY + race.m_viewOffsetY,
                             z + race.m_viewOffsetZ);
}

// A pole is as thick as a real one (3 cm) up close, and farther away never
// thinner than about two pixels: a line of one pixel breaks up and flickers
// as it moves across the pixel grid, worse once the edges are smoothed. The
// pixels are those of the designed view: its 45 degree projection puts 552
// rows across 2 tan 22.5 units of height at depth 1. A taller view shows the
// same width with proportionally more pixels.
float PoleWidthAt(const CRaceScene& scene, float x, float y, float z)
{
    static const float kRowsPerUnitAtDepth1 =
        552.0f / static_cast<float>(2.0 * std::tan(22.5 * 3.14159265358979323846 / 180.0));
    const float depth = std::max(1.0f, EyeDepth(scene, x, y, z));
    return std::max(0.035f, 2.2f * depth / kRowsPerUnitAtDepth1);
}

// A straight stick from a to b as a flat strip, spread along the unit vector
// `across` by its own width at each end, so that its width on the screen
// stays the same from end to end.
void Strip(const float a[3], const float b[3], const float across[3], float widthA, float widthB)
{
    const float ha = widthA / 2.0f;
    const float hb = widthB / 2.0f;
    glBegin(GL_QUADS);
    glVertex3f(a[0] - across[0] * ha, a[1] - across[1] * ha, a[2] - across[2] * ha);
    glVertex3f(a[0] + across[0] * ha, a[1] + across[1] * ha, a[2] + across[2] * ha);
    glVertex3f(b[0] + across[0] * hb, b[1] + across[1] * hb, b[2] + across[2] * hb);
    glVertex3f(b[0] - across[0] * hb, b[1] - across[1] * hb, b[2] - across[2] * hb);
    glEnd();
}

void DrawStart(const CRaceScene& scene)
{
    CRace& race = scene.Race();
    glEnable(GL_TEXTURE_2D);
    SetMaterial(kWhite);
    TextureEnv(GL_MODULATE);
    // From behind, the right post stands on the left: it carries the left
    // post's picture (the clock, its stripe on the inner edge), and the left
    // post the right one's.
    Sign(scene, 2, 4, -2.5f, -1.0f, -0.5f, 0.0f, 4.0f);
    Sign(scene, 4, 2, 1.0f, 2.5f, -0.5f, 0.0f, 4.0f);
    Sign(scene, 5, 5, -1.0f, 1.0f, -0.5f, 3.0f, 4.0f);

    // The track leaving the start runs halfway down to the first gate.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    glDepthMask(GL_FALSE);
    BindRaceTexture(scene, 28);
    SetMaterial(kWhite);
    const Gate& first = race.m_course.gates[1];
    TrackQuad(-1.5f, 0.0f, 1.0f, first.x / 2.0f, first.y / 2.0f, 0.0f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    Sign(scene, race.m_boardTexture, race.m_boardTexture, -10.0f, -4.2f, 0.0f, 0.0f, 1.5f, 3.0f, true);
    Sign(scene, race.m_boardTexture, race.m_boardTexture, 4.2f, 10.0f, 0.0f, 0.0f, 1.5f, 3.0f, true);

    TextureEnv(GL_BLEND);
    glDisable(GL_TEXTURE_2D);

    // The start wand lies across the start until the run starts, then
    // stands swung open downhill.
    SetMaterial(kBlack);
    UprightQuad(-0.8f, -0.7f, -0.5f, 0.0f, 0.6f);
    // A stick like the poles, as wide on the screen as they are: lying
    // across, it is spread along the screen's upward direction (the camera
    // looks 40 degrees down), swung open along the course's x.
    const float hinge[3] = {-0.8f, -0.5f, 0.5f};
    const float across[3] = {0.0f, 0.6428f, 0.7660f};
    const float along[3] = {1.0f, 0.0f, 0.0f};
    const float closed[3] = {0.8f, -0.5f, 0.5f};
    const float open[3] = {-0.8f, -2.0f, 0.6f};
    const float* end = race.m_waitingForStart ? closed : open;
    Strip(hinge, end, race.m_waitingForStart ? across : along, PoleWidthAt(scene, hinge[0], hinge[1], hinge[2]),
          PoleWidthAt(scene, end[0], end[1], end[2]));
}

void DrawFinish(const CRaceScene& scene, int index)
{
    CRace& race = scene.Race();
    const Gate& g = race.m_course.gates[index];
    const Gate& last = race.m_course.gates[index - 1];
    const float x = g.x;
    const float y = g.y;

    glEnable(GL_TEXTURE_2D);
    SetMaterial(kWhite);
    TextureEnv(GL_MODULATE);
    Sign(scene, 1, 1, x - 2.0f, x + 5.0f, y, 3.1f, 4.0f);
    Sign(scene, 6, 6, -12.0f, x - 2.2f, y, 0.0f, 1.5f, std::fabs(-12.0f - x) / 3.0f, true);
    Sign(scene, 6, 6, x + 5.2f, 12.0f, y, 0.0f, 1.5f, std::fabs(12.0f - x) / 3.0f, true);

    BeginTrackMarks();
    BindRaceTexture(scene, 31);
    TrackQuad(x, y, 0.0f, x, y - 5.0f, 1.0f);
    BindRaceTexture(scene, 28);
    TrackQuad(x, y, 1.0f, (x + last.x) / 2.0f, (y + last.y) / 2.0f, 0.0f);
    EndTrackMarks();

    SetMaterial(kBlack);
    UprightQuad(x - 2.2f, x - 2.0f, y, 0.0f, 4.0f);
    UprightQuad(x + 5.0f, x + 5.2f, y, 0.0f, 4.0f);

    SetMaterial(kWhite);
    glBegin(GL_LINES);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex3f(x - 2.0f, y, 0.0f);
    glVertex3f(x + 5.0f, y, 0.0f);
    glEnd();

}

// One sway step of a pole: a brushed pole keeps swinging between -0.5 and
// 0.5 for the rest of the run; a still pole (direction 0) stays put.
void SwayPole(float& sway, float& direction)
{
    if (direction < 0.0f)
        sway -= 0.1f;
    else if (direction > 0.0f)
        sway += 0.1f;
    if (!(sway > -0.5f && sway < 0.5f))
        direction = -direction;
}

void DrawPole(const CRaceScene& scene, float x, float y, float sway, bool tilted, float tilt)
{
    glPushMatrix();
    if (tilted) {
        glTranslatef(x, y, 0.0f);
        glRotatef(tilt, 1.0f, 0.0f, 0.0f);
        glTranslatef(-x, -y, 0.0f);
    }
    glBegin(GL_TRIANGLES);
    glNormal3f(0.0f, -1.0f, 0.0f);
    glVertex3f(x + 0.8f * sway, y, 1.5f);
    glVertex3f(x + 0.3f + sway, y, 1.75f);
    glVertex3f(x + sway, y, 2.0f);
    glEnd();

    // The shaft faces the camera and is lit like the flag. A knocked pole's
    // top comes down towards the snow, which puts it at another depth.
    const float tiltRad = tilted ? tilt * 3.14159265f / 180.0f : 0.0f;
    const float foot[3] = {x, y, 0.0f};
    const float top[3] = {x + sway, y, 2.0f};
    const float length = std::sqrt(sway * sway + 4.0f);
    const float across[3] = {2.0f / length, 0.0f, -sway / length};
    Strip(foot, top, across, PoleWidthAt(scene, x, y, 0.0f),
          PoleWidthAt(scene, x + sway, y - 2.0f * std::sin(tiltRad), 2.0f * std::cos(tiltRad)));
    glPopMatrix();
}

// The soft shadows of a record of the window, on the snow just over the
// track marks. A knocked pole lies in the snow; the shadows of every pole on
// that side go with it.
constexpr float kOnSnow = -0.005f;

void GateShadows(const CRaceScene& scene, int index, int lastRecord)
{
    CRace& race = scene.Race();
    const Gate& g = race.m_course.gates[index];
    if (index == 0) {
        // The start's posts, its banner and the boards beside it.
        ShadowOf(-1.75f, -0.5f, 0.0f, -1.75f, -0.5f, 4.0f, 0.75f, kOnSnow);
        ShadowOf(1.75f, -0.5f, 0.0f, 1.75f, -0.5f, 4.0f, 0.75f, kOnSnow);
        ShadowOf(-1.0f, -0.5f, 3.5f, 1.0f, -0.5f, 3.5f, 0.5f, kOnSnow);
        ShadowOf(-9.6f, 0.0f, 0.75f, -4.6f, 0.0f, 0.75f, 0.9f, kOnSnow);
        ShadowOf(4.6f, 0.0f, 0.75f, 9.6f, 0.0f, 0.75f, 0.9f, kOnSnow);
        return;
    }
    if (index == lastRecord) {
        ShadowOf(g.x - 2.1f, g.y, 0.0f, g.x - 2.1f, g.y, 4.0f, 0.3f, kOnSnow);
        ShadowOf(g.x + 5.1f, g.y, 0.0f, g.x + 5.1f, g.y, 4.0f, 0.3f, kOnSnow);
        ShadowOf(g.x - 1.6f, g.y, 3.55f, g.x + 4.6f, g.y, 3.55f, 0.5f, kOnSnow);
        ShadowOf(-11.6f, g.y, 0.75f, g.x - 2.6f, g.y, 0.75f, 0.9f, kOnSnow);
        ShadowOf(g.x + 5.6f, g.y, 0.75f, 11.6f, g.y, 0.75f, 0.9f, kOnSnow);
        return;
    }
    const struct {
        float x, sway;
        bool standing;
    } poles[2] = {{g.x, g.swayL, race.m_poleTiltL == 0.0f}, {g.x + 3.0f, g.swayR, race.m_poleTiltR == 0.0f}};
    for (const auto& pole : poles) {
        if (!pole.standing)
            continue;
        ShadowOf(pole.x, g.y, 0.0f, pole.x + pole.sway, g.y, 2.0f, 0.18f, kOnSnow);
        ShadowOf(pole.x + pole.sway, g.y, 1.75f, pole.x + pole.sway + 0.3f, g.y, 1.75f, 0.22f, kOnSnow);
    }
}

// The snow's shade at course height y, as the slope's strips shade it: each
// strip from its own record's shade at the top to the next one's at the
// bottom.
void SnowShadeAt(const CRaceScene& scene, float y, float shade[3])
{
    CRace& race = scene.Race();
    int i = 0;
    while (i + 1 < kSegmentCount && -race.m_course.segments[i].start - race.m_course.segments[i].length > y)
        ++i;
    const ProfileSegment& s = race.m_course.segments[i];
    const ProfileSegment& n = (i + 1 < kSegmentCount) ? race.m_course.segments[i + 1] : s;
    const float t = s.length > 0.0f ? std::clamp((-s.start - y) / s.length, 0.0f, 1.0f) : 0.0f;
    // A shade above 1 (a gentle slope) is clamped at its corner before the
    // strip is shaded between them, as GL clamps a vertex colour.
    const auto between = [t](float a, float b) { return std::min(a, 1.0f) + (std::min(b, 1.0f) - std::min(a, 1.0f)) * t; };
    shade[0] = between(s.shadeR, n.shadeR);
    shade[1] = between(s.shadeG, n.shadeG);
    shade[2] = between(s.shadeB, n.shadeB);
}

// Squared as the snow is (its blend), fog must fade towards the root of its
// colour to end as the horizon's: while one lives the fog colour is its
// root, and back as it was after.
class SnowHaze {
public:
    SnowHaze() : m_hazy(glIsEnabled(GL_FOG) == GL_TRUE)
    {
        if (!m_hazy)
            return;
        glGetFloatv(GL_FOG_COLOR, m_haze);
        const GLfloat root[4] = {std::sqrt(m_haze[0]), std::sqrt(m_haze[1]), std::sqrt(m_haze[2]), 1.0f};
        glFogfv(GL_FOG_COLOR, root);
    }
    ~SnowHaze()
    {
        if (m_hazy)
            glFogfv(GL_FOG_COLOR, m_haze);
    }
    SnowHaze(const SnowHaze&) = delete;
    SnowHaze& operator=(const SnowHaze&) = delete;

private:
    bool m_hazy;
    GLfloat m_haze[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

// The snow pushed up around a pole foot: a small block with a wedge running
// uphill towards where the racer came from and one downhill towards where
// he goes. It is snow: the slope's own picture, laid on as the slope lays
// it, in the slope's shade there, a little darker on top and darker still
// on the sides turned away, never brighter than the snow it stands on.
void DrawMound(float px, float y, float dPrev, float dNext, float divisor, float length, const float shade[3])
{
    const float x0 = px - 0.1f;
    const float x1 = px + 0.1f;
    const auto tone = [shade](float f) { glColor3f(shade[0] * f, shade[1] * f, shade[2] * f); };
    const float kTop = 0.96f;
    const float kSide = 0.86f;
    const float kTip = 0.97f;

    tone(kSide);
    glBegin(GL_QUADS);
    glVertex3f(x1, y - 0.1f, 0.0f);
    glVertex3f(x1, y + 0.1f, 0.0f);
    glVertex3f(x1, y + 0.1f, 0.2f);
    glVertex3f(x1, y - 0.1f, 0.2f);
    glVertex3f(x0, y + 0.1f, 0.0f);
    glVertex3f(x0, y - 0.1f, 0.0f);
    glVertex3f(x0, y - 0.1f, 0.2f);
    glVertex3f(x0, y + 0.1f, 0.2f);
    tone(kTop);
    glVertex3f(x0, y - 0.1f, 0.2f);
    glVertex3f(x1, y - 0.1f, 0.2f);
    glVertex3f(x1, y + 0.1f, 0.2f);
    glVertex3f(x0, y + 0.1f, 0.2f);
    glEnd();

    const float upX = px - dPrev / divisor;
    const float upY = y + length;
    const float downX = px + dNext / divisor;
    const float downY = y - length;
    const float upEdge = y + 0.1f;
    const float downEdge = y - 0.1f;

    // The wedges fade into the snow towards their tips.
    glBegin(GL_TRIANGLES);
    tone(kTop);
    glVertex3f(x0, upEdge, 0.2f);
    glVertex3f(x1, upEdge, 0.2f);
    tone(kTip);
    glVertex3f(upX, upY, 0.4f);
    tone(kTop);
    glVertex3f(x1, downEdge, 0.2f);
    glVertex3f(x0, downEdge, 0.2f);
    tone(kTip);
    glVertex3f(downX, downY, 0.0f);

    for (const float x : {x0, x1}) {
        tone(kSide);
        glVertex3f(x, upEdge, 0.2f);
        glVertex3f(x, upEdge, 0.0f);
        tone(kTip);
        glVertex3f(upX, upY, 0.4f);
        tone(kSide);
        glVertex3f(x, downEdge, 0.0f);
        glVertex3f(x, downEdge, 0.2f);
        tone(kTip);
        glVertex3f(downX, downY, 0.0f);
    }
    glEnd();
}

void DrawGate(const CRaceScene& scene, int index)
{
    CRace& race = scene.Race();
    Gate& g = race.m_course.gates[index];
    const Gate& p = race.m_course.gates[index - 1];
    const Gate& n = race.m_course.gates[index + 1];
    const float x = g.x;
    const float y = g.y;

    SwayPole(g.swayL, g.swayDirL);
    SwayPole(g.swayR, g.swayDirR);

    const bool current = index == race.m_currentGate;
    DrawPole(scene, x, y, g.swayL, current, race.m_poleTiltL);
    DrawPole(scene, x + 3.0f, y, g.swayR, current, race.m_poleTiltR);


    float shade[3];
    SnowShadeAt(scene, y, shade);
    const float dPrev = x - p.x;
    const float dNext = n.x - x;

    // The snow piles up on the pole the racer swings round: the one nearer
    // the line to the next gate gets the short, steep mound.
    float divisorL, lengthL, divisorR, lengthR;
    int outgoing, incoming;
    if (std::fabs(x + 3.0f - (n.x + 1.5f)) > std::fabs(x - (n.x + 1.5f))) {
        divisorL = 10.0f; lengthL = 0.5f; divisorR = 7.0f; lengthR = 1.0f;
        outgoing = 32; incoming = 29;
    } else {
        divisorL = 7.0f; lengthL = 1.0f; divisorR = 10.0f; lengthR = 0.5f;
        outgoing = 33; incoming = 30;
    }
    if (std::fabs(dPrev) <= 1.5f) {
        outgoing = 31;
        incoming = 28;
    }

    {
        // Textured and squared as the slope is, the picture placed by the
        // course's x and y as on the slope.
        SnowHaze haze;
        static const GLfloat kAcross[4] = {1.0f / 8.0f, 0.0f, 0.0f, 0.0f};
        static const GLfloat kAlong[4] = {0.0f, 1.0f / 8.0f, 0.0f, 0.0f};
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        BindRaceTexture(scene, 3);
        TextureEnv(GL_BLEND);
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, kAcross);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, kAlong);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_COLOR, GL_ZERO);
        DrawMound(x, y, dPrev, dNext, divisorL, lengthL, shade);
        DrawMound(x + 3.0f, y, dPrev, dNext, divisorR, lengthR, shade);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
    }

    BeginTrackMarks();
    BindRaceTexture(scene, outgoing);
    TrackQuad(x, y, 0.0f, (x + n.x) / 2.0f, (y + n.y) / 2.0f, 1.0f);
    BindRaceTexture(scene, incoming);
    TrackQuad(x, y, 1.0f, (x + p.x) / 2.0f, (y + p.y) / 2.0f, 0.0f);
    EndTrackMarks();
}

} // namespace

void CRaceScene::DrawSlope()
{
    EnterCourseFrame(*this, -0.2f);   // the snow lies just below feet and gate bases

    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    // The snow is its colour times itself, as it always was drawn over the
    // cleared (black) view; said so directly it no longer depends on what
    // lies behind it, the Behind camera's backdrop included.
    glBlendFunc(GL_SRC_COLOR, GL_ZERO);
    // The snow picture is made for the blend environment, which every part
    // of the scene leaves behind it. Setting it here as well keeps the very
    // first race frame after the menus from showing the top strip in
    // whatever mode the menus left.
    TextureEnv(GL_BLEND);

    SnowHaze haze;

    // The classic camera sees a few segments either side of the skier; the
    // Behind camera from a little behind him to its far plane.
    const bool behind = m_look.m_camera == RaceCamera::Behind;
    const float skierY = -m_race.m_posY;
    int first = std::clamp(m_race.m_currentSegment - 7, 0, kSegmentCount - 1);
    int last = std::clamp(m_race.m_currentSegment + 9, 0, kSegmentCount - 1);
    if (behind) {
        while (first > 0 && -m_race.m_course.segments[first].start < skierY + 20.0f)
            --first;
        while (last + 1 < kSegmentCount && -m_race.m_course.segments[last].start - m_race.m_course.segments[last].length > skierY - m_look.m_pose.farPlane)
            ++last;
    }
    // Beyond the fences the snow rises into banks, out to the horizon from
    // the Behind camera and past the view's edges from the classic one.
    DrawBanks(-m_race.m_course.segments[first].start,
              -m_race.m_course.segments[last].start - m_race.m_course.segments[last].length,
              behind ? m_look.m_pose.farPlane + std::fabs(m_race.m_posX / 80.0f) : 60.0f);

    for (int i = first; i <= last; ++i) {
        const ProfileSegment& s = m_race.m_course.segments[i];
        // The far edge of the very last segment has no next record; it keeps
        // its own shade.
        const ProfileSegment& n = (i + 1 < kSegmentCount) ? m_race.m_course.segments[i + 1] : s;
        const float top = -s.start;
        const float bottom = -s.start - s.length;

        // Without depth: whatever is drawn after it shows over it. The
        // picture runs on across the segment boundaries (one repeat every
        // eight units, as across), and the shade changes smoothly through
        // them, so no line marks where one segment meets the next.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        SetMaterial(kWhite);
        BindRaceTexture(*this, 3);
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 0.0f, 1.0f);
        glColor3f(s.shadeR, s.shadeG, s.shadeB);
        // Between the fences: the banks beyond them are drawn on their own.
        const float edge = kFenceX;
        glTexCoord2f(edge / 8.0f, top / 8.0f); glVertex3f(edge, top, 0.0f);
        glTexCoord2f(-edge / 8.0f, top / 8.0f); glVertex3f(-edge, top, 0.0f);
        glColor3f(n.shadeR, n.shadeG, n.shadeB);
        glTexCoord2f(-edge / 8.0f, bottom / 8.0f); glVertex3f(-edge, bottom, 0.0f);
        glTexCoord2f(edge / 8.0f, bottom / 8.0f); glVertex3f(edge, bottom, 0.0f);
        glEnd();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);

        // Fences stand higher where the slope is steeper (darker shade).
        const float hn = std::max(0.0f, (0.83f - s.shadeB) * 6.0f + 1.2f);
        const float hf = std::max(0.0f, (0.83f - n.shadeB) * 6.0f + 1.2f);
        BindRaceTexture(*this, 7);
        TextureEnv(GL_MODULATE);
        glBegin(GL_QUADS);
        for (float x : {-13.0f, 13.0f}) {
            glColor3f(s.shadeR, s.shadeG, s.shadeB);
            glTexCoord2f(s.length / 3.0f, 0.0f); glVertex3f(x, top, hn);
            glTexCoord2f(s.length / 3.0f, 1.0f); glVertex3f(x, top, hn + 1.5f);
            glColor3f(n.shadeR, n.shadeG, n.shadeB);
            glTexCoord2f(0.0f, 1.0f); glVertex3f(x, bottom, hf + 1.5f);
            glTexCoord2f(0.0f, 0.0f); glVertex3f(x, bottom, hf);
        }
        glEnd();
        TextureEnv(GL_BLEND);
    }

    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}

void CRaceScene::DrawGates()
{
    EnterCourseFrame(*this, 0.0f);

    // The window never leaves the table.
    const int lastRecord = std::clamp(m_race.m_course.gateCount, 0, kGateRecords - 1);
    // Only the records near the skier: a few up and down the slope from
    // the classic camera, the next seven ahead from the Behind camera.
    const bool behind = m_look.m_camera == RaceCamera::Behind;
    const int first = std::clamp(m_race.m_currentGate - (behind ? 1 : 4), 0, lastRecord);
    const int last = std::clamp(m_race.m_currentGate + (behind ? 7 : 2), 0, lastRecord);
    for (int i = first; i <= last; ++i) {
        SetMaterial(i % 2 == 0 ? kRed : kBlue);
        if (i == 0)
            DrawStart(*this);
        else if (i == lastRecord)
            DrawFinish(*this, i);
        else
            DrawGate(*this, i);
    }
    BeginShadows(*this);
    for (int i = first; i <= last; ++i)
        GateShadows(*this, i, lastRecord);
    EndShadows();

    glPopMatrix();
}

namespace {

// A 3 x 3 rotation, applied the way glRotatef composes: m * v.
struct Rotation {
    float m[9];

    static Rotation About(float degrees, int axis)
    {
        const double a = degrees * 3.14159265358979323846 / 180.0;
        const float c = static_cast<float>(std::cos(a));
        const float s = static_cast<float>(std::sin(a));
        Rotation r{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
        const int i = (axis + 1) % 3;
        const int j = (axis + 2) % 3;
        r.m[i * 3 + i] = c;
        r.m[i * 3 + j] = -s;
        r.m[j * 3 + i] = s;
        r.m[j * 3 + j] = c;
        return r;
    }

    Rotation operator*(const Rotation& o) const
    {
        Rotation r{};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                r.m[row * 3 + col] = m[row * 3] * o.m[col] + m[row * 3 + 1] * o.m[3 + col] +
                                     m[row * 3 + 2] * o.m[6 + col];
        return r;
    }

    void Apply(float x, float y, float z, float out[3]) const
    {
        out[0] = m[0] * x + m[1] * y + m[2] * z;
        out[1] = m[3] * x + m[4] * y + m[5] * z;
        out[2] = m[6] * x + m[7] * y + m[8] * z;
    }
};

// Generated trees have at most five tiers; the bound only keeps a damaged
// record from stalling the frame.
int TierCount(const Tree& t)
{
    int tiers = 0;
    while (tiers < 16 && tiers + 1 <= t.tiers)
        ++tiers;
    return tiers;
}

// Whether any point of the tree can lie between the near and far planes.
// Every point of a tree lies within 1.7 across and its tier count up from
// its foot, so within 2 + tiers of the foot however it leans. A tree in the
// depth range but outside the view to the side is left to the clipper.
bool TreeInDepthRange(const CRaceScene& scene, const Tree& t, int tiers)
{
    const float reach = 2.0f + static_cast<float>(tiers);
    const float depth = EyeDepth(scene, t.x, t.y, 0.0f);
    return depth + reach >= 1.0f && depth - reach <= scene.Look().m_pose.farPlane;
}

} // namespace

void CRaceScene::DrawTrees()
{
    EnterCourseFrame(*this, 0.0f);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(1.0f, 1.0f, 1.0f);
    TextureEnv(GL_MODULATE);

    // Each tree is a star of six fins, each tier one unit high and reaching
    // out 1.5 / sqrt(tier). The fins are turned on the CPU (the same turns
    // the matrix stack would make: the tree's own about its foot, then 60
    // degrees per fin about the vertical) so that the whole forest goes out
    // in one batch per picture instead of one per fin. Trees wholly beyond
    // the far plane (or behind the eye) are left out; they could not show
    // anyway. The normals are not of unit length and stay so (normalisation
    // is off).
    int variants[kTreeCount];
    int variantCount = 0;
    for (const Tree& t : m_race.m_course.trees) {
        bool seen = false;
        for (int v = 0; v < variantCount; ++v)
            seen = seen || variants[v] == t.variant;
        if (!seen)
            variants[variantCount++] = t.variant;
    }

    // Their shadows first, on the snow and the banks they stand on.
    BeginShadows(*this);
    for (const Tree& t : m_race.m_course.trees) {
        const int tiers = TierCount(t);
        if (tiers > 0 && TreeInDepthRange(*this, t, tiers))
            ShadowOf(t.x, t.y, 0.3f, t.x, t.y, 0.7f * static_cast<float>(tiers), 1.3f, -0.005f);
    }
    EndShadows();

    for (int v = 0; v < variantCount; ++v) {
        BindRaceTexture(*this, 53 + variants[v]);
        glBegin(GL_TRIANGLES);
        for (const Tree& t : m_race.m_course.trees) {
            if (t.variant != variants[v])
                continue;
            const int tiers = TierCount(t);
            if (tiers == 0 || !TreeInDepthRange(*this, t, tiers))
                continue;
            const Rotation own = Rotation::About(t.rotZ, 2) * Rotation::About(t.rotY, 1) *
                                 Rotation::About(t.rotX, 0);
            // Standing on the bank, its foot a little into the snow so that
            // the lowest tier meets the rising side of the bank.
            const float foot = BankHeight(t.x, t.y) - 0.4f;
            for (int j = 0; j < 6; ++j) {
                const Rotation fin = own * Rotation::About(60.0f * j, 2);
                float n1[3], n2[3];
                fin.Apply(-0.6f, -0.6f, -0.6f, n1);
                fin.Apply(0.1f, -0.6f, -0.6f, n2);
                for (int b = 1; b <= tiers; ++b) {
                    const float e = 1.5f / std::sqrt(static_cast<float>(b));
                    const float f = e / 1.732f;
                    const float top = static_cast<float>(b);
                    float apex[3], left[3], mid[3], right[3];
                    fin.Apply(0.0f, 0.0f, top, apex);
                    fin.Apply(-f, -e, top - 1.0f, left);
                    fin.Apply(0.0f, -e - 0.2f, top - 0.8f, mid);
                    fin.Apply(f, -e, top - 1.0f, right);
                    glNormal3fv(n1);
                    glTexCoord2f(0.5f, 1.0f); glVertex3f(t.x + apex[0], t.y + apex[1], foot + apex[2]);
                    glTexCoord2f(0.0f, 0.0f); glVertex3f(t.x + left[0], t.y + left[1], foot + left[2]);
                    glTexCoord2f(0.5f, 0.0f); glVertex3f(t.x + mid[0], t.y + mid[1], foot + mid[2]);
                    glNormal3fv(n2);
                    glTexCoord2f(0.5f, 1.0f); glVertex3f(t.x + apex[0], t.y + apex[1], foot + apex[2]);
                    glTexCoord2f(0.5f, 0.0f); glVertex3f(t.x + mid[0], t.y + mid[1], foot + mid[2]);
                    glTexCoord2f(1.0f, 0.0f); glVertex3f(t.x + right[0], t.y + right[1], foot + right[2]);
                }
            }
        }
        glEnd();
    }

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    TextureEnv(GL_BLEND);
    glPopMatrix();
}
