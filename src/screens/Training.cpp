#include <string>

#include "screens/Training.h"
#include "files/Translate.h"

#include "files/Settings.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

// The gate count typed into the field: the digits at its start, up to the
// first other character such as the cursor mark; 0 when there are none. A
// long digit run stops counting once it is out of every accepted range.
int LeadingCount(const std::string& text)
{
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        if (value < 100000)
            value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// The chosen slope and turns are the document's m_option and m_option2
// (widget ids; 0 until this visit's layout picks the kept ones), which the
// main menu's "Training" clears.
void CTrainingScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    // The setup of the last course started, on this visit as on the next
    // start of the game.
    const GameSettings kept = LoadPlayerSettings();
    ConfigureBanner(m_boxes[kBanner]);
    Configure(m_boxes[kGatesLabel], -11, 10, 15, 3, 0, 0.8f, 0.4f, _("Number of gates :"), Look::Label);
    Configure(m_boxes[kGates], 7, 10, 7, 3, 0, 0.8f, 0.6f, std::to_string(kept.trainingGates), Look::TextEntry);
    Configure(m_boxes[kSlopeLabel], -21, 0, 15, 2, 0, 0.8f, 0.4f, _("Slope:"), Look::Label);
    Configure(m_boxes[kSlopeFirst], -3, 0, 7, 2, 0, 0.8f, 0.6f, _("Gentle"), Look::Choice);
    Configure(m_boxes[kSlopeFirst + 1], 5, 0, 7, 2, 0, 0.8f, 0.6f, C_("slope", "Normal"), Look::Choice);
    Configure(m_boxes[kSlopeFirst + 2], 13, 0, 7, 2, 0, 0.8f, 0.6f, _("Steep"), Look::Choice);
    Configure(m_boxes[kTurnsLabel], -21, -4, 15, 2, 0, 0.8f, 0.4f, _("Turns:"), Look::Label);
    Configure(m_boxes[kTurnsFirst], -3, -4, 7, 2, 0, 0.8f, 0.6f, _("Slow"), Look::Choice);
    Configure(m_boxes[kTurnsFirst + 1], 5, -4, 7, 2, 0, 0.8f, 0.6f, C_("turns", "Normal"), Look::Choice);
    Configure(m_boxes[kTurnsFirst + 2], 13, -4, 7, 2, 0, 0.8f, 0.6f, _("Fast"), Look::Choice);
    Configure(m_boxes[kStart], 2, -16, 15, 4, 0.9f, 0, 0.9f, _("Start Training"), Look::Button);
    Configure(m_boxes[kQuit], -17, -16, 15, 4, 0.7f, 0, 0.7f, _("Quit Training"), Look::Button);

    // The kept values count 1..3 from the label before each group.
    if (m_doc.m_option == 0) {
        m_doc.m_option = kSlopeLabel + kept.trainingSlope;
        m_boxes[m_doc.m_option].m_pressed = true;
    }
    if (m_doc.m_option2 == 0) {
        m_doc.m_option2 = kTurnsLabel + kept.trainingTurns;
        m_boxes[m_doc.m_option2].m_pressed = true;
    }
}

void CTrainingScreen::Handle()
{
    if (IsClicked(kQuit)) {
        Go("MAIN");
    }

    if (IsClicked(kStart)) {
        const int gates = LeadingCount(m_boxes[kGates].m_text);
        if (gates < kMinGates || gates > kMaxGates) {
            m_boxes[kStart].m_pressed = false;
            Configure(m_boxes[kGatesHint], 15, 10, 13, 3, 0.8f, 0.2f, 0.2f,
                      tovrel::FormatText(_("Gates: %d to %d"), {std::to_string(kMinGates), std::to_string(kMaxGates)}), Look::Label);
        } else {
            // Back here after Escape the refusal no longer applies.
            m_boxes[kGatesHint].Reset(m_doc.m_fontBase, m_doc.m_fontDC);
            Start();
        }
    }

    HandleChoiceGroup(kSlopeFirst, kChoiceCount, m_doc.m_option);
    HandleChoiceGroup(kTurnsFirst, kChoiceCount, m_doc.m_option2);
}

void CTrainingScreen::Start()
{
    // A group with nothing pressed keeps the last run's choice.
    int slope = m_doc.m_race.m_trainingSlope;
    int turns = m_doc.m_race.m_trainingTurns;
    for (int k = 0; k < kChoiceCount; ++k) {
        if (m_boxes[kSlopeFirst + k].m_pressed)
            slope = k + 1;
        if (m_boxes[kTurnsFirst + k].m_pressed)
            turns = k + 1;
    }
    m_doc.StartTraining(LeadingCount(m_boxes[kGates].m_text), slope, turns);
}
