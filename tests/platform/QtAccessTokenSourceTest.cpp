// The built-in OAuth2 sign-in against the tests' authorisation server: the
// browser stand-in follows the redirect, PKCE is checked by the server, the
// refresh token goes to the keyring and renews expired or refused tokens, and a
// refresh token the provider no longer takes leads back to the browser, or to no
// token when nobody is there.
#include "platform/qt/QtAccessTokenSource.h"
#include "platform/qt/QtOAuthSignIn.h"
#include "support/MemorySecretStore.h"
#include "support/OAuthTokenServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace pelnor::test {
namespace {

struct SignInRig {
    TempFolder Folder;
    OAuthTokenServer Server;
    MemorySecretStore Keyring;
    QtAccessTokenSource Source{Keyring};
    TokenRequest Request;
    const SecretKey Key{"Work", "pop.example", "alice", SecretKind::RefreshToken};

    explicit SignInRig(int expiresIn = 3600) : Server(Folder.Path().string(), "alice", "unused", expiresIn) {
        qputenv(BrowserVariable,
                QByteArray::fromStdString(OAuthTokenServer::BrowserStandIn(Folder.Path().string())));
        Request.Account = "Work";
        Request.Server = "pop.example";
        Request.Login = "alice";
        Request.AuthorizeUrl = Server.Url("/authorize");
        Request.TokenUrl = Server.Url("/token");
        Request.Scope = "mail";
        Request.ClientId = "pelnor-test";
    }
    TokenReply Ask(bool renew = false, bool person = true) {
        Request.Renew = renew;
        Request.PersonCanAnswer = person;
        return Source.AccessToken(Request);
    }
    int Count(const std::string& text) const {
        const std::string requests = Server.Requests();
        int n = 0;
        for (auto at = requests.find(text); at != std::string::npos; at = requests.find(text, at + 1))
            ++n;
        return n;
    }
};

TEST(BrowserSignIn, TheCodeIsTradedWithPkceAndTheRefreshTokenKeptInTheKeyring) {
    SignInRig rig;
    const TokenReply first = rig.Ask();
    ASSERT_EQ(first.Problem, "");
    EXPECT_FALSE(first.Token.empty());
    EXPECT_EQ(rig.Count(R"("grant": "authorization_code", "granted": true)"), 1);
    const SecretReply stored = rig.Keyring.Read(rig.Key);
    ASSERT_EQ(stored.Status, SecretStatus::Done);
    EXPECT_FALSE(stored.Secret.empty());
    EXPECT_NE(stored.Secret, first.Token);

    // Held while it lasts: no second sign-in, no request at all.
    EXPECT_EQ(rig.Ask().Token, first.Token);
    EXPECT_EQ(rig.Count(R"("grant": )"), 1);

    // Refused by the server: renewed with the refresh token, which the provider
    // replaces; the keyring follows.
    const TokenReply renewed = rig.Ask(true);
    EXPECT_EQ(renewed.Problem, "");
    EXPECT_NE(renewed.Token, first.Token);
    EXPECT_EQ(rig.Count(R"("grant": "refresh_token", "granted": true)"), 1);
    EXPECT_NE(rig.Keyring.Read(rig.Key).Secret, stored.Secret);
    EXPECT_EQ(rig.Count("authorization_code"), 1);
}

// A token at its end is renewed before it is given; a new run finds the refresh
// token in the keyring and needs no browser.
TEST(BrowserSignIn, AnExpiredTokenIsRenewedFromTheKeyringWithoutTheBrowser) {
    SignInRig rig(0);
    ASSERT_EQ(rig.Ask().Problem, "");
    QtAccessTokenSource nextRun{rig.Keyring};
    for (int i = 0; i < 2; ++i) {
        const TokenReply reply = i == 0 ? rig.Ask() : nextRun.AccessToken(rig.Request);
        EXPECT_EQ(reply.Problem, "");
        EXPECT_FALSE(reply.Token.empty());
    }
    EXPECT_EQ(rig.Count(R"("grant": "refresh_token", "granted": true)"), 2);
    EXPECT_EQ(rig.Count("authorization_code"), 1);
}

TEST(BrowserSignIn, ARevokedRefreshTokenAsksThePersonAgainOrGivesNoToken) {
    for (const bool person : {true, false}) {
        SCOPED_TRACE(person ? "a person is there" : "unattended");
        SignInRig rig(0);
        ASSERT_EQ(rig.Ask().Problem, "");
        rig.Server.Revoke(rig.Keyring.Read(rig.Key).Secret);
        const TokenReply reply = rig.Ask(false, person);
        EXPECT_EQ(rig.Count(R"("grant": "refresh_token", "granted": false)"), 1);
        if (person) {
            EXPECT_EQ(reply.Problem, "");
            EXPECT_FALSE(reply.Token.empty());
            EXPECT_EQ(rig.Count(R"("grant": "authorization_code", "granted": true)"), 2);
            EXPECT_EQ(rig.Keyring.Read(rig.Key).Status, SecretStatus::Done);
        } else {
            EXPECT_EQ(reply.Token, "");
            EXPECT_EQ(reply.Problem,
                      "the provider no longer accepts the account's sign-in (its refresh token "
                      "was revoked or has expired)");
            EXPECT_EQ(rig.Keyring.Read(rig.Key).Status, SecretStatus::NotFound);
        }
    }
}

TEST(BrowserSignIn, WithoutAPersonOrAWorkingBrowserThereIsNoToken) {
    SignInRig rig;
    const TokenReply unattended = rig.Ask(false, false);
    EXPECT_EQ(unattended.Token, "");
    EXPECT_EQ(unattended.Problem,
              "the account has not signed in at its provider yet, and nobody is there to do it");
    EXPECT_EQ(rig.Count(R"("grant": )"), 0);

    qputenv(BrowserVariable, QByteArray::fromStdString(rig.Folder.File("no-such-browser")));
    const TokenReply noBrowser = rig.Ask();
    EXPECT_EQ(noBrowser.Token, "");
    EXPECT_EQ(noBrowser.Problem, "the browser could not be started (set PELNOR_OPENER to name one)");
}

} // namespace
} // namespace pelnor::test
