// Menu-screen input of the view without a window: hit testing in menu units,
// text entry fields, releases, the key mapping of the frame and the mouse
// point conversion at the designed and at other view sizes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainFrm.h"
#include "app/TovrelView.h"
#include "session/TovrelDoc.h"

namespace {

// Feeds mouse and key events straight to the view's handlers and checks what they change in the
// widgets and the document. The click tests place widgets in menu units, turn a menu position into
// a pixel with MenuToPoint and press there, so the hit test has to convert the pixel back. Both
// conversions follow the view size set last, which is why SetUp sends a size first. The key table
// at the end yields the codes that the editing tests send.
class MenuInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.OnSize(kDesignWidth, kDesignHeight);
        ClearWidgets();
    }

    // The widgets on screen: those of no screen yet, free for each test to set.
    CMessageBox& Box(int index) { return view.Screens().Widget(index); }
    void ClearWidgets()
    {
        for (CMessageBox& box : view.Screens().ShownSet())
            box = CMessageBox();
    }

    // Menu y grows upward and (x, y) is the top left corner: (-10, 10, 20, 4) covers -10..10
    // across and 10 down to 6.
    CMessageBox& Button(int index, float x, float y, float width, float height, int depth = 5)
    {
        CMessageBox& box = Box(index);
        box.SetPosition(x, y);
        box.SetSize(width, height);
        box.SetDepth(depth);
        box.m_clickable = true;
        return box;
    }

    CMessageBox& Field(int index, const std::string& text)
    {
        // Fields made here share one place, so a test with several of them sets m_pressed itself
        // instead of clicking.
        CMessageBox& box = Button(index, -10, 5, 20, 2);
        box.m_flat = true;
        box.m_textEntry = true;
        box.SetText(text);
        return box;
    }

    // Presses and releases the left button on a widget's centre.
    void ClickOn(int index)
    {
        const CMessageBox& box = Box(index);
        int x = 0, y = 0;
        // Depth plays no part in choosing the point, so a deeper widget over the same spot gets
        // the click instead.
        view.MenuToPoint(box.m_x + box.m_width / 2, box.m_y - box.m_height / 2, x, y);
        view.OnLButtonDown(x, y);
        view.OnLButtonUp(x, y);
    }

    CTovrelDoc doc;
    CTovrelView view{&doc};
};

TEST_F(MenuInput, DesignedSizeUsesTheFixedConstants)
{
    float x = 0, y = 0;
    view.PointToMenu(0, 0, x, y);
    EXPECT_FLOAT_EQ(x, -29.6f);
    EXPECT_FLOAT_EQ(y, 20.7f);
    // The far corner mirrors the first: 790 / 13.3445946 is 59.2 units, giving x 29.6, and 552 /
    // 13.33333 is 41.4, giving y -20.7.
    view.PointToMenu(790, 552, x, y);
    EXPECT_FLOAT_EQ(x, static_cast<float>(790 / 13.3445946 - 29.6));
    EXPECT_FLOAT_EQ(y, static_cast<float>(-(552 / 13.33333 - 20.7)));
}

TEST_F(MenuInput, OtherViewSizesHitWhatIsDrawnThere)
{
    float designX = 0, designY = 0;
    view.PointToMenu(394, 100, designX, designY);

    // Bars take what the designed shape leaves over. At 1000 wide that is 210, so 105 on the left
    // and 394 + 105 = 499. At 790 x 276 the menu is 395 wide, the left bar a whole 197 pixels, and
    // 197 + 394 / 2 = 394. At 1104 high the top bar is 276, and 276 + 100 = 376.
    struct Case {
        int width, height, x, y;
    } cases[] = {
        {1580, 1104, 788, 200},  // twice the pixels (HiDPI)
        {1000, 552, 499, 100},   // wider: the menu stays centred, same height scale
        {790, 276, 394, 50},     // half height: half the scale both ways, centred
        {790, 1104, 394, 376},   // taller: the designed shape centred between bars
    };
    for (const Case& c : cases) {
        view.OnSize(c.width, c.height);
        float x = 0, y = 0;
        view.PointToMenu(c.x, c.y, x, y);
        EXPECT_NEAR(x, designX, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(y, designY, 1e-4) << c.width << "x" << c.height;
        // A widget's point comes back to the same menu units.
        int px = 0, py = 0;
        // MenuToPoint gives whole pixels, so the way back is not exact. At half height a pixel is
        // about 0.15 units and the nearest one is off by at most 0.075; cutting off the fraction
        // would miss x = -10 by about 0.117 and fail.
        view.MenuToPoint(-10.0f, 13.0f, px, py);
        view.PointToMenu(px, py, x, y);
        EXPECT_NEAR(x, -10.0f, 0.1f);
        EXPECT_NEAR(y, 13.0f, 0.1f);
    }
}

TEST_F(MenuInput, ZeroHeightViewDoesNotDivideByZero)
{
    // A height of zero makes the scale zero as well, and PointToMenu must not pass on the infinity
    // that dividing by it would give.
    view.OnSize(790, 0);
    float x = 1, y = 1;
    view.PointToMenu(0, 0, x, y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

// The point's menu units, and a widget whose chosen edge lies exactly on it.
TEST_F(MenuInput, EveryEdgeOfAWidgetIsInside)
{
    const int px = 150, py = 200;
    float mx = 0, my = 0;
    view.PointToMenu(px, py, mx, my);
    const float w = 4.0f, h = 2.0f;
    // Float sums may round, so this first proves that the right and bottom edges computed from the
    // corners land exactly on the point. Otherwise the edge cases would test a spot beside the
    // edge.
    ASSERT_EQ((mx - w) + w, mx);
    ASSERT_EQ((my + h) - h, my);

    // nextafter moves a corner by the smallest float step. Near (-18.36, 5.7) the corner and the
    // edge it decides lie in the same power-of-two range, so the edge moves by that one step too.
    struct Case {
        const char* edge;
        float x, y;
        bool hit;
    } cases[] = {
        {"left", mx, my + 1, true},
        {"left, just outside", std::nextafter(mx, 100.0f), my + 1, false},
        {"right", mx - w, my + 1, true},
        {"right, just outside", std::nextafter(mx - w, -100.0f), my + 1, false},
        {"top", mx - 1, my, true},
        {"top, just outside", mx - 1, std::nextafter(my, -100.0f), false},
        {"bottom", mx - 1, my + h, true},
        {"bottom, just outside", mx - 1, std::nextafter(my + h, 100.0f), false},
    };
    for (const Case& c : cases) {
        ClearWidgets();
        Button(12, c.x, c.y, w, h);
        view.OnLButtonDown(px, py);
        EXPECT_EQ(Box(12).m_pressed, c.hit) << c.edge;
        view.OnLButtonUp(px, py);
    }
}

TEST_F(MenuInput, DeepestWidgetTakesTheClickAndTheLowerIndexWinsATie)
{
    Button(10, -10, 10, 20, 10, 5);
    Button(20, -10, 10, 20, 10, 7);
    ClickOn(10);
    EXPECT_FALSE(Box(10).m_pressed);
    EXPECT_TRUE(Box(20).m_pressed);

    ClearWidgets();
    // The higher index is set up first, so a win by order of setting up would show.
    Button(30, -10, 10, 20, 10, 5);
    Button(20, -10, 10, 20, 10, 5);
    ClickOn(20);
    EXPECT_TRUE(Box(20).m_pressed);
    EXPECT_FALSE(Box(30).m_pressed);
}

TEST_F(MenuInput, WidgetsThatTakeNoPartInHitTesting)
{
    struct Case {
        const char* what;
        int index;
        float width;
        bool clickable;
    } cases[] = {
        {"widget 0", 0, 20, true},
        {"width 0", 5, 0, true},
        {"negative width", 5, -20, true},
        {"not clickable", 5, 20, false},
    };
    for (const Case& c : cases) {
        ClearWidgets();
        CMessageBox& box = Button(c.index, -10, 10, 20, 10);
        box.m_width = c.width;
        box.m_clickable = c.clickable;
        // Cleared so that the check below proves this press set it: a press that hits no widget
        // still counts as mouse down and asks for a repaint.
        doc.m_mouseDown = false;
        int x = 0, y = 0;
        view.MenuToPoint(0, 5, x, y);
        view.OnPaint();  // no context: only clears the request
        view.OnLButtonDown(x, y);
        EXPECT_FALSE(box.m_pressed) << c.what;
        EXPECT_TRUE(doc.m_mouseDown) << c.what;
        EXPECT_TRUE(view.RepaintWanted()) << c.what;
        view.OnLButtonUp(x, y);
    }
}

TEST_F(MenuInput, SecondClickReleasesAChoiceAndEndsEditing)
{
    Button(10, -10, 10, 20, 4);
    ClickOn(10);
    EXPECT_TRUE(Box(10).m_pressed);
    ClickOn(10);
    EXPECT_FALSE(Box(10).m_pressed);

    // The field at 5..3 lies clear of button 10 at 10..6. Its first click adds the cursor "|" to
    // the text and the second takes it off.
    CMessageBox& field = Field(50, "ANNA");
    ClickOn(50);
    EXPECT_TRUE(field.m_pressed);
    EXPECT_EQ(field.m_text, "ANNA|");
    ClickOn(50);
    EXPECT_FALSE(field.m_pressed);
    EXPECT_EQ(field.m_text, "ANNA");
}

TEST_F(MenuInput, ReleaseLetsGoOfMomentaryButtonsOnly)
{
    CMessageBox& push = Button(10, -10, 10, 20, 4);
    CMessageBox& momentary = Button(20, -10, 4, 20, 4);
    momentary.m_momentary = true;
    int x = 0, y = 0;
    // Menu y 2 is inside the momentary button (4..0) and outside the push button (10..6).
    view.MenuToPoint(0, 2, x, y);
    view.OnLButtonDown(x, y);
    EXPECT_TRUE(momentary.m_pressed);
    EXPECT_TRUE(doc.m_mouseDown);
    EXPECT_TRUE(view.Screens().IsClicked(momentary)) << "momentary buttons act while held";
    push.m_pressed = true;
    EXPECT_FALSE(view.Screens().IsClicked(push)) << "push buttons wait for the release";
    view.OnLButtonUp(x, y);
    EXPECT_FALSE(doc.m_mouseDown);
    EXPECT_FALSE(momentary.m_pressed);
    EXPECT_TRUE(push.m_pressed);
    EXPECT_TRUE(view.Screens().IsClicked(push));
}

TEST_F(MenuInput, RightButtonAndDoubleClicksDoNothingOnMenus)
{
    CMessageBox& box = Button(10, -10, 10, 20, 10);
    int x = 0, y = 0;
    view.MenuToPoint(0, 5, x, y);
    view.OnRButtonDown(x, y);
    view.OnRButtonUp(x, y);
    view.OnLButtonDblClk(x, y);
    view.OnRButtonDblClk(x, y);
    EXPECT_FALSE(box.m_pressed);
    EXPECT_FALSE(doc.m_mouseDown);
    EXPECT_EQ(doc.m_steer, 0);
    EXPECT_FALSE(view.RepaintWanted());
}

struct EditCase {
    const char* what;
    std::string start;
    std::vector<unsigned int> keys;
    std::string text;
    bool editing;
};

TEST_F(MenuInput, TextEntryFieldEditing)
{
    // The limit leaves out the cursor: 25 X's and "|" take no more, while 24 accept Y and refuse
    // Z.
    const std::string full25(25, 'X');
    const EditCase cases[] = {
        {"letters and digits", "|", {'A', 'N', '1'}, "AN1|", true},
        {"backspace removes the character before the cursor", "ANNA|", {kKeyBackspace}, "ANN|", true},
        {"backspace on the cursor alone", "|", {kKeyBackspace, kKeyBackspace}, "|", true},
        {"enter ends editing", "ANNA|", {kKeyEnter}, "ANNA", false},
        {"space and name punctuation", "|", {'O', '\'', 'N', kKeySpace, '-', '.'}, "O'N -.|", true},
        {"25 characters at most", full25 + "|", {'Y'}, full25 + "|", true},
        {"24 take one more", std::string(24, 'X') + "|", {'Y', 'Z'}, std::string(24, 'X') + "Y|", true},
        {"no comma, no unmapped key", "AB|", {',', 0, 16, 200}, "AB|", true},
        {"escape ends editing as enter does", "AB|", {kKeyEscape}, "AB", false},
        {"lower case is not a key code", "|", {'a'}, "|", true},
    };
    for (const EditCase& c : cases) {
        ClearWidgets();
        CMessageBox& field = Field(50, c.start);
        // Editing starts by flag and not by a click, so the start text must bring its own cursor.
        field.m_pressed = true;
        for (unsigned int key : c.keys)
            view.OnKeyDown(key);
        EXPECT_EQ(field.m_text, c.text) << c.what;
        EXPECT_EQ(field.m_pressed, c.editing) << c.what;
    }
}

TEST_F(MenuInput, KeysEditEveryFieldBeingEditedAndNothingElse)
{
    CMessageBox& first = Field(50, "A|");
    CMessageBox& second = Field(60, "B|");
    CMessageBox& idle = Field(70, "C");
    CMessageBox& pressedButton = Button(80, 0, 0, 2, 2);
    pressedButton.m_pressed = true;
    pressedButton.SetText("OK");
    first.m_pressed = second.m_pressed = true;
    view.OnKeyDown('Z');
    EXPECT_EQ(first.m_text, "AZ|");
    EXPECT_EQ(second.m_text, "BZ|");
    EXPECT_EQ(idle.m_text, "C");
    EXPECT_EQ(pressedButton.m_text, "OK");
    EXPECT_TRUE(view.RepaintWanted());
}

TEST_F(MenuInput, AnyKeyOnAMenuAsksForARepaint)
{
    view.OnKeyDown(0);
    EXPECT_TRUE(view.RepaintWanted());
}

TEST(KeyMapping, SdlKeysBecomeTheGamesKeyCodes)
{
    // SDL names letter keys by their small letters while the game's codes are the capitals, so
    // SDLK_a becomes 'A'. Keypad digits and Enter share the codes of the main keys.
    struct Case {
        SDL_Keycode key;
        unsigned int code;
    } cases[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},
        {SDLK_a, 'A'},       {SDLK_z, 'Z'},     {SDLK_0, '0'},       {SDLK_9, '9'},     {SDLK_KP_0, '0'},
        {SDLK_KP_7, '7'},    {SDLK_MINUS, '-'}, {SDLK_QUOTE, '\''},  {SDLK_PERIOD, '.'}, {SDLK_COMMA, 0},
        {SDLK_SEMICOLON, 0}, {SDLK_LSHIFT, 0},  {SDLK_F1, 0},        {SDLK_TAB, 0},     {SDLK_SLASH, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::KeyCode(c.key), c.code) << SDL_GetKeyName(c.key);
}

} // namespace
