/*
 * Runs the whole game inside a test process: the constructor lays out a working folder, moves into
 * it and opens the application, and input methods then turn test calls into SDL events. Those
 * events go through Push and Pump to the game's own message handling, and the view calls Capture
 * just before it swaps, so pixel readers work on a stored frame and not on the live window.
 * Environment, working folder, player folder and SDL are process-wide, so two games cannot be open
 * side by side. The free functions write fixture files and run code in child processes.
 */
#include "Driver.h"

#include "render/SceneTarget.h"
#include "render/ViewShape.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <EGL/egl.h>
#include <SDL_mixer.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

// POSIX has the program declare this itself; RunTestInChild copies the parent's environment from
// it.
extern char** environ;

namespace fs = std::filesystem;

namespace tovrel {
namespace test {

// ---------------------------------------------------------------- TempDir

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. The six X's must end the pattern, because mkdtemp replaces
    // them with a unique suffix.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tovrel-test-XXXXXX";
    // mkdtemp rewrites its argument in place, so it gets a writable copy with its own terminating
    // zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()))
        m_path = buffer.data();
    else
        ADD_FAILURE() << "cannot make a temporary folder: " << std::strerror(errno);
}

TempDir::~TempDir()
{
    // The path is empty when the folder could not be made, and then there is nothing to remove.
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    if (!m_path.empty()) {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
}

// ---------------------------------------------------------------- Driver

Driver::Driver(DriverOptions options)
{
    // Headless unless the caller chose otherwise (CTest sets both).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        unsetenv(name);
    // The destructor does not put these variables back: they last until the next Driver sets them,
    // and children started by RunTestInChild inherit them.
    setenv("LANG", options.desktopLocale.c_str(), 1);

    // Here the application picks the player's folder itself, so it is read back only after Open.
    // The working folder is noted first, so that the destructor can return to it wherever start-up
    // leaves the process.
    if (options.realStartUp) {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd))
            m_oldFolder = cwd;
        Open(options);
        m_playerFolder = tovrel::PlayerFolder();
        return;
    }

    // withoutPlayerFolder wins over playerFolder, and the temporary folder is used only when
    // neither is given. The choice must be set before Open, so that the game starts with it.
    m_playerFolder = options.withoutPlayerFolder  ? std::string()
                     : options.playerFolder.empty() ? m_playerTemp.Path()
                                                    : options.playerFolder;
    tovrel::SetPlayerFolder(m_playerFolder);

    // Folders that the game directory lacks are skipped, so a partly built game still starts with
    // what is there.
    if (options.copyGame && fs::is_directory(options.gameDir)) {
        for (const char* folder : {"textures", "screens", "sound", "music", "data", "locale"}) {
            const fs::path source = fs::path(options.gameDir) / folder;
            std::error_code error;
            if (fs::is_directory(source))
                fs::copy(source, fs::path(m_folder.Path()) / folder, fs::copy_options::recursive, error);
        }
    }
    // Runs after the copy, so a fixture can replace or delete a copied file, and before the chdir,
    // so it must build its paths from the folder it is given.
    if (options.prepare)
        options.prepare(m_folder.Path());

    char cwd[4096];
    if (getcwd(cwd, sizeof cwd))
        m_oldFolder = cwd;
    // Returning here leaves m_ok false; Live() is then false too, and the input methods do
    // nothing.
    if (chdir(m_folder.Path().c_str()) != 0) {
        ADD_FAILURE() << "cannot enter " << m_folder.Path();
        return;
    }

    Open(options);
    // The surface can be swapped only after Open, since UseLargerSurface starts from the context
    // that opening the window made current.
    if (m_ok && options.surfaceWidth > 0 && options.surfaceHeight > 0 &&
        !UseLargerSurface(options.surfaceWidth, options.surfaceHeight)) {
        ADD_FAILURE() << "no surface of " << options.surfaceWidth << " x " << options.surfaceHeight;
        m_ok = false;
    }
}

void Driver::Open(const DriverOptions& options)
{
    m_ok = m_app.InitInstance(options.realStartUp);
    if (!m_ok) {
        ADD_FAILURE() << "the game window could not be opened: " << SDL_GetError();
        return;
    }
    // Hooked in before anything is pumped, so that the very first paint is already read back. The
    // hook holds this Driver's address, which is why the destructor takes it out again.
    View().SetBeforeSwap([this] { Capture(); });
    if (options.smallView) {
        // The window as a player would make it smaller; the size event goes
        // through the frame's own handler with the next delivery.
        SizeView(true);
    }
    if (options.firstPaint) {
        Pump();
        // What waited for the first frame (the race pictures) is done before
        // the test's first input, as the message loop does it.
        m_app.RunAfterFirstFrame();
    }
}

// The members are set only once the new surface is current, so after a false return
// ReleaseLargerSurface finds nothing to undo.
bool Driver::UseLargerSurface(int width, int height)
{
    // A pixel buffer of the context's own configuration, made current with
    // it; GL's window framebuffer is then this surface, whose lower left
    // corner the view draws into and Capture reads from as before.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext context = eglGetCurrentContext();
    if (display == EGL_NO_DISPLAY || context == EGL_NO_CONTEXT)
        return false;
    // A context can only be made current with a surface of a compatible configuration, so the new
    // surface takes the context's own. Asking by EGL_CONFIG_ID makes EGL ignore other attributes,
    // so exactly one match is expected.
    EGLint configId = 0;
    if (!eglQueryContext(display, context, EGL_CONFIG_ID, &configId))
        return false;
    const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display, wanted, &config, 1, &found) || found != 1)
        return false;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    const EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE)
        return false;
    if (!eglMakeCurrent(display, surface, surface, context)) {
        eglDestroySurface(display, surface);
        return false;
    }
    m_eglDisplay = display;
    m_eglSurface = surface;
    return true;
}

void Driver::ReleaseLargerSurface()
{
    // A null surface means that no larger one is in use, which also makes a second call do
    // nothing.
    if (!m_eglSurface)
        return;
    // The window's own surface goes back to the context before the view
    // deletes it.
    if (m_app.Frame() && View().m_hRC)
        SDL_GL_MakeCurrent(View().m_hDC, View().m_hRC);
    eglDestroySurface(static_cast<EGLDisplay>(m_eglDisplay), static_cast<EGLSurface>(m_eglSurface));
    m_eglSurface = nullptr;
}

// The order matters: the larger surface goes while the window's context still exists, the samples
// before the audio device closes, and SDL last. The temporary folders are members, so they are
// removed after this body, once the process has left the working folder.
Driver::~Driver()
{
    ReleaseLargerSurface();
    if (m_ok && m_app.Document()) {
        // The game never frees its samples (the process ends with them);
        // a test run makes many games, so give them back here.
        Doc().m_mixer.Close();
        // Without this, a swap during shutdown could call Capture on a Driver that is being
        // destroyed.
        View().SetBeforeSwap(nullptr);
    }
    m_app.ExitInstance();
    // SDL_mixer counts how often the device was opened, and each Mix_CloseAudio undoes one
    // opening. Mix_QuerySpec returns that count, so the loop ends when the device is really
    // closed.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    while (Mix_QuerySpec(&frequency, &format, &channels) != 0)
        Mix_CloseAudio();
    SDL_Quit();
    tovrel::SetPlayerFolder("");
    if (!m_oldFolder.empty() && chdir(m_oldFolder.c_str()) != 0) {
        // Nothing sensible to do; the temporary folder is removed anyway.
    }
}

int Driver::Paints() const { return m_ok && m_app.View() ? m_app.View()->PaintCount() : 0; }

// Must run before the swap, because the back buffer's contents are undefined after it. An unarmed
// paint returns at once and leaves the previous frame in place.
void Driver::Capture()
{
    if (!m_captureArmed)
        return;
    // Asked again for each capture, since a test may resize the window between two paints.
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_app.Frame()->Window(), &width, &height);
    m_frameWidth = width;
    m_frameHeight = height;
    m_frame.assign(static_cast<size_t>(width) * height * 3, 0);
    // By default GL pads each row to a multiple of 4 bytes. A row 198 pixels wide takes 594 bytes
    // and would be padded to 596, overrunning a buffer sized for packed rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, m_frame.data());
}

// Delivers whatever is queued and lets the game paint if something asked for it. If nothing did,
// Capture is not called and the stored frame stays as it was.
void Driver::Pump()
{
    if (!Live())
        return;
    m_captureArmed = true;
    m_app.PumpMessages();
}

// SDL_PushEvent takes a non-const pointer and writes the timestamp, so it gets a copy. That also
// lets callers change their event and push it again.
void Driver::Push(const SDL_Event& event)
{
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
    Pump();
}

void Driver::PushButton(Uint8 button, bool down, int x, int y, Uint8 clicks)
{
    if (!Live())
        return;
    CMainFrame& frame = Frame();
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(frame.Window());
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    // View pixels back to window points, wherever the frame put the view.
    const SDL_Rect view = frame.ViewRect();
    // The half pixel aims at the pixel's centre, so that rounding in the division cannot drop the
    // point to the one before. At a scale of 2, window pixels 300 and 301 give 150.25 and 150.75,
    // and both become point 150.
    event.button.x = static_cast<Sint32>((x + view.x + 0.5f) / frame.PixelScaleX());
    event.button.y = static_cast<Sint32>((y + view.y + 0.5f) / frame.PixelScaleY());
    Push(event);
}

// Sends only the motion, with the left button marked as held; the press before it and the release
// after it are the caller's. The relative motion fields stay 0.
void Driver::DragLeft(int x, int y)
{
    if (!Live())
        return;
    CMainFrame& frame = Frame();
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(frame.Window());
    event.motion.state = SDL_BUTTON_LMASK;
    const SDL_Rect view = frame.ViewRect();
    event.motion.x = static_cast<Sint32>((x + view.x + 0.5f) / frame.PixelScaleX());
    event.motion.y = static_cast<Sint32>((y + view.y + 0.5f) / frame.PixelScaleY());
    Push(event);
}

// The press is delivered and painted before the release is queued, so a screen change made by the
// press is already in effect when the release arrives.
void Driver::Click(int x, int y)
{
    PressLeft(x, y);
    ReleaseLeft(x, y);
}

void Driver::PressLeft(int x, int y) { PushButton(SDL_BUTTON_LEFT, true, x, y, 1); }
void Driver::ReleaseLeft(int x, int y) { PushButton(SDL_BUTTON_LEFT, false, x, y, 1); }
void Driver::PressRight(int x, int y) { PushButton(SDL_BUTTON_RIGHT, true, x, y, 1); }
void Driver::ReleaseRight(int x, int y) { PushButton(SDL_BUTTON_RIGHT, false, x, y, 1); }

// The click count is written into the events as SDL would report it, 1 for the first pair and 2
// for the second, so the result does not depend on how fast the test runs.
void Driver::DoubleClickLeft(int x, int y)
{
    PushButton(SDL_BUTTON_LEFT, true, x, y, 1);
    PushButton(SDL_BUTTON_LEFT, false, x, y, 1);
    PushButton(SDL_BUTTON_LEFT, true, x, y, 2);
    PushButton(SDL_BUTTON_LEFT, false, x, y, 2);
}

void Driver::DoubleClickRight(int x, int y)
{
    PushButton(SDL_BUTTON_RIGHT, true, x, y, 1);
    PushButton(SDL_BUTTON_RIGHT, false, x, y, 1);
    PushButton(SDL_BUTTON_RIGHT, true, x, y, 2);
    PushButton(SDL_BUTTON_RIGHT, false, x, y, 2);
}

// The coordinates go into the event unscaled and without the view's offset, which is what lets a
// test reach the menu strip.
void Driver::ClickWindow(int x, int y)
{
    if (!Live())
        return;
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.button.windowID = SDL_GetWindowID(Frame().Window());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    Push(event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    Push(event);
}

// On false, x and y are left untouched.
bool Driver::WidgetPoint(int index, int& x, int& y) const
{
    if (!Live() || index < 0 || index >= kWidgetCount)
        return false;
    const CMessageBox& box = m_app.View()->Screens().Shown()[index];
    // A box without width is not on screen. Written as a negation, the test also turns away a NaN
    // width.
    if (!(box.m_width > 0.0f))
        return false;
    // Menu coordinates have y pointing up and m_y is the top edge, so half the height is
    // subtracted. A box at x 1, y 2 that is 4 wide and 1 high is clicked at (3, 1.5).
    m_app.View()->MenuToPoint(box.m_x + box.m_width / 2.0f, box.m_y - box.m_height / 2.0f, x, y);
    return true;
}

// There is no Live() check here, so the game must be open.
void Driver::ClearWidgets()
{
    for (CMessageBox& box : Screens().ShownSet())
        box.Reset(Doc().m_fontBase, Doc().m_fontDC);
}

bool Driver::ClickWidget(int index)
{
    int x = 0, y = 0;
    if (!WidgetPoint(index, x, y))
        return false;
    Click(x, y);
    return true;
}

// The text must match exactly, and the lowest index wins when two boxes share it. Boxes without
// width are skipped, so text left in a hidden one is not found.
int Driver::FindWidget(const std::string& text) const
{
    if (!Live())
        return -1;
    for (int i = 0; i < kWidgetCount; ++i) {
        const CMessageBox& box = m_app.View()->Screens().Shown()[i];
        if (box.m_width > 0.0f && box.m_text == text)
            return i;
    }
    return -1;
}

bool Driver::ClickText(const std::string& text)
{
    const int index = FindWidget(text);
    return index >= 0 && ClickWidget(index);
}

// Sends only the press. A key that acts while held, such as a steering arrow, stays down for the
// game until KeyRelease is called.
void Driver::KeySym(SDL_Keycode key, Uint16 mod, bool repeat)
{
    if (!Live())
        return;
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(Frame().Window());
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(event);
}

void Driver::KeyRelease(SDL_Keycode key)
{
    if (!Live())
        return;
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(Frame().Window());
    event.key.state = SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(event);
}

// SDL names letter keys by their lower case, so 'C' and 'c' both become SDLK_a + 2, and no Shift
// modifier is sent. Like KeySym, this sends no release.
void Driver::Key(unsigned int code)
{
    SDL_Keycode key = SDLK_UNKNOWN;
    if (code >= 'A' && code <= 'Z')
        key = SDLK_a + static_cast<SDL_Keycode>(code - 'A');
    else if (code >= 'a' && code <= 'z')
        key = SDLK_a + static_cast<SDL_Keycode>(code - 'a');
    else if (code >= '0' && code <= '9')
        key = SDLK_0 + static_cast<SDL_Keycode>(code - '0');
    else if (code == kKeyBackspace)
        key = SDLK_BACKSPACE;
    else if (code == kKeyEnter)
        key = SDLK_RETURN;
    else if (code == kKeyEscape)
        key = SDLK_ESCAPE;
    else if (code == kKeySpace)
        key = SDLK_SPACE;
    else
        key = static_cast<SDL_Keycode>(code);  // '-', '\'', '.', ',' are their own SDL keys
    KeySym(key);
}

void Driver::Type(const std::string& text)
{
    // The cast matters where char is signed: a byte above 127 would otherwise turn into a huge
    // code. Each byte is one key press, so a multi-byte UTF-8 character is sent as several.
    for (char c : text)
        Key(static_cast<unsigned char>(c));
}

// Calls the timer handler directly instead of waiting for a real timer, so a long run takes only
// the time of its work.
void Driver::Tick(int count)
{
    if (!Live())
        return;
    for (int i = 0; i < count; ++i) {
        View().OnTimer(1);
        // With a count of 3 the flag is false, false, true: all three ticks may paint, but only
        // the third pays for glReadPixels.
        m_captureArmed = i == count - 1;
        m_app.PumpMessages();
    }
    m_captureArmed = true;
}

// The view lies below the menu strip, so the strip's height is added to the window's. The new size
// reaches the game only when the size event is pumped.
void Driver::SizeView(bool small)
{
    SDL_SetWindowSize(Frame().Window(), small ? kSmallViewWidth : kDesignWidth,
                      (small ? kSmallViewHeight : kDesignHeight) + kMenuStripHeight);
    m_smallView = small;
}

void Driver::UseSmallView(bool small)
{
    if (!Live())
        return;
    // Pump delivers the size event first; Paint then forces a frame at the new size, so that the
    // stored pixels match it.
    SizeView(small);
    Pump();
    Paint();
}

void Driver::Paint()
{
    if (!Live())
        return;
    // Pump paints only what was asked for, so the view is marked as needing a repaint first.
    View().Invalidate();
    Pump();
}

Rgb Driver::ReadWindowPixel(int x, int y) const
{
    Rgb colour;
    // Before the first capture both sizes are 0, so every point falls outside and gives the
    // default colour.
    if (x < 0 || y < 0 || x >= m_frameWidth || y >= m_frameHeight)
        return colour;
    // Rows are stored bottom first, so y is flipped. In a frame 4 wide and 3 high, (1, 0) is pixel
    // (3 - 1 - 0) * 4 + 1 = 9, at byte 27.
    const size_t at = (static_cast<size_t>(m_frameHeight - 1 - y) * m_frameWidth + x) * 3;
    colour.r = m_frame[at];
    colour.g = m_frame[at + 1];
    colour.b = m_frame[at + 2];
    return colour;
}

Rgb Driver::ReadPixel(int x, int y) const
{
    // With the window gone there is no view rectangle to add, so the point is read as a window
    // pixel of the last frame.
    if (!Live())
        return ReadWindowPixel(x, y);
    const SDL_Rect view = m_app.Frame()->ViewRect();
    return ReadWindowPixel(x + view.x, y + view.y);
}

std::vector<unsigned char> Driver::ReadFrame() const
{
    std::vector<unsigned char> rows(m_frame.size());
    const size_t rowBytes = static_cast<size_t>(m_frameWidth) * 3;
    for (int y = 0; y < m_frameHeight; ++y)
        std::memcpy(rows.data() + y * rowBytes, m_frame.data() + (m_frameHeight - 1 - y) * rowBytes, rowBytes);
    return rows;
}

// The P6 format wants the top row first, hence ReadFrame and not m_frame. A path that cannot be
// opened leaves the stream failed through every write, and the result is false.
bool Driver::SaveFrame(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P6\n" << m_frameWidth << " " << m_frameHeight << "\n255\n";
    const std::vector<unsigned char> rows = ReadFrame();
    out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
    return static_cast<bool>(out);
}

// ---------------------------------------------------------------- files

namespace {

// BMP and WAV store numbers low byte first, and writing byte by byte gives that on any machine:
// 0x1234 becomes 34 12.
void Put16(std::string& out, uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

} // namespace

void WriteBytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBmp(const std::string& path, int width, int height, const std::function<Rgb(int x, int y)>& pixel)
{
    // BMP rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes and gets (15 + 3)
    // & ~3 = 16; a width of 4 needs 12 and stays at 12.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(height);
    std::string out = "BM";
    // The pixels follow a 14-byte file header and a 40-byte info header, hence the offset of 54. A
    // 2 x 2 picture has two rows of 8 bytes and a file size of 70.
    Put32(out, 54 + dataBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    // A positive height tells readers that the bottom row comes first, so it must agree with the
    // order of the loop below.
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int row = height - 1; row >= 0; --row) {  // bottom row first
        std::string line;
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, row);
            line += static_cast<char>(c.b);
            line += static_cast<char>(c.g);
            line += static_cast<char>(c.r);
        }
        line.resize(rowBytes, '\0');
        out += line;
    }
    WriteBytes(path, out);
}

void WriteWav(const std::string& path, int milliseconds)
{
    // The long long constant keeps the product from overflowing an int, which it would beyond
    // about 97 seconds. 1000 ms gives 22050 frames of 4 bytes, 88200 bytes of data.
    const uint32_t frames = static_cast<uint32_t>(22050LL * milliseconds / 1000);
    const uint32_t dataBytes = frames * 4;
    std::string out = "RIFF";
    // The RIFF size counts everything after its own 8 bytes: 36 bytes of remaining header plus the
    // samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 2);
    Put32(out, 22050);
    Put32(out, 22050 * 4);
    Put16(out, 4);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        // A square wave that changes sign every 25 frames. A full period is 50 frames, so the tone
        // is 22050 / 50 = 441 Hz, the same on both channels.
        const int16_t v = static_cast<int16_t>(((i / 25) % 2) ? 3000 : -3000);
        Put16(out, static_cast<uint16_t>(v));
        Put16(out, static_cast<uint16_t>(v));
    }
    WriteBytes(path, out);
}

void WriteOgg(const std::string& path, int milliseconds)
{
    const std::string wav = path + ".source.wav";
    WriteWav(wav, milliseconds);
    // The quotes keep a path with spaces in one piece, so the path itself must not contain a
    // single quote. The fixed serial number keeps the encoder from choosing a random one for the
    // stream.
    const std::string command = "oggenc --quiet --serial 1 --output '" + path + "' '" + wav + "'";
    const int status = std::system(command.c_str());
    // Removed before the status is looked at, so a failed encoding leaves no source file behind.
    std::remove(wav.c_str());
    if (status != 0)
        ADD_FAILURE() << "could not encode " << path << ": " << command;
}

// Needs a current context. A name that was generated but never bound is not yet a texture to
// glIsTexture and is not counted.
int CountTextures(unsigned int upTo)
{
    int count = 0;
    for (GLuint name = 1; name <= upTo; ++name) {
        if (glIsTexture(name))
            ++count;
    }
    return count;
}

// ---------------------------------------------------------------- children

ChildResult RunTestInChild(const std::string& testName, const std::vector<std::string>& environment, int seconds)
{
    // Returned unchanged, with status -1 and no output, when the pipe or the child cannot be made.
    ChildResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return result;

    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + testName,
                                     "--gtest_also_run_disabled_tests"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const std::string& setting : environment) {
        // The key keeps its '=', so "LANG=C" replaces LANG but leaves LANGUAGE alone. Every
        // setting must contain one: without it the key is empty and matches the whole environment.
        const std::string key = setting.substr(0, setting.find('=') + 1);
        for (auto it = env.begin(); it != env.end();) {
            if (it->compare(0, key.size(), key) == 0)
                it = env.erase(it);
            else
                ++it;
        }
        env.push_back(setting);
    }
    // posix_spawn wants null-terminated arrays of pointers. These point into args and env, so
    // neither may change before the spawn.
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end, or read would never report the end of the output
    // after the child has exited.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return result;
    }

    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(seconds) * 1000;
    char buffer[4096];
    bool overran = false;
    for (;;) {
        // Signed, so that a deadline already passed gives a negative number and not a huge
        // unsigned one.
        const Sint64 left = static_cast<Sint64>(deadline) - static_cast<Sint64>(SDL_GetTicks64());
        if (left <= 0) {
            overran = true;
            break;
        }
        pollfd waitFor{pipeEnds[0], POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the time left is worked out
        // again and ends the loop once it runs out.
        if (poll(&waitFor, 1, static_cast<int>(left)) <= 0)
            continue;
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        result.output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    if (overran)
        kill(child, SIGKILL);
    int status = 0;
    // Also needed after a kill: it collects the child, which would otherwise stay behind as a
    // zombie.
    waitpid(child, &status, 0);
    result.status = (!overran && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    return result;
}

// The child works on a copy of the test's memory, so whatever `write` changes in captured
// variables is not seen by the caller; only the exit status comes back.
int WriteOnFullDisk(const std::function<bool()>& write)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write call fail with an error that the code being tested can handle.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {20, 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips the exit handlers and the flushing of stdio buffers, which the child only
        // has as copies of the parent's.
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace test
} // namespace tovrel
