// The screen state machine's two passes, run with rows of test operations
// that log their calls, and the click test the logic operations use.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/Screens.h"
#include "session/TovrelDoc.h"

namespace {

using Op = std::function<void(CTovrelDoc&)>;

// A screen that logs its layout and logic and then does what the test put
// in the fixture's `effects`.
class LogScreen : public CScreen {
public:
    LogScreen(CScreens& screens, const char* name, bool guarded, std::function<void(const std::string&)> run)
        : CScreen(screens, name, guarded), m_run(std::move(run))
    {
    }
    void Layout() override
    {
        // Resetting comes first, because it would also wipe the size given to widget 7. That 10 by
        // 2 size is the mark the tests look for: width 10 means this screen was laid out, width 0
        // that it was not.
        ResetBoxes();
        Widget(7).SetSize(10, 2);  // something to show
        m_run(std::string("L") + Name());
    }
    void Handle() override { m_run(std::string("H") + Name()); }

private:
    std::function<void(const std::string&)> m_run;
};

class DispatchTest : public ::testing::Test {
protected:
    // Screens "A" (top), "B", "G" (guarded), "C" (bottom), and the race
    // dispatch "*RACE*"; each logs itself and then does its effect.
    void SetUp() override
    {
        doc = std::make_unique<CTovrelDoc>();
        screens = std::make_unique<CScreens>(*doc, true);
        // The order of Add is the order in which a pass visits the screens, so A can hand over to
        // C within one pass while C can reach A only in the next. G alone is added as guarded.
        for (const char* name : {"A", "B", "G", "C"}) {
            screens->Add(std::make_unique<LogScreen>(*screens, name, std::string(name) == "G",
                                                     [this](const std::string& what) { Run(what); }));
        }
        // An empty std::function throws when called, so a test that sets no `race` gets a dispatch
        // that does nothing. The name passed in is ignored and nothing is logged here; a test that
        // wants a trace adds its own, as the one that logs "R" does.
        screens->SetRaceDispatch(std::make_unique<LogScreen>(*screens, "*RACE*", false, [this](const std::string&) {
            if (race)
                race(*doc);
        }));
    }

    void Run(const std::string& what)
    {
        log.push_back(what);
        // Effects are keyed by the logged string, so "HA" acts after A's logic and "LC" after C's
        // layout. An effect stays in the map and acts again at each such call; a string without
        // one is just logged.
        auto effect = effects.find(what);
        if (effect != effects.end())
            effect->second(*doc);
    }

    std::vector<std::string> Frame()
    {
        log.clear();
        screens->RunScreens();
        return log;
    }

    static Op GoTo(const std::string& screen)
    {
        // The name is captured by value because the operation is kept in `effects` after the
        // argument is gone. The flag goes with the name: without it the new screen's logic would
        // run before its layout.
        return [screen](CTovrelDoc& d) {
            d.m_screen = screen;
            d.m_layoutPending = true;
        };
    }

    std::map<std::string, Op> effects;
    Op race;
    std::vector<std::string> log;
    // Declared before `screens`, which is built on it, so that it is destroyed after it.
    std::unique_ptr<CTovrelDoc> doc;
    std::unique_ptr<CScreens> screens;
};

using Log = std::vector<std::string>;

TEST_F(DispatchTest, DocumentStartsOnTheMainMenuWithItsLayoutPending)
{
    EXPECT_EQ(doc->m_screen, "MAIN");
    EXPECT_TRUE(doc->m_layoutPending);
    EXPECT_FALSE(doc->m_musicOn);
    EXPECT_EQ(doc->m_option, 0);
    EXPECT_EQ(doc->m_courseChoice, 0);
}

TEST_F(DispatchTest, PendingLayoutRunsInsteadOfTheLogicAndLogicRunsOncePerFrame)
{
    doc->m_screen = "B";
    doc->m_layoutPending = true;
    EXPECT_EQ(Frame(), (Log{"LB"}));
    EXPECT_FALSE(doc->m_layoutPending);
    // One entry although a frame makes two passes: logic that has run is not run again in the
    // second.
    EXPECT_EQ(Frame(), (Log{"HB"}));
    EXPECT_EQ(Frame(), (Log{"HB"}));
}

TEST_F(DispatchTest, ScreenFurtherDownIsLaidOutInTheSamePassAndHandledFromTheNextFrame)
{
    doc->m_screen = "A";
    doc->m_layoutPending = false;
    // C comes after A in the table, so the first pass still reaches it with the flag set. The
    // second pass must then leave it alone, hence no "HC" in this frame.
    effects["HA"] = GoTo("C");
    EXPECT_EQ(Frame(), (Log{"HA", "LC"}));
    EXPECT_EQ(doc->m_screen, "C");
    EXPECT_FALSE(doc->m_layoutPending);
    EXPECT_EQ(Frame(), (Log{"HC"}));
}

TEST_F(DispatchTest, ScreenFurtherUpIsLaidOutInTheSecondPassOfTheSameFrame)
{
    doc->m_screen = "C";
    doc->m_layoutPending = false;
    effects["HC"] = GoTo("A");
    EXPECT_EQ(Frame(), (Log{"HC", "LA"}));
    EXPECT_FALSE(doc->m_layoutPending);
    EXPECT_EQ(Frame(), (Log{"HA"}));
}

TEST_F(DispatchTest, LogicThatRebuildsItsOwnScreenIsLaidOutInTheSecondPass)
{
    doc->m_screen = "B";
    doc->m_layoutPending = false;
    effects["HB"] = [](CTovrelDoc& d) { d.m_layoutPending = true; };
    EXPECT_EQ(Frame(), (Log{"HB", "LB"}));
}

TEST_F(DispatchTest, GuardedScreenNamedWithTheStartOfARunWaitsUntilTheRunEnds)
{
    doc->m_screen = "A";
    doc->m_layoutPending = false;
    effects["HA"] = [](CTovrelDoc& d) {
        d.m_race.m_raceActive = true;
        d.m_screen = "G";
        d.m_layoutPending = true;
    };
    EXPECT_EQ(Frame(), (Log{"HA"}));
    EXPECT_TRUE(doc->m_layoutPending) << "the guarded layout must wait for the run";

    // A frame that runs nothing leaves the flag set, so the layout is put off and not lost; it
    // comes in the first frame after the run ends.
    EXPECT_EQ(Frame(), Log{});

    doc->m_race.m_raceActive = false;  // the run ended
    EXPECT_EQ(Frame(), (Log{"LG"}));
    EXPECT_EQ(Frame(), (Log{"HG"}));
}

TEST_F(DispatchTest, UnguardedScreenIsDispatchedWhileTheRaceSceneIsShown)
{
    doc->m_race.m_raceActive = true;
    doc->m_screen = "B";
    doc->m_layoutPending = true;
    EXPECT_EQ(Frame(), (Log{"LB"}));
    EXPECT_EQ(Frame(), (Log{"HB"}));
}

TEST_F(DispatchTest, RaceDispatchRunsInBothPassesWhateverTheLayoutFlag)
{
    int calls = 0;
    race = [&calls](CTovrelDoc&) { ++calls; };
    doc->m_screen = "*RACE*";
    doc->m_layoutPending = true;
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(doc->m_layoutPending) << "no row of the table matches *RACE*";
}

TEST_F(DispatchTest, LogicEnteringTheRaceHasTheRaceDispatchRunInTheSameFrame)
{
    // Changing the screen name ends the race dispatch's turn: the second pass no longer finds
    // *RACE*, so "R" is logged once.
    race = [this](CTovrelDoc& d) {
        log.push_back("R");
        d.m_screen = "B";  // names the next screen, as every end-of-run dispatch does
        d.m_layoutPending = true;
    };
    doc->m_screen = "A";
    doc->m_layoutPending = false;
    effects["HA"] = GoTo("*RACE*");
    // Pass 1: A's logic, then the race dispatch; pass 2 lays out B.
    EXPECT_EQ(Frame(), (Log{"HA", "R", "LB"}));
}

TEST_F(DispatchTest, TheWidgetsShownAreThoseOfTheScreenLaidOutLast)
{
    doc->m_screen = "B";
    doc->m_layoutPending = true;
    EXPECT_EQ(screens->Shown()[7].m_width, 0.0f) << "nothing is shown before the first layout";
    Frame();
    EXPECT_EQ(screens->Shown(), screens->Find("B")->Widgets());
    EXPECT_EQ(screens->Widget(7).m_width, 10.0f);

    // A name no screen answers to lays nothing out: what was shown stays.
    doc->m_screen = "NOWHERE";
    doc->m_layoutPending = true;
    EXPECT_EQ(Frame(), Log{});
    EXPECT_TRUE(doc->m_layoutPending);
    EXPECT_EQ(screens->Shown(), screens->Find("B")->Widgets());

    // This runs while C is laid out but writes to B's widget, so an empty text on the shown widget
    // 7 proves that the two screens do not share widgets. C needs no flag set here: it is still
    // pending from the NOWHERE frame.
    effects["LC"] = [this](CTovrelDoc&) { screens->Find("B")->Widget(7).SetText("B left over"); };
    doc->m_screen = "C";
    Frame();
    EXPECT_EQ(screens->Shown(), screens->Find("C")->Widgets());
    EXPECT_EQ(screens->Widget(7).m_text, "");
}

TEST_F(DispatchTest, NamesAreComparedExactly)
{
    doc->m_screen = "a";
    doc->m_layoutPending = true;
    EXPECT_EQ(Frame(), Log{});
    doc->m_screen = "A ";
    EXPECT_EQ(Frame(), Log{});
}

TEST(IsClicked, PushButtonsActOnReleaseMomentaryButtonsOnPress)
{
    CTovrelDoc doc;
    CScreens screens(doc, true);
    struct Case {
        bool pressed, mouseDown, momentary, clicked;
    } cases[] = {
        {false, false, false, false}, {false, true, true, false},  {true, true, false, false},
        {true, false, false, true},   {true, true, true, true},    {true, false, true, true},
    };
    // The six rows amount to pressed && (momentary || !mouseDown). Pressed with the mouse still
    // down is a click for a momentary button but not yet for a push button, which waits for the
    // release.
    for (const Case& c : cases) {
        CMessageBox box;
        box.m_pressed = c.pressed;
        box.m_momentary = c.momentary;
        doc.m_mouseDown = c.mouseDown;
        EXPECT_EQ(screens.IsClicked(box), c.clicked)
            << "pressed " << c.pressed << " mouse down " << c.mouseDown << " momentary " << c.momentary;
    }
}

class BareScreen : public CScreen {
public:
    explicit BareScreen(CScreens& screens) : CScreen(screens, "BARE", false) {}
    void Layout() override { ResetBoxes(); }
    void Handle() override {}
};

TEST(ResetBoxes, EveryWidgetGetsTheFontAndLosesItsLook)
{
    CTovrelDoc doc;
    CScreens screens(doc, true);
    BareScreen screen(screens);
    int dc = 0;
    // Set after the screen is built, so the values checked below can come only from the reset in
    // Layout. For `m_dc` the address of `dc` is compared, not its value.
    doc.m_fontBase = 1000;
    doc.m_fontDC = &dc;
    for (int i = 0; i < kWidgetCount; ++i) {
        CMessageBox& box = screen.Widget(i);
        box.SetSize(3, 3);
        box.SetText("x");
        box.m_pressed = box.m_clickable = box.m_flat = box.m_momentary = box.m_textEntry = box.m_shadow = true;
        box.SetDepth(9);
    }
    screen.Layout();
    for (int i = 0; i < kWidgetCount; ++i) {
        const CMessageBox& box = screen.Widget(i);
        EXPECT_EQ(box.m_width, 0.0f);
        EXPECT_EQ(box.m_height, 0.0f);
        EXPECT_EQ(box.m_text, "");
        EXPECT_EQ(box.m_depth, 0);
        EXPECT_FALSE(box.m_pressed || box.m_clickable || box.m_flat || box.m_momentary || box.m_textEntry ||
                     box.m_shadow);
        EXPECT_EQ(box.m_fontBase, 1000);
        EXPECT_EQ(box.m_dc, &dc);
    }
}

} // namespace
