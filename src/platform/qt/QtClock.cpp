#include "platform/qt/QtClock.h"

#include <ctime>

namespace pelnor {

std::int64_t QtClock::Seconds() {
    // Monotonic, so a change of the system time cannot stretch or cut a wait.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LocalDateTime QtClock::Now() {
    // A scan asks for the time at every header line. Reading the time zone is a
    // look at the zone file each time (QDateTime does it at every call), so it is
    // read again at most once a second: a change of zone still shows within one.
    const auto now = std::chrono::steady_clock::now();
    if (!zoneKnown_ || now - zoneRead_ >= std::chrono::seconds(1)) {
        ::tzset();
        zoneRead_ = now;
        zoneKnown_ = true;
    }
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace pelnor
