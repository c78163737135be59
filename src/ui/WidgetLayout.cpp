#include "ui/WidgetLayout.h"
#include "files/Translate.h"

#include <cmath>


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
    // It carries no letters, only the title picture over it: its bright
    // blue needs to be no darker than it is (faces are darkened for white
    // letters, see CMessageBox::DrawnColors).
    box.SetTextColor(0.0f, 0.0f, 0.0f);
}

void ConfigurePreviewPanel(CMessageBox* boxes, int gateCount, const std::string* venue)
{
    Configure(boxes[71], 5, 13, 23, 2, 1, 1, 1, tovrel::FormatText(_("Number of gates:  %d"), {std::to_string(gateCount)}),
              Look::Label, 20);
    if (venue)
        Configure(boxes[72], 5, -9.5f, 23, 2, 1, 1, 1, *venue, Look::Label, 20);
    // As wide as the lists' page buttons, for the same reason.
    Configure(boxes[75], 24, 11, 4, 3, 0.8f, 0.8f, 0.8f, _("up"), Look::Choice, 20);
    Configure(boxes[76], 24, -6.5f, 4, 3, 0.8f, 0.8f, 0.8f, _("down"), Look::Choice, 20);
    for (int k : {71, 72, 75, 76})
        boxes[k].SetTextColor(0, 0, 1);
}

void ConfigurePageButtons(CMessageBox& up, CMessageBox& down, float x, float upY, float downY)
{
    // TRANSLATORS: buttons that scroll a list up and down; 6 letters at most.
    Configure(up, x, upY, 4, 3, 0, 0.8f, 0.6f, _("up"), Look::Choice);
    Configure(down, x, downY, 4, 3, 0, 0.8f, 0.6f, _("down"), Look::Choice);
}

void ConfigureUsable(CMessageBox& box, bool usable)
{
    if (usable) {
        box.SetColor(0.9f, 0.0f, 0.9f);
        return;
    }
    // Pale, with dark letters: plainly not a button, yet still readable.
    box.SetColor(0.9f, 0.7f, 0.9f);
    box.SetTextColor(0.4f, 0.15f, 0.4f);
    box.m_flat = true;
    box.m_clickable = false;
}

void HighlightOwnRow(CMessageBox& cell)
{
    cell.SetColor(1.0f, 1.0f, 1.0f);
    cell.SetTextColor(0.0f, 0.0f, 1.0f);
}

std::string TypedText(const CMessageBox& box)
{
    std::string text = box.m_text;
    if (box.m_pressed && !text.empty() && text.back() == '|')
        text.pop_back();
    return text;
}

namespace {

// Widget 0 never takes part, as with clicks.
constexpr int kFirstWidget = 1;

float CentreX(const CMessageBox& box) { return box.m_x + box.m_width / 2.0f; }
float CentreY(const CMessageBox& box) { return box.m_y - box.m_height / 2.0f; }

// Reading order: the higher top edge first, then the one further left.
bool ReadsBefore(const CMessageBox& a, int ia, const CMessageBox& b, int ib)
{
    if (a.m_y != b.m_y)
        return a.m_y > b.m_y;
    if (a.m_x != b.m_x)
        return a.m_x < b.m_x;
    return ia < ib;
}

// How far apart two ranges lie on one axis; 0 when they overlap.
float Gap(float lowA, float highA, float lowB, float highB)
{
    if (highA < lowB)
        return lowB - highA;
    if (highB < lowA)
        return lowA - highB;
    return 0.0f;
}

} // namespace

bool Focusable(const CMessageBox* boxes, int index)
{
    if (index < kFirstWidget || index >= kWidgetCount)
        return false;
    const CMessageBox& box = boxes[index];
    return box.m_width > 0.0f && box.m_clickable;
}

int FirstFocus(const CMessageBox* boxes)
{
    int first = 0;
    for (int i = kFirstWidget; i < kWidgetCount; ++i) {
        if (Focusable(boxes, i) && (first == 0 || ReadsBefore(boxes[i], i, boxes[first], first)))
            first = i;
    }
    return first;
}

int MoveFocus(const CMessageBox* boxes, int from, FocusMove move)
{
    if (!Focusable(boxes, from))
        return FirstFocus(boxes);
    const CMessageBox& here = boxes[from];

    if (move == FocusMove::Next || move == FocusMove::Previous) {
        const bool next = move == FocusMove::Next;
        // The closest widget after (before) this one in reading order, or
        // from the other end when there is none.
        int best = 0;
        int wrap = 0;
        for (int i = kFirstWidget; i < kWidgetCount; ++i) {
            if (i == from || !Focusable(boxes, i))
                continue;
            const CMessageBox& box = boxes[i];
            const bool after = next ? ReadsBefore(here, from, box, i) : ReadsBefore(box, i, here, from);
            if (after && (best == 0 || (next ? ReadsBefore(box, i, boxes[best], best)
                                             : ReadsBefore(boxes[best], best, box, i))))
                best = i;
            if (wrap == 0 || (next ? ReadsBefore(box, i, boxes[wrap], wrap) : ReadsBefore(boxes[wrap], wrap, box, i)))
                wrap = i;
        }
        return best != 0 ? best : (wrap != 0 ? wrap : from);
    }

    // Menu units grow upwards: "up" is a larger y.
    const bool vertical = move == FocusMove::Up || move == FocusMove::Down;
    int best = from;
    float bestScore = 0.0f;
    for (int i = kFirstWidget; i < kWidgetCount; ++i) {
        if (i == from || !Focusable(boxes, i))
            continue;
        const CMessageBox& box = boxes[i];
        // Its centre must lie beyond this widget's leading edge, and it must
        // not reach back past the far edge: a wide widget that spans both
        // sides is not "to the left".
        bool ahead = false;
        switch (move) {
        case FocusMove::Up:
            ahead = CentreY(box) > here.m_y && box.m_y - box.m_height > here.m_y - here.m_height;
            break;
        case FocusMove::Down:
            ahead = CentreY(box) < here.m_y - here.m_height && box.m_y < here.m_y;
            break;
        case FocusMove::Left:
            ahead = CentreX(box) < here.m_x && box.m_x + box.m_width < here.m_x + here.m_width;
            break;
        default:
            ahead = CentreX(box) > here.m_x + here.m_width && box.m_x > here.m_x;
            break;
        }
        if (!ahead)
            continue;
        // The edge-to-edge distance along the move, and how far off to the
        // side: a widget straight ahead wins over a nearer one off the line.
        const float along = vertical ? Gap(here.m_y - here.m_height, here.m_y, box.m_y - box.m_height, box.m_y)
                                     : Gap(here.m_x, here.m_x + here.m_width, box.m_x, box.m_x + box.m_width);
        const float aside = vertical ? Gap(here.m_x, here.m_x + here.m_width, box.m_x, box.m_x + box.m_width)
                                     : Gap(here.m_y - here.m_height, here.m_y, box.m_y - box.m_height, box.m_y);
        const float offCentre = vertical ? std::fabs(CentreX(box) - CentreX(here)) : std::fabs(CentreY(box) - CentreY(here));
        const float score = along + 3.0f * aside + 0.01f * offCentre;
        if (best == from || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}
