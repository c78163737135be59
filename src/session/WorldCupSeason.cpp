#include <string>

#include "session/SeasonFile.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

namespace {

const float kLeaderBib[3] = {0.6f, 0.0f, 0.0f};
const float kFieldBib[3] = {0.0f, 0.0f, 0.6f};

} // namespace

void CTovrelDoc::StartWorldCup(int length, const PlayerNames& names)
{
    CRace& race = m_race;
    const int n = LoadRoster();
    const int last = AddPlayers(n + 1, names) - 1;
    SetRaceMode(race, 3);

    m_worldCup.ClearSeason();
    m_worldCup.m_fieldSize = last;
    race.m_racerCount = last;
    m_worldCup.m_currentRace = 1;
    m_worldCup.SetVenues();
    for (int s = 1; s <= last; ++s)
        race.m_field[s].m_entrant = s;
    m_ownEntrant = 0;

    m_worldCup.m_raceLength = length;
    m_listTop = 1;
    SaveSeason(SeasonPoint::BetweenRaces);
}

void CTovrelDoc::FinishCupRace()
{
    CRace& race = m_race;
    CWorldCup& cup = m_worldCup;
    const int k = cup.m_currentRace;
    if (k >= 1 && k <= kCupRaces) {
        CCupRace& result = cup.m_races[k];
        result.m_done = true;
        // The second-run field is at most 30; a race that ended after the
        // first run (nobody finished it) records its first 30 all the same.
        result.m_entryCount = race.m_racerCount < kCupEntries ? race.m_racerCount : kCupEntries;
        for (int i = 1; i <= result.m_entryCount; ++i) {
            const CRacer& racer = m_ranking[i];
            CCupEntry& entry = result.m_entries[i];
            entry.m_isPlayer = racer.m_isPlayer;
            entry.m_entrant = racer.m_entrant;
            entry.m_fullName = racer.m_firstName + " " + racer.m_surname;
            if (racer.m_time >= kNoTime)
                entry.m_timeText = "DNF";
            else if (i == 1)
                entry.m_timeText = CRace::FormatTime(racer.m_time);
            else
                entry.m_timeText = "+" + CRace::FormatTime(racer.m_time - m_ranking[1].m_time);
        }
    }

    for (int i = 1; i <= race.m_racerCount; ++i) {
        race.m_field[i] = m_ranking[i];
        if (race.m_field[i].m_time != kNoTime)
            race.m_field[i].m_cupPoints += CupPoints(i);
    }
    race.m_racerCount = cup.m_fieldSize;
    SortByCupPoints();

    for (int s = 1; s <= race.m_racerCount; ++s) {
        const float* bib = s == 1 ? kLeaderBib : kFieldBib;
        for (int c = 0; c < 3; ++c)
            race.m_field[s].m_colors[5][c] = bib[c];
    }

    cup.m_currentRace += 1;
    if (cup.m_currentRace > kCupRaces) {
        const bool playerWon = race.m_racerCount >= 1 && race.m_field[1].m_isPlayer;
        m_screen = playerWon ? "WORLDCUP_VICTORY" : "WORLD_CUP_FINISHED";
        DeleteSeason();   // a finished season is not taken up again
    } else {
        m_screen = "WORLD_CUP_MAIN";
        SaveSeason(SeasonPoint::BetweenRaces);
    }
    m_layoutPending = true;
    m_listTop = 1;
}

// "World Cup" on the main menu goes on with a season kept from an earlier
// start, on the screen where it stood.
bool CTovrelDoc::ResumeSeason()
{
    bool inRace = false;
    if (!ReadKeptSeason(*this, inRace))
        return false;

    // Nobody has skied yet in this sitting.
    m_ownStart = 0;
    m_ownEntrant = 0;
    m_listTop = 1;
    if (!inRace) {
        m_screen = "WORLD_CUP_MAIN";
    } else {
        // Where the race stood: the run to come, or the results of a run the
        // whole field has done.
        bool runDone = true;
        for (int i = 1; i <= m_race.m_racerCount; ++i) {
            if (m_race.m_field[i].m_runsDone < m_race.m_runNumber)
                runDone = false;
        }
        if (!runDone) {
            m_previewOffset = 20;
            m_screen = "RACE_INFO";
        } else {
            m_screen = m_race.m_runNumber == 1 ? "FIRST_RUN_FINISHED" : "RACE_FINISHED";
        }
    }
    m_layoutPending = true;
    return true;
}

// "Quit" on the start list or after the first run: the race, and in a World
// Cup the whole season with it, is given up.
void CTovrelDoc::AbandonRace()
{
    if (m_race.m_mode == 3)
        DeleteSeason();
    m_screen = "MAIN";
    m_layoutPending = true;
}

// Standings order: most points first; equal points keep the order they had,
// which after a race is the order of that race.
void CTovrelDoc::SortByCupPoints()
{
    CRacer* field = m_race.m_field;
    for (int last = m_race.m_racerCount; last > 1; --last) {
        bool swapped = false;
        for (int i = 1; i < last; ++i) {
            if (field[i].m_cupPoints < field[i + 1].m_cupPoints) {
                SwapRacers(i, i + 1);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}
