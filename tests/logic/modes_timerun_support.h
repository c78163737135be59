// Shared by the Time Run tests: the TIME_RUN screen of a document on the
// small Wengen course, and the clicks that lead from it to a run.
#pragma once

#include "modes_screen_support.h"
#include "screens/TimeRun.h"

namespace modes_test {

constexpr int kWengen = 14;  // venue number; its button is CTimeRunScreen::Venue(kWengen)

class TimeRunScreen : public modes_test::ScreenTest {
protected:
    using R = CTimeRunScreen;
    using I = CTimeRunInfoScreen;

    void SetUp() override
    {
        ScreenTest::SetUp();
        CopyFile(RecordFixture("small_course.dat"), "data/wengen.dat");
        CopyFile(RecordFixture("complete.rec"), "data/wengen.rec");
        Doc().m_courseChoice = 0;
        EnterScreen("TIME_RUN");
    }

    CTimeRunScreen& TimeRun() { return Screen<CTimeRunScreen>(); }
    CTimeRunInfoScreen& Info() { return Screen<CTimeRunInfoScreen>(); }
    CMessageBox& RunBox(int k) { return TimeRun().Widget(k); }
    CMessageBox& InfoBox(int k) { return Info().Widget(k); }
    // A screen laid out as the next repaint would, whatever the run shows.
    void LayOut(CScreen& screen)
    {
        screen.Layout();
        Doc().m_layoutPending = false;
    }
    // A click and the screen's logic, without the layout it may ask for.
    void ClickTimeRun(int k) { ClickOn(TimeRun(), k); }
    void ClickInfo(int k) { ClickOn(Info(), k); }

    // "Start Time Run" and a run that ends with these times, booked by the
    // race's end-of-run step.
    void FinishRun(int32_t time, int32_t split, bool disqualified)
    {
        ClickInfo(I::kStart);
        CRace& race = Doc().m_race;
        ASSERT_TRUE(race.m_raceActive);
        race.m_waitingForStart = false;
        race.m_disqualified = disqualified;
        race.m_finishTime = time;
        race.m_splitTime = split;
        race.EndRun();
        LayOut(Info());
    }

    // Back to TIME_RUN and in again with the same name and venue, which
    // reads the table afresh.
    void EnterInfoAgain()
    {
        ClickInfo(I::kQuit);
        Doc().m_screen = "TIME_RUN";
        Doc().m_courseChoice = 0;
        LayOut(TimeRun());
        EnterInfo("ANN");
    }

    // Types into the name field as the view does while it is being edited.
    void TypeName(const std::string& name)
    {
        ClickTimeRun(R::kName);
        std::string& text = RunBox(R::kName).m_text;
        text = name + "|";
    }

    // Name and venue chosen, "Start Race", then the info screen laid out.
    void EnterInfo(const std::string& name)
    {
        TypeName(name);
        ClickTimeRun(R::Venue(kWengen));
        ClickTimeRun(R::kStart);
        ASSERT_EQ(Doc().m_screen, "TIME_RUN_INFO");
        LayOut(Info());
    }
};

} // namespace modes_test
