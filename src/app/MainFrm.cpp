#include "app/MainFrm.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

#include <SDL_opengl.h>

#include "render/BitmapFont.h"
#include "app/StartupSteps.h"
#include "app/TovrelView.h"
#include "session/TovrelDoc.h"
#include "files/PlayerFiles.h"
#include "files/Settings.h"
#include "files/Translate.h"
#include "race/Race.h"
#include "screens/Options.h"
#include "screens/Screens.h"
#include "session/TovrelDoc.h"

namespace {

constexpr int kAboutWidth = 360;
constexpr int kAboutHeight = 120;
constexpr int kTitleBarHeight = 22;

// The left stick steers once pushed past half way and lets go only when back
// near the middle, so a stick resting on the edge does not flicker.
constexpr int kStickOn = 16384;
constexpr int kStickOff = 8000;

constexpr int kPadSlots = (kSteerSources - kSteerPadFirst) / 2;

bool Inside(const SDL_Rect& rect, int x, int y)
{
    return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}

void FillRect(const SDL_Rect& rect, float r, float g, float b)
{
    glColor3f(r, g, b);
    glBegin(GL_QUADS);
    glVertex2i(rect.x, rect.y);
    glVertex2i(rect.x + rect.w, rect.y);
    glVertex2i(rect.x + rect.w, rect.y + rect.h);
    glVertex2i(rect.x, rect.y + rect.h);
    glEnd();
}

// A one-pixel bevel: light on the top and left, dark on the bottom and right.
void Bevel(const SDL_Rect& rect, bool raised)
{
    const float light = raised ? 1.0f : 0.35f;
    const float dark = raised ? 0.35f : 1.0f;
    const float left = rect.x + 0.5f;
    const float top = rect.y + 0.5f;
    const float right = rect.x + rect.w - 0.5f;
    const float bottom = rect.y + rect.h - 0.5f;
    glBegin(GL_LINES);
    glColor3f(light, light, light);
    glVertex2f(left, bottom);
    glVertex2f(left, top);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glColor3f(dark, dark, dark);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

} // namespace

CMainFrame::CMainFrame()
    : m_window(nullptr),
      m_view(nullptr),
      m_quit(false),
      m_menuOpen(false),
      m_aboutOpen(false),
      m_viewHolds{false, false},
      m_fullscreen(false),
      m_settleUntil(0),
      m_pointerStillUntil(0),
      m_chromeFont(0),
      m_maximized(false),
      m_watchingPlace(false),
      m_keepPlaceAt(0)
{
}

CMainFrame::~CMainFrame() { Destroy(); }

std::string CMainFrame::GameFolderFor(const std::string& baseFolder)
{
    // The roster is read at every race start, so it stands for all the files.
    const auto hasGameFiles = [](const std::string& folder) {
        return access((folder + "data/racers.dat").c_str(), R_OK) == 0;
    };
    if (hasGameFiles(baseFolder))
        return baseFolder;
    // <prefix>/bin (a local install) and /usr/games (the Debian package)
    // both sit one level below the share folder.
    const std::string installed = baseFolder + "../share/games/tovrel/";
    if (hasGameFiles(installed))
        return installed;
    return std::string();
}

std::string CMainFrame::EnterProgramFolder()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return std::string();
    std::string folder = GameFolderFor(base);
    // Neither place has the files: stay beside the executable, where a
    // build puts them, and run without them, quietly, as before.
    if (folder.empty())
        folder = base;
    SDL_free(base);
    if (chdir(folder.c_str()) != 0) {
        // Stay where we are: the game then runs without its files, quietly.
        return std::string();
    }
    // Without the "bin/../", as the player would write it.
    char here[4096];
    return getcwd(here, sizeof here) ? std::string(here) + "/" : folder;
}

void CMainFrame::ChoosePlayerFolder(const std::string& gameFolder)
{
    // No organisation part: the folder is ~/.local/share/tovrel/.
    char* made = SDL_GetPrefPath("", "tovrel");
    if (!made) {
        tovrel::SetPlayerFolder("");
        tovrel::ReportPlayerFilesNotKept(std::string("cannot make the folder for your files (") +
                                         SDL_GetError() + ")");
        return;
    }
    const std::string folder = made;
    SDL_free(made);
    // Installing the game again replaces everything in its folder, so a best
    // time saved there, or a game folder inside the player's, would be lost
    // to the next install. The game still plays: like a missing folder, the
    // player's files then last for the session.
    if (tovrel::FoldersOverlap(folder, gameFolder)) {
        tovrel::SetPlayerFolder("");
        tovrel::ReportPlayerFilesNotKept("will not keep your files in " + folder + ": it is, holds or lies inside the game's folder " +
                                         gameFolder + ", which installing the game replaces (point XDG_DATA_HOME elsewhere)");
        return;
    }
    tovrel::SetPlayerFolder(folder);
}

bool CMainFrame::PreCreateWindow(Opening& opening, Uint32& flags) const
{
    std::vector<DisplayArea> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        DisplayArea display{};
        if (SDL_GetDisplayBounds(i, &display.bounds) != 0)
            continue;
        if (SDL_GetDisplayUsableBounds(i, &display.usable) != 0)
            display.usable = display.bounds;
        displays.push_back(display);
    }
    opening = OpeningFor(m_keptPlace, displays);
    // Shown only once the view is ready, as the original shows its frame after
    // creating it; the window manager may maximize it, the view follows.
    flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opening.maximized)
        flags |= SDL_WINDOW_MAXIMIZED;
    return true;
}

CMainFrame::Opening CMainFrame::OpeningFor(const WindowPlace& kept, const std::vector<DisplayArea>& displays)
{
    Opening opening{0, 0, kDesignWidth, kDesignHeight + kMenuStripHeight, kept.maximized};
    if (kept.sized) {
        opening.width = kept.width;
        opening.height = kept.height;
    }
    // Enough of the window to take hold of it and drag it back: a place
    // that leaves less on every display (a display since unplugged, a
    // smaller one) is the window manager's to choose.
    constexpr int kGrip = 32;
    const DisplayArea* on = nullptr;
    for (const DisplayArea& display : displays) {
        const SDL_Rect& b = display.bounds;
        if (kept.placed && kept.x >= b.x && kept.x <= b.x + b.w - kGrip && kept.y >= b.y &&
            kept.y <= b.y + b.h - kGrip) {
            on = &display;
            break;
        }
    }
    const bool placed = kept.placed && on;
    if (placed) {
        opening.x = kept.x;
        opening.y = kept.y;
    } else if (kept.placed) {
        opening.x = static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
        opening.y = static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
    }
    // Never larger than the display it opens on (the first when the window
    // manager places it) can hold: a size kept on a larger display would
    // hang off this one. Cut to the display, it starts at its edge.
    if (!on && !displays.empty())
        on = &displays.front();
    if (kept.sized && on && on->usable.w > 0 && on->usable.h > 0) {
        if (opening.width > on->usable.w) {
            opening.width = on->usable.w;
            if (placed)
                opening.x = on->usable.x;
        }
        if (opening.height > on->usable.h) {
            opening.height = on->usable.h;
            if (placed)
                opening.y = on->usable.y;
        }
    }
    return opening;
}

bool CMainFrame::Create(CTovrelView* view)
{
    m_keptPlace = LoadPlayerSettings().window;
    Opening opening{};
    Uint32 flags = 0;
    if (!PreCreateWindow(opening, flags))
        return false;

    view->SetupPixelFormat();
    m_window = SDL_CreateWindow("Tovrel", opening.x, opening.y, opening.width, opening.height, flags);
    if (!m_window) {
        // No visual with exactly those buffers: take what the platform offers.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        m_window = SDL_CreateWindow("Tovrel", opening.x, opening.y, opening.width, opening.height, flags);
    }
    if (!m_window)
        return false;
    // Asked for; the window manager's word on it comes as an event.
    m_maximized = opening.maximized;
    tovrel::StartupStepDone("window");

    m_view = view;
    if (view->OnCreate(m_window) == -1) {
        Destroy();
        return false;
    }
    if (view->m_hRC) {
        m_chromeFont = glGenLists(256);
        if (m_chromeFont)
            BuildBitmapFont(kChromeFontPattern, kChromeFontCell, m_chromeFont);
        tovrel::StartupStepDone("menu strip font");
    }
    view->SetOverlay([this] { DrawChrome(); });
    // The Options screen's display choice (already kept by the screen).
    view->GetDocument()->m_switchFullscreen = [this](bool on) {
        if (on != m_fullscreen)
            SetFullscreen(on, false);
    };
    view->GetDocument()->m_beforeQuit = [this] { KeepPlace(); };
    SDL_ShowWindow(m_window);
    // The view has read settings.ini and applied all but the window, which
    // only exists from here on.
    if (view->GetDocument()->m_options.fullscreen)
        SetFullscreen(true, false);
    ResizeView();
    view->Invalidate();
    StartSettling(false);
    tovrel::StartupStepDone("show window, settings");
    return true;
}

void CMainFrame::SetFullscreen(bool on, bool remember)
{
    if (!m_window)
        return;
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_fullscreen = on;
    if (m_view) {
        m_view->GetDocument()->OnFullscreenChanged(m_fullscreen);
        m_view->Screens().Get<COptionsScreen>().SettingsChanged();
    }
    // The strip comes and goes with the window: the view moves even when the
    // window system keeps the size.
    ResizeView();
    if (m_view)
        m_view->Invalidate();
    StartSettling(true);
    if (remember) {
        const bool fullscreen = m_fullscreen;
        UpdatePlayerSetting([fullscreen](GameSettings& kept) { kept.fullscreen = fullscreen; });
    }
}

void CMainFrame::SwitchCamera()
{
    CTovrelDoc& doc = *m_view->GetDocument();
    RaceCamera& shown = doc.m_look.m_camera;
    shown = shown == RaceCamera::Classic ? RaceCamera::Behind : RaceCamera::Classic;
    doc.m_options.camera = shown;  // as the Options screen will show it
    m_view->Invalidate();
    const RaceCamera camera = shown;
    UpdatePlayerSetting([camera](GameSettings& kept) { kept.camera = camera; });
}

SDL_Rect CMainFrame::ViewRect() const
{
    int drawW = kDesignWidth, drawH = kDesignHeight + kMenuStripHeight;
    if (m_window)
        SDL_GL_GetDrawableSize(m_window, &drawW, &drawH);
    // The whole screen in fullscreen as in a window: the view itself keeps
    // the menus to their designed shape between bars (render/ViewShape.h),
    // and the race scene fills it all.
    const int strip = StripPixels();
    return SDL_Rect{0, strip, drawW, drawH > strip ? drawH - strip : 0};
}

void CMainFrame::Destroy()
{
    // Closing the window is quitting: a change still settling is kept now.
    KeepPlace();
    ClosePads();
    if (m_view) {
        if (m_view->m_hRC && m_chromeFont) {
            SDL_GL_MakeCurrent(m_window, m_view->m_hRC);
            ForgetBitmapFont(m_chromeFont);
            glDeleteLists(m_chromeFont, 256);
        }
        m_chromeFont = 0;
        m_view->SetOverlay(nullptr);
        m_view->GetDocument()->m_switchFullscreen = nullptr;
        m_view->GetDocument()->m_beforeQuit = nullptr;
        m_view->OnDestroy();
        m_view = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
}

float CMainFrame::PixelScaleX() const
{
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(m_window, &drawW, &drawH);
    return windowW > 0 ? static_cast<float>(drawW) / windowW : 1.0f;
}

float CMainFrame::PixelScaleY() const
{
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(m_window, &drawW, &drawH);
    return windowH > 0 ? static_cast<float>(drawH) / windowH : 1.0f;
}

int CMainFrame::StripPixels() const
{
    if (m_fullscreen)
        return 0;
    return static_cast<int>(std::lround(kMenuStripHeight * PixelScaleY()));
}

void CMainFrame::ResizeView()
{
    if (!m_window || !m_view)
        return;
    int drawW = 0, drawH = 0;
    SDL_GL_GetDrawableSize(m_window, &drawW, &drawH);
    const SDL_Rect view = ViewRect();
    // GL counts the viewport from the bottom left.
    m_view->SetViewOrigin(view.x, drawH - view.y - view.h);
    m_view->OnSize(view.w, view.h);
}

void CMainFrame::StartSettling(bool moved)
{
    m_settleUntil = SDL_GetTicks64() + kSettleMs;
    if (moved)
        m_pointerStillUntil = m_settleUntil;
}

void CMainFrame::NotePlaceChange()
{
    if (m_watchingPlace)
        m_keepPlaceAt = SDL_GetTicks64() + kSettleMs;
}

void CMainFrame::KeepPlaceWhenSettled(unsigned long long now)
{
    if (!m_watchingPlace && !Settling(now))
        m_watchingPlace = true;
    if (m_keepPlaceAt != 0 && now >= m_keepPlaceAt)
        KeepPlace();
}

void CMainFrame::KeepPlace()
{
    if (!m_window || m_keepPlaceAt == 0)
        return;
    m_keepPlaceAt = 0;
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    // Fullscreen is kept by its own setting, and the window keeps the place
    // it had before. A window in the taskbar is restored with an event of
    // its own, and kept as it stands then.
    if (m_fullscreen || (flags & SDL_WINDOW_MINIMIZED))
        return;
    WindowPlace place = m_keptPlace;
    place.maximized = m_maximized || (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // A maximized window's place and size are the screen's: the ones it
    // goes back to are those it had before.
    if (!place.maximized) {
        place.placed = true;
        SDL_GetWindowPosition(m_window, &place.x, &place.y);
        place.sized = true;
        SDL_GetWindowSize(m_window, &place.width, &place.height);
    }
    if (place == m_keptPlace)
        return;
    m_keptPlace = place;
    UpdatePlayerSetting([place](GameSettings& kept) { kept.window = place; });
}

void CMainFrame::FollowWindowSize()
{
    ResizeView();
    if (m_view)
        m_view->Invalidate();
}

SDL_Rect CMainFrame::HelpRect() { return SDL_Rect{0, 0, 48, kMenuStripHeight}; }

SDL_Rect CMainFrame::MenuItemRect() { return SDL_Rect{0, kMenuStripHeight, 150, 24}; }

SDL_Rect CMainFrame::AboutRect() const
{
    int w = kDesignWidth, h = kDesignHeight + kMenuStripHeight;
    if (m_window)
        SDL_GetWindowSize(m_window, &w, &h);
    return SDL_Rect{(w - kAboutWidth) / 2, (h - kAboutHeight) / 2, kAboutWidth, kAboutHeight};
}

SDL_Rect CMainFrame::AboutOkRect() const
{
    const SDL_Rect about = AboutRect();
    return SDL_Rect{about.x + about.w - 91, about.y + about.h - 35, 75, 23};
}

bool CMainFrame::MenuMoveForKey(SDL_Keycode key, Uint16 mod, FocusMove& move)
{
    switch (key) {
    case SDLK_UP: move = FocusMove::Up; return true;
    case SDLK_DOWN: move = FocusMove::Down; return true;
    case SDLK_LEFT: move = FocusMove::Left; return true;
    case SDLK_RIGHT: move = FocusMove::Right; return true;
    case SDLK_TAB: move = (mod & KMOD_SHIFT) ? FocusMove::Previous : FocusMove::Next; return true;
    default: return false;
    }
}

bool CMainFrame::EditKeyFor(SDL_Keycode key, Uint16 mod, EditKey& edit)
{
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    switch (key) {
    case SDLK_LEFT: edit = EditKey::Left; return true;
    case SDLK_RIGHT: edit = EditKey::Right; return true;
    case SDLK_UP: edit = EditKey::Up; return true;
    case SDLK_DOWN: edit = EditKey::Down; return true;
    case SDLK_PAGEUP: edit = EditKey::PageUp; return true;
    case SDLK_PAGEDOWN: edit = EditKey::PageDown; return true;
    case SDLK_INSERT: edit = EditKey::Insert; return true;
    case SDLK_DELETE: edit = EditKey::Delete; return true;
    // Ctrl+Shift+Z redoes as well, as many editors have it.
    case SDLK_z: edit = (mod & KMOD_SHIFT) ? EditKey::Redo : EditKey::Undo; return ctrl;
    case SDLK_y: edit = EditKey::Redo; return ctrl;
    default: return false;
    }
}

CMainFrame::PadMenu CMainFrame::PadMenuAction(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadMenu::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadMenu::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadMenu::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadMenu::Right;
    case SDL_CONTROLLER_BUTTON_A: return PadMenu::Press;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return PadMenu::Back;
    default: return PadMenu::None;
    }
}

void CMainFrame::OnPadMenu(PadMenu action)
{
    // Typing a name: up and down step its last letter, right adds one,
    // left takes one away; A and B end it as Enter does.
    if (m_view->EditingText()) {
        switch (action) {
        case PadMenu::Up: m_view->OnPadLetter(1); return;
        case PadMenu::Down: m_view->OnPadLetter(-1); return;
        case PadMenu::Right: m_view->OnPadLetter(0); return;
        case PadMenu::Left: m_view->OnKeyDown(kKeyBackspace); return;
        default: break;
        }
    }
    switch (action) {
    case PadMenu::Up: m_view->OnMenuMove(FocusMove::Up); break;
    case PadMenu::Down: m_view->OnMenuMove(FocusMove::Down); break;
    case PadMenu::Left: m_view->OnMenuMove(FocusMove::Left); break;
    case PadMenu::Right: m_view->OnMenuMove(FocusMove::Right); break;
    case PadMenu::Press: m_view->OnKeyDown(kKeyEnter); break;
    case PadMenu::Back: m_view->OnKeyDown(kKeyEscape); break;
    default: break;
    }
}

unsigned int CMainFrame::KeyCode(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<unsigned int>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<unsigned int>('0' + (key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<unsigned int>('1' + (key - SDLK_KP_1));
    switch (key) {
    case SDLK_KP_0:
        return '0';
    case SDLK_BACKSPACE:
        return kKeyBackspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return kKeyEnter;
    case SDLK_ESCAPE:
        return kKeyEscape;
    case SDLK_SPACE:
        return kKeySpace;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return '-';
    case SDLK_QUOTE:
        return '\'';
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD:
        return '.';
    default:
        // Still a key press for the view (it repaints), but one that types
        // nothing: a comma in particular never reaches a name.
        return 0;
    }
}

void CMainFrame::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (m_window && event.window.windowID != SDL_GetWindowID(m_window))
            break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
                m_maximized = event.window.event == SDL_WINDOWEVENT_MAXIMIZED;
            FollowWindowSize();
            StartSettling(true);
            NotePlaceChange();
            break;
        case SDL_WINDOWEVENT_MOVED:
            NotePlaceChange();
            break;
        case SDL_WINDOWEVENT_SHOWN:
            FollowWindowSize();
            StartSettling(false);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (m_view)
                m_view->Invalidate();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            OnFocusLost();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        OnMouseButton(event.button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event.button, false);
        break;
    case SDL_KEYDOWN:
        OnKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        if (m_view && SDL_GetTicks64() >= m_pointerStillUntil)
            m_view->OnMouseMove();
        // A drag belongs to the view only while it holds the press.
        if (m_view && m_viewHolds[0] && (event.motion.state & SDL_BUTTON_LMASK)) {
            const SDL_Rect view = ViewRect();
            m_view->OnMouseDrag(static_cast<int>(std::floor(event.motion.x * PixelScaleX())) - view.x,
                                static_cast<int>(std::floor(event.motion.y * PixelScaleY())) - view.y);
        }
        break;
    case SDL_KEYUP:
        OnKeyUp(event.key);
        break;
    case SDL_TEXTINPUT:
        // The letters beyond A-Z (é, č, ß ...) arrive only as text; A-Z,
        // digits and the marks come as keys, as they always did.
        if (m_view)
            m_view->OnTextInput(event.text.text);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OnPadAdded(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        OnPadRemoved(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        OnPadButton(event.cbutton, true);
        break;
    case SDL_CONTROLLERBUTTONUP:
        OnPadButton(event.cbutton, false);
        break;
    case SDL_CONTROLLERAXISMOTION:
        OnPadAxis(event.caxis);
        break;
    default:
        if (event.type == ComeForwardEvent())
            ComeForward();
        break;
    }
}

Uint32 CMainFrame::ComeForwardEvent()
{
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

bool CMainFrame::AskToComeForward()
{
    if (ComeForwardEvent() == static_cast<Uint32>(-1))
        return false;
    SDL_Event event;
    SDL_zero(event);
    event.type = ComeForwardEvent();
    return SDL_PushEvent(&event) == 1;
}

void CMainFrame::ComeForward()
{
    if (!m_window)
        return;
    // Only out of the taskbar: a window the player maximized stays so.
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void CMainFrame::OnMouseButton(const SDL_MouseButtonEvent& button, bool down)
{
    if (!m_view || (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT))
        return;
    const bool left = button.button == SDL_BUTTON_LEFT;
    bool& holds = m_viewHolds[left ? 0 : 1];
    const SDL_Rect view = ViewRect();
    const int x = static_cast<int>(std::floor(button.x * PixelScaleX())) - view.x;
    const int y = static_cast<int>(std::floor(button.y * PixelScaleY())) - view.y;

    if (!down) {
        // A release belongs to whoever got the press, wherever the pointer is now.
        if (!holds)
            return;
        holds = false;
        if (left)
            m_view->OnLButtonUp(x, y);
        else
            m_view->OnRButtonUp(x, y);
        return;
    }

    if (m_aboutOpen || m_menuOpen || (!m_fullscreen && button.y < kMenuStripHeight)) {
        if (left)
            OnChromeClick(button.x, button.y);
        return;
    }

    holds = true;
    // Every second press of a fast series is the double click; the press after
    // it starts a new series, as with the window system the game was made for.
    const bool second = button.clicks >= 2 && button.clicks % 2 == 0;
    if (left) {
        if (second)
            m_view->OnLButtonDblClk(x, y);
        else
            m_view->OnLButtonDown(x, y);
    } else {
        if (second)
            m_view->OnRButtonDblClk(x, y);
        else
            m_view->OnRButtonDown(x, y);
    }
}

bool CMainFrame::OnChromeClick(int x, int y)
{
    if (m_aboutOpen) {
        // The About box is modal: only its OK button does anything.
        if (Inside(AboutOkRect(), x, y)) {
            m_aboutOpen = false;
            m_view->Invalidate();
        }
        return true;
    }
    if (m_menuOpen) {
        m_menuOpen = false;
        if (Inside(MenuItemRect(), x, y))
            m_aboutOpen = true;
        m_view->Invalidate();
        return true;
    }
    if (Inside(HelpRect(), x, y)) {
        m_menuOpen = true;
        m_view->Invalidate();
        return true;
    }
    return false;
}

void CMainFrame::OnKey(const SDL_KeyboardEvent& key)
{
    if (!m_view)
        return;
    if (m_aboutOpen) {
        const SDL_Keycode sym = key.keysym.sym;
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE || sym == SDLK_SPACE) {
            m_aboutOpen = false;
            m_view->Invalidate();
        }
        return;
    }
    if (m_menuOpen) {
        const SDL_Keycode sym = key.keysym.sym;
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
            m_menuOpen = false;
            m_aboutOpen = true;
            m_view->Invalidate();
        } else if (sym == SDLK_ESCAPE || sym == SDLK_F10) {
            m_menuOpen = false;
            m_view->Invalidate();
        }
        return;
    }
    const SDL_Keycode sym = key.keysym.sym;
    // Help from the keyboard, as the window systems have it: F1 opens the
    // About box, F10 or Alt+H the strip's Help menu. Not while a run is
    // under way, where a stray key must not take the skier's controls.
    const Uint16 mod = key.keysym.mod;
    const bool helpKey = sym == SDLK_F1 || sym == SDLK_F10 || (sym == SDLK_h && (mod & KMOD_ALT));
    if (helpKey) {
        const CRace& race = m_view->GetDocument()->m_race;
        if (!key.repeat && !(race.m_raceActive && !race.m_waitingForStart)) {
            if (sym == SDLK_F1)
                m_aboutOpen = true;
            else
                m_menuOpen = true;
            m_view->Invalidate();
        }
        return;
    }
    if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))) {
        if (!key.repeat)
            SetFullscreen(!m_fullscreen, true);
        return;
    }
    // C switches the camera wherever a run is in view, a replay's included;
    // on the menus it is a letter of names.
    if (sym == SDLK_c && (m_view->RaceShown() || m_view->GetDocument()->m_replay.Shown())) {
        if (!key.repeat)
            SwitchCamera();
        return;
    }
    // A paused run's menu: Up, Down and Tab go between its items.
    if (m_view->RunPaused() && (sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_TAB)) {
        m_view->OnPauseMove();
        return;
    }
    // Steering and crouching keys belong to the race only: on the menus A
    // and D are letters of names, and the arrows do nothing.
    if (m_view->RaceShown()) {
        int direction = 0;
        int source = 0;
        if (sym == SDLK_LEFT || sym == SDLK_RIGHT) {
            direction = sym == SDLK_LEFT ? 1 : 2;
            source = kSteerArrows;
        } else if (sym == SDLK_a || sym == SDLK_d) {
            direction = sym == SDLK_a ? 1 : 2;
            source = kSteerLetters;
        }
        if (direction != 0) {
            // A held key repeats; a held mouse button does not, and the
            // key steers exactly as the button does.
            if (!key.repeat)
                m_view->OnSteerDown(direction, source);
            return;
        }
        if (sym == SDLK_DOWN) {
            m_view->OnKeyDown(kKeySpace);
            return;
        }
    }
    EditKey edit = EditKey::Left;
    if (!m_view->RaceShown() && EditKeyFor(sym, key.keysym.mod, edit)
        && m_view->OnEditKey(edit, (key.keysym.mod & KMOD_SHIFT) != 0))
        return;
    FocusMove move = FocusMove::Next;
    if (!m_view->RaceShown() && MenuMoveForKey(sym, key.keysym.mod, move)) {
        m_view->OnMenuMove(move);
        return;
    }
    // Auto-repeat arrives as further key-down events: each one is a press.
    m_view->OnKeyDown(KeyCode(sym));
}

void CMainFrame::OnKeyUp(const SDL_KeyboardEvent& key)
{
    if (!m_view)
        return;
    // Released wherever it is released: the view ignores releases of keys
    // that never steered.
    switch (key.keysym.sym) {
    case SDLK_LEFT:
        m_view->OnSteerUp(1, kSteerArrows);
        break;
    case SDLK_RIGHT:
        m_view->OnSteerUp(2, kSteerArrows);
        break;
    case SDLK_a:
        m_view->OnSteerUp(1, kSteerLetters);
        break;
    case SDLK_d:
        m_view->OnSteerUp(2, kSteerLetters);
        break;
    default:
        break;
    }
}

void CMainFrame::OnFocusLost()
{
    // Releases that happen in another window never come here.
    m_viewHolds[0] = m_viewHolds[1] = false;
    if (m_view)
        m_view->OnKillFocus();
}

CMainFrame::Pad* CMainFrame::FindPad(SDL_JoystickID id)
{
    for (Pad& pad : m_pads) {
        if (pad.id == id)
            return &pad;
    }
    return nullptr;
}

void CMainFrame::OnPadAdded(int deviceIndex)
{
    // Pads present at start-up are announced too; a second announcement of
    // an open pad changes nothing.
    if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex)))
        return;
    int slot = 0;
    for (; slot < kPadSlots; ++slot) {
        bool taken = false;
        for (const Pad& pad : m_pads)
            taken = taken || pad.slot == slot;
        if (!taken)
            break;
    }
    if (slot == kPadSlots)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    m_pads.push_back(Pad{controller, id, slot, 0, 0});
    if (m_view) {
        m_view->GetDocument()->m_race.m_padConnected = true;
        m_view->Invalidate();
    }
}

void CMainFrame::OnPadRemoved(SDL_JoystickID id)
{
    for (size_t i = 0; i < m_pads.size(); ++i) {
        if (m_pads[i].id != id)
            continue;
        // Whatever it held is let go with it.
        const int source = kSteerPadFirst + 2 * m_pads[i].slot;
        if (m_view) {
            for (int direction = 1; direction <= 2; ++direction) {
                m_view->OnSteerUp(direction, source);
                m_view->OnSteerUp(direction, source + 1);
            }
        }
        SDL_GameControllerClose(m_pads[i].controller);
        m_pads.erase(m_pads.begin() + static_cast<long>(i));
        if (m_view) {
            m_view->GetDocument()->m_race.m_padConnected = !m_pads.empty();
            m_view->Invalidate();
        }
        return;
    }
}

void CMainFrame::ClosePads()
{
    for (Pad& pad : m_pads)
        SDL_GameControllerClose(pad.controller);
    m_pads.clear();
}

void CMainFrame::OnPadButton(const SDL_ControllerButtonEvent& button, bool down)
{
    Pad* pad = FindPad(button.which);
    if (!pad || !m_view)
        return;
    const int source = kSteerPadFirst + 2 * pad->slot;
    switch (button.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: {
        const int direction = button.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? 1 : 2;
        if (down)
            m_view->OnSteerDown(direction, source);
        else
            m_view->OnSteerUp(direction, source);
        // Held for the race's start as ever; on the menus it also moves.
        if (down && !m_aboutOpen && !m_menuOpen && !m_view->RaceShown())
            OnPadMenu(PadMenuAction(button.button));
        return;
    }
    default:
        break;
    }
    if (!down || m_aboutOpen || m_menuOpen)
        return;
    if (!m_view->RaceShown()) {
        OnPadMenu(PadMenuAction(button.button));
        return;
    }
    // The other buttons stand for keys of the race; on the pause menu the
    // d-pad moves and B goes back, as on the menus.
    if (m_view->RunPaused()) {
        if (button.button == SDL_CONTROLLER_BUTTON_DPAD_UP || button.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
            m_view->OnPauseMove();
            return;
        }
        if (button.button == SDL_CONTROLLER_BUTTON_B) {
            m_view->OnKeyDown(kKeyEscape);
            return;
        }
    }
    switch (button.button) {
    case SDL_CONTROLLER_BUTTON_A:
        m_view->OnKeyDown(kKeyEnter);
        break;
    case SDL_CONTROLLER_BUTTON_START:
        m_view->OnKeyDown(kKeyPause);
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_X:
        m_view->OnKeyDown(kKeySpace);
        break;
    case SDL_CONTROLLER_BUTTON_BACK:
        m_view->OnKeyDown(kKeyEscape);
        break;
    default:
        break;
    }
}

void CMainFrame::OnPadAxis(const SDL_ControllerAxisEvent& axis)
{
    Pad* pad = FindPad(axis.which);
    if (!pad || !m_view)
        return;
    const int value = axis.value;
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // The menus only: one move for each push past half way.
        int wanted = pad->stickY;
        if (value <= -kStickOn)
            wanted = -1;
        else if (value >= kStickOn)
            wanted = 1;
        else if (value > -kStickOff && value < kStickOff)
            wanted = 0;
        if (wanted != pad->stickY && wanted != 0 && !m_aboutOpen && !m_menuOpen && !m_view->RaceShown())
            OnPadMenu(wanted < 0 ? PadMenu::Up : PadMenu::Down);
        pad->stickY = wanted;
        return;
    }
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX)
        return;
    int wanted = pad->stick;
    if (value <= -kStickOn)
        wanted = 1;
    else if (value >= kStickOn)
        wanted = 2;
    else if (value > -kStickOff && value < kStickOff)
        wanted = 0;
    if (wanted == pad->stick)
        return;
    const int source = kSteerPadFirst + 2 * pad->slot + 1;
    if (pad->stick != 0)
        m_view->OnSteerUp(pad->stick, source);
    pad->stick = wanted;
    if (wanted != 0)
        m_view->OnSteerDown(wanted, source);
    if (wanted != 0 && !m_aboutOpen && !m_menuOpen && !m_view->RaceShown())
        OnPadMenu(wanted == 1 ? PadMenu::Left : PadMenu::Right);
}

void CMainFrame::DrawChrome()
{
    if (!m_window)
        return;
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(m_window, &drawW, &drawH);

    // Whatever the frame left switched on (lighting, fog, textures) is put
    // back exactly as it was when the strip is done.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(0, 0, drawW, drawH);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, windowW, windowH, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glShadeModel(GL_FLAT);

    // A language's longer words are drawn smaller rather than past the
    // edge of their item or button (`room` pixels wide).
    auto text = [this](int x, int baseline, const char* s, float grey, int room = 0) {
        glColor3f(grey, grey, grey);
        glRasterPos2i(x, baseline);
        const float width = BitmapTextWidth(static_cast<int>(m_chromeFont), s);
        const float scale = room > 0 && width > static_cast<float>(room) ? static_cast<float>(room) / width : 1.0f;
        PrintBitmapText(static_cast<int>(m_chromeFont), s, scale);
    };

    if (!m_fullscreen) {
        // The strip.
        FillRect(SDL_Rect{0, 0, windowW, kMenuStripHeight}, 0.83f, 0.82f, 0.78f);
        const SDL_Rect help = HelpRect();
        if (m_menuOpen)
            Bevel(help, false);
        text(help.x + 9, 15, _("Help"), 0.0f, help.w - 12);
    }

    if (m_menuOpen) {
        const SDL_Rect item = MenuItemRect();
        FillRect(item, 0.83f, 0.82f, 0.78f);
        Bevel(item, true);
        FillRect(SDL_Rect{item.x + 3, item.y + 3, item.w - 6, item.h - 6}, 0.04f, 0.14f, 0.42f);
        text(item.x + 10, item.y + 17, _("About Tovrel..."), 1.0f, item.w - 16);
    }

    if (m_aboutOpen) {
        const SDL_Rect about = AboutRect();
        FillRect(about, 0.83f, 0.82f, 0.78f);
        Bevel(about, true);
        FillRect(SDL_Rect{about.x + 3, about.y + 3, about.w - 6, kTitleBarHeight - 3}, 0.04f, 0.14f, 0.42f);
        text(about.x + 9, about.y + 18, _("About Tovrel"), 1.0f, about.w - 18);

        // The application icon: a snow slope under a blue sky.
        const SDL_Rect icon{about.x + 20, about.y + kTitleBarHeight + 16, 32, 32};
        FillRect(icon, 0.0f, 0.5f, 1.0f);
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_TRIANGLES);
        glVertex2i(icon.x, icon.y + icon.h);
        glVertex2i(icon.x + 18, icon.y + 6);
        glVertex2i(icon.x + icon.w, icon.y + icon.h);
        glEnd();
        Bevel(icon, false);

        text(about.x + 72, about.y + kTitleBarHeight + 36, _("Tovrel Version 1.0"), 0.0f, about.w - 84);

        const SDL_Rect ok = AboutOkRect();
        FillRect(ok, 0.83f, 0.82f, 0.78f);
        Bevel(ok, true);
        // Centred: "OK" is a longer word in some languages.
        const char* okText = _("OK");
        const float okWidth = std::min(BitmapTextWidth(static_cast<int>(m_chromeFont), okText),
                                       static_cast<float>(ok.w - 8));
        text(ok.x + std::max(4, static_cast<int>((ok.w - okWidth) / 2.0f)), ok.y + 17, okText, 0.0f, ok.w - 8);
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
