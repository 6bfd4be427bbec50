// The OAuth2 log-in: CAPA's SASL line names the mechanisms, OAUTHBEARER (RFC 7628)
// is taken before XOAUTH2, and AUTH carries the access token as its initial
// response. Never in clear text: an account without TLS or STLS is refused before
// anything is sent. A refused token brings an error challenge, answered as each
// mechanism asks, then the -ERR; the token is renewed and tried once more.

#include "config/AccountSecurity.h"
#include "session/LineFields.h"
#include "session/Pop3Engine.h"
#include "session/SecretText.h"
#include "text/Base64.h"

#include <sstream>

namespace pelnor {

namespace {

// RFC 2449: a command line, CR LF included, holds at most 255 octets; a longer
// initial response waits for the server's empty challenge instead (RFC 5034).
constexpr std::size_t LongestCommand = 255;

std::string SaslResponse(const std::string& mechanism, const std::string& user, const std::string& token) {
    if (mechanism == "OAUTHBEARER")
        return Base64Encode("n,a=" + user +
                            ",\x01"
                            "auth=Bearer " +
                            token + "\x01\x01");
    return Base64Encode("user=" + user +
                        "\x01"
                        "auth=Bearer " +
                        token + "\x01\x01");
}

} // namespace

void Pop3Engine::StartOAuthLogIn() {
    Pop3Session& s = state_.Session;
    s.LoginInProgress = true;
    s.TokenRefused = false;
    s.TokenRenewed = false;
    if (SecureModeOf(s.Security) == SecureMode::None) {
        FailSession("OAuth2 log-in refused: the connection to '" + s.ServerName +
                        "' is not secured (TLS or STLS), and the access token is never sent in clear text",
                    Failure::LogIn, AfterFailure::StopSequence);
        return;
    }
    Status(" Connected to " + s.ServerName + ".  Logging in as user " + s.UserName + " with OAuth2");
    Log(1, "Logging in as user '" + s.UserName + "' with OAuth2");
    SendPOP3Command(ReplyKind::SaslCapa, "CAPA");
}

// While the reply is read SaslMechanism gathers the SASL line's names; at its end
// it holds the one chosen.
void Pop3Engine::OnSaslCAP(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.SaslMechanism.clear();
        DataFollows();
        break;
    case ReplyPart::Data: {
        std::istringstream words(UpperAscii(TrimBlanks(line)));
        std::string word;
        if (words >> word && word == "SASL")
            while (words >> word)
                s.SaslMechanism += " " + word;
        break;
    }
    case ReplyPart::End: {
        s.AwaitingStatus = true;
        const std::string offered = s.SaslMechanism + " ";
        s.SaslMechanism = offered.find(" OAUTHBEARER ") != std::string::npos ? "OAUTHBEARER"
                          : offered.find(" XOAUTH2 ") != std::string::npos   ? "XOAUTH2"
                                                                             : "";
        if (s.SaslMechanism.empty()) {
            const std::string names = TrimBlanks(offered);
            FailSession(
                "Failed to log in: the POP3 server offers no OAuth2 log-in (OAUTHBEARER or XOAUTH2); " +
                    (names.empty() ? std::string("it lists no SASL methods") : "its SASL methods: " + names),
                Failure::LogIn, AfterFailure::StopSequence);
            return;
        }
        SendAuth();
        break;
    }
    }
}

void Pop3Engine::SendAuth() {
    Pop3Session& s = state_.Session;
    s.Secret = s.AccessToken;
    const std::string response = SaslResponse(s.SaslMechanism, s.UserName, s.AccessToken);
    s.AccessToken.clear();
    const std::string command = "AUTH " + s.SaslMechanism;
    if (command.size() + 1 + response.size() + 2 <= LongestCommand) {
        SendPOP3Command(ReplyKind::Auth, command + " " + response);
        return;
    }
    s.SaslResponse = response;
    SendPOP3Command(ReplyKind::Auth, command);
}

void Pop3Engine::OnAUT(ReplyPart part, const std::string&) {
    if (part != ReplyPart::Status)
        return;
    state_.Session.SaslResponse.clear();
    LoggedIn();
}

bool Pop3Engine::IsSaslContinuation(const std::string& line) {
    return line == "+" || LeftText(line, 2) == "+ ";
}

void Pop3Engine::SaslChallenge(const std::string& line) {
    Pop3Session& s = state_.Session;
    if (!s.SaslResponse.empty()) {
        // The empty challenge the long response waited for.
        const std::string response = s.SaslResponse;
        s.SaslResponse.clear();
        SendPOP3Command(ReplyKind::Auth, response);
        return;
    }
    if (s.CommandTag == ReplyKind::AuthAbandon) {
        ProtocolError(line); // a second challenge: the server does not end the exchange
        return;
    }
    // An error challenge: the token was refused, and the server says why in JSON.
    // The exchange must still be finished before the server gives its -ERR.
    const std::string encoded = TrimBlanks(FromCharacter(line, 2));
    const auto why = Base64Decode(encoded);
    s.TokenRefused = true;
    Log(1, "The POP3 server refused the access token: " + BlankSecret(why ? *why : encoded, s.Secret));
    SendPOP3Command(ReplyKind::AuthAbandon, s.SaslMechanism == "OAUTHBEARER" ? "AQ==" : "");
}

void Pop3Engine::AuthRefused(const std::string& line) {
    Pop3Session& s = state_.Session;
    s.SaslResponse.clear();
    if (s.CommandTag == ReplyKind::SaslCapa) {
        FailSession("Failed to log in: the POP3 server does not list its log-in methods (CAPA): " + line,
                    Failure::LogIn, AfterFailure::StopSequence);
        return;
    }
    if (s.TokenRefused && !s.TokenRenewed) {
        // Still in the authorisation state: one more AUTH with a fresh token.
        s.TokenRefused = false;
        s.TokenRenewed = true;
        s.ReplyAwaited = false;
        sock_.WatchForReply(0); // asking may take a while; no reply is awaited meanwhile
        Log(1, "Asking for a fresh access token");
        s.AccessToken = hooks_.RenewedAccessToken();
        if (!s.Connected)
            return; // the server hung up meanwhile; that ended the session
        if (!s.AccessToken.empty()) {
            SendAuth();
            return;
        }
    }
    FailSession("Failed to log in: the POP3 server replied: " + line, Failure::LogIn,
                AfterFailure::StopSequence);
}

} // namespace pelnor
