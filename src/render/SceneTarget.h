#pragma once
// Where the race's 3D scene is drawn when the view is tall. Software GL pays
// for every pixel the snow, fences and trees cover, and a fullscreen view has
// several times the designed pixels; above kMaxSceneLines the scene is drawn
// into an offscreen framebuffer of at most that many lines (same aspect) and
// stretched to the view with linear filtering. The in-race display is drawn
// afterwards at the view's own size, so its text stays sharp. At the designed
// size, or where the GL has no framebuffer objects, the scene goes straight
// to the window as before.

// The GL objects live in the context that was current at Begin; the owner
// calls Release while that context is still current.
class CSceneTarget {
public:
    static constexpr int kMaxSceneLines = 720;

    CSceneTarget() = default;
    CSceneTarget(const CSceneTarget&) = delete;
    CSceneTarget& operator=(const CSceneTarget&) = delete;

    // Takes the current viewport as the view. True when the scene is now to
    // be drawn into the smaller framebuffer (its viewport set); false when it
    // is to be drawn straight into the view, and End does nothing then.
    bool Begin();
    // Stretches the scene over the view and returns to the window with the
    // view's viewport and a cleared depth buffer for the display.
    void End();
    void Release();

    // The framebuffer's size while one is in use (0 x 0 otherwise).
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // False once the GL was found to lack framebuffer objects or blits.
    bool Usable() const { return m_usable; }

private:
    bool LoadEntryPoints();
    bool Allocate(int width, int height);

    bool m_loaded = false;
    bool m_usable = true;
    bool m_active = false;
    unsigned int m_framebuffer = 0;
    unsigned int m_colour = 0;
    unsigned int m_depth = 0;
    int m_width = 0;
    int m_height = 0;
    int m_view[4] = {0, 0, 0, 0};
};
