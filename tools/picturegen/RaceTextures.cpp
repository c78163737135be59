// The pictures of the race scene: start and finish, snow, fences, boards,
// track marks, the skier, skis and trees. Each is drawn in the units of the
// surface it is put on in the game, and coloured for the way it is put there:
// the snow is blended in a way that inverts and squares it, the track marks
// darken the snow only where they are bright, everything else is multiplied
// by a lit white (which saturates) or a suit colour.
#include "files/Utf8.h"
#include "Pictures.h"

#include "Noise.h"
#include "Panorama.h"
#include "race/Venues.h"

#include <cctype>
#include <cstdio>

namespace picturegen {

std::string textureFile(int n)
{
    return "textures/texture" + std::to_string(n) + ".bmp";
}

static Canvas canvas(int w, int h, float worldW, float worldH, Col fill = Col{})
{
    Canvas c(w, h, fill);
    c.setWorld(worldW, worldH);
    return c;
}

static void push(std::vector<Picture>& out, int n, const std::string& label, Canvas&& c, float aspect,
                 Use use = Use::Plain)
{
    Picture p;
    p.file = textureFile(n);
    p.label = std::to_string(n) + " " + label;
    p.image = std::move(c);
    p.aspect = aspect;
    p.use = use;
    out.push_back(std::move(p));
}

void drawMountainEmblem(Canvas& c, float cx, float baseY, float width, Col rock, Col snow)
{
    float h = width * 0.55f;
    // two peaks, the right one lower, with snow caps
    std::vector<Pt> back{{cx - width * 0.05f, baseY}, {cx + width * 0.22f, baseY - h * 0.72f}, {cx + width * 0.5f, baseY}};
    fillPolygon(c, back, mix(rock, snow, 0.25f));
    std::vector<Pt> front{{cx - width * 0.5f, baseY}, {cx - width * 0.1f, baseY - h}, {cx + width * 0.3f, baseY}};
    fillPolygon(c, front, rock);
    std::vector<Pt> cap{{cx - width * 0.1f, baseY - h},
                        {cx - width * 0.23f, baseY - h * 0.67f},
                        {cx - width * 0.15f, baseY - h * 0.71f},
                        {cx - width * 0.1f, baseY - h * 0.62f},
                        {cx - width * 0.04f, baseY - h * 0.72f},
                        {cx + width * 0.03f, baseY - h * 0.67f}};
    fillPolygon(c, cap, snow);
    std::vector<Pt> cap2{{cx + width * 0.22f, baseY - h * 0.72f},
                         {cx + width * 0.14f, baseY - h * 0.52f},
                         {cx + width * 0.22f, baseY - h * 0.56f},
                         {cx + width * 0.3f, baseY - h * 0.5f}};
    fillPolygon(c, cap2, snow);
}

void drawSnowflake(Canvas& c, float cx, float cy, float r, Col col, float opacity, float rotation)
{
    float w = r * 0.12f;
    for (int i = 0; i < 6; ++i) {
        float a = rotation + kPi / 3 * i;
        float dx = std::sin(a), dy = -std::cos(a);
        Pt tip{cx + dx * r, cy + dy * r};
        strokeLine(c, Pt{cx, cy}, tip, w, col, opacity);
        for (float k : {0.45f, 0.7f}) {
            Pt m{cx + dx * r * k, cy + dy * r * k};
            float len = r * (0.85f - k) * 0.9f;
            for (float s : {-1.f, 1.f}) {
                float b = a + s * kPi / 4;
                strokeLine(c, m, Pt{m.x + std::sin(b) * len, m.y - std::cos(b) * len}, w * 0.9f, col, opacity);
            }
        }
    }
}

// ---- start and finish -----------------------------------------------------

static void drawChecks(Canvas& c, float x0, float y0, float x1, float y1, int cols, int rows)
{
    float cw = (x1 - x0) / cols, ch = (y1 - y0) / rows;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            fillRect(c, x0 + i * cw, y0 + j * ch, x0 + (i + 1) * cw, y0 + (j + 1) * ch,
                     (i + j) % 2 ? grey(0.93f) : grey(0.08f));
}

static Canvas finishBanner(const Font& font)
{
    // 7 by 0.9 units between the finish posts
    Canvas c = canvas(512, 64, 7.f, 0.9f);
    c.fillFn([](float, float y) { return mix(rgb(0.86f, 0.12f, 0.1f), rgb(0.62f, 0.05f, 0.06f), y / 0.9f); });
    fillRect(c, 0, 0, 7, 0.07f, grey(0.92f));
    fillRect(c, 0, 0.83f, 7, 0.9f, grey(0.92f));
    drawChecks(c, 0.1f, 0.12f, 0.82f, 0.78f, 4, 4);
    drawChecks(c, 6.18f, 0.12f, 6.9f, 0.78f, 4, 4);
    TextStyle st;
    st.capHeight = 0.52f;
    st.colour = grey(0.96f);
    st.shadowDx = 0.03f;
    st.shadowDy = 0.03f;
    st.shadowColour = rgb(0.25f, 0, 0);
    st.stretch = 1.15f;
    drawText(c, font, pictureWord("FINISH"), 3.5f, 0.45f, st);
    return c;
}

static Canvas startBanner(const Font& font)
{
    // 2 by 1 units between the start posts
    Canvas c = canvas(256, 128, 2.f, 1.f);
    c.fillFn([](float, float y) { return mix(rgb(0.1f, 0.42f, 0.86f), rgb(0.03f, 0.22f, 0.6f), y); });
    fillRect(c, 0, 0, 2, 0.08f, rgb(0.98f, 0.8f, 0.1f));
    fillRect(c, 0, 0.92f, 2, 1, rgb(0.98f, 0.8f, 0.1f));
    TextStyle st;
    st.capHeight = 0.5f;
    st.maxWidth = 1.8f;
    st.colour = grey(0.97f);
    st.shadowDx = 0.025f;
    st.shadowDy = 0.025f;
    st.shadowColour = rgb(0, 0.05f, 0.2f);
    drawText(c, font, pictureWord("START"), 1.f, 0.5f, st);
    return c;
}

// Left (inner edge on the right) or right start post, 1.5 by 4 units.
static Canvas startPost(const Font& font, bool left)
{
    Canvas c = canvas(128, 256, 1.5f, 4.f);
    float inner = left ? 1.5f : 0.f;
    c.fillFn([&](float x, float) {
        float d = std::fabs(x - inner) / 1.5f;
        return mix(rgb(0.16f, 0.34f, 0.72f), rgb(0.07f, 0.17f, 0.45f), d);
    });
    // light stripe along the inner edge, where the banner hangs
    float s0 = left ? 1.28f : 0.1f, s1 = left ? 1.4f : 0.22f;
    fillRect(c, s0, 0, s1, 4, rgb(0.98f, 0.8f, 0.1f));
    // padded foot
    fillRect(c, 0, 3.35f, 1.5f, 4.f, rgb(0.8f, 0.12f, 0.1f));
    for (int i = 0; i < 4; ++i)
        fillRect(c, 0, 3.45f + i * 0.15f, 1.5f, 3.48f + i * 0.15f, rgb(0.55f, 0.06f, 0.05f));
    // the timing box at the top: a clock on the left post, a go-light on the right
    fillRoundRect(c, 0.18f, 0.12f, 1.32f, 0.9f, 0.08f, grey(0.06f));
    if (left) {
        TextStyle st;
        st.capHeight = 0.3f;
        st.colour = rgb(1.f, 0.62f, 0.1f);
        st.maxWidth = 1.0f;
        drawText(c, font, "0:00", 0.75f, 0.51f, st);
    } else {
        fillCircle(c, 0.5f, 0.51f, 0.22f, rgb(0.1f, 0.85f, 0.25f));
        fillCircle(c, 0.45f, 0.45f, 0.07f, rgb(0.7f, 1.f, 0.75f));
        fillCircle(c, 1.02f, 0.51f, 0.18f, rgb(0.35f, 0.06f, 0.05f));
    }
    TextStyle vt;
    vt.vertical = true;
    vt.capHeight = 0.62f;
    vt.maxWidth = 2.2f;
    vt.colour = grey(0.95f);
    vt.shadowDx = 0.03f;
    vt.shadowDy = 0.03f;
    vt.shadowColour = rgb(0, 0.02f, 0.15f);
    drawText(c, font, "TOVREL", left ? 0.68f : 0.82f, 2.1f, vt);
    return c;
}

// Boards beside the finish, one 3 by 1.5 panel per repeat.
static Canvas finishBoard(const Font& font)
{
    Canvas c = canvas(256, 128, 3.f, 1.5f);
    c.fillFn([](float, float y) { return mix(rgb(0.98f, 0.84f, 0.15f), rgb(0.9f, 0.66f, 0.05f), y / 1.5f); });
    fillRect(c, 0, 1.12f, 3, 1.5f, rgb(0.08f, 0.2f, 0.55f));
    // panel joints at both ends
    fillRect(c, 0, 0, 0.05f, 1.5f, grey(0.2f));
    fillRect(c, 2.95f, 0, 3, 1.5f, grey(0.2f));
    // stopwatch
    fillCircle(c, 0.5f, 0.58f, 0.34f, rgb(0.08f, 0.2f, 0.55f));
    fillCircle(c, 0.5f, 0.58f, 0.26f, grey(0.96f));
    fillRect(c, 0.45f, 0.16f, 0.55f, 0.27f, rgb(0.08f, 0.2f, 0.55f));
    strokeLine(c, Pt{0.5f, 0.58f}, Pt{0.5f, 0.39f}, 0.05f, grey(0.1f));
    strokeLine(c, Pt{0.5f, 0.58f}, Pt{0.64f, 0.66f}, 0.05f, rgb(0.85f, 0.1f, 0.1f));
    TextStyle st;
    st.capHeight = 0.42f;
    st.colour = rgb(0.08f, 0.2f, 0.55f);
    st.maxWidth = 2.05f;
    drawText(c, font, "TOVREL", 1.9f, 0.56f, st);
    TextStyle sub;
    sub.capHeight = 0.2f;
    sub.colour = grey(0.97f);
    sub.maxWidth = 2.6f;
    drawText(c, font, pictureWord("OFFICIAL TIMING"), 1.5f, 1.31f, sub);
    return c;
}

// Safety net along the slope: one 3 by 1.5 bay between two posts.
static Canvas fenceNet()
{
    Canvas c = canvas(256, 128, 3.f, 1.5f);
    TileNoise n(71, 6, 3);
    // what shows through the mesh: the snow behind, a little shaded
    c.fillFn([&](float x, float y) {
        float v = 0.86f + 0.05f * n.fbm(x * 2, y * 2, 2) - 0.05f * (1 - y / 1.5f);
        return rgb(v * 0.95f, v * 0.98f, v * 1.04f);
    });
    Col net = rgb(0.95f, 0.42f, 0.08f);
    Col netDark = rgb(0.7f, 0.25f, 0.05f);
    const float cell = 0.125f, w = 0.032f;
    c.paint(Box{0, 0.08f, 3, 1.36f},
            [&](float x, float y) {
                float a = std::fmod(x + y + 30 * cell, cell), b = std::fmod(x - y + 30 * cell, cell);
                return a < w || b < w;
            },
            [&](float, float y) { return mix(net, netDark, y / 1.5f); });
    // top rope and the net's hem, a slight sag between the posts
    c.paint(Box{0, 0, 3, 0.2f},
            [&](float x, float y) {
                float sag = 0.05f * std::sin(kPi * x / 3);
                return y > 0.05f + sag && y < 0.12f + sag;
            },
            [&](float, float) { return rgb(0.72f, 0.1f, 0.08f); });
    // snow piled along the foot of the net
    c.paint(Box{0, 1.2f, 3, 1.5f},
            [&](float x, float y) { return y > 1.33f + 0.04f * std::sin(x * 5.f) * std::sin(x * 2.1f); },
            [&](float, float y) { return mix(grey(0.93f), rgb(0.82f, 0.87f, 0.95f), (y - 1.3f) / 0.2f); });
    // posts at the bay's ends: half a post on each edge, so bays join up
    fillRect(c, 0, 0, 0.045f, 1.5f, grey(0.22f));
    fillRect(c, 2.955f, 0, 3, 1.5f, grey(0.22f));
    fillRect(c, 0, 0, 0.015f, 1.5f, grey(0.45f));
    return c;
}

// ---- snow -----------------------------------------------------------------

// The snow strips show (shade x (1 - texel)) squared, so the texture is the
// inverse of the snow: dark, with more red than blue so the snow turns out
// a cold white. Groomed corduroy runs down the fall line (t), which keeps it
// right however far the strips stretch the texture along the course.
static Canvas snowSurface()
{
    Canvas c = canvas(256, 256, 8.f, 8.f);
    TileNoise coarse(3, 4, 4), fine(5, 32, 32), lanes(9, 3, 1);
    Rng rng(17);
    const int ribs = 26; // whole ribs per repeat so the sides meet
    c.fillFn([&](float x, float y) {
        float u = x / 8.f, v = y / 8.f;
        float rib = 0.5f + 0.5f * std::sin(2 * kPi * ribs * u);
        float lane = lanes.fbm(u * 3, v * 1, 2);
        float t = 0.082f;
        t += 0.05f * (coarse.fbm(u * 4, v * 4, 4) - 0.5f);
        t += 0.022f * rib * smoothstep(0.3f, 0.7f, lane);
        t += 0.012f * (fine.at(u * 32, v * 32) - 0.5f);
        return rgb(t * 1.55f, t * 1.08f, t * 0.5f);
    });
    // a few glints: snow crystals catching the light (texel near black)
    for (int i = 0; i < 260; ++i) {
        int x = rng.below(256), y = rng.below(256);
        c.px(x, y) = scale(c.px(x, y), 0.45f);
    }
    return c;
}

// ---- advertising boards ---------------------------------------------------

enum class Flag { Austria, Usa, Canada, France, Italy, Slovenia, Switzerland, Germany, Korea, Japan, Norway };

static void drawFlag(Canvas& c, Flag f, float x, float y, float w, float h)
{
    Col red = rgb(0.82f, 0.1f, 0.15f), white = grey(0.96f), blue = rgb(0.1f, 0.2f, 0.6f);
    switch (f) {
    case Flag::Austria:
        fillRect(c, x, y, x + w, y + h, red);
        fillRect(c, x, y + h / 3, x + w, y + 2 * h / 3, white);
        break;
    case Flag::Usa:
        for (int i = 0; i < 7; ++i)
            fillRect(c, x, y + h * i / 7, x + w, y + h * (i + 1) / 7, i % 2 ? white : red);
        fillRect(c, x, y, x + w * 0.42f, y + h * 4 / 7, blue);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                fillCircle(c, x + w * (0.08f + 0.13f * i), y + h * (0.14f + 0.27f * j), h * 0.05f, white);
        break;
    case Flag::Canada: {
        fillRect(c, x, y, x + w, y + h, white);
        fillRect(c, x, y, x + w * 0.25f, y + h, red);
        fillRect(c, x + w * 0.75f, y, x + w, y + h, red);
        float cx = x + w / 2, cy = y + h * 0.48f, r = h * 0.3f;
        fillPolygon(c, starPolygon(cx, cy, r, r * 0.45f, 7, 0), red);
        fillRect(c, cx - r * 0.08f, cy, cx + r * 0.08f, cy + r * 1.3f, red);
        break;
    }
    case Flag::France:
        fillRect(c, x, y, x + w / 3, y + h, blue);
        fillRect(c, x + w / 3, y, x + 2 * w / 3, y + h, white);
        fillRect(c, x + 2 * w / 3, y, x + w, y + h, red);
        break;
    case Flag::Italy:
        fillRect(c, x, y, x + w / 3, y + h, rgb(0.05f, 0.55f, 0.25f));
        fillRect(c, x + w / 3, y, x + 2 * w / 3, y + h, white);
        fillRect(c, x + 2 * w / 3, y, x + w, y + h, red);
        break;
    case Flag::Slovenia:
        fillRect(c, x, y, x + w, y + h / 3, white);
        fillRect(c, x, y + h / 3, x + w, y + 2 * h / 3, blue);
        fillRect(c, x, y + 2 * h / 3, x + w, y + h, red);
        break;
    case Flag::Switzerland: {
        fillRect(c, x, y, x + w, y + h, red);
        float cx = x + w / 2, cy = y + h / 2, a = h * 0.32f, b = h * 0.1f;
        fillRect(c, cx - b, cy - a, cx + b, cy + a, white);
        fillRect(c, cx - a, cy - b, cx + a, cy + b, white);
        break;
    }
    case Flag::Germany:
        fillRect(c, x, y, x + w, y + h / 3, grey(0.08f));
        fillRect(c, x, y + h / 3, x + w, y + 2 * h / 3, rgb(0.85f, 0.05f, 0.05f));
        fillRect(c, x, y + 2 * h / 3, x + w, y + h, rgb(1.f, 0.8f, 0.f));
        break;
    case Flag::Korea: {
        fillRect(c, x, y, x + w, y + h, white);
        float cx = x + w / 2, cy = y + h / 2, r = h * 0.26f;
        fillCircle(c, cx, cy, r, blue);
        c.paint(Box{cx - r, cy - r, cx + r, cy},
                [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r && py < cy; },
                [=](float, float) { return red; });
        for (int s : {-1, 1})
            for (int k = 0; k < 3; ++k)
                fillRect(c, cx + s * w * 0.36f - w * 0.05f, y + h * (0.22f + 0.2f * k), cx + s * w * 0.36f + w * 0.05f,
                         y + h * (0.3f + 0.2f * k), grey(0.1f));
        break;
    }
    case Flag::Japan:
        fillRect(c, x, y, x + w, y + h, white);
        fillCircle(c, x + w / 2, y + h / 2, h * 0.3f, red);
        break;
    case Flag::Norway: {
        fillRect(c, x, y, x + w, y + h, red);
        float vx = x + w * 0.36f, hy = y + h / 2;
        fillRect(c, vx - h * 0.17f, y, vx + h * 0.17f, y + h, white);
        fillRect(c, x, hy - h * 0.17f, x + w, hy + h * 0.17f, white);
        fillRect(c, vx - h * 0.09f, y, vx + h * 0.09f, y + h, blue);
        fillRect(c, x, hy - h * 0.09f, x + w, hy + h * 0.09f, blue);
        break;
    }
    }
    // thin outline so white flags stand out from light boards
    c.paint(Box{x, y, x + w, y + h},
            [=](float px, float py) {
                float e = h * 0.04f;
                return px < x + e || px > x + w - e || py < y + e || py > y + h - e;
            },
            [](float, float) { return grey(0.2f); }, 0.7f);
}

// The look of a venue's boards; the name they print is the game's own
// (race/Venues.h), in capitals.
struct VenueLook {
    Flag flag;
    Col back;
    Col ink;
};

// One board per venue, in the order of the venue table (textures 8 to 27).
static const VenueLook kVenueLooks[kVenueCount] = {
    {Flag::Austria, {0.75f, 0.1f, 0.12f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Usa, {0.1f, 0.22f, 0.55f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Canada, {0.92f, 0.92f, 0.94f}, {0.75f, 0.08f, 0.1f}},
    {Flag::Usa, {0.35f, 0.2f, 0.12f}, {0.98f, 0.85f, 0.45f}},
    {Flag::France, {0.12f, 0.3f, 0.7f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Italy, {0.1f, 0.45f, 0.25f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Italy, {0.95f, 0.78f, 0.15f}, {0.1f, 0.12f, 0.2f}},
    {Flag::Italy, {0.55f, 0.15f, 0.4f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Italy, {0.15f, 0.15f, 0.18f}, {0.98f, 0.75f, 0.1f}},
    {Flag::Slovenia, {0.2f, 0.55f, 0.75f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Austria, {0.92f, 0.92f, 0.94f}, {0.1f, 0.2f, 0.5f}},
    {Flag::France, {0.9f, 0.45f, 0.1f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Switzerland, {0.1f, 0.35f, 0.2f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Switzerland, {0.78f, 0.12f, 0.12f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Austria, {0.95f, 0.95f, 0.95f}, {0.75f, 0.08f, 0.12f}},
    {Flag::Austria, {0.05f, 0.15f, 0.4f}, {0.98f, 0.85f, 0.2f}},
    {Flag::Germany, {0.25f, 0.25f, 0.28f}, {0.98f, 0.8f, 0.1f}},
    {Flag::Korea, {0.1f, 0.5f, 0.55f}, {0.97f, 0.97f, 0.97f}},
    {Flag::Japan, {0.9f, 0.9f, 0.92f}, {0.1f, 0.12f, 0.2f}},
    {Flag::Norway, {0.15f, 0.25f, 0.5f}, {0.97f, 0.97f, 0.97f}},
};

static std::string capitals(const std::string& text)
{
    std::string upper;
    for (const char* p = text.c_str(); *p;) {
        uint32_t c = 0;
        if (tovrel::NextCharacter(p, c))
            upper += tovrel::EncodeCharacter(tovrel::CapitalOf(c));
    }
    return upper;
}

// A venue's name as the game spells it, split over two lines when long.
static std::vector<std::string> boardLines(const std::string& town)
{
    std::vector<std::string> lines;
    size_t space = town.find(' ');
    size_t hyphen = town.find('-');
    if (town.size() > 10 && space != std::string::npos) {
        lines.push_back(town.substr(0, space));
        lines.push_back(town.substr(space + 1));
    } else if (town.size() > 10 && hyphen != std::string::npos) {
        lines.push_back(town.substr(0, hyphen + 1));
        lines.push_back(town.substr(hyphen + 1));
    } else {
        lines.push_back(town);
    }
    return lines;
}

// The boards are 5.8 by 1.5 units with the picture repeated three times, so
// one repeat is 1.93 by 1.5.
static const float kBoardW = 5.8f / 3, kBoardH = 1.5f;

static Canvas venueBoard(const Font& font, int venue)
{
    const VenueLook& v = kVenueLooks[venue - 1];
    Canvas c = canvas(256, 256, kBoardW, kBoardH);
    Col top = mix(v.back, grey(1), 0.12f), bottom = scale(v.back, 0.82f);
    c.fillFn([&](float, float y) { return mix(top, bottom, y / kBoardH); });
    // edge of each panel, so the repeats read as separate boards
    Col edge = mix(v.back, v.ink, 0.5f);
    fillRect(c, 0, 0, kBoardW, 0.05f, edge);
    fillRect(c, 0, kBoardH - 0.05f, kBoardW, kBoardH, edge);
    fillRect(c, 0, 0, 0.03f, kBoardH, grey(0.15f));
    fillRect(c, kBoardW - 0.03f, 0, kBoardW, kBoardH, grey(0.15f));
    // a mountain line along the foot of the board
    drawMountainEmblem(c, kBoardW * 0.78f, 1.22f, 0.62f, mix(v.back, v.ink, 0.35f), mix(v.back, v.ink, 0.7f));

    std::vector<std::string> lines = boardLines(capitals(VenueByNumber(venue)->place));
    TextStyle st;
    st.colour = v.ink;
    st.maxWidth = kBoardW - 0.16f;
    st.shadowDx = 0.02f;
    st.shadowDy = 0.02f;
    st.shadowColour = scale(v.back, 0.4f);
    st.shadowOpacity = 0.7f;
    if (lines.size() == 1) {
        st.capHeight = 0.36f;
        drawText(c, font, lines[0], kBoardW / 2, 0.5f, st);
    } else {
        st.capHeight = 0.27f;
        drawText(c, font, lines[0], kBoardW / 2, 0.3f, st);
        drawText(c, font, lines[1], kBoardW / 2, 0.68f, st);
    }
    // country with its flag
    drawFlag(c, v.flag, 0.1f, 1.02f, 0.36f, 0.24f);
    TextStyle cs;
    cs.colour = v.ink;
    cs.capHeight = 0.14f;
    cs.align = Align::Left;
    cs.maxWidth = 1.0f;
    drawText(c, font, capitals(VenueByNumber(venue)->country), 0.53f, 1.14f, cs);
    return c;
}

static Canvas genericBoard(const Font& font)
{
    Canvas c = canvas(256, 256, kBoardW, kBoardH);
    c.fillFn([](float, float y) { return mix(rgb(0.12f, 0.45f, 0.9f), rgb(0.04f, 0.2f, 0.55f), y / kBoardH); });
    fillRect(c, 0, 0, 0.03f, kBoardH, grey(0.15f));
    fillRect(c, kBoardW - 0.03f, 0, kBoardW, kBoardH, grey(0.15f));
    fillRect(c, 0, 1.08f, kBoardW, 1.5f, grey(0.95f));
    drawMountainEmblem(c, kBoardW / 2, 0.5f, 0.72f, rgb(0.03f, 0.15f, 0.42f), grey(0.97f));
    TextStyle st;
    st.capHeight = 0.34f;
    st.colour = grey(0.97f);
    st.maxWidth = kBoardW - 0.2f;
    st.shadowDx = 0.02f;
    st.shadowDy = 0.02f;
    st.shadowColour = rgb(0, 0.05f, 0.2f);
    drawText(c, font, "TOVREL", kBoardW / 2, 0.78f, st);
    TextStyle sub;
    sub.capHeight = 0.15f;
    sub.colour = rgb(0.05f, 0.2f, 0.55f);
    sub.maxWidth = kBoardW - 0.2f;
    drawText(c, font, pictureWord("ALPINE SKI RACING"), kBoardW / 2, 1.29f, sub);
    return c;
}

// ---- track marks ------------------------------------------------------------

// Drawn over the snow with (source colour, one minus source colour), so black
// leaves the snow as it is, mid greys (about 0.4) darken it most and white
// brightens it. The worn lane is a scraped band with sharp ski grooves in it.
// s runs across the gate from the left pole (0) to the right pole (1);
// `sFrom` is the lane's position at t = 0, `sTo` at t = 1.
static Canvas trackMark(float sFrom, float sTo, uint32_t seed)
{
    const float W = 3.f, L = 3.f;
    Canvas c = canvas(128, 128, W, L);
    TileNoise scrape(seed, 8, 8), grain(seed + 1, 32, 32);
    Rng rng(seed * 7 + 3);
    // groove offsets from the lane centre, in units
    float grooves[5];
    for (int i = 0; i < 5; ++i)
        grooves[i] = -0.3f + 0.15f * i + rng.range(-0.04f, 0.04f);
    c.fillFn([&](float x, float y) {
        float t = 1 - y / L; // image top is t = 1
        float e = smoothstep(0, 1, t);
        float centre = (sFrom + (sTo - sFrom) * e) * W;
        float d = x - centre;
        float lane = 1 - smoothstep(0.28f, 0.5f, std::fabs(d));
        float v = lane * (0.09f + 0.12f * scrape.fbm(x / W * 8, y / L * 8, 3));
        for (float g : grooves) {
            float dd = std::fabs(d - g);
            v = std::max(v, 0.46f * (1 - smoothstep(0.012f, 0.04f, dd)));
            // a bright rim on the downhill side of each groove
            if (d - g > 0.04f && d - g < 0.065f)
                v = std::max(v, 0.9f * lane);
        }
        // loose snow thrown beside the lane
        float spray = smoothstep(0.6f, 0.9f, grain.at(x / W * 32, y / L * 32)) *
                      (1 - smoothstep(0.45f, 0.9f, std::fabs(d)));
        v = std::max(v, 0.18f * spray);
        // fade out towards the quad's sides so no edge shows
        v *= 1 - smoothstep(0.85f * W / 2, W / 2, std::fabs(x - W / 2));
        return rgb(v, v * 0.92f, v * 0.7f);
    });
    return c;
}

// ---- skier --------------------------------------------------------------------

static Canvas helmetFront(const Font&)
{
    // front of the helmet band, 0.2 wide and 0.15 high; tinted with the
    // racer's helmet colour like the sides: light shell, darker centre ridge,
    // the black goggle strap below
    Canvas c = canvas(64, 64, 0.2f, 0.15f);
    c.fillFn([](float x, float y) {
        float d = std::fabs(x - 0.1f) / 0.1f;
        return mix(grey(0.95f), grey(0.7f), d * d * 0.8f + y / 0.15f * 0.2f);
    });
    fillRect(c, 0.09f, 0, 0.11f, 0.1f, grey(0.55f));
    fillRect(c, 0, 0.1f, 0.2f, 0.15f, grey(0.06f));
    return c;
}

static Canvas face(const Font&)
{
    // the face band, 0.2 wide and 0.15 high: goggles over the eyes, then
    // nose, mouth and chin
    Canvas c = canvas(64, 64, 0.2f, 0.15f);
    Col skin = rgb(0.9f, 0.68f, 0.55f), shade = rgb(0.72f, 0.5f, 0.4f);
    c.fillFn([&](float x, float) { return mix(skin, shade, std::pow(std::fabs(x - 0.1f) / 0.1f, 2.f)); });
    // goggles: frame and a mirrored lens that fades from orange to yellow
    fillRoundRect(c, 0.0f, 0.0f, 0.2f, 0.072f, 0.015f, grey(0.06f));
    c.paint(Box{0.012f, 0.008f, 0.188f, 0.064f},
            [](float x, float y) {
                float dx = std::fabs(x - 0.1f);
                bool bridge = dx < 0.012f && y > 0.045f;
                return !bridge && x > 0.012f && x < 0.188f && y > 0.008f && y < 0.064f;
            },
            [](float, float y) { return mix(rgb(1.f, 0.55f, 0.08f), rgb(0.85f, 0.85f, 0.12f), y / 0.064f); });
    strokeLine(c, Pt{0.03f, 0.05f}, Pt{0.07f, 0.015f}, 0.008f, rgb(1.f, 0.95f, 0.7f), 0.8f);
    // nose and its shadow
    fillPolygon(c, {{0.1f, 0.07f}, {0.086f, 0.1f}, {0.1f, 0.104f}, {0.114f, 0.1f}}, shade);
    // mouth and chin
    fillEllipse(c, 0.1f, 0.122f, 0.026f, 0.007f, rgb(0.6f, 0.22f, 0.2f));
    fillEllipse(c, 0.1f, 0.146f, 0.05f, 0.01f, shade, 0.6f);
    return c;
}

// Boot shells are tinted with the racer's colour: light, with dark buckles.
static Canvas bootFront()
{
    Canvas c = canvas(64, 64, 0.25f, 0.28f);
    c.fillFn([](float x, float y) {
        float d = std::fabs(x - 0.125f) / 0.125f;
        return grey(0.93f - 0.2f * d * d - 0.08f * y / 0.28f);
    });
    for (float y : {0.06f, 0.14f}) {
        fillRoundRect(c, 0.05f, y, 0.2f, y + 0.035f, 0.01f, grey(0.18f));
        fillRect(c, 0.07f, y + 0.008f, 0.18f, y + 0.014f, grey(0.75f));
    }
    fillRect(c, 0, 0.24f, 0.25f, 0.28f, grey(0.1f));
    return c;
}

static Canvas bootSide(const Font& font)
{
    // the outer side, a trapezoid 0.6 long at the sole and 0.2 at the top
    Canvas c = canvas(128, 64, 0.6f, 0.2f);
    c.fillFn([](float, float y) { return grey(0.92f - 0.15f * y / 0.2f); });
    fillRect(c, 0, 0.165f, 0.6f, 0.2f, grey(0.08f));
    for (float x : {0.24f, 0.3f, 0.36f}) {
        fillRoundRect(c, x, 0.02f, x + 0.03f, 0.14f, 0.008f, grey(0.15f));
        fillRect(c, x + 0.01f, 0.03f, x + 0.02f, 0.13f, grey(0.7f));
    }
    TextStyle st;
    st.capHeight = 0.035f;
    st.colour = grey(0.25f);
    drawText(c, font, "TOVREL", 0.13f, 0.12f, st);
    return c;
}

static Canvas bootBack()
{
    Canvas c = canvas(64, 64, 0.25f, 0.28f);
    c.fillFn([](float x, float) {
        float d = std::fabs(x - 0.125f) / 0.125f;
        return grey(0.9f - 0.22f * d * d);
    });
    fillRect(c, 0.095f, 0, 0.155f, 0.24f, grey(0.2f));                // spine
    fillRoundRect(c, 0.02f, 0.0f, 0.23f, 0.05f, 0.01f, grey(0.12f)); // power strap
    fillRect(c, 0, 0.24f, 0.25f, 0.28f, grey(0.1f));                  // heel
    return c;
}

// Shin fronts are drawn over grey: they show the shin guard on the suit.
static Canvas shinFront(bool upper)
{
    Canvas c = canvas(64, 64, 0.15f, 0.2f);
    c.fillFn([](float x, float) {
        float d = std::fabs(x - 0.075f) / 0.075f;
        return mix(rgb(0.3f, 0.32f, 0.38f), rgb(0.18f, 0.19f, 0.24f), d);
    });
    // graphite guards: light ones would melt into the snow behind the legs
    auto guard = [](float x, float) { return mix(grey(0.36f), grey(0.16f), std::fabs(x - 0.075f) / 0.05f); };
    if (!upper) {
        c.paint(Box{0.02f, 0, 0.13f, 0.2f},
                [](float x, float y) { return std::fabs(x - 0.075f) < 0.052f - 0.1f * std::max(0.f, y - 0.16f); },
                guard);
        fillRect(c, 0.02f, 0.1f, 0.13f, 0.125f, rgb(0.85f, 0.12f, 0.1f)); // strap
    } else {
        c.paint(Box{0.02f, 0, 0.13f, 0.2f},
                [](float x, float y) {
                    float w = y < 0.05f ? 0.03f + 0.44f * y : 0.052f;
                    return std::fabs(x - 0.075f) < w;
                },
                guard);
        fillCircle(c, 0.075f, 0.12f, 0.022f, rgb(0.85f, 0.12f, 0.1f));
        fillRect(c, 0.02f, 0.17f, 0.13f, 0.19f, grey(0.1f));
    }
    return c;
}

static Canvas shinSide()
{
    // tinted with the leg colour: near white with a seam
    Canvas c = canvas(64, 64, 0.1f, 0.2f);
    c.fillFn([](float x, float) { return grey(0.92f - 0.12f * std::fabs(x - 0.05f) / 0.05f); });
    fillRect(c, 0.045f, 0, 0.055f, 0.2f, grey(0.55f));
    return c;
}

// The chest front as one picture of 0.5 by 0.3 units (two bands of 0.15);
// the game puts each quarter on its own face.
static Canvas chestFront(const Font& font)
{
    // The race bib over the suit, tinted with the bib colour in the game:
    // its light panel takes the colour, the dark collar, side panels,
    // lettering and emblem stay dark, so it reads against the snow in any
    // colour.
    Canvas c = canvas(128, 128, 0.5f, 0.3f);
    const Col dark = grey(0.1f);
    c.fillFn([](float x, float y) {
        float d = std::fabs(x - 0.25f) / 0.25f;
        return grey(0.95f - 0.1f * d * d - 0.05f * y / 0.3f);
    });
    fillRect(c, 0, 0, 0.5f, 0.035f, dark);
    TextStyle st;
    st.capHeight = 0.06f;
    st.colour = dark;
    st.maxWidth = 0.36f;
    drawText(c, font, "TOVREL", 0.25f, 0.1f, st);
    drawMountainEmblem(c, 0.25f, 0.255f, 0.2f, dark, grey(0.95f));
    fillRect(c, 0, 0.035f, 0.05f, 0.3f, dark);
    fillRect(c, 0.45f, 0.035f, 0.5f, 0.3f, dark);
    return c;
}

static Canvas chestCentre()
{
    // the strip down the middle of the upper chest, tinted with the bib
    // colour: the suit's zip
    Canvas c = canvas(64, 64, 0.05f, 0.15f);
    c.fillFn([](float, float) { return grey(0.9f); });
    fillRect(c, 0.018f, 0, 0.032f, 0.15f, grey(0.15f));
    for (int i = 0; i < 12; ++i)
        fillRect(c, 0.014f, i * 0.0125f, 0.036f, i * 0.0125f + 0.005f, grey(0.35f));
    fillRect(c, 0.015f, 0.04f, 0.035f, 0.06f, grey(0.6f)); // zip puller
    return c;
}

static Canvas hipsFront()
{
    // The suit's waist, 0.4 by 0.15. The same picture covers the front and
    // both front corners, so the stripes run straight across and join up.
    Canvas c = canvas(128, 64, 0.4f, 0.15f);
    c.fillFn([](float, float y) { return mix(rgb(0.32f, 0.34f, 0.42f), rgb(0.2f, 0.21f, 0.27f), y / 0.15f); });
    fillRect(c, 0, 0.035f, 0.4f, 0.06f, grey(0.92f));
    fillRect(c, 0, 0.07f, 0.4f, 0.085f, rgb(0.85f, 0.12f, 0.1f));
    return c;
}

static Canvas helmetSide()
{
    // tinted with the racer's helmet colour: light shell, darker rim, vents
    Canvas c = canvas(64, 64, 0.25f, 0.15f);
    c.fillFn([](float, float y) { return grey(0.95f - 0.25f * y / 0.15f); });
    fillRect(c, 0, 0.125f, 0.25f, 0.15f, grey(0.35f));
    for (float x : {0.05f, 0.11f, 0.17f})
        fillRoundRect(c, x, 0.02f, x + 0.035f, 0.04f, 0.008f, grey(0.4f));
    strokeLine(c, Pt{0.02f, 0.085f}, Pt{0.23f, 0.085f}, 0.012f, grey(1.f), 0.8f);
    return c;
}

// ---- skis -----------------------------------------------------------------------

struct SkiLook {
    Col top, edge, accent, text;
};

// A ski, 0.1 by 2.4 units: the tip (t = 0) at the bottom of the picture.
static Canvas ski(const Font& font, const SkiLook& k)
{
    Canvas c = canvas(32, 512, 0.1f, 2.4f);
    c.fillFn([&](float x, float) {
        float d = std::fabs(x - 0.05f) / 0.05f;
        return d > 0.8f ? k.edge : mix(k.top, scale(k.top, 0.85f), d);
    });
    // accent chevrons towards tip and tail
    for (float y0 : {0.25f, 0.4f, 1.95f, 2.1f}) {
        bool tail = y0 < 1.2f;
        float dir = tail ? -1.f : 1.f;
        std::vector<Pt> chev{{0.0f, y0}, {0.05f, y0 + dir * 0.06f}, {0.1f, y0}, {0.1f, y0 + 0.05f},
                             {0.05f, y0 + dir * 0.06f + 0.05f}, {0.0f, y0 + 0.05f}};
        fillPolygon(c, chev, k.accent);
    }
    // binding: heel and toe pieces with a plate between
    fillRect(c, 0.015f, 0.88f, 0.085f, 1.52f, grey(0.25f));
    fillRoundRect(c, 0.01f, 0.9f, 0.09f, 1.0f, 0.01f, grey(0.6f));
    fillRoundRect(c, 0.01f, 1.4f, 0.09f, 1.5f, 0.01f, grey(0.6f));
    TextStyle st;
    st.vertical = true;
    st.capHeight = 0.06f;
    st.colour = k.text;
    drawText(c, font, "TOVREL", 0.05f, 1.8f, st);
    drawText(c, font, "TOVREL", 0.05f, 0.6f, st);
    return c;
}

// ---- trees ------------------------------------------------------------------------

struct TreeLook {
    Col dark, mid, light; // needles in shadow, the branch bodies, frosted tips
    float snow;           // how much of each tier the crust covers (0..1)
    uint32_t seed;
};

// One fin of a tree: the trunk at the top centre (t = 1), the rim of the
// tier along the bottom edge. Six fins make a tier's cone and the race camera
// looks down on their outer part, so that is where the fir has to read: a
// crust of snow in pillows lying along the tier, dark needles between and
// under them, and drooping dark tips at the rim. The pillows are wider than
// they are long, so the tiers read as rings rather than as the ribs of a fan.
// Textures have no transparency, so the rim is softened in colour: the
// frosted tips fade into a pale shade near the snow behind them. Detail stays
// a few texels wide, as the fins are drawn smaller than the picture without
// mipmaps and finer needles would sparkle.
static Canvas treeFin(const TreeLook& k)
{
    const int kTips = 7;
    const Col rimSnow = rgb(0.72f, 0.78f, 0.88f);
    const Col snowLit = rgb(0.97f, 0.98f, 1.f);
    const Col snowShade = rgb(0.6f, 0.68f, 0.82f);
    Rng rng(k.seed);
    TileNoise lumps(k.seed, 16, 16), mottle(k.seed + 7, 8, 8);

    float tipU[kTips], tipReach[kTips];
    for (int i = 0; i < kTips; ++i) {
        tipU[i] = -1 + (2 * i + 1 + rng.range(-0.3f, 0.3f)) / kTips;
        tipReach[i] = rng.range(0.95f, 0.99f);
    }

    // The needle mass: branches fan out to the tips, lighter along their
    // bodies and frosted towards the ends, and stop at a ragged rim.
    Canvas c = canvas(128, 128, 1.f, 1.f);
    auto needles = [&](float x, float y) {
        // across the fin, -1 .. 1; the texels just outside the triangle
        // repeat its edge, so filtering does not bring in a foreign colour
        const float u = std::max(-1.f, std::min(1.f, y > 0.01f ? (x - 0.5f) / (0.5f * y) : 0.f));
        int near = 0;
        for (int i = 1; i < kTips; ++i)
            if (std::fabs(u - tipU[i]) < std::fabs(u - tipU[near]))
                near = i;
        const float off = std::min(1.f, std::fabs(u - tipU[near]) * kTips);
        const float m = mottle.fbm(x * 8, y * 8, 3);
        Col col = mix(k.dark, k.mid, clamp01((1 - off) * 0.7f * smoothstep(0.3f, 0.8f, y) + (m - 0.4f) * 0.7f));
        col = mix(col, k.light, clamp01(smoothstep(0.8f, 0.97f, y) * (0.7f - 0.6f * off) + (m - 0.5f) * 0.3f));
        const float rim = tipReach[near] - 0.1f * std::pow(off, 1.5f) + 0.03f * (lumps.at(x * 16, y * 4) - 0.5f);
        return mix(col, rimSnow, smoothstep(rim - 0.015f, rim + 0.015f, y));
    };
    const float h = 0.25f / 128; // four samples a texel
    c.fillFn([&](float x, float y) {
        Col sum;
        for (float dy : {-h, h})
            for (float dx : {-h, h})
                sum = add(sum, needles(x + dx, y + dy));
        return scale(sum, 0.25f);
    });

    // Pillows of snow in rows along the tier, the outer rows over the inner
    // ones. Each is lit on its upper side, blue in its own shade below, and
    // casts a dark rim onto the needles under it.
    const float rows[] = {0.14f, 0.34f, 0.52f, 0.69f};
    for (float row : rows) {
        const float across = 0.5f * row; // half the fin's width here
        const int count = std::max(1, (int)std::lround(across * 2 / 0.24f));
        for (int i = 0; i < count; ++i) {
            if (rng.uniform() > 0.6f + 0.5f * k.snow)
                continue; // a bare patch shows the needles
            const float cx = 0.5f - across + across * 2 * (i + 0.5f + rng.range(-0.2f, 0.2f)) / count;
            const float cy = row + rng.range(-0.02f, 0.02f);
            const float rx = across / count * rng.range(1.1f, 1.4f) * (0.85f + 0.35f * k.snow);
            const float ry = rng.range(0.06f, 0.08f) * (0.8f + 0.4f * k.snow);
            auto inside = [&](float x, float y, float grow) {
                const float dx = (x - cx) / (rx + grow), dy = (y - cy) / (ry + grow);
                const float lump = 0.18f * (lumps.at(x * 16, y * 16) - 0.5f);
                return dx * dx + dy * dy < 1 + lump;
            };
            const Box box{cx - rx - 0.02f, cy - ry - 0.02f, cx + rx + 0.02f, cy + ry + 0.03f};
            c.paint(box, [&](float x, float y) { return inside(x, y - 0.012f, 0.004f); },
                    [&](float, float) { return k.dark; }, 0.7f);
            c.paint(box, [&](float x, float y) { return inside(x, y, 0.f); },
                    [&](float x, float y) {
                        const float v = clamp01((y - cy) / ry * 0.5f + 0.5f); // 0 on top, 1 below
                        const float grain = 0.12f * (lumps.fbm(x * 16, y * 16, 2) - 0.5f);
                        return mix(snowLit, snowShade, clamp01(v * v * 0.9f + grain));
                    });
        }
    }
    return c;
}

void addRaceTextures(std::vector<Picture>& out, const Font& font)
{
    {
        // not used by the race scene; a plain light tile with the emblem
        Canvas c = canvas(64, 64, 1, 1, grey(0.9f));
        drawMountainEmblem(c, 0.5f, 0.75f, 0.8f, rgb(0.25f, 0.4f, 0.7f), grey(0.97f));
        push(out, 0, "spare", std::move(c), 1);
    }
    push(out, 1, "finish banner", finishBanner(font), 7.f / 0.9f);
    push(out, 2, "start post L", startPost(font, true), 1.5f / 4);
    push(out, 3, "snow", snowSurface(), 1, Use::SnowBlend);
    push(out, 4, "start post R", startPost(font, false), 1.5f / 4);
    push(out, 5, "start banner", startBanner(font), 2);
    push(out, 6, "finish boards", finishBoard(font), 2);
    push(out, 7, "fence net", fenceNet(), 2);
    for (int v = 1; v <= kVenueCount; ++v) {
        const std::string town = capitals(VenueByNumber(v)->place);
        push(out, 7 + v, town.substr(0, 12), venueBoard(font, v), kBoardW / kBoardH);
    }
    push(out, 28, "track in", trackMark(0.5f, 0.5f, 28), 1, Use::MarkBlend);
    push(out, 29, "track in L", trackMark(0.5f, 0.3f, 29), 1, Use::MarkBlend);
    push(out, 30, "track in R", trackMark(0.5f, 0.7f, 30), 1, Use::MarkBlend);
    push(out, 31, "track out", trackMark(0.5f, 0.5f, 31), 1, Use::MarkBlend);
    push(out, 32, "track out L", trackMark(0.3f, 0.5f, 32), 1, Use::MarkBlend);
    push(out, 33, "track out R", trackMark(0.7f, 0.5f, 33), 1, Use::MarkBlend);
    push(out, 34, "generic board", genericBoard(font), kBoardW / kBoardH);

    push(out, 35, "helmet front", helmetFront(font), 0.2f / 0.15f);
    push(out, 36, "face", face(font), 0.2f / 0.15f);
    push(out, 37, "boot front", bootFront(), 0.25f / 0.28f);
    push(out, 38, "boot side", bootSide(font), 3);
    push(out, 39, "boot back", bootBack(), 0.25f / 0.28f);
    push(out, 40, "shin low", shinFront(false), 0.75f);
    push(out, 41, "shin high", shinFront(true), 0.75f);
    push(out, 42, "shin side", shinSide(), 0.5f);
    Canvas chest = chestFront(font);
    push(out, 43, "chest UL", chest.crop(0, 0, 64, 64), 0.25f / 0.15f);
    push(out, 44, "chest UR", chest.crop(64, 0, 64, 64), 0.25f / 0.15f);
    push(out, 45, "chest LL", chest.crop(0, 64, 64, 64), 0.25f / 0.15f);
    push(out, 46, "chest LR", chest.crop(64, 64, 64, 64), 0.25f / 0.15f);
    push(out, 47, "chest zip", chestCentre(), 0.05f / 0.15f);
    push(out, 48, "hips front", hipsFront(), 0.4f / 0.15f);
    push(out, 49, "helmet side", helmetSide(), 0.25f / 0.15f);

    const SkiLook skis[4] = {
        {rgb(0.85f, 0.1f, 0.1f), grey(0.15f), grey(0.95f), grey(0.97f)},
        {rgb(0.1f, 0.3f, 0.8f), grey(0.15f), rgb(1.f, 0.85f, 0.1f), rgb(1.f, 0.9f, 0.2f)},
        {grey(0.12f), rgb(0.9f, 0.45f, 0.05f), rgb(0.95f, 0.5f, 0.05f), rgb(0.95f, 0.55f, 0.1f)},
        {grey(0.92f), grey(0.2f), rgb(0.05f, 0.6f, 0.5f), rgb(0.05f, 0.45f, 0.4f)},
    };
    const char* skiNames[4] = {"ski red", "ski blue", "ski black", "ski white"};
    for (int i = 0; i < 4; ++i)
        push(out, 50 + i, skiNames[i], ski(font, skis[i]), 0.1f / 2.4f);

    const TreeLook trees[3] = {
        {rgb(0.05f, 0.14f, 0.07f), rgb(0.13f, 0.33f, 0.16f), rgb(0.36f, 0.54f, 0.4f), 0.45f, 54},
        {rgb(0.04f, 0.12f, 0.11f), rgb(0.11f, 0.3f, 0.27f), rgb(0.38f, 0.55f, 0.55f), 0.6f, 55},
        {rgb(0.06f, 0.15f, 0.07f), rgb(0.14f, 0.34f, 0.16f), rgb(0.4f, 0.58f, 0.42f), 0.85f, 56},
    };
    const char* treeNames[3] = {"spruce", "fir", "snowy spruce"};
    for (int i = 0; i < 3; ++i)
        push(out, 54 + i, treeNames[i], treeFin(trees[i]), 1, Use::TreeFin);

    // Half the horizon, 180 by 32 degrees: about eleven texels a degree
    // across and sixteen up, which a window of full HD magnifies twice.
    push(out, 62, "sky and peaks", skyPanorama(2048, 512), 180.0f / 32.0f);
    push(out, 63, "soft shadow", softShadow(64), 1);
}

} // namespace picturegen
