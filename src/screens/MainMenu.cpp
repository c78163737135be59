#include <cstdlib>
#include <string>

#include "screens/MainMenu.h"

#include "files/Translate.h"
#include "session/SeasonFile.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"
#include "modes/RaceMode.h"

namespace {

// The credits are a column of labels: green headings, bluer entries.
void CreditLine(CMessageBox& box, float y, bool heading, const char* text)
{
    Configure(box, -15.0f, y, 30.0f, 2.0f, 0.0f, 0.8f, heading ? 0.4f : 0.6f, text, Look::Label);
}

// Two narrower columns beside it say who made which part and what the game
// is built with, under the licence each library comes with.
void SideCreditLine(CMessageBox& box, bool left, float y, bool heading, const char* text)
{
    Configure(box, left ? -29.0f : 15.5f, y, 13.5f, 2.0f, 0.0f, 0.8f, heading ? 0.4f : 0.6f, text, Look::Label);
}

struct SideCredit {
    float y;
    bool heading;
    const char* text;
};

// Widgets 50..59 on the left, 60..69 on the right.
const SideCredit kMadeBy[] = {
    {15.0f, true, N_("Made by us")},
    {13.0f, false, N_("Rules and code")},
    {11.0f, false, N_("Pictures: in code")},
    {9.0f, false, N_("Sounds: in code")},
    {7.0f, false, N_("Music: in code")},
    {5.0f, false, N_("Courses and times")},
    {3.0f, false, N_("by our autopilot")},
};

const SideCredit kBuiltWith[] = {
    {15.0f, true, N_("Built with")},
    {13.0f, false, "SDL2: zlib"},
    {11.0f, false, "SDL_mixer: zlib"},
    {9.0f, false, "FreeType: FTL"},
    {7.0f, false, "fontconfig: MIT"},
    {5.0f, false, "Liberation: OFL"},
    {3.0f, false, "Mesa: MIT"},
    {1.0f, false, "GCC, CMake"},
    {-1.0f, false, "GoogleTest: BSD"},
    {-3.0f, false, "libvorbis: BSD"},
};

} // namespace

void CMainScreen::Layout()
{
    SetRaceMode(m_doc.m_race, 0);
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    ConfigureBanner(m_boxes[kBanner]);
    // Magenta, a shade darker down the column; the top one is as light as
    // a face under white letters may be.
    Configure(m_boxes[kTraining], -10.0f, 13.0f, 20.0f, 4.0f, 0.8f, 0.0f, 0.8f, _("Training"), Look::Button);
    Configure(m_boxes[kSingleRace], -10.0f, 8.0f, 20.0f, 4.0f, 0.75f, 0.0f, 0.75f, _("Single Race"), Look::Button);
    Configure(m_boxes[kWorldCup], -10.0f, 3.0f, 20.0f, 4.0f, 0.7f, 0.0f, 0.7f, _("World Cup"), Look::Button);
    Configure(m_boxes[kTimeRun], -10.0f, -2.0f, 20.0f, 4.0f, 0.65f, 0.0f, 0.65f, _("Time Run"), Look::Button);
    // Beside "Time Run", where the courses it sets are raced.
    Configure(m_boxes[kCourseEditor], 12.0f, -2.0f, 14.0f, 4.0f, 0.65f, 0.0f, 0.65f, _("Course Editor"), Look::Button);
    // In the gap above "Quit", where the menu showed only the backdrop.
    Configure(m_boxes[kOptions], -10.0f, -7.5f, 20.0f, 4.0f, 0.6f, 0.0f, 0.6f, _("Options"), Look::Button);
    Configure(m_boxes[kQuit], -10.0f, -13.0f, 20.0f, 4.0f, 0.55f, 0.0f, 0.55f, _("Quit"), Look::Button);
    // The credits have a button of their own beside "Quit", which the keys
    // reach like any other: the credit line along the bottom edge could not
    // show the focus frame whole.
    Configure(m_boxes[kCredits], 12.0f, -13.0f, 10.0f, 4.0f, 0.5f, 0.0f, 0.5f, _("Credits"), Look::Button);
    // Beside "World Cup" (below it the next button follows at once): a kept
    // season goes on where it stood when that button is clicked.
    const int keptRace = KeptSeasonRace();
    if (keptRace > 0) {
        Configure(m_boxes[kSeasonNote], 11.0f, 2.5f, 17.0f, 3.0f, 0.8f, 0.0f, 0.8f,
                  tovrel::FormatText(_("Season: race %d of %d"),
                                     {std::to_string(keptRace), std::to_string(kCupRaces)}),
                  Look::Label);
    }

    // The credit line is a label now that "Credits" opens the credits. A
    // game that found no sound device says so here, where a desktop player
    // looks.
    Configure(m_boxes[kCreditLine], -35.0f, -19.0f, 70.0f, 2.0f, 0.99f, 0.99f, 1.0f, m_doc.CreditText(), Look::Label);
    // White on the near-white bar could not be read: the line is printed in
    // the deep blue of the backdrop instead.
    m_boxes[kCreditLine].m_textRed = 0.05f;
    m_boxes[kCreditLine].m_textGreen = 0.15f;
    m_boxes[kCreditLine].m_textBlue = 0.45f;
}

void CMainScreen::Handle()
{
    // Every button is tested, even after one was found clicked.
    if (IsClicked(kTraining)) {
        m_doc.m_option = 0;
        m_doc.m_option2 = 0;
        Go("TRAINING");
    }
    if (IsClicked(kSingleRace)) {
        m_doc.m_option = 0;
        Go("SINGLE_RACE");
    }
    if (IsClicked(kWorldCup)) {
        m_doc.m_option = 0;
        // A season kept from an earlier start goes on where it stood.
        if (!m_doc.ResumeSeason())
            Go("WORLD_CUP");
    }
    if (IsClicked(kTimeRun)) {
        m_doc.m_courseChoice = 0;
        Go("TIME_RUN");
    }
    if (IsClicked(kCourseEditor)) {
        Go("COURSE_EDITOR_OPEN");
    }
    if (IsClicked(kOptions)) {
        Go("OPTIONS");
    }
    if (IsClicked(kQuit)) {
        // Ends at once: no window to close first, only the window's place
        // to keep if it moved a moment ago.
        if (m_doc.m_beforeQuit)
            m_doc.m_beforeQuit();
        std::exit(0);
    }
    if (IsClicked(kCredits)) {
        Go("CREDITS");
    }
}

bool CMainScreen::UpdateCreditLine()
{
    CMessageBox& line = m_boxes[kCreditLine];
    if (m_doc.m_screen != Name() || line.m_text == m_doc.CreditText())
        return false;
    line.m_text = m_doc.CreditText();
    return true;
}

void CCreditsScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    ConfigureBanner(m_boxes[kBanner]);
    CreditLine(m_boxes[kTitle], 15.0f, true, _("World Cup Tovrel"));
    CreditLine(m_boxes[12], 13.0f, false, _("Game by the Tovrel team"));
    CreditLine(m_boxes[18], 9.0f, true, _("Game design by"));
    CreditLine(m_boxes[19], 7.0f, false, _("The Tovrel team, 2026"));
    CreditLine(m_boxes[13], 3.0f, true, _("Music by"));
    CreditLine(m_boxes[14], 1.0f, false, _("Our own synthesiser, note by note"));
    CreditLine(m_boxes[15], -3.0f, true, _("Special thanks to"));
    CreditLine(m_boxes[16], -5.0f, false, _("Everyone who tested the slopes"));
    // The game has no mail address of its own yet; it says so rather than
    // printing one that reaches nobody.
    CreditLine(m_boxes[20], -9.0f, true, _("E-Mail"));
    CreditLine(m_boxes[21], -11.0f, false, _("No address yet:"));
    CreditLine(m_boxes[22], -13.0f, false, _("see the README for reports"));
    int index = kMadeByFirst;
    for (const SideCredit& line : kMadeBy)
        SideCreditLine(m_boxes[index++], true, line.y, line.heading, _(line.text));
    index = kBuiltWithFirst;
    for (const SideCredit& line : kBuiltWith)
        SideCreditLine(m_boxes[index++], false, line.y, line.heading, _(line.text));
    Configure(m_boxes[kBack], -10.0f, -16.0f, 20.0f, 4.0f, 0.7f, 0.0f, 0.7f, _("Back to Main Menu"), Look::Button);
}

void CCreditsScreen::Handle()
{
    if (IsClicked(kBack)) {
        Go("MAIN");
    }
}
