#include <string>

#include "session/TovrelDoc.h"

// One cell of the overall table: the racer's place in race r, "/" when he was
// not among the recorded 30 or did not finish, empty for a race not yet run.
// Racers are told apart by their number in the season's field, not by their
// name, so two racers called the same each see their own places.
std::string CTovrelDoc::CupPlaceText(int entrant, int race) const
{
    if (race < 1 || race > kCupRaces || !m_worldCup.m_races[race].m_done)
        return std::string();
    const CCupRace& result = m_worldCup.m_races[race];
    for (int i = 1; i <= result.m_entryCount && i <= kCupEntries; ++i) {
        const CCupEntry& entry = result.m_entries[i];
        if (entry.m_entrant == entrant)
            return entry.m_timeText != "DNF" ? std::to_string(i) : "/";
    }
    return "/";
}
