#pragma once
// Lets Qt events run until a condition holds or the time is up.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

namespace pelnor::test {

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QTimer wake; // makes sure the wait below comes back to look at the clock
    wake.start(20);
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Lets events run for a while, for checking that something does not happen.
inline void RunEventsFor(int ms) {
    WaitUntil([] { return false; }, ms);
}

} // namespace pelnor::test
