#include "platform/qt/QtClock.h"

#include <QDateTime>

#include <chrono>

namespace pelnor {

std::int64_t QtClock::Seconds() {
    // Monotonic, so a change of the system time cannot stretch or cut a wait.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LocalDateTime QtClock::Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

} // namespace pelnor
