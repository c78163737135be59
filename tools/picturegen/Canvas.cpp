/*
 * Holds the pixel work behind the painter (blending, stamping, resampling, copying) and the shape
 * fills built on it. Each fill passes Canvas::paint a world-space box and an inside test; paint
 * turns sample hits into coverage and sends it to blend, where the pixel changes. The scales start
 * at 1, so world units equal pixels until setWorld is called, which has to happen before shapes
 * are drawn in other units. Stamping, blitting and cropping take pixel positions and ignore those
 * scales.
 */
#include "Canvas.h"

namespace picturegen {

// The cast makes the product a size_t, so large sizes are not multiplied as int.
Canvas::Canvas(int w, int h, Col fill) : m_w(w), m_h(h), m_px((size_t)w * h, fill) {}

// Stores pixels per world unit for each axis: 240 x 80 pixels over a 24 x 4 world gives 10 and 20.
// Pixels already painted stay as they are, and both sizes must be non-zero.
void Canvas::setWorld(float worldW, float worldH)
{
    m_sx = m_w / worldW;
    m_sy = m_h / worldH;
}

void Canvas::blend(int x, int y, Col c, float alpha)
{
    // Dropping outside pixels here lets an unwrapped stamp hang over the edge without its own
    // bounds check.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || alpha <= 0)
        return;
    // Above 1, mix would overshoot the target colour.
    alpha = std::min(alpha, 1.f);
    Col& d = px(x, y);
    d = mix(d, c, alpha);
}

void Canvas::stamp(const Mask& m, int x, int y, Col c, float opacity)
{
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i) {
            float a = m.a[j * m.w + i];
            if (a <= 0)
                continue;
            int tx = x + i, ty = y + j;
            if (m_wrap) {
                // The remainder of a negative number is negative in C++, hence the added width:
                // with width 64, -3 becomes 61, while 69 becomes 5.
                tx = ((tx % m_w) + m_w) % m_w;
                ty = ((ty % m_h) + m_h) % m_h;
            }
            blend(tx, ty, c, a * opacity);
        }
}

// Samples at pixel coordinates in which whole numbers are pixel centres; positions outside repeat
// the edge pixels.
static Col bilinear(const Canvas& s, float fx, float fy)
{
    fx = std::max(0.f, std::min(fx, (float)s.width() - 1));
    fy = std::max(0.f, std::min(fy, (float)s.height() - 1));
    int x0 = (int)fx, y0 = (int)fy;
    // On the last column or row both neighbours are the same pixel, which avoids reading past the
    // end.
    int x1 = std::min(x0 + 1, s.width() - 1), y1 = std::min(y0 + 1, s.height() - 1);
    float tx = fx - x0, ty = fy - y0;
    Col top = mix(s.px(x0, y0), s.px(x1, y0), tx);
    Col bottom = mix(s.px(x0, y1), s.px(x1, y1), tx);
    return mix(top, bottom, ty);
}

Canvas Canvas::resized(int w, int h) const
{
    Canvas out(w, h);
    float rx = (float)m_w / w, ry = (float)m_h / h;
    // Samples per target pixel on each axis: shrinking 300 to 100 takes 3, enlarging takes 1,
    // which leaves plain bilinear filtering.
    int kx = std::max(1, (int)std::ceil(rx)), ky = std::max(1, (int)std::ceil(ry));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Col sum;
            for (int j = 0; j < ky; ++j)
                for (int i = 0; i < kx; ++i) {
                    // The -0.5 converts from edge-based to centre-based positions. At ratio 3,
                    // target pixel 0 samples source positions 0, 1 and 2 exactly.
                    float fx = (x + (i + 0.5f) / kx) * rx - 0.5f;
                    float fy = (y + (j + 0.5f) / ky) * ry - 0.5f;
                    sum = add(sum, bilinear(*this, fx, fy));
                }
            out.px(x, y) = scale(sum, 1.f / (kx * ky));
        }
    return out;
}

void Canvas::blit(const Canvas& src, int x, int y)
{
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) {
            int tx = x + i, ty = y + j;
            if (tx >= 0 && ty >= 0 && tx < m_w && ty < m_h)
                px(tx, ty) = src.px(i, j);
        }
}

// Past the right or bottom edge the last column or row is repeated. Only that side is limited, so
// x and y must not be negative.
Canvas Canvas::crop(int x, int y, int w, int h) const
{
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.px(i, j) = px(std::min(x + i, m_w - 1), std::min(y + j, m_h - 1));
    return out;
}

std::vector<uint8_t> Canvas::bytesTopDown() const
{
    std::vector<uint8_t> out((size_t)m_w * m_h * 3);
    for (size_t i = 0; i < m_px.size(); ++i) {
        // Clamping first keeps overbright values from wrapping in the byte; 0.5 becomes 127.5 and
        // rounds to 128.
        out[i * 3 + 0] = (uint8_t)std::lround(clamp01(m_px[i].r) * 255.f);
        out[i * 3 + 1] = (uint8_t)std::lround(clamp01(m_px[i].g) * 255.f);
        out[i * 3 + 2] = (uint8_t)std::lround(clamp01(m_px[i].b) * 255.f);
    }
    return out;
}

bool insidePolygon(const std::vector<Pt>& poly, float x, float y)
{
    // Non-zero winding, so self-overlapping outlines fill solid.
    int winding = 0;
    size_t n = poly.size();
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Pt& a = poly[j];
        const Pt& b = poly[i];
        // An edge includes its lower y and excludes its higher y, so a vertex exactly on the
        // sample's row is not counted twice. The cross product's sign tells which side of the edge
        // the sample lies on.
        if (a.y <= y) {
            if (b.y > y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) > 0)
                ++winding;
        } else if (b.y <= y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

Box boundsOf(const std::vector<Pt>& poly)
{
    // Starts inside out so that the first point sets all four sides; an empty list returns it
    // unchanged.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Pt& p : poly) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

float distToSegment(Pt a, Pt b, float x, float y)
{
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    // Position of the nearest point along the line, 0 at a and 1 at b. A zero-length segment uses
    // a itself.
    float t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.f;
    // Limiting t to the ends is what gives strokes round caps: from (0,0)-(10,0), the point (13,4)
    // has t = 1.3, cut to 1, and distance 5.
    t = clamp01(t);
    float qx = a.x + t * dx - x, qy = a.y + t * dy - y;
    return std::sqrt(qx * qx + qy * qy);
}

static auto solid(Col col)
{
    return [col](float, float) { return col; };
}

void fillRect(Canvas& c, float x0, float y0, float x1, float y1, Col col, float opacity)
{
    // The far edges are excluded, so two rectangles sharing an edge never both claim a sample on
    // it.
    c.paint(Box{x0, y0, x1, y1},
            [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, solid(col), opacity);
}

void fillPolygon(Canvas& c, const std::vector<Pt>& poly, Col col, float opacity)
{
    c.paint(boundsOf(poly), [&](float x, float y) { return insidePolygon(poly, x, y); }, solid(col), opacity);
}

void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Col col, float opacity)
{
    c.paint(Box{cx - rx, cy - ry, cx + rx, cy + ry},
            [=](float x, float y) {
                float u = (x - cx) / rx, v = (y - cy) / ry;
                return u * u + v * v <= 1.f;
            },
            solid(col), opacity);
}

void fillCircle(Canvas& c, float cx, float cy, float r, Col col, float opacity)
{
    fillEllipse(c, cx, cy, r, r, col, opacity);
}

void fillRing(Canvas& c, float cx, float cy, float r0, float r1, Col col, float opacity)
{
    c.paint(Box{cx - r1, cy - r1, cx + r1, cy + r1},
            [=](float x, float y) {
                float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                return d2 >= r0 * r0 && d2 <= r1 * r1;
            },
            solid(col), opacity);
}

void fillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float r, Col col, float opacity)
{
    c.paint(Box{x0, y0, x1, y1},
            [=](float x, float y) {
                if (x < x0 || x >= x1 || y < y0 || y >= y1)
                    return false;
                // Distance beyond the inner rectangle left after insetting by r, zero between its
                // sides. For a 10 x 10 box with r = 2, (1, 0.5) gives 1 and 1.5, and 3.25 <= 4 is
                // inside; (0.2, 0.2) gives 6.48 and is cut off.
                float qx = std::max({x0 + r - x, 0.f, x - (x1 - r)});
                float qy = std::max({y0 + r - y, 0.f, y - (y1 - r)});
                return qx * qx + qy * qy <= r * r;
            },
            solid(col), opacity);
}

void strokeLine(Canvas& c, Pt a, Pt b, float width, Col col, float opacity)
{
    float h = width / 2;
    // The box grows by half the width on every side, or paint would clip the caps and edges.
    c.paint(Box{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h},
            [=](float x, float y) { return distToSegment(a, b, x, y) <= h; }, solid(col), opacity);
}

void strokePolyline(Canvas& c, const std::vector<Pt>& pts, float width, Col col, float opacity)
{
    if (pts.size() < 2)
        return;
    Box b = boundsOf(pts);
    float h = width / 2;
    b.x0 -= h;
    b.y0 -= h;
    b.x1 += h;
    b.y1 += h;
    c.paint(b,
            [&](float x, float y) {
                // Testing all segments in one paint call blends each pixel once, so a translucent
                // line does not darken at its joints.
                for (size_t i = 1; i < pts.size(); ++i)
                    if (distToSegment(pts[i - 1], pts[i], x, y) <= h)
                        return true;
                return false;
            },
            solid(col), opacity);
}

std::vector<Pt> starPolygon(float cx, float cy, float rOuter, float rInner, int points, float rotation)
{
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate at half steps: 5 points give 10 corners, 36 degrees
        // apart.
        float a = rotation + kPi * i / points;
        float r = (i % 2 == 0) ? rOuter : rInner;
        // With y pointing down, the minus puts the first tip at the top for rotation 0, and
        // positive rotation turns clockwise.
        p.push_back(Pt{cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return p;
}

} // namespace picturegen
