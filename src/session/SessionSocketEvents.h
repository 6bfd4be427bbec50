#pragma once
// Routes the socket's events to the session: Connect, Close, the time-out and
// errors and the certificate question to connection control; received lines, a
// line too long and the end of a handshake to the dialogue engine.

#include "platform/SocketTransport.h"

namespace pelnor {

class ConnectionControl;
class Pop3Engine;

class SessionSocketEvents : public SocketEvents {
public:
    SessionSocketEvents(ConnectionControl& control, Pop3Engine& engine)
        : control_(control), engine_(engine) {}

    void OnConnect() override;
    void OnReceive(const std::string& line, std::uint64_t writesBefore) override;
    void OnReadyToSend() override;
    void OnClose() override;
    void OnLineTooLong(const std::string& start, std::size_t length) override;
    void OnReplyTimeout() override;
    void OnError(int errorNumber, const std::string& description) override;
    bool OnCertificateUntrusted(const CertificateDetails& certificate) override;
    void OnSecured() override;
    void OnSecureFailed(const std::string& reason) override;

private:
    ConnectionControl& control_;
    Pop3Engine& engine_;
};

} // namespace pelnor
