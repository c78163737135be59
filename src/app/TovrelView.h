#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include <SDL.h>

#include "render/SceneTarget.h"
#include "render/ViewShape.h"
#include "screens/Screens.h"
#include "ui/WidgetLayout.h"  // FocusMove

class CTovrelDoc;

// Virtual-key codes the game reacts to; letters and digits arrive as their
// upper-case ASCII codes.
constexpr unsigned int kKeyBackspace = 8;
constexpr unsigned int kKeyEnter = 13;
constexpr unsigned int kKeyEscape = 27;
constexpr unsigned int kKeySpace = 32;
constexpr unsigned int kKeyPause = 'P';

// What can hold a steering direction. The mouse buttons are one source, the
// arrow keys another, A and D a third; each game pad takes two more (its
// d-pad and its left stick), from kSteerPadFirst on.
constexpr int kSteerMouse = 0;
constexpr int kSteerArrows = 1;
constexpr int kSteerLetters = 2;
constexpr int kSteerPadFirst = 3;
constexpr int kSteerSources = 32;

// The OpenGL view: owner of the rendering context, the bitmap font, the one
// timer and all keyboard and mouse handling. It keeps no game state; that is
// all in the document.
class CTovrelView {
public:
    explicit CTovrelView(CTovrelDoc* document);
    CTovrelView(const CTovrelView&) = delete;
    CTovrelView& operator=(const CTovrelView&) = delete;
    virtual ~CTovrelView();

    CTovrelDoc* GetDocument() const { return m_document; }
    // The menu screens, drawn by the view when no run is shown.
    CScreens& Screens() { return *m_screens; }

    // Window life. SetupPixelFormat asks for the context's buffers and must run
    // before the window is created; OnCreate then builds context, timer, font,
    // audio and music (the race pictures follow the first frame). Returns 0 (as creation goes on even when the
    // context could not be made: the window then shows nothing).
    // The window's buffers: one sample per pixel, as the race scene is
    // smoothed in a framebuffer of its own (render/SceneTarget.h).
    static void SetupPixelFormat();
    bool CreateRenderingContext(SDL_Window* window);
    int OnCreate(SDL_Window* window);
    void OnDestroy();
    // The view's size in drawable pixels; the frame places its lower left
    // corner with SetViewOrigin first (under the menu strip in a window).
    void OnSize(int width, int height);
    void SetViewOrigin(int x, int y);
    // The viewport, projection and fixed GL state every menu frame is drawn
    // with, for a view of this size: the part of it with the designed shape
    // (render/ViewShape.h). OnSize applies it; GL tests use it too.
    static void SetupViewState(int width, int height, int x = 0, int y = 0);
    // The text cell height the font is built at for a designed picture this
    // high: the designed 18 pixels scaled with it, as everything else is.
    static int FontCellFor(int pictureHeight);
    // The face of every text in the view (Arial's metrics).
    static constexpr const char* kFontPattern = "Arial:bold";
    int FontCell() const { return m_fontCell; }
    void OnPaint();
    void OnTimer(int timerId);

    // Input, client pixels with the origin at the view's top left, y down.
    void OnKeyDown(unsigned int key);
    // Text typed (UTF-8, from the keyboard's layout): the Latin letters
    // beyond ASCII go into the name being typed, in capitals.
    void OnTextInput(const char* text);
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnLButtonDblClk(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnRButtonUp(int x, int y);
    void OnRButtonDblClk(int x, int y);

    // The menus without a mouse. Arrows, Tab and the pad move the focus
    // (ending a name being typed, as Enter does); Enter and Space press the
    // focused widget as a click does, Escape the screen's way back (see
    // OnKeyDown). A move while the frame is hidden only shows it again.
    void OnMenuMove(FocusMove move);
    // The mouse moved: the focus frame hides until a key or the pad is used.
    void OnMouseMove();
    // The left button moved while held (view pixels): a drag on the screen
    // that took the press.
    void OnMouseDrag(int x, int y);
    // An edit key on the menus; true when the screen shown took it.
    bool OnEditKey(EditKey key, bool fine);
    // A name typed with a pad: the last letter steps through the letters a
    // name may take (+1 onwards, -1 back); 0 adds a letter after it.
    void OnPadLetter(int step);
    // Whether a text field is being typed into.
    bool EditingText() const;

    // Steering from keys and game pads: a press turns (1 left, 2 right)
    // exactly as the mouse button of that side does, a release of what was
    // pressed stops the turn as a button release does.
    void OnSteerDown(int direction, int source);
    void OnSteerUp(int direction, int source);
    // The window lost the keyboard: releases it will never see must not
    // leave the skier turning.
    void OnKillFocus();
    // The direction the held buttons and keys ask for: the one pressed last
    // if it is still held, else the other if held, else 0.
    int HeldSteer() const;
    bool RaceShown() const;
    // The run under way stands paused with its menu shown.
    bool RunPaused() const;
    // Up, Down, Tab or the pad's d-pad on the pause menu.
    void OnPauseMove();

    void CreateFontLists();
    void DeleteFontLists();

    // Platform side: the repaint request merges with any pending one; the
    // main loop paints once after the queued events.
    void Invalidate() { m_repaintWanted = true; }
    bool RepaintWanted() const { return m_repaintWanted; }
    bool TimerRunning() const { return m_timerRunning; }
    // A race or a replay is running: the timer's ticks move something.
    bool TicksWanted() const;
    int PaintCount() const { return m_paintCount; }

    // Client pixel to menu units as the view is drawn now: the menu is the
    // designed part of the view, so a point in a bar beside it lies outside
    // every widget.
    void PointToMenu(int x, int y, float& menuX, float& menuY) const;
    // The other way round, for drivers that click on a widget.
    void MenuToPoint(float menuX, float menuY, int& x, int& y) const;

    // Drawn over the frame before the swap (the frame's menu strip and About box).
    void SetOverlay(std::function<void()> overlay) { m_overlay = std::move(overlay); }
    // Called with the finished back buffer just before the swap (test drivers).
    void SetBeforeSwap(std::function<void()> hook) { m_beforeSwap = std::move(hook); }

    int m_width;
    int m_height;
    bool m_screamArmed;
    bool m_spacePressed;             // Space since the last tick: the next Step takes it
    SDL_Window* m_hDC;
    SDL_GLContext m_hRC;

private:
    // The pause menu's keys; false when no pause is shown.
    bool PauseKey(unsigned int key);
    // "Leave" on the pause menu: the run ends now, without a time.
    void LeaveRun();
    // Presses (or, pressed, lets go of) a widget exactly as a click on it does.
    void PressWidget(CMessageBox& box);
    // Ends the typing into every text field, as Enter does.
    void EndEditing();

    WidgetSet ShownWidgets() const { return m_screens->ShownSet(); }

    CTovrelDoc* m_document;
    std::unique_ptr<CScreens> m_screens;
    bool m_timerRunning;
    bool m_repaintWanted;
    bool m_fontLists;
    int m_fontCell;
    int m_originX;
    int m_originY;
    int m_paintCount;
    uint64_t m_steerHeld;  // bit 2 * source + direction - 1
    int m_lastSteer;
    bool m_keyPressedMomentary;
    bool m_pointerTaken = false;  // the screen shown took the left button's press  // let go of a key-pressed momentary button after the paint
    std::function<void()> m_overlay;
    std::function<void()> m_beforeSwap;
    CSceneTarget m_sceneTarget;
};
