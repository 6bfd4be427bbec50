/*
 * Forwards each socket event, with its arguments unchanged, to ConnectionControl or Pop3Engine,
 * keeping no state and adding no logic of its own.
 */
#include "session/SessionSocketEvents.h"

#include "session/ConnectionControl.h"
#include "session/Pop3Engine.h"

namespace pelnor {

void SessionSocketEvents::OnConnect() {
    control_.dsSocket_Connect();
}

void SessionSocketEvents::OnReceive(const std::string& line, std::uint64_t writesBefore) {
    // writesBefore passes straight to the engine with the line.
    engine_.dsSocket_Receive(line, writesBefore);
}

void SessionSocketEvents::OnReadyToSend() {
    control_.ReadyToSend();
}

void SessionSocketEvents::OnClose() {
    control_.dsSocket_Close();
}

void SessionSocketEvents::OnLineTooLong(const std::string& start, std::size_t length) {
    engine_.dsSocket_LineTooLong(start, length);
}

void SessionSocketEvents::OnReplyTimeout() {
    control_.dsSocket_Timeout();
}

// The error number and description are dropped; connection control is only told that an error
// happened.
void SessionSocketEvents::OnError(int, const std::string&) {
    control_.dsSocket_Error();
}

bool SessionSocketEvents::OnCertificateUntrusted(const CertificateDetails& certificate) {
    // The answer from connection control is returned to the socket unchanged.
    return control_.dsSocket_CertificateUntrusted(certificate);
}

void SessionSocketEvents::OnSecured() {
    engine_.dsSocket_Secured();
}

void SessionSocketEvents::OnSecureFailed(const std::string& reason) {
    engine_.dsSocket_SecureFailed(reason);
}

} // namespace pelnor
