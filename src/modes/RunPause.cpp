#include "modes/RunPause.h"
#include "files/Translate.h"

#include "race/Race.h"

namespace {

// Single Race and World Cup runs count for a ranking: leaving one is a DNF.
bool RunCounts(const CRace& race) { return race.m_mode == 2 || race.m_mode == 3; }

} // namespace

bool CRunPause::Open(CRace& race)
{
    if (m_race || !race.m_raceActive || race.m_waitingForStart || race.m_isReplay)
        return false;
    race.Pause();
    if (!race.Paused())
        return false;
    m_race = &race;
    m_asking = false;
    m_selected = 0;
    Show();
    return true;
}

void CRunPause::Move()
{
    if (!m_race)
        return;
    m_selected = 1 - m_selected;
    Show();
}

CRunPause::Outcome CRunPause::Choose()
{
    if (!m_race)
        return Outcome::None;
    if (!m_asking) {
        if (m_selected == 0)
            return Resume();
        if (RunCounts(*m_race)) {
            // The safe answer comes first: a second Enter must not cost the run.
            m_asking = true;
            m_selected = 0;
            Show();
            return Outcome::None;
        }
    } else if (m_selected == 0) {
        m_asking = false;
        m_selected = 1;
        Show();
        return Outcome::None;
    }
    // Left: the race takes up the clock again only to end the run now.
    CRace& race = *m_race;
    Close();
    race.Resume();
    return Outcome::Leave;
}

CRunPause::Outcome CRunPause::Back()
{
    if (!m_race)
        return Outcome::None;
    if (m_asking) {
        m_asking = false;
        m_selected = 1;
        Show();
        return Outcome::None;
    }
    return Resume();
}

void CRunPause::Close()
{
    if (m_race)
        m_race->m_pauseLines.clear();
    m_race = nullptr;
    m_asking = false;
}

void CRunPause::Show()
{
    CRace& race = *m_race;
    if (m_asking)
        race.m_pauseLines = {_("Leave this run? It counts as DNF."), _("No, go on"), _("Yes, leave")};
    else
        race.m_pauseLines = {_("Paused"), _("Resume"), _("Leave")};
    race.m_pauseSelected = m_selected;
}

CRunPause::Outcome CRunPause::Resume()
{
    CRace& race = *m_race;
    Close();
    race.Resume();
    return Outcome::Resumed;
}
