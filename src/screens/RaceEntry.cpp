/*
 * Runs the two entry screens where up to eight player names and a race length are chosen before a
 * single race or a World Cup season starts. Both share the player rows: their Layout resets the
 * boxes and then has the rows laid out and filled with the names kept in the settings, and their
 * Handle ends by working on the same rows. What is typed and chosen lives in the boxes themselves
 * and is read from them only at the start, when the names are first kept for next time and then
 * handed to the document. The flag for shown start groups decides the columns and also which of
 * the two kept name lists is used.
 */
#include "screens/RaceEntry.h"
#include "files/Translate.h"

#include <string>

#include "files/Settings.h"
#include "screens/Screens.h"
#include "ui/WidgetLayout.h"

namespace {

// Each player row's "clear" and its height, top row first.
struct PlayerRow {
    int clear;
    float y;
};
// The button numbers follow no even step (80, 85, then 75), so they have to be looked up here and
// cannot be computed from the row. If kRowCount grows without a new line here, the compiler fills
// the extra rows with zeros and does not complain.
const PlayerRow kPlayerRows[CPlayerRowsScreen::kRowCount] = {
    {30, 6.5f}, {40, 4.0f}, {50, 1.5f}, {60, -1.0f}, {70, -3.5f}, {80, -6.0f}, {85, -8.5f}, {75, -11.0f},
};

} // namespace

int CPlayerRowsScreen::ClearButton(int row)
{
    return kPlayerRows[row].clear;
}

void CPlayerRowsScreen::LayoutPlayerRows()
{
    const bool startGroups = m_startGroupsShown;
    Configure(m_boxes[kLengthLabel], -21, 13, 15, 2, 0, 0.8f, 0.4f, _("Race length:"), Look::Label);
    Configure(m_boxes[kShort], -3, 13, 7, 2, 0, 0.8f, 0.6f, _("Short"), Look::Choice);
    Configure(m_boxes[kMedium], 5, 13, 7, 2, 0, 0.8f, 0.6f, _("Medium"), Look::Choice);
    Configure(m_boxes[kFull], 13, 13, 7, 2, 0, 0.8f, 0.6f, _("Full"), Look::Choice);

    // With start groups the row moves 6 units left to make room: a name field 25 wide from -17
    // ends at 8, just before "Top 15" at 9.
    const float nameX = startGroups ? -17.0f : -11.0f;
    Configure(m_boxes[kNameHeading], nameX, 9, 25, 2, 0, 0.8f, 0.4f, _("Name and Surname"), Look::Label);
    for (int row = 0; row < kRowCount; ++row) {
        const float y = kPlayerRows[row].y;
        Configure(m_boxes[ClearButton(row)], nameX - 6, y, 5, 2, 0, 0.8f, 0.6f, _("clear"), Look::Momentary);
        Configure(m_boxes[NameField(row)], nameX, y, 25, 2, 0, 0.8f, 0.6f, "", Look::TextEntry);
        if (startGroups) {
            Configure(m_boxes[TopFifteen(row)], 9, y, 7, 2, 0, 0.8f, 0.6f, _("Top 15"), Look::Choice);
            Configure(m_boxes[SixteenToTwentyFive(row)], 17, y, 7, 2, 0, 0.8f, 0.6f, _("16 to 25"), Look::Choice);
        }
    }

    // The names typed for the last race or season of this mode.
    GameSettings settings = LoadPlayerSettings();
    // Both lists are indexed up to kRowCount, so each needs at least that many entries in the
    // settings.
    const std::string* kept = startGroups ? settings.singleRaceNames : settings.worldCupNames;
    for (int row = 0; row < kRowCount; ++row)
        m_boxes[NameField(row)].m_text = kept[row];

    // The option holds the number of the pressed length button, and 0 means none chosen yet, as
    // the main menu leaves it. Medium is then both pressed and recorded, so that button and option
    // agree.
    if (m_doc.m_option == 0) {
        m_boxes[kMedium].m_pressed = true;
        m_doc.m_option = kMedium;
    }
    for (int& group : m_startGroups)
        group = 0;
}

PlayerNames CPlayerRowsScreen::TypedNames() const
{
    PlayerNames names;
    for (int row = 0; row < kRowCount; ++row)
        names[row] = TypedText(m_boxes[NameField(row)]);
    return names;
}

// Gives 1 for Short, 2 for Medium and 3 for Full, and 2 when none is pressed. It counts from
// kShort, so the three button numbers must stay consecutive and in this order.
int CPlayerRowsScreen::ChosenLength() const
{
    int length = 2;
    for (int k = kShort; k <= kFull; ++k) {
        if (m_boxes[k].m_pressed)
            length = k - kShort + 1;
    }
    return length;
}

void CPlayerRowsScreen::KeepPlayerNames()
{
    const PlayerNames typed = TypedNames();
    const bool startGroups = m_startGroupsShown;
    // Only the list of this mode is overwritten; the names kept for the other mode stay.
    UpdatePlayerSetting([&typed, startGroups](GameSettings& settings) {
        std::string* kept = startGroups ? settings.singleRaceNames : settings.worldCupNames;
        for (int row = 0; row < kRowCount; ++row)
            kept[row] = typed[row];
    });
}

void CPlayerRowsScreen::HandlePlayerRows()
{
    HandleChoiceGroup(kShort, 3, m_doc.m_option);

    // One name is edited at a time: the first field found being edited ends
    // the editing of every other, so a click below it does not take over.
    for (int row = 0; row < kRowCount; ++row) {
        if (!IsClicked(NameField(row)))
            continue;
        for (int other = 0; other < kRowCount; ++other) {
            CMessageBox& field = m_boxes[NameField(other)];
            if (other == row || !field.m_pressed)
                continue;
            field.m_pressed = false;
            // A field taken out of editing may still end in the '|' of the text cursor: "Ann|"
            // becomes "Ann", or the mark would stay in the name.
            if (!field.m_text.empty() && field.m_text.back() == '|')
                field.m_text.pop_back();
        }
    }

    // A row's start group goes to the choice clicked last, or to none when
    // the chosen one is clicked again.
    if (m_startGroupsShown) {
        for (int row = 0; row < kRowCount; ++row)
            HandleChoiceGroup(TopFifteen(row), 2, m_startGroups[row], true);
    }

    for (int row = 0; row < kRowCount; ++row) {
        if (!IsClicked(ClearButton(row)))
            continue;
        m_boxes[NameField(row)].m_text.clear();
        // Clearing also ends the editing of the field.
        m_boxes[NameField(row)].m_pressed = false;
        if (m_startGroupsShown) {
            m_boxes[TopFifteen(row)].m_pressed = false;
            m_boxes[SixteenToTwentyFive(row)].m_pressed = false;
        }
    }
}

void CSingleRaceScreen::Layout()
{
    ResetBoxes();
    // The reset has just removed the question's boxes. Were the flag left set, Handle would wait
    // for an answer to buttons that are gone and would not test "Start Race".
    m_askNoPlayer = false;
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    ConfigureBanner(m_boxes[kBanner]);
    LayoutPlayerRows();
    Configure(m_boxes[kStartHeading], 9, 9, 15, 2, 0, 0.8f, 0.4f, _("Starting number"), Look::Label);
    Configure(m_boxes[kQuit], -17, -16, 15, 4, 0.7f, 0, 0.7f, _("Quit Single Race"), Look::Button);
    Configure(m_boxes[kStart], 2, -16, 15, 4, 0.7f, 0, 0.7f, _("Start Race"), Look::Button);
}

int CSingleRaceScreen::Back() const
{
    // While the question is open, going back answers it with No instead of leaving the screen.
    if (m_askNoPlayer && Focusable(m_boxes, kNoPlayerNo))
        return kNoPlayerNo;
    return kQuit;
}

void CSingleRaceScreen::Handle()
{
    if (IsClicked(kQuit))
        Go("MAIN");
    // A race without a player is a thing to watch, but seldom what a
    // player who forgot his name meant: "Start Race" asks first.
    bool start = false;
    // While the question is open only its two answers are tested, not "Start Race". Yes starts the
    // race in this same pass; No just closes the question.
    if (m_askNoPlayer) {
        const bool yes = IsClicked(kNoPlayerYes);
        if (yes || IsClicked(kNoPlayerNo)) {
            ShowNoPlayerQuestion(false);
            start = yes;
        }
    } else if (IsClicked(kStart)) {
        m_boxes[kStart].m_pressed = false;
        bool named = false;
        for (const std::string& name : TypedNames())
            named = named || !name.empty();
        if (named)
            start = true;
        else
            ShowNoPlayerQuestion(true);
    }
    if (start) {
        KeepPlayerNames();
        // A row with neither button pressed keeps group 0; "Top 15" gives 1 and "16 to 25" gives
        // 2.
        StartGroups groups{};
        for (int row = 0; row < kRowCount; ++row) {
            if (m_boxes[SixteenToTwentyFive(row)].m_pressed)
                groups[row] = 2;
            else if (m_boxes[TopFifteen(row)].m_pressed)
                groups[row] = 1;
        }
        m_doc.StartRace(ChosenLength(), TypedNames(), groups);
        m_doc.m_previewOffset = 20;
        Go("RACE_INFO");
    }
    HandlePlayerRows();
}

void CSingleRaceScreen::ShowNoPlayerQuestion(bool shown)
{
    m_askNoPlayer = shown;
    if (!shown) {
        // Fresh default boxes take the question off the screen. The focus goes back to "Start
        // Race", since the button that held it no longer exists.
        for (int k : {kNoPlayerQuestion, kNoPlayerYes, kNoPlayerNo})
            m_boxes[k] = CMessageBox();
        m_screens.SetFocus(kStart);
        return;
    }
    // Over the player rows, above everything else on the screen.
    Configure(m_boxes[kNoPlayerQuestion], -20, -1, 40, 3, 0, 0.3f, 0.6f,
              _("No player entered. Watch the computer racers?"), Look::Label, 20);
    Configure(m_boxes[kNoPlayerYes], -12, -4.5f, 10, 3, 0.7f, 0, 0.7f, _("Yes"), Look::Button, 20);
    Configure(m_boxes[kNoPlayerNo], 2, -4.5f, 10, 3, 0.7f, 0, 0.7f, _("No"), Look::Button, 20);
    m_screens.SetFocus(kNoPlayerYes);
}

void CWorldCupScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    ConfigureBanner(m_boxes[kBanner]);
    LayoutPlayerRows();
    Configure(m_boxes[kQuit], -17, -16, 15, 4, 0.7f, 0, 0.7f, _("Quit World Cup"), Look::Button);
    Configure(m_boxes[kStart], 2, -16, 15, 4, 0.7f, 0, 0.7f, _("Start World Cup"), Look::Button);
}

void CWorldCupScreen::Handle()
{
    if (IsClicked(kQuit))
        Go("MAIN");
    // Unlike a single race, a season starts without asking even when no name was typed, and no
    // start groups are passed on.
    if (IsClicked(kStart)) {
        KeepPlayerNames();
        m_doc.StartWorldCup(ChosenLength(), TypedNames());
        Go("WORLD_CUP_MAIN");
    }
    HandlePlayerRows();
}
