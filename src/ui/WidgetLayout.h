#pragma once
#include <string>

#include "ui/MessageBox.h"

// The widgets a screen has: ids 0..99, drawn and reached by the keys in that order.
constexpr int kWidgetCount = 100;

// The roles a screen gives its widgets. Every layout builds its widgets with
// Configure, so a label, a push button or a name field looks the same on
// every screen.
enum class Look {
    Label,      // flat, not clickable (banners, headings, table cells)
    Link,       // flat but clickable (the credit line)
    TextEntry,  // flat, clickable, edited with the keyboard while pressed
    Choice,     // bevelled, clickable, stays pressed as the selection
    Momentary,  // bevelled, clickable, pressed only while the mouse button is held
    Button,     // bevelled, clickable, with a text shadow
};

// Position (top-left), size, box colour, text, look and depth; the text is
// white, as on every screen, unless the caller changes it afterwards.
void Configure(CMessageBox& box, float x, float y, float width, float height, float red, float green,
               float blue, const std::string& text, Look look, int depth = 5);

// Widget 1 of every screen: the blue title bar under the title picture.
void ConfigureBanner(CMessageBox& box);

// The panel beside a start list that frames the course preview: the number of
// gates (widget 71), the venue when there is one (72) and the preview's "up"
// and "down" (75, 76). `boxes` is the screen's widget array.
void ConfigurePreviewPanel(CMessageBox* boxes, int gateCount, const std::string* venue);

// The "up" and "down" that page a list, at `x`, with their tops at `upY`
// and `downY`. Four units wide, where the lists had three: "down" is wider
// than three units in the menu font and ran over the box's edge, under
// the focus frame.
void ConfigurePageButtons(CMessageBox& up, CMessageBox& down, float x, float upY, float downY);

// Choice look of a season button that is not open yet: flat, not clickable,
// in the pale shade; a usable one is a raised button.
void ConfigureUsable(CMessageBox& box, bool usable);

// A cell of the player's own row in a result list: a light bar under his
// blue text, drawn as the labels beside the course map are, so the row he
// looks for stands out from the green rows at a glance.
void HighlightOwnRow(CMessageBox& cell);

// What a text entry field holds, without the cursor mark while it is edited.
std::string TypedText(const CMessageBox& box);

// Keyboard and game pad focus. Every screen shares it: what can take the
// focus is what a click could press (shown and clickable), so a button a
// layout makes unusable is skipped without the screen doing anything.
enum class FocusMove { Up, Down, Left, Right, Next, Previous };

bool Focusable(const CMessageBox* boxes, int index);
// The first widget that can take the focus in reading order (top row first,
// left to right); 0 when the screen has none.
int FirstFocus(const CMessageBox* boxes);
// Where the focus goes from `from`. Up, down, left and right go to the
// nearest widget in that direction as the player sees the screen, and stay
// put at its edge; Next and Previous (Tab, Shift+Tab) walk the reading
// order and wrap around.
int MoveFocus(const CMessageBox* boxes, int from, FocusMove move);
