#pragma once

#include "platform/Clock.h"

namespace pelnor {

// Steady seconds for time limits; the local date and time from the system.
class QtClock : public Clock {
public:
    std::int64_t Seconds() override;
    LocalDateTime Now() override;
};

} // namespace pelnor
