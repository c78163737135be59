#include <cmath>
#include <cstdlib>
#include <string>

#include "race/GameRandom.h"
#include "race/Motion.h"
#include "race/Race.h"

namespace {

// Sound slots and mixer channels of the run's effects.
constexpr int kClipSlot = 2;
constexpr int kFinishCrowdSlot = 4;
constexpr int kMidtimeSlot = 6;
constexpr int kFirstCrowdSlot = 7;
constexpr int kHardTurnSlot = 11;

constexpr int kTurnChannel = 1;
constexpr int kClipChannel = 2;
constexpr int kFinishCrowdChannel = 4;
constexpr int kMidtimeChannel = 6;
constexpr int kCrowdChannel = 7;

std::string Signed(const std::string& text) { return !text.empty() && text[0] == '-' ? text : "+" + text; }

} // namespace

namespace tovrel {

GateCall JudgeGate(const Gate& g, bool isFinish, float X, float posY)
{
    const double w = isFinish ? 2 : 0;
    if (std::abs(g.y + posY) >= 0.5)
        return GateCall::NotAtLine;
    if (g.x - w + 0.25 <= X && X <= g.x + 3 + w - 0.25)
        return GateCall::Passed;
    return GateCall::Missed;
}

} // namespace tovrel

void CRace::CheckGate()
{
    if (m_currentGate < 0 || m_currentGate > m_gateCount || m_currentGate >= kGateRecords)
        return;
    Gate& g = m_gates[m_currentGate];
    const float X = m_posX / -80;
    const double w = m_currentGate == m_gateCount ? 2 : 0;
    const tovrel::GateCall call = tovrel::JudgeGate(g, m_currentGate == m_gateCount, X, m_posY);
    if (call == tovrel::GateCall::NotAtLine)
        return;
    if (call == tovrel::GateCall::Passed) {
        // The brush tests use the ordinary pole positions, at the finish too;
        // a ghost brushes no pole.
        if (!m_isGhost && X < g.x + 0.6) {
            g.swayDirL = -1;
            Mix_PlayChannel(kClipChannel, m_sounds[kClipSlot], 0);
        } else if (!m_isGhost && X > g.x + 2.4) {
            g.swayDirR = 1;
            Mix_PlayChannel(kClipChannel, m_sounds[kClipSlot], 0);
        }
        m_currentGate += 1;
        return;
    }
    m_disqualified = true;
    m_phase = 3;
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
}

void CRace::UpdateClock()
{
    m_nowTime = tovrel::Now();
    const int clock = tovrel::MillisBetween(m_startTime, m_nowTime) + m_racer.m_time;
    const int h = m_gateCount / 2;
    m_timeText = FormatTime(clock);
    m_firstRunText.clear();
    m_splitText.clear();
    if ((m_currentGate == h || m_currentGate == h - 1) && m_bestSplit < kNoTime)
        m_splitText = FormatTime(m_bestSplit);
    if (m_currentGate == h + 1) {
        if (m_splitTime == kNoTime)
            m_splitTime = clock;
        if (m_bestSplit < kNoTime) {
            m_splitText = FormatTime(m_splitTime - m_bestSplit);
            m_splitAhead = m_splitText[0] == '-';
            m_splitText = Signed(m_splitText);
        }
    }
    if (m_currentGate == h + 2 && m_bestSplit < kNoTime)
        m_splitText = Signed(FormatTime(m_splitTime - m_bestSplit));
    if ((m_currentGate == m_gateCount || m_currentGate == m_gateCount - 1) && m_bestTime < kNoTime)
        m_splitText = FormatTime(m_bestTime);
    if (m_currentGate < m_gateCount + 1)
        return;
    if (m_bestTime < kNoTime)
        m_splitText = Signed(FormatTime(clock - m_bestTime));
    m_finishTime = clock;
    m_phase = 1;
    ShowPlacing();
}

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
        if (m_field[j].m_time < m_finishTime && m_field[j].m_runsDone == m_runNumber)
            count += 1;
    }
    m_timeText += "   ( " + std::to_string(count + 1) + " )";
    if (count == 0 && m_mode != 1)
        m_phase = 2;
}

void CRace::PlayRunSounds()
{
    if (m_isGhost)
        return;
    const int k = static_cast<int>(1000 * tovrel::RandomFraction());
    if (k < 4)
        Mix_PlayChannel(kCrowdChannel, m_sounds[kFirstCrowdSlot + k], 0);
    if (m_currentGate == m_gateCount - 1 && !m_finishCrowdStarted) {
        Mix_FadeInChannel(kFinishCrowdChannel, m_sounds[kFinishCrowdSlot], -1, 2000);
        m_finishCrowdStarted = true;
    }
    if (m_splitAhead && !m_splitSoundPlayed) {
        Mix_PlayChannel(kMidtimeChannel, m_sounds[kMidtimeSlot], 0);
        m_splitSoundPlayed = true;
    }
    if (!m_stopSoundPlayed && (m_phase == 1 || m_phase == 2 || m_phase == 3)) {
        Mix_PlayChannel(kTurnChannel, m_sounds[kHardTurnSlot], 0);
        m_stopSoundPlayed = true;
    }
}
