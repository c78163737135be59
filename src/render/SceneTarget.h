#pragma once
#include "render/EdgeSmoothing.h"
#include "render/ViewShape.h"

// Where the race's 3D scene is drawn first on a graphics card: an offscreen
// framebuffer with four samples per pixel, so that the slope's edges, the
// poles and the figures come out smooth, resolved and copied into the view
// before the in-race display is drawn over it at the view's own size.
//
// A software GL (Mesa's llvmpipe, on a machine without a graphics driver)
// pays for every sample of every pixel the snow, fences and trees cover:
// four samples take the frame to about three times its cost. There the
// scene is drawn with one sample. Up to a view of 1024 x 768 it is drawn
// into a framebuffer whose picture the edge smoothing pass
// (render/EdgeSmoothing.h) draws into the view, which costs about 3 ms a
// frame at the designed size on two cores and grows with the pixels; on a
// larger view straight into the view, where the frame has no time to
// spare; and beyond its budget of pixels into a framebuffer of fewer lines
// (same aspect) stretched over the view with linear filtering. Where the
// GL has no multisampled framebuffers the scene is drawn with one sample;
// where it has no framebuffer objects or no shaders, without smoothing.

// The GL objects live in the context that was current at Begin; the owner
// calls Release while that context is still current.
class CSceneTarget {
public:
    static constexpr int kSamples = 4;
    // The pixels of a full HD view: what a software GL draws within a
    // frame's time on two cores.
    static constexpr long kSoftwarePixels = 1920L * 1080L;
    // Up to which view the smoothing pass fits a software GL's frame.
    static constexpr long kSmoothPixels = 1024L * 768L;

    // Samples per pixel, `most` being what the GL offers (0: one sample,
    // no multisampling).
    static int SceneSamples(int most, bool software);
    // The framebuffer's lines for a view of `viewW` x `viewH`.
    static int SceneLines(int viewW, int viewH, bool software, long budget = kSoftwarePixels);
    // Whether the finished scene goes through the edge smoothing pass
    // (render/EdgeSmoothing.h): on a software GL, up to `budget` pixels.
    static bool SmoothsEdges(int viewW, int viewH, bool software, long budget = kSmoothPixels);

    // The software budget, smaller in tests that look at the stretch.
    void SetSoftwareBudget(long pixels) { m_budget = pixels; }
    // The smoothing pass's budget; 0 turns it off.
    void SetSmoothBudget(long pixels) { m_smoothBudget = pixels; }
    // Tests take the graphics card's way on a software GL with false.
    void SetSoftware(bool software)
    {
        m_software = software;
        m_softwareTold = true;
    }

    CSceneTarget() = default;
    CSceneTarget(const CSceneTarget&) = delete;
    CSceneTarget& operator=(const CSceneTarget&) = delete;

    // The whole view, GL's origin, as its owner last sized it; the race
    // scene fills it (render/ViewShape.h). None set: the scene is drawn into
    // whatever viewport and projection are current.
    void SetView(const ViewArea& view) { m_wholeView = view; m_hasView = true; }
    bool HasView() const { return m_hasView; }
    const ViewArea& View() const { return m_wholeView; }

    // Takes the current viewport as the view. True when the scene is now to
    // be drawn into the framebuffer (its viewport set); false when it is to
    // be drawn straight into the view, and End does nothing then.
    bool Begin();
    // Resolves the samples, copies the scene over the view and returns to
    // the window with the view's viewport and a cleared depth buffer for
    // the display.
    void End();
    void Release();

    // The framebuffer's size and samples per pixel while one is in use
    // (0 x 0 and 0 otherwise).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Samples() const { return m_samples; }
    // Whether the scene goes through the edge smoothing pass.
    bool Smoothed() const { return m_colourTexture != 0; }
    // False once the GL was found to lack framebuffer objects or blits.
    bool Usable() const { return m_usable; }
    // A software GL drawing a scene larger than the smoothing pass's budget
    // (a full HD window): the scene leaves out the picture of the sky and
    // its peaks, the costliest piece for what it adds, to keep its frame
    // time; a graphics card draws it at every size.
    bool LeavesOutSky() const
    {
        return m_software && static_cast<long>(m_width) * m_height > m_smoothBudget;
    }

private:
    bool LoadEntryPoints();
    bool Allocate(int width, int height, int samples, bool textured);
    void ReleaseBuffers();

    bool m_loaded = false;
    bool m_software = false;
    bool m_softwareTold = false;   // false: as the renderer's name says
    int m_maxSamples = 0;   // GL_MAX_SAMPLES, 0 without multisampled framebuffers
    long m_budget = kSoftwarePixels;
    long m_smoothBudget = kSmoothPixels;
    CEdgeSmoothing m_smoothing;
    bool m_usable = true;
    bool m_multisampleUsable = true;
    bool m_smoothUsable = true;        // false once its texture could not be drawn into
    bool m_active = false;
    unsigned int m_framebuffer = 0;   // where the scene is drawn
    unsigned int m_colour = 0;
    unsigned int m_depth = 0;
    unsigned int m_resolved = 0;      // its samples resolved, one per pixel
    unsigned int m_resolvedColour = 0;
    unsigned int m_colourTexture = 0;  // the one-sample scene the smoothing pass reads
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    int m_view[4] = {0, 0, 0, 0};
    ViewArea m_wholeView;
    bool m_hasView = false;
};
