#include "app/MainFrm.h"

#include <cmath>
#include <cstring>

#include <unistd.h>

#include <SDL_opengl.h>

#include "app/BitmapFont.h"
#include "app/TovrelView.h"
#include "ui/PlayerFiles.h"

namespace {

constexpr int kAboutWidth = 360;
constexpr int kAboutHeight = 120;
constexpr int kTitleBarHeight = 22;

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
      m_chromeFont(0)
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
    const std::string installed = baseFolder + "../share/tovrel/";
    if (hasGameFiles(installed))
        return installed;
    return std::string();
}

void CMainFrame::EnterProgramFolder()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return;
    std::string folder = GameFolderFor(base);
    // Neither place has the files: stay beside the executable, where a
    // build puts them, and run without them, quietly, as before.
    if (folder.empty())
        folder = base;
    SDL_free(base);
    if (chdir(folder.c_str()) != 0) {
        // Stay where we are: the game then runs without its files, quietly.
    }
}

void CMainFrame::ChoosePlayerFolder()
{
    // No organisation part: the folder is ~/.local/share/tovrel/.
    char* folder = SDL_GetPrefPath("", "tovrel");
    if (folder) {
        tovrel::SetPlayerFolder(folder);
        SDL_free(folder);
        return;
    }
    tovrel::SetPlayerFolder("");
    tovrel::ReportPlayerFilesNotKept(std::string("cannot make the folder for your files (") +
                                     SDL_GetError() + ")");
}

bool CMainFrame::PreCreateWindow(int& width, int& height, Uint32& flags) const
{
    width = kDesignWidth;
    height = kDesignHeight + kMenuStripHeight;
    // Shown only once the view is ready, as the original shows its frame after
    // creating it; the window manager may maximize it, the view follows.
    flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    return true;
}

bool CMainFrame::Create(CTovrelView* view)
{
    int width = 0;
    int height = 0;
    Uint32 flags = 0;
    if (!PreCreateWindow(width, height, flags))
        return false;

    view->SetupPixelFormat();
    m_window = SDL_CreateWindow("Tovrel", 0, 0, width, height, flags);
    if (!m_window) {
        // No visual with exactly those buffers: take what the platform offers.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        m_window = SDL_CreateWindow("Tovrel", 0, 0, width, height, flags);
    }
    if (!m_window)
        return false;

    m_view = view;
    if (view->OnCreate(m_window) == -1) {
        Destroy();
        return false;
    }
    if (view->m_hRC) {
        m_chromeFont = glGenLists(256);
        if (m_chromeFont)
            BuildBitmapFont("Arial", 15, m_chromeFont);
    }
    view->SetOverlay([this] { DrawChrome(); });
    SDL_ShowWindow(m_window);
    ResizeView();
    view->Invalidate();
    return true;
}

void CMainFrame::Destroy()
{
    if (m_view) {
        if (m_view->m_hRC && m_chromeFont) {
            SDL_GL_MakeCurrent(m_window, m_view->m_hRC);
            glDeleteLists(m_chromeFont, 256);
        }
        m_chromeFont = 0;
        m_view->SetOverlay(nullptr);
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
    return static_cast<int>(std::lround(kMenuStripHeight * PixelScaleY()));
}

void CMainFrame::ResizeView()
{
    if (!m_window || !m_view)
        return;
    int drawW = 0, drawH = 0;
    SDL_GL_GetDrawableSize(m_window, &drawW, &drawH);
    const int viewH = drawH - StripPixels();
    m_view->OnSize(drawW, viewH > 0 ? viewH : 0);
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
            ResizeView();
            if (m_view)
                m_view->Invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            if (m_view)
                m_view->Invalidate();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_quit = true;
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
    default:
        break;
    }
}

void CMainFrame::OnMouseButton(const SDL_MouseButtonEvent& button, bool down)
{
    if (!m_view || (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT))
        return;
    const bool left = button.button == SDL_BUTTON_LEFT;
    bool& holds = m_viewHolds[left ? 0 : 1];
    const int x = static_cast<int>(std::floor(button.x * PixelScaleX()));
    const int y = static_cast<int>(std::floor(button.y * PixelScaleY())) - StripPixels();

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

    if (m_aboutOpen || m_menuOpen || button.y < kMenuStripHeight) {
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
        } else if (sym == SDLK_ESCAPE) {
            m_menuOpen = false;
            m_view->Invalidate();
        }
        return;
    }
    // Auto-repeat arrives as further key-down events: each one is a press.
    m_view->OnKeyDown(KeyCode(key.keysym.sym));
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

    auto text = [this](int x, int baseline, const char* s, float grey) {
        if (!m_chromeFont)
            return;
        glColor3f(grey, grey, grey);
        glRasterPos2i(x, baseline);
        glListBase(m_chromeFont - 32);
        glCallLists(static_cast<GLsizei>(std::strlen(s)), GL_UNSIGNED_BYTE, s);
    };

    // The strip.
    FillRect(SDL_Rect{0, 0, windowW, kMenuStripHeight}, 0.83f, 0.82f, 0.78f);
    const SDL_Rect help = HelpRect();
    if (m_menuOpen)
        Bevel(help, false);
    text(help.x + 9, 15, "Help", 0.0f);

    if (m_menuOpen) {
        const SDL_Rect item = MenuItemRect();
        FillRect(item, 0.83f, 0.82f, 0.78f);
        Bevel(item, true);
        FillRect(SDL_Rect{item.x + 3, item.y + 3, item.w - 6, item.h - 6}, 0.04f, 0.14f, 0.42f);
        text(item.x + 10, item.y + 17, "About Tovrel...", 1.0f);
    }

    if (m_aboutOpen) {
        const SDL_Rect about = AboutRect();
        FillRect(about, 0.83f, 0.82f, 0.78f);
        Bevel(about, true);
        FillRect(SDL_Rect{about.x + 3, about.y + 3, about.w - 6, kTitleBarHeight - 3}, 0.04f, 0.14f, 0.42f);
        text(about.x + 9, about.y + 18, "About Tovrel", 1.0f);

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

        text(about.x + 72, about.y + kTitleBarHeight + 36, "Tovrel Version 1.0", 0.0f);

        const SDL_Rect ok = AboutOkRect();
        FillRect(ok, 0.83f, 0.82f, 0.78f);
        Bevel(ok, true);
        text(ok.x + 28, ok.y + 17, "OK", 0.0f);
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
