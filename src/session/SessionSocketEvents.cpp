#include "session/SessionSocketEvents.h"

#include "session/ConnectionControl.h"
#include "session/Pop3Engine.h"

namespace pelnor {

void SessionSocketEvents::OnConnect() {
    control_.dsSocket_Connect();
}

void SessionSocketEvents::OnReceive(const std::string& line) {
    engine_.dsSocket_Receive(line);
}

void SessionSocketEvents::OnReadyToSend() {
    control_.ReadyToSend();
}

void SessionSocketEvents::OnClose() {
    control_.dsSocket_Close();
}

} // namespace pelnor
