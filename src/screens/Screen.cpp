/*
 * Gives the menu screens their shared helpers: click tests, screen changes, choice groups, list
 * paging, the replay button and the course list. They hold little state of their own: the current
 * screen, the pending layout and the list position live in the document, the pressed flags in the
 * widgets. A handler only changes these and raises the layout flag; CScreens::RunScreens then runs
 * the layout in a later step of the same frame.
 */
#include "screens/Screen.h"

#include "race/Venues.h"
#include "files/Translate.h"
#include "screens/Screens.h"
#include "session/TovrelDoc.h"

CScreen::CScreen(CScreens& screens, const char* name, bool guarded)
    : m_screens(screens), m_doc(screens.Doc()), m_name(name), m_guarded(guarded)
{
}

CScreen::~CScreen() = default;

void CScreen::ResetBoxes()
{
    for (CMessageBox& box : m_boxes)
        box.Reset(m_doc.m_fontBase, m_doc.m_fontDC);
}

bool CScreen::IsClicked(int id) const
{
    return m_screens.IsClicked(m_boxes[id]);
}

void CScreen::Go(const char* screen)
{
    m_doc.m_screen = screen;
    m_doc.m_layoutPending = true;
}

void CScreen::LayOutAgain()
{
    m_doc.m_layoutPending = true;
}

void CScreen::HandleChoiceGroup(int first, int count, int& chosen, bool mayBeNone)
{
    bool anyClicked = false;
    for (int k = first; k < first + count; ++k) {
        if (!IsClicked(k))
            continue;
        anyClicked = true;
        if (chosen != k) {
            // The previous choice is still pressed when another is clicked. Releasing it here
            // works in either order: a lower one was already passed, a higher one no longer counts
            // as clicked.
            for (int other = first; other < first + count; ++other) {
                if (other != k)
                    m_boxes[other].m_pressed = false;
            }
            chosen = k;
        }
    }
    const bool inGroup = chosen >= first && chosen < first + count;
    if (mayBeNone) {
        if (inGroup && !m_boxes[chosen].m_pressed)
            chosen = 0;
    } else if (!anyClicked && inGroup) {
        // A click on the chosen entry has released it, so it is pressed again.
        m_boxes[chosen].m_pressed = true;
    }
}

void CScreen::PageList(int up, int down, int length)
{
    if (IsClicked(up)) {
        if (m_doc.m_listTop > 10) {
            m_doc.m_listTop -= 10;
            LayOutAgain();
            // Tells OpenListOnOwnPage, in the layout to come, to keep this page.
            m_doc.m_pagedList = m_doc.m_screen;
        } else {
            m_boxes[up].m_pressed = false;
        }
    }
    if (IsClicked(down)) {
        // With 25 entries, top 11 moves on to 21, but 31 is past the end and the button is only
        // released.
        if (m_doc.m_listTop + 10 <= length) {
            m_doc.m_listTop += 10;
            LayOutAgain();
            m_doc.m_pagedList = m_doc.m_screen;
        } else {
            m_boxes[down].m_pressed = false;
        }
    }
}

void CScreen::OpenListOnOwnPage(int ownPlace)
{
    const bool paged = m_doc.m_pagedList == m_doc.m_screen;
    // The mark holds for one layout; left set, it would suppress the jump on a later visit.
    m_doc.m_pagedList.clear();
    // The integer division rounds down to a page start: place 23 gives 1 + 22 / 10 * 10 = 21.
    if (!paged && ownPlace >= 1)
        m_doc.m_listTop = 1 + (ownPlace - 1) / 10 * 10;
}

void CScreen::LayoutReplayButton()
{
    if (m_doc.m_race.m_tape.ended)
        Configure(m_boxes[kReplayButton], 18, -16, 10, 4, 0.7f, 0, 0.7f, _("Replay"), Look::Button);
}

void CScreen::HandleReplayButton()
{
    if (!IsClicked(kReplayButton))
        return;
    m_boxes[kReplayButton].m_pressed = false;
    m_screens.StartReplay();
}

void CScreen::ScrollCoursePreview(int up, int down)
{
    if (IsClicked(up)) {
        if (m_doc.ScrollPreview(false))
            LayOutAgain();
        else
            m_boxes[up].m_pressed = false;
    }
    if (IsClicked(down)) {
        if (m_doc.ScrollPreview(true))
            LayOutAgain();
        else
            m_boxes[down].m_pressed = false;
    }
}

namespace {

constexpr int kOwnRows = 8;  // rows of the player's courses in each column

} // namespace

int CScreen::CourseListPages() const
{
    const int own = static_cast<int>(m_doc.m_playerCourses.size());
    // The venue page plus the player's pages of 16, rounded up: no courses give 1 page, 16 give 2,
    // 17 give 3.
    return 1 + (own + 2 * kOwnRows - 1) / (2 * kOwnRows);
}

int CScreen::CourseListEntry(int first, int page, int k) const
{
    const int slot = k - first;
    if (slot < 0 || slot >= kCourseListSlots)
        return 0;
    if (page == 0)
        return slot + 1;
    const int column = slot / 10;
    const int row = slot % 10;
    if (row >= kOwnRows)
        return 0;
    // Runs down the left column, then the right: page 2, column 1, row 3 is index 16 + 8 + 3 = 27.
    const int own = (page - 1) * 2 * kOwnRows + column * kOwnRows + row;
    return own < static_cast<int>(m_doc.m_playerCourses.size()) ? kVenueCount + 1 + own : 0;
}

void CScreen::LayoutCourseList(int first, int page, Look look)
{
    for (int slot = 0; slot < kCourseListSlots; ++slot) {
        const int k = first + slot;
        const int entry = CourseListEntry(first, page, k);
        if (entry == 0)
            continue;
        const float x = slot < 10 ? -25.0f : 2.0f;
        const float y = 10 - 2.5f * static_cast<float>(slot % 10);
        if (entry <= kVenueCount) {
            Configure(m_boxes[k], x, y, 23, 2, 0, 0.8f, 0.4f, VenueByNumber(entry)->Shown(), look);
            continue;
        }
        // Undoes the numbering of CourseListEntry to get back the index.
        const PlayerCourse& own = m_doc.m_playerCourses[static_cast<size_t>(entry - kVenueCount - 1)];
        // The player's courses in a bluer green; a refused one pale.
        Configure(m_boxes[k], x, y, 23, 2, 0, own.usable ? 0.6f : 0.45f, own.usable ? 0.6f : 0.45f, own.name, look);
    }
}
