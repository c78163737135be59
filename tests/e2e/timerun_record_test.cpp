// Time Run played through the real view with clicks and keys: name, venue,
// "Start Race", "Start Time Run", a run skied by the autopilot at the mouse
// buttons, and the time entered in the table on screen and in the player's
// copy of it, the shipped table left as it was.
#include <gtest/gtest.h>

#include <string>

#include "AutopilotHands.h"
#include "Driver.h"
#include "screens/TimeRun.h"
#include "TickClock.h"

namespace {

using tovrel::test::Driver;
using tovrel::test::DriverOptions;
using tovrel::test::TickClock;
using tovrel::test::kWengen;
using tovrel::test::VenueButton;

std::string Fixture(const std::string& name)
{
    return std::string(TOVREL_FIXTURES_DIR) + "/records/" + name;
}

TEST(TimeRunPlay, FinishedRunFasterThanRowThreeEntersAtRowThree)
{
    DriverOptions options;
    options.prepare = [](const std::string& folder) {
        tovrel::test::WriteBytes(folder + "/data/wengen.dat",
                                 tovrel::test::ReadBytes(Fixture("small_course.dat")));
        tovrel::test::WriteBytes(folder + "/data/wengen.rec",
                                 tovrel::test::ReadBytes(Fixture("beatable_third_row.rec")));
    };
    Driver game(options);
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    const CRace& race = doc.m_race;
    const std::string tableFile = game.PlayerFile("data/wengen.rec");
    const std::string shippedFile = game.Folder() + "/data/wengen.rec";
    const std::string shipped = tovrel::test::ReadBytes(shippedFile);
    ASSERT_FALSE(shipped.empty());

    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_EQ(doc.m_screen, "TIME_RUN");

    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("ANNA BERG");
    ASSERT_TRUE(game.ClickText(VenueButton(kWengen)));
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(doc.m_screen, "TIME_RUN_INFO");
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowName(3)).m_text, "Slow Three");
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::kGateCount).m_text, "Number of gates:  7");
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::kVenue).m_text, VenueButton(kWengen));

    // The course preview is on screen: gate 1's left pole, a blue dot.
    {
        int px = 0, py = 0;
        game.View().MenuToPoint(-1 / 1.5f + 15, (-10 + 20) / 1.5f, px, py);
        const tovrel::test::Rgb dot = game.ReadPixel(px, py);
        EXPECT_TRUE(dot.b > 200 && dot.r < 60 && dot.g < 60)
            << dot.r << "," << dot.g << "," << dot.b;
    }

    TickClock clock;
    game.UseSmallView(true);  // the run is not looked at
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    ASSERT_TRUE(race.m_raceActive);
    EXPECT_EQ(race.m_boardLines[2], "3.  Slow Three");
    EXPECT_EQ(race.m_bestTime, 1000);
    EXPECT_FALSE(doc.m_musicOn);

    game.Key(13);
    ASSERT_FALSE(race.m_waitingForStart);
    const int ticks = tovrel::test::SkiWithMouse(
        game, 3000, [&] { return !race.m_raceActive; }, [&] { clock.Advance(); });
    ASSERT_FALSE(race.m_raceActive) << "the run did not end in " << ticks << " ticks";
    ASSERT_FALSE(race.m_disqualified);
    const int32_t time = race.m_finishTime;
    ASSERT_GT(time, 2000);
    ASSERT_LT(time, 600000);

    // The first menu frame after the run lays the info screen out afresh.
    game.Paint();
    EXPECT_EQ(doc.m_screen, "TIME_RUN_INFO");
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowName(3)).m_text, "ANNA BERG");
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowTime(3)).m_text, CRace::FormatTime(time));
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowName(4)).m_text, "Slow Three");
    EXPECT_EQ(game.Widget(CTimeRunInfoScreen::RowName(10)).m_text, "Slow Nine");

    const std::string expected = "900\r\nFast One,1000\r\nFast Two,2000\r\nANNA BERG," +
                                 std::to_string(time) +
                                 "\r\nSlow Three,600000\r\nSlow Four,610000\r\nSlow Five,620000\r\n"
                                 "Slow Six,630000\r\nSlow Seven,640000\r\nSlow Eight,650000\r\n"
                                 "Slow Nine,660000\r\n";
    EXPECT_EQ(tovrel::test::ReadBytes(tableFile), expected);
    EXPECT_EQ(tovrel::test::ReadBytes(shippedFile), shipped);

    // Ready for another run with the same name and venue.
    ASSERT_TRUE(game.ClickText("Start Time Run"));
    EXPECT_TRUE(race.m_raceActive);
    EXPECT_EQ(race.m_boardLines[2], "3.  ANNA BERG");
    game.Key(27);
    game.Paint();
    EXPECT_EQ(doc.m_screen, "TIME_RUN_INFO");
    EXPECT_EQ(tovrel::test::ReadBytes(tableFile), expected) << "an abandoned run books nothing";
}

// "Start Race" without a name asks for one beside the button; the note goes
// with the first letter typed, while the name is still being typed. A note
// about the venue stays while a name is typed.
TEST(TimeRunPlay, NoteAskingForANameGoesWithTheFirstLetter)
{
    Driver game;
    ASSERT_TRUE(game.Ok());
    CTovrelDoc& doc = game.Doc();
    ASSERT_TRUE(game.ClickText("Time Run"));
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::Venue(kWengen)));  // a venue
    ASSERT_EQ(game.Widget(CTimeRunScreen::kName).m_text, "") << "no name kept from an earlier visit";
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_EQ(doc.m_screen, "TIME_RUN");
    const int note = game.FindWidget("Type a name");
    ASSERT_GT(note, 0);
    // Where the note's red shows on the frame.
    const CMessageBox box = game.Widget(note);
    int x = 0, y = 0;
    game.View().MenuToPoint(box.m_x + 0.4f, box.m_y - 0.4f, x, y);
    const auto red = [&] {
        const tovrel::test::Rgb c = game.ReadPixel(x, y);
        return c.r > 150 && c.g < 90 && c.b < 90;
    };
    ASSERT_TRUE(red());

    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    EXPECT_EQ(game.FindWidget("Type a name"), note) << "an empty field is no name yet";
    game.Type("A");
    EXPECT_TRUE(game.Widget(CTimeRunScreen::kName).m_pressed) << "still being typed";
    EXPECT_EQ(game.FindWidget("Type a name"), -1);
    EXPECT_FALSE(red());

    // The refusal laid the screen out afresh, without the venue: that note
    // is about the venue, and stays while a name is typed.
    game.Key(13);
    ASSERT_FALSE(game.Widget(CTimeRunScreen::Venue(kWengen)).m_pressed);
    ASSERT_TRUE(game.ClickText("Start Race"));
    ASSERT_GT(game.FindWidget("Choose a venue"), 0);
    ASSERT_TRUE(game.ClickWidget(CTimeRunScreen::kName));
    game.Type("B");
    EXPECT_GT(game.FindWidget("Choose a venue"), 0);
}

} // namespace
