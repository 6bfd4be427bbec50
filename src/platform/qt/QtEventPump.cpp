#include "platform/qt/QtEventPump.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace pelnor {

void QtEventPump::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventPump::WaitForEvents(int maxMilliseconds) {
    // The timer is an event of its own: it ends the sleep when nothing else does.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(std::max(0, maxMilliseconds));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace pelnor
