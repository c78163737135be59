// The roster: which lines of data/racers.dat become racers and what goes
// into their slots, the capacity of the field, and the players appended
// from the typed rows of a mode screen.
#include <vector>

#include "modes/Roster.h"
#include "modes_race_support.h"

namespace {

using race_modes_test::NameField;
using race_modes_test::RosterFixture;
using race_modes_test::RosterSurname;
using race_modes_test::WriteRoster;

struct Stored {
    const char* surname;
    const char* first;
    int rating;
};

struct RosterCase {
    const char* label;
    const char* file;            // under fixtures/rosters/; missing.dat does not exist
    std::vector<Stored> racers;  // slots 1.. in order
};

// A field whose every slot holds a marked racer, so that a slot the reader
// wrongly writes, or a member it forgets to set, shows.
std::vector<CRacer> MarkedField(int size)
{
    std::vector<CRacer> field(size);
    for (CRacer& r : field) {
        r.m_surname = "UNTOUCHED";
        r.m_firstName = "UNTOUCHED";
        r.m_rating = -7;
        r.m_isPlayer = true;
        r.m_cupPoints = 77;
        r.m_time = 12345;
        r.m_startNumber = 9;
        r.m_runsDone = 3;
    }
    return field;
}

class RosterFile : public ::testing::TestWithParam<RosterCase> {};

TEST_P(RosterFile, StoresTheLinesThatAreRacers)
{
    const RosterCase& c = GetParam();
    std::vector<CRacer> field = MarkedField(12);
    const int n = ReadRosterFile(RosterFixture(c.file), field.data(), 10);

    ASSERT_EQ(n, static_cast<int>(c.racers.size()));
    for (int slot = 1; slot <= n; ++slot) {
        SCOPED_TRACE(slot);
        const Stored& want = c.racers[slot - 1];
        const CRacer& got = field[slot];
        EXPECT_EQ(got.m_surname, want.surname);
        EXPECT_EQ(got.m_firstName, want.first);
        EXPECT_EQ(got.m_rating, want.rating);
        EXPECT_FALSE(got.m_isPlayer);
        EXPECT_EQ(got.m_cupPoints, 0);
        EXPECT_EQ(got.m_time, 0);
        EXPECT_EQ(got.m_startNumber, 0);
        EXPECT_EQ(got.m_runsDone, 3);   // not the roster's business
    }
    EXPECT_EQ(field[0].m_surname, "UNTOUCHED");
    EXPECT_EQ(field[n + 1].m_surname, "UNTOUCHED");
    EXPECT_TRUE(field[n + 1].m_isPlayer);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RosterFile,
    ::testing::Values(
        // Only exactly "00" (trailing blanks aside) drops a line; reading ends
        // at the END line, which is itself dropped for its "00".
        RosterCase{"OnlyDoubleZeroDropsALine", "ratings.dat",
                   {{"Berg", "Anna", 0}, {"Moss", "Bo", 0}, {"Vik", "Di", 7}}},
        RosterCase{"LineFeeds", "lf.dat", {{"Berg", "Anna", 55}, {"Moss", "Bo", 40}}},
        RosterCase{"CarriageReturnLineFeeds", "crlf.dat", {{"Berg", "Anna", 55}, {"Moss", "Bo", 40}}},
        // An END line with a rating is a racer, and still the last line read.
        RosterCase{"RatedEndLineIsStored", "end_rated.dat", {{"Berg", "Anna", 55}, {"END", "Last", 30}}},
        // Nothing but the rating is trimmed: an empty line's line feed opens
        // the next surname, an empty first name stays empty, a blank after a
        // comma belongs to the next field.
        RosterCase{"FieldsKeptAsWritten", "blank_fields.dat",
                   {{"Berg", "Anna", 55}, {"\nMoss", "", 40}, {"Lund", " Cy", 20}}},
        RosterCase{"NoEndLineLastLineWithoutLineFeed", "no_end.dat",
                   {{"Berg", "Anna", 55}, {"Moss", "Bo", 40}}},
        RosterCase{"NoEndLine", "no_end_lf.dat", {{"Berg", "Anna", 55}, {"Moss", "Bo", 40}}},
        RosterCase{"LineCutBeforeItsSecondComma", "cut_line.dat",
                   {{"Berg", "Anna", 55}, {"Moss", "Bo", 40}}},
        RosterCase{"EmptyFile", "empty.dat", {}},
        RosterCase{"MissingFile", "missing.dat", {}}),
    [](const ::testing::TestParamInfo<RosterCase>& info) { return info.param.label; });

TEST(RosterCapacity, StopsAtTheLastSlotAndNeverWritesPastIt)
{
    race_test::InTempFolder folder;
    WriteRoster("data/racers.dat", 250);

    // Slot 200 is the first one past the field: a sentinel the reader must
    // leave alone.
    std::vector<CRacer> field = MarkedField(kLastFieldSlot + 2);
    EXPECT_EQ(ReadRosterFile("data/racers.dat", field.data(), kLastFieldSlot), 199);
    EXPECT_EQ(field[199].m_surname, RosterSurname(199));
    EXPECT_EQ(field[200].m_surname, "UNTOUCHED");
    EXPECT_EQ(field[200].m_rating, -7);

    // A smaller limit holds the same way.
    std::vector<CRacer> small = MarkedField(7);
    EXPECT_EQ(ReadRosterFile("data/racers.dat", small.data(), 5), 5);
    EXPECT_EQ(small[5].m_surname, RosterSurname(5));
    EXPECT_EQ(small[6].m_surname, "UNTOUCHED");
}

// AddPlayers and LoadRoster on a document, with the names of the player
// rows; the Single Race screen shown.
class Players : public race_modes_test::RaceFlowTest {
protected:
    void SetUp() override
    {
        RaceFlowTest::SetUp();
        EnterScreen("SINGLE_RACE");
        for (int& slot : Doc().m_playerSlots)
            slot = -5;
    }
    void Type(int row, const std::string& text) { m_names[row] = text; }
    int AddPlayers(int firstSlot) { return Doc().AddPlayers(firstSlot, m_names); }

    ::PlayerNames m_names;
};

TEST_F(Players, LoadRosterReadsTheDataFolderIntoTheField)
{
    modes_test::CopyFile(RosterFixture("ratings.dat"), "data/racers.dat");
    EXPECT_EQ(Doc().LoadRoster(), 3);
    EXPECT_EQ(Race().m_field[3].m_surname, "Vik");
    std::remove("data/racers.dat");
    EXPECT_EQ(Doc().LoadRoster(), 0);

    WriteRoster("data/racers.dat", 250);
    EXPECT_EQ(Doc().LoadRoster(), kLastFieldSlot);
    EXPECT_EQ(Race().m_field[kLastFieldSlot].m_surname, RosterSurname(199));
}

struct NameCase {
    const char* typed;
    const char* first;
    const char* surname;
    const char* shown;
};

class PlayerNames : public Players, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PlayerNames, SplitAtTheFirstBlank)
{
    Type(0, GetParam().typed);
    EXPECT_EQ(AddPlayers(4), 5);
    const CRacer& r = Race().m_field[4];
    EXPECT_EQ(r.m_firstName, GetParam().first);
    EXPECT_EQ(r.m_surname, GetParam().surname);
    EXPECT_EQ(race_modes_test::DisplayName(r), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerNames,
                         ::testing::Values(NameCase{"ANNA MARIE BERG", "ANNA", "MARIE BERG", "ANNA MARIE BERG"},
                                           NameCase{"ANNA", "ANNA", "", "ANNA "},
                                           NameCase{" BERG", "", "BERG", " BERG"}));

TEST_F(Players, EmptyRowsLeaveNoGapAndEachRowRecordsItsSlot)
{
    Race().m_field[8].m_rating = 60;
    Race().m_field[8].m_cupPoints = 300;
    Race().m_field[8].m_time = 45000;
    Race().m_field[8].m_startNumber = 4;
    Type(0, "ANNA BERG");
    Type(2, "BO MOSS");
    Type(7, "CY");
    EXPECT_EQ(AddPlayers(8), 11);

    const char* names[] = {"ANNA", "BO", "CY"};
    for (int i = 0; i < 3; ++i) {
        const CRacer& r = Race().m_field[8 + i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(r.m_firstName, names[i]);
        EXPECT_TRUE(r.m_isPlayer);
        EXPECT_EQ(r.m_rating, 0);
        EXPECT_EQ(r.m_cupPoints, 0);
        EXPECT_EQ(r.m_time, 0);
        EXPECT_EQ(r.m_startNumber, 0);
        // The look is drawn: a blue bib, one of the four skis.
        EXPECT_FLOAT_EQ(r.m_colors[5][2], 0.6f);
        EXPECT_GE(r.m_skiTexture, 50);
        EXPECT_LE(r.m_skiTexture, 53);
    }
    EXPECT_EQ(Doc().m_playerSlots[0], 8);
    EXPECT_EQ(Doc().m_playerSlots[2], 9);
    EXPECT_EQ(Doc().m_playerSlots[7], 10);
    // A row that added nobody points at no slot (never at one of another
    // race), so its start-group choice cannot move anybody.
    for (int row : {1, 3, 4, 5, 6}) {
        const int slot = Doc().m_playerSlots[row];
        EXPECT_TRUE(slot < 8 || slot > 10) << row;
    }
}

TEST_F(Players, NameBeingEditedIsTakenWithoutItsCursorMark)
{
    // No roster: the players are the whole field, from slot 1 on.
    CSingleRaceScreen& screen = Screen<CSingleRaceScreen>();
    for (int row = 0; row < CPlayerRowsScreen::kRowCount; ++row)
        screen.Widget(NameField(row)).m_text.clear();
    ClickOn(screen, NameField(1));
    screen.Widget(NameField(1)).m_text = "BO MOSS|";
    ASSERT_TRUE(screen.Widget(NameField(1)).m_pressed);
    // A row holding only the cursor mark is empty.
    screen.Widget(NameField(3)).m_text = "|";
    screen.Widget(NameField(3)).m_pressed = true;
    ClickOn(screen, CSingleRaceScreen::kStart);
    ASSERT_EQ(Doc().m_screen, "RACE_INFO");
    EXPECT_EQ(Race().m_racerCount, 1);
    EXPECT_EQ(Race().m_field[1].m_surname, "MOSS");
    EXPECT_EQ(Doc().m_playerSlots[1], 1);
}

TEST_F(Players, NoRowFilledAddsNobody)
{
    Race().m_field[6].m_surname = "kept";
    EXPECT_EQ(AddPlayers(6), 6);
    EXPECT_EQ(Race().m_field[6].m_surname, "kept");
}

TEST_F(Players, PlayersWhoDoNotFitAreLeftOut)
{
    Type(0, "ANNA");
    Type(1, "BO");
    Type(2, "CY");
    Race().m_field[kLastFieldSlot - 1].m_firstName = "roster";
    EXPECT_EQ(AddPlayers(kLastFieldSlot), kLastFieldSlot + 1);
    EXPECT_EQ(Race().m_field[kLastFieldSlot - 1].m_firstName, "roster");
    EXPECT_EQ(Race().m_field[kLastFieldSlot].m_firstName, "ANNA");
    EXPECT_EQ(Doc().m_playerSlots[0], kLastFieldSlot);
    EXPECT_NE(Doc().m_playerSlots[1], kLastFieldSlot + 1);
    EXPECT_NE(Doc().m_playerSlots[2], kLastFieldSlot + 2);

    // A full roster leaves no room at all; the field stays at 199.
    WriteRoster("data/racers.dat", 230);
    StartSingleRace({"ANNA", "BO"});
    EXPECT_EQ(Race().m_racerCount, kLastFieldSlot);
    for (int s = 1; s <= kLastFieldSlot; ++s)
        ASSERT_FALSE(Race().m_field[s].m_isPlayer) << s;
}

TEST_F(Players, SingleRaceFieldIsRosterThenPlayers)
{
    WriteRoster("data/racers.dat", 20);
    StartSingleRace({"", "ANNA BERG", "", "BO"});
    EXPECT_EQ(Race().m_racerCount, 22);
    int players = 0;
    for (int s = 1; s <= 22; ++s) {
        players += Race().m_field[s].m_isPlayer;
        EXPECT_EQ(Race().m_field[s].m_startNumber, s);
        EXPECT_EQ(Race().m_field[s].m_runsDone, 0);
        EXPECT_EQ(Race().m_field[s].m_time, 0);
    }
    EXPECT_EQ(players, 2);
    EXPECT_EQ(Doc().m_playerSlots[1], 21);
    EXPECT_EQ(Doc().m_playerSlots[3], 22);
}

} // namespace
