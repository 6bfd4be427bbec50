// STLS, TLS from the start and the certificate question, as connection control
// and the dialogue engine see them through the scripted socket.
#include "config/AccountSecurity.h"
#include "session/ConnectionDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

// A 64-character fingerprint that Certificate() uses by default, so the tests can compare what was
// stored or shown against it.
const std::string Fingerprint(64, 'C');

// Matches whole log texts exactly, not substrings.
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Builds the details the socket reports for an untrusted server certificate. Only the fingerprint
// varies, and the reason text is what the failure messages and the question are checked against.
CertificateDetails Certificate(const std::string& fingerprint = Fingerprint) {
    return {"CN=127.0.0.1",     "CN=127.0.0.1", "13/12/2026 09:00",
            "15/12/2026 09:00", fingerprint,    "The certificate is self-signed, and untrusted."};
}

// Connecting sends only STLS and starts TLS for the account's server name. The login commands go
// out only after OnSecured reports the handshake done, and the secured line is logged before the
// login line.
TEST(Stls, SecuresTheConnectionBeforeTheLogIn) {
    SessionRig rig;
    rig.State.AccountOf(1).Security = AccountSecurity::Stls;
    rig.Server.StlsAnswer = "+OK Begin TLS negotiation now.";
    rig.AddMessages(1);
    rig.ConnectAndRead();

    // ASSERT, because the checks that follow assume exactly one secure mode was requested.
    ASSERT_EQ(rig.Socket.Modes, std::vector<SecureMode>{SecureMode::Stls});
    EXPECT_EQ(rig.Socket.ServerNames, std::vector<std::string>{"pop.example"});
    EXPECT_EQ(rig.Commands(), std::vector<std::string>{"STLS"});
    EXPECT_EQ(rig.Socket.StartTlsCalls, 1);
    EXPECT_EQ(rig.View.Status, " Connected to pop.example.  Securing the connection");

    // Stands for the transport finishing the handshake; until this event nothing but STLS has been
    // sent.
    rig.SocketEvents.OnSecured();
    rig.Run();
    const auto commands = rig.Commands();
    // Only the first four commands are compared, since the session goes on to read the mailbox
    // after STAT.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(commands.begin(), commands.begin() + 4)),
              (std::vector<std::string>{"STLS", "USER alice", "PASS secret", "STAT"}));
    EXPECT_TRUE(rig.Session.Connected);
    const auto log = rig.Log.SessionTexts(1);
    EXPECT_TRUE(Contains(log, "Securing the connection with STLS"));
    EXPECT_TRUE(Contains(log, "Connection secured using 'Scripted transport'"));
    // Iterators into the same log compare by position, so this checks that the secured line comes
    // before the login line.
    EXPECT_LT(std::find(log.begin(), log.end(), "Connection secured using 'Scripted transport'"),
              std::find(log.begin(), log.end(), "Logging in as user 'alice'"));
}

// Whatever ends the attempt, the session ends with the same texts and nothing
// after STLS goes out; a command-line run goes on with its next account.
TEST(Stls, AnErrorReplyAFailedHandshakeOrALineInClearEndTheSessionWithNothingSent) {
    // Four ways the STLS attempt can end, each run on a fresh rig, with and without an unattended
    // run where it matters.
    enum class Ending { ErrorReply, HandshakeFails, CertificateRefused, LineInClear };
    const struct {
        const char* Name;
        Ending Way;
        bool AutoMode;
        std::string Reason; // "" for the line in clear: a protocol error
    } cases[] = {
        {"-ERR", Ending::ErrorReply, false,
         "the POP3 server replied to STLS: -ERR STLS not supported by server"},
        {"-ERR, unattended", Ending::ErrorReply, true,
         "the POP3 server replied to STLS: -ERR STLS not supported by server"},
        {"handshake", Ending::HandshakeFails, false, "the TLS handshake failed: no shared cipher"},
        {"refused by the user", Ending::CertificateRefused, false,
         "the server's certificate is not trusted: The certificate is self-signed, and untrusted."},
        {"a line in clear after +OK", Ending::LineInClear, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SessionRig rig;
        rig.State.AccountOf(1).Security = AccountSecurity::Stls;
        rig.Session.AutoMode = c.AutoMode;
        // Only the ErrorReply case gets a refusal; every other case gets +OK so that the failure
        // comes later.
        rig.Server.StlsAnswer = c.Way == Ending::ErrorReply ? "-ERR STLS not supported by server"
                                                            : "+OK Begin TLS negotiation now.";
        // For STLS the hook queues the +OK itself, followed by a second plaintext line, so a line
        // arrives in clear before the handshake; the session must end with a protocol error.
        if (c.Way == Ending::LineInClear)
            rig.Server.BeforeAnswer = [&](const std::string& command) {
                if (command == "STLS") {
                    rig.Server.Pending.push_back("+OK Begin TLS negotiation now.\r\n");
                    rig.Server.Pending.push_back("+OK injected\r\n");
                    return false;
                }
                return true;
            };
        // An error box is expected only in interactive runs, and not after the user has refused
        // the certificate.
        const bool boxExpected = !c.AutoMode && c.Way != Ending::CertificateRefused;
        if (boxExpected)
            rig.Boxes.Expect(BoxAnswer::Ok);
        rig.ConnectAndRead();
        // The handshake failure is reported by the socket after ConnectAndRead has sent STLS.
        if (c.Way == Ending::HandshakeFails)
            rig.SocketEvents.OnSecureFailed(c.Reason);
        // Refusal path: the question is answered No, the callback returns false, and the socket
        // then reports the failure with the matching reason.
        if (c.Way == Ending::CertificateRefused) {
            rig.Certificates.Answer = false;
            EXPECT_FALSE(rig.SocketEvents.OnCertificateUntrusted(Certificate()));
            rig.SocketEvents.OnSecureFailed(c.Reason);
        }

        EXPECT_EQ(rig.Commands(), std::vector<std::string>{"STLS"});
        EXPECT_FALSE(rig.Session.Connected);
        EXPECT_TRUE(rig.Session.SessionFailed);
        // The session no longer belongs to any account once it has failed.
        EXPECT_EQ(rig.Session.ConnectionAccount, 0);
        EXPECT_GE(rig.Socket.CloseCalls, 1);
        EXPECT_EQ(rig.Boxes.Shown.size(), boxExpected ? 1u : 0u);
        // An empty reason marks the line-in-clear case, which has its own status text and none of
        // the secure-failure texts checked below.
        if (c.Reason.empty()) {
            EXPECT_EQ(rig.View.Status, " Forced disconnection after protocol error");
            continue;
        }
        const std::string logText = "Secure connection to 'pop.example' failed: " + c.Reason;
        EXPECT_EQ(rig.View.Status, " Secure connection to pop.example failed");
        EXPECT_TRUE(Contains(rig.Log.SessionTexts(1), logText));
        // Checks that the protocol-error text is not logged as well when the failure is a secure
        // one.
        EXPECT_FALSE(Contains(rig.Log.SessionTexts(1), "Forced disconnection from after protocol error"));
        // The kill log holds the connect line, then the failure line with the reason.
        EXPECT_EQ(rig.Log.Kill,
                  (std::vector<std::string>{"Connected to Account Alice, server pop.example",
                                            "Secure connection to pop.example failed: " + c.Reason}));
        if (boxExpected) {
            EXPECT_EQ(rig.Boxes.Shown[0].Text, logText);
            EXPECT_EQ(rig.Boxes.Shown[0].Icon, BoxIcon::Critical);
        }
        // In every case, interactive ones included, the run moves on to its next account exactly
        // once.
        EXPECT_EQ(rig.NextAutoCalls, 1);
    }
}

// TLS from the start: the handshake belongs to the connect wait, so a failure
// ends the attempt before any Connect event, with the secure texts only.
TEST(TlsFromTheStart, AFailedHandshakeEndsTheAttemptWithItsOwnTexts) {
    const struct {
        const char* Name;
        bool AutoMode, RefusedByUser;
    } cases[] = {
        {"interactive", false, false},
        {"unattended", true, false},
        {"the user said No", false, true},
    };
    const std::string reason =
        "the server's certificate is not trusted: The certificate is self-signed, and untrusted.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SessionRig rig;
        rig.State.AccountOf(1).Security = AccountSecurity::Tls;
        rig.Session.AutoMode = c.AutoMode;
        // Connections are not accepted, so the connect wait can end only through the secure
        // failure injected from the event pump.
        rig.AcceptConnections = false;
        bool failed = false;
        // The first pump pass after the connect request injects the failure; the failed flag keeps
        // later passes from injecting it again.
        rig.Events.OnDoEvents = [&] {
            if (failed || rig.Socket.ConnectRequests.empty())
                return;
            failed = true;
            if (c.RefusedByUser) {
                EXPECT_FALSE(rig.SocketEvents.OnCertificateUntrusted(Certificate()));
            }
            rig.SocketEvents.OnSecureFailed(reason);
        };
        const bool boxExpected = !c.AutoMode && !c.RefusedByUser;
        if (boxExpected)
            rig.Boxes.Expect(BoxAnswer::Ok);

        // Runs the whole Connect command; the failure happens inside its wait, so everything
        // checked below holds once it returns.
        rig.Control.mnuConnect_Click();

        EXPECT_EQ(rig.Socket.Modes, std::vector<SecureMode>{SecureMode::Tls});
        // No greeting ever arrives, so no POP3 command is sent.
        EXPECT_TRUE(rig.Commands().empty());
        const std::string logText = "Secure connection to 'pop.example' failed: " + reason;
        EXPECT_EQ(rig.View.Status, " Secure connection to pop.example failed");
        EXPECT_TRUE(Contains(rig.Log.SessionTexts(1), logText));
        // The plain connect-failure text must not appear beside the secure one.
        EXPECT_FALSE(Contains(rig.Log.SessionTexts(1), "Failed to connect to 'pop.example'"));
        EXPECT_EQ(rig.Log.Kill,
                  std::vector<std::string>{"Secure connection to pop.example failed: " + reason});
        ASSERT_EQ(rig.Boxes.Shown.size(), boxExpected ? 1u : 0u);
        if (boxExpected) {
            EXPECT_EQ(rig.Boxes.Shown[0].Text, logText);
        }
        // After the failure the session is idle and the commands are back to the Nothing state.
        EXPECT_FALSE(rig.Session.Busy);
        EXPECT_EQ(rig.View.CommandStates.back(), CommandStatus::Nothing);
        EXPECT_EQ(rig.NextAutoCalls, 1);
    }
}

// Each case sets the stored fingerprint, the run mode and the user's answer, then checks the
// returned trust, whether the user was asked, the fingerprint stored afterwards and whether the
// note about a changed certificate is added. The first case stores the lowercase form of the
// presented fingerprint and still expects trust without a question, so the comparison ignores
// case.
TEST(CertificateQuestion, TheTrustedCertificateAndOnlyItPassesAndNobodyIsAskedInAnUnattendedRun) {
    const std::string other(64, 'D');
    const struct {
        const char* Name;
        std::string Stored; // the account's trusted certificate
        bool AutoMode, Answer;
        bool Trusted, Asked;
        std::string StoredAfter;
        bool SaysNotTheTrustedOne;
    } cases[] = {
        {"the trusted one, in any case", std::string(64, 'c'), true, false, true, false, std::string(64, 'c'),
         false},
        {"unattended, none trusted", "", true, false, false, false, "", false},
        {"unattended, another one trusted", other, true, false, false, false, other, false},
        {"the user says Yes", "", false, true, true, true, Fingerprint, false},
        {"the user says No", "", false, false, false, true, "", false},
        {"changed since trusted, the user says No", other, false, false, false, true, other, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SessionRig rig;
        rig.State.AccountOf(1).Fingerprint = c.Stored;
        // The certificate question is about the pending account, which is why it names Alice.
        rig.Session.PendingAccount = 1;
        rig.Session.AutoMode = c.AutoMode;
        // The scripted reply the user gives if the question is shown.
        rig.Certificates.Answer = c.Answer;

        // The return value says whether the handshake may go on.
        EXPECT_EQ(rig.SocketEvents.OnCertificateUntrusted(Certificate()), c.Trusted);

        // Only a Yes stores the presented fingerprint; a No or an unattended run leaves the stored
        // one as it was.
        EXPECT_EQ(rig.State.AccountOf(1).Fingerprint, c.StoredAfter);
        ASSERT_EQ(rig.Certificates.Asked.size(), c.Asked ? 1u : 0u);
        if (!c.Asked)
            continue;
        EXPECT_EQ(rig.Certificates.Asked[0].first, "Alice");
        const CertificateDetails& shown = rig.Certificates.Asked[0].second;
        EXPECT_EQ(shown.Fingerprint, Fingerprint);
        // The note is added to the reason only when a different fingerprint was trusted before.
        const std::string note = " It is not the certificate trusted for this account before.";
        EXPECT_EQ(shown.Reason, Certificate().Reason + (c.SaysNotTheTrustedOne ? note : ""));
        // The session records a refusal exactly when the answer was No.
        EXPECT_EQ(rig.Session.CertificateRefused, !c.Answer);
        EXPECT_EQ(
            Contains(rig.Log.SessionTexts(1), "The server's certificate is now trusted for Account 'Alice'"),
            c.Answer);
    }
}

} // namespace
} // namespace pelnor::test
