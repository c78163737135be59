// Names typed on the mode screens come back on the next visit: the Single
// Race and World Cup player rows and the Time Run name, kept in the player's
// settings.ini when the race or season starts.
#include "modes_race_support.h"
#include "modes_timerun_support.h"

namespace {

using race_modes_test::kNameField;
using race_modes_test::WriteRoster;

class RememberedNames : public race_modes_test::RaceFlowTest {
protected:
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int k : kNameField)
            rows.push_back(Doc().m_boxes[k].m_text);
        return rows;
    }
    void LayOut(const char* screen, void (CTovrelDoc::*layout)())
    {
        Doc().m_screen = screen;
        (Doc().*layout)();
        Doc().m_layoutPending = false;
    }
    std::string SettingsPath() const { return m_folder + "/player/settings.ini"; }
};

TEST_F(RememberedNames, EachModeGetsBackTheRowsItStartedWith)
{
    WriteRoster("data/racers.dat", 5);
    const std::vector<std::string> none(8, "");
    LayOut("SINGLE_RACE", &CTovrelDoc::LayoutSingleRace);
    EXPECT_EQ(Rows(), none) << "nothing typed yet";

    StartSingleRace({"PIA HOLM", "", "BO MOSS"});
    LayOut("SINGLE_RACE", &CTovrelDoc::LayoutSingleRace);
    EXPECT_EQ(Rows(), std::vector<std::string>({"PIA HOLM", "", "BO MOSS", "", "", "", "", ""}));
    // The World Cup keeps a list of its own.
    LayOut("WORLD_CUP", &CTovrelDoc::LayoutWorldCup);
    EXPECT_EQ(Rows(), none);

    // A name still being edited is kept without its cursor mark; a row
    // cleared before the start is kept cleared.
    Doc().m_boxes[kNameField[0]].m_text = "";
    Click(kNameField[1], &CTovrelDoc::HandleWorldCup);
    Doc().m_boxes[kNameField[1]].m_text = "ULF|";
    Click(91, &CTovrelDoc::HandleWorldCup);
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    EXPECT_EQ(Race().m_field[Race().m_racerCount].m_firstName, "ULF");
    LayOut("WORLD_CUP", &CTovrelDoc::LayoutWorldCup);
    EXPECT_EQ(Rows(), std::vector<std::string>({"", "ULF", "", "", "", "", "", ""}));
    LayOut("SINGLE_RACE", &CTovrelDoc::LayoutSingleRace);
    EXPECT_EQ(Rows()[0], "PIA HOLM");

    // Leaving the screen without a start keeps nothing new.
    Doc().m_boxes[kNameField[0]].m_text = "NEW NAME";
    Click(90, &CTovrelDoc::HandleSingleRace);
    ASSERT_EQ(Doc().m_screen, "MAIN");
    LayOut("SINGLE_RACE", &CTovrelDoc::LayoutSingleRace);
    EXPECT_EQ(Rows()[0], "PIA HOLM");
}

TEST_F(RememberedNames, DamagedSettingsGiveEmptyNames)
{
    WriteRoster("data/racers.dat", 5);
    StartSingleRace({"PIA HOLM"});
    std::ofstream(SettingsPath(), std::ios::binary) << "fullscreen=1\nsingle_race_name1=PIA HOLM\n\x01garbage\n";
    LayOut("SINGLE_RACE", &CTovrelDoc::LayoutSingleRace);
    EXPECT_EQ(Rows(), std::vector<std::string>(8, ""));
    Doc().m_screen = "TIME_RUN";
    CTimeRunScreen& timeRun = Screen<CTimeRunScreen>();
    timeRun.Layout();
    Doc().m_layoutPending = false;
    EXPECT_EQ(timeRun.Widget(CTimeRunScreen::kName).m_text, "");
}

class RememberedTimeRunName : public modes_test::TimeRunScreen {};

TEST_F(RememberedTimeRunName, NameOfAStartedTimeRunIsFilledInNextTime)
{
    // A refused start keeps nothing.
    TypeName("BO");
    ClickTimeRun(R::kStart);
    ASSERT_EQ(Doc().m_screen, "TIME_RUN");
    LayOut(TimeRun());
    EXPECT_EQ(RunBox(R::kName).m_text, "");

    EnterInfo("ANN MARIE BERG");
    Doc().m_screen = "TIME_RUN";
    LayOut(TimeRun());
    EXPECT_EQ(RunBox(R::kName).m_text, "ANN MARIE BERG");
    EXPECT_FALSE(RunBox(R::kName).m_pressed);

    // Taken as it stands: "Start Race" with only a venue chosen.
    ClickTimeRun(R::Venue(modes_test::kWengen));
    ClickTimeRun(R::kStart);
    ASSERT_EQ(Doc().m_screen, "TIME_RUN_INFO");
    EXPECT_EQ(Doc().m_race.m_timeRun.m_firstName, "ANN");
    EXPECT_EQ(Doc().m_race.m_timeRun.m_surname, "MARIE BERG");
}

} // namespace
