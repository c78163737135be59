/*
 * Lays out and answers the World Cup season screens: the standings between races and at the end,
 * the result of one race, and the overall table of places race by race. Each layout method fills
 * numbered boxes, and its handler tests clicks on the same numbers. A click does not draw
 * anything: it sets the screen or the half to show and marks a layout as pending. The lists share
 * m_listTop as their first visible place, and m_currentRace decides which races can be opened.
 */
#include <string>

#include "ui/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

// The race buttons of the standings screens, one per race of the season.
struct RaceButton {
    const char* text;
    float x, y;
};
// Listed in race order, since race r is looked up at index r - 1. The first five stand on the left
// edge, the rest on the right, and the text also heads the screen of that race's result.
const RaceButton kRaceButtons[kCupRaces] = {
    {"1st Race", -29, 13}, {"2nd Race", -29, 8}, {"3rd Race", -29, 3}, {"4th Race", -29, -2},
    {"5th Race", -29, -7}, {"6th Race", 21, 13}, {"7th Race", 21, 8},  {"8th Race", 21, 3},
    {"9th Race", 21, -2},  {"10th Race", 21, -7},
};
// Race r has box 70 + r - 1, so the tenth race uses 79 and ends just below the "Overall" buttons
// at 80 and 81.
constexpr int kFirstRaceButton = 70;
constexpr int kLeftOverall = 80;
constexpr int kRightOverall = 81;

std::string DisplayName(const CRacer& racer) { return racer.m_firstName + " " + racer.m_surname; }

// The place in the season's field (standings order) of the player whose row
// the lists open on; 0 when there is none.
int OwnPlace(const CRace& race, int ownEntrant)
{
    // An ownEntrant of 0 ends the loop before the first row. The entrant number is compared, not
    // the name, so a namesake is not taken for the player.
    for (int p = 1; p <= race.m_racerCount && p < kFieldSize && ownEntrant != 0; ++p) {
        if (race.m_field[p].m_isPlayer && race.m_field[p].m_entrant == ownEntrant)
            return p;
    }
    return 0;
}

} // namespace

// The standings between races and after the season: the field in points
// order, the buttons of the races already run and the overall table.
void CTovrelDoc::LayoutStandings(bool finished)
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();
    // StartRace leaves the field in start-number order, so it is sorted again on each layout. This
    // must come before OwnPlace, whose result is an index into the sorted field.
    SortByCupPoints();

    const CRace& race = m_race;
    const int own = OwnPlace(race, m_ownEntrant);
    OpenListOnOwnPage(own);
    ConfigureBanner(m_boxes[1]);
    for (int j = 0; j < 10; ++j) {
        // Row j shows place m_listTop + j in boxes 10 + 5j to 12 + 5j. With m_listTop at 11, row 3
        // is place 14 in boxes 25 to 27; the last row ends at 57, below the page buttons at 60 and
        // 61.
        const int p = m_listTop + j;
        if (p < 1 || p > race.m_racerCount)
            continue;
        const CRacer& racer = race.m_field[p];
        if (racer.m_firstName.empty() && racer.m_surname.empty())
            continue;
        float y = 11 - 2.5f * j;
        float height = 2;
        float blue = finished ? 0.6f : 0.4f;
        Look look = Look::Label;
        // Only place 1 on the first page of the final standings gets the taller row, which is also
        // moved up from 11 to 13 to clear the row below.
        const bool champion = finished && m_listTop == 1 && j == 0;
        if (champion) {
            y = 13;
            height = 3;
            blue = 0.4f;
        }
        Configure(m_boxes[10 + 5 * j], -20, y, 3, height, 0, 0.8f, blue, std::to_string(p), look);
        Configure(m_boxes[11 + 5 * j], -16, y, 25, height, 0, 0.8f, blue, DisplayName(racer), look);
        Configure(m_boxes[12 + 5 * j], 10, y, 5, height, 0, 0.8f, blue, std::to_string(racer.m_cupPoints),
                  look);
        for (int k = 10; k <= 12; ++k) {
            m_boxes[k + 5 * j].m_shadow = champion;
            if (p == own)
                HighlightOwnRow(m_boxes[k + 5 * j]);
            else if (racer.m_isPlayer)
                m_boxes[k + 5 * j].SetTextColor(0, 0, 1);
        }
    }

    // The number of the race still to come, so a race can be opened only when it is smaller: at 4,
    // the buttons of races 1 to 3 are usable.
    const int current = m_worldCup.m_currentRace;
    for (int r = 1; r <= kCupRaces; ++r) {
        const RaceButton& button = kRaceButtons[r - 1];
        CMessageBox& box = m_boxes[kFirstRaceButton + r - 1];
        Configure(box, button.x, button.y, 7, 3, 0.9f, 0, 0.9f, button.text, Look::Button);
        ConfigureUsable(box, current > r);
    }
    Configure(m_boxes[kLeftOverall], -29, -13, 7, 4, 0.9f, 0, 0.9f, "Overall", Look::Button);
    ConfigureUsable(m_boxes[kLeftOverall], current > 1);
    Configure(m_boxes[kRightOverall], 21, -13, 7, 4, 0.9f, 0, 0.9f, "Overall", Look::Button);
    // The second half opens once the sixth race has been run, when the number reaches 7.
    ConfigureUsable(m_boxes[kRightOverall], current > 6);

    ConfigurePageButtons(m_boxes[60], m_boxes[61], 16, 11, -10.5f);
}

// The race and overall buttons and the paging, the same on both standings
// screens.
void CTovrelDoc::HandleStandingsButtons()
{
    for (int r = 1; r <= kCupRaces; ++r) {
        if (IsClicked(m_boxes[kFirstRaceButton + r - 1])) {
            m_courseChoice = r;
            m_screen = "WORLD_CUP_INFO";
            // The list position is shared, and the page reached in the standings may lie beyond
            // the last entry of a race's list, so it starts over.
            m_listTop = 1;
            m_layoutPending = true;
        }
    }
    if (IsClicked(m_boxes[kLeftOverall])) {
        // Half 1 stands for races 1 to 5 and half 2 for races 6 to 10.
        m_overallHalf = 1;
        m_screen = "WORLD_CUP_OVERALL";
        m_listTop = 1;
        m_layoutPending = true;
    }
    if (IsClicked(m_boxes[kRightOverall])) {
        m_overallHalf = 2;
        m_screen = "WORLD_CUP_OVERALL";
        m_listTop = 1;
        m_layoutPending = true;
    }
    PageList(60, 61, m_race.m_racerCount);
}

void CTovrelDoc::LayoutWorldCupMain()
{
    LayoutStandings(false);
    // The two buttons are configured after LayoutStandings, because that call begins by resetting
    // the boxes.
    Configure(m_boxes[90], -17, -16, 15, 4, 0.7f, 0, 0.7f, "Quit World Cup", Look::Button);
    Configure(m_boxes[91], 2, -16, 15, 4, 0.7f, 0, 0.7f, "Start Next Race", Look::Button);
}

void CTovrelDoc::HandleWorldCupMain()
{
    if (IsClicked(m_boxes[90])) {
        // The season is abandoned; "Start World Cup" begins a new one.
        DeleteSeason();
        m_screen = "MAIN";
        m_layoutPending = true;
    }
    if (IsClicked(m_boxes[91])) {
        // Runs before the screen changes: it makes the course, draws the start order that
        // RACE_INFO lists, and saves the season as being in a race.
        StartRace();
        m_listTop = 1;
        m_previewOffset = 20;
        m_screen = "RACE_INFO";
        m_layoutPending = true;
    }
    HandleStandingsButtons();
}

void CTovrelDoc::LayoutWorldCupFinished()
{
    LayoutStandings(true);
    Configure(m_boxes[90], -10, -16, 20, 4, 0.7f, 0, 0.7f, "Back to Main Menu", Look::Button);
}

void CTovrelDoc::HandleWorldCupFinished()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "MAIN";
        m_layoutPending = true;
    }
    HandleStandingsButtons();
}

// Back from a season table: to the standings between races, to the final
// standings once the tenth race is recorded.
static const char* SeasonScreen(const CWorldCup& cup)
{
    // After the tenth race the number stands past kCupRaces, which selects the final standings; at
    // 10 there is still a race to run.
    return cup.m_currentRace <= kCupRaces ? "WORLD_CUP_MAIN" : "WORLD_CUP_FINISHED";
}

void CTovrelDoc::LayoutWorldCupInfo()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    ConfigureBanner(m_boxes[1]);
    const int k = m_courseChoice;
    // A choice outside the season leaves only the banner and the buttons, and m_races is not
    // indexed.
    if (k >= 1 && k <= kCupRaces) {
        const CCupRace& result = m_worldCup.m_races[k];
        int own = 0;
        // Bounded by the array size as well as the entry count, and ended by the first match
        // through own == 0.
        for (int p = 1; p <= result.m_entryCount && p <= kCupEntries && m_ownEntrant != 0 && own == 0; ++p) {
            if (result.m_entries[p].m_isPlayer && result.m_entries[p].m_entrant == m_ownEntrant)
                own = p;
        }
        OpenListOnOwnPage(own);
        // Under the title: which race this was, and where.
        Configure(m_boxes[2], -16, 15.8f, 31, 2, 0, 0.5f, 1,
                  std::string(kRaceButtons[k - 1].text) + ": " + ShownVenueName(result.m_venue), Look::Label);
        for (int j = 0; j < 10; ++j) {
            const int p = m_listTop + j;
            if (p < 1 || p > kCupEntries)
                continue;
            const CCupEntry& entry = result.m_entries[p];
            // Rows without a name are left out, except the top one, which is shown even when the
            // entry is empty.
            if (j > 0 && entry.m_fullName.empty())
                continue;
            // The first three places are set off by colour, on the first page only.
            const float blue = m_listTop == 1 && j < 3 ? 0.4f : 0.6f;
            const float y = 13 - 2.5f * j;
            Configure(m_boxes[10 + 5 * j], -20, y, 3, 2, 0, 0.8f, blue, std::to_string(p), Look::Label);
            Configure(m_boxes[11 + 5 * j], -16, y, 25, 2, 0, 0.8f, blue, entry.m_fullName, Look::Label);
            Configure(m_boxes[12 + 5 * j], 10, y, 5, 2, 0, 0.8f, blue, entry.m_timeText, Look::Label);
            for (int w = 10; w <= 12; ++w) {
                if (p == own)
                    HighlightOwnRow(m_boxes[w + 5 * j]);
                else if (entry.m_isPlayer)
                    m_boxes[w + 5 * j].SetTextColor(0, 0, 1);
            }
        }
    }
    ConfigurePageButtons(m_boxes[60], m_boxes[61], 16, 13, -8.5f);
    Configure(m_boxes[91], -10, -16, 20, 4, 0.7f, 0, 0.7f, "Back to World Cup", Look::Button);
}

void CTovrelDoc::HandleWorldCupInfo()
{
    if (IsClicked(m_boxes[91])) {
        m_screen = SeasonScreen(m_worldCup);
        m_layoutPending = true;
    }
    const int k = m_courseChoice;
    // Paging runs over the entries of the chosen race, not over the whole field; a choice out of
    // range counts as an empty list.
    PageList(60, 61, k >= 1 && k <= kCupRaces ? m_worldCup.m_races[k].m_entryCount : 0);
}

void CTovrelDoc::LayoutWorldCupOverall()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    const CRace& race = m_race;
    const bool firstHalf = m_overallHalf == 1;
    const int firstRace = firstHalf ? 1 : 6;
    const float columnX[5] = {3, 7, 11, 15, 19};
    // The field is read in the order it already has; this layout does not sort, and relies on the
    // standings having done so.
    const int own = OwnPlace(race, m_ownEntrant);
    OpenListOnOwnPage(own);

    ConfigureBanner(m_boxes[1]);
    Configure(m_boxes[4], -27, 13, 3, 2, 0, 0.8f, 0.4f, "Pos", Look::Label);
    Configure(m_boxes[5], -23, 13, 25, 2, 0, 0.8f, 0.4f, "Name and Surname", Look::Label);
    for (int c = 0; c < 5; ++c) {
        Configure(m_boxes[6 + c], columnX[c], 13, 3, 2, 0, 0.8f, 0.4f, "R" + std::to_string(firstRace + c),
                  Look::Label);
    }
    for (int j = 0; j < 10; ++j) {
        const int p = m_listTop + j;
        if (p < 1 || p > race.m_racerCount)
            continue;
        const CRacer& racer = race.m_field[p];
        const float y = 10.5f - 2.5f * j;
        // Each row takes eight numbers and uses seven: row 2 has 28 for the place, 29 for the name
        // and 30 to 34 for the races. The last row reaches 90, which is why the buttons here start
        // at 93 and paging uses 96 and 97 instead of 60 and 61.
        Configure(m_boxes[12 + 8 * j], -27, y, 3, 2, 0, 0.8f, 0.6f, std::to_string(p), Look::Label);
        Configure(m_boxes[13 + 8 * j], -23, y, 25, 2, 0, 0.8f, 0.6f, DisplayName(racer), Look::Label);
        for (int c = 0; c < 5; ++c) {
            Configure(m_boxes[14 + 8 * j + c], columnX[c], y, 3, 2, 0, 0.8f, 0.6f,
                      CupPlaceText(racer.m_entrant, firstRace + c), Look::Label);
        }
        if (p == own) {
            for (int w = 12; w <= 18; ++w)
                HighlightOwnRow(m_boxes[w + 8 * j]);
        }
    }

    Configure(m_boxes[93], -25, -16, 10, 3, 0.9f, 0, 0.9f, "First 5 Races", Look::Button);
    // The button of the half on show is disabled, and "Last 5 Races" also waits until the sixth
    // race has been run.
    ConfigureUsable(m_boxes[93], !firstHalf);
    Configure(m_boxes[94], 15, -16, 10, 3, 0.9f, 0, 0.9f, "Last 5 Races", Look::Button);
    ConfigureUsable(m_boxes[94], firstHalf && m_worldCup.m_currentRace > 6);
    // Both halves' buttons keep their bevel when they cannot be used.
    m_boxes[93].m_flat = false;
    m_boxes[94].m_flat = false;
    Configure(m_boxes[95], -10, -16, 20, 4, 0.7f, 0, 0.7f, "Back to World Cup", Look::Button);
    ConfigurePageButtons(m_boxes[96], m_boxes[97], 23, 13, -11);
}

void CTovrelDoc::HandleWorldCupOverall()
{
    // The other half of the table on the page the player was reading.
    if (IsClicked(m_boxes[93])) {
        m_overallHalf = 1;
        m_layoutPending = true;
        // Unlike the other buttons, this one leaves m_listTop alone, so the same places stay in
        // view.
        m_pagedList = m_screen;
    }
    if (IsClicked(m_boxes[94])) {
        m_overallHalf = 2;
        m_layoutPending = true;
        m_pagedList = m_screen;
    }
    if (IsClicked(m_boxes[95])) {
        m_screen = SeasonScreen(m_worldCup);
        m_listTop = 1;
        m_layoutPending = true;
    }
    PageList(96, 97, m_race.m_racerCount);
}

// One cell of the overall table: the racer's place in race r, "/" when he was
// not among the recorded 30 or did not finish, empty for a race not yet run.
// Racers are told apart by their number in the season's field, not by their
// name, so two racers called the same each see their own places.
std::string CTovrelDoc::CupPlaceText(int entrant, int race) const
{
    // The range is tested first, since m_races is indexed with the race number itself.
    if (race < 1 || race > kCupRaces || !m_worldCup.m_races[race].m_done)
        return std::string();
    const CCupRace& result = m_worldCup.m_races[race];
    // An entry's index is the place. A racer found in entry 4 gives "4", or "/" if his time text
    // is "DNF"; the same "/" follows the loop when he is not found.
    for (int i = 1; i <= result.m_entryCount && i <= kCupEntries; ++i) {
        const CCupEntry& entry = result.m_entries[i];
        if (entry.m_entrant == entrant)
            return entry.m_timeText != "DNF" ? std::to_string(i) : "/";
    }
    return "/";
}
