#include <string>

#include "modes/Roster.h"
#include "session/TovrelDoc.h"

int CTovrelDoc::LoadRoster()
{
    return ReadRosterFile("data/racers.dat", m_race.m_field, kLastFieldSlot);
}

int CTovrelDoc::AddPlayers(int firstSlot, const PlayerNames& names)
{
    int slot = firstSlot;
    for (int row = 0; row < 8; ++row) {
        const std::string& text = names[row];
        // A row that adds nobody this time must not keep pointing at the
        // slot it had in the last race.
        m_playerSlots[row] = 0;
        if (text.empty())
            continue;
        if (slot < 1 || slot > kLastFieldSlot)
            continue;   // no room left in the field: this player sits out

        CRacer& racer = m_race.m_field[slot];
        racer.m_isPlayer = true;
        SplitPlayerName(text, racer.m_firstName, racer.m_surname);
        racer.m_cupPoints = 0;
        racer.m_time = 0;
        racer.m_startNumber = 0;
        racer.m_rating = 0;
        RandomizeLook(racer);
        m_playerSlots[row] = slot;
        slot += 1;
    }
    return slot;
}
