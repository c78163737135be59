// Every venue course can be skied to the finish with the real physics, and
// its shipped best-time table fits what a good run on it takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Courses.h"
#include "data_helpers.h"
#include "modes/TimeRun.h"
#include "race/Race.h"
#include "session/TovrelDoc.h"

namespace {

using namespace datatest;

constexpr int kVenues = 20;

// The run goes the way a Time Run goes, in a copy of the game's data folder:
// the game would write a best-time table there at the end of a run, and the
// player's own tables beside the built game must stay as they are.
class VenueRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.Path().empty());
        const std::string copy = "cp -r '" + GameDir() + "/data' '" + m_temp.Path() + "/data'";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        m_doc = std::make_unique<CTovrelDoc>();
    }

    TempDir m_temp;
    std::unique_ptr<CTovrelDoc> m_doc;
};

TEST_F(VenueRuns, EveryCourseIsFinishedAndItsTableFitsTheRun)
{
    WorkingDir inCopy(m_temp.Path());
    ASSERT_TRUE(inCopy.Entered());
    for (int v = 1; v <= kVenues; ++v) {
        const Venue* info = VenueByNumber(v);
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->stem);
        const VenueRun run = SkiVenue(*m_doc, v, 20000);
        const int gateCount = m_doc->m_race.m_course.gateCount;
        const int currentGate = m_doc->m_race.m_currentGate;
        ASSERT_TRUE(run.result.finished) << "stopped at gate " << currentGate << " of "
                                         << gateCount;
        EXPECT_FALSE(run.result.disqualified);
        EXPECT_EQ(currentGate, gateCount + 1);
        ASSERT_LT(run.result.time, kNoTime);
        EXPECT_LT(run.split, run.result.time);

        CTimeRun table;
        ASSERT_TRUE(ReadRecordFile(std::string(TOVREL_SOURCE_DIR) + "/content/data/" +
                                       info->stem + ".rec",
                                   table));
        // Rows 5 to 10 are there to be beaten by a good run, row 1 is not
        // given away. When the physics or the autopilot change, the tables
        // are made afresh with: tovrel_besttimes <source>/content
        EXPECT_LT(run.result.time, table.m_entries[5].m_time)
            << "a good run does not reach row 5; rerun tovrel_besttimes";
        EXPECT_GT(run.result.time, table.m_entries[1].m_time)
            << "a good run beats the record; rerun tovrel_besttimes";
        EXPECT_LT(table.m_recordSplit, table.m_entries[1].m_time);
        EXPECT_NEAR(double(table.m_recordSplit) / table.m_entries[1].m_time,
                    double(run.split) / run.result.time, 0.02)
            << "the record's intermediate time does not belong to its run";
    }
}

} // namespace
