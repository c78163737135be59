#include <string>

#include "ui/TovrelDoc.h"
#include "ui/WidgetLayout.h"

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

// How far a result list reaches: the ranking puts those who have done this
// run first, and only they are listed, so "down" stops at the page that
// shows the last of them rather than paging on over those still to run.
int ListedCount(const CRace& race)
{
    int count = 0;
    for (int s = 1; s <= race.m_racerCount && s < kFieldSize; ++s) {
        if (race.m_field[s].m_runsDone == race.m_runNumber)
            count += 1;
    }
    return count;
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

void CTovrelDoc::HandleRace()
{
    CRace& race = m_race;
    ResetBoxes();
    m_mouseDown = false;
    m_steer = 0;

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
                m_screen = "RACE_RESULTS";
                FillStartBoard(i);
            } else {
                SimulateRun(i);
                if (i + 1 <= race.m_racerCount && race.m_field[i + 1].m_isPlayer) {
                    m_screen = "RACE_RESULTS";
                    stop = true;
                }
            }
        }
        if (!race.m_raceActive && !stop)
            i += 1;
    }
    m_layoutPending = true;
    // Every way out of here names a list screen, and a list opens at its top,
    // not at the page the last results were left at.
    m_listTop = 1;
    // The runs booked in this call are kept with the season.
    SaveSeason(SeasonPoint::InRace);

    if (i <= race.m_racerCount)
        return;
    if (race.m_runNumber == 2) {
        for (int s = 1; s <= race.m_racerCount; ++s)
            m_ranking[s] = race.m_field[s];
        RankResults();
        // Only a player who finished can have won: when every run failed,
        // the first of the list is a non-finisher like the rest.
        const bool playerWon = race.m_racerCount >= 1 && m_ranking[1].m_isPlayer &&
                               m_ranking[1].m_time < kNoTime;
        m_screen = playerWon ? "RACE_VICTORY" : "RACE_FINISHED";
    } else {
        m_screen = "FIRST_RUN_FINISHED";
    }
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

// The ten-row list shared by the three result screens; `podium` colours the
// first three rows of the first page apart from the rest.
void CTovrelDoc::LayoutResultList(bool podium)
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    const CRace& race = m_race;
    for (int s = 1; s <= race.m_racerCount; ++s)
        m_ranking[s] = race.m_field[s];
    RankResults();
    const int32_t leaderTime = m_ranking[1].m_time;

    // Start numbers stay the racers' own through both runs of a race.
    NoteOwnRun();
    int own = 0;
    for (int p = 1; p <= race.m_racerCount && own == 0; ++p) {
        const CRacer& racer = m_ranking[p];
        if (m_ownStart != 0 && racer.m_isPlayer && racer.m_startNumber == m_ownStart &&
            racer.m_runsDone == race.m_runNumber)
            own = p;
    }
    OpenListOnOwnPage(own);

    ConfigureBanner(m_boxes[1]);
    for (int j = 0; j < 10; ++j) {
        const int p = m_listTop + j;
        if (p < 1 || p > race.m_racerCount)
            continue;
        const CRacer& racer = m_ranking[p];
        if (racer.m_runsDone != race.m_runNumber)
            continue;
        if (j > 0 && racer.m_firstName.empty() && racer.m_surname.empty())
            continue;

        std::string time;
        if (racer.m_time >= kNoTime)
            time = "DNF";
        else if (p == 1)
            time = CRace::FormatTime(leaderTime);
        else
            time = "+" + CRace::FormatTime(racer.m_time - leaderTime);

        const bool onPodium = podium && m_listTop == 1 && j < 3;
        const float blue = !podium || onPodium ? 0.4f : 0.6f;
        const float y = 13 - 2.5f * j;
        Configure(m_boxes[10 + 5 * j], -20, y, 3, 2, 0, 0.8f, blue, std::to_string(p), Look::Label);
        Configure(m_boxes[11 + 5 * j], -16, y, 25, 2, 0, 0.8f, blue, DisplayName(racer), Look::Label);
        Configure(m_boxes[12 + 5 * j], 10, y, 5, 2, 0, 0.8f, blue, time, Look::Label);
        for (int k = 10; k <= 12; ++k) {
            if (p == own)
                HighlightOwnRow(m_boxes[k + 5 * j]);
            else if (racer.m_isPlayer)
                m_boxes[k + 5 * j].SetTextColor(0, 0, 1);
        }
    }
    ConfigurePageButtons(m_boxes[60], m_boxes[61], 16, 13, -8.5f);
}

void CTovrelDoc::LayoutRaceResults()
{
    // First shown after a player's run: the season keeps its result.
    SaveSeason(SeasonPoint::InRace);
    LayoutResultList(false);
    Configure(m_boxes[91], -10, -16, 20, 4, 0.7f, 0, 0.7f, "Continue Race", Look::Button);
    LayoutReplayButton();
}

void CTovrelDoc::HandleRaceResults()
{
    if (IsClicked(m_boxes[91])) {
        m_screen = "*RACE*";
        m_layoutPending = true;
    }
    PageList(60, 61, ListedCount(m_race));
    HandleReplayButton();
}

void CTovrelDoc::LayoutFirstRunFinished()
{
    LayoutResultList(true);
    Configure(m_boxes[90], -17, -16, 15, 4, 0.7f, 0, 0.7f, "Quit Race", Look::Button);
    Configure(m_boxes[91], 2, -16, 15, 4, 0.7f, 0, 0.7f, "Second Run", Look::Button);
    LayoutReplayButton();
}

void CTovrelDoc::HandleFirstRunFinished()
{
    if (IsClicked(m_boxes[90]))
        AbandonRace();
    if (IsClicked(m_boxes[91])) {
        // With no finisher nobody qualifies for a second run: the race ends
        // here, on the final list of the first run where everyone is "DNF",
        // instead of on a start list with nobody in it.
        const bool anyFinisher = m_race.m_racerCount >= 1 && m_ranking[1].m_time < kNoTime;
        if (anyFinisher) {
            StartSecondRun();
            m_previewOffset = 20;
            m_screen = "RACE_INFO";
        } else {
            m_screen = "RACE_FINISHED";
            m_listTop = 1;
        }
        m_layoutPending = true;
    }
    PageList(60, 61, ListedCount(m_race));
    HandleReplayButton();
}

void CTovrelDoc::LayoutRaceFinished()
{
    LayoutResultList(true);
    Configure(m_boxes[91], -10, -16, 20, 4, 0.7f, 0, 0.7f,
              m_race.m_mode == 2 ? "Back to Main Menu" : "Continue World Cup", Look::Button);
    LayoutReplayButton();
}

void CTovrelDoc::HandleRaceFinished()
{
    if (IsClicked(m_boxes[91])) {
        if (m_race.m_mode == 2)
            m_screen = "MAIN";
        else
            FinishCupRace();
        m_layoutPending = true;
    }
    PageList(60, 61, ListedCount(m_race));
    HandleReplayButton();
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
