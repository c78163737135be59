#pragma once
#include <vector>

#include <SDL.h>

#include <string>

#include "files/Settings.h"   // WindowPlace
#include "screens/Screen.h"     // EditKey
#include "ui/WidgetLayout.h"  // FocusMove

class CTovrelView;

// Height of the one-line menu strip above the view, in window points.
constexpr int kMenuStripHeight = 20;

// The main window: the view's client area under a one-line menu strip with
// Help > "About Tovrel...". It turns SDL events into the view's handlers
// (client pixels, virtual-key codes) and draws the strip and the About box.
class CMainFrame {
public:
    // The menu strip's and the About box's font.
    static constexpr const char* kChromeFontPattern = "Arial";
    static constexpr int kChromeFontCell = 15;

    CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;
    virtual ~CMainFrame();

    // Makes the folder with the game's files the working folder, so the game
    // finds its pictures, sounds and data from wherever it was started: the
    // executable's own folder (a build), or <prefix>/share/games/tovrel
    // beside its bin/ or games/ folder (an installed game). Returns the
    // folder entered, empty when none was.
    static std::string EnterProgramFolder();
    // The folder of the game files for an executable in `baseFolder` (with
    // its trailing slash, as SDL gives it); empty when neither place has them.
    static std::string GameFolderFor(const std::string& baseFolder);

    // Points the player's files at the per-user folder (XDG data home,
    // tovrel/). When it cannot be made, or it overlaps `gameFolder`, the
    // game plays on, keeping best times for the session, and says so once.
    static void ChoosePlayerFolder(const std::string& gameFolder);

    // Opens the window for the view and lets it create its context. False
    // when no window could be made.
    bool Create(CTovrelView* view);
    void Destroy();

    // One event as the platform delivers it.
    void HandleEvent(const SDL_Event& event);
    bool QuitRequested() const { return m_quit; }

    // A second copy of the game started on the same player's folder asks
    // this one to show itself instead (app/SingleInstance.h). The event is
    // registered on first use: call ComeForwardEvent on the main thread
    // before any other thread may ask. AskToComeForward may be called from
    // any thread; false when the request could not be queued.
    static Uint32 ComeForwardEvent();
    static bool AskToComeForward();

    // The key code the view gets for an SDL key, 0 for keys it has none for.
    static unsigned int KeyCode(SDL_Keycode key);

    // What a key does on the menus besides typing: a focus move (arrows,
    // Tab, Shift+Tab). False for every other key.
    static bool MenuMoveForKey(SDL_Keycode key, Uint16 mod, FocusMove& move);
    // The keys a screen may take for its own editing (arrows, Page Up and
    // Down, Insert, Delete, Ctrl+Z, Ctrl+Y).
    static bool EditKeyFor(SDL_Keycode key, Uint16 mod, EditKey& edit);
    // What a pad button does on the menus.
    enum class PadMenu { None, Up, Down, Left, Right, Press, Back };
    static PadMenu PadMenuAction(Uint8 button);

    // Drawable pixels per window point, and the strip's height in pixels
    // (0 in fullscreen, where the strip is not shown).
    float PixelScaleX() const;
    float PixelScaleY() const;
    int StripPixels() const;

    // Where the view is drawn, in drawable pixels from the top left: under
    // the strip in a window, the whole screen in fullscreen.
    SDL_Rect ViewRect() const;

    // Fullscreen at the desktop's resolution, or back to the window. The
    // player's choice is remembered for the next start when `remember`.
    void SetFullscreen(bool on, bool remember);
    // C in a race: the other camera, remembered in settings.ini.
    void SwitchCamera();
    bool Fullscreen() const { return m_fullscreen; }

    // A window system applies a new size when it gets round to it, and may
    // tell of it late or not at all (a fullscreen start, a maximize by the
    // window manager): for a second after the window was shown, resized or
    // switched, the loop calls FollowWindowSize every period, which takes
    // the drawable's size as it is and paints.
    bool Settling(unsigned long long now) const { return now < m_settleUntil; }
    void FollowWindowSize();
    static constexpr unsigned int kSettleMs = 1000;

    // The window's place, size and maximized state are kept in settings.ini
    // for the next start once they have stood still for kSettleMs, so that a
    // drag writes the file once, not at every step; and on quit, when a
    // change is still waiting. What the window manager does while the window
    // first appears (the first settle) is its own placing, not the player's.
    // The loop calls KeepPlaceWhenSettled every turn, and stays awake until
    // PlaceDue (0: nothing waits).
    void KeepPlaceWhenSettled(unsigned long long now);
    void KeepPlace();
    unsigned long long PlaceDue() const { return m_keepPlaceAt; }

    // One display as the window system has it: all of it, and the part
    // windows may take (without panels and docks).
    struct DisplayArea {
        SDL_Rect bounds;
        SDL_Rect usable;
    };
    // Where the window opens and how large, from what settings.ini kept: the
    // kept place only where part of the window is seen on a display (else
    // the window manager places it), never larger than that display's usable
    // area; nothing kept gives the designed size at (0, 0).
    struct Opening {
        int x, y, width, height;
        bool maximized;
    };
    static Opening OpeningFor(const WindowPlace& kept, const std::vector<DisplayArea>& displays);

    // Game pads open now (hot-plugged ones included).
    int PadCount() const { return static_cast<int>(m_pads.size()); }

    bool MenuOpen() const { return m_menuOpen; }
    bool AboutOpen() const { return m_aboutOpen; }
    SDL_Window* Window() const { return m_window; }

    // Window-point rectangles of the strip's parts, for drawing and clicks.
    static SDL_Rect HelpRect();
    static SDL_Rect MenuItemRect();
    SDL_Rect AboutRect() const;
    SDL_Rect AboutOkRect() const;

private:
    bool PreCreateWindow(Opening& opening, Uint32& flags) const;
    // A move, resize, maximize or restore: kept once it settles.
    void NotePlaceChange();
    void ResizeView();
    // `moved`: the window changed its size or place, and the window system
    // sends pointer motion of its own for the pointer now over another
    // point of it; for that second motion hides no focus frame.
    void StartSettling(bool moved);
    void OnMouseButton(const SDL_MouseButtonEvent& button, bool down);
    bool OnChromeClick(int x, int y);
    void OnKey(const SDL_KeyboardEvent& key);
    void OnKeyUp(const SDL_KeyboardEvent& key);
    void OnFocusLost();
    void ComeForward();
    void DrawChrome();

    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        int slot;   // its steering sources are kSteerPadFirst + 2 * slot (+1 the stick)
        int stick;  // the direction the left stick holds now, 0 none
        int stickY; // the same up (-1) and down (1), for the menus
    };
    void OnPadAdded(int deviceIndex);
    void OnPadRemoved(SDL_JoystickID id);
    void OnPadButton(const SDL_ControllerButtonEvent& button, bool down);
    void OnPadAxis(const SDL_ControllerAxisEvent& axis);
    void OnPadMenu(PadMenu action);
    Pad* FindPad(SDL_JoystickID id);
    void ClosePads();

    SDL_Window* m_window;
    CTovrelView* m_view;
    bool m_quit;
    bool m_menuOpen;
    bool m_aboutOpen;
    bool m_viewHolds[2];   // a press went to the view: its release goes there too
    bool m_fullscreen;
    unsigned long long m_settleUntil;
    unsigned long long m_pointerStillUntil;
    unsigned int m_chromeFont;
    WindowPlace m_keptPlace;          // what settings.ini holds for the window, as last read or written
    bool m_maximized;
    bool m_watchingPlace;             // the first settle is over
    unsigned long long m_keepPlaceAt;
    std::vector<Pad> m_pads;
};
