/*
 * Lays out and handles the screens of a season: the standings, the result list of one race, and
 * the overall table of places race by race. Each Layout fills numbered boxes from the document,
 * and each Handle turns presses on those boxes into document changes and a move to another screen.
 * The screens share the document's m_listTop, the place shown in the first row of the page, while
 * m_courseChoice carries the race picked on the standings to its result list. Places, races and
 * entries count from 1, so 0 can stand for "none".
 */
#include <string>

#include "screens/Standings.h"
#include "files/Translate.h"

#include "screens/Screens.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

// The race buttons of the standings screens, one per race of the season.
struct RaceButtonPlace {
    // Marked with N_ for the translators and passed through _() only when shown, so the table
    // itself holds the untranslated text.
    const char* text;
    float x, y;
};
// Race r is entry r - 1. The order matters, because the result list takes its title from the same
// table.
const RaceButtonPlace kRaceButtons[kCupRaces] = {
    {N_("1st Race"), -29, 13}, {N_("2nd Race"), -29, 8}, {N_("3rd Race"), -29, 3}, {N_("4th Race"), -29, -2},
    {N_("5th Race"), -29, -7}, {N_("6th Race"), 21, 13}, {N_("7th Race"), 21, 8},  {N_("8th Race"), 21, 3},
    {N_("9th Race"), 21, -2},  {N_("10th Race"), 21, -7},
};

// Two empty names give a single space, not an empty string, so a caller looking for an unused row
// must test the names themselves.
std::string DisplayName(const CRacer& racer) { return racer.m_firstName + " " + racer.m_surname; }

// The place in the season's field (standings order) of the player whose row
// the lists open on; 0 when there is none.
int OwnPlace(const CRace& race, int ownEntrant)
{
    // An own entrant of 0 means none, and the loop then never starts. The second bound keeps p
    // inside m_field whatever the racer count says.
    for (int p = 1; p <= race.m_racerCount && p < kFieldSize && ownEntrant != 0; ++p) {
        if (race.m_field[p].m_isPlayer && race.m_field[p].m_entrant == ownEntrant)
            return p;
    }
    // No row has place 0, so callers comparing p with this result highlight nothing.
    return 0;
}

// Back from a season table: to the standings between races, to the final
// standings once the tenth race is recorded.
const char* SeasonScreen(const CWorldCup& cup)
{
    // m_currentRace is the race still to be run: 10 before the last race gives the standings
    // between races, 11 after it gives the final ones.
    return cup.m_currentRace <= kCupRaces ? "WORLD_CUP_MAIN" : "WORLD_CUP_FINISHED";
}

} // namespace

// The standings between races and after the season: the field in points
// order, the buttons of the races already run and the overall table.
void CStandingsScreen::LayoutStandings(bool finished)
{
    // Rows skipped further down are never configured, so they depend on this reset to come out
    // blank.
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();
    // Sorting comes before OwnPlace, whose result is an index into the sorted field.
    m_doc.SortByCupPoints();

    const CRace& race = m_doc.m_race;
    const int own = OwnPlace(race, m_doc.m_ownEntrant);
    OpenListOnOwnPage(own);
    // Read only after OpenListOnOwnPage, which may move the page to the player's row.
    const int listTop = m_doc.m_listTop;
    ConfigureBanner(m_boxes[kBanner]);
    for (int j = 0; j < 10; ++j) {
        const int p = listTop + j;
        // The last page may be partly filled: with 14 racers and a list top of 11, rows 0 to 3
        // show places 11 to 14 and the others are skipped.
        if (p < 1 || p > race.m_racerCount)
            continue;
        const CRacer& racer = race.m_field[p];
        if (racer.m_firstName.empty() && racer.m_surname.empty())
            continue;
        float y = 11 - 2.5f * j;
        float height = 2;
        float blue = finished ? 0.6f : 0.4f;
        Look look = Look::Label;
        // Place 1 only, and only in the final standings. Its row moves up from 11 to 13 and grows
        // by one unit, while the second row stays at 8.5.
        const bool champion = finished && listTop == 1 && j == 0;
        if (champion) {
            y = 13;
            height = 3;
            blue = 0.4f;
        }
        Configure(m_boxes[PlaceCell(j)], -20, y, 3, height, 0, 0.8f, blue, std::to_string(p), look);
        Configure(m_boxes[NameCell(j)], -16, y, 25, height, 0, 0.8f, blue, DisplayName(racer), look);
        Configure(m_boxes[PointsCell(j)], 10, y, 5, height, 0, 0.8f, blue, std::to_string(racer.m_cupPoints), look);
        // Relies on the three cells of a row having consecutive numbers, such as 20 to 22 for row
        // 2. The own row is tested first, so the blue text goes to the other players only.
        for (int k = PlaceCell(j); k <= PointsCell(j); ++k) {
            m_boxes[k].m_shadow = champion;
            if (p == own)
                HighlightOwnRow(m_boxes[k]);
            else if (racer.m_isPlayer)
                m_boxes[k].SetTextColor(0, 0, 1);
        }
    }

    const int current = m_doc.m_worldCup.m_currentRace;
    for (int r = 1; r <= kCupRaces; ++r) {
        const RaceButtonPlace& button = kRaceButtons[r - 1];
        CMessageBox& box = m_boxes[RaceButton(r)];
        Configure(box, button.x, button.y, 7, 3, 0.9f, 0, 0.9f, _(button.text), Look::Button);
        // Race r has a result once the current race is past it: at race 4, buttons 1 to 3 can be
        // used.
        ConfigureUsable(box, current > r);
    }
    Configure(m_boxes[kOverallFirstHalf], -29, -13, 7, 4, 0.9f, 0, 0.9f, _("Overall"), Look::Button);
    ConfigureUsable(m_boxes[kOverallFirstHalf], current > 1);
    Configure(m_boxes[kOverallSecondHalf], 21, -13, 7, 4, 0.9f, 0, 0.9f, _("Overall"), Look::Button);
    // The second half has something to show once race 6 is recorded, which makes the current race
    // 7.
    ConfigureUsable(m_boxes[kOverallSecondHalf], current > 6);

    ConfigurePageButtons(m_boxes[kPageUp], m_boxes[kPageDown], 16, 11, -10.5f);
}

// The race and overall buttons and the paging, the same on both standings
// screens.
void CStandingsScreen::HandleStandingsButtons()
{
    for (int r = 1; r <= kCupRaces; ++r) {
        if (IsClicked(RaceButton(r))) {
            // The result list reads its race from here. The Time Run screen keeps a widget number
            // in the same field, so it is set on every press.
            m_doc.m_courseChoice = r;
            Go("WORLD_CUP_INFO");
            m_doc.m_listTop = 1;
        }
    }
    if (IsClicked(kOverallFirstHalf))
        m_screens.Get<CWorldCupOverallScreen>().Open(1);
    if (IsClicked(kOverallSecondHalf))
        m_screens.Get<CWorldCupOverallScreen>().Open(2);
    PageList(kPageUp, kPageDown, m_doc.m_race.m_racerCount);
}

void CWorldCupMainScreen::Layout()
{
    // Must come first: it resets all the boxes and would wipe buttons configured before it.
    LayoutStandings(false);
    Configure(m_boxes[kQuitWorldCup], -17, -16, 15, 4, 0.7f, 0, 0.7f, _("Quit World Cup"), Look::Button);
    Configure(m_boxes[kStartNextRace], 2, -16, 15, 4, 0.7f, 0, 0.7f, _("Start Next Race"), Look::Button);
}

void CWorldCupMainScreen::Handle()
{
    if (IsClicked(kQuitWorldCup)) {
        // The season is abandoned; "Start World Cup" begins a new one.
        m_doc.DeleteSeason();
        Go("MAIN");
    }
    if (IsClicked(kStartNextRace)) {
        m_doc.StartRace();
        m_doc.m_listTop = 1;
        m_doc.m_previewOffset = 20;
        Go("RACE_INFO");
    }
    HandleStandingsButtons();
}

void CWorldCupFinishedScreen::Layout()
{
    LayoutStandings(true);
    Configure(m_boxes[kBackToMain], -10, -16, 20, 4, 0.7f, 0, 0.7f, _("Back to Main Menu"), Look::Button);
}

void CWorldCupFinishedScreen::Handle()
{
    // Unlike "Quit World Cup", leaving from here does not delete the season.
    if (IsClicked(kBackToMain))
        Go("MAIN");
    HandleStandingsButtons();
}

void CWorldCupInfoScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    ConfigureBanner(m_boxes[kBanner]);
    const int k = m_doc.m_courseChoice;
    // Guards the index into m_races. With no valid race chosen, only the banner, the page buttons
    // and the way back are laid out.
    if (k >= 1 && k <= kCupRaces) {
        const CCupRace& result = m_doc.m_worldCup.m_races[k];
        const int ownEntrant = m_doc.m_ownEntrant;
        int own = 0;
        // Searches this race's own entries, not the season's field, since the player's place here
        // can differ from the one in the standings.
        for (int p = 1; p <= result.m_entryCount && p <= kCupEntries && ownEntrant != 0 && own == 0; ++p) {
            if (result.m_entries[p].m_isPlayer && result.m_entries[p].m_entrant == ownEntrant)
                own = p;
        }
        OpenListOnOwnPage(own);
        const int listTop = m_doc.m_listTop;
        // Under the title: which race this was, and where.
        // TRANSLATORS: a race of the season and its venue: "3rd Race: Wengen, Switzerland".
        Configure(m_boxes[kTitle], -16, 15.8f, 31, 2, 0, 0.5f, 1,
                  tovrel::FormatText(_("%s: %s"), {_(kRaceButtons[k - 1].text), ShownVenueName(result.m_venue)}),
                  Look::Label);
        for (int j = 0; j < 10; ++j) {
            const int p = listTop + j;
            if (p < 1 || p > kCupEntries)
                continue;
            const CCupEntry& entry = result.m_entries[p];
            // The first row of a page is laid out even without a name, so the page still shows a
            // place number.
            if (j > 0 && entry.m_fullName.empty())
                continue;
            // Sets off the first three places, which occur only on the page starting at 1.
            const float blue = listTop == 1 && j < 3 ? 0.4f : 0.6f;
            const float y = 13 - 2.5f * j;
            Configure(m_boxes[PlaceCell(j)], -20, y, 3, 2, 0, 0.8f, blue, std::to_string(p), Look::Label);
            Configure(m_boxes[NameCell(j)], -16, y, 25, 2, 0, 0.8f, blue, entry.m_fullName, Look::Label);
            // The stored result holds the untranslated "DNF", so it is compared as it stands and
            // translated only for display.
            Configure(m_boxes[TimeCell(j)], 10, y, 5, 2, 0, 0.8f, blue, entry.m_timeText == "DNF" ? _("DNF") : entry.m_timeText, Look::Label);
            for (int w = PlaceCell(j); w <= TimeCell(j); ++w) {
                if (p == own)
                    HighlightOwnRow(m_boxes[w]);
                else if (entry.m_isPlayer)
                    m_boxes[w].SetTextColor(0, 0, 1);
            }
        }
    }
    ConfigurePageButtons(m_boxes[kPageUp], m_boxes[kPageDown], 16, 13, -8.5f);
    Configure(m_boxes[kBack], -10, -16, 20, 4, 0.7f, 0, 0.7f, _("Back to World Cup"), Look::Button);
}

void CWorldCupInfoScreen::Handle()
{
    if (IsClicked(kBack))
        Go(SeasonScreen(m_doc.m_worldCup));
    const int k = m_doc.m_courseChoice;
    // Repeats the range check of Layout, so an invalid choice gives an empty list instead of
    // reading outside m_races.
    PageList(kPageUp, kPageDown, k >= 1 && k <= kCupRaces ? m_doc.m_worldCup.m_races[k].m_entryCount : 0);
}

void CWorldCupOverallScreen::Open(int half)
{
    // Layout chooses its columns by this value, so it has to be set by the time the screen is laid
    // out.
    m_half = half;
    Go(Name());
    m_doc.m_listTop = 1;
}

void CWorldCupOverallScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    const CRace& race = m_doc.m_race;
    const bool firstHalf = m_half == 1;
    // Column c shows race firstRace + c: 1 to 5 for the first half, 6 to 10 for the second.
    const int firstRace = firstHalf ? 1 : 6;
    const float columnX[kRaceColumns] = {3, 7, 11, 15, 19};
    // The field is not sorted here. It is used in the order left by the standings, whose buttons
    // open this table.
    const int own = OwnPlace(race, m_doc.m_ownEntrant);
    OpenListOnOwnPage(own);
    const int listTop = m_doc.m_listTop;

    ConfigureBanner(m_boxes[kBanner]);
    // TRANSLATORS: the heading of the place column, 3 units wide: 4 letters at most.
    Configure(m_boxes[kPlaceHeading], -27, 13, 3, 2, 0, 0.8f, 0.4f, _("Pos"), Look::Label);
    Configure(m_boxes[kNameHeading], -23, 13, 25, 2, 0, 0.8f, 0.4f, _("Name and Surname"), Look::Label);
    for (int c = 0; c < kRaceColumns; ++c) {
        Configure(m_boxes[kRaceHeadingFirst + c], columnX[c], 13, 3, 2, 0, 0.8f, 0.4f,
                  // TRANSLATORS: the heading of a race's column in the overall standings, 3 units wide: a letter and the race number.
                  tovrel::FormatText(_("R%d"), {std::to_string(firstRace + c)}), Look::Label);
    }
    for (int j = 0; j < 10; ++j) {
        const int p = listTop + j;
        if (p < 1 || p > race.m_racerCount)
            continue;
        const CRacer& racer = race.m_field[p];
        const float y = 10.5f - 2.5f * j;
        Configure(m_boxes[PlaceCell(j)], -27, y, 3, 2, 0, 0.8f, 0.6f, std::to_string(p), Look::Label);
        Configure(m_boxes[NameCell(j)], -23, y, 25, 2, 0, 0.8f, 0.6f, DisplayName(racer), Look::Label);
        for (int c = 0; c < kRaceColumns; ++c) {
            // Looked up by entrant, because p is the racer's place in the season and says nothing
            // about a single race. The last cell, row 9 and column 4, is box 90, just below the
            // buttons that start at 93.
            Configure(m_boxes[RaceCell(j, c)], columnX[c], y, 3, 2, 0, 0.8f, 0.6f,
                      m_doc.CupPlaceText(racer.m_entrant, firstRace + c), Look::Label);
        }
        if (p == own) {
            for (int w = PlaceCell(j); w <= RaceCell(j, kRaceColumns - 1); ++w)
                HighlightOwnRow(m_boxes[w]);
        }
    }

    Configure(m_boxes[kFirstHalf], -25, -16, 10, 3, 0.9f, 0, 0.9f, _("First 5 Races"), Look::Button);
    ConfigureUsable(m_boxes[kFirstHalf], !firstHalf);
    Configure(m_boxes[kSecondHalf], 15, -16, 10, 3, 0.9f, 0, 0.9f, _("Last 5 Races"), Look::Button);
    // Usable only while the first half is shown and race 6 has been recorded.
    ConfigureUsable(m_boxes[kSecondHalf], firstHalf && m_doc.m_worldCup.m_currentRace > 6);
    // Both halves' buttons keep their bevel when they cannot be used.
    m_boxes[kFirstHalf].m_flat = false;
    m_boxes[kSecondHalf].m_flat = false;
    Configure(m_boxes[kBack], -10, -16, 20, 4, 0.7f, 0, 0.7f, _("Back to World Cup"), Look::Button);
    ConfigurePageButtons(m_boxes[kPageUp], m_boxes[kPageDown], 23, 13, -11);
}

void CWorldCupOverallScreen::Handle()
{
    // The other half of the table on the page the player was reading.
    if (IsClicked(kFirstHalf)) {
        // m_listTop stays as it is, and m_pagedList names this screen, so the new layout keeps the
        // page instead of opening on the player's own row.
        m_half = 1;
        LayOutAgain();
        m_doc.m_pagedList = m_doc.m_screen;
    }
    if (IsClicked(kSecondHalf)) {
        m_half = 2;
        LayOutAgain();
        m_doc.m_pagedList = m_doc.m_screen;
    }
    if (IsClicked(kBack)) {
        Go(SeasonScreen(m_doc.m_worldCup));
        m_doc.m_listTop = 1;
    }
    PageList(kPageUp, kPageDown, m_doc.m_race.m_racerCount);
}
