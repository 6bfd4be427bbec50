#pragma once

#include <cstdint>
#include <string>

namespace pelnor {

struct LocalDateTime {
    int Year = 0;
    int Month = 0; // 1 to 12
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds of a monotonic clock, for time limits.
    virtual std::int64_t Seconds() = 0;
    virtual LocalDateTime Now() = 0;
};

// The local time of day as "HH:MM:SS", the system time format used by the session.
std::string TimeOfDayText(const LocalDateTime& t);
// The general date-and-time form used at the start of every log line: "DD/MM/YYYY HH:MM:SS".
std::string GeneralDateTimeText(const LocalDateTime& t);

} // namespace pelnor
