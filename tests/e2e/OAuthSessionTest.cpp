// OAuth2 log-ins in process against Dovecot's oauth2 passdb over TLS, its tokens
// checked by the tests' authorisation server: the browser's sign-in (a stand-in
// follows the redirect), the refresh of an expired token from the keyring, a
// revoked refresh token, the token command, a refused token, and nothing in clear
// text. No token ever reaches a file of the program folder.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"

#include "config/AccountSecurity.h"
#include "logs/FileLogger.h"
#include "mainwindow/PelnorProgram.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "platform/qt/QtOAuthSignIn.h"
#include "support/Doubles.h"
#include "support/DovecotServer.h"
#include "support/MemorySecretStore.h"
#include "support/OAuthTokenServer.h"
#include "support/QtWait.h"
#include "support/TestCertificates.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace pelnor::test {
namespace {

constexpr int SessionLimitMs = 30000;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
const std::string DirectToken = "direct-token-for-alice";

class OAuthSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(served.Fingerprint.empty()) << "openssl could not make the certificates";
        ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
        qputenv(BrowserVariable,
                QByteArray::fromStdString(OAuthTokenServer::BrowserStandIn(folder.Path().string())));
    }
    PreparedHome::Adjust Account(int security, const std::string& tokenCommand = "") {
        const int port = security == AccountSecurity::Tls ? dovecot.TlsPort() : dovecot.Port();
        return [=, this](AccountTable& accounts, GlobalOptions& options) {
            AccountSettings& alice = accounts[1];
            alice.Security = security;
            alice.Port = port;
            alice.Fingerprint = served.Fingerprint;
            alice.Password.clear();
            alice.LogIn = AccountLogIn::OAuth2;
            alice.OAuth = {tokenCommand,  "Other", tokens.Url("/authorize"), tokens.Url("/token"), "mail",
                           "pelnor-test", ""};
            options.LoggingLevel = 4; // every line: none may carry a token
        };
    }
    // Connects and waits for the scan's end, or for the attempt to end.
    static bool Read(PelnorProgram& program) {
        Pop3Session& session = program.State().Session;
        program.Connect();
        return WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; },
                         SessionLimitMs);
    }
    static void Disconnect(PelnorProgram& program) {
        Pop3Session& session = program.State().Session;
        program.Disconnect();
        ASSERT_TRUE(
            WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
    }
    int Count(const std::string& text) const {
        const std::string requests = tokens.Requests();
        int n = 0;
        for (auto at = requests.find(text); at != std::string::npos; at = requests.find(text, at + 1))
            ++n;
        return n;
    }
    // Every token the server issued, and the direct one.
    std::vector<std::string> IssuedTokens() const {
        std::vector<std::string> issued{DirectToken};
        std::istringstream lines(tokens.Requests());
        for (std::string line; std::getline(lines, line);) {
            const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
            for (const char* key : {"access_token", "refresh_token"})
                if (entry.contains(QLatin1String(key)))
                    issued.push_back(entry.value(QLatin1String(key)).toString().toStdString());
        }
        return issued;
    }
    void ExpectNoTokenInFiles(const std::string& home) const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            if (!entry.is_regular_file())
                continue;
            const std::string bytes = ReadBytes(entry.path().string());
            for (const std::string& token : IssuedTokens())
                EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path() << " holds a token";
        }
    }

    TempFolder folder;
    TestCertificate served = SelfSignedCertificate(folder.Path().string(), "served");
    OAuthTokenServer tokens{folder.Path().string(), AliceLogin, DirectToken, 0};
    DovecotServer dovecot{AliceLogin,
                          AlicePassword,
                          AliceMessages,
                          {served.CertFile, served.KeyFile, tokens.Url("/introspect")}};
};

// The first connection signs in through the browser; the refresh token goes to the
// keyring; the token has expired by the next connection and is renewed from it; a
// revoked refresh token sends the user to the browser again.
TEST_F(OAuthSession, SignsInThroughTheBrowserAndRenewsFromTheKeyring) {
    PreparedHome home(dovecot.TlsPort(), Account(AccountSecurity::Tls));
    ScriptedMessageBoxes boxes;
    MemorySecretStore keyring;
    PelnorProgram program(home.Path(), &boxes, nullptr, nullptr, &keyring);
    ASSERT_TRUE(program.Start(""));
    program.Kill().OptMailKill = 0;
    const SecretKey key{"Alice", "127.0.0.1", AliceLogin, SecretKind::RefreshToken};

    ASSERT_TRUE(Read(program));
    EXPECT_EQ(4, program.Window().Grid()->Logic().MessagesShown());
    EXPECT_EQ(Count(R"("grant": "authorization_code", "granted": true)"), 1);
    ASSERT_EQ(keyring.Read(key).Status, SecretStatus::Done);
    Disconnect(program);

    ASSERT_TRUE(Read(program));
    EXPECT_EQ(Count(R"("grant": "refresh_token", "granted": true)"), 1);
    EXPECT_EQ(Count("authorization_code"), 1);
    Disconnect(program);

    tokens.Revoke(keyring.Read(key).Secret);
    ASSERT_TRUE(Read(program));
    EXPECT_EQ(Count(R"("grant": "refresh_token", "granted": false)"), 1);
    EXPECT_EQ(Count(R"("grant": "authorization_code", "granted": true)"), 2);
    Disconnect(program);

    EXPECT_TRUE(home.Logged(SessionLogFileName, "C: AUTH OAUTHBEARER ********"));
    EXPECT_TRUE(Has(dovecot.LogText(), "user=<alice>"));
    ExpectNoTokenInFiles(home.Path());
}

// The token command's token logs in; a token the server refuses is answered, tried
// once more and reported with the server's text; an account without TLS sends nothing.
TEST_F(OAuthSession, TheTokenCommandARefusedTokenAndNoAuthInClear) {
    const std::string good = folder.File("good-token");
    WriteBytes(good, "#!/bin/sh\necho " + DirectToken + "\n");
    const std::string bad = folder.File("bad-token");
    WriteBytes(bad, "#!/bin/sh\necho not-a-token\n");
    for (const auto& script : {good, bad})
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const struct {
        const char* Name;
        int Security;
        std::string Command;
        std::string Box; // "" : the mailbox is read
    } cases[] = {
        {"a good token over STLS", AccountSecurity::Stls, good, ""},
        {"a refused token", AccountSecurity::Tls, bad,
         "Failed to log in: the POP3 server replied: -ERR [AUTH] Authentication failed."},
        {"no TLS", AccountSecurity::None, good,
         "Failed to log in to account 'Alice': OAuth2 needs a secure connection (Security: TLS or STLS); the "
         "access token is never sent in clear text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string before = dovecot.LogText();
        PreparedHome home(dovecot.Port(), Account(c.Security, c.Command));
        ScriptedMessageBoxes boxes;
        MemorySecretStore keyring;
        {
            PelnorProgram program(home.Path(), &boxes, nullptr, nullptr, &keyring);
            ASSERT_TRUE(program.Start(""));
            program.Kill().OptMailKill = 0;
            if (c.Box.empty()) {
                ASSERT_TRUE(Read(program));
                EXPECT_EQ(4, program.Window().Grid()->Logic().MessagesShown());
                Disconnect(program);
            } else {
                boxes.Expect(BoxAnswer::Ok);
                program.Connect();
                ASSERT_TRUE(WaitUntil([&] { return boxes.Shown.size() == 1; }, SessionLimitMs));
                EXPECT_EQ(boxes.Shown[0].Text, c.Box);
                EXPECT_FALSE(program.State().Session.Connected);
            }
        }
        if (c.Security == AccountSecurity::None) {
            EXPECT_EQ(dovecot.LogText(), before); // not even a connection
        }
        ExpectNoTokenInFiles(home.Path());
    }
}

// The real program, run unattended, logs in with the token command's token.
TEST_F(OAuthSession, AnUnattendedRunLogsInWithTheTokenCommand) {
    const std::string good = folder.File("good-token");
    WriteBytes(good, "#!/bin/sh\necho " + DirectToken + "\n");
    std::filesystem::permissions(good, std::filesystem::perms::owner_all);
    PreparedHome home(dovecot.TlsPort(), Account(AccountSecurity::Tls, good));
    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/Z")});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(pelnor.WaitForExit(60000)) << pelnor.ErrorText();
    EXPECT_EQ(0, pelnor.ExitCode()) << pelnor.ErrorText();
    EXPECT_TRUE(home.Logged(SessionLogFileName, "C: AUTH OAUTHBEARER ********"));
    EXPECT_EQ(pelnor.ErrorText().find(DirectToken), std::string::npos);
    ExpectNoTokenInFiles(home.Path());
}

} // namespace
} // namespace pelnor::test
