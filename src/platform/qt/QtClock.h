#pragma once

#include "platform/Clock.h"

#include <chrono>

namespace pelnor {

// Steady seconds for time limits; the local date and time from the system.
class QtClock : public Clock {
public:
    std::int64_t Seconds() override;
    LocalDateTime Now() override;

private:
    // When the time zone was last read from the system.
    std::chrono::steady_clock::time_point zoneRead_{};
    bool zoneKnown_ = false;
};

} // namespace pelnor
