/*
 * Lays out the main menu and the credits, and acts on clicks there. Each Layout method fills
 * m_boxes at fixed numbers and its Handle method tests the same numbers, so the two must change
 * together. Box 90 serves both screens, as the credits link on one and the way back on the other.
 * A handler leaves by naming the next screen in m_screen and setting m_layoutPending.
 */
#include <cstdlib>

#include "ui/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

// The credits are one column of labels: green headings, bluer entries.
void CreditLine(CMessageBox& box, float y, bool heading, const char* text)
{
    Configure(box, -15.0f, y, 30.0f, 2.0f, 0.0f, 0.8f, heading ? 0.4f : 0.6f, text, Look::Label);
}

} // namespace

void CTovrelDoc::LayoutMain()
{
    // Clears the mode the last race left; AbandonRace would delete the season on a leftover 3.
    m_race.m_mode = 0;
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    ConfigureBanner(m_boxes[1]);
    // Steps of 5 between buttons 4 high leave a gap of one unit; Quit stands further apart.
    Configure(m_boxes[10], -10.0f, 13.0f, 20.0f, 4.0f, 1.0f, 0.0f, 1.0f, "Training", Look::Button);
    Configure(m_boxes[20], -10.0f, 8.0f, 20.0f, 4.0f, 0.9f, 0.0f, 0.9f, "Single Race", Look::Button);
    Configure(m_boxes[30], -10.0f, 3.0f, 20.0f, 4.0f, 0.8f, 0.0f, 0.8f, "World Cup", Look::Button);
    Configure(m_boxes[35], -10.0f, -2.0f, 20.0f, 4.0f, 0.7f, 0.0f, 0.7f, "Time Run", Look::Button);
    Configure(m_boxes[40], -10.0f, -13.0f, 20.0f, 4.0f, 0.6f, 0.0f, 0.6f, "Quit", Look::Button);

    // The credit line looks like a label but opens the credits.
    Configure(m_boxes[90], -35.0f, -19.0f, 70.0f, 2.0f, 0.99f, 0.99f, 1.0f, "Game by Quillmar902", Look::Link);
}

void CTovrelDoc::HandleMain()
{
    // Every button is tested, even after one was found clicked.
    if (IsClicked(m_boxes[10])) {
        m_screen = "TRAINING";
        m_option = 0;
        m_option2 = 0;
        m_layoutPending = true;
    }
    if (IsClicked(m_boxes[20])) {
        m_screen = "SINGLE_RACE";
        m_option = 0;
        m_layoutPending = true;
    }
    if (IsClicked(m_boxes[30])) {
        m_option = 0;
        // A season kept from an earlier start goes on where it stood.
        if (!ResumeSeason()) {
            // A successful ResumeSeason has already set m_screen and m_layoutPending, so only its
            // failure chooses a screen here.
            m_screen = "WORLD_CUP";
            m_layoutPending = true;
        }
    }
    if (IsClicked(m_boxes[35])) {
        m_courseChoice = 0;
        m_screen = "TIME_RUN";
        m_layoutPending = true;
    }
    if (IsClicked(m_boxes[40])) {
        // Ends at once: nothing to save, no window to close first.
        std::exit(0);
    }
    if (IsClicked(m_boxes[90])) {
        m_screen = "CREDITS";
        m_layoutPending = true;
    }
}

void CTovrelDoc::LayoutCredits()
{
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    ConfigureBanner(m_boxes[1]);
    // Box numbers do not follow the order on screen; y does. An entry lies 2 below its heading,
    // the next heading 4 below the last entry.
    CreditLine(m_boxes[10], 15.0f, true, "World Cup Tovrel");
    CreditLine(m_boxes[12], 13.0f, false, "Quillmar902");
    CreditLine(m_boxes[18], 9.0f, true, "Game design by");
    CreditLine(m_boxes[19], 7.0f, false, "The Tovrel team");
    CreditLine(m_boxes[13], 3.0f, true, "Music by");
    CreditLine(m_boxes[14], 1.0f, false, "The Tovrel sound generator");
    CreditLine(m_boxes[15], -3.0f, true, "Special thanks to");
    CreditLine(m_boxes[16], -5.0f, false, "Everyone who tested the slopes");
    CreditLine(m_boxes[20], -9.0f, true, "E-Mail");
    CreditLine(m_boxes[21], -11.0f, false, "tovrel@example.org");
    CreditLine(m_boxes[22], -13.0f, false, "bugs-tovrel@example.org");
    Configure(m_boxes[90], -10.0f, -16.0f, 20.0f, 4.0f, 0.7f, 0.0f, 0.7f, "Back to Main Menu", Look::Button);
}

void CTovrelDoc::HandleCredits()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "MAIN";
        m_layoutPending = true;
    }
}
