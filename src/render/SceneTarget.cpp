/*
 * Gives the scene a framebuffer of its own and brings the picture back into the window. Begin
 * notes the viewport, chooses samples and size and binds the framebuffer, or returns false when
 * the scene is to be drawn straight into the view. End copies the picture to the noted viewport,
 * through the smoothing pass if it lies in a texture and by blit otherwise. A software renderer
 * gets one sample and a limited number of pixels, other drivers several samples at full size. What
 * fails to allocate is switched off for later frames, so Begin settles on a way that works.
 */
#include "render/SceneTarget.h"

#include "render/GlProc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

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
PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;

} // namespace

// May succeed with renderbufferStorageMultisample or framebufferTexture2D still null. Begin allows
// for both: without the first the sample limit stays 0, without the second the smoothing pass is
// not chosen.
bool CSceneTarget::LoadEntryPoints()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi takes the major number, so "2.1" gives 2 and then needs the ARB extension, whose
    // functions carry the plain names without a suffix.
    const bool core = (version != nullptr && std::atoi(version) >= 3) ||
                      SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object");
    const bool ext = SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object") &&
                     SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit");
    if (!core && !ext)
        return false;
    const char* suffix = core ? "" : "EXT";
    genFramebuffers = GlProc<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers", suffix);
    deleteFramebuffers = GlProc<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers", suffix);
    bindFramebuffer = GlProc<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer", suffix);
    framebufferRenderbuffer = GlProc<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer", suffix);
    checkFramebufferStatus = GlProc<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus", suffix);
    genRenderbuffers = GlProc<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers", suffix);
    deleteRenderbuffers = GlProc<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers", suffix);
    bindRenderbuffer = GlProc<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer", suffix);
    renderbufferStorage = GlProc<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage", suffix);
    blitFramebuffer = GlProc<PFNGLBLITFRAMEBUFFERPROC>("glBlitFramebuffer", suffix);
    framebufferTexture2D = GlProc<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2D", suffix);
    // Multisampled storage came with GL 3.0 too, or as its own extension.
    if (core || SDL_GL_ExtensionSupported("GL_EXT_framebuffer_multisample"))
        renderbufferStorageMultisample =
            GlProc<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>("glRenderbufferStorageMultisample", suffix);
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferRenderbuffer &&
           checkFramebufferStatus && genRenderbuffers && deleteRenderbuffers && bindRenderbuffer &&
           renderbufferStorage && blitFramebuffer;
}

namespace {

// Leaves framebuffer 0 bound, so a caller that goes on attaching or drawing has to bind its own
// again.
bool Complete(unsigned int framebuffer)
{
    bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const bool complete = checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// A sample count above 0 needs the multisample function to be loaded; Begin sees to that by
// keeping the count at 0 without it.
void Storage(unsigned int renderbuffer, int samples, GLenum format, int width, int height)
{
    bindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples > 0)
        renderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        renderbufferStorage(GL_RENDERBUFFER, format, width, height);
    bindRenderbuffer(GL_RENDERBUFFER, 0);
}

} // namespace

// Called for each frame that uses a framebuffer, and cheap while size, samples and kind stay the
// same; any change rebuilds the whole set. A textured set must come with 0 samples, because its
// texture is single-sampled and has to match the depth buffer. On failure nothing stays allocated.
bool CSceneTarget::Allocate(int width, int height, int samples, bool textured)
{
    if (m_framebuffer != 0 && width == m_width && height == m_height && samples == m_samples &&
        textured == (m_colourTexture != 0))
        return true;
    ReleaseBuffers();
    genFramebuffers(1, &m_framebuffer);
    genRenderbuffers(1, &m_depth);
    // Depth takes the same sample count as colour; GL calls a framebuffer with unequal counts
    // incomplete.
    Storage(m_depth, samples, GL_DEPTH_COMPONENT24, width, height);
    bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (textured) {
        // Read texel by texel by the smoothing pass.
        GLint bound = 0;
        // The caller's texture binding is noted and put back, so building the buffers does not
        // change what it draws with next.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGenTextures(1, &m_colourTexture);
        glBindTexture(GL_TEXTURE_2D, m_colourTexture);
        // The default minifying filter wants mipmaps, and with level 0 alone the texture would
        // count as incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // At the picture's border the smoothing pass looks one texel outside; clamping gives it
        // the border texel again instead of one from the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colourTexture, 0);
    } else {
        genRenderbuffers(1, &m_colour);
        Storage(m_colour, samples, GL_RGBA8, width, height);
        framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    }
    framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    bool complete = Complete(m_framebuffer);
    if (complete && samples > 0) {
        // Samples are resolved at the same size first: a multisampled
        // framebuffer cannot be stretched, nor copied into a window of
        // another pixel format, in one step.
        genFramebuffers(1, &m_resolved);
        genRenderbuffers(1, &m_resolvedColour);
        Storage(m_resolvedColour, 0, GL_RGBA8, width, height);
        bindFramebuffer(GL_FRAMEBUFFER, m_resolved);
        framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolvedColour);
        complete = Complete(m_resolved);
    }
    if (!complete) {
        ReleaseBuffers();
        return false;
    }
    // Recorded only once the set is complete, so the comparison at the top cannot match a
    // half-built one.
    m_width = width;
    m_height = height;
    m_samples = samples;
    return true;
}

// A driver limit of 0 or less gives 0, which stands for plain storage without multisampling.
int CSceneTarget::SceneSamples(int most, bool software)
{
    return software ? 0 : std::max(0, std::min(kSamples, most));
}

// The limit itself still passes: 800 by 600 is 480000 pixels, smoothed with a budget of 480000 but
// not with 479999.
bool CSceneTarget::SmoothsEdges(int viewW, int viewH, bool software, long budget)
{
    return software && viewW > 0 && viewH > 0 && static_cast<long>(viewW) * viewH <= budget;
}

// Solves width times height = budget for the height while keeping the view's shape. A view of 1600
// by 1200 with a budget of 480000 gives the root of 480000 * 1200 / 1600, which is 600 lines, and
// so 800 by 600. A view of 640 by 480 would also come to 600 but is held to its own 480, so the
// scene is never enlarged beyond the view.
int CSceneTarget::SceneLines(int viewW, int viewH, bool software, long budget)
{
    if (!software || viewW <= 0 || viewH <= 0)
        return viewH;
    const double lines = std::sqrt(static_cast<double>(budget) * viewH / viewW);
    return std::max(1, std::min(viewH, static_cast<int>(lines)));
}

// True means the scene now goes to the framebuffer and End must follow. After false the viewport
// is unchanged and End does nothing, so a caller may draw on either way.
bool CSceneTarget::Begin()
{
    m_active = false;
    glGetIntegerv(GL_VIEWPORT, m_view);
    const int viewW = m_view[2];
    const int viewH = m_view[3];
    // An empty view leaves before any GL object is touched, which also keeps widthFor from
    // dividing by zero.
    if (!m_usable || viewH <= 0 || viewW <= 0)
        return false;
    if (!m_loaded) {
        m_loaded = true;
        m_usable = LoadEntryPoints();
        if (!m_usable)
            return false;
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string name = renderer ? renderer : "";
        // Asked once: what the driver offers does not change while it runs.
        GLint most = 0;
        // Without multisampled storage the query may be an unknown name to the driver, so it is
        // skipped and the limit stays 0.
        if (renderbufferStorageMultisample != nullptr)
            glGetIntegerv(GL_MAX_SAMPLES, &most);
        m_maxSamples = most;
        // Once m_softwareTold is set, the value already in m_software stands and the renderer's
        // name is not consulted.
        if (!m_softwareTold)
            m_software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                         name.find("Software Rasterizer") != std::string::npos;
    }
    const int most = m_multisampleUsable ? m_maxSamples : 0;
    int samples = SceneSamples(most, m_software);
    // The full height returns the view's width untouched; otherwise it is rounded, so 1366 by 768
    // at 600 lines becomes 1067 wide.
    const auto widthFor = [viewW, viewH](int lines) {
        return lines == viewH ? viewW
                              : std::max(1, static_cast<int>(std::lround(static_cast<double>(viewW) * lines / viewH)));
    };
    int height = SceneLines(viewW, viewH, m_software, m_budget);
    // Samples are above 0 only off a software renderer, where the height is the full one. After a
    // failure the code below therefore finds nothing to gain from a framebuffer and draws straight
    // into the view.
    if (samples > 0 && !Allocate(widthFor(height), height, samples, false)) {
        m_multisampleUsable = false;   // one sample from now on
        samples = 0;
    }
    const int width = widthFor(height);
    // With one sample and room for the whole view, the framebuffer would
    // only cost a copy, unless the smoothing pass reads the scene from it.
    const bool smooth = samples == 0 && height == viewH && m_smoothUsable && framebufferTexture2D != nullptr &&
                        SmoothsEdges(viewW, viewH, m_software, m_smoothBudget) && m_smoothing.Usable();
    if (samples == 0 && height == viewH && !smooth) {
        ReleaseBuffers();
        return false;
    }
    if (smooth && !Allocate(width, height, 0, true)) {
        // No texture to draw into: straight into the view from now on.
        ReleaseBuffers();
        m_smoothUsable = false;
        return false;
    }
    // Reached only with a scene smaller than the view. If even this plain framebuffer fails, the
    // target is given up and later calls return false at the top.
    if (samples == 0 && !smooth && !Allocate(width, height, 0, false)) {
        m_usable = false;
        return false;
    }
    // The projection stays the view's: the framebuffer has the view's shape,
    // and the copy maps it back onto the view exactly.
    bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // The framebuffer is filled from its own corner, wherever in the window the view lies.
    glViewport(0, 0, width, height);
    m_active = true;
    return true;
}

// Does nothing unless the last Begin returned true. Otherwise it leaves the window's framebuffer
// bound, the noted viewport restored and the depth cleared.
void CSceneTarget::End()
{
    if (!m_active)
        return;
    m_active = false;
    // A texture here means the smoothing pass was chosen. The window is bound first, because the
    // pass reads the texture and must not draw into the framebuffer that holds it.
    if (m_colourTexture != 0) {
        bindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(m_view[0], m_view[1], m_view[2], m_view[3]);
        m_smoothing.Draw(m_colourTexture, m_width, m_height);
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    unsigned int source = m_framebuffer;
    // Source and target rectangles are equal here, as GL demands when it resolves samples.
    if (m_samples > 0) {
        bindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        bindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved);
        blitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_resolved;
    }
    const int x0 = m_view[0];
    const int y0 = m_view[1];
    // The blit takes corners, not sizes: a view at 100, 50 of 800 by 600 ends at 900, 650.
    const int x1 = m_view[0] + m_view[2];
    const int y1 = m_view[1] + m_view[3];
    // At equal size each pixel is copied as it is; a smaller scene is stretched with linear
    // filtering so that its pixels do not show as blocks.
    const bool sameSize = m_width == m_view[2] && m_height == m_view[3];
    bindFramebuffer(GL_READ_FRAMEBUFFER, source);
    bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    blitFramebuffer(0, 0, m_width, m_height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(m_view[0], m_view[1], m_view[2], m_view[3]);
    // The scene's depth stays behind in the framebuffer: copying it to the
    // window costs a software renderer more than drawing the scene itself.
    // Without it the display is drawn whole over the scene, even where a
    // part of the scene came nearer the eye than the display's plane.
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Drops the smoothing program as well as the buffers, while a mere change of size goes through
// ReleaseBuffers and keeps the program.
void CSceneTarget::Release()
{
    ReleaseBuffers();
    m_smoothing.Release();
}

// Can be called at any time, even before the entry points are loaded: the names are then still 0
// and no null pointer is called.
void CSceneTarget::ReleaseBuffers()
{
    if (m_framebuffer != 0)
        deleteFramebuffers(1, &m_framebuffer);
    if (m_resolved != 0)
        deleteFramebuffers(1, &m_resolved);
    if (m_colour != 0)
        deleteRenderbuffers(1, &m_colour);
    if (m_depth != 0)
        deleteRenderbuffers(1, &m_depth);
    if (m_resolvedColour != 0)
        deleteRenderbuffers(1, &m_resolvedColour);
    if (m_colourTexture != 0)
        glDeleteTextures(1, &m_colourTexture);
    // Zeroed names keep a second call from deleting anything twice and make the next Allocate
    // build a new set.
    m_framebuffer = m_colour = m_depth = m_resolved = m_resolvedColour = m_colourTexture = 0;
    m_width = m_height = m_samples = 0;
    m_active = false;
}
