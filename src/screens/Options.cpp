// Every remembered choice is a row of a table: a new one is one more line here.
#include <algorithm>
#include <string>

#include "screens/Options.h"

#include "files/Settings.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

const char* const kVolumeNames[] = {"Off", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const char* const kDisplayNames[] = {"Window", "Fullscreen"};
const char* const kOnOffNames[] = {"Off", "On"};
const char* const kCameraNames[] = {"Classic", "Behind"};

// One row of the settings table: its name, the values it steps through with
// "<" and ">" (shown by name), and where the value lives in the settings.
struct OptionRow {
    const char* name;
    const char* const* values;
    int count;
    int (*get)(const GameSettings&);
    void (*set)(GameSettings&, int);
};

const OptionRow kOptionRows[] = {
    {"Music volume", kVolumeNames, 11, [](const GameSettings& s) { return s.musicVolume; }, [](GameSettings& s, int v) { s.musicVolume = v; }},
    {"Effects volume", kVolumeNames, 11, [](const GameSettings& s) { return s.effectsVolume; }, [](GameSettings& s, int v) { s.effectsVolume = v; }},
    {"Display", kDisplayNames, 2, [](const GameSettings& s) { return s.fullscreen ? 1 : 0; }, [](GameSettings& s, int v) { s.fullscreen = v != 0; }},
    {"Show the Time Run ghost", kOnOffNames, 2, [](const GameSettings& s) { return s.showGhost ? 1 : 0; }, [](GameSettings& s, int v) { s.showGhost = v != 0; }},
    {"Camera", kCameraNames, 2, [](const GameSettings& s) { return s.camera == RaceCamera::Behind ? 1 : 0; }, [](GameSettings& s, int v) { s.camera = v != 0 ? RaceCamera::Behind : RaceCamera::Classic; }},
};
constexpr int kRowCount = sizeof kOptionRows / sizeof kOptionRows[0];
static_assert(COptionsScreen::kRowFirst + COptionsScreen::kRowStride * kRowCount <= COptionsScreen::kControlsHeading,
              "the settings table runs into the controls table");

// What the keys, buttons and pads do in a race, as the Options screen lists them.
const char* const kControls[][2] = {
    {"Steer", "Left/Right arrows, A/D, mouse buttons, pad d-pad or stick"},
    {"Start", "Enter, pad A"},
    {"Tuck", "Space or Down, pad B or X"},
    {"Pause", "P, pad Start: Resume or Leave"},
    {"Leave", "Escape while waiting at the start, pad Back"},
    {"Camera", "C switches it; a turn goes to the side of the screen it names"},
};

} // namespace

void COptionsScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();
    ConfigureBanner(m_boxes[kBanner]);

    const GameSettings& settings = m_doc.m_options;
    for (int r = 0; r < kRowCount; ++r) {
        const OptionRow& row = kOptionRows[r];
        const float y = 14.0f - 3.0f * static_cast<float>(r);
        const int value = std::clamp(row.get(settings), 0, row.count - 1);
        Configure(m_boxes[RowName(r)], -27, y, 20, 2.5f, 0, 0.5f, 0.8f, row.name, Look::Label);
        Configure(m_boxes[RowLess(r)], -5, y, 3, 2.5f, 0.8f, 0, 0.8f, "<", Look::Button);
        Configure(m_boxes[RowValue(r)], -1.5f, y, 11, 2.5f, 0, 0.8f, 0.6f, row.values[value], Look::Label);
        Configure(m_boxes[RowMore(r)], 10, y, 3, 2.5f, 0.8f, 0, 0.8f, ">", Look::Button);
    }

    const float tableTop = 14.0f - 3.0f * kRowCount - 1.0f;
    Configure(m_boxes[kControlsHeading], -27, tableTop, 52, 2, 0, 0.5f, 0.8f, "Controls in a race", Look::Label);
    int index = kControlsHeading + 1;
    float y = tableTop - 2.3f;
    // Rows as close as their text allows, so the table ends above "Back".
    for (const auto& line : kControls) {
        Configure(m_boxes[index++], -27, y, 9, 1.8f, 0, 0.4f, 0.7f, line[0], Look::Label);
        Configure(m_boxes[index++], -17.5f, y, 42.5f, 1.8f, 0, 0.4f, 0.7f, line[1], Look::Label);
        y -= 1.95f;
    }
    Configure(m_boxes[kBack], -10, -16, 20, 4, 0.7f, 0, 0.7f, "Back", Look::Button);
}

void COptionsScreen::Handle()
{
    GameSettings& options = m_doc.m_options;
    bool changed = false;
    for (int r = 0; r < kRowCount; ++r) {
        const OptionRow& row = kOptionRows[r];
        for (int side : {RowLess(r), RowMore(r)}) {
            if (!IsClicked(side))
                continue;
            m_boxes[side].m_pressed = false;
            const int step = side == RowLess(r) ? -1 : 1;
            const int value = std::clamp(row.get(options) + step, 0, row.count - 1);
            if (value != row.get(options)) {
                row.set(options, value);
                m_boxes[RowValue(r)].SetText(row.values[value]);
                // Kept for the next start when the player has a folder
                // (otherwise for this session only). Only this row is
                // written: what another copy of the game, or the player's
                // editor, put in the file since this screen was read stays.
                UpdatePlayerSetting([&row, value](GameSettings& kept) { row.set(kept, value); });
                changed = true;
            }
        }
    }
    // Heard and seen at once.
    if (changed)
        m_doc.ApplySettings(options);
    if (IsClicked(kBack))
        Go("MAIN");
}

void COptionsScreen::SettingsChanged()
{
    if (m_doc.m_screen == Name())
        LayOutAgain();
}
