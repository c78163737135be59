// Windows of every shape show the whole designed screen: the menus keep the
// designed 790 x 552 shape, centred between black bars, never cropped and
// never stretched, and a click on what is drawn presses it. Each screen is
// drawn once at each size; the clicks go to the frame without a repaint.
#include <GL/glu.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Driver.h"
#include "screens/TimeRun.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::Rgb;
using tovrel::test::kWengen;
using tovrel::test::VenueButton;

struct Shape {
    int width, height;  // the view, under the menu strip
};

const Shape kShapes[] = {
    {1024, 768},   // 4:3, narrower than designed
    {800, 800},    // square
    {1280, 800},   // 16:10, wider
    {1920, 1080},  // full HD
    {2560, 1080},  // ultra-wide
    {600, 900},    // portrait
};

std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Half the designed screen in menu units (the mouse constants' 790 x 552).
constexpr float kHalfWidth = 29.6f;
constexpr float kHalfHeight = 20.7f;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class WindowShapes : public ::testing::Test {
protected:
    static DriverOptions Options()
    {
        DriverOptions options;
        options.surfaceWidth = 2560;
        options.surfaceHeight = 1080 + kMenuStripHeight;
        return options;
    }

    void SetUp() override { ASSERT_TRUE(game.Ok()); }

    // Resizes the window so that the view is this large, and paints once.
    void Resize(const Shape& s)
    {
        SDL_SetWindowSize(game.Frame().Window(), s.width, s.height + kMenuStripHeight);
        game.Pump();
        ASSERT_EQ(game.View().m_width, s.width);
        ASSERT_EQ(game.View().m_height, s.height);
    }

    // View pixel (y down) where the GL state of the last frame drew a point
    // of the menu plane: from the projection itself, not from the view's
    // own mouse conversion.
    static void Drawn(float mx, float my, float z, int viewHeight, int& x, int& y)
    {
        GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -50, 1};
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(mx, my, z, model, projection, viewport, &wx, &wy, &wz);
        // The view starts at the window's bottom left (the strip is above it).
        x = static_cast<int>(wx + 0.5);
        y = static_cast<int>(viewHeight - wy + 0.5);
    }

    // A press (and its release) at a view pixel, through the frame as the
    // platform delivers it, without the repaint it asks for.
    void Press(int x, int y, bool down)
    {
        CMainFrame& frame = game.Frame();
        SDL_Event event;
        std::memset(&event, 0, sizeof event);
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(frame.Window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        const SDL_Rect view = frame.ViewRect();
        event.button.x = static_cast<Sint32>((x + view.x + 0.5f) / frame.PixelScaleX());
        event.button.y = static_cast<Sint32>((y + view.y + 0.5f) / frame.PixelScaleY());
        frame.HandleEvent(event);
    }

    // Where the designed screen is drawn: the extent of what is not black
    // along the view's middle row and middle column.
    Box DrawnScreen(const Shape& s) const
    {
        auto lit = [this](int x, int y) {
            const Rgb c = game.ReadPixel(x, y);
            return c.r > 6 || c.g > 6 || c.b > 6;
        };
        Box b{s.width, s.height, -1, -1};
        for (int x = 0; x < s.width; ++x)
            if (lit(x, s.height / 2)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x + 1);
            }
        for (int y = 0; y < s.height; ++y)
            if (lit(s.width / 2, y)) {
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y + 1);
            }
        return b;
    }

    // Checks one screen at every shape: the whole designed screen in the
    // view at its designed shape, every widget inside it where it is drawn,
    // and a press on the drawn middle of each clickable widget presses it.
    // `measured`, when not 0, is a widget whose drawn shape is measured.
    void CheckScreen(const char* screen, int measured)
    {
        CTovrelDoc& doc = game.Doc();
        ASSERT_EQ(doc.m_screen, screen);
        for (const Shape& s : kShapes) {
            SCOPED_TRACE(std::string(screen) + " at " + Name(s));
            Resize(s);

            // The designed screen, drawn between bars: it fills the view's
            // width or its height, keeps the designed shape and is centred.
            const Box drawn = DrawnScreen(s);
            EXPECT_TRUE(drawn.Width() == s.width || drawn.Height() == s.height)
                << "drawn " << drawn.Width() << " x " << drawn.Height();
            EXPECT_NEAR(drawn.Width(), drawn.Height() * static_cast<double>(kDesignWidth) / kDesignHeight, 2.0)
                << "stretched: drawn " << drawn.Width() << " x " << drawn.Height();
            EXPECT_NEAR(drawn.left, s.width - drawn.right, 1) << "not centred across";
            EXPECT_NEAR(drawn.top, s.height - drawn.bottom, 1) << "not centred up and down";

            // The view's conversion agrees with what is drawn.
            Box screenBox;
            game.View().MenuToPoint(-kHalfWidth, kHalfHeight, screenBox.left, screenBox.top);
            game.View().MenuToPoint(kHalfWidth, -kHalfHeight, screenBox.right, screenBox.bottom);
            EXPECT_NEAR(screenBox.left, drawn.left, 2);
            EXPECT_NEAR(screenBox.right, drawn.right, 2);
            EXPECT_NEAR(screenBox.top, drawn.top, 2);
            EXPECT_NEAR(screenBox.bottom, drawn.bottom, 2);

            // The mouse constants are the designed screen's rounded ones and
            // take no account of a widget's depth: a pixel or two apart at
            // the designed size, more on a larger picture.
            const double slack = 2.0 * std::max(1.0, static_cast<double>(drawn.Height()) / kDesignHeight);
            const std::vector<unsigned char> before = game.ReadFrame();
            for (int i = 1; i < kWidgetCount; ++i) {
                CMessageBox& box = game.Screens().Shown()[i];
                if (!(box.m_width > 0.0f))
                    continue;
                SCOPED_TRACE("widget " + std::to_string(i) + " \"" + box.m_text + "\"");
                // What of it lies on the designed screen (the banner reaches
                // past its edges there too) must be in the view, where drawn.
                const float left = std::max(box.m_x, -kHalfWidth);
                const float right = std::min(box.m_x + box.m_width, kHalfWidth);
                const float top = std::min(box.m_y, kHalfHeight);
                const float bottom = std::max(box.m_y - box.m_height, -kHalfHeight);
                const float z = static_cast<float>(box.m_depth) / 100.0f;
                for (const float mx : {left, right}) {
                    for (const float my : {top, bottom}) {
                        int x = 0, y = 0, dx = 0, dy = 0;
                        game.View().MenuToPoint(mx, my, x, y);
                        EXPECT_TRUE(x >= 0 && x <= s.width && y >= 0 && y <= s.height)
                            << "corner (" << mx << ", " << my << ") at " << x << "," << y;
                        Drawn(mx, my, z, s.height, dx, dy);
                        EXPECT_NEAR(x, dx, slack) << "corner (" << mx << ", " << my << ")";
                        EXPECT_NEAR(y, dy, slack) << "corner (" << mx << ", " << my << ")";
                    }
                }

                if (!box.m_clickable)
                    continue;
                int cx = 0, cy = 0;
                Drawn((left + right) / 2, (top + bottom) / 2, z, s.height, cx, cy);
                const CMessageBox saved = box;
                Press(cx, cy, true);
                EXPECT_TRUE(box.m_pressed) << "a press on its middle at " << cx << "," << cy;
                if (i == measured)
                    MeasureShape(box, before, s);
                box = saved;
                Press(cx, cy, false);
                box = saved;
            }
            ASSERT_EQ(doc.m_screen, screen) << "a press changed the screen";
        }
    }

    // The widget is pressed: drawn again, the pixels that changed are its
    // face. Their extent has the box's own shape, width to height.
    void MeasureShape(const CMessageBox& box, const std::vector<unsigned char>& before, const Shape& s)
    {
        game.Paint();
        const std::vector<unsigned char> after = game.ReadFrame();
        ASSERT_EQ(after.size(), before.size());
        const SDL_Rect view = game.Frame().ViewRect();
        const int frameWidth = game.FrameWidth();
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        game.View().MenuToPoint(box.m_x, box.m_y, x0, y0);
        game.View().MenuToPoint(box.m_x + box.m_width, box.m_y - box.m_height, x1, y1);
        const int margin = (x1 - x0) / 3;
        Box changed{s.width, s.height, -1, -1};
        for (int y = std::max(0, y0 - margin); y < std::min(s.height, y1 + margin); ++y) {
            for (int x = std::max(0, x0 - margin); x < std::min(s.width, x1 + margin); ++x) {
                const size_t at = (static_cast<size_t>(y + view.y) * frameWidth + x + view.x) * 3;
                if (std::abs(before[at] - after[at]) + std::abs(before[at + 1] - after[at + 1]) +
                        std::abs(before[at + 2] - after[at + 2]) > 24) {
                    changed.left = std::min(changed.left, x);
                    changed.right = std::max(changed.right, x + 1);
                    changed.top = std::min(changed.top, y);
                    changed.bottom = std::max(changed.bottom, y + 1);
                }
            }
        }
        ASSERT_GT(changed.Width(), 10) << "the press changed nothing drawn";
        EXPECT_NEAR(changed.Width(), changed.Height() * box.m_width / box.m_height, 1.5)
            << "a " << box.m_width << " x " << box.m_height << " widget drawn " << changed.Width() << " x "
            << changed.Height();
    }

    Driver game{Options()};
};

TEST_F(WindowShapes, MainMenuTimeRunAndBestTimesShowWholeAndTakeClicks)
{
    CTovrelDoc& doc = game.Doc();
    CheckScreen("MAIN", 0);

    // The way there is played at the last shape, on the view's own points.
    ASSERT_TRUE(game.ClickText("Time Run"));
    CheckScreen("TIME_RUN", 0);

    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("ANNA BERG");
    ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");
    // The best-time list with its place numbers at the left edge, and the
    // course map's up and down buttons at the right.
    ASSERT_EQ(game.Widget(CTimeRunInfoScreen::kPreviewUp).m_text, "up");
    CheckScreen("TIME_RUN_INFO", CTimeRunInfoScreen::kPreviewUp);
}

} // namespace
