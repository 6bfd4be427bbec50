#pragma once
// Waiting in a local event loop for something that may never come.

#include <QEventLoop>
#include <QTimer>

namespace pelnor {

// Runs the loop until quit, or at most `seconds`; false when the time ran out.
inline bool RunLoopFor(QEventLoop& loop, int seconds) {
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    limit.start(seconds * 1000);
    loop.exec();
    return !timedOut;
}

} // namespace pelnor
