#include "session/TovrelDoc.h"
#include "files/Translate.h"

#include <ctime>

#include "modes/TimeRun.h"
#include "race/GameRandom.h"

CTovrelDoc::CTovrelDoc()
    : m_steer(0),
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
      m_fontDC(nullptr)
{
    m_screen = "MAIN";
    m_layoutPending = true;
    m_race.m_sound = &m_mixer;
    // A Time Run's table and its kept runs are the mode's to write.
    m_race.m_tableEntered = [this](int row) { KeepTimeRunResult(m_race, row); };
    tovrel::SeedRandom(static_cast<uint32_t>(std::time(nullptr)) * 100u);
}

CTovrelDoc::~CTovrelDoc() = default;

std::string CTovrelDoc::CreditText() const
{
    // The sound device is tried only after the menu's first frame: until
    // then the line promises nothing either way.
    if (m_mixer.IsOpen() || !m_soundTried)
        return _("Game by the Tovrel team");
    return _("Game by the Tovrel team - no sound device, playing silently");
}
