// The player's skier: an articulated figure of rounded pieces, rebuilt
// every frame from fixed extents and posed by the race's pose angles.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "race/Race.h"
#include "render/RaceScene.h"
#include "render/Terrain.h"

namespace {

const GLfloat kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const GLfloat kYellow[4] = {0.8f, 0.8f, 0.1f, 1.0f};
const GLfloat kLens[4] = {0.32f, 0.13f, 0.0f, 1.0f};   // amber, still amber under the bright light
const GLfloat kGlove[4] = {0.08f, 0.08f, 0.09f, 1.0f};
const GLfloat kPole[4] = {0.1f, 0.1f, 0.12f, 1.0f};   // dark against the snow from either side

// Every limb, the torso and the helmet are drawn round: a section of this
// many facets, two to each of the eight faces the outfit's pictures and
// colours were laid out on.
constexpr int kFacets = 16;
// How square a section is: 2 would be an ellipse; a little more keeps the
// flat fronts the pictures are printed on.
constexpr float kSquareness = 3.0f;
constexpr float kPi = 3.14159265f;
// The brightest channel a suit colour is painted with: lit face-on by the
// race's light (ambient 0.4 and the default 0.2 of the scene, diffuse 2.7)
// it just reaches full brightness.
constexpr float kBrightestChannel = 0.32f;

struct Vec {
    float x, y, z;
};

Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec Scale(const Vec& a, float k) { return {a.x * k, a.y * k, a.z * k}; }

Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec Unit(const Vec& a)
{
    const float len = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return len > 0.0f ? Scale(a, 1.0f / len) : a;
}

void Normal(const Vec& n)
{
    const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len > 0.0f)
        glNormal3f(n.x / len, n.y / len, n.z / len);
}

// How one face is coloured: a material, and optionally a race texture
// modulated by it. A picture is spread over both facets of its face unless
// `whole` says each facet shows all of it.
struct Look {
    const GLfloat* colour;
    int texture = -1;
    bool whole = false;
};

// The eight faces, counter-clockwise seen from above, starting with the
// front face (the skier faces -y).
enum Face {
    kFront = 0, kFrontRight, kRight, kBackRight, kBack, kBackLeft, kLeft, kFrontLeft
};

int FaceOf(int facet) { return facet / 2; }

bool IsFrontThree(int facet)
{
    const int face = FaceOf(facet);
    return face == kFrontLeft || face == kFront || face == kFrontRight;
}

// The box a section's rounded outline fills, at height z.
struct Section {
    float x0, x1, y0, y1, z;
};

struct Ring {
    Vec p[kFacets];
    Vec n[kFacets];
};

float SignedPower(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

// The outline of a section, shrunk by `scale` about its middle and put at
// height z; `latitude` (radians) tilts its normals up or down where it
// rounds over an end. Point 1 is the middle of the front face, so facets 0
// and 1 are the front's left and right halves.
Ring Outline(const Section& s, float scale, float z, float latitude)
{
    const float cx = 0.5f * (s.x0 + s.x1), cy = 0.5f * (s.y0 + s.y1);
    const float a = 0.5f * (s.x1 - s.x0), b = 0.5f * (s.y1 - s.y0);
    Ring r;
    for (int i = 0; i < kFacets; ++i) {
        const float angle = (-90.0f + 22.5f * static_cast<float>(i - 1)) * kPi / 180.0f;
        const float c = std::cos(angle), sn = std::sin(angle);
        r.p[i] = {cx + scale * a * SignedPower(c, 2.0f / kSquareness),
                  cy + scale * b * SignedPower(sn, 2.0f / kSquareness), z};
        const Vec side = Unit({SignedPower(c, 2.0f - 2.0f / kSquareness) / a,
                               SignedPower(sn, 2.0f - 2.0f / kSquareness) / b, 0.0f});
        r.n[i] = {side.x * std::cos(latitude), side.y * std::cos(latitude), std::sin(latitude)};
    }
    return r;
}

// Collects the faces of one rigid piece and draws them grouped by material
// and picture: the piece looks the same (its faces are opaque and do not
// overlap), but the renderer gets a handful of batches instead of one per
// face. Flush before the matrix changes for the next piece.
class SkierPainter {
public:
    explicit SkierPainter(const CRaceScene& scene) : m_race(scene.Race()), m_scene(scene)
    {
        // Under the race's light, brighter than white, an outfit colour with
        // all three channels up burns out to the white of the snow and the
        // racer vanishes in it. The figure is painted with the weakest
        // channel taken off all three: the colour's own hue, strong or dark,
        // never pale. The bib keeps its hue; the racer's own colours stay as
        // drawn.
        // A channel much above 0.3 saturates over the whole lit side of a
        // round limb, which then shows one flat colour from edge to edge: a
        // brighter colour is painted toned down to that, keeping its hue, so
        // the light rolls round every limb whatever the racer wears (a suit
        // from an old season file or the World Cup's bib included).
        for (int i = 0; i < 8; ++i) {
            const float* colour = m_race.m_racerColors[i];
            const float weakest = i == 5 ? 0.0f : std::min(colour[0], std::min(colour[1], colour[2]));
            float strongest = 0.0f;
            for (int c = 0; c < 3; ++c) {
                m_colours[i][c] = colour[c] - weakest;
                strongest = std::max(strongest, m_colours[i][c]);
            }
            if (strongest > kBrightestChannel)
                for (int c = 0; c < 3; ++c)
                    m_colours[i][c] *= kBrightestChannel / strongest;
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

    // One flat quad a, b, c, d counter-clockwise seen from outside; a
    // textured face maps the whole picture once, s across and t up.
    void Quad(const Look& look, const Vec& a, const Vec& b, const Vec& c, const Vec& d)
    {
        const Vec n = Cross(Sub(c, a), Sub(d, b));
        m_faces.push_back({look, {a, b, c, d}, {n, n, n, n}, 0.0f, 1.0f});
    }

    // A rounded piece through the given sections, bottom to top; style(facet,
    // band) colours each facet of each band between two sections. An end
    // with a cap colour is closed by a dome of that colour `dome` deep (a
    // negative depth picks one to suit the section, 0 a flat end); without
    // one the end is left open.
    template <typename Style>
    void Piece(const Section* sections, int levels, Style style, const GLfloat* bottomCap,
               const GLfloat* topCap, float bottomDome = -1.0f, float topDome = -1.0f)
    {
        const auto depth = [](const Section& s, float asked) {
            if (asked >= 0.0f)
                return asked;
            return std::min(0.08f, 0.25f * std::min(s.x1 - s.x0, s.y1 - s.y0));
        };
        const float diagonal = std::sqrt(0.5f);
        const Section& first = sections[0];
        const Section& last = sections[levels - 1];
        const float d0 = bottomCap ? depth(first, bottomDome) : 0.0f;
        const float d1 = topCap ? depth(last, topDome) : 0.0f;

        // The rings from the bottom tip to the top one; kind says what the
        // band above each ring is: a side band's number, or a cap.
        std::vector<Ring> rings;
        std::vector<int> kinds;
        const int kBottom = -1, kTop = -2, kNone = -3;
        if (bottomCap) {
            rings.push_back(Outline(first, 0.0f, first.z, -0.5f * kPi));
            kinds.push_back(kBottom);
            if (d0 > 0.0f) {
                rings.push_back(Outline(first, diagonal, first.z + d0 * (1.0f - diagonal), -0.25f * kPi));
                kinds.push_back(kBottom);
            } else {
                rings.push_back(Outline(first, 1.0f, first.z, -0.5f * kPi));
                kinds.push_back(kNone);   // a flat end meets the sides at an edge
            }
        }
        for (int i = 0; i < levels; ++i) {
            float z = sections[i].z;
            if (i == 0)
                z += d0;
            if (i == levels - 1)
                z -= d1;
            rings.push_back(Outline(sections[i], 1.0f, z, 0.0f));
            kinds.push_back(i + 1 < levels ? i : kTop);
        }
        if (topCap) {
            if (d1 > 0.0f) {
                rings.push_back(Outline(last, diagonal, last.z - d1 * (1.0f - diagonal), 0.25f * kPi));
                kinds.push_back(kTop);
            } else {
                rings.push_back(Outline(last, 1.0f, last.z, 0.5f * kPi));
                kinds.back() = kNone;
                kinds.push_back(kTop);
            }
            rings.push_back(Outline(last, 0.0f, last.z, 0.5f * kPi));
        }

        for (size_t k = 0; k + 1 < rings.size(); ++k) {
            if (kinds[k] == kNone)
                continue;
            const Ring& lo = rings[k];
            const Ring& hi = rings[k + 1];
            for (int f = 0; f < kFacets; ++f) {
                const int g = (f + 1) % kFacets;
                Look look{kinds[k] == kBottom ? bottomCap : topCap};
                if (kinds[k] >= 0)
                    look = style(f, kinds[k]);
                float s0 = 0.0f, s1 = 1.0f;
                if (look.texture >= 0 && !look.whole) {
                    s0 = 0.5f * static_cast<float>(f % 2);
                    s1 = s0 + 0.5f;
                }
                m_faces.push_back({look, {lo.p[f], lo.p[g], hi.p[g], hi.p[f]},
                                   {lo.n[f], lo.n[g], hi.n[g], hi.n[f]}, s0, s1});
            }
        }
        Flush();
    }

    // A thin round rod from a to b, such as a ski pole.
    void Rod(const GLfloat* colour, const Vec& a, const Vec& b, float radius)
    {
        constexpr int kSides = 6;
        const Vec axis = Unit(Sub(b, a));
        const Vec across = Unit(Cross(axis, std::fabs(axis.z) < 0.9f ? Vec{0, 0, 1} : Vec{1, 0, 0}));
        const Vec other = Cross(axis, across);
        Vec out[kSides + 1];
        for (int i = 0; i <= kSides; ++i) {
            const float t = 2.0f * kPi * static_cast<float>(i % kSides) / kSides;
            out[i] = Add(Scale(across, std::cos(t)), Scale(other, std::sin(t)));
        }
        for (int i = 0; i < kSides; ++i) {
            const Vec v[4] = {Add(a, Scale(out[i + 1], radius)), Add(a, Scale(out[i], radius)),
                              Add(b, Scale(out[i], radius)), Add(b, Scale(out[i + 1], radius))};
            m_faces.push_back({{colour}, {v[0], v[1], v[2], v[3]}, {out[i + 1], out[i], out[i], out[i + 1]}, 0.0f, 1.0f});
        }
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
                const float s[4] = {q.s0, q.s1, q.s1, q.s0};
                static const float kT[4] = {0.0f, 0.0f, 1.0f, 1.0f};
                for (int k = 0; k < 4; ++k) {
                    Normal(q.normal[k]);
                    glTexCoord2f(s[k], kT[k]);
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
                    static_cast<int>(sizeof(m_scene.Look().m_textures) / sizeof(m_scene.Look().m_textures[0]));
                glBindTexture(GL_TEXTURE_2D, look.texture < size ? m_scene.Look().m_textures[look.texture] : 0);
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
        // the face. The crown is a deep dome, the chin a shallow one.
        const Section sections[3] = {{-0.15f, 0.15f, -0.1f, 0.15f, 1.8f},
                                     {-0.15f, 0.15f, -0.15f, 0.15f, 1.95f},
                                     {-0.15f, 0.15f, -0.2f, 0.15f, 2.1f}};
        Piece(sections, 3, [this](int f, int band) -> Look {
            const int face = FaceOf(f);
            if (band == 0) {
                if (face == kFront) return {kGrey, 36};
                if (face == kFrontLeft || face == kFrontRight) return {kYellow};   // goggle ends
                return {Slot(1)};
            }
            // The whole shell takes the helmet colour, the front too: a
            // light front would vanish against the snow.
            if (face == kFront) return {Slot(0), 35};
            return {Slot(0), 49};
        }, Slot(1), Slot(0), 0.04f, 0.1f);

        // The goggles sit on the helmet's rim and their strap goes round
        // the back, so the Behind camera sees them too.
        const Section goggles[2] = {{-0.168f, 0.168f, -0.152f, 0.168f, 1.89f},
                                    {-0.168f, 0.168f, -0.178f, 0.168f, 1.98f}};
        Piece(goggles, 2, [](int f, int) -> Look {
            const int face = FaceOf(f);
            if (face == kFront) return {kLens};
            if (face == kFrontLeft || face == kFrontRight) return {kYellow};
            return {kBlack};
        }, nullptr, nullptr);
    }

    void Neck()
    {
        const Section sections[2] = {{-0.09f, 0.09f, -0.09f, 0.09f, 1.68f}, {-0.09f, 0.09f, -0.09f, 0.09f, 1.84f}};
        Piece(sections, 2, [](int, int) -> Look { return {kBlack}; }, nullptr, nullptr);
    }

    void Chest()
    {
        // One round torso; the two halves of the bib's pictures each fill
        // their half of the front.
        const Section sections[3] = {{-0.3f, 0.3f, -0.2f, 0.2f, 1.4f},
                                     {-0.3f, 0.3f, -0.2f, 0.2f, 1.55f},
                                     {-0.3f, 0.3f, -0.2f, 0.2f, 1.7f}};
        Piece(sections, 3, [this](int f, int band) -> Look {
            const bool front = FaceOf(f) == kFront;
            const int half = f % 2;
            if (band == 0) {
                if (front) return {Slot(5), half == 0 ? 45 : 46, true};
                return {Slot(5)};
            }
            // The bib's colour tints its picture all round the chest.
            if (front) return {Slot(5), half == 0 ? 43 : 44, true};
            if (FaceOf(f) == kFrontLeft || FaceOf(f) == kFrontRight) return {Slot(5), 47};
            return {Slot(5)};
        }, Slot(5), Slot(5));
    }

    // side: -1 for the left (negative x) limb, +1 for the right. A limb
    // narrows a little towards its far joint.
    void UpperArm(float side)
    {
        const float x0 = side > 0 ? 0.3f : -0.5f;
        const float x1 = side > 0 ? 0.5f : -0.3f;
        const Section sections[3] = {{x0 + 0.015f, x1 - 0.015f, -0.085f, 0.085f, 1.3f},
                                     {x0, x1, -0.1f, 0.1f, 1.5f},
                                     {x0, x1, -0.1f, 0.1f, 1.7f}};
        Piece(sections, 3, [this](int f, int) -> Look {
            return {IsFrontThree(f) ? Slot(2) : Slot(3)};
        }, Slot(3), Slot(3));
    }

    void Forearm(float side)
    {
        const float x0 = side > 0 ? 0.3f : -0.45f;
        const float x1 = side > 0 ? 0.45f : -0.3f;
        const Section sections[3] = {{x0 + 0.01f, x1 - 0.01f, -0.09f, 0.09f, 0.8f},
                                     {x0, x1, -0.1f, 0.1f, 1.05f},
                                     {x0, x1, -0.1f, 0.1f, 1.3f}};
        Piece(sections, 3, [this](int f, int band) -> Look {
            if (band == 0) return {Slot(6)};   // the cuff
            return {IsFrontThree(f) ? Slot(2) : Slot(3)};
        }, kBlack, Slot(2));

        // The glove round the pole's grip.
        const Section glove[2] = {{x0 - 0.015f, x1 + 0.015f, -0.13f, 0.1f, 0.68f},
                                  {x0 - 0.015f, x1 + 0.015f, -0.13f, 0.1f, 0.88f}};
        Piece(glove, 2, [](int, int) -> Look { return {kGlove}; }, kGlove, kGlove);

        // The pole, with its basket near the tip.
        const Vec grip{0.4f * side, -0.1f, 0.85f};
        const Vec tip{0.4f * side, 1.0f, 1.0f};
        Rod(kPole, grip, tip, 0.028f);
        const Vec along = Sub(tip, grip);
        Rod(kBlack, Add(grip, Scale(along, 0.84f)), Add(grip, Scale(along, 0.87f)), 0.09f);
        Flush();
    }

    void Hips()
    {
        const Section sections[3] = {{-0.3f, 0.3f, -0.15f, 0.2f, 1.1f},
                                     {-0.3f, 0.3f, -0.15f, 0.2f, 1.25f},
                                     {-0.25f, 0.25f, -0.15f, 0.2f, 1.4f}};
        Piece(sections, 3, [this](int f, int band) -> Look {
            if (band == 0) return {Slot(4)};
            if (IsFrontThree(f)) return {kGrey, 48};
            return {Slot(4)};
        }, Slot(4), Slot(4));
    }

    void Thigh(float side)
    {
        const float x0 = side > 0 ? 0.0f : -0.3f;
        const float x1 = side > 0 ? 0.3f : 0.0f;
        const Section sections[3] = {{x0 + 0.03f, x1 - 0.03f, -0.09f, 0.09f, 0.6f},
                                     {x0 + 0.01f, x1 - 0.01f, -0.1f, 0.1f, 0.85f},
                                     {x0, x1, -0.1f, 0.1f, 1.1f}};
        Piece(sections, 3, [this](int, int) -> Look { return {Slot(4)}; }, Slot(4), Slot(4));
    }

    // The boot's shaft.
    void Shin(float side)
    {
        const float x0 = side > 0 ? 0.05f : -0.3f;
        const float x1 = side > 0 ? 0.3f : -0.05f;
        const Section sections[3] = {{x0, x1, -0.1f, 0.1f, 0.2f},
                                     {x0, x1, -0.1f, 0.1f, 0.4f},
                                     {x0 + 0.01f, x1 - 0.01f, -0.095f, 0.095f, 0.6f}};
        Piece(sections, 3, [this](int f, int band) -> Look {
            if (FaceOf(f) == kFront) return {kGrey, band == 0 ? 40 : 41};
            return {Slot(4), 42};
        }, kBlack, kBlack, 0.0f, 0.03f);
    }

    void Foot(float side)
    {
        const float x0 = side > 0 ? 0.05f : -0.3f;
        const float x1 = side > 0 ? 0.3f : -0.05f;
        const GLfloat* boot = Slot(7);

        // A wedge: long sole, short top, sloping front and back, flat on the ski.
        const Section sections[2] = {{x0, x1, -0.3f, 0.3f, 0.0f}, {x0, x1, -0.1f, 0.1f, 0.2f}};
        const int outer = side > 0 ? kRight : kLeft;
        Piece(sections, 2, [boot, outer](int f, int) -> Look {
            const int face = FaceOf(f);
            if (face == kFront) return {boot, 37};
            if (face == kBack) return {boot, 39};
            if (face == outer) return {boot, 38};
            return {boot};
        }, boot, boot, 0.0f, 0.02f);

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
        float s0, s1;    // the part of the picture across the face
    };

    const CRace& m_race;
    const CRaceScene& m_scene;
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

void CRaceScene::DrawSkier(bool withShadow)
{
    SkierPainter paint(*this);
    const float h = m_race.m_heading;
    const float crouch = std::fabs(0.4f * h) / 90.0f;

    glPushMatrix();   // root: where the skier always stands in front of the camera
    glTranslatef(m_race.m_skierOffsetX, m_race.m_viewOffsetY, m_race.m_viewOffsetZ);
    glRotatef(h, 0.0f, 0.0f, 1.0f);

    glPushMatrix();   // body
    glTranslatef(0.0f, 0.0f, -crouch);
    glRotatef(-0.2f * h, 0.0f, 0.0f, 1.0f);
    glRotatef(m_race.m_bodyPitch, 1.0f, 0.0f, 0.0f);
    glRotatef(m_race.m_bodyRoll, 0.0f, 1.0f, 0.0f);

    // The upper body twists back against the turn step by step, so the head
    // keeps looking almost straight down the fall line.
    glPushMatrix();   // chest
    glRotatef(-0.25f * h, 0.0f, 0.0f, 1.0f);

    glPushMatrix();   // neck
    glRotatef(-0.25f * h, 0.0f, 0.0f, 1.0f);

    glPushMatrix();   // head
    glRotatef(-0.25f * h, 0.0f, 0.0f, 1.0f);
    RotateAbout(m_race.m_headPitch, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.8f);
    RotateAbout(m_race.m_headYaw, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.8f);
    paint.Head();
    glPopMatrix();

    paint.Neck();
    glPopMatrix();   // back in the chest frame

    paint.Chest();

    glPushMatrix();   // left arm
    RotateAbout(h / 2.0f + 20.0f, -1.0f, 1.0f, 0.0f, -0.3f, 0.0f, 1.6f);
    RotateAbout(m_race.m_armSwingL, 1.0f, 0.0f, 0.0f, -0.3f, 0.0f, 1.6f);
    paint.UpperArm(-1.0f);
    glPushMatrix();
    RotateAbout(-90.0f, 1.0f, 0.0f, 0.0f, -0.4f, 0.0f, 1.3f);
    paint.Forearm(-1.0f);
    glPopMatrix();
    glPopMatrix();

    glPushMatrix();   // right arm
    RotateAbout(h / 2.0f - 20.0f, 1.0f, 1.0f, 0.0f, 0.3f, 0.0f, 1.6f);
    RotateAbout(m_race.m_armSwingR, 1.0f, 0.0f, 0.0f, 0.3f, 0.0f, 1.6f);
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
        const float roll = side < 0 ? m_race.m_legRollL : m_race.m_legRollR;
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

    // A soft shadow where he stands on the course, falling away from the
    // sun as every shadow does: his body's, and his skis' along his heading.
    const float x = m_race.m_skierOffsetX - m_race.m_posX / 80.0f;
    const float y = -m_race.m_posY;
    const float heading = m_race.m_heading * 3.14159265f / 180.0f;
    const float skiX = 1.1f * std::sin(heading);
    const float skiY = -1.1f * std::cos(heading);
    glPushMatrix();
    glTranslatef(m_race.m_posX / 80.0f, m_race.m_posY + m_race.m_viewOffsetY, m_race.m_viewOffsetZ);
    BeginShadows(*this);
    ShadowOf(x, y, 0.1f, x, y, 1.6f, 0.45f, -0.005f);
    ShadowOf(x - skiX, y - skiY, 0.0f, x + skiX, y + skiY, 0.0f, 0.35f, -0.005f);
    EndShadows();
    glPopMatrix();
}
