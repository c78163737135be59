#include "ui/WidgetLayout.h"

void Configure(CMessageBox& box, float x, float y, float width, float height, float red, float green,
               float blue, const std::string& text, Look look, int depth)
{
    box.SetPosition(x, y);
    box.SetColor(red, green, blue);
    box.SetSize(width, height);
    box.SetDepth(depth);
    box.SetText(text);
    box.SetTextColor(1.0f, 1.0f, 1.0f);
    box.m_flat = look == Look::Label || look == Look::Link || look == Look::TextEntry;
    box.m_clickable = look != Look::Label;
    box.m_textEntry = look == Look::TextEntry;
    box.m_momentary = look == Look::Momentary;
    box.m_shadow = look == Look::Button;
}

void ConfigureBanner(CMessageBox& box)
{
    Configure(box, -35.0f, 20.0f, 70.0f, 4.0f, 0.0f, 0.5f, 1.0f, "", Look::Label);
}

void ConfigurePreviewPanel(CMessageBox* boxes, int gateCount, const std::string* venue)
{
    Configure(boxes[71], 5, 13, 23, 2, 1, 1, 1, "Number of gates:  " + std::to_string(gateCount),
              Look::Label, 20);
    if (venue)
        Configure(boxes[72], 5, -9.5f, 23, 2, 1, 1, 1, *venue, Look::Label, 20);
    Configure(boxes[75], 25, 11, 3, 3, 0.8f, 0.8f, 0.8f, "up", Look::Choice, 20);
    Configure(boxes[76], 25, -6.5f, 3, 3, 0.8f, 0.8f, 0.8f, "down", Look::Choice, 20);
    for (int k : {71, 72, 75, 76})
        boxes[k].SetTextColor(0, 0, 1);
}

void ConfigureUsable(CMessageBox& box, bool usable)
{
    if (usable) {
        box.SetColor(0.9f, 0.0f, 0.9f);
        return;
    }
    box.SetColor(0.9f, 0.7f, 0.9f);
    box.m_flat = true;
    box.m_clickable = false;
}

std::string TypedText(const CMessageBox& box)
{
    std::string text = box.m_text;
    if (box.m_pressed && !text.empty() && text.back() == '|')
        text.pop_back();
    return text;
}
