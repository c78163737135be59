// Beginning and booking runs: the texts at the start, EndRun in each mode,
// the Training best time, the Time Run table, the racer's look.
#include "modes/TimeRun.h"
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <cmath>

#include "race_support.h"
#include "files/PlayerFiles.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

namespace race_test {
namespace {

TEST_F(RaceTest, BeginRunPutsTheRacerAtTheStart)
{
    CRacer r = Racer("ANNA", "BERG");
    r.m_startNumber = 7;
    r.m_colors[5][2] = 0.6f;
    race->m_course.gates[3].swayL = 4;
    race->m_course.gates[3].swayDirR = 1;
    race->m_posY = 50;
    race->m_heading = 30;
    race->m_poleTiltL = 40;
    race->m_disqualified = true;
    race->m_splitTime = 1234;
    race->m_particles.Emit(0, 0, 0, 0);
    race->BeginRun(r);
    EXPECT_EQ(race->m_racerLine, "7.  ANNA BERG");
    EXPECT_EQ(race->m_timeText, "0.00");
    EXPECT_EQ(race->m_splitText, "");
    EXPECT_EQ(race->m_firstRunText, "");
    EXPECT_TRUE(race->m_waitingForStart);
    EXPECT_EQ(race->m_phase, 20);
    EXPECT_EQ(race->m_bodyPitch, 20);
    EXPECT_EQ(race->m_armSwingL, -30);
    EXPECT_EQ(race->m_currentGate, 1);
    EXPECT_EQ(race->m_posY, 0);
    EXPECT_EQ(race->m_heading, 0);
    EXPECT_EQ(race->m_poleTiltL, 0);
    EXPECT_FALSE(race->m_disqualified);
    EXPECT_EQ(race->m_splitTime, kNoTime);
    EXPECT_EQ(race->m_course.gates[3].swayL, 0);
    EXPECT_EQ(race->m_course.gates[3].swayDirR, 0);
    EXPECT_EQ(race->m_segmentEnd, 3);
    EXPECT_EQ(race->m_slopeAngle, 40);
    EXPECT_EQ(race->m_viewOffsetY, -8);
    EXPECT_EQ(race->m_viewOffsetZ, -11);
    EXPECT_EQ(race->m_particles.Count(), 0);
    EXPECT_EQ(race->m_racerColors[5][2], 0.6f);
    EXPECT_EQ(race->m_racerColors[5][3], 1);
}

TEST_F(RaceTest, SecondRunStartTexts)
{
    race->m_runNumber = 2;
    race->m_racerCount = 20;
    CRacer r = Racer("ANNA");
    r.m_time = 51230;
    race->m_currentRacer = 1;
    race->m_leaderFirstRun = kNoTime;
    race->BeginRun(r);
    EXPECT_EQ(race->m_timeText, "51.23");
    EXPECT_EQ(race->m_firstRunText, "1st run: 20");
    EXPECT_EQ(race->m_splitText, "");   // nobody leads yet

    race->m_currentRacer = 20;
    race->m_leaderFirstRun = 50000;
    race->BeginRun(r);
    EXPECT_EQ(race->m_firstRunText, "1st run: 1");
    EXPECT_EQ(race->m_splitText, "1.23");   // no "+" at the start
    race->m_leaderFirstRun = 52000;
    race->BeginRun(r);
    EXPECT_EQ(race->m_splitText, "-0.77");
}

TEST_F(RaceTest, PrepareRaceClearsTheTimesToBeat)
{
    race->m_bestTime = 1;
    race->m_bestSplit = 2;
    race->m_leaderFirstRun = 3;
    race->m_splitTime = 4;
    race->m_currentRacer = 9;
    race->PrepareRace();
    EXPECT_EQ(race->m_bestTime, kNoTime);
    EXPECT_EQ(race->m_bestSplit, kNoTime);
    EXPECT_EQ(race->m_leaderFirstRun, kNoTime);
    EXPECT_EQ(race->m_splitTime, kNoTime);
    EXPECT_EQ(race->m_currentRacer, 1);
}

// A finished (or missed) run, as the end animation hands it to EndRun.
void Finish(CRace& race, int time, int split, bool disqualified = false)
{
    race.m_waitingForStart = false;
    race.m_finishTime = time;
    race.m_splitTime = split;
    race.m_disqualified = disqualified;
}

TEST_F(RaceTest, EndRunBooksTheFieldInRaces)
{
    for (int mode : {2, 3}) {
        SetRaceMode(*race, mode);
        race->m_runNumber = 1;
        race->m_racerCount = 3;
        race->PrepareRace();
        race->m_currentRacer = 2;
        race->m_field[2].m_runsDone = 0;
        race->m_field[2].m_time = 0;
        race->BeginRun(race->m_field[2]);
        race->m_raceActive = true;
        Finish(*race, 30000, 15000);
        race->EndRun();
        EXPECT_FALSE(race->m_raceActive) << mode;
        EXPECT_EQ(race->m_field[2].m_time, 30000) << mode;
        EXPECT_EQ(race->m_field[2].m_runsDone, 1) << mode;
        EXPECT_EQ(race->m_bestTime, 30000) << mode;
        EXPECT_EQ(race->m_bestSplit, 15000) << mode;
        EXPECT_EQ(race->m_leaderFirstRun, kNoTime) << mode;

        // An equal time does not replace the best.
        race->m_currentRacer = 3;
        race->BeginRun(race->m_field[3]);
        race->m_raceActive = true;
        Finish(*race, 30000, 14000);
        race->EndRun();
        EXPECT_EQ(race->m_bestSplit, 15000) << mode;
        EXPECT_EQ(race->m_field[3].m_time, 30000) << mode;
    }
}

TEST_F(RaceTest, SecondRunLeaderAndAMissedSecondRun)
{
    SetRaceMode(*race, 2);
    race->m_runNumber = 2;
    race->m_racerCount = 2;
    race->m_currentRacer = 1;
    race->m_field[1].m_time = 31000;
    race->m_field[1].m_runsDone = 1;
    race->BeginRun(race->m_field[1]);
    race->m_raceActive = true;
    Finish(*race, 31000 + 29000, 45000);
    race->EndRun();
    EXPECT_EQ(race->m_field[1].m_time, 60000);
    EXPECT_EQ(race->m_field[1].m_runsDone, 2);
    EXPECT_EQ(race->m_leaderFirstRun, 31000);

    // A miss in the second run drops the first run's time as well.
    race->m_currentRacer = 2;
    race->m_field[2].m_time = 30000;
    race->m_field[2].m_runsDone = 1;
    race->BeginRun(race->m_field[2]);
    race->m_raceActive = true;
    Finish(*race, 50000, 40000, true);
    race->EndRun();
    EXPECT_EQ(race->m_finishTime, kNoTime);
    EXPECT_EQ(race->m_field[2].m_time, kNoTime);
    EXPECT_EQ(race->m_field[2].m_runsDone, 2);
    EXPECT_EQ(race->m_bestTime, 60000);
    EXPECT_EQ(race->m_leaderFirstRun, 31000);
}

TEST_F(RaceTest, TrainingKeepsTheBestOfItsRunsAndStartsAgain)
{
    SetRaceMode(*race, 1);
    race->m_racerCount = 4;
    race->m_field[1].m_time = 777;   // left over from an earlier race: untouched
    race->PrepareRace();
    const struct {
        int time, split;
        bool disqualified;
        int best, bestSplit;
    } runs[] = {
        {40000, 20000, false, 40000, 20000},
        {41000, 19000, false, 40000, 20000},   // slower
        {39000, 21000, true, 40000, 20000},    // missed a gate
        {40000, 18000, false, 40000, 20000},   // equal is not better
        {38000, 18500, false, 38000, 18500},
    };
    for (const auto& run : runs) {
        race->m_raceActive = true;
        race->m_racer.m_time = 5;
        Finish(*race, run.time, run.split, run.disqualified);
        race->EndRun();
        EXPECT_TRUE(race->m_raceActive);
        EXPECT_TRUE(race->m_waitingForStart);
        EXPECT_EQ(race->m_phase, 20);
        EXPECT_EQ(race->m_racer.m_time, 0);
        EXPECT_EQ(race->m_timeText, "0.00");
        EXPECT_EQ(race->m_bestTime, run.best);
        EXPECT_EQ(race->m_bestSplit, run.bestSplit);
    }
    EXPECT_EQ(race->m_field[1].m_time, 777);
}

class TimeRunTest : public RaceTest {
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        SetRaceMode(*race, 4);
        // The Time Run keeps what a run wins, as the game sets it up.
        race->m_tableEntered = [this](int row) { KeepTimeRunResult(*race, row); };
        CTimeRun& t = race->m_timeRun;
        t.m_firstName = "ANNA";
        t.m_surname = "VON BERG";
        t.m_recordSplit = 15000;
        for (int r = 1; r <= 10; ++r) {
            t.m_entries[r].m_name = "R" + std::to_string(r);
            t.m_entries[r].m_time = 30000 + 1000 * r;
        }
        t.m_recordFile = folder.Path("data/solden.rec");
    }
    std::string Names() const
    {
        std::string s;
        for (int r = 1; r <= 10; ++r)
            s += race->m_timeRun.m_entries[r].m_name + (r < 10 ? " " : "");
        return s;
    }
    InTempFolder folder;
};

TEST_F(TimeRunTest, InsertRecordPlacesEqualTimesBelowAndDropsRowTen)
{
    race->m_finishTime = 33000;   // equal to row 3
    race->m_splitTime = 16000;
    EXPECT_TRUE(race->InsertRecord());
    EXPECT_EQ(Names(), "R1 R2 R3 ANNA VON BERG R4 R5 R6 R7 R8 R9");
    EXPECT_EQ(race->m_timeRun.m_entries[4].m_time, 33000);
    EXPECT_EQ(race->m_timeRun.m_entries[10].m_time, 39000);
    EXPECT_EQ(race->m_timeRun.m_recordSplit, 15000);

    race->m_timeRun.m_surname = "";
    race->m_finishTime = 20000;
    EXPECT_TRUE(race->InsertRecord());
    EXPECT_EQ(race->m_timeRun.m_entries[1].m_name, "ANNA");
    EXPECT_EQ(race->m_timeRun.m_recordSplit, 16000);   // a new record brings its split

    race->m_finishTime = 38000;   // equal to the last row: not in
    EXPECT_FALSE(race->InsertRecord());
    race->m_finishTime = kNoTime;
    EXPECT_FALSE(race->InsertRecord());
}

TEST_F(TimeRunTest, EndRunWritesTheTableOnlyWhenTheRunGetsIn)
{
    race->m_raceActive = true;
    Finish(*race, 45000, 20000);   // slower than row 10
    race->EndRun();
    EXPECT_FALSE(race->m_raceActive);
    std::ifstream none(race->m_timeRun.m_recordFile);
    EXPECT_FALSE(none.good());

    race->BeginRun(Racer("ANNA", "VON BERG"));
    race->m_raceActive = true;
    Finish(*race, 30500, 14500);
    race->EndRun();
    EXPECT_FALSE(race->m_raceActive);
    std::ifstream in(race->m_timeRun.m_recordFile);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().substr(0, 7), "14500\r\n");
    EXPECT_NE(text.str().find("ANNA VON BERG,30500"), std::string::npos);
    EXPECT_EQ(text.str().find("R10"), std::string::npos);

    race->BeginRun(Racer("ANNA", "VON BERG"));
    race->m_raceActive = true;
    Finish(*race, 20000, 9000, true);   // a miss never gets in
    race->EndRun();
    EXPECT_EQ(race->m_timeRun.m_entries[1].m_time, 30500);
}

// Rows a damaged or missing file could not give are empty: any finished run
// beats them, a run without a time never enters, not even above rows with
// larger times that only a damaged file holds.
TEST_F(TimeRunTest, EmptyRowsAreBeatenAndRunsWithoutATimeNeverEnter)
{
    CTimeRun& t = race->m_timeRun;
    for (int r = 4; r <= 10; ++r)
        t.m_entries[r] = {"", kNoTime};
    race->m_finishTime = 500000;   // slower than any real row, faster than none
    race->m_splitTime = 200000;
    EXPECT_TRUE(race->InsertRecord());
    EXPECT_EQ(Names(), "R1 R2 R3 ANNA VON BERG      ");

    t.m_entries[9] = {"Damaged", 2000000};
    t.m_entries[10] = {"Negative", -5};
    const struct {
        int32_t time;
        bool disqualified;
    } cases[] = {{kNoTime, false}, {kNoTime, true}, {1500000, false}, {20000, true}, {0, false}, {-3, false}};
    for (const auto& c : cases) {
        race->m_finishTime = c.time;
        race->m_disqualified = c.disqualified;
        EXPECT_FALSE(race->InsertRecord()) << c.time << (c.disqualified ? " disqualified" : "");
    }
    EXPECT_EQ(Names(), "R1 R2 R3 ANNA VON BERG     Damaged Negative");
}

// The table cannot be saved (a plain file stands where its folder should
// be): the player is told once, and the time he won stays on the table for
// the rest of the session.
TEST_F(TimeRunTest, EndRunKeepsTheTimeForTheSessionWhenItCannotBeSaved)
{
    CTimeRun& t = race->m_timeRun;
    { std::ofstream(folder.Path("a-file")) << "not a folder"; }
    t.m_recordFile = folder.Path("a-file/solden.rec");
    tovrel::SetPlayerFolder(folder.Path("a-file"));   // starts a session's messages afresh
    race->BeginRun(Racer("ANNA", "VON BERG"));
    race->m_raceActive = true;
    Finish(*race, 30500, 14500);
    ::testing::internal::CaptureStderr();
    race->EndRun();
    race->BeginRun(Racer("ANNA", "VON BERG"));
    race->m_raceActive = true;
    Finish(*race, 30700, 14600);
    race->EndRun();
    const std::string said = ::testing::internal::GetCapturedStderr();
    tovrel::SetPlayerFolder("");
    EXPECT_FALSE(race->m_raceActive);
    EXPECT_EQ(Names(), "ANNA VON BERG ANNA VON BERG R1 R2 R3 R4 R5 R6 R7 R8");
    EXPECT_EQ(t.m_entries[1].m_time, 30500);
    EXPECT_EQ(t.m_recordSplit, 14500);
    EXPECT_NE(said.find("session only"), std::string::npos) << said;
    EXPECT_NE(said.find("solden.rec"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Seeded games and recorded runs count on the look taking 21 draws for the
// colours (one per channel of the seven slots besides the bib) and then one
// for the skis, whatever the colours are made of.
TEST(LookTest, RandomizeLookDrawsTwentyOneForColoursThenOneForSkis)
{
    auto doc = std::make_unique<CTovrelDoc>();
    const struct {
        int colours, ski, texture;
    } cases[] = {{0, 32767, 54}, {32767, 0, 50}, {16000, 32766, 53}};
    for (const auto& c : cases) {
        ScriptedRandom random;
        random.values.assign(21, c.colours);
        random.values.push_back(c.ski);
        random.fallback = 12345;
        CRacer r;
        doc->RandomizeLook(r);
        EXPECT_EQ(random.draws, 22);
        EXPECT_EQ(r.m_skiTexture, c.texture) << "colours drawn at " << c.colours;
    }

    // From a seed: after a look the generator stands where 22 plain draws
    // leave it.
    for (uint32_t seed : {1u, 4242u, 20240601u}) {
        tovrel::SeedRandom(seed);
        for (int i = 0; i < 22; ++i)
            tovrel::Rand();
        const int next = tovrel::Rand();
        tovrel::SeedRandom(seed);
        CRacer r;
        doc->RandomizeLook(r);
        EXPECT_EQ(tovrel::Rand(), next) << "seed " << seed;
    }
}

float Strongest(const float* c) { return std::max({c[0], c[1], c[2]}); }
float Distance(const float* a, const float* b)
{
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}
bool Same(const float* a, const float* b) { return Distance(a, b) == 0.0f; }

// A racer wears a suit, not eight random colours: legs, hips, the back of
// the arms and the head band in one suit colour, the arm panels in a second
// that stands apart from it, helmet and cuffs in one accent, dark boots, the
// bib untouched; no colour bright enough to burn out under the race's light
// and none washed out to grey. Over many racers the suits differ.
TEST(LookTest, EveryRacerWearsASuitScheme)
{
    auto doc = std::make_unique<CTovrelDoc>();
    std::set<std::pair<int, int>> pairs;
    const auto hue = [](const float* c) {
        const float spread = Strongest(c) - std::min({c[0], c[1], c[2]});
        if (spread < 0.05f)
            return -1;   // black
        const double h = std::atan2(std::sqrt(3.0) * (c[1] - c[2]), 2.0 * c[0] - c[1] - c[2]);
        return static_cast<int>(std::lround((h + M_PI) / (M_PI / 6))) % 12;
    };
    for (uint32_t seed = 1; seed <= 1500; ++seed) {
        tovrel::SeedRandom(seed * 7919u);
        CRacer r;
        doc->RandomizeLook(r);
        const auto& c = r.m_colors;
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(Same(c[1], c[3]) && Same(c[3], c[4])) << "one suit colour";
        ASSERT_TRUE(Same(c[0], c[6])) << "helmet and cuffs in the accent";
        ASSERT_GT(Distance(c[2], c[4]), 0.15f) << "arm panels stand apart from the suit";
        ASSERT_GT(Distance(c[0], c[4]), 0.15f) << "the accent stands apart from the suit";
        ASSERT_LE(Strongest(c[7]), 0.1f) << "dark boots";
        for (int slot : {0, 2, 4, 7}) {
            ASSERT_LE(Strongest(c[slot]), 0.32f) << "slot " << slot << " would burn out";
            ASSERT_GT(Strongest(c[slot]), 0.02f) << "slot " << slot;
        }
        for (int slot : {0, 2, 4}) {
            // Strong colours or black, never a pale wash: the weakest
            // channel well below the strongest.
            ASSERT_LT(std::min({c[slot][0], c[slot][1], c[slot][2]}), 0.5f * Strongest(c[slot]) + 0.03f)
                << "slot " << slot;
        }
        ASSERT_EQ(c[5][0], 0.0f);
        ASSERT_EQ(c[5][1], 0.0f);
        ASSERT_EQ(c[5][2], 0.6f);
        pairs.insert({hue(c[4]), hue(c[2])});
    }
    EXPECT_GE(pairs.size(), 16u) << "suit and panel colours come in many combinations";
}

TEST(RacerTest, CopiesCarryEveryField)
{
    CRacer a;
    EXPECT_EQ(a.m_time, 0);
    EXPECT_FALSE(a.m_isPlayer);
    a.m_runsDone = 1;
    a.m_time = 2;
    a.m_cupPoints = 3;
    a.m_isPlayer = true;
    a.m_rating = 4;
    a.m_startNumber = 5;
    a.m_firstName = "A";
    a.m_surname = "B";
    a.m_colors[7][2] = 0.25f;
    a.m_skiTexture = 52;
    CRacer b(a);
    CRacer c;
    c = a;
    for (const CRacer* r : {&b, &c}) {
        EXPECT_EQ(r->m_runsDone, 1);
        EXPECT_EQ(r->m_time, 2);
        EXPECT_EQ(r->m_cupPoints, 3);
        EXPECT_TRUE(r->m_isPlayer);
        EXPECT_EQ(r->m_rating, 4);
        EXPECT_EQ(r->m_startNumber, 5);
        EXPECT_EQ(r->m_firstName, "A");
        EXPECT_EQ(r->m_surname, "B");
        EXPECT_EQ(r->m_colors[7][2], 0.25f);
        EXPECT_EQ(r->m_skiTexture, 52);
    }
}

} // namespace
} // namespace race_test
