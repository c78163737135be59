/*
 * Follows a run from gate to gate. CheckGate asks JudgeGate about the gate due next and either
 * moves m_currentGate on or ends the run with a disqualification. UpdateClock reads m_currentGate
 * to choose which split to show and to notice the finish, then has ShowPlacing rank the time.
 * PlayRunSounds reacts to the phase and split flags these leave behind.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "race/GameRandom.h"
#include "files/Translate.h"
#include "race/Motion.h"
#include "race/Race.h"

namespace {

// Only a minus is kept as it stands; zero and positive times gain a plus.
std::string Signed(const std::string& text) { return !text.empty() && text[0] == '-' ? text : "+" + text; }

} // namespace

namespace tovrel {

GateCall JudgeGate(const Gate& g, bool isFinish, float X, float posY)
{
    const double w = isFinish ? 2 : 0;
    // posY grows downhill while gate y falls, so their sum is near 0 at the line: y = -14 and posY
    // = 13.6 give 0.4, which is close enough to judge.
    if (std::abs(g.y + posY) >= 0.5)
        return GateCall::NotAtLine;
    // For g.x = 1 the opening is 1.25 to 3.75, and at the finish -0.75 to 5.75.
    if (g.x - w + 0.25 <= X && X <= g.x + 3 + w - 0.25)
        return GateCall::Passed;
    return GateCall::Missed;
}

} // namespace tovrel

void CRace::CheckGate()
{
    // After the finish m_currentGate is gateCount + 1, so later calls stop here.
    if (m_currentGate < 0 || m_currentGate > m_course.gateCount || m_currentGate >= kGateRecords)
        return;
    Gate& g = m_course.gates[m_currentGate];
    // Turns the skier's position into gate units with the sign reversed: -160 becomes 2.
    const float X = m_posX / -80;
    const double w = m_currentGate == m_course.gateCount ? 2 : 0;
    const tovrel::GateCall call = tovrel::JudgeGate(g, m_currentGate == m_course.gateCount, X, m_posY);
    if (call == tovrel::GateCall::NotAtLine)
        return;
    if (call == tovrel::GateCall::Passed) {
        // The brush tests use the ordinary pole positions, at the finish too.
        if (X < g.x + 0.6) {
            g.swayDirL = -1;
            Sound().Play(kClipChannel, kClipSound, 0);
        } else if (X > g.x + 2.4) {
            g.swayDirR = 1;
            Sound().Play(kClipChannel, kClipSound, 0);
        }
        m_currentGate += 1;
        return;
    }
    m_disqualified = true;
    m_phase = 3;
    // Phase 3 stays for a plain miss. At an ordinary gate with g.x = 1, X = 1.1 gives phase 4 and
    // X = 0.9 gives phase 5, both tilting the left pole. Exactly 1 meets both tests, and the later
    // one wins.
    if (g.x - w <= X && X <= g.x - w + 0.25) {
        m_phase = 4;
        m_poleTiltL = 15;
    }
    if (g.x + 3 - w <= X && X <= g.x + 3.25 - w) {
        m_phase = 4;
        m_poleTiltR = 15;
    }
    if (g.x - w - 0.25 <= X && X <= g.x - w) {
        m_phase = 5;
        m_poleTiltL = 15;
    }
    if (g.x + 2.75 - w <= X && X <= g.x + 3 - w) {
        m_phase = 5;
        m_poleTiltR = 15;
    }
    // A stumble at a pole is the fall; a plain miss skids to a stop.
    const std::string gate = std::to_string(m_currentGate);
    if (m_currentGate == m_course.gateCount)
        m_runMessage = m_phase == 3 ? _("Missed the finish") : _("Fall at the finish");
    else
        m_runMessage = tovrel::FormatText(m_phase == 3 ? _("Missed gate %d") : _("Fall at gate %d"), {gate});
}

void CRace::UpdateClock()
{
    m_nowTime = ReadClock();
    const int clock = tovrel::MillisBetween(m_startTime, m_nowTime) + m_racer.m_time;
    // With 20 gates h is 10: the best split shows while gate 9 or 10 is due, and the racer's own
    // is taken once gate 10 is passed.
    const int h = m_course.gateCount / 2;
    m_timeText = FormatTime(clock);
    m_firstRunText.clear();
    m_splitText.clear();
    if ((m_currentGate == h || m_currentGate == h - 1) && m_bestSplit < kNoTime)
        m_splitText = FormatTime(m_bestSplit);
    if (m_currentGate == h + 1) {
        // Taken only once, or every update with this gate due would move the split.
        if (m_splitTime == kNoTime)
            m_splitTime = clock;
        if (m_bestSplit < kNoTime) {
            m_splitText = FormatTime(m_splitTime - m_bestSplit);
            // The sign must be read before Signed adds a plus. PlayRunSounds uses this flag.
            m_splitAhead = m_splitText[0] == '-';
            m_splitText = Signed(m_splitText);
        }
    }
    if (m_currentGate == h + 2 && m_bestSplit < kNoTime)
        m_splitText = Signed(FormatTime(m_splitTime - m_bestSplit));
    if ((m_currentGate == m_course.gateCount || m_currentGate == m_course.gateCount - 1) && m_bestTime < kNoTime)
        m_splitText = FormatTime(m_bestTime);
    if (m_currentGate < m_course.gateCount + 1)
        return;
    if (m_bestTime < kNoTime)
        m_splitText = Signed(FormatTime(clock - m_bestTime));
    // ShowPlacing compares against m_finishTime and may raise the phase from 1 to 2, so both are
    // set before the call.
    m_finishTime = clock;
    m_phase = 1;
    ShowPlacing();
}

// Hundredths are cut, not rounded: 83456 gives 1:23.45. The sign comes from ms itself because -350
// / 1000 is 0 and would lose it, giving 0.35 instead of -0.35.
std::string CRace::FormatTime(int ms)
{
    const int whole = std::abs(ms / 1000);
    const int minutes = whole / 60;
    const int seconds = whole % 60;
    const int hundredths = std::abs(ms % 1000) / 10;
    std::string s = std::to_string(seconds);
    if (s.size() == 1 && minutes != 0)
        s = "0" + s;
    std::string c = std::to_string(hundredths);
    if (c.size() == 1)
        c = "0" + c;
    std::string text = minutes != 0 ? std::to_string(minutes) + ":" + s + "." + c : s + "." + c;
    return ms < 0 ? "-" + text : text;
}

void CRace::ShowPlacing()
{
    int count = 0;
    for (int j = 1; j <= m_racerCount - 1 && j < kFieldSize; ++j) {
        // Only racers with this run done count, and an equal time does not push the placing down.
        if (m_field[j].m_time < m_finishTime && m_field[j].m_runsDone == m_runNumber)
            count += 1;
    }
    m_timeText += "   ( " + std::to_string(count + 1) + " )";
    if (count == 0 && !m_rules.practice)
        m_phase = 2;
}

void CRace::PlayRunSounds()
{
    // A ghost draws no number for the crowd: the player's own run (his
    // spray) takes the same random numbers with a ghost beside him or not.
    if (m_isGhost)
        return;
    // A k of 0 to 3 both triggers a cheer and picks which one, about 0.4% of calls.
    const int k = static_cast<int>(1000 * tovrel::RandomFraction());
    if (k < 4)
        Sound().Play(kCheerChannel, kFirstCheerSound + k, 0);
    if (m_currentGate == m_course.gateCount - 1 && !m_finishCrowdStarted) {
        Sound().FadeIn(kFinishCrowdChannel, kFinishCrowdSound, -1, 2000);
        m_finishCrowdStarted = true;
    }
    if (m_splitAhead && !m_splitSoundPlayed) {
        Sound().Play(kMidtimeChannel, kMidtimeSound, 0);
        m_splitSoundPlayed = true;
    }
    // Phases 4 and 5, the falls at a pole, do not play this sound.
    if (!m_stopSoundPlayed && (m_phase == 1 || m_phase == 2 || m_phase == 3)) {
        Sound().Play(kTurnChannel, kHardTurnSound, 0);
        m_stopSoundPlayed = true;
    }
}
