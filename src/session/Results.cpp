#include <string>

#include "session/TovrelDoc.h"

namespace {

constexpr int32_t kNotRanked = 1000000;

std::string DisplayName(const CRacer& racer) { return racer.m_firstName + " " + racer.m_surname; }

// Finishers by total time, then those who did not finish, then those who
// have not done this run yet; a stable bubble sort, so equal times keep
// their start order.
void RankByTime(CRacer* ranking, int count, int runNumber)
{
    for (int s = 1; s <= count; ++s) {
        if (ranking[s].m_time == 0 || ranking[s].m_runsDone < runNumber)
            ranking[s].m_time += kNotRanked;
    }
    for (int last = count; last > 1; --last) {
        bool swapped = false;
        for (int s = 1; s < last; ++s) {
            if (ranking[s].m_time > ranking[s + 1].m_time) {
                const CRacer aside = ranking[s];
                ranking[s] = ranking[s + 1];
                ranking[s + 1] = aside;
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    for (int s = 1; s <= count; ++s) {
        if (ranking[s].m_time >= kNotRanked)
            ranking[s].m_time -= kNotRanked;
    }
}

} // namespace

void CTovrelDoc::RankResults() { RankByTime(m_ranking, m_race.m_racerCount, m_race.m_runNumber); }

// The racer on the course last is a player who has done this run: his run
// has ended (one left with Escape at the start has not, and changes nothing).
void CTovrelDoc::NoteOwnRun()
{
    const CRace& race = m_race;
    const int slot = race.m_currentRacer;
    if (slot < 1 || slot > race.m_racerCount || slot >= kFieldSize)
        return;
    const CRacer& racer = race.m_field[slot];
    if (!racer.m_isPlayer || racer.m_runsDone < race.m_runNumber)
        return;
    m_ownStart = racer.m_startNumber;
    m_ownEntrant = racer.m_entrant;
}

FieldRun CTovrelDoc::RunField()
{
    CRace& race = m_race;

    // The field runs in start order: computer racers get their time at once,
    // a player gets the 3D run, and the results are shown before each
    // player's turn.
    bool stop = false;
    int i = 1;
    while (i <= race.m_racerCount && !race.m_raceActive && !stop) {
        CRacer& racer = race.m_field[i];
        if (racer.m_runsDone < race.m_runNumber) {
            if (racer.m_isPlayer) {
                race.m_currentRacer = i;
                race.BeginRun(CRacer(racer));
                race.m_raceActive = true;
                StopMusic();
                m_listTop = 1;
                FillStartBoard(i);
            } else {
                SimulateRun(i);
                if (i + 1 <= race.m_racerCount && race.m_field[i + 1].m_isPlayer)
                    stop = true;
            }
        }
        if (!race.m_raceActive && !stop)
            i += 1;
    }
    // Every way on from here is a list screen, and a list opens at its top,
    // not at the page the last results were left at.
    m_listTop = 1;
    // The runs booked in this call are kept with the season.
    SaveSeason(SeasonPoint::InRace);

    if (i <= race.m_racerCount)
        return FieldRun::PlayerNext;
    if (race.m_runNumber == 2) {
        for (int s = 1; s <= race.m_racerCount; ++s)
            m_ranking[s] = race.m_field[s];
        RankResults();
        // Only a player who finished can have won: when every run failed,
        // the first of the list is a non-finisher like the rest.
        const bool playerWon = race.m_racerCount >= 1 && m_ranking[1].m_isPlayer &&
                               m_ranking[1].m_time < kNoTime;
        return playerWon ? FieldRun::PlayerWon : FieldRun::RaceOver;
    }
    return FieldRun::FirstRunOver;
}

// The five best of those who have done this run, on the board at the start.
void CTovrelDoc::FillStartBoard(int starter)
{
    const CRace& race = m_race;
    int count = 0;
    for (int s = 1; s <= race.m_racerCount; ++s) {
        if (race.m_field[s].m_runsDone == race.m_runNumber)
            m_ranking[++count] = race.m_field[s];
    }
    RankByTime(m_ranking, count, race.m_runNumber);

    static const char* const kPlaces[5] = {"1.  ", "2.  ", "3.  ", "4.  ", "5.  "};
    for (std::string& line : m_race.m_boardLines)
        line.clear();
    for (int p = 1; p <= 5; ++p) {
        if (starter > p && p <= count)
            m_race.m_boardLines[p - 1] = kPlaces[p - 1] + DisplayName(m_ranking[p]);
    }
}

void CTovrelDoc::StartSecondRun()
{
    SetSecondRunOrder();
    CRace& race = m_race;
    race.GenerateProfile();
    race.GenerateGates();
    race.GenerateTrees();
    race.m_runNumber = 2;
    race.PrepareRace();
    m_listTop = 1;
    SaveSeason(SeasonPoint::InRace);
}

void CTovrelDoc::SetSecondRunOrder()
{
    CRace& race = m_race;
    RankResults();
    for (int s = 1; s <= race.m_racerCount; ++s)
        race.m_field[s] = m_ranking[s];

    int n = 0;
    while (n < race.m_racerCount && m_ranking[n + 1].m_time < kNoTime)
        n += 1;
    race.m_racerCount = n < 30 ? n : 30;

    // The best 30 start in reverse order, the winner of the first run last;
    // everyone else stays behind them in first-run order.
    for (int s = 1; s <= race.m_racerCount; ++s)
        race.m_field[s] = m_ranking[race.m_racerCount - s + 1];
}
