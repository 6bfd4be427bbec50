#pragma once
// Routes the socket's four events to the session: Connect and Close to
// connection control, each received line to the dialogue engine.

#include "platform/SocketTransport.h"

namespace pelnor {

class ConnectionControl;
class Pop3Engine;

class SessionSocketEvents : public SocketEvents {
public:
    SessionSocketEvents(ConnectionControl& control, Pop3Engine& engine)
        : control_(control), engine_(engine) {}

    void OnConnect() override;
    void OnReceive(const std::string& line) override;
    void OnReadyToSend() override;
    void OnClose() override;

private:
    ConnectionControl& control_;
    Pop3Engine& engine_;
};

} // namespace pelnor
