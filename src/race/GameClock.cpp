/*
 * Gives the race its time stamps, from g_clock when a source is set and otherwise from the steady
 * clock, and does the arithmetic between stamps.
 */
#include "race/GameClock.h"

#include <chrono>

namespace tovrel {
namespace {
std::function<TimeStamp()> g_clock;
} // namespace

TimeStamp Now()
{
    if (g_clock)
        return g_clock();
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    TimeStamp t;
    t.seconds = static_cast<int32_t>(ms / 1000);
    t.millis = static_cast<uint16_t>(ms % 1000);
    return t;
}

int32_t MillisBetween(const TimeStamp& a, const TimeStamp& b)
{
    // From 1 s 900 ms to 3 s 100 ms: 2000 - 800 = 1200.
    return (b.seconds - a.seconds) * 1000 + (static_cast<int32_t>(b.millis) - static_cast<int32_t>(a.millis));
}

TimeStamp Later(const TimeStamp& t, int32_t ms)
{
    // Summed in 64 bits because seconds times 1000 can exceed 32. Moving 0 s 200 ms by -500 gives
    // -300, stored as -1 s and 700 ms.
    const int64_t total = static_cast<int64_t>(t.seconds) * 1000 + t.millis + ms;
    // Floor division, so that a time before nought keeps millis in 0..999.
    const int64_t seconds = (total >= 0 ? total : total - 999) / 1000;
    TimeStamp later;
    later.seconds = static_cast<int32_t>(seconds);
    later.millis = static_cast<uint16_t>(total - seconds * 1000);
    return later;
}

void SetClockSource(std::function<TimeStamp()> source) { g_clock = std::move(source); }

} // namespace tovrel
