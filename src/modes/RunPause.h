#pragma once
#include <string>

class CRace;

// P (or a pad's Start) during a run: the race stands still and a small menu
// offers "Resume" and "Leave". Leaving a Training or Time Run run ends it at
// once; in a Single Race or the World Cup the run is booked as DNF, so the
// menu asks first. The menu's lines live in the race, which draws them.
class CRunPause {
public:
    enum class Outcome { None, Resumed, Leave };

    // Pauses `race` if a run is under way; false when there is none.
    bool Open(CRace& race);
    bool Shown() const { return m_race != nullptr; }
    // The keys on the menu go to the other item.
    void Move();
    // Enter on the item the keys are on.
    Outcome Choose();
    // P or Escape: the question goes back to the menu, the menu resumes.
    Outcome Back();
    // The game left the run's view some other way (a replay, a new screen).
    void Close();

private:
    void Show();
    Outcome Resume();

    CRace* m_race = nullptr;
    bool m_asking = false;  // "Leave" in a race that counts: the question is shown
    int m_selected = 0;
};
