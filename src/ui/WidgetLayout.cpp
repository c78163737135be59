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
    box.m_shadow = look == Look::Button;
}

void ConfigureBanner(CMessageBox& box)
{
    Configure(box, -35.0f, 20.0f, 70.0f, 4.0f, 0.0f, 0.5f, 1.0f, "", Look::Label);
}
