// A small software painter for the game's pictures: a float RGB image with
// anti-aliased shape filling in a "world" coordinate frame of the picture's
// own choosing. Pictures are drawn in the units of the surface they end up
// on in the game (a board 1.93 by 1.5 units, a title 24 by 4), so that a
// picture stretched onto a quad of another aspect still looks round where it
// should be round; the world frame maps to pixels with separate x and y scales.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace picturegen {

constexpr float kPi = 3.14159265358979f;

struct Col {
    float r = 0, g = 0, b = 0;
};

inline Col rgb(float r, float g, float b) { return Col{r, g, b}; }
inline Col grey(float v) { return Col{v, v, v}; }
inline Col mix(Col a, Col b, float t)
{
    return Col{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Col scale(Col a, float k) { return Col{a.r * k, a.g * k, a.b * k}; }
inline Col add(Col a, Col b) { return Col{a.r + b.r, a.g + b.g, a.b + b.b}; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float smoothstep(float e0, float e1, float x)
{
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

struct Pt {
    float x = 0, y = 0;
};

// Axis-aligned box in world units.
struct Box {
    float x0, y0, x1, y1;
};

// Coverage mask in pixels (0..1), used for text and other stamped shapes.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : a[y * w + x]; }
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Col fill = Col{});

    int width() const { return m_w; }
    int height() const { return m_h; }
    Col& px(int x, int y) { return m_px[y * m_w + x]; }
    const Col& px(int x, int y) const { return m_px[y * m_w + x]; }

    // The picture covers world [0, worldW] x [0, worldH], y downwards.
    void setWorld(float worldW, float worldH);
    float sx() const { return m_sx; }
    float sy() const { return m_sy; }
    float worldW() const { return m_w / m_sx; }
    float worldH() const { return m_h / m_sy; }
    // Repeat shapes across the edges so that the picture tiles seamlessly.
    void setWrap(bool wrap) { m_wrap = wrap; }

    void blend(int x, int y, Col c, float alpha);

    // Every pixel from a function of its centre in world units.
    template <class F> void fillFn(F colourAt)
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                px(x, y) = colourAt((x + 0.5f) / m_sx, (y + 0.5f) / m_sy);
    }
    // Every pixel changed by a function of its colour and centre.
    template <class F> void mapFn(F change)
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                px(x, y) = change(px(x, y), (x + 0.5f) / m_sx, (y + 0.5f) / m_sy);
    }

    // Paint the region where inside(x, y) holds, within the world box, with
    // colourAt(x, y) and 4 x 4 supersampled coverage.
    template <class Inside, class ColourFn>
    void paint(Box box, Inside inside, ColourFn colourAt, float opacity = 1.f)
    {
        if (!m_wrap) {
            paintOnce(box, inside, colourAt, opacity, 0, 0);
            return;
        }
        float ww = worldW(), wh = worldH();
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                paintOnce(box, inside, colourAt, opacity, ox * ww, oy * wh);
    }

    // Stamp a pixel mask with its top-left corner at pixel (x, y).
    void stamp(const Mask& m, int x, int y, Col c, float opacity = 1.f);

    // Resampled to another size (area average down, bilinear up).
    Canvas resized(int w, int h) const;
    // Copy another canvas in at pixel (x, y).
    void blit(const Canvas& src, int x, int y);
    Canvas crop(int x, int y, int w, int h) const;

    // 24-bit pixel bytes, top row first, RGB.
    std::vector<uint8_t> bytesTopDown() const;

private:
    template <class Inside, class ColourFn>
    void paintOnce(Box box, Inside& inside, ColourFn& colourAt, float opacity, float ox, float oy)
    {
        int px0 = (int)std::floor((std::min(box.x0, box.x1) + ox) * m_sx) - 1;
        int px1 = (int)std::ceil((std::max(box.x0, box.x1) + ox) * m_sx) + 1;
        int py0 = (int)std::floor((std::min(box.y0, box.y1) + oy) * m_sy) - 1;
        int py1 = (int)std::ceil((std::max(box.y0, box.y1) + oy) * m_sy) + 1;
        px0 = std::max(px0, 0);
        py0 = std::max(py0, 0);
        px1 = std::min(px1, m_w);
        py1 = std::min(py1, m_h);
        if (px0 >= px1 || py0 >= py1)
            return;
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) {
                int n = 0;
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i) {
                        float wx = (x + (i + 0.5f) / 4) / m_sx - ox;
                        float wy = (y + (j + 0.5f) / 4) / m_sy - oy;
                        if (inside(wx, wy))
                            ++n;
                    }
                if (n == 0)
                    continue;
                Col c = colourAt((x + 0.5f) / m_sx - ox, (y + 0.5f) / m_sy - oy);
                blend(x, y, c, opacity * n / 16.f);
            }
    }

    int m_w = 0, m_h = 0;
    float m_sx = 1, m_sy = 1;
    bool m_wrap = false;
    std::vector<Col> m_px;
};

// ---- shapes (world units) -------------------------------------------------

bool insidePolygon(const std::vector<Pt>& poly, float x, float y);
Box boundsOf(const std::vector<Pt>& poly);
float distToSegment(Pt a, Pt b, float x, float y);

// Convenience painters on top of Canvas::paint; colours may be gradients via
// the ColourFn overloads in the pictures themselves.
void fillRect(Canvas& c, float x0, float y0, float x1, float y1, Col col, float opacity = 1.f);
void fillPolygon(Canvas& c, const std::vector<Pt>& poly, Col col, float opacity = 1.f);
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Col col, float opacity = 1.f);
void fillCircle(Canvas& c, float cx, float cy, float r, Col col, float opacity = 1.f);
void fillRing(Canvas& c, float cx, float cy, float r0, float r1, Col col, float opacity = 1.f);
void fillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float r, Col col, float opacity = 1.f);
// A thick segment with round ends.
void strokeLine(Canvas& c, Pt a, Pt b, float width, Col col, float opacity = 1.f);
void strokePolyline(Canvas& c, const std::vector<Pt>& pts, float width, Col col, float opacity = 1.f);
// A regular star with n points.
std::vector<Pt> starPolygon(float cx, float cy, float rOuter, float rInner, int points, float rotation);

} // namespace picturegen
