#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

namespace tovrel::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A hidden window with a GL 2.1 compatibility context at the view's designed
// size, set up the way the view's size handler sets it up (viewport,
// 45 degree perspective from 1 to 50, identity model-view, depth test).
// Meant for SDL_VIDEODRIVER=offscreen; works on any SDL video driver.
class GlContext {
public:
    static constexpr int kWidth = 790;
    static constexpr int kHeight = 552;

    // A window of another size (a tall view, say); the view state is set up
    // for that size.
    explicit GlContext(int width = kWidth, int height = kHeight);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool Ok() const { return m_context != nullptr; }
    const std::string& Error() const { return m_error; }

    // Viewport, projection and the fixed state of the view's size handler.
    static void ApplyViewState(int width, int height);

    // Reads the back buffer (what the next swap would show) into memory.
    void Capture();
    // A pixel of the last capture, x from the left, y from the top.
    Rgb At(int x, int y) const;
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

    void Swap();

private:
    int m_width;
    int m_height;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::string m_error;
    std::vector<uint8_t> m_pixels;
};

// Window coordinates (x from the left, y from the top) of a point given in
// the eye frame, projected the way the view's projection does it. Computed
// without GL, so a test can say where something must appear.
struct ScreenPoint {
    double x = 0, y = 0;
    bool visible = false;
};
ScreenPoint ProjectEye(double ex, double ey, double ez,
                       int width = GlContext::kWidth, int height = GlContext::kHeight);

// The race's camera frame to the eye frame: rotate -40 degrees about x after
// translating by (0, 17, 0).
ScreenPoint ProjectCamera(double cx, double cy, double cz);

} // namespace tovrel::test
