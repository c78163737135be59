#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "race/Race.h"  // CRunCompanion

// The best run of a Time Run venue, kept so that it can be skied again beside
// the player: the physics is the same on every machine, so the steering of
// every tick from Enter to the run's end is the whole run.
struct GhostRun {
    uint32_t course = 0;        // CourseChecksum of the course it was skied on
    int32_t finishTime = 0;     // the time it set, for the player's eyes
    // One character a tick: '0' no steering, '1' left, '2' right; 'a', 'b',
    // 'c' the same with the Space key down before the tick.
    std::string inputs;
};


// A number for the course the physics sees (profile and gates): a run skied
// on one course is no ghost on another.
uint32_t CourseChecksum(const CRace& race);

// The file of the run kept beside row `row` (1..10) of the player's
// best-time table: row 1's is the venue's ghost file as it has always been
// ("data/wengen.rec" gives "data/wengen.ghost"), row 3's "data/wengen-3.ghost".
// Empty when there is none.
std::string GhostFileFor(const std::string& recordFile, int row = 1);

// Reads a ghost file. False, with `run` untouched, for a missing, damaged,
// foreign or overlong file: a ghost is a nicety, never a reason to stop.
bool ReadGhostFile(const std::string& path, GhostRun& run);
// Writes through the safe writer; false (errno set) when it could not.
bool WriteGhostFile(const std::string& path, const GhostRun& run);
// The ghost file's lines from `first` on (a run file holds them after its
// head), to the last line; false, with `run` untouched, when they are not a run.
bool ParseGhostLines(const std::vector<std::string>& lines, size_t first, GhostRun& run);
// The run that entered the table at `row`, kept beside it; the rows below
// take their runs down with them.
void KeepRowRun(CRace& race, int row);
// A ghost file's text.
std::string GhostText(const GhostRun& run);

// The stored best run of a Time Run moved beside the player, as a second race
// that the same tick code drives. The player's own run is recorded once, on
// his race's tape (CRace::RunRecorded), and kept from there.
class CGhost : public CRunCompanion {
public:
    CGhost();
    ~CGhost() override;
    CGhost(const CGhost&) = delete;
    CGhost& operator=(const CGhost&) = delete;

    // Before the run: the best run is shown when it was skied on the
    // player's course (race must hold the course and the player's run begun).
    void Prepare(const CRace& race, const GhostRun& best);
    // Enter: the ghost leaves the start.
    void Start() override;
    // One timer tick of the player's run, before the player's own steps:
    // the ghost moves by its recorded input.
    void Tick() override;

    // The best run it moves (empty when none was shown on this course).
    const std::string& BestShown() const override { return m_best; }
    // The ghost's race while it is on the course, for drawing; null otherwise.
    CRace* Shown() const override;

private:
    std::unique_ptr<CRace> m_race;
    std::string m_best;
    size_t m_next;
    bool m_started;
};

class CTimeRun;

// The run kept beside a row of the table: false when there is none, when it
// was skied on another course (`course`, a CourseChecksum) or, below row 1,
// when it is not that row's run (its time is not the row's).
bool ReadRowRun(const CTimeRun& table, int row, uint32_t course, GhostRun& run);
// A run has entered the table at `row`: the runs of the rows below move down
// with them, row 10's leaves the table and its run is deleted, and `row` has
// no run until one is written. False when a file could not be moved.
bool MoveRowRunsDown(const std::string& recordFile, int row);

// Sets the Time Run's ghost up on a race whose run has just been prepared:
// the recorder, and the run kept beside row `row` when it fits (0: none).
void PrepareTimeRunGhost(CRace& race, int row = 1);
// The same with a run from elsewhere (an imported run file).
void PrepareTimeRunGhost(CRace& race, const GhostRun& run);
