/*
 * Holds the season's fixed venue order and points scale, and resets the season's results.
 * ClearSeason also blanks the venue names, so SetVenues must come after it.
 */
#include "modes/WorldCup.h"

#include "race/Venues.h"

namespace {

// The season's venues by race, as numbers of the venue table.
const int kCupVenues[kCupRaces] = {2, 6, 10, 12, 14, 15, 16, 18, 19, 20};

const int kPoints[kCupEntries] = {
    100, 80, 60, 50, 45, 40, 36, 32, 29, 26,
    24,  22, 20, 18, 16, 15, 14, 13, 12, 11,
    10,  9,  8,  7,  6,  5,  4,  3,  2,  1,
};

} // namespace

int CupPoints(int place)
{
    if (place < 1 || place > kCupEntries)
        return 0;
    // Places start at 1, the array at 0: place 1 reads kPoints[0], 100, and place 30 reads
    // kPoints[29], 1.
    return kPoints[place - 1];
}

CWorldCup::CWorldCup() : m_fieldSize(0), m_raceLength(0), m_currentRace(0) { ClearSeason(); }

CWorldCup::~CWorldCup() = default;

void CWorldCup::ClearSeason()
{
    for (CCupRace& race : m_races) {
        race.m_done = false;
        race.m_entryCount = 0;
        race.m_venue.clear();
        for (CCupEntry& entry : race.m_entries)
            entry = CCupEntry();
    }
    m_fieldSize = 0;
    m_raceLength = 0;
    m_currentRace = 0;
}

void CWorldCup::SetVenues()
{
    // The lookup is dereferenced directly, so every number in kCupVenues must exist in the venue
    // table.
    for (int k = 1; k <= kCupRaces; ++k)
        m_races[k].m_venue = VenueByNumber(kCupVenues[k - 1])->cupName;
}
