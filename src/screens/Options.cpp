// Every remembered choice is a row of a table: a new one is one more line here.
#include <algorithm>
#include <string>

#include "screens/Options.h"

#include "files/Language.h"
#include "files/Settings.h"
#include "files/Translate.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

// Values are shown through _(); the numbers and the languages' own names
// have no translation and show as they are.
const char* const kVolumeNames[] = {N_("Off"), "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const char* const kDisplayNames[] = {N_("Window"), N_("Fullscreen")};
const char* const kOnOffNames[] = {N_("Off"), N_("On")};
const char* const kCameraNames[] = {N_("Classic"), N_("Behind")};
// "The desktop's" language, then each shipped one by its own name.
const char* const kLanguageNames[] = {N_("As desktop"), "Deutsch", "Français", "Italiano", "Slovenščina", "Español",
                                      "English"};

int LanguageIndex(const GameSettings& settings)
{
    const auto& languages = tovrel::ShippedLanguages();
    for (size_t i = 0; i < languages.size(); ++i)
        if (settings.language == languages[i].code)
            return static_cast<int>(i) + 1;
    return 0;
}

void SetLanguageIndex(GameSettings& settings, int index)
{
    const auto& languages = tovrel::ShippedLanguages();
    settings.language = index >= 1 && index <= static_cast<int>(languages.size()) ? languages[index - 1].code : "";
}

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
    {N_("Music volume"), kVolumeNames, 11, [](const GameSettings& s) { return s.musicVolume; }, [](GameSettings& s, int v) { s.musicVolume = v; }},
    {N_("Effects volume"), kVolumeNames, 11, [](const GameSettings& s) { return s.effectsVolume; }, [](GameSettings& s, int v) { s.effectsVolume = v; }},
    {N_("Display"), kDisplayNames, 2, [](const GameSettings& s) { return s.fullscreen ? 1 : 0; }, [](GameSettings& s, int v) { s.fullscreen = v != 0; }},
    {N_("Show the Time Run ghost"), kOnOffNames, 2, [](const GameSettings& s) { return s.showGhost ? 1 : 0; }, [](GameSettings& s, int v) { s.showGhost = v != 0; }},
    {N_("Camera"), kCameraNames, 2, [](const GameSettings& s) { return s.camera == RaceCamera::Behind ? 1 : 0; }, [](GameSettings& s, int v) { s.camera = v != 0 ? RaceCamera::Behind : RaceCamera::Classic; }},
    {N_("Language"), kLanguageNames, 7, LanguageIndex, SetLanguageIndex},
};
constexpr int kRowCount = sizeof kOptionRows / sizeof kOptionRows[0];
// The rows start just below the banner, close enough that the controls
// table still ends above "Back".
constexpr float kRowTop = 15.5f;
constexpr float kRowStep = 2.75f;
static_assert(COptionsScreen::kRowFirst + COptionsScreen::kRowStride * kRowCount <= COptionsScreen::kControlsHeading,
              "the settings table runs into the controls table");

// What the keys, buttons and pads do in a race, as the Options screen lists them.
const char* const kControls[][2] = {
    {N_("Steer"), N_("Left/Right arrows, A/D, mouse buttons, pad d-pad or stick")},
    {N_("Start"), N_("Enter, pad A")},
    {N_("Tuck"), N_("Space or Down, pad B or X")},
    {N_("Pause"), N_("P, pad Start: Resume or Leave")},
    {N_("Leave"), N_("Escape while waiting at the start, pad Back")},
    {N_("Camera"), N_("C switches it; a turn goes to the side of the screen it names")},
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
        const float y = kRowTop - kRowStep * static_cast<float>(r);
        const int value = std::clamp(row.get(settings), 0, row.count - 1);
        Configure(m_boxes[RowName(r)], -27, y, 20, 2.5f, 0, 0.5f, 0.8f, _(row.name), Look::Label);
        Configure(m_boxes[RowLess(r)], -5, y, 3, 2.5f, 0.8f, 0, 0.8f, "<", Look::Button);
        Configure(m_boxes[RowValue(r)], -1.5f, y, 11, 2.5f, 0, 0.8f, 0.6f, _(row.values[value]), Look::Label);
        Configure(m_boxes[RowMore(r)], 10, y, 3, 2.5f, 0.8f, 0, 0.8f, ">", Look::Button);
    }

    const float tableTop = kRowTop - kRowStep * kRowCount - 1.0f;
    Configure(m_boxes[kControlsHeading], -27, tableTop, 52, 2, 0, 0.5f, 0.8f, _("Controls in a race"), Look::Label);
    int index = kControlsHeading + 1;
    float y = tableTop - 2.3f;
    // Rows as close as their text allows, so the table ends above "Back".
    for (const auto& line : kControls) {
        Configure(m_boxes[index++], -27, y, 9, 1.8f, 0, 0.4f, 0.7f, _(line[0]), Look::Label);
        Configure(m_boxes[index++], -17.5f, y, 42.5f, 1.8f, 0, 0.4f, 0.7f, _(line[1]), Look::Label);
        y -= 1.95f;
    }
    Configure(m_boxes[kBack], -10, -16, 20, 4, 0.7f, 0, 0.7f, _("Back"), Look::Button);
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
                m_boxes[RowValue(r)].SetText(_(row.values[value]));
                // Kept for the next start when the player has a folder
                // (otherwise for this session only). Only this row is
                // written: what another copy of the game, or the player's
                // editor, put in the file since this screen was read stays.
                UpdatePlayerSetting([&row, value](GameSettings& kept) { row.set(kept, value); });
                changed = true;
            }
        }
    }
    // Heard and seen at once: a new language shows on this screen already.
    if (changed) {
        const std::string shown = tovrel::ShownLanguage();
        m_doc.ApplySettings(options);
        if (tovrel::ShownLanguage() != shown)
            LayOutAgain();
    }
    if (IsClicked(kBack))
        Go("MAIN");
}

void COptionsScreen::SettingsChanged()
{
    if (m_doc.m_screen == Name())
        LayOutAgain();
}
