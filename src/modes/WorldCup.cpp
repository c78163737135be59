#include "modes/WorldCup.h"

namespace {

const char* const kCupVenues[kCupRaces] = {
    "Park City, USA",      "Sestriere, Italy",    "Kranjska Gora, Slovenia", "Chamonix, France",
    "Wengen, Switzerland", "Kitzbuehel, Austria", "Schladming, Austria",     "Yongpjong, Korea",
    "Shigakogen, Japan",   "Lillehammer, Norway",
};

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
    for (int k = 1; k <= kCupRaces; ++k)
        m_races[k].m_venue = kCupVenues[k - 1];
}
