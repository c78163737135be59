#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "modes/Ghost.h"
#include "modes/Roster.h"
#include "modes/TimeRun.h"
#include "files/PlayerFiles.h"
#include "files/Settings.h"
#include "ui/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

constexpr int kFirstVenueWidget = 10;
constexpr int kLastVenueWidget = 29;
// Beside "Start Race": why the last click on it was refused.
constexpr int kRefusedHint = 92;
constexpr const char* kNoName = "Type a name";

// TIME_RUN_INFO: the mark of row k, shown where a run is kept beside it; the
// pressed one is the run raced against.
int RunMark(int row) { return 8 + 5 * row; }
// TIME_RUN_INFO: the imported run shown (a click on it again shows the next,
// after the last none), and "Share Run".
constexpr int kImportChoice = 94;
constexpr int kShareButton = 95;

} // namespace

void CTovrelDoc::LayoutTimeRun()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    ConfigureBanner(m_boxes[1]);
    Configure(m_boxes[40], -18, 13.5f, 10, 2, 0, 0.8f, 0.4f, "Name:", Look::Label);
    GameSettings settings = LoadPlayerSettings();
    Configure(m_boxes[41], -6, 13.5f, 25, 2, 0, 0.8f, 0.6f, settings.timeRunName, Look::TextEntry);
    for (int i = 0; i < 10; ++i) {
        Configure(m_boxes[10 + i], -25, 10 - 2.5f * i, 23, 2, 0, 0.8f, 0.4f,
                  VenueByNumber(1 + i)->Shown(), Look::Choice);
        Configure(m_boxes[20 + i], 2, 10 - 2.5f * i, 23, 2, 0, 0.8f, 0.4f,
                  VenueByNumber(11 + i)->Shown(), Look::Choice);
    }
    Configure(m_boxes[90], -17, -16, 15, 4, 0.7f, 0, 0.7f, "Quit Time Run", Look::Button);
    Configure(m_boxes[91], 2, -16, 15, 4, 0.7f, 0, 0.7f, "Start Race", Look::Button);
    // A refused "Start Race" lays the screen out afresh: the reason is shown
    // on that layout only.
    if (!m_refusedText.empty()) {
        Configure(m_boxes[kRefusedHint], 18, -16, 11, 4, 0.8f, 0.2f, 0.2f, m_refusedText, Look::Label);
        m_refusedText.clear();
    }
}

void CTovrelDoc::HandleTimeRun()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "MAIN";
        m_layoutPending = true;
    }

    if (IsClicked(m_boxes[91]))
        LoadTimeRun(m_courseChoice - 9);

    // The note asking for a name goes with the first letter typed, not only
    // once the name is finished with Enter.
    if (m_boxes[kRefusedHint].m_text == kNoName && !TypedText(m_boxes[41]).empty())
        m_boxes[kRefusedHint].Reset(m_fontBase, m_fontDC);

    for (int k = kFirstVenueWidget; k <= kLastVenueWidget; ++k) {
        if (IsClicked(m_boxes[k]) && m_courseChoice != k) {
            m_courseChoice = k;
            for (int other = kFirstVenueWidget; other <= kLastVenueWidget; ++other) {
                if (other != k)
                    m_boxes[other].m_pressed = false;
            }
        }
    }
}

void CTovrelDoc::LoadTimeRun(int venue)
{
    CTimeRun& table = m_race.m_timeRun;
    table.Reset();

    const std::string name = TypedText(m_boxes[41]);

    // No venue chosen yet (m_courseChoice 0) arrives here as a venue number
    // outside 1..20; it is refused like a venue switched off again.
    const bool venueChosen = venue >= 1 && venue <= 20 && m_boxes[9 + venue].m_pressed;
    if (name.empty() || !venueChosen) {
        m_refusedText = name.empty() ? kNoName : "Choose a venue";
        m_boxes[91].m_pressed = false;
        m_layoutPending = true;
        return;
    }

    SplitPlayerName(name, table.m_firstName, table.m_surname);
    // Typed once, kept for the next visit of this screen.
    UpdatePlayerSetting([&name](GameSettings& kept) { kept.timeRunName = name; });

    LoadCourse(venue);
    ReadRecords(venue);
    m_race.m_enteredRow = 0;  // no run of this sitting is in this table yet
    m_ghostRow = -1;
    m_importChoice = -1;
    m_importedRuns = ImportedRuns(tovrel::PlayerFile("ghosts"), VenueByNumber(venue)->stem, CourseChecksum(m_race));

    m_previewOffset = 20;
    m_screen = "TIME_RUN_INFO";
    m_layoutPending = true;
}

void CTovrelDoc::ReadRecords(int venue)
{
    const Venue* info = VenueByNumber(venue);
    if (!info)
        return;
    CTimeRun& table = m_race.m_timeRun;
    // The shipped table is read-only; the player's copy in the per-user
    // folder wins once there is one, and every save goes there. A table
    // that could not be saved this session wins over both.
    const std::string shipped = std::string("data/") + info->stem + ".rec";
    table.m_recordFile = tovrel::PlayerFile(shipped);
    const auto unsaved = m_race.m_unsavedTables.find(info->courseName);
    if (unsaved != m_race.m_unsavedTables.end()) {
        table.m_recordSplit = unsaved->second.m_recordSplit;
        for (int row = 1; row <= 10; ++row)
            table.m_entries[row] = unsaved->second.m_entries[row];
        return;
    }
    // A missing or damaged file leaves what could not be read as empty rows.
    if (table.m_recordFile.empty() || !ReadRecordFile(table.m_recordFile, table))
        ReadRecordFile(shipped, table);
}

void CTovrelDoc::LayoutTimeRunInfo()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    const CTimeRun& table = m_race.m_timeRun;
    ConfigureBanner(m_boxes[1]);
    Configure(m_boxes[5], -29.5f, 14, 34, 2.5f, 0, 0.8f, 0.6f, "Best Times", Look::Label);
    for (int k = 1; k <= 10; ++k) {
        const float y = 13.5f - 2.5f * k;
        Configure(m_boxes[5 + 5 * k], -29.5f, y, 3, 2, 0, 0.8f, 0.4f, std::to_string(k),
                  Look::Label);
        Configure(m_boxes[6 + 5 * k], -26, y, 21.5f, 2, 0, 0.8f, 0.4f, table.m_entries[k].m_name,
                  Look::Label);
        // An empty row (no time yet, or one a damaged file lost) shows nothing.
        const int32_t time = table.m_entries[k].m_time;
        Configure(m_boxes[7 + 5 * k], -4.5f, y, 5, 2, 0, 0.8f, 0.4f,
                  time > 0 && time < kNoTime ? CRace::FormatTime(time) : std::string(), Look::Label);
        if (GhostRowKept(k))
            Configure(m_boxes[RunMark(k)], 0.5f, y, 4, 2, 0, 0.6f, 0.6f, "run", Look::Choice);
        // The row the player's last run entered.
        if (k == m_race.m_enteredRow) {
            for (int w = 5; w <= 7; ++w)
                HighlightOwnRow(m_boxes[w + 5 * k]);
        }
    }
    const int chosen = ChosenGhostRow();
    if (chosen > 0)
        m_boxes[RunMark(chosen)].m_pressed = true;
    if (!m_shareNote.empty()) {
        m_boxes[5].m_text = m_shareNote;
        m_shareNote.clear();
    }

    const std::string venue = ShownVenueName(table.m_venueName);
    ConfigurePreviewPanel(m_boxes, m_race.m_gateCount, &venue);

    Configure(m_boxes[90], -17, -16, 15, 4, 0.7f, 0, 0.7f, "Quit Time Run", Look::Button);
    Configure(m_boxes[91], 2, -16, 15, 4, 0.7f, 0, 0.7f, "Start Time Run", Look::Button);
    LayoutReplayButton();
    if (chosen > 0)
        Configure(m_boxes[kShareButton], -29.5f, -16, 12, 4, 0.7f, 0, 0.7f, "Share Run", Look::Button);

    if (!m_importedRuns.empty()) {
        const int count = static_cast<int>(m_importedRuns.size());
        const int shown = m_importChoice >= 0 && m_importChoice < count ? m_importChoice : 0;
        const SharedRun& run = m_importedRuns[static_cast<size_t>(shown)];
        std::string text = "Imported: " + run.player + "  " + CRace::FormatTime(run.run.finishTime);
        if (count > 1)
            text += "  (" + std::to_string(shown + 1) + "/" + std::to_string(count) + ")";
        Configure(m_boxes[kImportChoice], 5, -12, 23, 2, 0, 0.6f, 0.6f, text, Look::Choice, 20);
        m_boxes[kImportChoice].m_pressed = m_importChoice >= 0;
    }
}

void CTovrelDoc::HandleTimeRunInfo()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "MAIN";
        m_layoutPending = true;
    }

    if (IsClicked(m_boxes[91]))
        StartTimeRun();

    ScrollCoursePreview(75, 76);
    HandleReplayButton();

    // One run at most is chosen: a click on another mark moves the choice,
    // a click on the chosen one races against none.
    for (int k = 1; k <= 10; ++k) {
        const CMessageBox& mark = m_boxes[RunMark(k)];
        if (!(mark.m_width > 0.0f))
            continue;
        const int chosen = ChosenGhostRow();
        if (IsClicked(mark) && chosen != k) {
            m_ghostRow = k;
            m_importChoice = -1;
            m_boxes[kImportChoice].m_pressed = false;
            for (int other = 1; other <= 10; ++other) {
                if (other != k)
                    m_boxes[RunMark(other)].m_pressed = false;
            }
            // "Share Run" follows the choice.
            m_layoutPending = true;
        } else if (!mark.m_pressed && chosen == k) {
            m_ghostRow = 0;
            m_layoutPending = true;
        }
    }

    CMessageBox& imported = m_boxes[kImportChoice];
    if (imported.m_width > 0.0f) {
        if (IsClicked(imported) && m_importChoice < 0) {
            m_importChoice = 0;
            m_layoutPending = true;
        } else if (!imported.m_pressed && m_importChoice >= 0) {
            if (m_importChoice + 1 < static_cast<int>(m_importedRuns.size())) {
                ++m_importChoice;
            } else {
                m_importChoice = -1;
                m_ghostRow = 0;
            }
            m_layoutPending = true;
        }
    }

    if (IsClicked(m_boxes[kShareButton])) {
        m_boxes[kShareButton].m_pressed = false;
        ShareChosenRun();
        m_layoutPending = true;
    }
}

void CTovrelDoc::ShareChosenRun()
{
    const CTimeRun& table = m_race.m_timeRun;
    const int row = ChosenGhostRow();
    const Venue* venue = VenueByKeptName(table.m_venueName);
    SharedRun shared;
    if (row <= 0 || !venue || !ReadRowRun(table, row, CourseChecksum(m_race), shared.run))
        return;
    shared.player = RunPlayerName(table.m_entries[row].m_name);
    shared.venue = venue->stem;
    const std::string name = std::string("shared/") + venue->stem + "-" + std::to_string(shared.run.finishTime) + ".run";
    const std::string path = tovrel::PlayerFile(name);
    if (!path.empty() && tovrel::MakeFoldersFor(path) && WriteRunFile(path, shared)) {
        m_shareNote = "Run written: " + name;
        std::printf("tovrel: run written to %s\n", path.c_str());
    } else {
        m_shareNote = "Run not written";
        std::fprintf(stderr, "tovrel: cannot write %s: %s\n", path.empty() ? name.c_str() : path.c_str(),
                     std::strerror(errno));
    }
}

bool CTovrelDoc::GhostRowKept(int row)
{
    GhostRun run;
    return ReadRowRun(m_race.m_timeRun, row, CourseChecksum(m_race), run);
}

// The row whose run is raced against (0: none): the player's choice while
// its run is kept, else row 1's run, else the best row that keeps one.
int CTovrelDoc::ChosenGhostRow()
{
    if (m_ghostRow == 0 || m_importChoice >= 0)
        return 0;
    if (m_ghostRow > 0 && m_ghostRow <= 10 && m_boxes[RunMark(m_ghostRow)].m_width > 0.0f)
        return m_ghostRow;
    for (int k = 1; k <= 10; ++k) {
        if (m_boxes[RunMark(k)].m_width > 0.0f)
            return k;
    }
    return 0;
}

void CTovrelDoc::StartTimeRun()
{
    CRace& race = m_race;
    const CTimeRun& table = race.m_timeRun;

    race.m_mode = 4;
    race.m_runNumber = 1;
    race.m_racerCount = 11;

    // The ten best times form the field the run is placed against.
    for (int k = 1; k <= 10; ++k) {
        CRacer& entry = race.m_field[k];
        entry.m_firstName = table.m_entries[k].m_name;
        entry.m_surname.clear();
        entry.m_time = table.m_entries[k].m_time;
        entry.m_runsDone = 1;
    }
    for (int k = 1; k <= 5; ++k)
        race.m_boardLines[k - 1] = std::to_string(k) + ".  " + table.m_entries[k].m_name;

    race.GenerateTrees();

    CRacer racer;
    racer.m_isPlayer = true;
    racer.m_firstName = table.m_firstName;
    racer.m_surname = table.m_surname;
    racer.m_rating = 0;
    racer.m_cupPoints = 0;
    racer.m_startNumber = 0;
    RandomizeLook(racer);
    race.BeginRun(CRacer(racer));

    race.PrepareRace();

    // The split and finish differences are taken against the record.
    race.m_bestTime = table.m_entries[1].m_time;
    race.m_bestSplit = table.m_recordSplit;

    race.m_raceActive = true;
    // The venue's best run skis beside the player from Enter, and this run is
    // recorded in case it takes row 1.
    // "Show the Time Run ghost" off in Options: none skis beside the player,
    // but the run is still recorded for its row.
    if (!LoadPlayerSettings().showGhost)
        PrepareTimeRunGhost(race, 0);
    else if (m_importChoice >= 0 && m_importChoice < static_cast<int>(m_importedRuns.size()))
        PrepareTimeRunGhost(race, m_importedRuns[static_cast<size_t>(m_importChoice)].run);
    else
        PrepareTimeRunGhost(race, ChosenGhostRow());
    m_layoutPending = true;
    StopMusic();
}
