// A kept World Cup season: the venues of a season as the screens show them.
#include "modes_race_support.h"

#include "modes/SeasonFile.h"

namespace {

using race_modes_test::WriteRoster;

class KeptSeason : public race_modes_test::RaceFlowTest {
protected:
    void SetUp() override
    {
        RaceFlowTest::SetUp();
        WriteRoster("data/racers.dat", 12);
    }
    std::string SeasonPath() const { return m_folder + "/player/worldcup-season.txt"; }
};

// Seasons keep the venue names as earlier versions wrote them: such a season
// still loads, its race shows the venue spelt right and gets its own boards.
TEST_F(KeptSeason, SeasonWithAnOldVenueSpellingGoesOn)
{
    StartSeason({"PIA HOLM"});
    Doc().m_worldCup.m_currentRace = 8;
    Doc().SaveSeason(SeasonPoint::BetweenRaces);
    ASSERT_NE(modes_test::Slurp(SeasonPath()).find("=Yongpjong,%20Korea"), std::string::npos)
        << "the season file holds the venue as earlier versions wrote it";

    m_doc = std::make_unique<CTovrelDoc>();
    m_doc->m_musicOn = true;
    tovrel::SeedRandom(99);
    Doc().m_screen = "MAIN";
    Doc().LayoutMain();
    Doc().m_layoutPending = false;
    Click(30, &CTovrelDoc::HandleMain);
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    EXPECT_EQ(Doc().m_worldCup.m_currentRace, 8);
    Enter(&CTovrelDoc::LayoutWorldCupMain);
    Click(91, &CTovrelDoc::HandleWorldCupMain);
    ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    Enter(&CTovrelDoc::LayoutRaceInfo);
    EXPECT_EQ(Doc().m_boxes[72].m_text, "Yongpyong, Korea");
    EXPECT_EQ(Race().m_venue, "Yongpjong, Korea");
    EXPECT_EQ(Race().m_boardTexture, 25);
}

} // namespace
