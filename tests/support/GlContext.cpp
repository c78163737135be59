/*
 * Opens a hidden SDL window with a GL context, reads back what was drawn, and works out by plain
 * arithmetic where a point should land. A failed constructor does not throw: it stores a message
 * and leaves the context null, so Ok() comes first. After drawing, Capture() fills the buffer that
 * At() reads; it belongs before Swap(), since a swap leaves the back buffer undefined.
 */
#include "GlContext.h"

#include "app/TovrelView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace tovrel::test {

GlContext::GlContext(int width, int height) : m_width(width), m_height(height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow("tovrel test", 0, 0, m_width, m_height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_window == nullptr) {
        m_error = std::string("window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr) {
        m_error = std::string("GL context: ") + SDL_GetError();
        // The window pointer is cleared after this, or the destructor would destroy the window and
        // quit the subsystem a second time.
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    ApplyViewState(m_width, m_height);
}

GlContext::~GlContext()
{
    if (m_context != nullptr) {
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void GlContext::ApplyViewState(int width, int height)
{
    CTovrelView::SetupViewState(width, height);
}

void GlContext::Capture()
{
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 3, 0);
    glFinish();
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad each row: 790 * 3 = 2370 bytes would become 2372 and
    // the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, m_pixels.data());
}

Rgb GlContext::At(int x, int y) const
{
    // Outside the window, or before the first capture, the answer is black.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty())
        return {};
    const size_t row = static_cast<size_t>(m_height - 1 - y);   // GL rows run bottom up
    const uint8_t* p = &m_pixels[(row * m_width + static_cast<size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
}

void GlContext::Swap()
{
    if (m_window != nullptr)
        SDL_GL_SwapWindow(m_window);
}

ScreenPoint ProjectEye(double ex, double ey, double ez, int width, int height)
{
    ScreenPoint s;
    if (ez >= -1.0 || ez <= -50.0)
        return s;   // outside the near and far planes
    // Half of the 45 degree field of view; f is about 2.414.
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    const double aspect = static_cast<double>(width) / height;
    const double nx = f / aspect * ex / -ez;
    const double ny = f * ey / -ez;
    s.x = (nx + 1.0) / 2.0 * width;
    s.y = (1.0 - (ny + 1.0) / 2.0) * height;
    s.visible = nx >= -1.0 && nx <= 1.0 && ny >= -1.0 && ny <= 1.0;
    return s;
}

ScreenPoint ProjectCamera(double cx, double cy, double cz)
{
    const double a = -40.0 * M_PI / 180.0;
    const double y = cy + 17.0;
    // The camera origin, for example, has y = 17 and lands at about ey = 13.02, ez = -10.93.
    const double ey = y * std::cos(a) - cz * std::sin(a);
    const double ez = y * std::sin(a) + cz * std::cos(a);
    return ProjectEye(cx, ey, ez);
}

} // namespace tovrel::test
