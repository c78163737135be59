/*
 * Plays a finished run again by feeding its recorded inputs to a second race. MakeReplayRace
 * builds that race from the tape; CReplay owns it, and Tick hands it one recorded character at a
 * time. A null m_race means no replay is shown, and the race's own m_raceActive tells whether the
 * replay is over. Starting, pausing, changing speed and ticking end with Note, which keeps the
 * caption in step with the state.
 */
#include "modes/Replay.h"
#include "files/Translate.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "modes/Ghost.h"
#include "race/GameRandom.h"
#include "race/Race.h"

std::unique_ptr<CRace> MakeReplayRace(const CRace& from)
{
    const RunTape& tape = from.m_tape;
    if (!tape.ended || tape.lost || tape.inputs.empty())
        return nullptr;
    auto race = std::make_unique<CRace>();
    CRace& r = *race;
    r.m_isReplay = true;
    // The replay holds its own copy of the tape: Tick reads its inputs there, and Restart can
    // build the next race from this one.
    r.m_tape = tape;
    r.m_mode = tape.mode;
    r.m_rules = tape.rules;
    r.m_runNumber = tape.runNumber;
    r.m_racerCount = tape.racerCount;
    r.m_currentRacer = tape.currentRacer;
    r.m_bestTime = tape.bestTime;
    r.m_bestSplit = tape.bestSplit;
    r.m_leaderFirstRun = tape.leaderFirstRun;
    r.m_boardTexture = tape.boardTexture;
    r.m_venue = tape.venue;
    for (int k = 0; k < 5; ++k)
        r.m_boardLines[k] = tape.boardLines[k];
    for (size_t i = 0; i < tape.field.size() && i < static_cast<size_t>(kFieldSize); ++i)
        r.m_field[i] = tape.field[i];
    r.m_course = tape.course;
    r.m_sound = from.m_sound;
    r.BeginRun(tape.racer);
    if (!tape.ghostInputs.empty()) {
        GhostRun best;
        // The checksum is taken from this race's own course, so the course has to be set by now.
        best.course = CourseChecksum(r);
        best.finishTime = 1;
        best.inputs = tape.ghostInputs;
        auto ghost = std::make_unique<CGhost>();
        ghost->Prepare(r, best);
        r.m_ghost = std::move(ghost);
    }
    r.m_raceActive = true;
    r.StartClock();
    return race;
}

CReplay::CReplay() : m_next(0), m_steer(0), m_paused(false), m_halfSpeed(false), m_skipTick(false) {}

CReplay::~CReplay() = default;

bool CReplay::Start(const CRace& live)
{
    const tovrel::RandomAside aside;
    // Built before Stop, so a tape that cannot be played leaves a replay already shown as it was.
    std::unique_ptr<CRace> race = MakeReplayRace(live);
    if (!race)
        return false;
    Stop();
    m_race = std::move(race);
    m_paused = false;
    m_halfSpeed = false;
    Begin();
    return true;
}

// From Enter: the start's sounds, as the view plays them for a run.
void CReplay::Begin()
{
    m_next = 0;
    m_steer = 0;
    m_skipTick = false;
    m_race->Sound().Play(kSkiingChannel, kSkiingSound, -1);
    m_race->Sound().Play(kStartChannel, kStartSound, 0);
    Note();
}

void CReplay::HaltSounds()
{
    if (!m_race)
        return;
    CSound& sound = m_race->Sound();
    sound.Halt(kSkiingChannel);
    sound.Halt(kTurnChannel);
    sound.Halt(kFinishCrowdChannel);
}

void CReplay::Stop()
{
    // The sounds go first, as they are reached through the race that is freed next.
    HaltSounds();
    m_race.reset();
    m_paused = false;
}

void CReplay::Restart()
{
    if (!m_race)
        return;
    const tovrel::RandomAside aside;
    HaltSounds();
    // The new race is complete before the old one, its source, is released. Half speed stays as
    // chosen, unlike in Start.
    std::unique_ptr<CRace> again = MakeReplayRace(*m_race);
    if (!again)
        return;
    m_race = std::move(again);
    m_paused = false;
    Begin();
}

bool CReplay::Running() const { return m_race && !m_paused && m_race->m_raceActive; }

void CReplay::TogglePause()
{
    if (!m_race || !m_race->m_raceActive)
        return;
    m_paused = !m_paused;
    // The skis are silent while the picture stands still.
    if (m_paused) {
        HaltSounds();
    } else {
        m_race->Sound().Play(kSkiingChannel, kSkiingSound, -1);
        if (m_steer != 0)
            m_race->Sound().Play(kTurnChannel, kTurnSound, 0);
    }
    Note();
}

void CReplay::ToggleHalfSpeed()
{
    if (!m_race)
        return;
    m_halfSpeed = !m_halfSpeed;
    // With the skip cleared, the next timer tick at half speed moves at once.
    m_skipTick = false;
    Note();
}

bool CReplay::Tick()
{
    if (!m_race || m_paused || !m_race->m_raceActive)
        return false;
    if (m_halfSpeed) {
        // The flag flips before it is tested: from false, the first tick plays, the second is
        // skipped, the third plays.
        m_skipTick = !m_skipTick;
        if (!m_skipTick)
            return false;
    }
    CRace& race = *m_race;
    const std::string& inputs = race.m_tape.inputs;
    if (m_next >= inputs.size()) {
        // A tape that ran out before its run's end ends here.
        HaltSounds();
        race.m_raceActive = false;
        Note();
        return false;
    }
    const char c = inputs[m_next++];
    const bool space = c >= 'a';
    // Digits are ticks without space, letters are ticks with it: '2' gives steer 2, 'c' gives
    // steer 2 and space.
    const int steer = c - (space ? 'a' : '0');
    // The turn sound as the player's buttons started and stopped it.
    if (steer != m_steer) {
        if (steer != 0)
            race.Sound().Play(kTurnChannel, kTurnSound, 0);
        else
            race.Sound().Halt(kTurnChannel);
        m_steer = steer;
    }
    {
        const tovrel::RandomAside aside;
        race.Step(steer, space);
    }
    // If that step ended the run, the caption changes here; the tick still counts as one that
    // moved.
    Note();
    return true;
}

void CReplay::Note()
{
    if (!m_race)
        return;
    // The tests run from strongest to weakest: a replay paused at half speed reads as paused.
    std::string note = _("Replay");
    if (!m_race->m_raceActive)
        note = _("Replay over: R to watch again, Escape to go back");
    else if (m_paused)
        note = _("Replay paused");
    else if (m_halfSpeed)
        note = _("Replay 1/2 speed");
    m_race->m_replayNote = note;
}

