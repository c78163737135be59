// The TRAINING screen: its layout, the gate count it accepts, the slope and
// turn choices, and the course and racer "Start Training" sets up.
#include "modes_race_support.h"
#include "screens/Training.h"

namespace {

using modes_test::Exists;

class TrainingScreen : public modes_test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Doc().m_option = 0;
        Doc().m_option2 = 0;
        EnterScreen("TRAINING");
    }

    CTrainingScreen& Training() { return Screen<CTrainingScreen>(); }
    CMessageBox& Box(int k) { return Training().Widget(k); }
    // A click and the screen's logic, without the layout it may ask for.
    void ClickTraining(int k) { ClickOn(Training(), k); }

    void TypeCount(const std::string& text) { Box(CTrainingScreen::kGates).m_text = text; }
};

using T = CTrainingScreen;

TEST_F(TrainingScreen, LayoutShowsTwentyGatesAndNormalChoices)
{
    const CTovrelDoc& doc = Doc();
    const CTrainingScreen& screen = Training();
    struct Expect {
        int k;
        const char* text;
        float x, y, w, h;
        bool clickable;
    };
    const Expect expected[] = {
        {T::kGatesLabel, "Number of gates :", -11, 10, 15, 3, false},
        {T::kGates, "20", 7, 10, 7, 3, true},
        {T::kSlopeFirst, "Gentle", -3, 0, 7, 2, true},
        {T::kSlopeFirst + 1, "Normal", 5, 0, 7, 2, true},
        {T::kSlopeFirst + 2, "Steep", 13, 0, 7, 2, true},
        {T::kTurnsFirst, "Slow", -3, -4, 7, 2, true},
        {T::kTurnsFirst + 1, "Normal", 5, -4, 7, 2, true},
        {T::kTurnsFirst + 2, "Fast", 13, -4, 7, 2, true},
        {T::kStart, "Start Training", 2, -16, 15, 4, true},
        {T::kQuit, "Quit Training", -17, -16, 15, 4, true},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.text);
        const CMessageBox& box = screen.Widget(e.k);
        EXPECT_EQ(box.m_text, e.text);
        EXPECT_FLOAT_EQ(box.m_x, e.x);
        EXPECT_FLOAT_EQ(box.m_y, e.y);
        EXPECT_FLOAT_EQ(box.m_width, e.w);
        EXPECT_FLOAT_EQ(box.m_height, e.h);
        EXPECT_EQ(box.m_clickable, e.clickable);
        EXPECT_EQ(box.m_depth, 5);
    }
    EXPECT_TRUE(screen.Widget(T::kGates).m_textEntry);
    EXPECT_TRUE(screen.Widget(T::kGates).m_flat);
    EXPECT_TRUE(screen.Widget(T::kStart).m_shadow);
    EXPECT_FALSE(screen.Widget(T::kSlopeFirst + 1).m_shadow);
    EXPECT_EQ(doc.m_option, T::kSlopeFirst + 1);
    EXPECT_EQ(doc.m_option2, T::kTurnsFirst + 1);
    for (int k : {+T::kSlopeFirst, T::kSlopeFirst + 2, +T::kTurnsFirst, T::kTurnsFirst + 2})
        EXPECT_FALSE(screen.Widget(k).m_pressed) << k;
    EXPECT_TRUE(screen.Widget(T::kSlopeFirst + 1).m_pressed);
    EXPECT_TRUE(screen.Widget(T::kTurnsFirst + 1).m_pressed);
    EXPECT_FLOAT_EQ(screen.Widget(T::kBanner).m_width, 70);
    EXPECT_EQ(screen.Widget(0).m_width, 0);
}

struct CountCase {
    const char* typed;
    int gates;  // 0: refused
};

class TrainingGateCount : public TrainingScreen,
                          public ::testing::WithParamInterface<CountCase> {};

TEST_P(TrainingGateCount, StartsOnlyForFiveToFiftyNine)
{
    const CountCase& c = GetParam();
    TypeCount(c.typed);
    ClickTraining(T::kStart);

    const CRace& race = Doc().m_race;
    EXPECT_EQ(Doc().m_screen, "TRAINING");
    if (c.gates == 0) {
        EXPECT_FALSE(race.m_raceActive);
        EXPECT_FALSE(Box(T::kStart).m_pressed) << "the button pops back up";
        EXPECT_FALSE(Exists(PlayerData("temp.dat")));
        EXPECT_EQ(Box(T::kGates).m_text, c.typed);
        // ... and says what the field accepts, beside it.
        const CMessageBox& hint = Box(T::kGatesHint);
        EXPECT_EQ(hint.m_text, "Gates: 5 to 59");
        EXPECT_GT(hint.m_width, 0);
        EXPECT_FALSE(hint.m_clickable);
        EXPECT_GT(hint.m_x, 14.0f) << "right of the gate field";
    } else {
        EXPECT_FLOAT_EQ(Box(T::kGatesHint).m_width, 0);
        EXPECT_TRUE(race.m_raceActive);
        EXPECT_TRUE(race.m_waitingForStart);
        EXPECT_EQ(race.m_course.gateCount, c.gates);
        EXPECT_TRUE(Exists(PlayerData("temp.dat")));
        EXPECT_FALSE(Exists("data/temp.dat")) << "the game's own files stay untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, TrainingGateCount,
                         ::testing::Values(CountCase{"4", 0}, CountCase{"60", 0},
                                           CountCase{"", 0}, CountCase{"abc", 0},
                                           CountCase{"x12", 0},
                                           CountCase{"99999999999999999999", 0},
                                           CountCase{"5", 5}, CountCase{"59", 59},
                                           CountCase{"12abc", 12}, CountCase{"20", 20},
                                           CountCase{"007", 7}));

TEST_F(TrainingScreen, RefusalLineGoesOnceACountIsAccepted)
{
    TypeCount("60");
    ClickTraining(T::kStart);
    ASSERT_EQ(Box(T::kGatesHint).m_text, "Gates: 5 to 59");
    TypeCount("12");
    ClickTraining(T::kStart);
    ASSERT_TRUE(Doc().m_race.m_raceActive);
    // Escape at the start: the screen is drawn again as it was left.
    Doc().m_race.m_raceActive = false;
    EXPECT_FLOAT_EQ(Box(T::kGatesHint).m_width, 0);
}

TEST_F(TrainingScreen, CountStillBeingEditedIsReadWithoutTheCursor)
{
    Click(T::kGates);  // editing starts: "20|"
    ASSERT_EQ(Box(T::kGates).m_text, "20|");
    ClickTraining(T::kStart);
    EXPECT_TRUE(Doc().m_race.m_raceActive);
    EXPECT_EQ(Doc().m_race.m_course.gateCount, 20);
}

TEST_F(TrainingScreen, ChosenEntryCannotBeSwitchedOffAndAnotherTakesOver)
{
    ClickTraining(T::kTurnsFirst + 1);  // the chosen "Normal" turns again
    EXPECT_TRUE(Box(T::kTurnsFirst + 1).m_pressed);
    EXPECT_EQ(Doc().m_option2, T::kTurnsFirst + 1);

    ClickTraining(T::kSlopeFirst + 2);  // "Steep"
    EXPECT_TRUE(Box(T::kSlopeFirst + 2).m_pressed);
    EXPECT_FALSE(Box(T::kSlopeFirst + 1).m_pressed);
    EXPECT_FALSE(Box(T::kSlopeFirst).m_pressed);
    EXPECT_EQ(Doc().m_option, T::kSlopeFirst + 2);

    ClickTraining(T::kTurnsFirst + 2);  // "Fast"
    ClickTraining(T::kTurnsFirst);  // "Slow"
    EXPECT_EQ(Doc().m_option2, T::kTurnsFirst);
    EXPECT_TRUE(Box(T::kTurnsFirst).m_pressed);
    EXPECT_FALSE(Box(T::kTurnsFirst + 2).m_pressed);
    EXPECT_FALSE(Box(T::kTurnsFirst + 1).m_pressed);
}

TEST_F(TrainingScreen, StartTrainingBuildsTheCourseAndTheTrainingRacer)
{
    ClickTraining(T::kSlopeFirst);  // Gentle
    ClickTraining(T::kTurnsFirst + 2);  // Fast
    TypeCount("8");
    ClickTraining(T::kStart);

    const CRace& race = Doc().m_race;
    ASSERT_TRUE(race.m_raceActive);
    EXPECT_EQ(race.m_mode, 1);
    EXPECT_EQ(race.m_runNumber, 1);
    EXPECT_EQ(race.m_trainingSlope, 1);
    EXPECT_EQ(race.m_trainingTurns, 3);
    EXPECT_EQ(race.m_course.gateCount, 8);
    EXPECT_EQ(race.m_racer.m_firstName, "TRAINING");
    EXPECT_EQ(race.m_racer.m_surname, "");
    EXPECT_TRUE(race.m_racer.m_isPlayer);
    EXPECT_EQ(race.m_racer.m_startNumber, 0);
    EXPECT_EQ(race.m_bestTime, kNoTime);
    EXPECT_EQ(race.m_bestSplit, kNoTime);
    EXPECT_EQ(race.m_boardTexture, 34);
    EXPECT_EQ(race.m_course.gates[1].y, -10.0f);
    EXPECT_LT(race.m_course.gates[8].y, race.m_course.gates[7].y);

    // Gentle never goes steeper than 45 degrees.
    float angle = 40;
    for (int i = 1; i < kSegmentCount; ++i) {
        angle += race.m_course.segments[i].angleChange;
        EXPECT_LE(angle, 45.001f);
    }

    // The course file holds the profile, then the seven gate lines after gate 1.
    std::ifstream file(PlayerData("temp.dat"));
    std::string line;
    int lines = 0, ends = 0, gateLines = 0;
    while (std::getline(file, line)) {
        ++lines;
        if (line.rfind("end", 0) == 0)
            ++ends;
        else if (ends == 1)
            ++gateLines;
    }
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(gateLines, 7);
    EXPECT_EQ(lines, 499 + 1 + 7 + 1);
    EXPECT_EQ(Doc().m_screen, "TRAINING");
}

TEST_F(TrainingScreen, QuitTrainingGoesToTheMainMenu)
{
    ClickTraining(T::kQuit);
    EXPECT_EQ(Doc().m_screen, "MAIN");
    EXPECT_TRUE(Doc().m_layoutPending);
    EXPECT_FALSE(Doc().m_race.m_raceActive);
}

TEST_F(TrainingScreen, EnteringAgainFromTheMenuStartsFromNormalAndTwenty)
{
    ClickTraining(T::kSlopeFirst + 2);
    ClickTraining(T::kTurnsFirst);
    TypeCount("33");
    Doc().m_option = 0;  // what the main menu's "Training" does
    Doc().m_option2 = 0;
    Training().Layout();
    EXPECT_EQ(Box(T::kGates).m_text, "20");
    EXPECT_TRUE(Box(T::kSlopeFirst + 1).m_pressed);
    EXPECT_FALSE(Box(T::kSlopeFirst + 2).m_pressed);
    EXPECT_TRUE(Box(T::kTurnsFirst + 1).m_pressed);
    EXPECT_EQ(Doc().m_option, T::kSlopeFirst + 1);
    EXPECT_EQ(Doc().m_option2, T::kTurnsFirst + 1);
}

// The setup a course was started with comes back on the next visit: the
// count as the field read it, the slope and the turns. A refused count, or
// choices left without a start, change nothing kept.
TEST_F(TrainingScreen, NextVisitShowsTheSetupOfTheLastCourseStarted)
{
    const auto visit = [this] {
        Doc().m_option = 0;  // what the main menu's "Training" does
        Doc().m_option2 = 0;
        Training().Layout();
        Doc().m_layoutPending = false;
    };
    // Escape at the start: every widget let go, the race scene left.
    const auto escape = [this] {
        Doc().m_race.m_raceActive = false;
        for (CMessageBox& box : WidgetSet{Training().Widgets()})
            box.m_pressed = false;
    };
    const auto expectShown = [this](const char* count, int slope, int turns) {
        EXPECT_EQ(Box(T::kGates).m_text, count);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(Box(T::kSlopeLabel + k).m_pressed, k == slope) << "slope " << k;
            EXPECT_EQ(Box(T::kTurnsLabel + k).m_pressed, k == turns) << "turns " << k;
        }
        EXPECT_EQ(Doc().m_option, T::kSlopeLabel + slope);
        EXPECT_EQ(Doc().m_option2, T::kTurnsLabel + turns);
    };

    ClickTraining(T::kSlopeFirst + 2);  // "Steep"
    ClickTraining(T::kTurnsFirst);  // "Slow"
    TypeCount("12abc");
    ClickTraining(T::kStart);
    ASSERT_TRUE(Doc().m_race.m_raceActive);
    escape();
    visit();
    expectShown("12", 3, 1);
    // Started with it, the course is as it was.
    ClickTraining(T::kStart);
    ASSERT_TRUE(Doc().m_race.m_raceActive);
    EXPECT_EQ(Doc().m_race.m_course.gateCount, 12);
    EXPECT_EQ(Doc().m_race.m_trainingSlope, 3);
    EXPECT_EQ(Doc().m_race.m_trainingTurns, 1);
    escape();

    ClickTraining(T::kSlopeFirst);  // "Gentle"
    ClickTraining(T::kTurnsFirst + 2);  // "Fast"
    TypeCount("60");
    ClickTraining(T::kStart);  // refused
    ASSERT_FALSE(Doc().m_race.m_raceActive);
    ClickTraining(T::kQuit);
    visit();
    expectShown("12", 3, 1);

    // No player folder: nothing is kept, the screen starts as it always did.
    tovrel::SetPlayerFolder("");
    visit();
    expectShown("20", 2, 2);
}

// The start board is the race's: a Training run after a race starts without
// the top five that race showed before the player's last start.
class TrainingAfterRace : public race_modes_test::RaceFlowTest {};

TEST_F(TrainingAfterRace, StartsWithoutTheRacesStartBoard)
{
    race_modes_test::WriteRoster("data/racers.dat", 12);
    StartSingleRace({"PIA HOLM"});
    // Fastest in the first run, he starts last in the second, behind a full
    // board; too slow there to win.
    PlayRace({1000, 500000});
    ASSERT_EQ(Doc().m_screen, "RACE_FINISHED");
    ASSERT_FALSE(Race().m_boardLines[0].empty()) << "the race never showed its board";

    ClickOn(Enter<CRaceFinishedScreen>(), CRaceFinishedScreen::kContinue);
    ASSERT_EQ(Doc().m_screen, "MAIN");
    Doc().m_option = Doc().m_option2 = 0;
    EnterScreen("TRAINING");
    Click(CTrainingScreen::kStart);
    ASSERT_TRUE(Race().m_raceActive);
    ASSERT_TRUE(Race().m_waitingForStart);
    for (const std::string& line : Race().m_boardLines)
        EXPECT_EQ(line, "");
}

} // namespace
