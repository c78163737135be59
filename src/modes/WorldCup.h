#pragma once
#include <string>

// One racer's line in the recorded result of a World Cup race.
struct CCupEntry {
    std::string m_fullName;   // first name, a blank, surname
    std::string m_timeText;   // the winner's time, "+" and the gap, or "DNF"
    bool m_isPlayer = false;
    int m_entrant = 0;        // which racer of the season's field this is (CRacer::m_entrant)
};

constexpr int kCupRaces = 10;
constexpr int kCupEntries = 30;   // the best 30 of a race are recorded and score

// One race of the season: where it is held and, once run, its final ranking.
struct CCupRace {
    bool m_done = false;
    std::string m_venue;
    CCupEntry m_entries[kCupEntries + 1];  // 1..30; 0 unused
    int m_entryCount = 0;
};

// The World Cup season: ten races, the size of the field and the race length.
// The racers themselves, with their points, live in the race's field.
class CWorldCup {
public:
    CWorldCup();
    virtual ~CWorldCup();

    void ClearSeason();
    void SetVenues();

    CCupRace m_races[kCupRaces + 1];  // 1..10; 0 unused
    int m_fieldSize;
    int m_raceLength;    // 1 Short, 2 Medium, 3 Full
    int m_currentRace;   // the next race to run; 11 once the season is over
};

// World Cup points for a final place in a race: 1..30 score, others nothing.
int CupPoints(int place);
