#pragma once
#include <cstdint>

#include "race/GameClock.h"

namespace tovrel {
namespace test {

// Game time: 41 ms per timer tick, so a run's time does not depend on how
// fast this machine paints. Advance it once before every tick; the real
// clock comes back when the object goes.
class TickClock {
public:
    TickClock()
    {
        tovrel::SetClockSource([this] {
            tovrel::TimeStamp t;
            t.seconds = 5000 + m_ms / 1000;
            t.millis = static_cast<uint16_t>(m_ms % 1000);
            return t;
        });
    }
    ~TickClock() { tovrel::SetClockSource({}); }
    TickClock(const TickClock&) = delete;
    TickClock& operator=(const TickClock&) = delete;
    void Advance() { m_ms += 41; }

private:
    int32_t m_ms = 0;
};

} // namespace test
} // namespace tovrel
