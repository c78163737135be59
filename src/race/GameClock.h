#pragma once
#include <cstdint>
#include <functional>

// The wall-clock stamps the race clock works with: whole seconds and
// milliseconds. The source is monotonic by default; tests inject their own.
namespace tovrel {

struct TimeStamp {
    int32_t seconds = 0;
    uint16_t millis = 0;
};

TimeStamp Now();

// Milliseconds from a to b.
int32_t MillisBetween(const TimeStamp& a, const TimeStamp& b);

// `t` moved on by `ms` milliseconds.
TimeStamp Later(const TimeStamp& t, int32_t ms);

// Replace the clock (tests, replays); an empty function restores the real one.
void SetClockSource(std::function<TimeStamp()> source);

} // namespace tovrel
