#include <algorithm>
#include <string>

#include "render/CoursePreview.h"
#include "files/Translate.h"
#include "screens/TimeRun.h"

#include "files/Settings.h"
#include "files/Translate.h"
#include "modes/TimeRun.h"
#include "screens/Screens.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

constexpr const char* kNoName = N_("Type a name");

} // namespace

void CTimeRunScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    ConfigureBanner(m_boxes[kBanner]);
    Configure(m_boxes[kNameLabel], -18, 13.5f, 10, 2, 0, 0.8f, 0.4f, _("Name:"), Look::Label);
    GameSettings settings = LoadPlayerSettings();
    Configure(m_boxes[kName], -6, 13.5f, 25, 2, 0, 0.8f, 0.6f, settings.timeRunName, Look::TextEntry);
    // A course copied into courses/ shows from the next visit on.
    m_doc.m_playerCourses = ListPlayerCourses();
    m_page = std::min(m_page, CourseListPages() - 1);
    LayoutCourseList(kVenueFirst, m_page, Look::Choice);
    if (CourseListPages() > 1)
        ConfigurePageButtons(m_boxes[kPageUp], m_boxes[kPageDown], -29.5f, 10, -9.5f);

    Configure(m_boxes[kQuit], -17, -16, 15, 4, 0.7f, 0, 0.7f, _("Quit Time Run"), Look::Button);
    Configure(m_boxes[kStart], 2, -16, 15, 4, 0.7f, 0, 0.7f, _("Start Race"), Look::Button);
    // A refused "Start Race" lays the screen out afresh: the reason is shown
    // on that layout only.
    if (!m_refusedText.empty()) {
        Configure(m_boxes[kRefusedHint], 18, -16, 11, 4, 0.8f, 0.2f, 0.2f, m_refusedText, Look::Label);
        m_refusedText.clear();
    }
}

// The venue chosen is the document's m_courseChoice (its widget; 0: none),
// which the main menu's "Time Run" clears.
void CTimeRunScreen::Handle()
{
    if (IsClicked(kQuit)) {
        Go("MAIN");
    }

    if (IsClicked(kStart))
        Start();

    // The note asking for a name goes with the first letter typed, not only
    // once the name is finished with Enter.
    if (m_boxes[kRefusedHint].m_text == _(kNoName) && !TypedText(m_boxes[kName]).empty())
        m_boxes[kRefusedHint].Reset(m_doc.m_fontBase, m_doc.m_fontDC);

    const int last = kVenueFirst + kVenueCount - 1;
    for (int k = kVenueFirst; k <= last; ++k) {
        if (IsClicked(k) && m_doc.m_courseChoice != k) {
            m_doc.m_courseChoice = k;
            for (int other = kVenueFirst; other <= last; ++other) {
                if (other != k)
                    m_boxes[other].m_pressed = false;
            }
            ShowCourseNote();
        }
    }

    // Another page of the list: nothing on it is chosen yet. The name typed
    // so far stays.
    for (int k : {kPageUp, kPageDown}) {
        if (!IsClicked(k))
            continue;
        m_boxes[k].m_pressed = false;
        const int page = m_page + (k == kPageUp ? -1 : 1);
        if (page < 0 || page >= CourseListPages())
            continue;
        const std::string typed = TypedText(m_boxes[kName]);
        m_page = page;
        m_doc.m_courseChoice = 0;
        for (int slot = kVenueFirst; slot <= last; ++slot)
            m_boxes[slot].Reset(m_doc.m_fontBase, m_doc.m_fontDC);
        m_boxes[kCourseNote].Reset(m_doc.m_fontBase, m_doc.m_fontDC);
        LayoutCourseList(kVenueFirst, m_page, Look::Choice);
        m_boxes[kName].m_text = typed;
        m_boxes[kName].m_pressed = false;
    }
}

int CTimeRunScreen::ChosenCourse() const
{
    const int k = m_doc.m_courseChoice;
    if (k < kVenueFirst || k >= kVenueFirst + kVenueCount || !m_boxes[k].m_pressed)
        return 0;
    return CourseListEntry(kVenueFirst, m_page, k);
}

void CTimeRunScreen::ShowCourseNote()
{
    CMessageBox& note = m_boxes[kCourseNote];
    note.Reset(m_doc.m_fontBase, m_doc.m_fontDC);
    const int course = ChosenCourse();
    if (course <= kVenueCount)
        return;
    const PlayerCourse& own = m_doc.m_playerCourses[static_cast<size_t>(course - kVenueCount - 1)];
    if (!own.usable)
        Configure(note, -25, -10.5f, 50, 2, 0.8f, 0.2f, 0.2f, own.why, Look::Label);
}

void CTimeRunScreen::Start()
{
    const std::string name = TypedText(m_boxes[kName]);
    // No venue chosen yet (m_courseChoice 0) is refused like a venue
    // switched off again, and so is a course of the player's that breaks a
    // course rule (the note below the list says which).
    const int venue = ChosenCourse();
    const bool refusedCourse = venue > kVenueCount
                               && !m_doc.m_playerCourses[static_cast<size_t>(venue - kVenueCount - 1)].usable;
    if (name.empty() || venue == 0 || refusedCourse) {
        // No table of an earlier visit stays behind a refused start.
        m_doc.m_race.m_timeRun.Reset();
        m_refusedText = name.empty() ? _(kNoName) : (refusedCourse ? _("Choose another") : _("Choose a venue"));
        m_boxes[kStart].m_pressed = false;
        LayOutAgain();
        return;
    }

    m_doc.LoadTimeRun(venue, name);
    m_screens.Get<CTimeRunInfoScreen>().NewTable();
    Go("TIME_RUN_INFO");
}

void CTimeRunInfoScreen::NewTable()
{
    m_ghostRow = -1;
    m_importChoice = -1;
}

void CTimeRunInfoScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    const CTimeRun& table = m_doc.m_race.m_timeRun;
    ConfigureBanner(m_boxes[kBanner]);
    Configure(m_boxes[kTitle], -29.5f, 14, 34, 2.5f, 0, 0.8f, 0.6f, _("Best Times"), Look::Label);
    for (int k = 1; k <= kRows; ++k) {
        const float y = 13.5f - 2.5f * k;
        Configure(m_boxes[RowPlace(k)], -29.5f, y, 3, 2, 0, 0.8f, 0.4f, std::to_string(k), Look::Label);
        Configure(m_boxes[RowName(k)], -26, y, 21.5f, 2, 0, 0.8f, 0.4f, table.m_entries[k].m_name, Look::Label);
        // An empty row (no time yet, or one a damaged file lost) shows nothing.
        const int32_t time = table.m_entries[k].m_time;
        Configure(m_boxes[RowTime(k)], -4.5f, y, 5, 2, 0, 0.8f, 0.4f,
                  time > 0 && time < kNoTime ? CRace::FormatTime(time) : std::string(), Look::Label);
        if (m_doc.GhostRowKept(k))
            // TRANSLATORS: a small button beside a best time: the run kept with that row (to watch or share it); 7 letters at most.
            Configure(m_boxes[RowMark(k)], 0.5f, y, 4, 2, 0, 0.6f, 0.6f, _("run"), Look::Choice);
        // The row the player's last run entered.
        if (k == m_doc.m_race.m_enteredRow) {
            for (int cell : {RowPlace(k), RowName(k), RowTime(k)})
                HighlightOwnRow(m_boxes[cell]);
        }
    }
    const int chosen = ChosenGhostRow();
    if (chosen > 0)
        m_boxes[RowMark(chosen)].m_pressed = true;
    if (!m_shareNote.empty()) {
        m_boxes[kTitle].m_text = m_shareNote;
        m_shareNote.clear();
    }

    const std::string venue = ShownVenueName(table.m_venueName);
    ConfigurePreviewPanel(m_boxes, m_doc.m_race.m_course.gateCount, &venue);

    Configure(m_boxes[kQuit], -17, -16, 15, 4, 0.7f, 0, 0.7f, _("Quit Time Run"), Look::Button);
    Configure(m_boxes[kStart], 2, -16, 15, 4, 0.7f, 0, 0.7f, _("Start Time Run"), Look::Button);
    LayoutReplayButton();
    // A run file names a venue: the player's own courses share the course
    // file itself instead.
    if (chosen > 0 && VenueByKeptName(table.m_venueName))
        Configure(m_boxes[kShare], -29.5f, -16, 12, 4, 0.7f, 0, 0.7f, _("Share Run"), Look::Button);

    const std::vector<SharedRun>& imported = m_doc.m_importedRuns;
    if (!imported.empty()) {
        const int count = static_cast<int>(imported.size());
        const int shown = m_importChoice >= 0 && m_importChoice < count ? m_importChoice : 0;
        const SharedRun& run = imported[static_cast<size_t>(shown)];
        std::string text =
            tovrel::FormatText(_("Imported: %s  %s"), {run.player, CRace::FormatTime(run.run.finishTime)});
        if (count > 1)
            text = tovrel::FormatText(_("Imported: %s  %s  (%d/%d)"), {run.player, CRace::FormatTime(run.run.finishTime),
                                                                          std::to_string(shown + 1), std::to_string(count)});
        Configure(m_boxes[kImportChoice], 5, -12, 23, 2, 0, 0.6f, 0.6f, text, Look::Choice, 20);
        m_boxes[kImportChoice].m_pressed = m_importChoice >= 0;
    }
}

void CTimeRunInfoScreen::Handle()
{
    if (IsClicked(kQuit)) {
        Go("MAIN");
    }

    if (IsClicked(kStart)) {
        m_doc.StartTimeRun(ChosenGhostRow(), m_importChoice);
        // Shown again once the run is over.
        LayOutAgain();
    }

    ScrollCoursePreview(kPreviewUp, kPreviewDown);
    HandleReplayButton();

    // One run at most is chosen: a click on another mark moves the choice,
    // a click on the chosen one races against none.
    for (int k = 1; k <= kRows; ++k) {
        const CMessageBox& mark = m_boxes[RowMark(k)];
        if (!(mark.m_width > 0.0f))
            continue;
        const int chosen = ChosenGhostRow();
        if (IsClicked(RowMark(k)) && chosen != k) {
            m_ghostRow = k;
            m_importChoice = -1;
            m_boxes[kImportChoice].m_pressed = false;
            for (int other = 1; other <= kRows; ++other) {
                if (other != k)
                    m_boxes[RowMark(other)].m_pressed = false;
            }
            // "Share Run" follows the choice.
            LayOutAgain();
        } else if (!mark.m_pressed && chosen == k) {
            m_ghostRow = 0;
            LayOutAgain();
        }
    }

    CMessageBox& imported = m_boxes[kImportChoice];
    if (imported.m_width > 0.0f) {
        if (IsClicked(kImportChoice) && m_importChoice < 0) {
            m_importChoice = 0;
            LayOutAgain();
        } else if (!imported.m_pressed && m_importChoice >= 0) {
            if (m_importChoice + 1 < static_cast<int>(m_doc.m_importedRuns.size())) {
                ++m_importChoice;
            } else {
                m_importChoice = -1;
                m_ghostRow = 0;
            }
            LayOutAgain();
        }
    }

    if (IsClicked(kShare)) {
        m_boxes[kShare].m_pressed = false;
        m_shareNote = m_doc.ShareRun(ChosenGhostRow());
        LayOutAgain();
    }
}

int CTimeRunInfoScreen::ChosenGhostRow() const
{
    if (m_ghostRow == 0 || m_importChoice >= 0)
        return 0;
    if (m_ghostRow > 0 && m_ghostRow <= kRows && m_boxes[RowMark(m_ghostRow)].m_width > 0.0f)
        return m_ghostRow;
    for (int k = 1; k <= kRows; ++k) {
        if (m_boxes[RowMark(k)].m_width > 0.0f)
            return k;
    }
    return 0;
}

void CTimeRunInfoScreen::DrawOver()
{
    DrawCoursePreview(m_doc.m_race, m_doc.m_previewOffset);
}
