#include "race/Race.h"
#include "files/Translate.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>


namespace {

constexpr int kDefaultBoardTexture = 34;

} // namespace

CRace::CRace()
    : m_waitingForStart(false), m_racerCount(0), m_phase(0), m_phaseStep(1),
      m_mode(0), m_raceActive(false), m_currentRacer(1), m_runNumber(1), m_leaderFirstRun(kNoTime),
      m_bestTime(kNoTime), m_bestSplit(kNoTime), m_racerColors{}, m_trainingSlope(2),
      m_trainingTurns(2), m_finishCrowdStarted(false), m_splitAhead(false),
      m_splitSoundPlayed(false), m_stopSoundPlayed(false), m_sidePush(0), m_turnBoost(0), m_brake(1),
      m_heading(0), m_currentGate(1), m_posX(0), m_posY(0), m_velX(0), m_speed(0), m_slopeAngle(40),
      m_currentSegment(0), m_segmentEnd(3), m_disqualified(false), m_armSwingL(0), m_armSwingR(0),
      m_headPitch(0), m_headYaw(0), m_legRollL(0), m_legRollR(0), m_bodyRoll(0), m_bodyPitch(0),
      m_poleTiltL(0), m_poleTiltR(0), m_splitTime(kNoTime), m_finishTime(kNoTime), m_skierOffsetX(0),
      m_viewOffsetY(-8), m_viewOffsetZ(-11), m_boardTexture(kDefaultBoardTexture),
      m_isGhost(false)
{
    // Until a course is built the race holds the empty course a course file
    // without lines would give: the flat top segment and the finish only.
    m_course.segments[0] = {40, 28, -25, 0.85f, 0.85f, 0.85f};
    for (int i = 1; i < kSegmentCount; ++i)
        m_course.segments[i] = {0, 0, 3, 0, 0, 0};
    std::memset(m_course.gates, 0, sizeof(m_course.gates));
    m_course.gates[1].x = -1;
    m_course.gates[1].y = -10;
    std::memset(m_course.trees, 0, sizeof(m_course.trees));
}

CRace::~CRace() = default;

void CRace::PrepareRace()
{
    // A run of an earlier course is not watched again from this one.
    m_tape.ended = false;
    // A ghost belongs to the Time Run that set it up after this call.
    m_ghost.reset();
    m_splitTime = kNoTime;
    m_bestSplit = kNoTime;
    m_bestTime = kNoTime;
    m_leaderFirstRun = kNoTime;
    m_currentRacer = 1;
    m_boardTexture = kDefaultBoardTexture;
    if (m_rules.againstTable)
        m_venue = m_timeRun.m_venueName;
    if (m_rules.venueBoards) {
        for (int v = 1; v <= kVenueCount; ++v) {
            if (m_venue == VenueByNumber(v)->cupName) {
                m_boardTexture = VenueByNumber(v)->boardTexture;
                break;
            }
        }
    }
}

void CRace::BeginRun(const CRacer& racer)
{
    m_racer = racer;
    for (int i = 1; i <= m_course.gateCount && i < kGateRecords; ++i) {
        m_course.gates[i].swayL = m_course.gates[i].swayR = 0;
        m_course.gates[i].swayDirL = m_course.gates[i].swayDirR = 0;
    }
    m_splitTime = kNoTime;
    m_posX = m_posY = 0;
    m_heading = 0;
    m_currentGate = 1;
    m_velX = m_speed = 0;
    m_timeText = FormatTime(m_racer.m_time);
    m_racerLine = std::to_string(m_racer.m_startNumber) + ".  " + m_racer.m_firstName + " " + m_racer.m_surname;
    if (m_runNumber == 2) {
        m_splitText = m_leaderFirstRun < kNoTime ? FormatTime(m_racer.m_time - m_leaderFirstRun) : std::string();
        // TRANSLATORS: where the racer stood after the first run, shown during the second.
        m_firstRunText = tovrel::FormatText(_("1st run: %d"), {std::to_string(m_racerCount + 1 - m_currentRacer)});
    } else {
        m_splitText.clear();
        m_firstRunText.clear();
    }
    m_disqualified = false;
    m_runMessage.clear();
    m_lastRunText.clear();
    m_currentSegment = 0;
    m_slopeAngle = 40;
    m_segmentEnd = m_course.segments[0].length + m_course.segments[0].start;
    m_phaseStep = 1;
    m_armSwingL = m_armSwingR = m_headPitch = m_headYaw = 0;
    m_legRollL = m_legRollR = m_bodyRoll = m_bodyPitch = 0;
    m_poleTiltL = m_poleTiltR = 0;
    m_skierOffsetX = 0;
    m_viewOffsetY = -8;
    m_viewOffsetZ = -11;
    m_sidePush = 0;
    m_turnBoost = 0;
    m_brake = 1;
    m_finishCrowdStarted = m_splitAhead = m_splitSoundPlayed = m_stopSoundPlayed = false;
    m_paused = false;
    m_pauseLines.clear();
    m_waitingForStart = true;
    m_bodyPitch = 20;
    m_armSwingL = m_armSwingR = -30;
    m_phase = 20;
    m_particles.Clear();
    CopyRacerColors();
}

// Over the course: why the run ended early; else, at the start, how the last
// Training run went; else "Go" while the push-off carries the skier, whose
// steering does nothing until it is over.
std::string CRace::NoticeText() const
{
    if (!m_runMessage.empty())
        return m_runMessage;
    if (m_isReplay)
        return m_replayNote;
    if (m_waitingForStart)
        return m_lastRunText;
    if (m_phase == 20)
        return _("Go");
    return std::string();
}

void CRace::StartClock()
{
    m_waitingForStart = false;
    if (m_isReplay) {
        // The replay's clock starts at nought and reads what the run read.
        m_startTime = tovrel::TimeStamp();
        m_clockReads = 0;
    } else {
        m_startTime = tovrel::Now();
        if (!m_isGhost)
            KeepTape();
    }
    if (m_ghost)
        m_ghost->Start();
}

// At Enter: everything the run will be skied against, as it stands now, and
// an empty list of ticks. The course and the field change with the next race,
// the best times with this run's end.
void CRace::KeepTape()
{
    RunTape& tape = m_tape;
    tape.ended = false;
    tape.lost = false;
    tape.mode = m_mode;
    tape.rules = m_rules;
    tape.runNumber = m_runNumber;
    tape.racerCount = m_racerCount;
    tape.currentRacer = m_currentRacer;
    tape.bestTime = m_bestTime;
    tape.bestSplit = m_bestSplit;
    tape.leaderFirstRun = m_leaderFirstRun;
    tape.boardTexture = m_boardTexture;
    tape.venue = m_venue;
    for (int k = 0; k < 5; ++k)
        tape.boardLines[k] = m_boardLines[k];
    tape.racer = m_racer;
    const int fieldCount = std::max(0, std::min(m_racerCount + 1, kFieldSize));
    tape.field.assign(m_field, m_field + fieldCount);
    tape.course = m_course;
    tape.ghostInputs = m_ghost ? m_ghost->BestShown() : std::string();
    tape.inputs.clear();
    tape.clock.clear();
}

tovrel::TimeStamp CRace::ReadClock()
{
    if (m_isReplay) {
        const std::vector<int32_t>& clock = m_tape.clock;
        const int32_t ms = clock.empty() ? 0 : clock[std::min(m_clockReads, clock.size() - 1)];
        ++m_clockReads;
        // Whole seconds rounded down, so that a reading before the start
        // (a clock set back) comes out as it went in.
        tovrel::TimeStamp t;
        const int32_t rest = ((ms % 1000) + 1000) % 1000;
        t.seconds = (ms - rest) / 1000;
        t.millis = static_cast<uint16_t>(rest);
        return t;
    }
    const tovrel::TimeStamp now = tovrel::Now();
    if (!m_isGhost && !m_tape.lost && m_tape.clock.size() < static_cast<size_t>(kMaxGhostTicks))
        m_tape.clock.push_back(tovrel::MillisBetween(m_startTime, now));
    return now;
}

void CRace::EndRun()
{
    if (m_isGhost) {
        m_raceActive = false;
        return;
    }
    if (m_isReplay) {
        // The replay stands where the run ended; nothing is booked.
        Sound().Halt(kSkiingChannel);
        Sound().Halt(kFinishCrowdChannel);
        Sound().Halt(kTurnChannel);
        m_raceActive = false;
        return;
    }
    m_tape.ended = !m_tape.lost && !m_tape.inputs.empty();
    Sound().Halt(kSkiingChannel);
    Sound().Halt(kFinishCrowdChannel);
    Sound().Halt(kTurnChannel);
    if (m_disqualified) {
        m_finishTime = kNoTime;
    } else if (m_finishTime < m_bestTime) {
        m_bestTime = m_finishTime;
        m_bestSplit = m_splitTime;
        if (m_runNumber == 2)
            m_leaderFirstRun = m_racer.m_time;
    }
    if (m_rules.practice) {
        // Training: the same course again at once.
        m_racer.m_time = 0;
        const std::string lastRun = m_disqualified ? m_runMessage : FormatTime(m_finishTime);
        const CRacer again = m_racer;
        BeginRun(again);
        m_lastRunText = tovrel::FormatText(_("Last run: %s"), {lastRun});
        return;
    }
    if (m_rules.againstTable) {
        // The table's mode writes it and keeps the run beside the row.
        if (InsertRecord() && m_tableEntered)
            m_tableEntered(m_enteredRow);
    } else if (m_currentRacer >= 1 && m_currentRacer < kFieldSize) {
        m_field[m_currentRacer].m_time = m_finishTime;
        m_field[m_currentRacer].m_runsDone += 1;
    }
    m_raceActive = false;
}

void CRace::CopyRacerColors()
{
    for (int i = 0; i < 8; ++i) {
        m_racerColors[i][0] = m_racer.m_colors[i][0];
        m_racerColors[i][1] = m_racer.m_colors[i][1];
        m_racerColors[i][2] = m_racer.m_colors[i][2];
        m_racerColors[i][3] = 1;
    }
}

bool CRace::InsertRecord()
{
    // A run without a time never enters a table, even above rows that only
    // a damaged file could give a larger time.
    m_enteredRow = 0;
    if (m_disqualified || m_finishTime <= 0 || m_finishTime >= kNoTime)
        return false;
    int row = 0;
    for (int r = 1; r <= 10; ++r) {
        if (m_timeRun.m_entries[r].m_time > m_finishTime) {
            row = r;
            break;
        }
    }
    if (row == 0)
        return false;
    m_enteredRow = row;
    RecordEntry aside = m_timeRun.m_entries[row];
    // The table holds the player's name as typed on the Time Run screen.
    m_timeRun.m_entries[row].m_name = m_timeRun.m_surname.empty()
                                          ? m_timeRun.m_firstName
                                          : m_timeRun.m_firstName + " " + m_timeRun.m_surname;
    m_timeRun.m_entries[row].m_time = m_finishTime;
    if (row == 1)
        m_timeRun.m_recordSplit = m_splitTime;
    for (int r = row + 1; r <= 10; ++r)
        std::swap(aside, m_timeRun.m_entries[r]);
    return true;
}

void CRace::Step(int steer, bool space)
{
    if (!m_raceActive || m_waitingForStart || m_paused)
        return;
    if (!m_isGhost && !m_isReplay)
        TapeTick(steer, space);
    // Space counts only on the open course; the tuck or brake it starts
    // (phase 10) takes effect in this very tick.
    if (space && m_phase == 0)
        m_phase = 10;
    Tick(steer);
    // The end of a run may have sent the skier back to the start (Training)
    // or off the course: then nothing is left to move.
    if (m_raceActive && !m_waitingForStart)
        AdvancePosition();
}

void CRace::Pause()
{
    if (!m_raceActive || m_waitingForStart || m_paused)
        return;
    m_paused = true;
    m_pausedAt = tovrel::Now();
    Sound().Halt(kSkiingChannel);
    Sound().Halt(kTurnChannel);
}

void CRace::Resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_pauseLines.clear();
    const int32_t paused = std::max(0, tovrel::MillisBetween(m_pausedAt, tovrel::Now()));
    m_startTime = tovrel::Later(m_startTime, paused);
    if (m_ghost && m_ghost->Shown())
        m_ghost->Shown()->m_startTime = tovrel::Later(m_ghost->Shown()->m_startTime, paused);
    if (m_raceActive)
        Sound().Play(kSkiingChannel, kSkiingSound, -1);
}

std::string CRace::StartPromptText() const
{
    if (!m_raceActive || !m_waitingForStart || m_isReplay || m_isGhost)
        return std::string();
    return m_padConnected ? _("Press Enter or A to start") : _("Press Enter to start");
}

// One tick on the tape, as the ghost file writes it; a run that does not fit
// (longer than a ghost may be, or steering that is not a direction) is not
// kept at all.
void CRace::TapeTick(int steer, bool space)
{
    RunTape& tape = m_tape;
    if (tape.lost)
        return;
    if (steer < 0 || steer > 2 || tape.inputs.size() >= static_cast<size_t>(kMaxGhostTicks)) {
        tape.lost = true;
        std::string().swap(tape.inputs);
        std::vector<int32_t>().swap(tape.clock);
        return;
    }
    tape.inputs.push_back(static_cast<char>((space ? 'a' : '0') + steer));
}

void CRace::Tick(int steer)
{
    // The ghost ticks with the player.
    if (m_ghost)
        m_ghost->Tick();
    AdvanceSegment();
    if (m_phase != 0) {
        AnimatePhase();
    } else {
        Steer(steer);
        ApplyPhysics();
        CheckGate();
        UpdateClock();
        EmitSpray(steer);
        PlayRunSounds();
    }
}

std::string CRace::GateCountText() const
{
    const int gate = std::clamp(static_cast<int>(m_currentGate), 1, std::max(1, static_cast<int>(m_course.gateCount)));
    return tovrel::FormatText(_("Gate %d / %d"), {std::to_string(gate), std::to_string(m_course.gateCount)});
}

double CRace::SpeedKmh() const
{
    // One course unit is one metre (the skier stands about two units tall)
    // and the speed is units per 41 ms tick.
    return std::max(0.0, static_cast<double>(m_speed) / 0.041 * 3.6);
}

std::string CRace::SpeedText() const
{
    const double kmh = SpeedKmh();
    return std::to_string(static_cast<int>(std::lround(kmh))) + " km/h";
}

bool CRace::RunRecorded(std::string& inputs) const
{
    if (m_tape.lost)
        return false;
    inputs = m_tape.inputs;
    return true;
}
