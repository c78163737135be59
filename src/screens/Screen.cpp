#include "screens/Screen.h"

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
        m_boxes[chosen].m_pressed = true;
    }
}

void CScreen::PageList(int up, int down, int length)
{
    if (IsClicked(up)) {
        if (m_doc.m_listTop > 10) {
            m_doc.m_listTop -= 10;
            LayOutAgain();
            m_doc.m_pagedList = m_doc.m_screen;
        } else {
            m_boxes[up].m_pressed = false;
        }
    }
    if (IsClicked(down)) {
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
    m_doc.m_pagedList.clear();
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
