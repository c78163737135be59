#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "race/TimeRunTable.h"
#include "race/GameClock.h"
#include "race/Particles.h"
#include "race/Racer.h"
#include "race/Venues.h"

// Times are whole milliseconds; this value means "no time".
constexpr int32_t kNoTime = 999999;

constexpr int kSegmentCount = 500;
constexpr int kGateRecords = 100;
constexpr int kTreeCount = 200;
constexpr int kFieldSize = 200;
constexpr int kTextureCount = 62;

// Longer than any run a best-time table can hold (999.998 s at a tick of
// 41 ms, and the skier's stop after the finish): a file that claims more is
// not a run of this game, and a tape that grows longer is not kept.
constexpr int kMaxGhostTicks = 30000;

struct ProfileSegment {
    float angleChange;  // record 0: the angle at the top (40)
    float length;
    float start;        // distance below the start line where it begins
    float shadeR, shadeG, shadeB;
};

struct Gate {
    float x;            // left pole; the right pole stands at x + 3
    float y;
    float swayL, swayR;
    float swayDirL, swayDirR;
};

struct Tree {
    float x, y;
    float tiers;
    float rotZ, rotX, rotY;
    int32_t variant;    // 1..3, texture 53 + variant
};



class CRace;

// A run beside the player's, moved by the same ticks (a Time Run's ghost,
// modes/Ghost.h): the race starts it and ticks it, the scene draws it.
class CRunCompanion {
public:
    virtual ~CRunCompanion() = default;
    // Enter: it leaves the start with the player.
    virtual void Start() = 0;
    // One tick of the player's run, before the player's own steps: it moves
    // by its own record.
    virtual void Tick() = 0;
    // Its race while it is on the course, for drawing; null otherwise.
    virtual CRace* Shown() const = 0;
    // The run it moves (empty: none).
    virtual const std::string& BestShown() const = 0;
};

// A course: the slope's profile, the gates (record 0 the start, record
// gateCount the finish) and the trees beside the piste. A value: generated
// by the race, read and written by the course files (modes/CourseFile.h)
// without a race, and handed to a race to ski.
struct Course {
    int32_t gateCount = 0;
    ProfileSegment segments[kSegmentCount] = {};
    Gate gates[kGateRecords] = {};
    Tree trees[kTreeCount] = {};
};

// What the mode that set the race up asks of its runs (modes/RaceMode.h);
// the race knows no modes, only these rules.
struct RunRules {
    // A practice run: the course takes the chosen slope and turns, there is
    // no field to lead, and a run ends straight into the next one on the
    // same course.
    bool practice = false;
    // The run is against the Time Run table (m_timeRun): its venue, and a
    // time good enough enters it.
    bool againstTable = false;
    // The venue's own advertising boards.
    bool venueBoards = false;
};

// The player's last run as he skied it, from Enter to its end, so that it can
// be watched again (modes/Replay.h): the course and the standings it was
// skied against as they stood at Enter, and the steering of every tick. The
// physics is the same on every run, so that is the whole run; only the clock
// comes from outside, so its readings are kept too.
struct RunTape {
    bool ended = false;      // holds a whole run that has ended
    bool lost = false;       // a tick it could not hold: no replay of this run
    int32_t mode = 0;
    RunRules rules;
    int32_t runNumber = 1;
    int32_t racerCount = 0;
    int32_t currentRacer = 0;
    int32_t bestTime = 0;
    int32_t bestSplit = 0;
    int32_t leaderFirstRun = 0;
    int32_t boardTexture = 0;
    std::string venue;
    std::string boardLines[5];
    CRacer racer;
    std::vector<CRacer> field;      // 0..racerCount, for the placing at the finish
    Course course;
    std::string ghostInputs;        // the Time Run ghost that skied beside him; empty: none
    std::string inputs;             // one a tick, as a ghost file holds them
    std::vector<int32_t> clock;     // ms from Enter at each reading of the race clock
};

// The race simulation: course, field, the racer on the course and his run.
class CRace {
public:
    CRace();
    CRace(const CRace&) = delete;
    CRace& operator=(const CRace&) = delete;
    virtual ~CRace();

    // Run lifecycle
    void PrepareRace();
    void BeginRun(const CRacer& racer);
    void StartClock();
    void EndRun();
    void CopyRacerColors();
    bool InsertRecord();             // sets m_enteredRow
    // Told when a run has entered the Time Run table (at the row given):
    // the mode that owns the table keeps it (modes/TimeRun.h). The race
    // itself writes no file.
    std::function<void(int row)> m_tableEntered;

    // Course
    bool SetGateCount(int n);
    void GenerateProfile();
    void GenerateGates();
    void GenerateTrees();
    float SlopeAngleAt(float y) const;

    // One timer tick of a run, the whole of it: while the run is under way,
    // Space (pressed since the last tick) asks for the tuck, then segment,
    // the phase animation or steer, physics, gate, clock, spray and sounds,
    // and the skier moves by the speeds just computed. The view's timer,
    // the ghost, the autopilot and the tests all step a run through here;
    // drawing only draws.
    void Step(int steer, bool space = false);

    // A run under way stands still between Pause and Resume: no tick moves
    // it, and its clock (the ghost's with it) takes up where it stopped, so
    // the paused time counts nowhere.
    void Pause();
    void Resume();
    bool Paused() const { return m_paused; }
    // What the display shows while the skier waits at the start: how to set
    // off ("A" too once a game pad is connected); empty otherwise.
    std::string StartPromptText() const;
    bool m_padConnected = false;
    // The pause menu as the display shows it (modes/RunPause fills it):
    // a title, the items, and the one the keys are on.
    std::vector<std::string> m_pauseLines;
    int m_pauseSelected = 0;

    // Control and physics
    void Steer(int input);
    void ApplyPhysics();
    void AdvanceSegment();
    void AdvancePosition();
    void AnimatePhase();

    // Gates, timing and run end
    void CheckGate();
    void UpdateClock();
    static std::string FormatTime(int ms);
    void ShowPlacing();
    void PlayRunSounds();

    // Snow spray
    void EmitSpray(int side);

private:
    void Tick(int steer);
    void KeepTape();
    void TapeTick(int steer, bool space);

public:
    // What the display shows (race/DisplayText.cpp).
    std::string NoticeText() const;  // the display's line over the course; empty: none
    std::string GateCountText() const;  // "Gate 7 / 24": the gate to pass of the course's
    std::string SpeedText() const;      // "54 km/h"
    double SpeedKmh() const;            // the same, for the gauge's needle: never negative

    bool m_waitingForStart;
    int32_t m_racerCount;
    int32_t m_phase;
    int32_t m_phaseStep;
    // The mode that set the race up, for the modes' own use (SetRaceMode);
    // the race reads only m_rules.
    int32_t m_mode;
    RunRules m_rules;
    CRacer m_field[kFieldSize];
    Course m_course;                 // the course skied, handed over or generated
    bool m_raceActive;
    int32_t m_currentRacer;
    int32_t m_runNumber;
    int32_t m_leaderFirstRun;
    int32_t m_bestTime;
    int32_t m_bestSplit;
    std::string m_boardLines[5];
    CTimeRun m_timeRun;
    int32_t m_enteredRow = 0;        // the table row the last InsertRecord filled; 0: none
    float m_racerColors[8][4];
    CParticles m_particles;
    int32_t m_trainingSlope;         // 1 Gentle, 2 Normal, 3 Steep
    int32_t m_trainingTurns;         // 1 Slow, 2 Normal, 3 Fast
    bool m_finishCrowdStarted;
    bool m_splitAhead;
    bool m_splitSoundPlayed;
    bool m_stopSoundPlayed;
    float m_sidePush;
    float m_turnBoost;
    float m_brake;
    float m_heading;
    int32_t m_currentGate;
    std::string m_venue;
    CRacer m_racer;
    std::string m_racerLine;
    std::string m_splitText;
    std::string m_timeText;
    std::string m_firstRunText;
    // Why the run ended early ("Missed gate 7", "Fall at gate 7"), from the
    // moment the gate is judged until the next BeginRun: without it the
    // skier just skids and the clock stops with no word.
    std::string m_runMessage;
    // Training: how the run just ended ("Last run: 41.23"), kept while the
    // skier waits for the next one, since the clock text is back at 0.00.
    std::string m_lastRunText;
    float m_posX, m_posY;
    float m_velX, m_speed;
    float m_slopeAngle;
    int32_t m_currentSegment;
    float m_segmentEnd;
    bool m_disqualified;
    float m_armSwingL, m_armSwingR, m_headPitch, m_headYaw;
    float m_legRollL, m_legRollR, m_bodyRoll, m_bodyPitch;
    float m_poleTiltL, m_poleTiltR;
    tovrel::TimeStamp m_startTime, m_nowTime;
    tovrel::TimeStamp m_pausedAt;
    bool m_paused = false;
    int32_t m_splitTime;
    int32_t m_finishTime;
    float m_skierOffsetX, m_viewOffsetY, m_viewOffsetZ;
    int32_t m_boardTexture;

    // Tables won this session that could not be saved (no usable player
    // folder, a full disk), by venue name: they stand in for the files until
    // the game ends, so a best time is never lost while the game runs.
    std::map<std::string, CTimeRun> m_unsavedTables;

    // A Time Run's ghost (modes/Ghost.h): it records the player's steering
    // tick by tick and moves the venue's best run beside him. Null outside a
    // Time Run; PrepareRace drops it.
    std::unique_ptr<CRunCompanion> m_ghost;

    // Where the run's sounds go (the document's mixer); null: silence.
    CSound* m_sound = nullptr;
    CSound& Sound() { return m_sound ? *m_sound : CSound::Silence(); }

    // The player's last run (recorded by the player's race from Enter on),
    // or, in a replay's race, the run it plays.
    RunTape m_tape;
    // The run under way or just ended as the tape holds it, one input a
    // tick from Enter (as a ghost file holds them): the one record that the
    // replay, the ghost and the kept runs are all played from. False when
    // the run could not be kept (too long, or an input that is no steering
    // direction).
    bool RunRecorded(std::string& inputs) const;
    // This race replays m_tape: it draws, sounds and judges gates as the run
    // did, reads the clock the run read, and its end books nothing.
    bool m_isReplay = false;
    size_t m_clockReads = 0;        // replay: readings of m_tape.clock taken
    std::string m_replayNote;       // replay: what the notice says after the run's own words
    tovrel::TimeStamp ReadClock();

    // This race is itself a ghost: the same tick moves it, but it plays no
    // sound, throws no snow, and the end of its run books nothing and leaves
    // the sounds and the GL state alone.
    bool m_isGhost;
};
