#include <GL/gl.h>

#include "modes/Replay.h"
#include "session/TovrelDoc.h"

bool CTovrelDoc::ReplayShown() const { return m_replay.Shown(); }

// The run is on the tape and the player is where it left him: at the start of
// the next run (Training, the next player of a race) or on the screen that
// followed it, with no name being typed.
bool CTovrelDoc::ReplayPossible() const
{
    return m_race.m_tape.ended && !m_replay.Shown();
}

bool CTovrelDoc::StartReplay()
{
    if (!ReplayPossible() || !m_replay.Start(m_race))
        return false;
    StopMusic();
    m_steer = 0;
    return true;
}

// Back where the player was: the scene of his waiting run, or the screen,
// laid out afresh (its music with it).
void CTovrelDoc::EndReplay()
{
    m_replay.Stop();
    if (m_race.m_raceActive) {
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
        glColor3f(1.0f, 1.0f, 1.0f);
        m_mouseDown = false;
        m_layoutPending = true;
    }
}

bool CTovrelDoc::ReplayTimer()
{
    if (!m_replay.Shown())
        return false;
    m_replay.Tick();
    return true;
}
