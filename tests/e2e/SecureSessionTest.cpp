// Whole secure sessions in process: the program as main() wires it, with the
// real Qt socket against Dovecot requiring TLS with a certificate made at test
// time; only the message boxes and the certificate question are scripted.
#include "e2e/PreparedHome.h"

#include "config/AccountSecurity.h"
#include "logs/FileLogger.h"
#include "mainwindow/PelnorProgram.h"
#include "support/Doubles.h"
#include "support/DovecotServer.h"
#include "support/QtWait.h"
#include "support/TestCertificates.h"

#include "mainwindow/grid/MailGridWidget.h"
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

// Shorter than the shared limit the other session tests use; these tests define their own.
constexpr int SessionLimitMs = 20000;

// Answers the certificate question with the preset Answer, false unless a test sets it, and
// records every certificate it was asked about.
class ScriptedQuestion : public CertificateQuestion {
public:
    bool Answer = false;
    std::vector<CertificateDetails> Asked;
    bool TrustForAccount(const std::string&, const CertificateDetails& certificate) override {
        Asked.push_back(certificate);
        return Answer;
    }
};

bool AnyLine(const std::vector<std::string>& texts, const std::function<bool(const std::string&)>& match) {
    return std::any_of(texts.begin(), texts.end(), match);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Members are built in declaration order: the folder, then both certificates written into it, then
// Dovecot served with the "served" one. "other" is never served, so its fingerprint never matches
// the server.
class SecureSession : public ::testing::Test {
protected:
    // An empty fingerprint means the certificate could not be made, so nothing that follows could
    // mean anything.
    void SetUp() override {
        ASSERT_FALSE(served.Fingerprint.empty()) << "openssl could not make the certificates";
        ASSERT_FALSE(other.Fingerprint.empty());
        ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
    }
    // The returned adjust captures by value, so it stays usable after this call returns.
    PreparedHome::Adjust Account(int security, int port, const std::string& fingerprint) {
        return [=](AccountTable& accounts, GlobalOptions& options) {
            accounts[1].Security = security;
            accounts[1].Port = port;
            accounts[1].Fingerprint = fingerprint;
            options.LoggingLevel = 4; // every line: none may carry a password or a certificate
        };
    }
    // Dovecot logs the user only once a log-in reaches it, so its absence shows the refusal came
    // before any credentials.
    bool DovecotSawLogIn() const { return Has(dovecot.LogText(), "user=<alice>"); }

    TempFolder folder;
    TestCertificate served = SelfSignedCertificate(folder.Path().string(), "served");
    TestCertificate other = SelfSignedCertificate(folder.Path().string(), "other");
    DovecotServer dovecot{AliceLogin, AlicePassword, AliceMessages, {served.CertFile, served.KeyFile}};
};

TEST_F(SecureSession, TheCertificateTrustedByFingerprintServesTlsAndStls) {
    // Tls connects to Dovecot's TLS port; Stls connects to its plain port and upgrades there.
    for (const int security : {AccountSecurity::Tls, AccountSecurity::Stls}) {
        SCOPED_TRACE(security);
        const int port = security == AccountSecurity::Tls ? dovecot.TlsPort() : dovecot.Port();
        PreparedHome home(port, Account(security, port, served.Fingerprint));
        ScriptedMessageBoxes boxes;
        ScriptedQuestion question;
        {
            // The block ends the program before its log is read, so the log is read only once the
            // program is done with it.
            PelnorProgram program(home.Path(), &boxes, &question);
            ASSERT_TRUE(program.Start(""));
            Pop3Session& session = program.State().Session;
            program.Connect();
            ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; },
                                  SessionLimitMs));
            EXPECT_EQ(4, program.Window().Grid()->Logic().MessagesShown());
            // The fingerprint pinned in the account matches the served certificate, so nobody is
            // asked.
            EXPECT_TRUE(question.Asked.empty());
        }
        const auto log = home.LogTexts(SessionLogFileName);
        // Only the line's start is fixed; what follows the socket's name differs from run to run.
        const std::string connected = "Connected to Account 'Alice', server '127.0.0.1' using winsock 'Qt ";
        EXPECT_TRUE(AnyLine(log, [&](const std::string& line) {
            return line.rfind(connected, 0) == 0 &&
                   Has(line, security == AccountSecurity::Tls ? ", TLSv1." : ", STLS to follow");
        }));
        if (security == AccountSecurity::Stls) {
            EXPECT_TRUE(AnyLine(log, [](const std::string& line) {
                return line.rfind("Connection secured using 'Qt ", 0) == 0 && Has(line, ", TLSv1.");
            }));
        }
        // The password is logged masked even at the level that logs every line.
        EXPECT_TRUE(home.Logged(SessionLogFileName, "C: PASS ********"));
        for (const std::string& secret :
             {std::string(AlicePassword), std::string("CERTIFICATE"), std::string("PRIVATE KEY")})
            EXPECT_FALSE(AnyLine(log, [&](const std::string& line) { return Has(line, secret); })) << secret;
        EXPECT_TRUE(DovecotSawLogIn());
    }
}

// Yes trusts the certificate for the account: the scan goes on, and the
// fingerprint reaches pelnor.ini, so the next session asks nothing.
TEST_F(SecureSession, YesTrustsTheCertificateAndKeepsItForTheAccount) {
    // An empty fingerprint trusts nothing yet, so the first connection has to ask.
    PreparedHome home(dovecot.TlsPort(), Account(AccountSecurity::Tls, dovecot.TlsPort(), ""));
    ScriptedMessageBoxes boxes;
    ScriptedQuestion question;
    question.Answer = true;
    PelnorProgram program(home.Path(), &boxes, &question);
    ASSERT_TRUE(program.Start(""));
    program.Kill().OptMailKill = 0; // nothing marked: Disconnect asks nothing
    Pop3Session& session = program.State().Session;
    program.Connect();
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; },
                          SessionLimitMs));
    ASSERT_EQ(question.Asked.size(), 1u);
    EXPECT_EQ(question.Asked[0].Fingerprint, served.Fingerprint);
    // The Yes reaches the account's settings in memory at once, before anything is written.
    EXPECT_EQ(program.State().AccountOf(1).Fingerprint, served.Fingerprint);

    program.Disconnect();
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
    program.Connect();
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; },
                          SessionLimitMs));
    // The second session finds the stored fingerprint and asks nothing more.
    EXPECT_EQ(question.Asked.size(), 1u);
    program.Disconnect();
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));

    // QueryClose writes the settings; the check wants port, security and fingerprint as adjacent
    // CR LF lines for the account.
    EXPECT_TRUE(program.QueryClose());
    EXPECT_TRUE(Has(ReadBytes(home.File(IniFileName)),
                    "TabServerPort=" + std::to_string(dovecot.TlsPort()) +
                        "\r\nTabServerSecurity=2\r\nTabServerFingerprint=" + served.Fingerprint + "\r\n"));
}

// The server's certificate is not the one trusted for the account: refused
// before anything is sent. Asked, the user is told it changed; unattended,
// nobody is asked and the run goes on with its next account.
TEST_F(SecureSession, ACertificateThatChangedSinceItWasTrustedIsRefused) {
    for (const bool unattended : {false, true}) {
        SCOPED_TRACE(unattended ? "unattended" : "asked");
        PreparedHome home(dovecot.TlsPort(), [&](AccountTable& accounts, GlobalOptions& options) {
            // Account 1 is pinned to the other certificate, so Dovecot's does not match it;
            // account 2 is a copy made plain so the unattended run has a next account.
            Account(AccountSecurity::Tls, dovecot.TlsPort(), other.Fingerprint)(accounts, options);
            accounts[2] = accounts[1];
            accounts[2].Name = "Plain";
            accounts[2].Security = AccountSecurity::None;
            accounts[2].Port = dovecot.Port();
            accounts[2].Fingerprint.clear();
        });
        ScriptedMessageBoxes boxes;
        ScriptedQuestion question;
        PelnorProgram program(home.Path(), &boxes, &question);
        // The command line connects Alice and then Plain without a user; with an empty one nothing
        // connects, so Connect is called by hand.
        ASSERT_TRUE(program.Start(unattended ? "/CAlice/CPlain" : ""));
        Pop3Session& session = program.State().Session;
        if (!unattended)
            program.Connect();
        const std::string failure =
            "Secure connection to 127.0.0.1 failed: the server's certificate is not trusted: ";
        // The refusal is read from the kill log; unattended, the wait also needs the Plain
        // session's disconnection, which shows the run went on.
        ASSERT_TRUE(WaitUntil(
            [&] {
                const auto kill = home.LogTexts(KillLogFileName);
                return AnyLine(kill, [&](const std::string& line) { return line.rfind(failure, 0) == 0; }) &&
                       (!unattended || AnyLine(kill, [](const std::string& line) {
                           return line == "Disconnected from 127.0.0.1";
                       }));
            },
            SessionLimitMs));
        // Unattended, the status ends on the Plain account's session, which found the four
        // messages and deleted none.
        EXPECT_EQ(program.Window().StatusLabel()->text().toStdString(),
                  unattended ? " Disconnected.  There were 4 messages for user alice (None deleted)"
                             : " Secure connection to 127.0.0.1 failed");
        EXPECT_FALSE(session.Connected);
        if (unattended) {
            EXPECT_TRUE(question.Asked.empty());
            EXPECT_TRUE(
                home.Logged(SessionLogFileName, "Connecting to Account 'Plain' by command line request"));
        } else {
            ASSERT_EQ(question.Asked.size(), 1u);
            EXPECT_TRUE(
                Has(question.Asked[0].Reason, "It is not the certificate trusted for this account before."));
            EXPECT_TRUE(boxes.Shown.empty()); // the user's No needs no box
            // Refusing leaves the pinned fingerprint as it was.
            EXPECT_EQ(program.State().AccountOf(1).Fingerprint, other.Fingerprint);
            // Neither Dovecot nor the session log saw a log-in, so the refusal came before
            // anything was sent.
            EXPECT_FALSE(DovecotSawLogIn());
            EXPECT_FALSE(home.Logged(SessionLogFileName, "C: USER alice"));
        }
    }
}

} // namespace
} // namespace pelnor::test
