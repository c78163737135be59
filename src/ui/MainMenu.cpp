#include <cstdlib>

#include "ui/TovrelDoc.h"

namespace {

void Banner(CMessageBox& box)
{
    box.SetPosition(-35.0f, 20.0f);
    box.SetColor(0.0f, 0.5f, 1.0f);
    box.SetSize(70.0f, 4.0f);
    box.SetDepth(5);
    box.SetTextColor(1.0f, 1.0f, 1.0f);
    box.m_flat = true;
    box.m_clickable = false;
}

void PushButton(CMessageBox& box, float x, float y, float width, float height, float red, float green,
                float blue, const char* text)
{
    box.SetPosition(x, y);
    box.SetColor(red, green, blue);
    box.SetSize(width, height);
    box.SetDepth(5);
    box.SetText(text);
    box.SetTextColor(1.0f, 1.0f, 1.0f);
    box.m_flat = false;
    box.m_clickable = true;
    box.m_shadow = true;
}

void Label(CMessageBox& box, float y, bool heading, const char* text)
{
    box.SetPosition(-15.0f, y);
    if (heading)
        box.SetColor(0.0f, 0.8f, 0.4f);
    else
        box.SetColor(0.0f, 0.8f, 0.6f);
    box.SetSize(30.0f, 2.0f);
    box.SetDepth(5);
    box.SetText(text);
    box.SetTextColor(1.0f, 1.0f, 1.0f);
    box.m_flat = true;
    box.m_clickable = false;
}

} // namespace

void CTovrelDoc::LayoutMain()
{
    m_race.m_mode = 0;
    ResetBoxes();
    if (!m_musicOn)
        StartMusic();

    Banner(m_boxes[1]);
    PushButton(m_boxes[10], -10.0f, 13.0f, 20.0f, 4.0f, 1.0f, 0.0f, 1.0f, "Training");
    PushButton(m_boxes[20], -10.0f, 8.0f, 20.0f, 4.0f, 0.9f, 0.0f, 0.9f, "Single Race");
    PushButton(m_boxes[30], -10.0f, 3.0f, 20.0f, 4.0f, 0.8f, 0.0f, 0.8f, "World Cup");
    PushButton(m_boxes[35], -10.0f, -2.0f, 20.0f, 4.0f, 0.7f, 0.0f, 0.7f, "Time Run");
    PushButton(m_boxes[40], -10.0f, -13.0f, 20.0f, 4.0f, 0.6f, 0.0f, 0.6f, "Quit");

    // The credit line looks like a label but opens the credits.
    CMessageBox& credit = m_boxes[90];
    credit.SetPosition(-35.0f, -19.0f);
    credit.SetColor(0.99f, 0.99f, 1.0f);
    credit.SetSize(70.0f, 2.0f);
    credit.SetDepth(5);
    credit.SetText("Game by Quillmar902");
    credit.SetTextColor(1.0f, 1.0f, 1.0f);
    credit.m_flat = true;
    credit.m_clickable = true;
    credit.m_shadow = false;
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
        m_screen = "WORLD_CUP";
        m_option = 0;
        m_layoutPending = true;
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

    Banner(m_boxes[1]);
    Label(m_boxes[10], 15.0f, true, "World Cup Tovrel");
    Label(m_boxes[12], 13.0f, false, "Quillmar902");
    Label(m_boxes[18], 9.0f, true, "Game design by");
    Label(m_boxes[19], 7.0f, false, "The Tovrel team");
    Label(m_boxes[13], 3.0f, true, "Music by");
    Label(m_boxes[14], 1.0f, false, "The Tovrel sound generator");
    Label(m_boxes[15], -3.0f, true, "Special thanks to");
    Label(m_boxes[16], -5.0f, false, "Everyone who tested the slopes");
    Label(m_boxes[20], -9.0f, true, "E-Mail");
    Label(m_boxes[21], -11.0f, false, "tovrel@example.org");
    Label(m_boxes[22], -13.0f, false, "bugs-tovrel@example.org");
    PushButton(m_boxes[90], -10.0f, -16.0f, 20.0f, 4.0f, 0.7f, 0.0f, 0.7f, "Back to Main Menu");
}

void CTovrelDoc::HandleCredits()
{
    if (IsClicked(m_boxes[90])) {
        m_screen = "MAIN";
        m_layoutPending = true;
    }
}
