// Names typed on the mode screens come back on the next visit: the Single
// Race and World Cup player rows and the Time Run name, kept in the player's
// settings.ini when the race or season starts.
#include "screens/TimeRun.h"
#include "modes_race_support.h"
#include "modes_timerun_support.h"

namespace {

using race_modes_test::NameField;
using race_modes_test::WriteRoster;

class RememberedNames : public race_modes_test::RaceFlowTest {
protected:
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int row = 0; row < CPlayerRowsScreen::kRowCount; ++row)
            rows.push_back(Widget(NameField(row)).m_text);
        return rows;
    }
    std::string SettingsPath() const { return m_folder + "/player/settings.ini"; }
};

TEST_F(RememberedNames, EachModeGetsBackTheRowsItStartedWith)
{
    WriteRoster("data/racers.dat", 5);
    const std::vector<std::string> none(8, "");
    EnterScreen("SINGLE_RACE");
    EXPECT_EQ(Rows(), none) << "nothing typed yet";

    StartSingleRace({"PIA HOLM", "", "BO MOSS"});
    EnterScreen("SINGLE_RACE");
    EXPECT_EQ(Rows(), std::vector<std::string>({"PIA HOLM", "", "BO MOSS", "", "", "", "", ""}));
    // The World Cup keeps a list of its own.
    EnterScreen("WORLD_CUP");
    EXPECT_EQ(Rows(), none);

    // A name still being edited is kept without its cursor mark; a row
    // cleared before the start is kept cleared.
    Widget(NameField(0)).m_text = "";
    ClickOn(Screen<CWorldCupScreen>(), NameField(1));
    Widget(NameField(1)).m_text = "ULF|";
    ClickOn(Screen<CWorldCupScreen>(), CWorldCupScreen::kStart);
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    EXPECT_EQ(Race().m_field[Race().m_racerCount].m_firstName, "ULF");
    EnterScreen("WORLD_CUP");
    EXPECT_EQ(Rows(), std::vector<std::string>({"", "ULF", "", "", "", "", "", ""}));
    EnterScreen("SINGLE_RACE");
    EXPECT_EQ(Rows()[0], "PIA HOLM");

    // Leaving the screen without a start keeps nothing new.
    Widget(NameField(0)).m_text = "NEW NAME";
    ClickOn(Screen<CSingleRaceScreen>(), CSingleRaceScreen::kQuit);
    ASSERT_EQ(Doc().m_screen, "MAIN");
    EnterScreen("SINGLE_RACE");
    EXPECT_EQ(Rows()[0], "PIA HOLM");
}

TEST_F(RememberedNames, DamagedSettingsGiveEmptyNames)
{
    WriteRoster("data/racers.dat", 5);
    StartSingleRace({"PIA HOLM"});
    std::ofstream(SettingsPath(), std::ios::binary) << "fullscreen=1\nsingle_race_name1=PIA HOLM\n\x01garbage\n";
    EnterScreen("SINGLE_RACE");
    EXPECT_EQ(Rows(), std::vector<std::string>(8, ""));
    EnterScreen("TIME_RUN");
    EXPECT_EQ(Widget(CTimeRunScreen::kName).m_text, "");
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
