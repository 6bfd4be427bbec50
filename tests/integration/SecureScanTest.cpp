// Scans over TLS from the start and over STLS, through the dialogue engine and
// the Qt transport, against Dovecot requiring TLS with a certificate made at
// test time, and STLS refused by our scripted server.
#include "config/AccountSecurity.h"
#include "integration/EngineHarness.h"
#include "support/DovecotServer.h"
#include "support/QtWait.h"
#include "support/ScriptedPop3Server.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <string>
#include <vector>

namespace pelnor::test {
namespace {

const std::vector<std::string> Mailbox = {
    "From: ann@example.org\r\nTo: alice@example.org\r\nSubject: One\r\n\r\nbody\r\n",
    "From: bob@example.org\r\nTo: alice@example.org\r\nSubject: Two\r\n\r\nbody\r\n",
};

// The test's own authority, trusted through the program's test hook while the test runs.
class TrustedAuthority {
public:
    explicit TrustedAuthority(const std::string& caFile) { qputenv(ExtraCaVariable, caFile.c_str()); }
    ~TrustedAuthority() { qunsetenv(ExtraCaVariable); }
};

class SecureScan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(authority.Fingerprint.empty()) << "openssl could not make the certificates";
        ASSERT_FALSE(signedByAuthority.Fingerprint.empty());
        ASSERT_FALSE(selfSigned.Fingerprint.empty());
    }
    void Prepare(EngineHarness& h, int security) {
        h.Account().Server = "127.0.0.1"; // the name the certificates carry
        h.Account().Login = "alice";
        h.Account().Password = "secret";
        h.Account().Security = security;
    }
    // Whether the server's log, from `from` on, shows alice logging in.
    static bool DovecotSawLogIn(const DovecotServer& server, std::size_t from = 0) {
        const std::string log = server.LogText();
        return from < log.size() && log.find("user=<alice>", from) != std::string::npos;
    }

    TempFolder folder;
    TestCertificate authority = SelfSignedAuthority(folder.Path().string(), "authority");
    TestCertificate signedByAuthority =
        AuthoritySignedCertificate(folder.Path().string(), "server", authority);
    TestCertificate selfSigned = SelfSignedCertificate(folder.Path().string(), "self");
};

TEST_F(SecureScan, TlsAndStlsReadTheMailboxWithACertificateFromATrustedAuthority) {
    DovecotServer dovecot("alice", "secret", Mailbox,
                          {signedByAuthority.CertFile, signedByAuthority.KeyFile});
    ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
    TrustedAuthority trusted(authority.CertFile);
    for (const int security : {AccountSecurity::Tls, AccountSecurity::Stls}) {
        SCOPED_TRACE(security);
        EngineHarness h;
        Prepare(h, security);
        const int port = security == AccountSecurity::Tls ? dovecot.TlsPort() : dovecot.Port();
        ASSERT_EQ(h.Connect(port), ConnectResult::Connected);
        ASSERT_TRUE(h.WaitForEnd());
        EXPECT_EQ(h.Finished, 1);
        EXPECT_TRUE(h.Questions.empty());
        EXPECT_EQ(h.State.ListOf(EngineHarness::Tab).MessageCount, 2);
        EXPECT_EQ(h.Entry(2).Subject, "Two");
        const auto commands = h.LoggedCommands();
        if (security == AccountSecurity::Tls) {
            // The handshake came before the Connect event, so before the greeting.
            EXPECT_NE(h.StackAtConnect.find(", TLSv1."), std::string::npos) << h.StackAtConnect;
            EXPECT_EQ(commands.front(), "USER alice");
        } else {
            EXPECT_NE(h.StackAtConnect.find(", STLS to follow"), std::string::npos) << h.StackAtConnect;
            ASSERT_GE(commands.size(), 2u);
            EXPECT_EQ(commands[0], "STLS");
            EXPECT_EQ(commands[1], "USER alice");
            EXPECT_TRUE(h.Logged("Connection secured using '" + h.Transport.StackDescription() + "'"));
            EXPECT_NE(h.Transport.StackDescription().find(", TLSv1."), std::string::npos);
        }
    }
}

// Not trusted and not accepted: nothing is sent, and Dovecot never sees a log
// in. Accepted by the answer to the question, the same certificate serves.
TEST_F(SecureScan, AnUntrustedCertificateIsPutToTheQuestionAndNothingIsSentWithoutYes) {
    DovecotServer dovecot("alice", "secret", Mailbox, {selfSigned.CertFile, selfSigned.KeyFile});
    ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
    for (const int security : {AccountSecurity::Tls, AccountSecurity::Stls}) {
        SCOPED_TRACE(security);
        const int port = security == AccountSecurity::Tls ? dovecot.TlsPort() : dovecot.Port();
        const std::size_t logBefore = dovecot.LogText().size();
        {
            EngineHarness refused;
            Prepare(refused, security);
            refused.TrustAnswer = false;
            if (security == AccountSecurity::Stls)
                refused.Boxes.Expect(BoxAnswer::Ok); // the session ends with its message
            const auto result = refused.Connect(port);
            if (security == AccountSecurity::Tls) {
                EXPECT_NE(result, ConnectResult::Connected);
                EXPECT_FALSE(refused.WasConnected);
            } else {
                ASSERT_EQ(result, ConnectResult::Connected);
                ASSERT_TRUE(WaitUntil([&] { return !refused.State.Session.Connected; }, 10000));
                EXPECT_EQ(refused.LoggedCommands(), std::vector<std::string>{"STLS"});
            }
            ASSERT_EQ(refused.Questions.size(), 1u);
            const CertificateDetails& shown = refused.Questions[0];
            EXPECT_EQ(shown.Fingerprint, selfSigned.Fingerprint);
            EXPECT_EQ(shown.Subject, "CN=127.0.0.1");
            EXPECT_EQ(shown.Issuer, "CN=127.0.0.1");
            EXPECT_FALSE(shown.ValidFrom.empty());
            EXPECT_FALSE(shown.ValidUntil.empty());
            EXPECT_NE(shown.Reason.find("self-signed"), std::string::npos) << shown.Reason;
            EXPECT_TRUE(
                refused.Logged("Secure connection to '127.0.0.1' failed: the server's certificate is not "
                               "trusted: " +
                               shown.Reason));
            // No event says the server is done with a refused connection: its log is
            // given a while to show a log-in that must not come.
            RunEventsFor(300);
            EXPECT_FALSE(DovecotSawLogIn(dovecot, logBefore));
        }
        EngineHarness accepted;
        Prepare(accepted, security);
        accepted.TrustAnswer = true;
        ASSERT_EQ(accepted.Connect(port), ConnectResult::Connected);
        ASSERT_TRUE(accepted.WaitForEnd());
        EXPECT_EQ(accepted.Finished, 1);
        EXPECT_TRUE(WaitUntil([&] { return DovecotSawLogIn(dovecot, logBefore); }));
        EXPECT_EQ(accepted.Questions.size(), 1u);
        EXPECT_EQ(accepted.State.ListOf(EngineHarness::Tab).MessageCount, 2);
    }
}

// A server that answers STLS with an error: the session ends there and the
// server hears nothing after STLS, above all no USER.
TEST(SecureScanScripted, StlsRefusedByTheServerEndsTheSessionWithNothingElseSent) {
    ScriptedPop3Server server;
    server.AddUser("alice", "secret");
    EngineHarness h;
    h.Account().Login = "alice";
    h.Account().Password = "secret";
    h.Account().Security = AccountSecurity::Stls;
    h.Boxes.Expect(BoxAnswer::Ok);
    ASSERT_EQ(h.Connect(server.Port()), ConnectResult::Connected);
    ASSERT_TRUE(WaitUntil([&] { return !h.State.Session.Connected; }, 10000));
    // Once the program has hung up, nothing more can reach the server.
    ASSERT_TRUE(WaitUntil([&] { return !server.HasClient(); }, 10000));
    EXPECT_EQ(server.Received, std::vector<std::string>{"STLS"});
    EXPECT_TRUE(h.State.Session.SessionFailed);
    EXPECT_TRUE(h.Logged("Secure connection to 'localhost' failed: the POP3 server replied to STLS: -ERR "
                         "Unknown command."));
    EXPECT_EQ(h.Log.Kill, std::vector<std::string>{"Secure connection to localhost failed: the POP3 server "
                                                   "replied to STLS: -ERR Unknown command."});
}

} // namespace
} // namespace pelnor::test
