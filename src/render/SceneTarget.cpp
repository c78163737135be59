#include "render/SceneTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <SDL_opengl.h>

namespace {

// Framebuffer entry points, from GL 3.0 / ARB_framebuffer_object or, on older
// drivers, the EXT framebuffer_object and framebuffer_blit pair; the
// constants are the same numbers either way.
PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

template <typename T>
T Load(const char* name, const char* suffix)
{
    char full[64];
    SDL_snprintf(full, sizeof(full), "%s%s", name, suffix);
    return reinterpret_cast<T>(SDL_GL_GetProcAddress(full));
}

} // namespace

bool CSceneTarget::LoadEntryPoints()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool core = (version != nullptr && std::atoi(version) >= 3) ||
                      SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object");
    const bool ext = SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object") &&
                     SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit");
    if (!core && !ext)
        return false;
    const char* suffix = core ? "" : "EXT";
    genFramebuffers = Load<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers", suffix);
    deleteFramebuffers = Load<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers", suffix);
    bindFramebuffer = Load<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer", suffix);
    framebufferRenderbuffer = Load<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer", suffix);
    checkFramebufferStatus = Load<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus", suffix);
    genRenderbuffers = Load<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers", suffix);
    deleteRenderbuffers = Load<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers", suffix);
    bindRenderbuffer = Load<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer", suffix);
    renderbufferStorage = Load<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage", suffix);
    blitFramebuffer = Load<PFNGLBLITFRAMEBUFFERPROC>("glBlitFramebuffer", suffix);
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferRenderbuffer &&
           checkFramebufferStatus && genRenderbuffers && deleteRenderbuffers && bindRenderbuffer &&
           renderbufferStorage && blitFramebuffer;
}

bool CSceneTarget::Allocate(int width, int height)
{
    if (m_framebuffer != 0 && width == m_width && height == m_height)
        return true;
    Release();
    genFramebuffers(1, &m_framebuffer);
    genRenderbuffers(1, &m_colour);
    genRenderbuffers(1, &m_depth);
    bindRenderbuffer(GL_RENDERBUFFER, m_colour);
    renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    bindRenderbuffer(GL_RENDERBUFFER, m_depth);
    renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    bindRenderbuffer(GL_RENDERBUFFER, 0);
    bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const bool complete = checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

bool CSceneTarget::Begin()
{
    m_active = false;
    glGetIntegerv(GL_VIEWPORT, m_view);
    const int viewW = m_view[2];
    const int viewH = m_view[3];
    if (!m_usable || viewH <= kMaxSceneLines || viewW <= 0)
        return false;
    if (!m_loaded) {
        m_loaded = true;
        m_usable = LoadEntryPoints();
        if (!m_usable)
            return false;
    }
    const int height = kMaxSceneLines;
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(viewW) * height / viewH)));
    if (!Allocate(width, height)) {
        m_usable = false;
        return false;
    }
    // The projection stays the view's: the framebuffer has the view's shape,
    // and the stretch maps it back onto the view exactly.
    bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, width, height);
    m_active = true;
    return true;
}

void CSceneTarget::End()
{
    if (!m_active)
        return;
    m_active = false;
    const int x0 = m_view[0];
    const int y0 = m_view[1];
    const int x1 = m_view[0] + m_view[2];
    const int y1 = m_view[1] + m_view[3];
    bindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    blitFramebuffer(0, 0, m_width, m_height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(m_view[0], m_view[1], m_view[2], m_view[3]);
    // The scene's depth stays behind in the framebuffer: copying it to the
    // window costs a software renderer more than drawing the scene itself.
    // Without it the display is drawn whole over the scene, even where a
    // part of the scene came nearer the eye than the display's plane.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void CSceneTarget::Release()
{
    if (m_framebuffer != 0)
        deleteFramebuffers(1, &m_framebuffer);
    if (m_colour != 0)
        deleteRenderbuffers(1, &m_colour);
    if (m_depth != 0)
        deleteRenderbuffers(1, &m_depth);
    m_framebuffer = m_colour = m_depth = 0;
    m_width = m_height = 0;
    m_active = false;
}
