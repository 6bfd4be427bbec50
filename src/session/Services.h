#pragma once
// The platform services the core reaches, bundled so a handler can take one argument.

#include "failure/ErrorTrap.h"
#include "logs/Logger.h"
#include "platform/Clock.h"
#include "platform/DisplayView.h"
#include "platform/EventPump.h"
#include "platform/GridView.h"
#include "platform/MessageBoxes.h"
#include "platform/SessionView.h"
#include "platform/SocketTransport.h"

namespace pelnor {

struct Services {
    SocketTransport& Socket;
    EventPump& Events;
    pelnor::Clock& Clock;
    MessageBoxes& Boxes;
    SessionView& View;
    GridView& Grid;
    DisplayView& Display;
    Logger& Log;
    FatalErrorReporter& Fatal;
};

} // namespace pelnor
