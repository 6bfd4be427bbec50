// STLS and the end of a session that could not be secured. Nothing is sent in
// clear text once a secure connection was asked for: an error reply to STLS, a
// failed handshake or a refused certificate end the session there.

#include "session/AccountStatus.h"
#include "session/Pop3Engine.h"

namespace pelnor {

std::string SecureFailureStatus(const std::string& serverName) {
    return " Secure connection to " + serverName + " failed";
}

void Pop3Engine::OnSTL(ReplyPart part, const std::string&) {
    if (part != ReplyPart::Status)
        return;
    Pop3Session& s = state_.Session;
    // Until the handshake is done no line may come: one that does was sent in clear
    // after the +OK and is refused like any reply nobody asked for. The reply time
    // limit keeps running and so bounds the handshake.
    s.AwaitingStatus = true;
    s.ReplyAwaited = true;
    s.CommandWrites = sock_.WritesMade() + 1;
    sock_.StartTls();
}

void Pop3Engine::dsSocket_Secured() {
    Trapped(services_.Fatal, "frmMain", "dsSocket_Secured", [&] {
        Pop3Session& s = state_.Session;
        if (!s.Connected || s.CommandTag != ReplyKind::Stls)
            return;
        std::string stack = services_.Socket.StackDescription();
        Log(1, "Connection secured using '" + stack + "'");
        StartLogIn();
    });
}

void Pop3Engine::dsSocket_SecureFailed(const std::string& reason) {
    Trapped(services_.Fatal, "frmMain", "dsSocket_SecureFailed", [&] {
        Pop3Session& s = state_.Session;
        const std::string logText = "Secure connection to '" + s.ServerName + "' failed: " + reason;
        const std::string killText = "Secure connection to " + s.ServerName + " failed: " + reason;
        if (s.Connected) {
            // The run goes on with its next account: this one cannot be read safely.
            FailSession(logText, Failure::Secure, AfterFailure::GoOn, killText);
            return;
        }
        // TLS from the start: no Connect event yet; the Connect command's wait ends
        // and it finishes the attempt without texts of its own.
        services_.View.SetStatusCaption(SecureFailureStatus(s.ServerName));
        Log(1, logText);
        services_.Log.KillLog(killText);
        s.SecureFailure = logText;
        s.ErrorSignalled = true;
    });
}

} // namespace pelnor
