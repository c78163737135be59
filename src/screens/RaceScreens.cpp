#include "render/CoursePreview.h"
#include "files/Translate.h"
#include "screens/RaceScreens.h"

#include <string>

#include "screens/Screens.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

std::string DisplayName(const CRacer& racer) { return racer.m_firstName + " " + racer.m_surname; }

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

void CRaceInfoScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    const CRace& race = m_doc.m_race;
    ConfigureBanner(m_boxes[kBanner]);
    for (int j = 0; j < 10; ++j) {
        const int p = m_doc.m_listTop + j;
        const bool inField = p >= 1 && p <= race.m_racerCount;
        // Row 0 is always shown; past the end of an empty field it shows no
        // name rather than whatever an earlier race left in the slot.
        const CRacer empty;
        const CRacer& racer = inField ? race.m_field[p] : empty;
        if (j > 0 && (!inField || (racer.m_firstName.empty() && racer.m_surname.empty())))
            continue;
        const float y = 13 - 2.5f * j;
        CMessageBox& number = m_boxes[NumberCell(j)];
        CMessageBox& name = m_boxes[NameCell(j)];
        Configure(number, -29, y, 3, 2, 0, 0.8f, 0.4f, std::to_string(p), Look::Label);
        Configure(name, -25, y, 25, 2, 0, 0.8f, 0.4f, inField ? DisplayName(racer) : std::string(), Look::Label);
        if (racer.m_isPlayer) {
            number.SetTextColor(0, 0, 1);
            name.SetTextColor(0, 0, 1);
        }
    }
    ConfigurePageButtons(m_boxes[kPageUp], m_boxes[kPageDown], 0.5f, 13, -8.5f);

    const bool worldCup = race.m_mode == 3;
    const std::string venue = ShownVenueName(race.m_venue);
    ConfigurePreviewPanel(m_boxes, race.m_course.gateCount, worldCup ? &venue : nullptr);

    Configure(m_boxes[kQuit], -17, -16, 15, 4, 0.7f, 0, 0.7f,
              race.m_mode == 2 ? _("Quit Single Race") : _("Quit World Cup"), Look::Button);
    Configure(m_boxes[kStart], 2, -16, 15, 4, 0.7f, 0, 0.7f, _("Start Race"), Look::Button);
}

void CRaceInfoScreen::Handle()
{
    if (IsClicked(kQuit))
        m_doc.AbandonRace();
    if (IsClicked(kStart))
        Go("*RACE*");
    PageList(kPageUp, kPageDown, m_doc.m_race.m_racerCount);
    ScrollCoursePreview(kPreviewUp, kPreviewDown);
}

void CRaceInfoScreen::DrawOver()
{
    DrawCoursePreview(m_doc.m_race, m_doc.m_previewOffset);
}

void CResultListScreen::LayoutResultList(bool podium)
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    const CRace& race = m_doc.m_race;
    CRacer* ranking = m_doc.m_ranking;
    for (int s = 1; s <= race.m_racerCount; ++s)
        ranking[s] = race.m_field[s];
    m_doc.RankResults();
    const int32_t leaderTime = ranking[1].m_time;

    // Start numbers stay the racers' own through both runs of a race.
    m_doc.NoteOwnRun();
    int own = 0;
    for (int p = 1; p <= race.m_racerCount && own == 0; ++p) {
        const CRacer& racer = ranking[p];
        if (m_doc.m_ownStart != 0 && racer.m_isPlayer && racer.m_startNumber == m_doc.m_ownStart &&
            racer.m_runsDone == race.m_runNumber)
            own = p;
    }
    OpenListOnOwnPage(own);

    ConfigureBanner(m_boxes[kBanner]);
    const int listTop = m_doc.m_listTop;
    for (int j = 0; j < 10; ++j) {
        const int p = listTop + j;
        if (p < 1 || p > race.m_racerCount)
            continue;
        const CRacer& racer = ranking[p];
        if (racer.m_runsDone != race.m_runNumber)
            continue;
        if (j > 0 && racer.m_firstName.empty() && racer.m_surname.empty())
            continue;

        std::string time;
        if (racer.m_time >= kNoTime)
            // TRANSLATORS: a run that did not finish (or was disqualified), in the time column: 7 letters at most.
            time = _("DNF");
        else if (p == 1)
            time = CRace::FormatTime(leaderTime);
        else
            time = "+" + CRace::FormatTime(racer.m_time - leaderTime);

        const bool onPodium = podium && listTop == 1 && j < 3;
        const float blue = !podium || onPodium ? 0.4f : 0.6f;
        const float y = 13 - 2.5f * j;
        Configure(m_boxes[PlaceCell(j)], -20, y, 3, 2, 0, 0.8f, blue, std::to_string(p), Look::Label);
        Configure(m_boxes[NameCell(j)], -16, y, 25, 2, 0, 0.8f, blue, DisplayName(racer), Look::Label);
        Configure(m_boxes[TimeCell(j)], 10, y, 5, 2, 0, 0.8f, blue, time, Look::Label);
        for (int k = PlaceCell(j); k <= TimeCell(j); ++k) {
            if (p == own)
                HighlightOwnRow(m_boxes[k]);
            else if (racer.m_isPlayer)
                m_boxes[k].SetTextColor(0, 0, 1);
        }
    }
    ConfigurePageButtons(m_boxes[kPageUp], m_boxes[kPageDown], 16, 13, -8.5f);
}

void CResultListScreen::HandleResultList()
{
    PageList(kPageUp, kPageDown, ListedCount(m_doc.m_race));
    HandleReplayButton();
}

void CRaceResultsScreen::Layout()
{
    // First shown after a player's run: the season keeps its result.
    m_doc.SaveSeason(SeasonPoint::InRace);
    LayoutResultList(false);
    Configure(m_boxes[kContinue], -10, -16, 20, 4, 0.7f, 0, 0.7f, _("Continue Race"), Look::Button);
    LayoutReplayButton();
}

void CRaceResultsScreen::Handle()
{
    if (IsClicked(kContinue))
        Go("*RACE*");
    HandleResultList();
}

void CFirstRunFinishedScreen::Layout()
{
    LayoutResultList(true);
    Configure(m_boxes[kQuit], -17, -16, 15, 4, 0.7f, 0, 0.7f, _("Quit Race"), Look::Button);
    Configure(m_boxes[kSecondRun], 2, -16, 15, 4, 0.7f, 0, 0.7f, _("Second Run"), Look::Button);
    LayoutReplayButton();
}

void CFirstRunFinishedScreen::Handle()
{
    if (IsClicked(kQuit))
        m_doc.AbandonRace();
    if (IsClicked(kSecondRun)) {
        // With no finisher nobody qualifies for a second run: the race ends
        // here, on the final list of the first run where everyone is "DNF",
        // instead of on a start list with nobody in it.
        const bool anyFinisher = m_doc.m_race.m_racerCount >= 1 && m_doc.m_ranking[1].m_time < kNoTime;
        if (anyFinisher) {
            m_doc.StartSecondRun();
            m_doc.m_previewOffset = 20;
            Go("RACE_INFO");
        } else {
            m_doc.m_listTop = 1;
            Go("RACE_FINISHED");
        }
    }
    HandleResultList();
}

void CRaceFinishedScreen::Layout()
{
    LayoutResultList(true);
    Configure(m_boxes[kContinue], -10, -16, 20, 4, 0.7f, 0, 0.7f,
              m_doc.m_race.m_mode == 2 ? _("Back to Main Menu") : _("Continue World Cup"), Look::Button);
    LayoutReplayButton();
}

void CRaceFinishedScreen::Handle()
{
    if (IsClicked(kContinue)) {
        if (m_doc.m_race.m_mode == 2)
            Go("MAIN");
        else
            m_doc.FinishCupRace();  // names the standings or the champion's screen
    }
    HandleResultList();
}

void CRaceDispatch::Handle()
{
    // Nothing clicked on the screen left for the run stays pressed.
    for (CMessageBox& box : m_screens.ShownSet())
        box.Reset(m_doc.m_fontBase, m_doc.m_fontDC);
    m_doc.m_mouseDown = false;
    m_doc.m_steer = 0;

    switch (m_doc.RunField()) {
    case FieldRun::PlayerNext:
        Go("RACE_RESULTS");
        break;
    case FieldRun::FirstRunOver:
        Go("FIRST_RUN_FINISHED");
        break;
    case FieldRun::PlayerWon:
        Go("RACE_VICTORY");
        break;
    case FieldRun::RaceOver:
        Go("RACE_FINISHED");
        break;
    }
}
