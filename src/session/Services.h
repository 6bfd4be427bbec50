#pragma once
// The platform services the core reaches, bundled so a handler can take one argument.

#include "failure/ErrorTrap.h"
#include "logs/Logger.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/SocketTransport.h"
#include "views/DisplayView.h"
#include "views/GridView.h"
#include "views/MessageBoxes.h"
#include "views/SessionView.h"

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
