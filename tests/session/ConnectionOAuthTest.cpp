// The OAuth2 log-in as the server sees it: CAPA's SASL line, the AUTH line and its
// response bytes, the error challenge answered, a refused token renewed once,
// secrets masked in the session log, and nothing sent without TLS.
#include "config/AccountSecurity.h"
#include "session/ConnectionDoubles.h"
#include "text/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

const std::string Token = "ya29.a0-Token_value";
const std::string OAuthBearer = Base64Encode("n,a=alice,\x01"
                                             "auth=Bearer " +
                                             Token + "\x01\x01");
const std::string XOAuth2 = Base64Encode("user=alice\x01"
                                         "auth=Bearer " +
                                         Token + "\x01\x01");

// Alice logs in by OAuth2 over TLS; the server takes Token.
struct OAuthRig : SessionRig {
    OAuthRig() {
        State.AccountOf(1).LogIn = AccountLogIn::OAuth2;
        State.AccountOf(1).Security = AccountSecurity::Tls;
        Server.Capabilities = {"USER", "SASL XOAUTH2 OAUTHBEARER"};
        Server.Tokens = {Token};
        Tokens.Replies.push_back({Token, ""});
        AddMessages(1);
    }
    std::vector<std::string> FirstCommands(std::size_t n) const {
        auto commands = Commands();
        commands.resize(std::min(n, commands.size()));
        return commands;
    }
    // No token, nor its Base64 form, in any log line, status or command shown.
    void ExpectNoSecretShown() {
        for (const std::string& secret : {Token, OAuthBearer, XOAuth2, std::string("Token_value")}) {
            for (const auto& text : Log.SessionTexts(4))
                EXPECT_EQ(text.find(secret), std::string::npos) << text;
            EXPECT_EQ(Session.LastCommand.find(secret), std::string::npos);
            EXPECT_EQ(View.PopCommand.find(secret), std::string::npos);
        }
    }
};

bool Logged(const SessionRig& rig, const std::string& text) {
    const auto log = rig.Log.SessionTexts(4);
    return std::find(log.begin(), log.end(), text) != log.end();
}

TEST(OAuthLogIn, SendsTheTokenByTheMechanismTheServerPrefersAndMasksIt) {
    const struct {
        const char* Name;
        std::vector<std::string> Capabilities;
        std::string Auth, Shown;
    } cases[] = {
        {"both offered: OAUTHBEARER",
         {"USER", "SASL XOAUTH2 OAUTHBEARER"},
         "AUTH OAUTHBEARER " + OAuthBearer,
         "C: AUTH OAUTHBEARER ********"},
        {"XOAUTH2 only",
         {"SASL PLAIN XOAUTH2", "PIPELINING"},
         "AUTH XOAUTH2 " + XOAuth2,
         "C: AUTH XOAUTH2 ********"},
        {"names in any case",
         {"sasl plain oauthbearer"},
         "AUTH OAUTHBEARER " + OAuthBearer,
         "C: AUTH OAUTHBEARER ********"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OAuthRig rig;
        rig.Server.Capabilities = c.Capabilities;
        rig.ConnectAndRead();
        EXPECT_EQ(rig.FirstCommands(3), (std::vector<std::string>{"CAPA", c.Auth, "STAT"}));
        EXPECT_TRUE(Logged(rig, c.Shown));
        EXPECT_TRUE(Logged(rig, "Logging in as user 'alice' with OAuth2"));
        EXPECT_EQ(rig.Entry(1).Subject, "Subject 1");
        ASSERT_EQ(rig.Tokens.Requests.size(), 1u);
        EXPECT_EQ(rig.Tokens.Requests[0].Account, "Alice");
        EXPECT_FALSE(rig.Tokens.Requests[0].Renew);
        rig.ExpectNoSecretShown();
    }
}

// A line holds 255 octets: a longer response waits for the server's empty challenge.
TEST(OAuthLogIn, ALongResponseGoesOnItsOwnLineAfterTheEmptyChallenge) {
    const std::string longToken(300, 'L');
    OAuthRig rig;
    rig.Tokens.Replies = {{longToken, ""}};
    rig.Server.Tokens = {longToken};
    rig.ConnectAndRead();
    const std::string response = Base64Encode("n,a=alice,\x01"
                                              "auth=Bearer " +
                                              longToken + "\x01\x01");
    EXPECT_EQ(rig.FirstCommands(4), (std::vector<std::string>{"CAPA", "AUTH OAUTHBEARER", response, "STAT"}));
    EXPECT_TRUE(Logged(rig, "C: AUTH OAUTHBEARER"));
    EXPECT_TRUE(Logged(rig, "C: ********"));
    for (const auto& text : rig.Log.SessionTexts(4))
        EXPECT_EQ(text.find(longToken.substr(0, 40)), std::string::npos) << text;
}

// The error challenge is answered as each mechanism asks (RFC 7628: 0x01; XOAUTH2:
// an empty line); then a fresh token is tried once on the same connection.
TEST(OAuthLogIn, ARefusedTokenIsAnsweredThenRenewedOnce) {
    const std::string fresh = "fresh-token";
    const struct {
        const char* Name;
        std::string Sasl, Answer;
        bool FreshTaken;
    } cases[] = {
        {"OAUTHBEARER, the fresh token taken", "SASL OAUTHBEARER", "AQ==", true},
        {"XOAUTH2, the fresh token taken", "SASL XOAUTH2", "", true},
        {"OAUTHBEARER, the fresh token refused too", "SASL OAUTHBEARER", "AQ==", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OAuthRig rig;
        rig.Server.Capabilities = {c.Sasl};
        rig.Server.Tokens = {c.FreshTaken ? fresh : "another"};
        rig.Tokens.Replies.push_back({fresh, ""});
        if (!c.FreshTaken)
            rig.Boxes.Expect(BoxAnswer::Ok);
        rig.ConnectAndRead();

        const auto commands = rig.Commands();
        ASSERT_GE(commands.size(), 4u);
        EXPECT_EQ(commands[2], c.Answer);
        EXPECT_EQ(commands[3].substr(0, 5), "AUTH ");
        ASSERT_EQ(rig.Tokens.Requests.size(), 2u);
        EXPECT_TRUE(rig.Tokens.Requests[1].Renew);
        EXPECT_TRUE(Logged(rig, "C: ********")); // the challenge's answer is masked too
        const std::string why = c.Sasl == "SASL XOAUTH2" ? R"({"status":"401","schemes":"bearer"})"
                                                         : R"({"status":"invalid_token"})";
        EXPECT_TRUE(Logged(rig, "The POP3 server refused the access token: " + why));
        if (c.FreshTaken) {
            EXPECT_EQ(commands.size() >= 5 ? commands[4] : "", "STAT");
            EXPECT_TRUE(rig.Session.Connected);
            continue;
        }
        // A second refusal ends the session like any failed log-in: no third try.
        EXPECT_EQ(commands.size(), 5u);
        EXPECT_FALSE(rig.Session.Connected);
        EXPECT_EQ(rig.View.Status, " Disconnected: log in failed");
        ASSERT_EQ(rig.Boxes.Shown.size(), 1u);
        EXPECT_EQ(rig.Boxes.Shown[0].Text,
                  "Failed to log in: the POP3 server replied: -ERR [AUTH] Authentication failed.");
    }
}

TEST(OAuthLogIn, AServerWithoutAnOAuthMechanismGetsNoAuth) {
    const struct {
        const char* Name;
        std::vector<std::string> Capabilities;
        std::string Text;
    } cases[] = {
        {"other SASL methods",
         {"USER", "SASL PLAIN LOGIN"},
         "Failed to log in: the POP3 server offers no OAuth2 log-in (OAUTHBEARER or XOAUTH2); its SASL "
         "methods: PLAIN LOGIN"},
        {"no SASL line",
         {"USER", "TOP"},
         "Failed to log in: the POP3 server offers no OAuth2 log-in (OAUTHBEARER or XOAUTH2); it lists no "
         "SASL methods"},
        {"CAPA not known",
         {},
         "Failed to log in: the POP3 server does not list its log-in methods (CAPA): -ERR unknown command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OAuthRig rig;
        rig.Server.Capabilities = c.Capabilities;
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.ConnectAndRead();
        EXPECT_EQ(rig.Commands(), std::vector<std::string>{"CAPA"});
        EXPECT_FALSE(rig.Session.Connected);
        EXPECT_EQ(rig.View.Status, " Disconnected: log in failed");
        EXPECT_TRUE(Logged(rig, c.Text));
    }
}

// STLS first; the capabilities are asked for on the secured connection.
TEST(OAuthLogIn, OverStlsCapaFollowsTheHandshake) {
    OAuthRig rig;
    rig.State.AccountOf(1).Security = AccountSecurity::Stls;
    rig.Server.StlsAnswer = "+OK Begin TLS negotiation now.";
    rig.ConnectAndRead();
    EXPECT_EQ(rig.Commands(), std::vector<std::string>{"STLS"});
    rig.SocketEvents.OnSecured();
    rig.Run();
    EXPECT_EQ(rig.FirstCommands(4),
              (std::vector<std::string>{"STLS", "CAPA", "AUTH OAUTHBEARER " + OAuthBearer, "STAT"}));
}

// Without a secure connection nothing is asked of the provider and nothing sent;
// without a token the account is not connected. Both count as a failed log-in:
// a run that ends by itself goes on with its next account.
TEST(OAuthLogIn, NoSecureConnectionOrNoTokenConnectsNothing) {
    const struct {
        const char* Name;
        int Security;
        bool Unattended;
        std::string Text;
        std::size_t Requests;
    } cases[] = {
        {"clear text", AccountSecurity::None, false,
         "Failed to log in to account 'Alice': OAuth2 needs a secure connection (Security: TLS or STLS); "
         "the access token is never sent in clear text",
         0},
        {"clear text, unattended", AccountSecurity::None, true,
         "Failed to log in to account 'Alice': OAuth2 needs a secure connection (Security: TLS or STLS); "
         "the access token is never sent in clear text",
         0},
        {"no token", AccountSecurity::Tls, false,
         "Failed to log in to account 'Alice': no OAuth2 access token: the token command failed", 1},
        {"no token, unattended", AccountSecurity::Stls, true,
         "Failed to log in to account 'Alice': no OAuth2 access token: the token command failed", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OAuthRig rig;
        rig.State.AccountOf(1).Security = c.Security;
        rig.Tokens.Replies = {{"", "the token command failed"}};
        if (c.Unattended) {
            rig.Session.AutoMode = true;
            rig.Session.ExitMode = 2;
        } else {
            rig.Boxes.Expect(BoxAnswer::Ok);
        }
        rig.ConnectAndRead();
        EXPECT_TRUE(rig.Socket.ConnectRequests.empty());
        EXPECT_TRUE(rig.Commands().empty());
        EXPECT_TRUE(Logged(rig, c.Text));
        ASSERT_EQ(rig.Tokens.Requests.size(), c.Requests);
        if (c.Requests > 0) {
            EXPECT_EQ(rig.Tokens.Requests[0].PersonCanAnswer, !c.Unattended);
        }
        EXPECT_EQ(rig.NextAutoCalls, c.Unattended ? 1 : 0);
        EXPECT_EQ(rig.Session.FailedAutoAccounts, c.Unattended ? 1 : 0);
    }
}

// While the browser's sign-in is open the user may press Connect again: that
// starts no second sign-in and no second connection; the first goes on and reads
// the mailbox.
TEST(OAuthLogIn, ConnectWhileSigningInStartsNothingMore) {
    OAuthRig rig;
    rig.Tokens.WhileAsked = [&] {
        EXPECT_TRUE(rig.Session.SigningIn);
        rig.Control.mnuConnect_Click();
    };
    rig.ConnectAndRead();
    EXPECT_EQ(rig.Tokens.Requests.size(), 1u);
    EXPECT_EQ(rig.Socket.ConnectRequests.size(), 1u);
    EXPECT_FALSE(rig.Session.SigningIn);
    EXPECT_EQ(rig.FirstCommands(3),
              (std::vector<std::string>{"CAPA", "AUTH OAUTHBEARER " + OAuthBearer, "STAT"}));
}

} // namespace
} // namespace pelnor::test
