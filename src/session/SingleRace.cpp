#include <string>

#include "modes/Roster.h"
#include "race/GameRandom.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

namespace {

// Start groups over the seeded slots: the keys of one group never mix with
// those of another, since a random part of 0..1000 is added to each.
int GroupOffset(int slot)
{
    if (slot <= 15)
        return 10000;
    if (slot <= 25)
        return 5000;
    if (slot <= 35)
        return 2500;
    if (slot <= 45)
        return 1000;
    return 0;
}

} // namespace

void CTovrelDoc::StartRace(int length, const PlayerNames& names, const StartGroups& groups)
{
    CRace& race = m_race;
    const bool worldCup = race.m_mode == 3;

    // 1 Short, 2 Medium, 3 Full: the season's length in a World Cup.
    if (worldCup)
        length = m_worldCup.m_raceLength;
    m_random = tovrel::RandomFraction();
    if (length == 1)
        race.SetGateCount(10 + static_cast<int>(5 * m_random));
    else if (length == 3)
        race.SetGateCount(30 + static_cast<int>(10 * m_random));
    else
        race.SetGateCount(20 + static_cast<int>(5 * m_random));

    race.GenerateProfile();
    race.GenerateGates();
    race.GenerateTrees();

    if (worldCup) {
        race.m_racerCount = m_worldCup.m_fieldSize;
        const int k = m_worldCup.m_currentRace;
        race.m_venue = k >= 1 && k <= kCupRaces ? m_worldCup.m_races[k].m_venue : std::string();
    } else {
        SetRaceMode(race, 2);
        const int n = LoadRoster();
        race.m_racerCount = AddPlayers(n + 1, names) - 1;
    }

    for (int i = 1; i <= race.m_racerCount; ++i) {
        race.m_field[i].m_runsDone = 0;
        race.m_field[i].m_time = 0;
    }

    race.m_runNumber = 1;
    race.PrepareRace();
    m_listTop = 1;
    m_ownStart = 0;  // nobody has skied this race yet
    SetStartOrder(groups);
    if (worldCup)
        SaveSeason(SeasonPoint::InRace);
}

void CTovrelDoc::SetStartOrder(const StartGroups& groups)
{
    CRace& race = m_race;
    // Every draw is kept in m_random: the first computer racer's start
    // allowance is taken from the last one.
    const auto randomPart = [this] {
        m_random = tovrel::RandomFraction();
        return static_cast<int>(1000 * m_random);
    };
    for (int i = 1; i <= race.m_racerCount; ++i)
        race.m_field[i].m_startNumber = randomPart() - GroupOffset(i);

    if (race.m_mode == 2) {
        // A player who picks a group draws a place inside it; the last seeded
        // racers of that group move down to the next one to make room.
        for (int k = 0; k < 8; ++k) {
            const int s = m_playerSlots[k];
            if (s < 1 || s > race.m_racerCount)
                continue;
            if (groups[k] == 1) {
                race.m_field[s].m_startNumber = randomPart() - 10000;
                race.m_field[15 - k].m_startNumber += 5000;
            }
            if (groups[k] == 2) {
                race.m_field[s].m_startNumber = randomPart() - 5000;
                race.m_field[25 - k].m_startNumber += 2500;
            }
        }
    }

    SortFieldByStartNumber();
    for (int i = 1; i <= race.m_racerCount; ++i)
        race.m_field[i].m_startNumber = i;
}

void CTovrelDoc::SortFieldByStartNumber()
{
    CRacer* field = m_race.m_field;
    for (int last = m_race.m_racerCount; last > 1; --last) {
        bool swapped = false;
        for (int i = 1; i < last; ++i) {
            if (field[i].m_startNumber > field[i + 1].m_startNumber) {
                SwapRacers(i, i + 1);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

void CTovrelDoc::SwapRacers(int i, int j)
{
    const CRacer aside = m_race.m_field[i];
    m_race.m_field[i] = m_race.m_field[j];
    m_race.m_field[j] = aside;
}
