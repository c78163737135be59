// The keyboard and pad focus over a screen's widgets: moves follow the
// screen as drawn, Tab follows reading order and wraps, and nothing a click
// could not press ever takes the focus.
#include <gtest/gtest.h>

#include <vector>

#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

// A screen of menu units (y grows upwards):
//
//        [ 10            ]
//        [ 20            ]   [21]
//        [ 30 unusable   ]
//   [ 40      ]   [ 41      ]
//   [ 90 the whole width, a link     ]
class Focus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigureBanner(boxes[1]);
        Configure(boxes[10], -10, 13, 20, 4, 1, 0, 1, "Top", Look::Button);
        Configure(boxes[20], -10, 8, 20, 4, 1, 0, 1, "Middle", Look::Button);
        Configure(boxes[21], 12, 8, 5, 4, 1, 0, 1, "Side", Look::Choice);
        Configure(boxes[30], -10, 3, 20, 4, 1, 0, 1, "Closed", Look::Button);
        ConfigureUsable(boxes[30], false);
        Configure(boxes[35], -10, -2, 20, 4, 1, 0, 1, "Label", Look::Label);
        Configure(boxes[40], -17, -16, 15, 4, 1, 0, 1, "Left", Look::Button);
        Configure(boxes[41], 2, -16, 15, 4, 1, 0, 1, "Right", Look::Button);
        Configure(boxes[90], -35, -21, 70, 2, 1, 1, 1, "Link", Look::Link);
    }

    CMessageBox boxes[kWidgetCount];
};

TEST_F(Focus, ArrowsGoToTheNearestUsableWidgetAsDrawn)
{
    struct Case {
        int from;
        FocusMove move;
        int to;
    };
    const Case cases[] = {
        {10, FocusMove::Down, 20},   // straight below wins over the one off to the side
        {20, FocusMove::Right, 21},
        {21, FocusMove::Right, 21},  // at the edge it stays
        {21, FocusMove::Left, 20},
        {20, FocusMove::Down, 40},   // past the unusable one and the label
        {41, FocusMove::Left, 40},
        {40, FocusMove::Right, 41},
        {41, FocusMove::Up, 21},     // the one above it, not the wide one further left
        {40, FocusMove::Up, 20},
        {40, FocusMove::Down, 90},
        {90, FocusMove::Down, 90},
        {10, FocusMove::Up, 10},
        {0, FocusMove::Down, 10},    // nothing focused yet: the first widget
        {30, FocusMove::Up, 10},     // an unusable one is never kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveFocus(boxes, c.from, c.move), c.to) << "from " << c.from << " move " << static_cast<int>(c.move);
}

TEST_F(Focus, TabWalksReadingOrderAndWraps)
{
    const std::vector<int> order = {10, 20, 21, 40, 41, 90};
    EXPECT_EQ(FirstFocus(boxes), 10);
    for (size_t i = 0; i < order.size(); ++i) {
        const int next = order[(i + 1) % order.size()];
        EXPECT_EQ(MoveFocus(boxes, order[i], FocusMove::Next), next) << "after " << order[i];
        EXPECT_EQ(MoveFocus(boxes, next, FocusMove::Previous), order[i]) << "before " << next;
    }
}

TEST_F(Focus, NoUsableWidgetMeansNoFocus)
{
    CMessageBox none[kWidgetCount];
    Configure(none[5], 0, 0, 5, 5, 1, 1, 1, "Label", Look::Label);
    Configure(none[0], 0, 0, 5, 5, 1, 1, 1, "Widget 0 never takes part", Look::Button);
    EXPECT_EQ(FirstFocus(none), 0);
    EXPECT_EQ(MoveFocus(none, 0, FocusMove::Next), 0);
    EXPECT_FALSE(Focusable(none, 5));
    EXPECT_FALSE(Focusable(none, kWidgetCount));
    EXPECT_FALSE(Focusable(none, -1));
}

} // namespace
