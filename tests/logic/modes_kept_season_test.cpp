// A kept World Cup season seen from the main menu, and the venues of a
// season as the screens show them.
#include "screens/MainMenu.h"
#include "modes_race_support.h"

#include "session/SeasonFile.h"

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
    // The main menu of the game started afresh, as a player who left a
    // season sees it; the document playing the season goes on untouched.
    CMainScreen& NextStartsMenu()
    {
        m_menuScreens.reset();
        m_menu = std::make_unique<CTovrelDoc>();
        m_menu->m_musicOn = true;
        m_menuScreens = std::make_unique<CScreens>(*m_menu);
        CMainScreen& menu = m_menuScreens->Get<CMainScreen>();
        menu.Layout();
        return menu;
    }
    const CMessageBox& SeasonLabel() { return NextStartsMenu().Widget(CMainScreen::kSeasonNote); }

    std::unique_ptr<CTovrelDoc> m_menu;
    std::unique_ptr<CScreens> m_menuScreens;
};

bool Overlap(const CMessageBox& a, const CMessageBox& b)
{
    // Positions are top-left corners, y up.
    return a.m_x < b.m_x + b.m_width && b.m_x < a.m_x + a.m_width && a.m_y - a.m_height < b.m_y &&
           b.m_y - b.m_height < a.m_y;
}

TEST_F(KeptSeason, MainMenuSaysWhichRaceAKeptSeasonGoesOnWith)
{
    EXPECT_FLOAT_EQ(SeasonLabel().m_width, 0) << "no season kept";

    StartSeason({"PIA HOLM"});
    EXPECT_EQ(SeasonLabel().m_text, "Season: race 1 of 10");
    PlayCupRace({30000, 29000});
    ASSERT_EQ(Doc().m_worldCup.m_currentRace, 2);
    const CMainScreen& menu = NextStartsMenu();
    const CMessageBox& label = menu.Widget(CMainScreen::kSeasonNote);
    EXPECT_EQ(label.m_text, "Season: race 2 of 10");
    EXPECT_FALSE(label.m_clickable);
    for (int k = 0; k < kWidgetCount; ++k) {
        const CMessageBox& other = menu.Widget(k);
        if (k != CMainScreen::kSeasonNote && other.m_width > 0) {
            EXPECT_FALSE(Overlap(label, other)) << "covers widget " << k << " " << other.m_text;
        }
    }
    // It sits beside "World Cup", at its height.
    const CMessageBox& worldCup = menu.Widget(CMainScreen::kWorldCup);
    EXPECT_GT(label.m_x, worldCup.m_x + worldCup.m_width);
    EXPECT_LE(label.m_y, worldCup.m_y);
    EXPECT_GE(label.m_y - label.m_height, worldCup.m_y - worldCup.m_height);

    // Quitting the season drops it from the menu.
    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kQuitWorldCup);
    ASSERT_EQ(Doc().m_screen, "MAIN");
    EXPECT_FLOAT_EQ(SeasonLabel().m_width, 0);
}

// The label promises that "World Cup" goes on with the season: only a season
// that would be taken up is announced.
TEST_F(KeptSeason, OnlyASeasonThatWouldResumeIsAnnounced)
{
    StartSeason({"PIA HOLM"});
    const std::string whole = modes_test::Slurp(SeasonPath());
    ASSERT_EQ(KeptSeasonRace(), 1);
    // The whole season with one line put in place of the line starting so.
    const auto replaced = [&whole](const std::string& start, const std::string& line) {
        const size_t from = whole.find("\n" + start) + 1;
        const size_t to = whole.find('\n', from);
        EXPECT_TRUE(from > 0 && to != std::string::npos) << start;
        return from > 0 && to != std::string::npos ? whole.substr(0, from) + line + whole.substr(to) : whole;
    };
    const std::string cupLine = "cup 13 2 1";
    ASSERT_NE(whole.find("\n" + cupLine + "\n"), std::string::npos) << "13 racers, medium length, race 1 next";
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another file", "volume=7\n"},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"another version", "tovrel-season 2" + whole.substr(whole.find('\n'))},
        {"damaged inside", replaced("race 2 ", "race two 0 0 =")},
        {"season over", replaced("cup ", "cup 13 2 11")},
    };
    for (const auto& c : cases) {
        std::ofstream(SeasonPath(), std::ios::binary) << c.text;
        EXPECT_EQ(KeptSeasonRace(), 0) << c.label;
        EXPECT_FLOAT_EQ(SeasonLabel().m_width, 0) << c.label;
    }
    tovrel::SetPlayerFolder("");
    EXPECT_EQ(KeptSeasonRace(), 0) << "no player folder";
}

// A race's recorded result names the race and its venue under the title.
TEST_F(KeptSeason, RaceResultNamesItsVenue)
{
    StartSeason({"PIA HOLM"});
    PlayCupRace({30000, 29000});
    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::RaceButton(1));
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_INFO");
    using Info = CWorldCupInfoScreen;
    Info& info = Enter<Info>();
    const CMessageBox& title = info.Widget(Info::kTitle);
    const CMessageBox& banner = info.Widget(Info::kBanner);
    EXPECT_EQ(title.m_text, "1st Race: " + VenueByNumber(2)->Shown());
    // Between the title bar and the first row.
    EXPECT_LE(title.m_y, banner.m_y - banner.m_height);
    EXPECT_GE(title.m_y - title.m_height, info.Widget(Info::PlaceCell(0)).m_y);

    // A venue stored with its first spelling is shown spelt right.
    Doc().m_worldCup.m_races[8].m_done = true;
    Doc().m_courseChoice = 8;
    Doc().m_layoutPending = true;
    Enter<Info>();
    EXPECT_EQ(title.m_text, "8th Race: " + VenueByNumber(18)->Shown());
    EXPECT_EQ(title.m_text.find("Yongpjong"), std::string::npos);
}

// Seasons keep the venue names as earlier versions wrote them: such a season
// still loads, its race shows the venue spelt right and gets its own boards.
TEST_F(KeptSeason, SeasonWithAnOldVenueSpellingGoesOn)
{
    StartSeason({"PIA HOLM"});
    Doc().m_worldCup.m_currentRace = 8;
    Doc().SaveSeason(SeasonPoint::BetweenRaces);
    ASSERT_NE(modes_test::Slurp(SeasonPath()).find("=Yongpjong,%20Korea"), std::string::npos)
        << "the season file holds the venue as earlier versions wrote it";

    NewGame();
    tovrel::SeedRandom(99);
    Screen<CMainScreen>().Layout();
    Doc().m_layoutPending = false;
    ClickOn(Screen<CMainScreen>(), CMainScreen::kWorldCup);
    ASSERT_EQ(Doc().m_screen, "WORLD_CUP_MAIN");
    EXPECT_EQ(Doc().m_worldCup.m_currentRace, 8);
    ClickOn(Enter<CWorldCupMainScreen>(), CWorldCupMainScreen::kStartNextRace);
    ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    Enter<CRaceInfoScreen>();
    EXPECT_EQ(Widget(CRaceInfoScreen::kVenue).m_text, VenueByNumber(18)->Shown());
    EXPECT_EQ(Race().m_venue, "Yongpjong, Korea");
    EXPECT_EQ(Race().m_boardTexture, 25);
}

} // namespace
