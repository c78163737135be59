#include "ui/TovrelDoc.h"

#include <ctime>

#include "modes/TimeRun.h"
#include "race/GameRandom.h"

CTovrelDoc::CTovrelDoc()
    : m_steer(0),
      m_backTexture(0),
      m_titleTexture(0),
      m_layoutPending(false),
      m_mouseDown(false),
      m_musicOn(false),
      m_listTop(0),
      m_ownStart(0),
      m_ownEntrant(0),
      m_courseChoice(0),
      m_random(0.0f),
      m_previewOffset(0.0f),
      m_option(0),
      m_option2(0),
      m_playerSlots{},
      m_fontBase(0),
      m_fontDC(nullptr),
      m_texturesLoaded(false)
{
    m_screen = "MAIN";
    m_layoutPending = true;
    m_race.m_sound = &m_mixer;
    // A Time Run's table and its kept runs are the mode's to write.
    m_race.m_tableEntered = [this](int row) { KeepTimeRunResult(m_race, row); };
    tovrel::SeedRandom(static_cast<uint32_t>(std::time(nullptr)) * 100u);
}

CTovrelDoc::~CTovrelDoc() = default;

void CTovrelDoc::ResetBoxes()
{
    for (CMessageBox& box : m_boxes)
        box.Reset(m_fontBase, m_fontDC);
}

bool CTovrelDoc::IsClicked(CMessageBox box) const
{
    return box.m_pressed && (!m_mouseDown || box.m_momentary);
}

// A group of `count` choices from widget `first` on, of which exactly one
// stays chosen: a click on another entry moves the choice, a click on the
// chosen one cannot switch it off. A group that `mayBeNone` has one choice
// or none: a click on the chosen one switches it off.
void CTovrelDoc::HandleChoiceGroup(int first, int count, int& chosen, bool mayBeNone)
{
    bool anyClicked = false;
    for (int k = first; k < first + count; ++k) {
        if (!IsClicked(m_boxes[k]))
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

// "up" and "down" of a list shown ten rows a page, `length` entries long.
void CTovrelDoc::PageList(int up, int down, int length)
{
    if (IsClicked(m_boxes[up])) {
        if (m_listTop > 10) {
            m_listTop -= 10;
            m_layoutPending = true;
            m_pagedList = m_screen;
        } else {
            m_boxes[up].m_pressed = false;
        }
    }
    if (IsClicked(m_boxes[down])) {
        if (m_listTop + 10 <= length) {
            m_listTop += 10;
            m_layoutPending = true;
            m_pagedList = m_screen;
        } else {
            m_boxes[down].m_pressed = false;
        }
    }
}

void CTovrelDoc::OpenListOnOwnPage(int ownPlace)
{
    const bool paged = m_pagedList == m_screen;
    m_pagedList.clear();
    if (!paged && ownPlace >= 1)
        m_listTop = 1 + (ownPlace - 1) / 10 * 10;
}

std::string CTovrelDoc::CreditText() const
{
    // The sound device is tried only after the menu's first frame: until
    // then the line promises nothing either way.
    if (m_mixer.IsOpen() || !m_soundTried)
        return "Game by the Tovrel team";
    return "Game by the Tovrel team - no sound device, playing silently";
}
