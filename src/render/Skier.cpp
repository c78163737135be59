// The player's skier: an articulated figure of octagonal prisms, rebuilt
// every frame from fixed extents and posed by the race's pose angles.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "race/Race.h"

namespace {

const GLfloat kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const GLfloat kYellow[4] = {0.8f, 0.8f, 0.1f, 1.0f};
const GLfloat kShadow[4] = {0.25f, 0.25f, 0.25f, 1.0f};

// The corners of every prism are cut off by this much.
const float kCut = 0.05f;

struct Vec {
    float x, y, z;
};

Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void Normal(const Vec& n)
{
    const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len > 0.0f)
        glNormal3f(n.x / len, n.y / len, n.z / len);
}

// How one face is coloured: a material, and optionally a race texture
// modulated by it.
struct Look {
    const GLfloat* colour;
    int texture = -1;
};

// Face numbers of an octagon ring, counter-clockwise seen from above,
// starting with the front face (the skier faces -y).
enum Face {
    kFront = 0, kFrontRight, kRight, kBackRight, kBack, kBackLeft, kLeft, kFrontLeft
};

bool IsFrontThree(int face) { return face == kFrontLeft || face == kFront || face == kFrontRight; }

struct Ring {
    Vec p[8];
};

Ring Octagon(float x0, float x1, float y0, float y1, float z)
{
    Ring r;
    r.p[0] = {x0 + kCut, y0, z};
    r.p[1] = {x1 - kCut, y0, z};
    r.p[2] = {x1, y0 + kCut, z};
    r.p[3] = {x1, y1 - kCut, z};
    r.p[4] = {x1 - kCut, y1, z};
    r.p[5] = {x0 + kCut, y1, z};
    r.p[6] = {x0, y1 - kCut, z};
    r.p[7] = {x0, y0 + kCut, z};
    return r;
}

// Collects the faces of one rigid piece and draws them grouped by material
// and picture: the piece looks the same (its faces are opaque and do not
// overlap), but the renderer gets a handful of batches instead of one per
// face. Flush before the matrix changes for the next piece.
class SkierPainter {
public:
    explicit SkierPainter(const CRace& race) : m_race(race)
    {
        // Under the race's light, brighter than white, an outfit colour with
        // all three channels up burns out to the white of the snow and the
        // racer vanishes in it. The figure is painted with the weakest
        // channel taken off all three: the colour's own hue, strong or dark,
        // never pale. The bib keeps its colour; the racer's own stay as drawn.
        for (int i = 0; i < 8; ++i) {
            const float* colour = m_race.m_racerColors[i];
            const float weakest = i == 5 ? 0.0f : std::min(colour[0], std::min(colour[1], colour[2]));
            for (int c = 0; c < 3; ++c)
                m_colours[i][c] = colour[c] - weakest;
            m_colours[i][3] = colour[3];
        }
    }
    ~SkierPainter()
    {
        Flush();
        if (m_texturing) {
            glDisable(GL_TEXTURE_2D);
            m_texturing = false;
        }
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    }
    SkierPainter(const SkierPainter&) = delete;
    SkierPainter& operator=(const SkierPainter&) = delete;

    const GLfloat* Slot(int i) const { return m_colours[i]; }

    // One quad a, b, c, d counter-clockwise seen from outside; a textured
    // face maps the whole picture once, s across and t up.
    void Quad(const Look& look, const Vec& a, const Vec& b, const Vec& c, const Vec& d)
    {
        const Vec n = Cross(Sub(c, a), Sub(d, b));
        m_faces.push_back({look, {a, b, c, d}, {n, n, n, n}});
    }
    // A quad shaded round: each corner has its own normal, so neighbouring
    // faces of a limb blend into one another instead of meeting at an edge.
    void RoundQuad(const Look& look, const Vec* v, const Vec* n)
    {
        m_faces.push_back({look, {v[0], v[1], v[2], v[3]}, {n[0], n[1], n[2], n[3]}});
    }

    // An end cap: the octagon as three quads (front trapezoid, middle,
    // back trapezoid), facing up or down.
    void Cap(const GLfloat* colour, const Ring& r, bool top)
    {
        const Look look{colour};
        const Vec* p = r.p;
        if (top) {
            Quad(look, p[0], p[1], p[2], p[7]);
            Quad(look, p[7], p[2], p[3], p[6]);
            Quad(look, p[6], p[3], p[4], p[5]);
        } else {
            Quad(look, p[7], p[2], p[1], p[0]);
            Quad(look, p[6], p[3], p[2], p[7]);
            Quad(look, p[5], p[4], p[3], p[6]);
        }
    }

    // A prism through the given rings; style(face, band) colours each side
    // face of each band. Caps are skipped when their colour is null.
    template <typename Style>
    void Prism(const Ring* rings, int levels, Style style,
               const GLfloat* bottomCap, const GLfloat* topCap)
    {
        // The side normals point out from the prism's axis through each
        // corner: a limb, torso or helmet reads as round under the light.
        const auto centre = [](const Ring& r) {
            Vec c{0.0f, 0.0f, 0.0f};
            for (const Vec& p : r.p) {
                c.x += p.x / 8.0f;
                c.y += p.y / 8.0f;
                c.z += p.z / 8.0f;
            }
            return c;
        };
        for (int band = 0; band + 1 < levels; ++band) {
            const Ring& lo = rings[band];
            const Ring& hi = rings[band + 1];
            const Vec cl = centre(lo);
            const Vec ch = centre(hi);
            for (int f = 0; f < 8; ++f) {
                const int g = (f + 1) % 8;
                const Vec v[4] = {lo.p[f], lo.p[g], hi.p[g], hi.p[f]};
                const Vec n[4] = {Sub(lo.p[f], cl), Sub(lo.p[g], cl), Sub(hi.p[g], ch), Sub(hi.p[f], ch)};
                RoundQuad(style(f, band), v, n);
            }
        }
        if (bottomCap)
            Cap(bottomCap, rings[0], false);
        if (topCap)
            Cap(topCap, rings[levels - 1], true);
        Flush();
    }

    void Box(const GLfloat* colour, float x0, float x1, float y0, float y1, float z0, float z1)
    {
        const Look look{colour};
        const Vec a{x0, y0, z0}, b{x1, y0, z0}, c{x1, y1, z0}, d{x0, y1, z0};
        const Vec e{x0, y0, z1}, f{x1, y0, z1}, g{x1, y1, z1}, h{x0, y1, z1};
        Quad(look, a, b, f, e);   // front
        Quad(look, b, c, g, f);   // right
        Quad(look, c, d, h, g);   // back
        Quad(look, d, a, e, h);   // left
        Quad(look, e, f, g, h);   // top
        Quad(look, d, c, b, a);   // bottom
        Flush();
    }

    // Draws the collected faces, one batch per material and picture.
    void Flush()
    {
        if (m_faces.empty())
            return;
        std::stable_sort(m_faces.begin(), m_faces.end(), [](const Pending& x, const Pending& y) {
            if (x.look.texture != y.look.texture)
                return x.look.texture < y.look.texture;
            return std::less<const GLfloat*>()(x.look.colour, y.look.colour);
        });
        size_t i = 0;
        while (i < m_faces.size()) {
            const Look& look = m_faces[i].look;
            Use(look);
            glBegin(GL_QUADS);
            for (; i < m_faces.size() && m_faces[i].look.texture == look.texture &&
                   m_faces[i].look.colour == look.colour;
                 ++i) {
                const Pending& q = m_faces[i];
                static const float kS[4] = {0.0f, 1.0f, 1.0f, 0.0f};
                static const float kT[4] = {0.0f, 0.0f, 1.0f, 1.0f};
                for (int k = 0; k < 4; ++k) {
                    Normal(q.normal[k]);
                    glTexCoord2f(kS[k], kT[k]);
                    glVertex3f(q.v[k].x, q.v[k].y, q.v[k].z);
                }
            }
            glEnd();
        }
        m_faces.clear();
    }

    // Material and picture for what follows; only what changes is sent.
    void Use(const Look& look)
    {
        if (look.colour != m_colour) {
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, look.colour);
            m_colour = look.colour;
        }
        if (look.texture >= 0) {
            if (!m_texturing) {
                glEnable(GL_TEXTURE_2D);
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                m_texturing = true;
            }
            if (look.texture != m_texture) {
                const int size =
                    static_cast<int>(sizeof(m_race.m_textures) / sizeof(m_race.m_textures[0]));
                glBindTexture(GL_TEXTURE_2D, look.texture < size ? m_race.m_textures[look.texture] : 0);
                m_texture = look.texture;
            }
        } else if (m_texturing) {
            glDisable(GL_TEXTURE_2D);
            m_texturing = false;
        }
    }

    void Head()
    {
        // The front leans out towards the top: the helmet's brim overhangs
        // the face.
        Ring rings[3] = {Octagon(-0.15f, 0.15f, -0.1f, 0.15f, 1.8f),
                         Octagon(-0.15f, 0.15f, -0.15f, 0.15f, 1.95f),
                         Octagon(-0.15f, 0.15f, -0.2f, 0.15f, 2.1f)};
        Prism(rings, 3, [this](int f, int band) -> Look {
            if (band == 0) {
                if (f == kFront) return {kGrey, 36};
                if (f == kFrontLeft || f == kFrontRight) return {kYellow};   // goggle ends
                return {Slot(1)};
            }
            // The whole shell takes the helmet colour, the front too: a
            // light front would vanish against the snow.
            if (f == kFront) return {Slot(0), 35};
            return {Slot(0), 49};
        }, Slot(0), Slot(0));
    }

    void Chest()
    {
        for (int half = 0; half < 2; ++half) {
            const float x0 = half == 0 ? -0.3f : 0.0f;
            const float x1 = half == 0 ? 0.0f : 0.3f;
            // The inner front corners of the two halves meet in the middle:
            // a strip down the centre of the chest.
            const int centre = half == 0 ? kFrontRight : kFrontLeft;
            Ring rings[3] = {Octagon(x0, x1, -0.2f, 0.2f, 1.4f),
                             Octagon(x0, x1, -0.2f, 0.2f, 1.55f),
                             Octagon(x0, x1, -0.2f, 0.2f, 1.7f)};
            Prism(rings, 3, [this, half, centre](int f, int band) -> Look {
                if (band == 0) {
                    if (f == kFront) return {Slot(5), half == 0 ? 45 : 46};
                    return {Slot(5)};
                }
                // The bib's colour tints its picture all round the chest.
                if (f == kFront) return {Slot(5), half == 0 ? 43 : 44};
                if (f == centre) return {Slot(5), 47};
                return {Slot(5)};
            }, Slot(5), Slot(5));
        }
    }

    // side: -1 for the left (negative x) limb, +1 for the right.
    void UpperArm(float side)
    {
        const float x0 = side > 0 ? 0.3f : -0.5f;
        const float x1 = side > 0 ? 0.5f : -0.3f;
        Ring rings[3] = {Octagon(x0, x1, -0.1f, 0.1f, 1.3f),
                         Octagon(x0, x1, -0.1f, 0.1f, 1.5f),
                         Octagon(x0, x1, -0.1f, 0.1f, 1.7f)};
        Prism(rings, 3, [this](int f, int) -> Look {
            return {IsFrontThree(f) ? Slot(2) : Slot(3)};
        }, Slot(3), Slot(3));
    }

    void Forearm(float side)
    {
        const float x0 = side > 0 ? 0.3f : -0.45f;
        const float x1 = side > 0 ? 0.45f : -0.3f;
        Ring rings[3] = {Octagon(x0, x1, -0.1f, 0.1f, 0.8f),
                         Octagon(x0, x1, -0.1f, 0.1f, 1.05f),
                         Octagon(x0, x1, -0.1f, 0.1f, 1.3f)};
        Prism(rings, 3, [this](int f, int band) -> Look {
            if (band == 0) return {Slot(6)};   // the cuff
            return {IsFrontThree(f) ? Slot(2) : Slot(3)};
        }, kBlack, Slot(2));

        Use({kBlack});
        glBegin(GL_LINES);
        glVertex3f(0.4f * side, -0.1f, 0.85f);
        glVertex3f(0.4f * side, 1.0f, 1.0f);
        glEnd();
    }

    void Hips()
    {
        Ring rings[3] = {Octagon(-0.3f, 0.3f, -0.15f, 0.2f, 1.1f),
                         Octagon(-0.3f, 0.3f, -0.15f, 0.2f, 1.25f),
                         Octagon(-0.25f, 0.25f, -0.15f, 0.2f, 1.4f)};
        Prism(rings, 3, [this](int f, int band) -> Look {
            if (band == 0) return {Slot(4)};
            if (IsFrontThree(f)) return {kGrey, 48};
            return {Slot(4)};
        }, Slot(4), Slot(4));
    }

    void Thigh(float side)
    {
        const float x0 = side > 0 ? 0.0f : -0.3f;
        const float x1 = side > 0 ? 0.3f : 0.0f;
        Ring rings[3] = {Octagon(x0, x1, -0.1f, 0.1f, 0.6f),
                         Octagon(x0, x1, -0.1f, 0.1f, 0.85f),
                         Octagon(x0, x1, -0.1f, 0.1f, 1.1f)};
        Prism(rings, 3, [this](int, int) -> Look { return {Slot(4)}; }, Slot(4), Slot(4));
    }

    void Shin(float side)
    {
        const float x0 = side > 0 ? 0.05f : -0.3f;
        const float x1 = side > 0 ? 0.3f : -0.05f;
        Ring rings[3] = {Octagon(x0, x1, -0.1f, 0.1f, 0.2f),
                         Octagon(x0, x1, -0.1f, 0.1f, 0.4f),
                         Octagon(x0, x1, -0.1f, 0.1f, 0.6f)};
        Prism(rings, 3, [this](int f, int band) -> Look {
            if (f == kFront) return {kGrey, band == 0 ? 40 : 41};
            return {Slot(4), 42};
        }, kBlack, kBlack);
    }

    void Foot(float side)
    {
        const float x0 = side > 0 ? 0.05f : -0.3f;
        const float x1 = side > 0 ? 0.3f : -0.05f;
        const GLfloat* boot = Slot(7);

        // A wedge: long sole, short top, sloping front and back.
        const Vec s0{x0, -0.3f, 0.0f}, s1{x1, -0.3f, 0.0f}, s2{x1, 0.3f, 0.0f}, s3{x0, 0.3f, 0.0f};
        const Vec t0{x0, -0.1f, 0.2f}, t1{x1, -0.1f, 0.2f}, t2{x1, 0.1f, 0.2f}, t3{x0, 0.1f, 0.2f};
        Quad({boot, 37}, s0, s1, t1, t0);   // front
        Quad({boot, 39}, s2, s3, t3, t2);   // back
        if (side > 0) {
            Quad({boot, 38}, s1, s2, t2, t1);   // outer side
            Quad({boot}, s3, s0, t0, t3);
        } else {
            Quad({boot}, s1, s2, t2, t1);
            Quad({boot, 38}, s3, s0, t0, t3);   // outer side
        }
        Quad({boot}, t0, t1, t2, t3);   // top

        // The ski: its picture runs from the tip (t = 0) to the tail.
        const float k0 = side > 0 ? 0.15f : -0.25f;
        const float k1 = side > 0 ? 0.25f : -0.15f;
        // A racer record never given a look may hold any number here: a
        // negative one draws the ski plain, one past the table the default
        // texture (Use never reads past the table).
        const int ski = m_race.m_racer.m_skiTexture;
        Quad({kGrey, ski >= 0 ? ski : -1},
             {k0, -1.2f, 0.0f}, {k1, -1.2f, 0.0f}, {k1, 1.2f, 0.0f}, {k0, 1.2f, 0.0f});
        Flush();

        Use({kBlack});
        glBegin(GL_TRIANGLES);
        glVertex3f(0.25f * side, -1.2f, 0.0f);
        glVertex3f(0.15f * side, -1.2f, 0.0f);
        glVertex3f(0.2f * side, -1.4f, 0.1f);
        glEnd();
    }

private:
    struct Pending {
        Look look;
        Vec v[4];
        Vec normal[4];   // one per corner
    };

    const CRace& m_race;
    GLfloat m_colours[8][4];
    std::vector<Pending> m_faces;
    const GLfloat* m_colour = nullptr;
    int m_texture = -1;
    bool m_texturing = false;
};

// Rotate by angle degrees about the axis (ax, ay, az) through the point p.
void RotateAbout(float angle, float ax, float ay, float az, float px, float py, float pz)
{
    glTranslatef(px, py, pz);
    glRotatef(angle, ax, ay, az);
    glTranslatef(-px, -py, -pz);
}

} // namespace

void CRace::DrawSkier(bool withShadow)
{
    SkierPainter paint(*this);
    const float h = m_heading;
    const float crouch = std::fabs(0.4f * h) / 90.0f;

    glPushMatrix();   // root: where the skier always stands in front of the camera
    glTranslatef(m_skierOffsetX, m_viewOffsetY, m_viewOffsetZ);
    glRotatef(h, 0.0f, 0.0f, 1.0f);

    glPushMatrix();   // body
    glTranslatef(0.0f, 0.0f, -crouch);
    glRotatef(-0.2f * h, 0.0f, 0.0f, 1.0f);
    glRotatef(m_bodyPitch, 1.0f, 0.0f, 0.0f);
    glRotatef(m_bodyRoll, 0.0f, 1.0f, 0.0f);

    // The upper body twists back against the turn step by step, so the head
    // keeps looking almost straight down the fall line.
    glPushMatrix();   // chest
    glRotatef(-0.25f * h, 0.0f, 0.0f, 1.0f);

    glPushMatrix();   // neck
    glRotatef(-0.25f * h, 0.0f, 0.0f, 1.0f);

    glPushMatrix();   // head
    glRotatef(-0.25f * h, 0.0f, 0.0f, 1.0f);
    RotateAbout(m_headPitch, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.8f);
    RotateAbout(m_headYaw, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.8f);
    paint.Head();
    glPopMatrix();

    paint.Box(kBlack, -0.1f, 0.1f, -0.1f, 0.1f, 1.7f, 1.8f);
    glPopMatrix();   // back in the chest frame

    paint.Chest();

    glPushMatrix();   // left arm
    RotateAbout(h / 2.0f + 20.0f, -1.0f, 1.0f, 0.0f, -0.3f, 0.0f, 1.6f);
    RotateAbout(m_armSwingL, 1.0f, 0.0f, 0.0f, -0.3f, 0.0f, 1.6f);
    paint.UpperArm(-1.0f);
    glPushMatrix();
    RotateAbout(-90.0f, 1.0f, 0.0f, 0.0f, -0.4f, 0.0f, 1.3f);
    paint.Forearm(-1.0f);
    glPopMatrix();
    glPopMatrix();

    glPushMatrix();   // right arm
    RotateAbout(h / 2.0f - 20.0f, 1.0f, 1.0f, 0.0f, 0.3f, 0.0f, 1.6f);
    RotateAbout(m_armSwingR, 1.0f, 0.0f, 0.0f, 0.3f, 0.0f, 1.6f);
    paint.UpperArm(1.0f);
    glPushMatrix();
    RotateAbout(-90.0f, 1.0f, 0.0f, 0.0f, 0.4f, 0.0f, 1.3f);
    paint.Forearm(1.0f);
    glPopMatrix();
    glPopMatrix();

    glPopMatrix();   // back in the body frame
    paint.Hips();
    glPopMatrix();   // back in the root frame

    // The legs hang from the root, so neither the lean nor the crouch moves
    // them; thigh forward, shin back and foot forward cancel, keeping the skis
    // flat on the snow while the knees bend.
    for (float side : {-1.0f, 1.0f}) {
        const float x = 0.25f * side;
        const float roll = side < 0 ? m_legRollL : m_legRollR;
        glPushMatrix();
        RotateAbout(std::fabs(h / 2.0f), -1.0f, 0.0f, 0.0f, x, 0.0f, 1.1f - crouch);
        RotateAbout(roll, 0.0f, 1.0f, 0.0f, x, 0.0f, 1.1f - crouch);
        paint.Thigh(side);
        glPushMatrix();
        RotateAbout(std::fabs(h), 1.0f, 0.0f, 0.0f, x, 0.0f, 0.6f);
        paint.Shin(side);
        glPushMatrix();
        RotateAbout(std::fabs(h / 2.0f), -1.0f, 0.0f, 0.0f, x, 0.0f, 0.3f);
        paint.Foot(side);
        glPopMatrix();
        glPopMatrix();
        glPopMatrix();
    }

    glPopMatrix();   // back in the camera frame
    if (!withShadow)
        return;

    // The shadow lies where the feet stand once the push-off has brought the
    // view down; while waiting at the start it is drawn there all the same.
    paint.Use({kShadow});
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex3f(-0.3f, 0.0f, -16.0f);
    glVertex3f(-0.6f, 1.0f, -16.0f);
    glVertex3f(0.0f, 1.0f, -16.0f);
    glVertex3f(0.3f, 0.0f, -16.0f);
    glEnd();
}
