#pragma once
// The scripted driver: the real application (document, frame, view, GL
// context, mixer) created headless, fed the events the platform layer would
// deliver, with every painted frame read back from the back buffer before the
// swap. End-to-end tests play the game through it:
//
//     tovrel::test::Driver game;            // a copy of build/game, first frame painted
//     game.ClickText("Training");           // press and release on the button
//     game.Type("ANNA");  game.Key(13);     // keys as virtual-key codes
//     game.PressLeft(x, y); game.Tick(20); game.ReleaseLeft(x, y);
//     EXPECT_EQ(game.Doc().m_screen, "TRAINING");
//     tovrel::test::Rgb c = game.ReadPixel(395, 276);
//
// Points are view pixels: origin at the top left of the view (below the menu
// strip), y down, at the view's current size (790 x 552 unless resized).
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "GlContext.h"  // Rgb
#include "app/MainFrm.h"
#include "app/TovrelApp.h"
#include "app/TovrelView.h"
#include "files/PlayerFiles.h"
#include "session/TovrelDoc.h"

namespace tovrel {
namespace test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& relative) const { return m_path + "/" + relative; }

private:
    std::string m_path;
};

struct DriverOptions {
    // Copy the built game's folders (textures, screens, sound, music, data)
    // into the working folder first. Tests of the shell's own file handling
    // start from an empty folder and write their fixtures with `prepare`.
    bool copyGame = true;
    std::string gameDir = TOVREL_GAME_DIR;
    // Called with the working folder before the game starts.
    std::function<void(const std::string& folder)> prepare;
    // Paint the first frame, as the window system does when the window shows,
    // and then do what waits for it.
    bool firstPaint = true;
    // Where the player's files go; empty gives each game a fresh temporary
    // folder, so no test ever touches the real per-user folder.
    std::string playerFolder;
    // No player folder at all: the game keeps the player's files for the
    // session only.
    bool withoutPlayerFolder = false;
    // Start as the shipped game does: find the game files from the
    // executable's place and the player's folder from the environment
    // (HOME, XDG_DATA_HOME). The working folder and playerFolder are unused.
    bool realStartUp = false;
    // Draw at a quarter of the designed size (kSmallViewWidth x
    // kSmallViewHeight) from the first frame on: a long run costs a fraction
    // of the full-size one.
    // Only for tests that read no pixels (or read them where the view puts
    // them at that size): widgets are found and clicked at any size.
    bool smallView = false;
    // The headless window's surface keeps the size it was made at, so views
    // larger than the designed one could not be drawn or read back. A test
    // that resizes the window beyond it asks for a surface this large (both
    // non-zero); the view's context draws into it in place of the window's.
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    // The desktop's language as the game reads it: LANG, with LANGUAGE,
    // LC_ALL and LC_MESSAGES unset, so that a test sees the same language
    // on every machine. "C" shows English.
    std::string desktopLocale = "C";
};

// The venue the tests ski most (a number of the venue table, race/Venues.h),
// and a venue's button on the Time Run screen as the game names it, so that
// a venue renamed in the table is renamed in the tests too.
constexpr int kWengen = 14;
inline std::string VenueButton(int venue) { return VenueByNumber(venue)->Shown(); }

constexpr int kSmallViewWidth = 198;
constexpr int kSmallViewHeight = 138;

class Driver {
public:
    explicit Driver(DriverOptions options = DriverOptions());
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // False when the window or its context could not be made.
    bool Ok() const { return m_ok; }
    // The window resized as a player would, to the small view or back to
    // the designed size, and painted: a test that skis in the small view
    // looks at a menu's few-pixel details at full size.
    void UseSmallView(bool small);
    bool SmallViewInUse() const { return m_smallView; }

    CTovrelApp& App() { return m_app; }
    CTovrelDoc& Doc() { return *m_app.Document(); }
    CTovrelView& View() { return *m_app.View(); }
    CScreens& Screens() { return m_app.View()->Screens(); }
    // A widget of the screen shown, by the name its screen gives it.
    CMessageBox& Widget(int id) { return Screens().Widget(id); }
    // Every widget on screen back to nothing, for a test that sets its own.
    void ClearWidgets();
    CMainFrame& Frame() { return *m_app.Frame(); }
    const std::string& Folder() const { return m_folder.Path(); }
    // The player's folder this game uses (empty when it has none).
    const std::string& PlayerFolder() const { return m_playerFolder; }
    std::string PlayerFile(const std::string& relative) const { return m_playerFolder + "/" + relative; }

    // Mouse, in view pixels. Each press or release is delivered and followed
    // by the paint it asks for, as the message loop does.
    void Click(int x, int y);
    void PressLeft(int x, int y);
    void ReleaseLeft(int x, int y);
    void PressRight(int x, int y);
    void ReleaseRight(int x, int y);
    // The pointer moved to (x, y) with the left button held (a drag).
    void DragLeft(int x, int y);
    // A fast second press (press, release, double-click press, release).
    void DoubleClickLeft(int x, int y);
    void DoubleClickRight(int x, int y);
    // Mouse in window points, menu strip included (for the Help menu).
    void ClickWindow(int x, int y);

    // Widget by index or by its text (first match); false when it is not shown.
    bool WidgetPoint(int index, int& x, int& y) const;
    bool ClickWidget(int index);
    bool ClickText(const std::string& text);
    int FindWidget(const std::string& text) const;

    // Keys as the game's virtual-key codes (8, 13, 27, 32, 'A'..'Z', '0'..'9',
    // '-', '\'', '.'); KeySym sends any SDL key through the frame's mapping.
    void Key(unsigned int code);
    void KeySym(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false);
    void KeyRelease(SDL_Keycode key);
    void Type(const std::string& text);

    // Timer ticks, each followed by the paint it asks for. Only the last
    // paint of the batch is read back, to keep long runs fast.
    void Tick(int count = 1);
    // A repaint that no tick asked for (window exposure).
    void Paint();
    // Queue an event and deliver everything queued, then paint if asked.
    void Push(const SDL_Event& event);
    void Pump();

    // The last frame read back: view pixels (y down from the view's top) or
    // window pixels (menu strip included).
    Rgb ReadPixel(int x, int y) const;
    Rgb ReadWindowPixel(int x, int y) const;
    // Packed RGB rows of the whole window, top row first.
    std::vector<unsigned char> ReadFrame() const;
    // The last frame as a binary PPM picture, for looking at a failure.
    bool SaveFrame(const std::string& path) const;
    int FrameWidth() const { return m_frameWidth; }
    int FrameHeight() const { return m_frameHeight; }
    int Paints() const;

private:
    // The window at the small or the designed size, with the scene's budget.
    void SizeView(bool small);
    // Made and not yet closed (a test may run the message loop to its end).
    bool Live() const { return m_ok && m_app.Frame() != nullptr; }
    void PushButton(Uint8 button, bool down, int x, int y, Uint8 clicks);
    void Capture();
    // Starts the application (as the shipped game does when realStartUp),
    // hooks the frame capture in, sizes the view and paints the first frame
    // if asked.
    void Open(const DriverOptions& options);
    // Makes the view's context draw into a surface of this size (see
    // DriverOptions::surfaceWidth); false when EGL would not make one.
    bool UseLargerSurface(int width, int height);
    void ReleaseLargerSurface();

    TempDir m_folder;
    TempDir m_playerTemp;
    std::string m_playerFolder;
    std::string m_oldFolder;
    CTovrelApp m_app;
    bool m_smallView = false;
    bool m_ok = false;
    bool m_captureArmed = true;
    std::vector<unsigned char> m_frame;  // bottom row first, as GL reads it
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    void* m_eglDisplay = nullptr;
    void* m_eglSurface = nullptr;
};

// Makes a 24-bit BMP; `pixel` gives the colour of (x, y), y counted from the top.
void WriteBmp(const std::string& path, int width, int height, const std::function<Rgb(int x, int y)>& pixel);
// A short 16-bit stereo 22050 Hz WAV tone.
void WriteWav(const std::string& path, int milliseconds);
// The same tone as a music track, Ogg Vorbis made by the encoder the build
// uses (oggenc); a test failure when it cannot be made.
void WriteOgg(const std::string& path, int milliseconds);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// Texture objects alive among the names 1..upTo of the current context.
int CountTextures(unsigned int upTo = 4096);

// Runs one test of this very executable in a child process (so it may end the
// process or fail to start) with extra environment settings; returns its exit
// status (-1 when it did not exit normally or overran `seconds`) and what it
// wrote on standard output.
struct ChildResult {
    int status = -1;
    std::string output;
};
ChildResult RunTestInChild(const std::string& testName, const std::vector<std::string>& environment,
                           int seconds = 60);

// Runs `write` in a child process whose files may not grow past 20 bytes: a
// disk that fills up mid-write, for every user, root included. Returns 1 when
// the write said it succeeded, 0 when it said it failed, -1 when the child
// did not end normally.
int WriteOnFullDisk(const std::function<bool()>& write);

} // namespace test
} // namespace tovrel
