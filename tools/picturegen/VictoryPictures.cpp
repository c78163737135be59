// The pictures of the two victory screens: the crystal cup of the World Cup
// (57) and four race victory moments (58 to 61). They are shown 20 by 20
// menu units, untouched by lighting, so they are drawn as plain pictures.
#include "Pictures.h"

#include "Noise.h"

namespace picturegen {

static Canvas square()
{
    Canvas c(256, 256);
    c.setWorld(100, 100);
    return c;
}

static void push(std::vector<Picture>& out, int n, const std::string& label, Canvas&& c)
{
    Picture p;
    p.file = textureFile(n);
    p.label = std::to_string(n) + " " + label;
    p.image = std::move(c);
    out.push_back(std::move(p));
}

static void sparkle(Canvas& c, float x, float y, float r, Col col, float opacity = 1)
{
    fillPolygon(c, {{x, y - r}, {x + r * 0.18f, y - r * 0.18f}, {x + r, y}, {x + r * 0.18f, y + r * 0.18f},
                    {x, y + r}, {x - r * 0.18f, y + r * 0.18f}, {x - r, y}, {x - r * 0.18f, y - r * 0.18f}},
                col, opacity);
}

static void confetti(Canvas& c, Rng& rng, int count, float yMax)
{
    const Col colours[] = {rgb(0.95f, 0.2f, 0.2f), rgb(1.f, 0.85f, 0.1f), rgb(0.2f, 0.6f, 1.f),
                           rgb(0.3f, 0.85f, 0.3f), rgb(0.95f, 0.4f, 0.85f), grey(0.97f)};
    for (int i = 0; i < count; ++i) {
        float x = rng.range(2, 98), y = rng.range(2, yMax);
        float a = rng.range(0, kPi), l = rng.range(1.2f, 2.4f), w = rng.range(0.6f, 1.1f);
        float dx = std::cos(a) * l, dy = std::sin(a) * l, nx = -std::sin(a) * w, ny = std::cos(a) * w;
        fillPolygon(c, {{x - dx - nx, y - dy - ny}, {x + dx - nx, y + dy - ny}, {x + dx + nx, y + dy + ny},
                        {x - dx + nx, y - dy + ny}},
                    colours[rng.below(6)]);
    }
}

struct FigureLook {
    Col suit, trim, helmet;
};

// A racer seen from the front, feet at (cx, footY), h tall; with the arms
// raised or hanging, and optionally a pair of skis held up in a V.
static void drawFigure(Canvas& c, float cx, float footY, float h, const FigureLook& k, bool armsUp, bool skis)
{
    Col boot = grey(0.12f), skin = rgb(0.9f, 0.68f, 0.55f);
    float hipY = footY - 0.47f * h, shoulderY = footY - 0.8f * h, headY = footY - 0.9f * h;
    float limb = 0.1f * h;
    Pt handL, handR;
    if (armsUp) {
        handL = Pt{cx - 0.3f * h, footY - 1.13f * h};
        handR = Pt{cx + 0.3f * h, footY - 1.13f * h};
    } else {
        handL = Pt{cx - 0.24f * h, footY - 0.45f * h};
        handR = Pt{cx + 0.24f * h, footY - 0.45f * h};
    }
    if (skis) {
        for (int s : {-1, 1}) {
            Pt hand = s < 0 ? handL : handR;
            Pt a{hand.x + s * 0.05f * h, hand.y + 0.5f * h};
            Pt b{hand.x - s * 0.1f * h, hand.y - 0.45f * h};
            strokeLine(c, a, b, 0.06f * h, s < 0 ? rgb(0.9f, 0.1f, 0.1f) : rgb(0.9f, 0.1f, 0.1f));
            strokeLine(c, a, b, 0.02f * h, grey(0.95f));
        }
    }
    // legs and boots
    for (int s : {-1, 1}) {
        strokeLine(c, Pt{cx + s * 0.07f * h, hipY}, Pt{cx + s * 0.1f * h, footY - 0.1f * h}, limb * 1.05f, k.suit);
        fillRoundRect(c, cx + s * 0.1f * h - 0.07f * h, footY - 0.14f * h, cx + s * 0.1f * h + 0.07f * h, footY,
                      0.02f * h, boot);
    }
    // body
    fillRoundRect(c, cx - 0.16f * h, shoulderY - 0.03f * h, cx + 0.16f * h, hipY + 0.04f * h, 0.06f * h, k.suit);
    fillRect(c, cx - 0.16f * h, shoulderY + 0.12f * h, cx + 0.16f * h, shoulderY + 0.17f * h, k.trim);
    // arms with elbows bent outwards
    for (int s : {-1, 1}) {
        Pt sh{cx + s * 0.14f * h, shoulderY + 0.02f * h};
        Pt hand = s < 0 ? handL : handR;
        Pt elbow{(sh.x + hand.x) / 2 + s * 0.08f * h, (sh.y + hand.y) / 2};
        strokeLine(c, sh, elbow, limb * 0.9f, k.suit);
        strokeLine(c, elbow, hand, limb * 0.85f, k.suit);
        fillCircle(c, hand.x, hand.y, 0.05f * h, grey(0.15f));
    }
    // head: face, goggles pushed up, helmet
    fillRect(c, cx - 0.04f * h, headY + 0.05f * h, cx + 0.04f * h, shoulderY + 0.01f * h, grey(0.15f));
    fillEllipse(c, cx, headY, 0.085f * h, 0.095f * h, skin);
    c.paint(Box{cx - 0.1f * h, headY - 0.11f * h, cx + 0.1f * h, headY},
            [=](float x, float y) {
                float u = (x - cx) / (0.095f * h), v = (y - headY + 0.01f * h) / (0.1f * h);
                return u * u + v * v <= 1 && y < headY - 0.01f * h;
            },
            [&](float, float) { return k.helmet; });
    fillRect(c, cx - 0.085f * h, headY - 0.03f * h, cx + 0.085f * h, headY - 0.005f * h, rgb(1.f, 0.65f, 0.1f));
    fillEllipse(c, cx, headY + 0.05f * h, 0.03f * h, 0.012f * h, rgb(0.55f, 0.2f, 0.18f));
}

// ---- 57: the crystal cup --------------------------------------------------

static Canvas crystalCup(const Font& font)
{
    Canvas c = square();
    c.fillFn([](float x, float y) {
        float d = std::hypot(x - 50, y - 42) / 70;
        return mix(rgb(0.2f, 0.32f, 0.65f), rgb(0.02f, 0.04f, 0.15f), clamp01(d));
    });
    // rays of light behind the cup
    for (int i = 0; i < 16; ++i) {
        float a0 = kPi * 2 * i / 16, a1 = a0 + kPi / 22;
        fillPolygon(c, {{50, 42}, {50 + 90 * std::cos(a0), 42 + 90 * std::sin(a0)}, {50 + 90 * std::cos(a1), 42 + 90 * std::sin(a1)}},
                    rgb(0.6f, 0.75f, 1.f), 0.08f);
    }
    Rng rng(57);
    for (int i = 0; i < 26; ++i)
        drawSnowflake(c, rng.range(4, 96), rng.range(4, 96), rng.range(1.5f, 3.f), rgb(0.7f, 0.8f, 1.f), 0.25f,
                      rng.range(0, 1));

    // The cup: bowl, stem with a knot, and foot, in faceted crystal.
    const float cx = 50, rimY = 14, bowlDepth = 40, rimR = 25;
    auto facet = [&](float x, float y) {
        float u = (x - cx) / rimR; // -1..1 across the bowl
        int band = (int)std::floor((u + 1) * 4);
        float tone = (band % 2) ? 0.78f : 0.62f;
        float edge = 0.18f * (1 - std::fabs(u));
        Col glass = mix(rgb(0.55f, 0.75f, 0.95f), rgb(0.85f, 0.95f, 1.f), tone + edge - 0.4f);
        return mix(glass, rgb(0.35f, 0.55f, 0.85f), clamp01((y - rimY) / 80));
    };
    // bowl
    c.paint(Box{cx - rimR, rimY, cx + rimR, rimY + bowlDepth},
            [&](float x, float y) {
                float v = (y - rimY) / bowlDepth;
                float half = rimR * std::sqrt(std::max(0.f, 1 - v * v * v * 0.95f)) * (1 - 0.3f * v * v);
                return v >= 0 && v <= 1 && std::fabs(x - cx) <= half;
            },
            facet, 0.88f);
    // stem and knot
    fillRect(c, cx - 3.2f, rimY + bowlDepth - 2, cx + 3.2f, 76, rgb(0.7f, 0.85f, 1.f), 0.9f);
    fillEllipse(c, cx, 64, 6.5f, 4, rgb(0.8f, 0.92f, 1.f), 0.9f);
    fillEllipse(c, cx - 2, 63, 2.5f, 1.5f, grey(1.f), 0.8f);
    // foot
    fillPolygon(c, {{cx - 4, 74}, {cx + 4, 74}, {cx + 17, 81}, {cx - 17, 81}}, rgb(0.65f, 0.82f, 1.f), 0.9f);
    fillEllipse(c, cx, 81, 17, 3, rgb(0.45f, 0.65f, 0.95f), 0.95f);
    // rim seen from the front, and the inside of the bowl
    fillEllipse(c, cx, rimY, rimR, 4.5f, rgb(0.9f, 0.97f, 1.f), 0.95f);
    fillEllipse(c, cx, rimY + 0.6f, rimR - 2, 3.2f, rgb(0.4f, 0.6f, 0.9f), 0.9f);
    // highlights
    strokeLine(c, Pt{cx - 17, rimY + 6}, Pt{cx - 12, rimY + 30}, 2.2f, grey(1.f), 0.75f);
    strokeLine(c, Pt{cx + 15, rimY + 8}, Pt{cx + 13, rimY + 20}, 1.2f, grey(1.f), 0.55f);
    sparkle(c, cx - 16, rimY + 4, 7, grey(1.f));
    sparkle(c, cx + 19, rimY + 28, 5, grey(1.f), 0.9f);
    sparkle(c, cx + 6, 78, 4, grey(1.f), 0.9f);
    sparkle(c, 18, 24, 3, rgb(1.f, 0.95f, 0.7f), 0.8f);
    sparkle(c, 83, 50, 3.5f, rgb(1.f, 0.95f, 0.7f), 0.8f);

    TextStyle st;
    st.capHeight = 8;
    st.colour = rgb(1.f, 0.84f, 0.3f);
    st.maxWidth = 90;
    st.outline = 0.9f;
    st.outlineColour = rgb(0.3f, 0.18f, 0.02f);
    st.shadowDx = 0.8f;
    st.shadowDy = 0.8f;
    drawText(c, font, pictureWord("WORLD CUP"), 50, 91, st);
    return c;
}

// ---- 58: the podium -------------------------------------------------------

static void alpineBackdrop(Canvas& c, float horizon)
{
    c.fillFn([&](float, float y) { return mix(rgb(0.25f, 0.5f, 0.92f), rgb(0.75f, 0.88f, 1.f), clamp01(y / horizon)); });
    fillPolygon(c, {{0, horizon}, {0, horizon - 14}, {14, horizon - 26}, {27, horizon - 12}, {40, horizon - 30},
                    {58, horizon - 10}, {72, horizon - 24}, {88, horizon - 8}, {100, horizon - 18}, {100, horizon}},
                rgb(0.45f, 0.52f, 0.68f));
    fillPolygon(c, {{10, horizon - 22}, {14, horizon - 26}, {18, horizon - 22}, {15, horizon - 23}},
                grey(0.97f));
    fillPolygon(c, {{34, horizon - 24}, {40, horizon - 30}, {46, horizon - 23}, {41, horizon - 25}, {38, horizon - 22}},
                grey(0.97f));
    fillPolygon(c, {{67, horizon - 19}, {72, horizon - 24}, {77, horizon - 19}, {73, horizon - 20}}, grey(0.97f));
    c.paint(Box{0, horizon - 1, 100, 100}, [&](float, float y) { return y >= horizon; },
            [&](float, float y) { return mix(grey(0.97f), rgb(0.8f, 0.87f, 0.97f), (y - horizon) / (100 - horizon)); });
}

static Canvas podium(const Font& font)
{
    Canvas c = square();
    alpineBackdrop(c, 52);
    struct Step {
        float x0, x1, top;
        const char* number;
        Col medal;
        FigureLook look;
    };
    const Step steps[3] = {
        {36, 64, 60, "1", rgb(1.f, 0.8f, 0.15f), {rgb(0.85f, 0.1f, 0.12f), grey(0.95f), rgb(0.85f, 0.1f, 0.12f)}},
        {9, 36, 70, "2", rgb(0.8f, 0.82f, 0.88f), {rgb(0.12f, 0.3f, 0.75f), rgb(1.f, 0.85f, 0.1f), rgb(0.12f, 0.3f, 0.75f)}},
        {64, 91, 76, "3", rgb(0.8f, 0.5f, 0.25f), {rgb(0.1f, 0.55f, 0.3f), grey(0.95f), rgb(0.1f, 0.55f, 0.3f)}},
    };
    for (const Step& s : steps) {
        fillRect(c, s.x0, s.top, s.x1, 96, rgb(0.15f, 0.35f, 0.75f));
        fillRect(c, s.x0, s.top, s.x1, s.top + 2.5f, rgb(0.35f, 0.6f, 1.f));
        fillRect(c, s.x1 - 2, s.top, s.x1, 96, rgb(0.08f, 0.2f, 0.5f));
        TextStyle st;
        st.capHeight = 11;
        st.colour = grey(0.97f);
        drawText(c, font, s.number, (s.x0 + s.x1) / 2, (s.top + 96) / 2 + 1, st);
    }
    for (int i = 0; i < 3; ++i) {
        const Step& s = steps[i];
        float cx = (s.x0 + s.x1) / 2;
        drawFigure(c, cx, s.top, 30, s.look, i == 0, i == 0);
        fillCircle(c, cx, s.top - 19, 2.6f, s.medal);
        strokeLine(c, Pt{cx - 3, s.top - 25}, Pt{cx, s.top - 21}, 0.9f, rgb(0.85f, 0.1f, 0.1f));
        strokeLine(c, Pt{cx + 3, s.top - 25}, Pt{cx, s.top - 21}, 0.9f, rgb(0.85f, 0.1f, 0.1f));
    }
    Rng rng(58);
    confetti(c, rng, 70, 60);
    return c;
}

// ---- 59: the gold medal ---------------------------------------------------

static Canvas goldMedal(const Font& font)
{
    Canvas c = square();
    c.fillFn([](float x, float y) {
        float d = std::hypot(x - 50, y - 55) / 75;
        return mix(rgb(0.55f, 0.06f, 0.1f), rgb(0.15f, 0.01f, 0.03f), clamp01(d));
    });
    // ribbon: two bands from the top meeting behind the medal
    for (int s : {-1, 1}) {
        std::vector<Pt> band{{50 + s * 12.f, 0}, {50 + s * 34.f, 0}, {50 + s * 9.f, 44}, {50 - s * 5.f, 40}};
        fillPolygon(c, band, rgb(0.1f, 0.3f, 0.8f));
        std::vector<Pt> stripe{{50 + s * 20.f, 0}, {50 + s * 26.f, 0}, {50 + s * 4.f, 42}, {50 - s * 1.f, 40}};
        fillPolygon(c, stripe, grey(0.95f));
    }
    fillRoundRect(c, 43, 36, 57, 44, 2, rgb(0.75f, 0.55f, 0.12f));
    // the medal
    const float cx = 50, cy = 66, r = 27;
    auto gold = [&](float x, float y) {
        float l = clamp01(0.5f + ((cx - x) + (cy - y)) / (2.4f * r));
        return mix(rgb(0.72f, 0.5f, 0.08f), rgb(1.f, 0.9f, 0.45f), l);
    };
    c.paint(Box{cx - r, cy - r, cx + r, cy + r}, [&](float x, float y) { return std::hypot(x - cx, y - cy) <= r; }, gold);
    fillRing(c, cx, cy, r - 4, r - 2.8f, rgb(0.6f, 0.4f, 0.05f));
    c.paint(Box{cx - r, cy - r, cx + r, cy + r}, [&](float x, float y) { return std::hypot(x - cx, y - cy) <= r - 4; },
            [&](float x, float y) { return gold(2 * cx - x, 2 * cy - y); });
    // laurel leaves round the inside
    for (int i = 0; i < 14; ++i) {
        float a = kPi * (0.62f + 0.76f * i / 13.f);
        for (int s : {-1, 1}) {
            float aa = s < 0 ? a : kPi - a;
            float lx = cx + std::cos(aa) * (r - 8), ly = cy + std::sin(aa) * (r - 8);
            fillEllipse(c, lx, ly, 1.8f, 1.1f, rgb(0.62f, 0.43f, 0.06f));
        }
    }
    TextStyle st;
    st.capHeight = 22;
    st.colour = rgb(1.f, 0.88f, 0.4f);
    st.shadowDx = 1;
    st.shadowDy = 1;
    st.shadowColour = rgb(0.45f, 0.28f, 0.02f);
    st.shadowOpacity = 0.9f;
    drawText(c, font, "1", cx, cy, st);
    sparkle(c, cx - 15, cy - 16, 6, grey(1.f));
    sparkle(c, cx + 20, cy + 10, 3.5f, grey(1.f), 0.9f);
    sparkle(c, 20, 30, 3, rgb(1.f, 0.9f, 0.6f), 0.6f);
    sparkle(c, 82, 22, 2.5f, rgb(1.f, 0.9f, 0.6f), 0.6f);
    TextStyle gl;
    gl.capHeight = 6;
    gl.colour = rgb(1.f, 0.85f, 0.35f);
    gl.maxWidth = 90;
    drawText(c, font, pictureWord("GOLD"), cx, 97.5f - 3, gl);
    return c;
}

// ---- 60: the champion under fireworks ----------------------------------

static void firework(Canvas& c, Rng& rng, float x, float y, float r, Col col)
{
    int n = 22;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n + rng.range(-0.05f, 0.05f);
        float r0 = r * 0.25f, r1 = r * rng.range(0.8f, 1.f);
        strokeLine(c, Pt{x + std::cos(a) * r0, y + std::sin(a) * r0}, Pt{x + std::cos(a) * r1, y + std::sin(a) * r1},
                   0.7f, col, 0.85f);
        fillCircle(c, x + std::cos(a) * r1, y + std::sin(a) * r1, 0.9f, mix(col, grey(1.f), 0.5f));
    }
    fillCircle(c, x, y, r * 0.12f, mix(col, grey(1.f), 0.6f), 0.8f);
}

static Canvas champion(const Font&)
{
    Canvas c = square();
    c.fillFn([](float, float y) {
        return y < 62 ? mix(rgb(0.05f, 0.05f, 0.22f), rgb(0.55f, 0.3f, 0.45f), y / 62)
                      : mix(rgb(0.55f, 0.3f, 0.45f), rgb(0.95f, 0.6f, 0.35f), (y - 62) / 38);
    });
    Rng rng(60);
    for (int i = 0; i < 40; ++i)
        fillCircle(c, rng.range(0, 100), rng.range(0, 45), rng.range(0.2f, 0.5f), grey(1.f), rng.range(0.4f, 0.9f));
    firework(c, rng, 22, 22, 15, rgb(1.f, 0.4f, 0.4f));
    firework(c, rng, 78, 17, 13, rgb(0.5f, 0.8f, 1.f));
    firework(c, rng, 55, 9, 8, rgb(1.f, 0.85f, 0.3f));
    // mountains and the snowy hill the champion stands on
    fillPolygon(c, {{0, 70}, {18, 52}, {30, 62}, {46, 46}, {62, 63}, {80, 50}, {100, 66}, {100, 100}, {0, 100}},
                rgb(0.2f, 0.15f, 0.3f));
    c.paint(Box{0, 60, 100, 100},
            [](float x, float y) { return y > 74 + 0.004f * (x - 50) * (x - 50); },
            [](float, float y) { return mix(rgb(0.95f, 0.85f, 0.9f), rgb(0.7f, 0.7f, 0.9f), (y - 74) / 26); });
    drawFigure(c, 50, 80, 40, {rgb(0.85f, 0.1f, 0.12f), rgb(1.f, 0.85f, 0.1f), rgb(0.95f, 0.95f, 0.97f)}, true,
               true);
    // crowd along the foot with waving flags
    for (int i = 0; i < 16; ++i) {
        float x = 3 + i * 6.3f + rng.range(-1, 1), y = 95 + rng.range(-1.5f, 1.5f);
        fillCircle(c, x, y - 5, 2.2f, rgb(0.1f, 0.08f, 0.15f));
        fillRoundRect(c, x - 3, y - 3, x + 3, 101, 1.5f, rgb(0.1f, 0.08f, 0.15f));
        if (i % 3 == 1) {
            strokeLine(c, Pt{x + 2, y - 3}, Pt{x + 4, y - 14}, 0.5f, rgb(0.1f, 0.08f, 0.15f));
            Col f = (i % 2) ? rgb(0.85f, 0.1f, 0.12f) : rgb(0.15f, 0.35f, 0.85f);
            fillPolygon(c, {{x + 4, y - 14}, {x + 11, y - 13}, {x + 10, y - 9}, {x + 3.5f, y - 10}}, f);
        }
    }
    return c;
}

// ---- 61: the winning run crosses the finish ------------------------------

static Canvas finishLine(const Font& font)
{
    Canvas c = square();
    alpineBackdrop(c, 40);
    // slope rising away, with the finish line across it
    fillPolygon(c, {{30, 40}, {70, 40}, {100, 75}, {100, 100}, {0, 100}, {0, 75}}, rgb(0.93f, 0.96f, 1.f));
    // crowd fences on both sides
    for (int s : {-1, 1}) {
        std::vector<Pt> fence{{50 + s * 20.f, 40}, {50 + s * 22.f, 40}, {50 + s * 60.f, 80}, {50 + s * 60.f, 88}};
        fillPolygon(c, fence, rgb(0.95f, 0.45f, 0.1f));
    }
    Rng rng(61);
    for (int i = 0; i < 60; ++i) {
        float f = rng.uniform();
        int s = rng.below(2) ? 1 : -1;
        float x = 50 + s * (21 + 38 * f) + rng.range(-1, 1), y = 38 + 42 * f;
        Col col = mix(rgb(0.2f, 0.2f, 0.3f), rgb(0.8f, 0.3f, 0.3f), rng.uniform());
        fillCircle(c, x + s * 1.5f, y - 2, 0.7f + 1.5f * f, col);
    }
    fillRect(c, 10, 82, 90, 84, rgb(0.85f, 0.1f, 0.1f)); // finish line in the snow
    // the arch with its banner
    fillRect(c, 8, 30, 12, 84, grey(0.15f));
    fillRect(c, 88, 30, 92, 84, grey(0.15f));
    fillRect(c, 6, 18, 94, 32, rgb(0.85f, 0.12f, 0.1f));
    TextStyle st;
    st.capHeight = 9;
    st.colour = grey(0.97f);
    st.maxWidth = 60;
    drawText(c, font, pictureWord("FINISH"), 50, 25, st);
    // the clock showing the best time
    fillRoundRect(c, 66, 3, 96, 15, 1.5f, grey(0.08f));
    TextStyle ck;
    ck.capHeight = 6.5f;
    ck.colour = rgb(0.2f, 1.f, 0.35f);
    ck.maxWidth = 27;
    drawText(c, font, "1.  0:58.21", 81, 9, ck);
    // the winner just through the line, arms up, snow sprayed up behind him
    for (int i = 0; i < 90; ++i) {
        float a = rng.range(-kPi * 0.95f, -kPi * 0.05f), d = rng.range(3, 17);
        float x = 50 + std::cos(a) * d * 1.4f, y = 92 + std::sin(a) * d * 0.6f, r = rng.range(0.5f, 1.3f);
        fillCircle(c, x, y, r + 0.3f, rgb(0.6f, 0.68f, 0.82f), 0.8f);
        fillCircle(c, x, y, r, grey(1.f));
    }
    drawFigure(c, 50, 94, 34, {rgb(0.1f, 0.3f, 0.85f), rgb(1.f, 0.85f, 0.1f), rgb(1.f, 0.85f, 0.1f)}, true, false);
    // ski tips pointing at the viewer in front of the boots
    for (int s : {-1, 1}) {
        fillRoundRect(c, 50 + s * 3.4f - 2.4f, 93, 50 + s * 3.4f + 2.4f, 97.5f, 1.2f, rgb(0.9f, 0.15f, 0.1f));
        fillRect(c, 50 + s * 3.4f - 2.4f, 96.2f, 50 + s * 3.4f + 2.4f, 97.5f, grey(0.15f));
    }
    return c;
}

void addVictoryPictures(std::vector<Picture>& out, const Font& font)
{
    push(out, 57, "crystal cup", crystalCup(font));
    push(out, 58, "podium", podium(font));
    push(out, 59, "gold medal", goldMedal(font));
    push(out, 60, "champion", champion(font));
    push(out, 61, "finish win", finishLine(font));
}

} // namespace picturegen
