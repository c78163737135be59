#include <string>

#include "files/Settings.h"
#include "modes/Roster.h"
#include "race/GameRandom.h"
#include "ui/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

// The eight player rows of the Single Race and World Cup screens, top row
// first: the widget numbers of "clear" (the name field is the next number,
// the start groups the two after it) and the row's height.
struct PlayerRow {
    int clear;
    float y;
};
const PlayerRow kPlayerRows[8] = {
    {30, 6.5f}, {40, 4.0f}, {50, 1.5f}, {60, -1.0f}, {70, -3.5f}, {80, -6.0f}, {85, -8.5f}, {75, -11.0f},
};

constexpr int kShort = 11;
constexpr int kMedium = 12;
constexpr int kFull = 13;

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

// The race length and the player rows, shared by the Single Race screen and
// the World Cup screen; only the Single Race has the start-group columns,
// and its rows sit further left to make room for them.
void CTovrelDoc::LayoutPlayerRows(bool startGroups)
{
    Configure(m_boxes[10], -21, 13, 15, 2, 0, 0.8f, 0.4f, "Race length:", Look::Label);
    Configure(m_boxes[kShort], -3, 13, 7, 2, 0, 0.8f, 0.6f, "Short", Look::Choice);
    Configure(m_boxes[kMedium], 5, 13, 7, 2, 0, 0.8f, 0.6f, "Medium", Look::Choice);
    Configure(m_boxes[kFull], 13, 13, 7, 2, 0, 0.8f, 0.6f, "Full", Look::Choice);

    const float nameX = startGroups ? -17.0f : -11.0f;
    Configure(m_boxes[20], nameX, 9, 25, 2, 0, 0.8f, 0.4f, "Name and Surname", Look::Label);
    for (const PlayerRow& row : kPlayerRows) {
        Configure(m_boxes[row.clear], nameX - 6, row.y, 5, 2, 0, 0.8f, 0.6f, "clear", Look::Momentary);
        Configure(m_boxes[row.clear + 1], nameX, row.y, 25, 2, 0, 0.8f, 0.6f, "", Look::TextEntry);
        if (startGroups) {
            Configure(m_boxes[row.clear + 2], 9, row.y, 7, 2, 0, 0.8f, 0.6f, "Top 15", Look::Choice);
            Configure(m_boxes[row.clear + 3], 17, row.y, 7, 2, 0, 0.8f, 0.6f, "16 to 25", Look::Choice);
        }
    }

    // The names typed for the last race or season of this mode.
    GameSettings settings = LoadPlayerSettings();
    const std::string* kept = startGroups ? settings.singleRaceNames : settings.worldCupNames;
    for (int row = 0; row < 8; ++row)
        m_boxes[kPlayerRows[row].clear + 1].m_text = kept[row];

    if (m_option == 0) {
        m_boxes[kMedium].m_pressed = true;
        m_option = kMedium;
    }
    for (int& group : m_startGroups)
        group = 0;
}

// The player rows' names as they start a race or season, for the next visit.
void CTovrelDoc::KeepPlayerNames(bool startGroups)
{
    std::string typed[8];
    for (int row = 0; row < 8; ++row)
        typed[row] = TypedText(m_boxes[kPlayerRows[row].clear + 1]);
    UpdatePlayerSetting([&typed, startGroups](GameSettings& settings) {
        std::string* kept = startGroups ? settings.singleRaceNames : settings.worldCupNames;
        for (int row = 0; row < 8; ++row)
            kept[row] = typed[row];
    });
}

void CTovrelDoc::HandlePlayerRows(bool startGroups)
{
    HandleChoiceGroup(kShort, 3, m_option);

    // One name is edited at a time: the first field found being edited ends
    // the editing of every other, so a click below it does not take over.
    for (const PlayerRow& row : kPlayerRows) {
        if (!IsClicked(m_boxes[row.clear + 1]))
            continue;
        for (const PlayerRow& other : kPlayerRows) {
            CMessageBox& field = m_boxes[other.clear + 1];
            if (other.clear == row.clear || !field.m_pressed)
                continue;
            field.m_pressed = false;
            if (!field.m_text.empty() && field.m_text.back() == '|')
                field.m_text.pop_back();
        }
    }

    // A row's start group goes to the choice clicked last, or to none when
    // the chosen one is clicked again.
    if (startGroups) {
        for (int row = 0; row < 8; ++row)
            HandleChoiceGroup(kPlayerRows[row].clear + 2, 2, m_startGroups[row], true);
    }

    for (const PlayerRow& row : kPlayerRows) {
        if (!IsClicked(m_boxes[row.clear]))
            continue;
        m_boxes[row.clear + 1].m_text.clear();
        m_boxes[row.clear + 1].m_pressed = false;
        if (startGroups) {
            m_boxes[row.clear + 2].m_pressed = false;
            m_boxes[row.clear + 3].m_pressed = false;
        }
    }
}

void CTovrelDoc::LayoutSingleRace()
{
    ResetBoxes();
    m_askNoPlayer = false;
    if (!m_musicOn)
        StartMusic();

    ConfigureBanner(m_boxes[1]);
    LayoutPlayerRows(true);
    Configure(m_boxes[22], 9, 9, 15, 2, 0, 0.8f, 0.4f, "Starting number", Look::Label);
    Configure(m_boxes[90], -17, -16, 15, 4, 0.7f, 0, 0.7f, "Quit Single Race", Look::Button);
    Configure(m_boxes[91], 2, -16, 15, 4, 0.7f, 0, 0.7f, "Start Race", Look::Button);
}

void CTovrelDoc::HandleSingleRace()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "MAIN";
        m_layoutPending = true;
    }
    // A race without a player is a thing to watch, but seldom what a
    // player who forgot his name meant: "Start Race" asks first.
    bool start = false;
    if (m_askNoPlayer) {
        const bool yes = IsClicked(m_boxes[kNoPlayerYes]);
        if (yes || IsClicked(m_boxes[kNoPlayerNo])) {
            ShowNoPlayerQuestion(false);
            start = yes;
        }
    } else if (IsClicked(m_boxes[91])) {
        m_boxes[91].m_pressed = false;
        bool named = false;
        for (const PlayerRow& row : kPlayerRows)
            named = named || !TypedText(m_boxes[row.clear + 1]).empty();
        if (named)
            start = true;
        else
            ShowNoPlayerQuestion(true);
    }
    if (start) {
        KeepPlayerNames(true);
        StartRace();
        m_previewOffset = 20;
        m_screen = "RACE_INFO";
        m_layoutPending = true;
    }
    HandlePlayerRows(true);
}

void CTovrelDoc::ShowNoPlayerQuestion(bool shown)
{
    m_askNoPlayer = shown;
    if (!shown) {
        for (int k : {kNoPlayerQuestion, kNoPlayerYes, kNoPlayerNo})
            m_boxes[k] = CMessageBox();
        m_focusWanted = 91;
        return;
    }
    // Over the player rows, above everything else on the screen.
    Configure(m_boxes[kNoPlayerQuestion], -20, -1, 40, 3, 0, 0.3f, 0.6f,
              "No player entered. Watch the computer racers?", Look::Label, 20);
    Configure(m_boxes[kNoPlayerYes], -12, -4.5f, 10, 3, 0.7f, 0, 0.7f, "Yes", Look::Button, 20);
    Configure(m_boxes[kNoPlayerNo], 2, -4.5f, 10, 3, 0.7f, 0, 0.7f, "No", Look::Button, 20);
    m_focusWanted = kNoPlayerYes;
}

void CTovrelDoc::StartRace()
{
    CRace& race = m_race;
    const bool worldCup = race.m_mode == 3;

    // 1 Short, 2 Medium, 3 Full: the season's length in a World Cup, the
    // pressed choice of the Single Race screen otherwise.
    int length = 2;
    if (worldCup) {
        length = m_worldCup.m_raceLength;
    } else {
        for (int k = kShort; k <= kFull; ++k) {
            if (m_boxes[k].m_pressed)
                length = k - kShort + 1;
        }
    }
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
        race.m_mode = 2;
        const int n = LoadRoster();
        race.m_racerCount = AddPlayers(n + 1) - 1;
    }

    for (int i = 1; i <= race.m_racerCount; ++i) {
        race.m_field[i].m_runsDone = 0;
        race.m_field[i].m_time = 0;
    }

    race.m_runNumber = 1;
    race.PrepareRace();
    m_listTop = 1;
    m_ownStart = 0;  // nobody has skied this race yet
    SetStartOrder();
    if (worldCup)
        SaveSeason(SeasonPoint::InRace);
}

void CTovrelDoc::SetStartOrder()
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
            const int clear = kPlayerRows[k].clear;
            if (m_boxes[clear + 2].m_pressed) {
                race.m_field[s].m_startNumber = randomPart() - 10000;
                race.m_field[15 - k].m_startNumber += 5000;
            }
            if (m_boxes[clear + 3].m_pressed) {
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

void CTovrelDoc::LayoutRaceInfo()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    const CRace& race = m_race;
    ConfigureBanner(m_boxes[1]);
    for (int j = 0; j < 10; ++j) {
        const int p = m_listTop + j;
        const bool inField = p >= 1 && p <= race.m_racerCount;
        // Row 0 is always shown; past the end of an empty field it shows no
        // name rather than whatever an earlier race left in the slot.
        const CRacer empty;
        const CRacer& racer = inField ? race.m_field[p] : empty;
        if (j > 0 && (!inField || (racer.m_firstName.empty() && racer.m_surname.empty())))
            continue;
        const float y = 13 - 2.5f * j;
        CMessageBox& number = m_boxes[10 + 5 * j];
        CMessageBox& name = m_boxes[11 + 5 * j];
        Configure(number, -29, y, 3, 2, 0, 0.8f, 0.4f, std::to_string(p), Look::Label);
        Configure(name, -25, y, 25, 2, 0, 0.8f, 0.4f,
                  inField ? racer.m_firstName + " " + racer.m_surname : std::string(), Look::Label);
        if (racer.m_isPlayer) {
            number.SetTextColor(0, 0, 1);
            name.SetTextColor(0, 0, 1);
        }
    }
    ConfigurePageButtons(m_boxes[60], m_boxes[61], 0.5f, 13, -8.5f);

    const bool worldCup = race.m_mode == 3;
    const std::string venue = ShownVenueName(race.m_venue);
    ConfigurePreviewPanel(m_boxes, race.m_gateCount, worldCup ? &venue : nullptr);

    Configure(m_boxes[90], -17, -16, 15, 4, 0.7f, 0, 0.7f,
              race.m_mode == 2 ? "Quit Single Race" : "Quit World Cup", Look::Button);
    Configure(m_boxes[91], 2, -16, 15, 4, 0.7f, 0, 0.7f, "Start Race", Look::Button);
}

void CTovrelDoc::HandleRaceInfo()
{
    if (IsClicked(m_boxes[90]))
        AbandonRace();
    if (IsClicked(m_boxes[91])) {
        m_screen = "*RACE*";
        m_layoutPending = true;
    }
    PageList(60, 61, m_race.m_racerCount);
    ScrollCoursePreview(75, 76);
}
