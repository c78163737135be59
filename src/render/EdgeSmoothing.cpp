/*
 * Draws a finished picture, held in a texture, over the current viewport with its sharp edges
 * softened by a fragment program. The GL 2.0 functions are fetched into pointers shared by the
 * whole file, the program is built from the source below, and the object keeps its name and
 * uniform locations. Usable does this work on its first call and remembers the answer; Draw goes
 * through Usable, so a caller need not ask first, but a GL context must be current. Release
 * forgets program and answer alike, so the next Usable builds afresh.
 */
#include "render/EdgeSmoothing.h"

#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_opengl.h>

#include "render/GlProc.h"

namespace {

// GL 2.0's shader entry points.
PFNGLCREATESHADERPROC createShader = nullptr;
PFNGLSHADERSOURCEPROC shaderSource = nullptr;
PFNGLCOMPILESHADERPROC compileShader = nullptr;
PFNGLGETSHADERIVPROC getShaderiv = nullptr;
PFNGLDELETESHADERPROC deleteShader = nullptr;
PFNGLCREATEPROGRAMPROC createProgram = nullptr;
PFNGLATTACHSHADERPROC attachShader = nullptr;
PFNGLLINKPROGRAMPROC linkProgram = nullptr;
PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
PFNGLUSEPROGRAMPROC useProgram = nullptr;
PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
PFNGLUNIFORM1IPROC uniform1i = nullptr;
PFNGLUNIFORM2FPROC uniform2f = nullptr;

// Succeeds as a whole or not at all: the code below calls these pointers without testing them, so
// one missing function has to rule out the pass.
bool LoadEntryPoints()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi stops at the dot: "1.4" gives 1 and is refused, "2.1" gives 2 and passes. The version
    // is asked first because some systems hand out non-null addresses even for functions the
    // context does not support.
    if (version == nullptr || std::atoi(version) < 2)
        return false;
    createShader = GlProc<PFNGLCREATESHADERPROC>("glCreateShader");
    shaderSource = GlProc<PFNGLSHADERSOURCEPROC>("glShaderSource");
    compileShader = GlProc<PFNGLCOMPILESHADERPROC>("glCompileShader");
    getShaderiv = GlProc<PFNGLGETSHADERIVPROC>("glGetShaderiv");
    deleteShader = GlProc<PFNGLDELETESHADERPROC>("glDeleteShader");
    createProgram = GlProc<PFNGLCREATEPROGRAMPROC>("glCreateProgram");
    attachShader = GlProc<PFNGLATTACHSHADERPROC>("glAttachShader");
    linkProgram = GlProc<PFNGLLINKPROGRAMPROC>("glLinkProgram");
    getProgramiv = GlProc<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
    deleteProgram = GlProc<PFNGLDELETEPROGRAMPROC>("glDeleteProgram");
    useProgram = GlProc<PFNGLUSEPROGRAMPROC>("glUseProgram");
    getUniformLocation = GlProc<PFNGLGETUNIFORMLOCATIONPROC>("glGetUniformLocation");
    uniform1i = GlProc<PFNGLUNIFORM1IPROC>("glUniform1i");
    uniform2f = GlProc<PFNGLUNIFORM2FPROC>("glUniform2f");
    return createShader && shaderSource && compileShader && getShaderiv && deleteShader && createProgram &&
           attachShader && linkProgram && getProgramiv && deleteProgram && useProgram && getUniformLocation &&
           uniform1i && uniform2f;
}

// Five texels, the pixel and its four neighbours. Where they differ by
// less than a share of the brightest (the snow's grain, the haze, the
// sky) the pixel is kept. At an edge it takes from the pixel across the
// edge a quarter, so that a hard line becomes a ramp two pixels wide, and
// from its neighbours along the edge up to half more where they differ
// from it, which only the corner of a stair step does.
const char* const kFragmentSource = R"(#version 110
uniform sampler2D scene;
uniform vec2 texel;
void main()
{
    vec2 at = gl_TexCoord[0].xy;
    vec3 c = texture2D(scene, at).rgb;
    vec3 n = texture2D(scene, at + vec2(0.0, texel.y)).rgb;
    vec3 s = texture2D(scene, at - vec2(0.0, texel.y)).rgb;
    vec3 e = texture2D(scene, at + vec2(texel.x, 0.0)).rgb;
    vec3 w = texture2D(scene, at - vec2(texel.x, 0.0)).rgb;
    vec3 weight = vec3(0.299, 0.587, 0.114);
    float lc = dot(c, weight);
    float ln = dot(n, weight);
    float ls = dot(s, weight);
    float le = dot(e, weight);
    float lw = dot(w, weight);
    float hi = max(lc, max(max(ln, ls), max(le, lw)));
    float lo = min(lc, min(min(ln, ls), min(le, lw)));
    float edge = step(max(0.0625, 0.125 * hi), hi - lo);
    bool flat = abs(ln - lc) + abs(ls - lc) >= abs(le - lc) + abs(lw - lc);
    vec3 across = flat ? (abs(ln - lc) > abs(ls - lc) ? n : s)
                       : (abs(le - lc) > abs(lw - lc) ? e : w);
    vec3 along = flat ? (e + w) * 0.5 : (n + s) * 0.5;
    vec3 soft = mix(mix(c, along, 0.5), across, 0.25);
    gl_FragColor = vec4(mix(c, soft, edge), 1.0);
}
)";

// Returns the linked program, or 0 with nothing left allocated. There is no vertex shader, so GL's
// fixed vertex stage still feeds gl_TexCoord[0] and the position, which is why Draw has to set the
// matrices.
unsigned int Compile()
{
    const unsigned int shader = createShader(GL_FRAGMENT_SHADER);
    // The null length makes GL read up to the terminating zero. In this source a brightest texel
    // of 1.0 needs a difference of 0.125 to count as an edge; from 0.5 downwards the floor of
    // 0.0625 decides.
    shaderSource(shader, 1, &kFragmentSource, nullptr);
    compileShader(shader);
    GLint ok = 0;
    getShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        deleteShader(shader);
        return 0;
    }
    const unsigned int program = createProgram();
    attachShader(program, shader);
    linkProgram(program);
    deleteShader(shader);   // kept while the program holds it
    getProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        deleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

bool CEdgeSmoothing::Usable()
{
    if (m_checked)
        return m_usable;
    // Set before the attempt, so that a failure is remembered too and is not tried and reported
    // again every frame.
    m_checked = true;
    if (!LoadEntryPoints())
        return false;
    m_program = Compile();
    if (m_program == 0) {
        std::fprintf(stderr, "tovrel: the edge smoothing program did not build; edges stay hard\n");
        return false;
    }
    // Locations belong to one linked program, so they are asked for again after each build.
    m_sceneUniform = getUniformLocation(m_program, "scene");
    m_texelUniform = getUniformLocation(m_program, "texel");
    m_usable = true;
    return true;
}

// The caller binds the target framebuffer and sets the viewport first. The texture must not be
// attached to that framebuffer, since GL leaves reading and writing the same image undefined. A
// size of zero is turned away before the divisions below.
void CEdgeSmoothing::Draw(unsigned int texture, int width, int height)
{
    if (!Usable() || width <= 0 || height <= 0)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    // Generated coordinates would replace the ones given with each corner.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The fixed vertex stage multiplies coordinates by this matrix, so a leftover one would shift
    // or scale the picture.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    // With projection and model-view both identity, corners at -1 and 1 are the corners of the
    // viewport.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    useProgram(m_program);
    // The sampler reads texture unit 0, so the bind above relies on that unit being the active
    // one.
    uniform1i(m_sceneUniform, 0);
    // One texel's step in texture coordinates: 800 by 600 gives 0.00125 across and about 0.00167
    // up, which takes the shader exactly to the next pixel.
    uniform2f(m_texelUniform, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f); glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f); glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f); glVertex2f(-1.0f, 1.0f);
    glEnd();
    useProgram(0);

    // The mode is still model-view here, so this pops that stack; the other two follow in turn.
    // The matrix mode is not among the attributes pushed above, hence the explicit return to
    // model-view.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void CEdgeSmoothing::Release()
{
    // The pointer is null until the entry points have been loaded, so a Release before any Draw
    // makes no GL call.
    if (m_program != 0 && deleteProgram != nullptr)
        deleteProgram(m_program);
    m_program = 0;
    m_checked = false;
    m_usable = false;
}
