#include "app/TovrelView.h"

#include <climits>
#include <cmath>
#include <string>

#include <SDL_opengl.h>

#include "files/Translate.h"
#include "files/Utf8.h"
#include "render/BitmapFont.h"
#include "app/StartupSteps.h"
#include "files/Settings.h"
#include "session/TovrelDoc.h"

namespace {

// Characters a name may take. Names end up in comma-separated files, so a
// comma (or any other key) never gets in; "-", "'" and "." are there for
// names like "Anne-Marie", "O'Neill" or "Jr.".
bool IsNameCharacter(unsigned int key)
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == kKeySpace || key == '-' ||
           key == '\'' || key == '.';
}

uint64_t SteerBit(int direction, int source)
{
    if (source < 0 || source >= kSteerSources || (direction != 1 && direction != 2))
        return 0;
    return uint64_t{1} << (2 * source + direction - 1);
}

// Every source's bit for one direction.
constexpr uint64_t kHeldLeft = 0x5555555555555555ull;
constexpr uint64_t kHeldRight = 0xAAAAAAAAAAAAAAAAull;


} // namespace

CTovrelView::CTovrelView(CTovrelDoc* document)
    : m_width(0),
      m_height(0),
      m_screamArmed(false),
      m_spacePressed(false),
      m_hDC(nullptr),
      m_hRC(nullptr),
      m_document(document),
      m_screens(std::make_unique<CScreens>(*document)),
      m_timerRunning(false),
      m_repaintWanted(false),
      m_fontLists(false),
      m_fontCell(0),
      m_originX(0),
      m_originY(0),
      m_paintCount(0),
      m_steerHeld(0),
      m_lastSteer(0),
      m_keyPressedMomentary(false)
{
}

CTovrelView::~CTovrelView() = default;

void CTovrelView::SetupPixelFormat()
{
    // RGBA with 24 colour bits, at least 16 depth bits, double buffered.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool CTovrelView::CreateRenderingContext(SDL_Window* window)
{
    m_hRC = SDL_GL_CreateContext(window);
    if (!m_hRC)
        return false;
    return SDL_GL_MakeCurrent(window, m_hRC) == 0;
}

int CTovrelView::OnCreate(SDL_Window* window)
{
    if (!window)
        return -1;
    m_hDC = window;
    if (!CreateRenderingContext(m_hDC))
        return 0;  // the window stays up but nothing is drawn and nothing ticks
    tovrel::StartupStepDone("GL context");
    m_timerRunning = true;
    m_document->m_look.m_sceneTarget = &m_sceneTarget;
    CreateFontLists();
    tovrel::StartupStepDone("font");
    // The race pictures and the sound device come after the first frame
    // (CTovrelApp::InitInstance): finding a sound device can take longer
    // than drawing the whole menu.
    // The player's volumes before the first note.
    m_document->m_options = LoadPlayerSettings();
    m_document->ApplySettings(m_document->m_options);
    tovrel::StartupStepDone("settings");
    // Chosen now, as the game always did, so that the same seed still picks
    // the same track; it plays once the device is open.
    m_document->StartMusic();
    return 0;
}

void CTovrelView::OnDestroy()
{
    if (m_hRC) {
        // The lists live in the context; delete them while it is still current.
        SDL_GL_MakeCurrent(m_hDC, m_hRC);
        DeleteFontLists();
        m_sceneTarget.Release();
        if (m_document->m_look.m_sceneTarget == &m_sceneTarget)
            m_document->m_look.m_sceneTarget = nullptr;
        SDL_GL_MakeCurrent(m_hDC, nullptr);
        SDL_GL_DeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    m_timerRunning = false;
}

void CTovrelView::CreateFontLists()
{
    const GLuint base = glGenLists(256);
    m_document->m_fontBase = static_cast<int>(base);
    // The race's display prints with the same font as the menus.
    m_document->m_look.m_fontBase = static_cast<int>(base);
    m_document->m_fontDC = m_hDC;
    m_fontLists = base != 0;
    m_fontCell = FontCellFor(m_height);
    if (m_fontLists)
        BuildBitmapFont(kFontPattern, m_fontCell, base);  // no face: empty lists, no text
}

int CTovrelView::FontCellFor(int pictureHeight)
{
    if (pictureHeight <= 0)
        return 18;
    const long cell = std::lround(18.0 * pictureHeight / kDesignHeight);
    return cell < 4 ? 4 : static_cast<int>(cell);
}

void CTovrelView::DeleteFontLists()
{
    if (!m_fontLists)
        return;
    ForgetBitmapFont(static_cast<unsigned int>(m_document->m_fontBase));
    glDeleteLists(static_cast<GLuint>(m_document->m_fontBase), 256);
    m_document->m_look.m_fontBase = 0;
    m_fontLists = false;
}

void CTovrelView::OnSize(int width, int height)
{
    m_width = width;
    m_height = height;
    if (!m_hRC)
        return;
    SetupViewState(width, height, m_originX, m_originY);
    // The race scene takes the whole view; its display and the menus only
    // the designed part.
    m_sceneTarget.SetView(ViewArea{m_originX, m_originY, width, height});
    // Glyphs are pixels, not menu units: at any other picture height they
    // are drawn again at that height's size, or text would keep its designed
    // pixel size and slide off the middle of its boxes. The same lists are
    // rebuilt, so every widget keeps the font base it was given.
    const int cell = FontCellFor(DesignedPart(width, height).height);
    if (m_fontLists && height > 0 && cell != m_fontCell) {
        m_fontCell = cell;
        BuildBitmapFont(kFontPattern, cell, static_cast<unsigned int>(m_document->m_fontBase));
    }
}

void CTovrelView::SetViewOrigin(int x, int y)
{
    m_originX = x;
    m_originY = y;
}

void CTovrelView::SetupViewState(int width, int height, int x, int y)
{
    ApplyDesignedView(ViewArea{x, y, width, height});
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glDrawBuffer(GL_BACK);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void CTovrelView::OnPaint()
{
    m_repaintWanted = false;
    if (!m_hRC)
        return;
    // The first frame's parts are timed for the start-up benchmark: on a
    // software GL most of a first frame is compiling the drawing state.
    const bool first = m_paintCount == 0;
    if (first)
        tovrel::StartupStepDone("events before the first frame");
    m_screens->DrawFrame();
    if (m_keyPressedMomentary) {
        // The frame's screen logic has seen it pressed, as it would have
        // seen it under a held mouse button; now the "button" is let go.
        m_keyPressedMomentary = false;
        for (CMessageBox& box : ShownWidgets()) {
            if (box.m_momentary)
                box.m_pressed = false;
        }
    }
    if (first)
        tovrel::StartupStepDone("first frame: menu screen");
    if (m_overlay)
        m_overlay();
    if (first)
        tovrel::StartupStepDone("first frame: menu strip");
    if (m_beforeSwap)
        m_beforeSwap();
    SDL_GL_SwapWindow(m_hDC);
    if (first)
        tovrel::StartupStepDone("first frame: swap");
    ++m_paintCount;
}

void CTovrelView::OnTimer(int /*timerId*/)
{
    if (m_document->ReplayTimer()) {
        Invalidate();
        return;
    }
    CRace& race = m_document->m_race;
    if (!race.m_raceActive)
        return;
    // The held control names a side of the screen; the camera of this very
    // tick says which way that is on the course, so C under a held key turns
    // the skier with the picture.
    race.Step(CourseSteer(m_document->m_steer, m_document->m_look.m_camera), m_spacePressed);
    m_spacePressed = false;
    Invalidate();
}

void CTovrelView::OnKeyDown(unsigned int key)
{
    CTovrelDoc& doc = *m_document;
    CRace& race = doc.m_race;

    if (m_screens->ReplayKey(key)) {
        Invalidate();
        return;
    }
    if (PauseKey(key))
        return;
    if (race.m_raceActive) {
        if (race.m_waitingForStart) {
            if (key == kKeyEnter) {
                // The run begins: whatever steering is left over from the
                // last run or from the menus is dropped, and only what the
                // player holds right now turns the skier.
                doc.m_steer = HeldSteer();
                // The season is on disk before the clock runs: a slow disk
                // must never cost the player time.
                doc.SaveSeason(SeasonPoint::RunStarted);
                race.StartClock();
                m_spacePressed = false;
                doc.PlaySound(kSkiingChannel, kSkiingSound, -1);
                doc.PlayStartSound();
                m_screamArmed = true;
            } else if (key == kKeyEscape) {
                glDisable(GL_LIGHTING);
                glColor3f(1.0f, 1.0f, 1.0f);
                for (CMessageBox& box : ShownWidgets())
                    box.m_pressed = false;
                race.m_raceActive = false;
            }
            Invalidate();
            return;
        }
        // A run in progress: P pauses it; the space bar counts in the next
        // tick (Step); the timer repaints.
        if (key == kKeyPause) {
            if (doc.m_pause.Open(race)) {
                doc.StopChannel(kTurnChannel);
                m_spacePressed = false;
                Invalidate();
            }
            return;
        }
        if (key == kKeySpace) {
            // A press still waiting for its tick has made the tuck already.
            const bool tucked = race.m_phase == 10 || (race.m_phase == 0 && m_spacePressed);
            if (tucked && m_screamArmed && race.m_currentGate == race.m_course.gateCount &&
                race.m_heading == 0.0f) {
                doc.PlaySound(kScreamChannel, kScreamSound, 0);
                m_screamArmed = false;
            }
            m_spacePressed = true;
        }
        return;
    }

    if (!EditingText()) {
        // Enter and Space press the focused widget; Escape takes the way back.
        if (key == kKeyEnter || key == kKeySpace || key == kKeyEscape) {
            const int index = key == kKeyEscape ? m_screens->BackWidget() : m_screens->m_focus;
            if (Focusable(m_screens->Shown(), index)) {
                m_screens->m_focus = index;
                m_screens->m_focusShown = true;
                doc.PlayClickSound();
                CMessageBox& box = m_screens->Shown()[index];
                PressWidget(box);
                // No button is held: the screen takes the press in the next
                // frame, and a momentary one is let go after it.
                doc.m_mouseDown = false;
                m_keyPressedMomentary = m_keyPressedMomentary || (box.m_momentary && box.m_pressed);
            }
            Invalidate();
            return;
        }
    } else if (key == kKeyEscape) {
        key = kKeyEnter;  // ends the typing, as Enter does
    }

    for (CMessageBox& box : ShownWidgets()) {
        if (!box.m_pressed || !box.m_textEntry)
            continue;
        std::string& text = box.m_text;
        // The text ends in the cursor mark "|"; each edit keeps it last.
        if (key == kKeyBackspace) {
            if (!text.empty())
                text.pop_back();
            tovrel::DropLastCharacter(text);
            text += '|';
        } else if (key == kKeyEnter) {
            if (!text.empty())
                text.pop_back();
            box.m_pressed = false;
        } else if (IsNameCharacter(key) && tovrel::CharacterCount(text) < 26) {
            if (!text.empty())
                text.pop_back();
            text += static_cast<char>(key);
            text += '|';
        }
    }
    Invalidate();
}

void CTovrelView::OnTextInput(const char* typed)
{
    if (!typed || !EditingText())
        return;
    for (const char* p = typed; *p;) {
        uint32_t code = 0;
        if (!tovrel::NextCharacter(p, code) || !tovrel::IsNameLetterBeyondAscii(code))
            continue;
        for (CMessageBox& box : ShownWidgets()) {
            if (!box.m_pressed || !box.m_textEntry)
                continue;
            // The text ends in the cursor mark "|"; 25 characters before it.
            std::string& text = box.m_text;
            if (tovrel::CharacterCount(text) >= 26)
                continue;
            if (!text.empty())
                text.pop_back();
            text += tovrel::EncodeCharacter(tovrel::CapitalOf(code)) + "|";
        }
    }
    Invalidate();
}

void CTovrelView::PointToMenu(int x, int y, float& menuX, float& menuY) const
{
    double designX = x;
    double designY = y;
    const ViewArea part = DesignedPart(m_width, m_height);
    if ((m_width != kDesignWidth || m_height != kDesignHeight) && part.width > 0 && part.height > 0) {
        // At another size the menu is drawn in the designed part of the view:
        // bring the point into that part, at the designed scale.
        designX = (x - part.x) * static_cast<double>(kDesignWidth) / part.width;
        designY = (y - part.y) * static_cast<double>(kDesignHeight) / part.height;
    }
    menuX = static_cast<float>(designX / 13.3445946 - 29.6);
    menuY = static_cast<float>(-(designY / 13.33333 - 20.7));
}

void CTovrelView::MenuToPoint(float menuX, float menuY, int& x, int& y) const
{
    double designX = (menuX + 29.6) * 13.3445946;
    double designY = (20.7 - menuY) * 13.33333;
    const ViewArea part = DesignedPart(m_width, m_height);
    if ((m_width != kDesignWidth || m_height != kDesignHeight) && part.width > 0 && part.height > 0) {
        designX = part.x + designX * part.width / kDesignWidth;
        designY = part.y + designY * part.height / kDesignHeight;
    }
    x = static_cast<int>(std::floor(designX + 0.5));
    y = static_cast<int>(std::floor(designY + 0.5));
}

void CTovrelView::OnLButtonDown(int x, int y)
{
    CTovrelDoc& doc = *m_document;
    CRace& race = doc.m_race;
    // On the pause menu the left button chooses, as Enter does; it steers
    // nothing, even held on into the run it resumes.
    if (PauseKey(kKeyEnter))
        return;
    m_steerHeld |= SteerBit(1, kSteerMouse);
    m_lastSteer = 1;
    if (doc.ReplayShown())
        return;
    if (race.m_raceActive) {
        doc.m_steer = 1;
        if (!race.m_waitingForStart && !race.Paused())
            doc.PlayTurnSound();
        return;
    }

    float menuX = 0.0f;
    float menuY = 0.0f;
    PointToMenu(x, y, menuX, menuY);

    CMessageBox* found = nullptr;
    int bestDepth = INT_MIN;
    // Widget 0 never takes part. Every widget under the pointer clicks; the
    // deepest one (the lowest index on a tie) is the one pressed.
    for (int i = 1; i < kWidgetCount; ++i) {
        CMessageBox& box = m_screens->Shown()[i];
        if (!(box.m_width > 0.0f) || !box.m_clickable)
            continue;
        if (!(box.m_x <= menuX && menuX <= box.m_x + box.m_width && box.m_y - box.m_height <= menuY &&
              menuY <= box.m_y))
            continue;
        if (box.m_depth > bestDepth) {
            found = &box;
            bestDepth = box.m_depth;
        }
        doc.PlayClickSound();
    }

    if (found) {
        PressWidget(*found);
        // Keys carry on from what the mouse pressed last.
        m_screens->m_focus = static_cast<int>(found - m_screens->Shown());
    } else if (CScreen* screen = m_screens->Current()) {
        // Off the widgets: the screen's own (the editor's course map).
        m_pointerTaken = screen->PointerDown(menuX, menuY);
    }
    m_screens->m_focusShown = false;
    doc.m_mouseDown = true;
    Invalidate();
}

void CTovrelView::PressWidget(CMessageBox& box)
{
    if (!box.m_pressed) {
        box.m_pressed = true;
        if (box.m_textEntry)
            box.m_text += '|';
    } else {
        box.m_pressed = false;
        if (box.m_textEntry && !box.m_text.empty())
            box.m_text.pop_back();
    }
}

bool CTovrelView::EditingText() const
{
    if (m_document->m_race.m_raceActive)
        return false;
    for (const CMessageBox& box : ShownWidgets()) {
        if (box.m_pressed && box.m_textEntry)
            return true;
    }
    return false;
}

void CTovrelView::EndEditing()
{
    for (CMessageBox& box : ShownWidgets()) {
        if (!box.m_pressed || !box.m_textEntry)
            continue;
        if (!box.m_text.empty() && box.m_text.back() == '|')
            box.m_text.pop_back();
        box.m_pressed = false;
    }
}

void CTovrelView::OnMenuMove(FocusMove move)
{
    CTovrelDoc& doc = *m_document;
    if (doc.m_race.m_raceActive)
        return;
    EndEditing();
    if (m_screens->m_focusShown || !Focusable(m_screens->Shown(), m_screens->m_focus))
        m_screens->MoveFocus(move);
    m_screens->m_focusShown = true;
    Invalidate();
}

void CTovrelView::OnMouseMove()
{
    CTovrelDoc& doc = *m_document;
    if (!m_screens->m_focusShown)
        return;
    m_screens->m_focusShown = false;
    if (!doc.m_race.m_raceActive)
        Invalidate();
}

void CTovrelView::OnMouseDrag(int x, int y)
{
    if (!m_pointerTaken || m_document->m_race.m_raceActive)
        return;
    CScreen* screen = m_screens->Current();
    if (!screen)
        return;
    float menuX = 0.0f;
    float menuY = 0.0f;
    PointToMenu(x, y, menuX, menuY);
    screen->PointerDrag(menuX, menuY);
    Invalidate();
}

bool CTovrelView::OnEditKey(EditKey key, bool fine)
{
    if (m_document->m_race.m_raceActive || m_document->ReplayShown() || EditingText())
        return false;
    CScreen* screen = m_screens->Current();
    if (!screen || !screen->TakeKey(key, fine))
        return false;
    Invalidate();
    return true;
}

void CTovrelView::OnPadLetter(int step)
{
    // The letters in the order a pad steps through them.
    static const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -'.";
    m_screens->m_focusShown = true;
    for (CMessageBox& box : ShownWidgets()) {
        if (!box.m_pressed || !box.m_textEntry || box.m_text.empty() || box.m_text.back() != '|')
            continue;
        std::string typed = box.m_text.substr(0, box.m_text.size() - 1);
        if (step == 0 || typed.empty()) {
            // A new letter starts at "A" (or, stepping back, at the end).
            if (tovrel::CharacterCount(typed) < 25)
                typed += step < 0 ? kLetters.back() : kLetters.front();
        } else {
            // A letter typed on a keyboard beyond A-Z (É) steps from "A".
            const size_t at = static_cast<unsigned char>(typed.back()) < 0x80 ? kLetters.find(typed.back())
                                                                               : std::string::npos;
            const int count = static_cast<int>(kLetters.size());
            const int from = at == std::string::npos ? 0 : static_cast<int>(at);
            tovrel::DropLastCharacter(typed);
            typed += kLetters[static_cast<size_t>(((from + step) % count + count) % count)];
        }
        box.m_text = typed + "|";
    }
    Invalidate();
}

void CTovrelView::OnLButtonUp(int /*x*/, int /*y*/)
{
    CTovrelDoc& doc = *m_document;
    m_steerHeld &= ~SteerBit(1, kSteerMouse);
    if (doc.m_race.m_raceActive) {
        doc.m_steer = 0;
        doc.StopChannel(1);
        return;
    }
    doc.m_mouseDown = false;
    for (CMessageBox& box : ShownWidgets()) {
        if (box.m_momentary)
            box.m_pressed = false;
    }
    if (m_pointerTaken) {
        m_pointerTaken = false;
        if (CScreen* screen = m_screens->Current())
            screen->PointerUp();
    }
    Invalidate();
}

void CTovrelView::OnRButtonDown(int /*x*/, int /*y*/)
{
    CTovrelDoc& doc = *m_document;
    // On the pause menu the right button goes to the other item.
    if (RunPaused()) {
        OnPauseMove();
        return;
    }
    m_steerHeld |= SteerBit(2, kSteerMouse);
    m_lastSteer = 2;
    if (!doc.m_race.m_raceActive)
        return;
    doc.m_steer = 2;
    if (!doc.m_race.m_waitingForStart && !doc.m_race.Paused())
        doc.PlayTurnSound();
}

void CTovrelView::OnRButtonUp(int /*x*/, int /*y*/)
{
    CTovrelDoc& doc = *m_document;
    m_steerHeld &= ~SteerBit(2, kSteerMouse);
    if (!doc.m_race.m_raceActive)
        return;
    doc.m_steer = 0;
    doc.StopChannel(1);
}

void CTovrelView::OnLButtonDblClk(int /*x*/, int /*y*/)
{
    CTovrelDoc& doc = *m_document;
    m_steerHeld |= SteerBit(1, kSteerMouse);
    m_lastSteer = 1;
    if (!doc.m_race.m_raceActive)
        return;
    doc.m_steer = 1;
    doc.PlayTurnSound();
}

void CTovrelView::OnRButtonDblClk(int /*x*/, int /*y*/)
{
    CTovrelDoc& doc = *m_document;
    m_steerHeld |= SteerBit(2, kSteerMouse);
    m_lastSteer = 2;
    if (!doc.m_race.m_raceActive)
        return;
    doc.m_steer = 2;
    doc.PlayTurnSound();
}

void CTovrelView::OnSteerDown(int direction, int source)
{
    const uint64_t bit = SteerBit(direction, source);
    if (!bit)
        return;
    m_steerHeld |= bit;
    m_lastSteer = direction;
    CTovrelDoc& doc = *m_document;
    if (!doc.m_race.m_raceActive)
        return;
    doc.m_steer = direction;
    if (!doc.m_race.m_waitingForStart && !doc.m_race.Paused())
        doc.PlayTurnSound();
}

void CTovrelView::OnSteerUp(int direction, int source)
{
    const uint64_t bit = SteerBit(direction, source);
    // A release of something that never steered (a letter typed into a name
    // before the race showed) is not a steering release.
    if (!(m_steerHeld & bit))
        return;
    m_steerHeld &= ~bit;
    CTovrelDoc& doc = *m_document;
    if (!doc.m_race.m_raceActive)
        return;
    doc.m_steer = 0;
    doc.StopChannel(1);
}

void CTovrelView::OnKillFocus()
{
    m_steerHeld = 0;
    CTovrelDoc& doc = *m_document;
    // A player called away from the window finds his run paused.
    if (doc.m_pause.Open(doc.m_race))
        Invalidate();
    if (doc.m_steer != 0 && doc.m_race.m_raceActive)
        doc.StopChannel(1);
    doc.m_steer = 0;
}

int CTovrelView::HeldSteer() const
{
    const bool left = (m_steerHeld & kHeldLeft) != 0;
    const bool right = (m_steerHeld & kHeldRight) != 0;
    if (m_lastSteer == 1 && left)
        return 1;
    if (m_lastSteer == 2 && right)
        return 2;
    return left ? 1 : right ? 2 : 0;
}

bool CTovrelView::TicksWanted() const
{
    const CRace& race = m_document->m_race;
    return (race.m_raceActive && !race.Paused()) || m_document->m_replay.Running();
}

bool CTovrelView::RunPaused() const { return m_document->m_pause.Shown(); }

void CTovrelView::OnPauseMove()
{
    if (!RunPaused())
        return;
    m_document->m_pause.Move();
    Invalidate();
}

bool CTovrelView::PauseKey(unsigned int key)
{
    CTovrelDoc& doc = *m_document;
    if (!doc.m_pause.Shown())
        return false;
    CRunPause::Outcome outcome = CRunPause::Outcome::None;
    if (key == kKeyEnter || key == kKeySpace)
        outcome = doc.m_pause.Choose();
    else if (key == kKeyEscape || key == kKeyPause)
        outcome = doc.m_pause.Back();
    if (outcome == CRunPause::Outcome::Resumed) {
        // Only what is held now steers on.
        doc.m_steer = HeldSteer();
        if (doc.m_steer != 0)
            doc.PlayTurnSound();
    } else if (outcome == CRunPause::Outcome::Leave) {
        LeaveRun();
    }
    Invalidate();
    return true;
}

void CTovrelView::LeaveRun()
{
    CTovrelDoc& doc = *m_document;
    CRace& race = doc.m_race;
    doc.m_steer = 0;
    m_spacePressed = false;
    race.m_disqualified = true;
    race.m_runMessage = _("Run left");
    race.EndRun();
}

bool CTovrelView::RaceShown() const { return m_document->m_race.m_raceActive; }
