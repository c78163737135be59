#pragma once

// The race scene's smoothing on a software GL: one pass over the finished
// scene that softens only the pixels where the picture changes sharply (a
// pole against the snow, a fin of a fir, the fence's rail), each towards
// its neighbours along the edge, and leaves every other pixel as it was.
// Four samples a pixel cost a software GL about three times the frame; this
// pass costs about twice a plain copy through a framebuffer, most of it the
// framebuffer and the quad over the whole view rather than its five reads.
//
// Its program lives in the context current at the first Draw; the owner
// calls Release while that context is still current.
class CEdgeSmoothing {
public:
    CEdgeSmoothing() = default;
    CEdgeSmoothing(const CEdgeSmoothing&) = delete;
    CEdgeSmoothing& operator=(const CEdgeSmoothing&) = delete;

    // Whether the GL can run the pass (shaders and framebuffer textures);
    // asked once, from the current context.
    bool Usable();
    // Draws the scene held in `texture` (`width` x `height`, nearest
    // filtering) smoothed over the current viewport, which it fills. Leaves
    // the GL's state as it found it.
    void Draw(unsigned int texture, int width, int height);
    void Release();

private:
    bool m_checked = false;
    bool m_usable = false;
    unsigned int m_program = 0;
    int m_sceneUniform = -1;
    int m_texelUniform = -1;
};
