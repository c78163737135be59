#include <string>

#include "files/Settings.h"
#include "ui/TovrelDoc.h"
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

constexpr int kMinGates = 5;
constexpr int kMaxGates = 59;
// Beside the gate field: what it accepts, once a count has been refused.
constexpr int kGatesHint = 12;

} // namespace

void CTovrelDoc::LayoutTraining()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    // The setup of the last course started, on this visit as on the next
    // start of the game.
    const GameSettings kept = LoadPlayerSettings();
    ConfigureBanner(m_boxes[1]);
    Configure(m_boxes[10], -11, 10, 15, 3, 0, 0.8f, 0.4f, "Number of gates :", Look::Label);
    Configure(m_boxes[11], 7, 10, 7, 3, 0, 0.8f, 0.6f, std::to_string(kept.trainingGates), Look::TextEntry);
    Configure(m_boxes[20], -21, 0, 15, 2, 0, 0.8f, 0.4f, "Slope:", Look::Label);
    Configure(m_boxes[21], -3, 0, 7, 2, 0, 0.8f, 0.6f, "Gentle", Look::Choice);
    Configure(m_boxes[22], 5, 0, 7, 2, 0, 0.8f, 0.6f, "Normal", Look::Choice);
    Configure(m_boxes[23], 13, 0, 7, 2, 0, 0.8f, 0.6f, "Steep", Look::Choice);
    Configure(m_boxes[30], -21, -4, 15, 2, 0, 0.8f, 0.4f, "Turns:", Look::Label);
    Configure(m_boxes[31], -3, -4, 7, 2, 0, 0.8f, 0.6f, "Slow", Look::Choice);
    Configure(m_boxes[32], 5, -4, 7, 2, 0, 0.8f, 0.6f, "Normal", Look::Choice);
    Configure(m_boxes[33], 13, -4, 7, 2, 0, 0.8f, 0.6f, "Fast", Look::Choice);
    Configure(m_boxes[80], 2, -16, 15, 4, 0.9f, 0, 0.9f, "Start Training", Look::Button);
    Configure(m_boxes[90], -17, -16, 15, 4, 0.7f, 0, 0.7f, "Quit Training", Look::Button);

    if (m_option == 0) {
        m_option = 20 + kept.trainingSlope;
        m_boxes[m_option].m_pressed = true;
    }
    if (m_option2 == 0) {
        m_option2 = 30 + kept.trainingTurns;
        m_boxes[m_option2].m_pressed = true;
    }
}

void CTovrelDoc::HandleTraining()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "MAIN";
        m_layoutPending = true;
    }

    if (IsClicked(m_boxes[80])) {
        const int gates = LeadingCount(m_boxes[11].m_text);
        if (gates < kMinGates || gates > kMaxGates) {
            m_boxes[80].m_pressed = false;
            Configure(m_boxes[kGatesHint], 15, 10, 13, 3, 0.8f, 0.2f, 0.2f,
                      "Gates: " + std::to_string(kMinGates) + " to " + std::to_string(kMaxGates), Look::Label);
        } else {
            // Back here after Escape the refusal no longer applies.
            m_boxes[kGatesHint].Reset(m_fontBase, m_fontDC);
            StartTraining();
        }
    }

    HandleChoiceGroup(21, 3, m_option);
    HandleChoiceGroup(31, 3, m_option2);
}

void CTovrelDoc::StartTraining()
{
    const int gates = LeadingCount(m_boxes[11].m_text);

    for (int k = 0; k < 3; ++k) {
        if (m_boxes[21 + k].m_pressed)
            m_race.m_trainingSlope = k + 1;
        if (m_boxes[31 + k].m_pressed)
            m_race.m_trainingTurns = k + 1;
    }

    const int slope = m_race.m_trainingSlope;
    const int turns = m_race.m_trainingTurns;
    UpdatePlayerSetting([gates, slope, turns](GameSettings& kept) {
        kept.trainingGates = gates;
        kept.trainingSlope = slope;
        kept.trainingTurns = turns;
    });

    m_race.m_mode = 1;
    m_race.m_runNumber = 1;
    // The start board belongs to the race or Time Run that filled it; a
    // Training run has no field to show there.
    for (std::string& line : m_race.m_boardLines)
        line.clear();

    m_race.GenerateProfile();
    m_race.SetGateCount(gates);
    m_race.GenerateGates();
    m_race.GenerateTrees();
    WriteCourse();

    CRacer racer;
    racer.m_isPlayer = true;
    racer.m_firstName = "TRAINING";
    racer.m_surname.clear();
    racer.m_rating = 0;
    racer.m_cupPoints = 0;
    racer.m_startNumber = 0;
    RandomizeLook(racer);
    m_race.BeginRun(CRacer(racer));

    m_race.PrepareRace();

    m_race.m_raceActive = true;
    StopMusic();
}
