// The TIME_RUN and TIME_RUN_INFO screens: choosing name and venue, loading
// course and table, scrolling the preview, starting the run, and the table
// a finished run leaves in memory and on disk.
#include <signal.h>
#include <sys/resource.h>

#include "modes/TimeRun.h"
#include "modes_timerun_support.h"

namespace {

using modes_test::CopyFile;
using modes_test::CountStartingWith;
using modes_test::Exists;
using modes_test::RecordFixture;
using modes_test::Slurp;
using modes_test::kWengen;
using modes_test::TimeRunScreen;

TEST_F(TimeRunScreen, LayoutListsTheTwentyVenuesNoneChosen)
{
    const CTimeRunScreen& screen = TimeRun();
    EXPECT_EQ(screen.Widget(R::kNameLabel).m_text, "Name:");
    EXPECT_TRUE(screen.Widget(R::kName).m_textEntry);
    EXPECT_EQ(screen.Widget(R::kName).m_text, "");
    EXPECT_FLOAT_EQ(screen.Widget(R::kName).m_width, 25);
    EXPECT_FLOAT_EQ(screen.Widget(R::Venue(10)).m_x, -25);
    EXPECT_FLOAT_EQ(screen.Widget(R::Venue(10)).m_y, 10 - 2.5f * 9);
    EXPECT_FLOAT_EQ(screen.Widget(R::Venue(11)).m_x, 2);
    EXPECT_FLOAT_EQ(screen.Widget(R::Venue(11)).m_y, 10);
    for (int k = R::kVenueFirst; k < R::kVenueFirst + R::kVenueCount; ++k) {
        EXPECT_FALSE(screen.Widget(k).m_pressed) << k;
        EXPECT_TRUE(screen.Widget(k).m_clickable) << k;
        EXPECT_FALSE(screen.Widget(k).m_shadow) << k;
    }
    EXPECT_EQ(screen.Widget(R::kQuit).m_text, "Quit Time Run");
    EXPECT_EQ(screen.Widget(R::kStart).m_text, "Start Race");
}

// A venue has one name wherever it is shown, in one format, "Place,
// Country": its button, and the caption over its best times and course.
TEST_F(TimeRunScreen, EachVenueHasOneNameOnItsButtonAndOverItsTable)
{
    for (int v = 1; v <= kVenueCount; ++v) {
        SCOPED_TRACE(VenueByNumber(v)->stem);
        CopyFile(RecordFixture("small_course.dat"), std::string("data/") + VenueByNumber(v)->stem + ".dat");
        Doc().m_screen = "TIME_RUN";
        Doc().m_courseChoice = 0;
        LayOut(TimeRun());
        const std::string button = RunBox(R::Venue(v)).m_text;
        const size_t comma = button.find(',');
        ASSERT_NE(comma, std::string::npos) << button;
        EXPECT_EQ(button.compare(comma, 2, ", "), 0) << button;
        EXPECT_EQ(button.find(',', comma + 1), std::string::npos) << button;
        EXPECT_EQ(button, VenueByNumber(v)->Shown());

        TypeName("ANN");
        ClickTimeRun(R::Venue(v));
        ClickTimeRun(R::kStart);
        ASSERT_EQ(Doc().m_screen, "TIME_RUN_INFO");
        LayOut(Info());
        EXPECT_EQ(InfoBox(I::kVenue).m_text, button);
    }
}

TEST_F(TimeRunScreen, ChoosingAVenueReleasesTheOtherOne)
{
    ClickTimeRun(R::Venue(3));
    ClickTimeRun(R::Venue(kWengen));
    EXPECT_EQ(Doc().m_courseChoice, R::Venue(kWengen));
    EXPECT_TRUE(RunBox(R::Venue(kWengen)).m_pressed);
    EXPECT_FALSE(RunBox(R::Venue(3)).m_pressed);
}

struct RefusedCase {
    const char* label;
    const char* name;   // typed; nullptr: field never clicked
    int venueClicks;    // clicks on the Wengen button
    const char* hint;   // the line the screen shows after it
};

class TimeRunRefused : public TimeRunScreen, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TimeRunRefused, StartRaceLaysTheScreenOutAfresh)
{
    const RefusedCase& c = GetParam();
    if (c.name)
        TypeName(c.name);
    for (int i = 0; i < c.venueClicks; ++i)
        ClickTimeRun(R::Venue(kWengen));
    ClickTimeRun(R::kStart);
    EXPECT_EQ(Doc().m_screen, "TIME_RUN");
    EXPECT_TRUE(Doc().m_layoutPending);
    EXPECT_FALSE(RunBox(R::kStart).m_pressed);
    EXPECT_EQ(Doc().m_race.m_timeRun.m_recordFile, "");

    // The new layout says what is missing, beside "Start Race"; the one
    // after it no longer does.
    LayOut(TimeRun());
    const CMessageBox& hint = RunBox(R::kRefusedHint);
    EXPECT_EQ(hint.m_text, c.hint);
    EXPECT_GT(hint.m_width, 0);
    EXPECT_FALSE(hint.m_clickable);
    EXPECT_GE(hint.m_x, 17.0f) << "right of \"Start Race\"";
    TimeRun().Layout();
    EXPECT_FLOAT_EQ(RunBox(R::kRefusedHint).m_width, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeRunRefused,
    ::testing::Values(RefusedCase{"NoName", nullptr, 1, "Type a name"},
                      RefusedCase{"OnlyCursor", "", 1, "Type a name"},
                      RefusedCase{"NoVenue", "Ann", 0, "Choose a venue"},
                      RefusedCase{"VenueSwitchedOff", "Ann", 2, "Choose a venue"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.label; });

struct NameCase {
    const char* typed;
    const char* first;
    const char* surname;
};

class TimeRunNames : public TimeRunScreen, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TimeRunNames, NameSplitsAtTheFirstSpace)
{
    EnterInfo(GetParam().typed);
    EXPECT_EQ(Doc().m_race.m_timeRun.m_firstName, GetParam().first);
    EXPECT_EQ(Doc().m_race.m_timeRun.m_surname, GetParam().surname);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeRunNames,
                         ::testing::Values(NameCase{"ANN", "ANN", ""},
                                           NameCase{"ANN BERG", "ANN", "BERG"},
                                           NameCase{"ANN MARIE BERG", "ANN", "MARIE BERG"}));

TEST_F(TimeRunScreen, StartRaceLoadsCourseAndTableAndShowsThem)
{
    EnterInfo("ANN BERG");
    const CTovrelDoc& doc = Doc();
    const CRace& race = doc.m_race;
    EXPECT_FLOAT_EQ(doc.m_previewOffset, 20);
    EXPECT_EQ(race.m_timeRun.m_recordFile, PlayerData("wengen.rec")) << "saves go to the player's folder";
    EXPECT_EQ(race.m_timeRun.m_venueName, "Wengen, Switzerland");
    EXPECT_EQ(race.m_course.gateCount, 7);
    EXPECT_EQ(race.m_timeRun.m_recordSplit, 31250);

    EXPECT_EQ(Info().Widget(I::kTitle).m_text, "Best Times");
    EXPECT_EQ(Info().Widget(I::RowPlace(1)).m_text, "1");
    EXPECT_EQ(Info().Widget(I::RowName(1)).m_text, "Anna Berg");
    EXPECT_EQ(Info().Widget(I::RowTime(1)).m_text, CRace::FormatTime(61230));
    EXPECT_EQ(Info().Widget(I::RowPlace(10)).m_text, "10");
    EXPECT_EQ(Info().Widget(I::RowName(10)).m_text, "Bo Vik");
    EXPECT_FLOAT_EQ(Info().Widget(I::RowName(10)).m_y, -11.5f);
    EXPECT_EQ(Info().Widget(I::kGateCount).m_text, "Number of gates:  7");
    EXPECT_EQ(Info().Widget(I::kVenue).m_text, VenueByNumber(kWengen)->Shown());
    EXPECT_EQ(Info().Widget(I::kGateCount).m_depth, 20);
    EXPECT_FLOAT_EQ(Info().Widget(I::kGateCount).m_textBlue, 1);
    EXPECT_FLOAT_EQ(Info().Widget(I::kGateCount).m_textRed, 0);
    EXPECT_EQ(Info().Widget(I::kPreviewUp).m_text, "up");
    EXPECT_EQ(Info().Widget(I::kPreviewDown).m_text, "down");
    EXPECT_TRUE(Info().Widget(I::kPreviewUp).m_clickable);
    EXPECT_EQ(Info().Widget(I::kStart).m_text, "Start Time Run");
}

TEST_F(TimeRunScreen, MissingTableGivesEmptyRows)
{
    ASSERT_EQ(std::remove("data/wengen.rec"), 0);
    EnterInfo("ANN");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(Doc().m_race.m_timeRun.m_entries[k].m_name, "");
        // No time to beat, and none shown.
        EXPECT_EQ(Doc().m_race.m_timeRun.m_entries[k].m_time, kNoTime);
        EXPECT_EQ(InfoBox(I::RowTime(k)).m_text, "") << "row " << k;
    }
}

TEST_F(TimeRunScreen, UpAndDownScrollWithinTheCourse)
{
    EnterInfo("ANN");
    // The finish of the small course lies 43 units below the start.
    ClickInfo(I::kPreviewUp);
    EXPECT_FLOAT_EQ(Doc().m_previewOffset, 10);
    EXPECT_TRUE(Doc().m_layoutPending);
    LayOut(Info());

    ClickInfo(I::kPreviewUp);
    EXPECT_FLOAT_EQ(Doc().m_previewOffset, 10);
    EXPECT_FALSE(Doc().m_layoutPending);
    EXPECT_FALSE(InfoBox(I::kPreviewUp).m_pressed);

    for (float expected : {20.0f, 30.0f, 40.0f}) {
        ClickInfo(I::kPreviewDown);
        EXPECT_FLOAT_EQ(Doc().m_previewOffset, expected);
        LayOut(Info());
    }
    ClickInfo(I::kPreviewDown);  // 50 would pass the finish at 43
    EXPECT_FLOAT_EQ(Doc().m_previewOffset, 40);
    EXPECT_FALSE(InfoBox(I::kPreviewDown).m_pressed);
}

TEST_F(TimeRunScreen, StartTimeRunPutsTheTableIntoTheField)
{
    EnterInfo("ANN BERG");
    ClickInfo(I::kStart);

    const CRace& race = Doc().m_race;
    ASSERT_TRUE(race.m_raceActive);
    EXPECT_TRUE(race.m_waitingForStart);
    EXPECT_TRUE(Doc().m_layoutPending);
    EXPECT_EQ(Doc().m_screen, "TIME_RUN_INFO");
    EXPECT_EQ(race.m_mode, 4);
    EXPECT_EQ(race.m_runNumber, 1);
    EXPECT_EQ(race.m_racerCount, 11);
    EXPECT_EQ(race.m_field[1].m_firstName, "Anna Berg");
    EXPECT_EQ(race.m_field[1].m_surname, "");
    EXPECT_EQ(race.m_field[1].m_time, 61230);
    EXPECT_EQ(race.m_field[10].m_firstName, "Bo Vik");
    EXPECT_EQ(race.m_field[10].m_runsDone, 1);
    EXPECT_EQ(race.m_boardLines[0], "1.  Anna Berg");
    EXPECT_EQ(race.m_boardLines[4], "5.  Mia Sund");
    EXPECT_EQ(race.m_racer.m_firstName, "ANN");
    EXPECT_EQ(race.m_racer.m_surname, "BERG");
    EXPECT_TRUE(race.m_racer.m_isPlayer);
    EXPECT_EQ(race.m_bestTime, 61230);
    EXPECT_EQ(race.m_bestSplit, 31250);
    EXPECT_EQ(race.m_venue, "Wengen, Switzerland");
    EXPECT_EQ(race.m_boardTexture, 21);
}

// A run booked by the race's end-of-run step against the table on disk.
struct FinishCase {
    const char* label;
    int32_t time;
    int32_t split;
    bool disqualified;
    int row;  // 0: not entered
};

class TimeRunFinish : public TimeRunScreen, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(TimeRunFinish, GoodRunEntersTableAndThePlayersFile)
{
    const FinishCase& c = GetParam();
    const std::string shipped = Slurp("data/wengen.rec");
    EnterInfo("ANN BERG");
    FinishRun(c.disqualified ? kNoTime : c.time, c.split, c.disqualified);

    EXPECT_FALSE(Doc().m_race.m_raceActive);
    EXPECT_EQ(Slurp("data/wengen.rec"), shipped) << "the shipped table is never written";
    const CTimeRun& table = Doc().m_race.m_timeRun;
    // The row the run entered stands out as a light bar with blue text.
    const auto highlighted = [this](int row) {
        const CMessageBox& name = InfoBox(I::RowName(row));
        return name.m_red == 1.0f && name.m_green == 1.0f && name.m_blue == 1.0f && name.m_textBlue == 1.0f &&
               name.m_textRed == 0.0f;
    };
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(highlighted(k), k == c.row) << k;
    if (c.row == 0) {
        EXPECT_FALSE(Exists(PlayerData("wengen.rec"))) << "no file until a run gets in";
        EXPECT_EQ(table.m_entries[10].m_name, "Bo Vik");
        return;
    }
    EXPECT_EQ(table.m_entries[c.row].m_name, "ANN BERG");
    EXPECT_EQ(table.m_entries[c.row].m_time, c.time);
    EXPECT_EQ(table.m_entries[10].m_name, c.row == 10 ? "ANN BERG" : "Ida Moe");

    // The player's first file holds the shipped rows around the new one.
    CTimeRun onDisk;
    ASSERT_TRUE(ReadRecordFile(PlayerData("wengen.rec"), onDisk));
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(onDisk.m_entries[k].m_name, table.m_entries[k].m_name) << k;
        EXPECT_EQ(onDisk.m_entries[k].m_time, table.m_entries[k].m_time) << k;
    }
    EXPECT_EQ(onDisk.m_entries[1].m_name, c.row == 1 ? "ANN BERG" : "Anna Berg");
    EXPECT_EQ(onDisk.m_recordSplit, c.row == 1 ? c.split : 31250);
    EXPECT_EQ(CountStartingWith(m_folder + "/player/data", "wengen.rec.tmp"), 0) << "temporary file left";

    // Back on the info screen the new table is shown.
    Info().Layout();
    EXPECT_EQ(InfoBox(I::RowName(c.row)).m_text, "ANN BERG");
    EXPECT_TRUE(highlighted(c.row));

    // Chosen again from the venues, the table shows no run of this sitting.
    EnterInfoAgain();
    for (int k = 1; k <= 10; ++k)
        EXPECT_FALSE(highlighted(k)) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeRunFinish,
    ::testing::Values(FinishCase{"NewRecord", 60000, 29000, false, 1},
                      FinishCase{"ThirdRow", 63000, 32000, false, 3},
                      FinishCase{"EqualTimeGoesBelow", 63500, 32000, false, 4},
                      FinishCase{"LastRow", 69999, 35000, false, 10},
                      FinishCase{"SlowerThanRowTen", 70001, 35000, false, 0},
                      FinishCase{"Disqualified", 0, 35000, true, 0}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return info.param.label; });

// While alive, files this process writes may not grow past a few bytes: a
// full disk for every user, root included.
struct TinyFileSizeLimit {
    TinyFileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = saved;
        tiny.rlim_cur = 20;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~TinyFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);
    }
    struct rlimit saved;
    void (*previous)(int);
};

// Garmisch-Partenkirchen is shown spelt right, while its files and the name
// its table is kept under stay as earlier versions wrote them: the course
// and the player's best times of an earlier version still load, and the
// venue's own boards still stand at the start.
TEST_F(TimeRunScreen, RespeltVenueStillLoadsItsOldFilesAndBoards)
{
    constexpr int kGarmisch = 17;
    ASSERT_EQ(mkdir((m_folder + "/player").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_folder + "/player/data").c_str(), 0755), 0);
    CopyFile(RecordFixture("small_course.dat"), "data/garmish.dat");
    CopyFile(RecordFixture("complete.rec"), "data/garmish.rec");
    CopyFile(RecordFixture("beatable_third_row.rec"), PlayerData("garmish.rec"));
    const CTimeRun expected = [] {
        CTimeRun table;
        EXPECT_TRUE(ReadRecordFile(RecordFixture("beatable_third_row.rec"), table));
        return table;
    }();

    TypeName("ANN");
    ClickTimeRun(R::Venue(kGarmisch));
    ClickTimeRun(R::kStart);
    ASSERT_EQ(Doc().m_screen, "TIME_RUN_INFO");
    LayOut(Info());
    const CRace& race = Doc().m_race;
    EXPECT_EQ(race.m_course.gateCount, 7);
    EXPECT_EQ(race.m_timeRun.m_recordFile, PlayerData("garmish.rec"));
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(race.m_timeRun.m_entries[row].m_name, expected.m_entries[row].m_name) << row;
        EXPECT_EQ(race.m_timeRun.m_entries[row].m_time, expected.m_entries[row].m_time) << row;
    }
    EXPECT_EQ(race.m_timeRun.m_venueName, "Garmish-Partenkirchen, Germany");
    EXPECT_EQ(InfoBox(I::kVenue).m_text, VenueByNumber(kGarmisch)->Shown());

    ClickInfo(I::kStart);
    ASSERT_TRUE(race.m_raceActive);
    EXPECT_EQ(race.m_boardTexture, 24);
}

TEST_F(TimeRunScreen, PlayersTableWinsOverTheShippedOne)
{
    ASSERT_EQ(mkdir((m_folder + "/player").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_folder + "/player/data").c_str(), 0755), 0);
    CopyFile(RecordFixture("missing_lines.rec"), PlayerData("wengen.rec"));
    EnterInfo("ANN");
    const CTimeRun& table = Doc().m_race.m_timeRun;
    EXPECT_EQ(table.m_entries[2].m_name, "Tomas Lind");
    EXPECT_EQ(table.m_entries[3].m_name, "") << "the player's file is read as it is";

    // Another venue without a player's table still shows the shipped one.
    CopyFile(RecordFixture("complete.rec"), "data/solden.rec");
    CopyFile(RecordFixture("small_course.dat"), "data/solden.dat");
    ClickInfo(I::kQuit);
    Doc().m_screen = "TIME_RUN";
    Doc().m_courseChoice = 0;
    LayOut(TimeRun());
    TypeName("ANN");
    ClickTimeRun(R::Venue(1));
    ClickTimeRun(R::kStart);
    ASSERT_EQ(Doc().m_screen, "TIME_RUN_INFO");
    EXPECT_EQ(table.m_entries[10].m_name, "Bo Vik");
}

// Standard error caught in a pipe: unlike a file, a pipe is not held to the
// tiny file size of a full disk.
class StderrPipe {
public:
    StderrPipe()
    {
        std::fflush(stderr);
        if (pipe(m_fds) != 0)
            return;
        m_saved = dup(2);
        dup2(m_fds[1], 2);
        close(m_fds[1]);
    }
    std::string Take()
    {
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = read(m_fds[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        close(m_fds[0]);
        return text;
    }

private:
    int m_fds[2] = {-1, -1};
    int m_saved = -1;
};

// A save that fails never costs the player a file he already has, and the
// time he won stays on the table until the game ends.
TEST_F(TimeRunScreen, TableThatCannotBeSavedKeepsTheOldFileAndTheSessionsTimes)
{
    ASSERT_EQ(mkdir((m_folder + "/player").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_folder + "/player/data").c_str(), 0755), 0);
    CopyFile(RecordFixture("complete.rec"), PlayerData("wengen.rec"));
    const std::string before = Slurp(PlayerData("wengen.rec"));

    StderrPipe stderrPipe;
    EnterInfo("ANN");
    {
        TinyFileSizeLimit fullDisk;
        FinishRun(50000, 25000, false);
        EnterInfoAgain();
        FinishRun(51000, 25500, false);
    }
    const std::string said = stderrPipe.Take();

    EXPECT_EQ(Slurp(PlayerData("wengen.rec")), before);
    EnterInfoAgain();
    const CTimeRun& table = Doc().m_race.m_timeRun;
    EXPECT_EQ(table.m_entries[1].m_time, 50000);
    EXPECT_EQ(table.m_entries[2].m_time, 51000);
    EXPECT_EQ(table.m_entries[3].m_name, "Anna Berg");
    EXPECT_EQ(InfoBox(I::RowName(1)).m_text, "ANN");
    EXPECT_NE(said.find("session only"), std::string::npos) << said;
    EXPECT_EQ(said.find("session only"), said.rfind("session only")) << "said once: " << said;

    // Once the disk takes files again, the kept table is saved whole.
    FinishRun(52000, 26000, false);
    CTimeRun onDisk;
    ASSERT_TRUE(ReadRecordFile(PlayerData("wengen.rec"), onDisk));
    EXPECT_EQ(onDisk.m_entries[1].m_time, 50000);
    EXPECT_EQ(onDisk.m_entries[3].m_time, 52000);
}

// No folder for the player's files at all, or one that cannot be made
// because a plain file stands in its path: the game plays on and keeps the
// session's best times in memory.
class TimeRunWithoutPlayerFolder : public TimeRunScreen,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(TimeRunWithoutPlayerFolder, BestTimeLastsTheSession)
{
    const std::string shipped = Slurp("data/wengen.rec");
    std::ofstream(m_folder + "/a-file") << "not a folder";
    tovrel::SetPlayerFolder(GetParam()[0] ? m_folder + "/" + GetParam() : std::string());

    testing::internal::CaptureStderr();
    EnterInfo("ANN");
    FinishRun(60000, 29000, false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("session only"), std::string::npos) << said;

    EnterInfoAgain();
    EXPECT_EQ(Doc().m_race.m_timeRun.m_entries[1].m_name, "ANN");
    EXPECT_EQ(Doc().m_race.m_timeRun.m_recordSplit, 29000);
    EXPECT_EQ(Slurp("data/wengen.rec"), shipped);
    EXPECT_EQ(CountStartingWith(m_folder + "/data", "wengen.rec.tmp"), 0) << "temporary file left";
    EXPECT_FALSE(Exists(m_folder + "/player"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeRunWithoutPlayerFolder,
                         ::testing::Values("", "a-file/tovrel"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] ? "FolderUnderAFile" : "NoFolder");
                         });

TEST_F(TimeRunScreen, QuitTimeRunGoesToTheMainMenu)
{
    ClickTimeRun(R::kQuit);
    EXPECT_EQ(Doc().m_screen, "MAIN");
    EXPECT_TRUE(Doc().m_layoutPending);
}

} // namespace
