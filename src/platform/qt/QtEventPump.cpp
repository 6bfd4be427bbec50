#include "platform/qt/QtEventPump.h"

#include <QCoreApplication>

namespace pelnor {

void QtEventPump::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace pelnor
