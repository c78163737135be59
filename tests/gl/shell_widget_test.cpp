// Widgets and text as they come out of the real view, read back from the
// frame: raised and pressed looks, bevels, shadows, verbatim text, the font.
#include <algorithm>
#include <string>
#include <vector>

#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "Driver.h"
#include "render/BitmapFont.h"
#include "screens/TimeRun.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::Rgb;

DriverOptions EmptyFolder()
{
    DriverOptions options;
    options.copyGame = false;  // no pictures: the backdrop is plain white
    return options;
}

struct Area {
    int left, top, right, bottom;  // view pixels, inclusive
};

class WidgetFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Ok());
        // A state name no row knows: widgets stay as the test sets them.
        game.Doc().m_screen = "WIDGET_TEST";
        game.Doc().m_layoutPending = false;
        game.ClearWidgets();
    }

    CMessageBox& Box(float x, float y, float width, float height, float r, float g, float b)
    {
        CMessageBox& box = game.Screens().Shown()[5];
        box.SetPosition(x, y);
        box.SetSize(width, height);
        box.SetColor(r, g, b);
        box.SetDepth(5);
        box.SetTextColor(1, 1, 1);
        return box;
    }

    // A black flat widget behind the one under test, so nothing around it is
    // the white of the backdrop.
    void Backing()
    {
        CMessageBox& backing = game.Screens().Shown()[4];
        backing.SetPosition(-25, 8);
        backing.SetSize(50, 12);
        backing.SetColor(0, 0, 0);
        backing.SetDepth(1);
        backing.m_flat = true;
    }

    Area AreaOf(const CMessageBox& box)
    {
        Area a{};
        game.View().MenuToPoint(box.m_x, box.m_y, a.left, a.top);
        game.View().MenuToPoint(box.m_x + box.m_width, box.m_y - box.m_height, a.right, a.bottom);
        // Inside only: the conversion constants and the projection differ by
        // a fraction of a pixel at the edges.
        return Area{a.left + 2, a.top + 2, a.right - 2, a.bottom - 2};
    }

    Rgb At(float menuX, float menuY)
    {
        int x = 0, y = 0;
        game.View().MenuToPoint(menuX, menuY, x, y);
        return game.ReadPixel(x, y);
    }

    template <class Test>
    int Count(const Area& a, Test test)
    {
        int n = 0;
        for (int y = a.top; y <= a.bottom; ++y)
            for (int x = a.left; x <= a.right; ++x)
                n += test(game.ReadPixel(x, y)) ? 1 : 0;
        return n;
    }

    static bool IsWhiteText(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    Driver game{EmptyFolder()};
};

TEST_F(WidgetFrame, RaisedFaceIsLitFromTheTopLeftAndPressedFaceIsSunken)
{
    CMessageBox& box = Box(-10, 5, 20, 6, 0.6f, 0.6f, 0.6f);
    box.SetTextColor(0, 0, 0);  // dark letters read on it: the face keeps its colour
    game.Paint();
    const Rgb raisedTopLeft = At(-9.5f, 4.5f);
    const Rgb raisedBottomRight = At(9.5f, -0.5f);
    EXPECT_NEAR(raisedTopLeft.r, 150, 8);
    EXPECT_NEAR(raisedBottomRight.r, 70, 10);

    box.m_pressed = true;
    game.Paint();
    const Rgb pressedTopLeft = At(-9.5f, 4.5f);
    const Rgb pressedBottomRight = At(9.5f, -0.5f);
    EXPECT_NEAR(pressedTopLeft.r, 93, 8);
    EXPECT_NEAR(pressedBottomRight.r, 38, 8);
    EXPECT_LT(pressedTopLeft.r, raisedTopLeft.r - 40);
}

TEST_F(WidgetFrame, BevelIsLightOnTopWhenRaisedDarkWhenPressedAndAbsentWhenFlat)
{
    Backing();
    CMessageBox& box = Box(-10, 5, 20, 6, 0.5f, 0.5f, 0.5f);
    box.SetTextColor(0, 0, 0);  // dark letters read on it: the face keeps its colour
    const Area a = AreaOf(box);
    const Area topEdge{a.left + 20, a.top - 4, a.left + 40, a.top};
    auto brightest = [&] {
        int best = 0;
        Count(topEdge, [&](const Rgb& c) {
            best = std::max(best, c.r);
            return false;
        });
        return best;
    };
    auto darkest = [&] {
        int best = 255;
        Count(topEdge, [&](const Rgb& c) {
            best = std::min(best, c.r);
            return false;
        });
        return best;
    };

    game.Paint();
    EXPECT_GE(brightest(), 195) << "raised: top edge at colour + 0.3";

    box.m_pressed = true;
    game.Paint();
    EXPECT_LE(darkest(), 35) << "pressed: top edge at colour - 0.4";

    box.m_pressed = false;
    box.m_flat = true;
    game.Paint();
    EXPECT_LE(brightest(), 140) << "flat: no bevel, only the face";
}

TEST_F(WidgetFrame, ShadowShowsOnlyWhileRaised)
{
    CMessageBox& box = Box(-10, 5, 20, 4, 0.0f, 0.0f, 0.8f);
    box.SetText("Shadow");
    box.m_shadow = true;
    const Area a = AreaOf(box);
    auto grey = [](const Rgb& c) { return c.r > 30 && c.r < 90 && c.r == c.g && std::abs(c.b - c.r) < 20; };

    game.Paint();
    const int raisedText = Count(a, IsWhiteText);
    const int raisedShadow = Count(a, grey);
    EXPECT_GT(raisedText, 30);
    EXPECT_GT(raisedShadow, 30);

    box.m_pressed = true;
    game.Paint();
    EXPECT_GT(Count(a, [](const Rgb& c) { return c.r > 200 && c.g > 200; }), 30) << "text still shows";
    EXPECT_EQ(Count(a, grey), 0) << "no shadow while pressed";
}

TEST_F(WidgetFrame, ShadowFallsBelowRightOfTheTextAndNeverOverIt)
{
    CMessageBox& box = Box(-10, 5, 20, 4, 0.0f, 0.0f, 0.8f);
    const Area a = AreaOf(box);
    auto frame = [&] {
        game.Paint();
        std::vector<Rgb> pixels;
        for (int y = a.top; y <= a.bottom; ++y)
            for (int x = a.left; x <= a.right; ++x)
                pixels.push_back(game.ReadPixel(x, y));
        return pixels;
    };
    const std::vector<Rgb> face = frame();
    box.SetText("Shadow Wing");
    const std::vector<Rgb> plain = frame();
    box.m_shadow = true;
    const std::vector<Rgb> shadowed = frame();

    auto same = [](const Rgb& p, const Rgb& q) { return p.r == q.r && p.g == q.g && p.b == q.b; };
    const int width = a.right - a.left + 1;
    const int height = a.bottom - a.top + 1;
    std::vector<bool> text(face.size()), shadow(face.size());
    int textPixels = 0, textChanged = 0;
    for (size_t i = 0; i < face.size(); ++i) {
        // Text is every pixel it touched, its faint edges included; those
        // must stay as they were once the shadow is drawn.
        text[i] = !same(plain[i], face[i]);
        shadow[i] = !text[i] && !same(shadowed[i], face[i]);
        textPixels += text[i] ? 1 : 0;
        textChanged += text[i] && !same(shadowed[i], plain[i]) ? 1 : 0;
    }
    ASSERT_GT(textPixels, 100);
    EXPECT_EQ(textChanged, 0) << "the shadow was drawn over the text";

    // The shadow is the text moved right and down by whole pixels, showing
    // wherever the text does not cover it: between the strokes and inside
    // the letters' boxes too, not only beside them.
    int bestDx = 0, bestDy = 0, bestShown = -1, bestExpected = 0;
    for (int dy = 0; dy <= 10; ++dy)
        for (int dx = 0; dx <= 14; ++dx) {
            int expected = 0, shown = 0;
            for (int y = dy; y < height; ++y)
                for (int x = dx; x < width; ++x) {
                    const size_t at = static_cast<size_t>(y * width + x);
                    if (text[static_cast<size_t>((y - dy) * width + (x - dx))] && !text[at]) {
                        ++expected;
                        shown += shadow[at] ? 1 : 0;
                    }
                }
            if (shown > bestShown) {
                bestDx = dx;
                bestDy = dy;
                bestShown = shown;
                bestExpected = expected;
            }
        }
    // A pixel or two at the designed size: further off, the letters read
    // double.
    EXPECT_GE(bestDx, 1);
    EXPECT_LE(bestDx, 2);
    EXPECT_GE(bestDy, 1);
    EXPECT_LE(bestDy, 2);
    ASSERT_GT(bestExpected, 100);
    EXPECT_GE(bestShown, bestExpected * 95 / 100) << "the shadow is hidden around the strokes";
    const int shadowPixels = static_cast<int>(std::count(shadow.begin(), shadow.end(), true));
    EXPECT_LE(shadowPixels - bestShown, bestExpected / 20) << "shadow where no moved text lands";
}

TEST_F(WidgetFrame, PressedTextMovesUnlessTheWidgetIsFlat)
{
    CMessageBox& box = Box(-10, 5, 20, 4, 0.0f, 0.0f, 0.6f);
    box.SetText("I");
    box.m_pressed = true;
    const Area a = AreaOf(box);
    auto leftmostText = [&] {
        for (int x = a.left; x <= a.right; ++x)
            for (int y = a.top; y <= a.bottom; ++y)
                if (game.ReadPixel(x, y).r > 150)
                    return x;
        return -1;
    };
    box.m_flat = true;
    game.Paint();
    const int flatX = leftmostText();
    box.m_flat = false;
    game.Paint();
    const int raisedBevelX = leftmostText();
    ASSERT_GT(flatX, 0);
    EXPECT_GT(raisedBevelX, flatX);
}

TEST_F(WidgetFrame, PercentSignsPrintAsTheyAre)
{
    CMessageBox& box = Box(-10, 5, 20, 4, 0.0f, 0.0f, 0.6f);
    box.m_flat = true;
    const Area a = AreaOf(box);
    box.SetText("%");
    game.Paint();
    const int one = Count(a, IsWhiteText);
    box.SetText("%%");
    game.Paint();
    const int two = Count(a, IsWhiteText);
    ASSERT_GT(one, 10);
    EXPECT_NEAR(two, 2 * one, one / 4) << "a format would have printed \"%%\" as one sign";

    box.SetText("%s%n%d");  // as a format this would crash or print garbage
    game.Paint();
    EXPECT_GT(Count(a, IsWhiteText), 3 * one);
}

TEST_F(WidgetFrame, ControlCodesNeverCallAListOutsideTheFont)
{
    // A trap list where code 1 would land with a list base of (block - 32).
    const GLuint block = glGenLists(512);
    ASSERT_NE(block, 0u);
    const GLuint fontBase = block + 256;
    glNewList(fontBase - 32 + 1, GL_COMPILE);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(-30, -25, 1);
    glVertex3f(30, -25, 1);
    glVertex3f(30, 25, 1);
    glVertex3f(-30, 25, 1);
    glEnd();
    glEndList();

    CMessageBox& box = Box(-10, 5, 20, 4, 0.0f, 0.0f, 0.6f);
    box.m_flat = true;
    box.m_fontBase = static_cast<int>(fontBase);
    box.SetText(std::string("A\x01", 2));
    game.Paint();
    EXPECT_EQ(Count(Area{0, 0, 789, 551}, [](const Rgb& c) { return c.r > 200 && c.g < 50 && c.b < 50; }), 0);
    glDeleteLists(block, 512);
}

TEST_F(WidgetFrame, WidgetWithoutWidthIsNotDrawn)
{
    for (float width : {0.0f, -20.0f}) {
        CMessageBox& box = Box(-10, 5, width, 4, 0.0f, 0.0f, 0.6f);
        box.SetText("Hidden");
        game.Paint();
        EXPECT_EQ(Count(Area{200, 180, 600, 300}, [](const Rgb& c) { return c.r < 200; }), 0) << width;
    }
}

// A text too long for its box even when drawn smaller, and with no second
// line to go to, is drawn at the smallest size, centred on the box.
TEST_F(WidgetFrame, LongTextShrinksToTheFloorCentredAndOverflowsBothSides)
{
    Backing();  // white text then shows outside the box too
    CMessageBox& box = Box(-2, 5, 4, 4, 0.0f, 0.0f, 0.6f);
    box.m_flat = true;
    box.SetText("A text far longer than its box");
    const Area a = AreaOf(box);
    game.Paint();

    int first = -1, last = -1;
    for (int x = a.left - 250; x <= a.right + 250; ++x)
        for (int y = a.top; y <= a.bottom; ++y)
            if (IsWhiteText(game.ReadPixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
    ASSERT_GE(first, 0);
    EXPECT_LT(first, a.left - 30);
    EXPECT_GT(last, a.right + 30);
    const float full = BitmapTextWidth(game.Doc().m_fontBase, box.m_text.c_str());
    EXPECT_NEAR(last - first + 1, full * CMessageBox::kSmallestText, 6);
    EXPECT_NEAR((first + last) / 2.0, (a.left + a.right) / 2.0, 3);
}

TEST_F(WidgetFrame, FontHasListsForPrintableCodesAndIsSizedByItsCell)
{
    const GLuint base = static_cast<GLuint>(game.Doc().m_fontBase);
    ASSERT_NE(base, 0u);
    EXPECT_TRUE(glIsList(base + ('A' - 32)));
    EXPECT_TRUE(glIsList(base + ('~' - 32)));

    // Cap height of an 18-pixel cell of Liberation Sans Bold is about 12
    // pixels; an 18-pixel em would give 13.
    CMessageBox& box = Box(-10, 5, 20, 4, 0.0f, 0.0f, 0.0f);
    box.m_flat = true;
    box.SetText("H");
    const Area a = AreaOf(box);
    game.Paint();
    int top = -1, bottom = -1;
    for (int y = a.top; y <= a.bottom; ++y) {
        for (int x = a.left; x <= a.right; ++x) {
            if (IsWhiteText(game.ReadPixel(x, y))) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    ASSERT_GE(top, 0) << "no text drawn: is fonts-liberation2 installed?";
    EXPECT_GE(bottom - top + 1, 11);
    EXPECT_LE(bottom - top + 1, 12);
}

} // namespace

namespace {

// The Time Run list names every venue in full, as every other screen does:
// each name stays inside its button, the longest too.
TEST(VenueButtons, EveryVenueNameStaysInsideItsButton)
{
    Driver game(EmptyFolder());
    ASSERT_TRUE(game.Ok());
    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_EQ(game.Doc().m_screen, "TIME_RUN");
    // Black behind the list, where the backdrop is white: text that runs
    // out of a button shows.
    // A widget the screen leaves unused, drawn before its venues.
    constexpr int kBacking = 2;
    static_assert(kBacking < CTimeRunScreen::kVenueFirst, "the backing is drawn first");
    CMessageBox& backing = game.Widget(kBacking);
    backing.SetPosition(-29, 11);
    backing.SetSize(58, 26);
    backing.SetColor(0, 0, 0);
    backing.SetDepth(1);
    backing.m_flat = true;
    game.Paint();

    for (int v = 1; v <= kVenueCount; ++v) {
        const CMessageBox& box = game.Widget(CTimeRunScreen::Venue(v));
        SCOPED_TRACE(box.m_text);
        EXPECT_EQ(box.m_text, VenueByNumber(v)->Shown());
        int left = 0, top = 0, right = 0, bottom = 0;
        game.View().MenuToPoint(box.m_x, box.m_y, left, top);
        game.View().MenuToPoint(box.m_x + box.m_width, box.m_y - box.m_height, right, bottom);
        // Half the gap between the two columns on either side.
        const int reach = (right - left) / 12;
        int first = -1, last = -1;
        for (int x = left - reach; x <= right + reach; ++x) {
            for (int y = top + 1; y < bottom - 1; ++y) {
                const Rgb c = game.ReadPixel(x, y);
                if (c.r > 200 && c.g > 200 && c.b > 200) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
        }
        ASSERT_GE(first, 0) << "no text drawn";
        EXPECT_GT(first, left + 2) << "text runs out on the left";
        EXPECT_LT(last, right - 2) << "text runs out on the right";
    }
}

} // namespace
