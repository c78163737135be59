// The Options screen: every remembered choice a player can change without
// editing settings.ini, each applied the moment it changes and kept at once.
#include <algorithm>
#include <string>

#include "files/Settings.h"
#include "ui/Options.h"
#include "ui/TovrelDoc.h"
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

// A new remembered choice is one more line here.
const OptionRow kOptionRows[] = {
    {"Music volume", kVolumeNames, 11, [](const GameSettings& s) { return s.musicVolume; }, [](GameSettings& s, int v) { s.musicVolume = v; }},
    {"Effects volume", kVolumeNames, 11, [](const GameSettings& s) { return s.effectsVolume; }, [](GameSettings& s, int v) { s.effectsVolume = v; }},
    {"Display", kDisplayNames, 2, [](const GameSettings& s) { return s.fullscreen ? 1 : 0; }, [](GameSettings& s, int v) { s.fullscreen = v != 0; }},
    {"Show the Time Run ghost", kOnOffNames, 2, [](const GameSettings& s) { return s.showGhost ? 1 : 0; }, [](GameSettings& s, int v) { s.showGhost = v != 0; }},
    {"Camera", kCameraNames, 2, [](const GameSettings& s) { return s.camera == RaceCamera::Behind ? 1 : 0; }, [](GameSettings& s, int v) { s.camera = v != 0 ? RaceCamera::Behind : RaceCamera::Classic; }},
};
constexpr int kRowCount = sizeof kOptionRows / sizeof kOptionRows[0];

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

void CTovrelDoc::LayoutOptions()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();
    ConfigureBanner(m_boxes[1]);

    const GameSettings& settings = m_options;
    for (int r = 0; r < kRowCount; ++r) {
        const OptionRow& row = kOptionRows[r];
        const float y = 14.0f - 3.0f * static_cast<float>(r);
        const int value = std::clamp(row.get(settings), 0, row.count - 1);
        CMessageBox* boxes = m_boxes + kOptionsFirstRow + 4 * r;
        Configure(boxes[0], -27, y, 20, 2.5f, 0, 0.5f, 0.8f, row.name, Look::Label);
        Configure(boxes[1], -5, y, 3, 2.5f, 0.8f, 0, 0.8f, "<", Look::Button);
        Configure(boxes[2], -1.5f, y, 11, 2.5f, 0, 0.8f, 0.6f, row.values[value], Look::Label);
        Configure(boxes[3], 10, y, 3, 2.5f, 0.8f, 0, 0.8f, ">", Look::Button);
    }

    const float tableTop = 14.0f - 3.0f * kRowCount - 1.0f;
    Configure(m_boxes[kOptionsControls], -27, tableTop, 52, 2, 0, 0.5f, 0.8f, "Controls in a race", Look::Label);
    int index = kOptionsControls + 1;
    float y = tableTop - 2.3f;
    // Rows as close as their text allows, so the table ends above "Back".
    for (const auto& line : kControls) {
        Configure(m_boxes[index++], -27, y, 9, 1.8f, 0, 0.4f, 0.7f, line[0], Look::Label);
        Configure(m_boxes[index++], -17.5f, y, 42.5f, 1.8f, 0, 0.4f, 0.7f, line[1], Look::Label);
        y -= 1.95f;
    }
    Configure(m_boxes[kOptionsBack], -10, -16, 20, 4, 0.7f, 0, 0.7f, "Back", Look::Button);
}

void CTovrelDoc::HandleOptions()
{
    bool changed = false;
    for (int r = 0; r < kRowCount; ++r) {
        const OptionRow& row = kOptionRows[r];
        CMessageBox* boxes = m_boxes + kOptionsFirstRow + 4 * r;
        for (int side : {1, 3}) {
            if (!IsClicked(boxes[side]))
                continue;
            boxes[side].m_pressed = false;
            const int step = side == 1 ? -1 : 1;
            const int value = std::clamp(row.get(m_options) + step, 0, row.count - 1);
            if (value != row.get(m_options)) {
                row.set(m_options, value);
                boxes[2].SetText(row.values[value]);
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
        ApplySettings(m_options);
    if (IsClicked(m_boxes[kOptionsBack])) {
        m_screen = "MAIN";
        m_layoutPending = true;
    }
}

void CTovrelDoc::OnFullscreenChanged(bool on)
{
    m_options.fullscreen = on;
    if (m_screen == "OPTIONS")
        m_layoutPending = true;
}

void CTovrelDoc::ApplySettings(const GameSettings& settings)
{
    m_mixer.SetVolumes(settings.musicVolume, settings.effectsVolume);
    m_look.m_camera = settings.camera;
    if (m_switchFullscreen)
        m_switchFullscreen(settings.fullscreen);
}
