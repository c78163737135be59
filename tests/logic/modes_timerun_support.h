// Shared by the Time Run tests: the TIME_RUN screen of a document on the
// small Wengen course, and the clicks that lead from it to a run.
#pragma once

#include "modes_screen_support.h"

namespace modes_test {

constexpr int kWengen = 14;  // venue number; its button is widget 23

class TimeRunScreen : public modes_test::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        CopyFile(RecordFixture("small_course.dat"), "data/wengen.dat");
        CopyFile(RecordFixture("complete.rec"), "data/wengen.rec");
        Doc().m_screen = "TIME_RUN";
        Doc().m_courseChoice = 0;
        Doc().LayoutTimeRun();
        Doc().m_layoutPending = false;
    }

    void ClickTimeRun(int k) { Click(k, &CTovrelDoc::HandleTimeRun); }

    // "Start Time Run" and a run that ends with these times, booked by the
    // race's end-of-run step.
    void FinishRun(int32_t time, int32_t split, bool disqualified)
    {
        ClickInfo(91);
        CRace& race = Doc().m_race;
        ASSERT_TRUE(race.m_raceActive);
        race.m_waitingForStart = false;
        race.m_disqualified = disqualified;
        race.m_finishTime = time;
        race.m_splitTime = split;
        race.EndRun();
        Doc().LayoutTimeRunInfo();
        Doc().m_layoutPending = false;
    }

    // Back to TIME_RUN and in again with the same name and venue, which
    // reads the table afresh.
    void EnterInfoAgain()
    {
        ClickInfo(90);
        Doc().m_screen = "TIME_RUN";
        Doc().m_courseChoice = 0;
        Doc().LayoutTimeRun();
        Doc().m_layoutPending = false;
        EnterInfo("ANN");
    }
    void ClickInfo(int k) { Click(k, &CTovrelDoc::HandleTimeRunInfo); }

    // Types into the name field as the view does while it is being edited.
    void TypeName(const std::string& name)
    {
        ClickTimeRun(41);
        std::string& text = Doc().m_boxes[41].m_text;
        text = name + "|";
    }

    // Name and venue chosen, "Start Race", then the info screen laid out.
    void EnterInfo(const std::string& name)
    {
        TypeName(name);
        ClickTimeRun(9 + kWengen);
        ClickTimeRun(91);
        ASSERT_EQ(Doc().m_screen, "TIME_RUN_INFO");
        Doc().LayoutTimeRunInfo();
        Doc().m_layoutPending = false;
    }
};

} // namespace modes_test
