#pragma once
#include <cstddef>
#include <memory>

class CRace;

// Watching the player's last run again in the race view. The run's race
// kept its tape (RunTape in race/Race.h); a replay is a race of its own that
// the same tick code drives from the tape, so it ends where the run ended,
// tick for tick. It books nothing: no table, season or time changes.
class CReplay {
public:
    CReplay();
    ~CReplay();
    CReplay(const CReplay&) = delete;
    CReplay& operator=(const CReplay&) = delete;

    // Starts a replay of the run `live` has on its tape; false when it holds
    // no run that has ended.
    bool Start(const CRace& live);
    void Stop();
    void Restart();
    void TogglePause();
    void ToggleHalfSpeed();

    bool Shown() const { return m_race != nullptr; }
    bool Paused() const { return m_paused; }
    bool HalfSpeed() const { return m_halfSpeed; }
    // Shown, not paused and not yet over: the timer has ticks to give it.
    bool Running() const;
    // The replay's race while one is shown; null otherwise.
    CRace* Race() const { return m_race.get(); }
    // One timer tick: the next tick of the tape (every other timer tick at
    // half speed); false when nothing moved (paused, or the run is over).
    bool Tick();

private:
    void Begin();
    void Note();
    void HaltSounds();

    std::unique_ptr<CRace> m_race;
    std::size_t m_next;
    int m_steer;
    bool m_paused;
    bool m_halfSpeed;
    bool m_skipTick;
};

// Everything the player's run ended with, played as a replay race: the
// course, field and best times it was skied against, the ghost beside it,
// the pictures, font, scene target and sounds of `from`. Null when `from`
// holds no run that ended. Tests step it by hand.
std::unique_ptr<CRace> MakeReplayRace(const CRace& from);
