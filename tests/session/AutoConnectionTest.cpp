// The automatic sequence run against the real connection control and POP3
// engine, with a scripted server answering both accounts.
#include "session/AutoConnection.h"
#include "session/ConnectionDoubles.h"
#include "session/ProgramExitCodes.h"
#include "session/StartUpDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace pelnor::test {
namespace {

// Connection control, engine and scripted server of SessionRig with the sequence on top.
struct AutoRig {
    SessionRig rig;
    Effects effects;
    RecordingWindow window{effects};
    RecordingTabStrip strip{rig.State, effects};
    AutoConnection autoConnection{rig.State, rig.services, window, strip, rig.Control};

    AutoRig() {
        rig.Socket.Hosts["pop.bob.example"] = "127.0.0.2";
        rig.Calls.OnNextAuto = [this] { autoConnection.NextAutoConnection(); };
        strip.Tabs = {{"T1", "Alice"}, {"T2", "Bob"}};
        rig.State.Options.AccountsExist = true;
    }

    void Run(std::vector<int> list, int exitMode, bool stayConnected) {
        Pop3Session& s = rig.Session;
        s.AutoList = list;
        s.AutoCount = static_cast<int>(list.size());
        s.AutoMode = true;
        s.ExitMode = exitMode;
        s.StayConnected = stayConnected;
        autoConnection.StartSequence();
        rig.Run();
    }

    // USER and QUIT commands in the order sent: who was connected, and who was left.
    std::vector<std::string> Logins() const {
        std::vector<std::string> logins;
        for (const std::string& command : rig.Commands())
            if (command.rfind("USER ", 0) == 0 || command == "QUIT")
                logins.push_back(command);
        return logins;
    }
};

struct SequenceCase {
    const char* Name;
    int Messages;
    int ExitMode;
    bool StayConnected;
    std::vector<std::string> Logins;
    int Closes;
};

TEST(AutoSequence, TwoAccountsWithExitAndStayRules) {
    const std::vector<std::string> both = {"USER alice", "QUIT", "USER bob", "QUIT"};
    const std::vector<std::string> bobStays = {"USER alice", "QUIT", "USER bob"};
    const SequenceCase cases[] = {
        {"Z ends after the second QUIT", 2, 2, false, both, 1},
        {"X ends when no account had mail", 0, 1, false, both, 1},
        {"X stays open when an account had mail", 2, 1, false, both, 0},
        {"no exit switch stays open", 0, 0, false, both, 0},
        {"S keeps the last account connected", 2, 2, true, bobStays, 0},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        AutoRig fresh; // each case runs a whole program's sequence
        fresh.rig.AddMessages(c.Messages);
        fresh.Run({1, 2}, c.ExitMode, c.StayConnected);
        EXPECT_EQ(fresh.Logins(), c.Logins);
        EXPECT_EQ(fresh.window.Closes, c.Closes);
        EXPECT_FALSE(fresh.rig.Session.AutoMode);
        const auto texts = fresh.rig.Log.SessionTexts(1);
        const auto has = [&](const std::string& t) {
            return std::find(texts.begin(), texts.end(), t) != texts.end();
        };
        EXPECT_TRUE(has("Connecting to Account 'Alice' by command line request"));
        EXPECT_TRUE(has("Connecting to Account 'Bob' by command line request"));
        EXPECT_EQ(has("Exiting on command line request"), c.Closes == 1);
        EXPECT_TRUE(fresh.rig.Boxes.Shown.empty());
    }
}

TEST(AutoSequence, EachAccountIsReadFromItsOwnTab) {
    AutoRig a;
    auto& rig = a.rig;
    auto& window = a.window;
    rig.AddMessages(1);
    a.Run({2, 1}, 2, true);
    // Bob first, then Alice, who stays connected on tab 1 while it is displayed.
    EXPECT_EQ(a.Logins(), (std::vector<std::string>{"USER bob", "QUIT", "USER alice"}));
    EXPECT_EQ(rig.Session.ConnectionAccount, 1);
    EXPECT_EQ(rig.State.DisplayedAccount, 1);
    EXPECT_EQ(rig.State.Options.ActiveAccountName, "Alice");
    EXPECT_EQ(rig.State.Options.ActiveAccount, 1);
    EXPECT_TRUE(rig.Session.Connected);
    EXPECT_EQ(window.Closes, 0);
}

TEST(AutoSequence, FailedLookUpMovesOnToTheNextAccount) {
    AutoRig a;
    auto& rig = a.rig;
    auto& window = a.window;
    rig.Socket.Hosts.erase("pop.example"); // Alice's server is not found
    a.Run({1, 2}, 2, false);
    EXPECT_EQ(a.Logins(), (std::vector<std::string>{"USER bob", "QUIT"}));
    EXPECT_EQ(window.Closes, 1);
    EXPECT_TRUE(rig.Boxes.Shown.empty());
}

TEST(AutoSequence, NothingHappensWithAutoModeOff) {
    AutoRig a;
    auto& rig = a.rig;
    rig.Session.AutoList = {1, 2};
    rig.Session.AutoCount = 2;
    rig.Session.AutoPosition = 1;
    rig.Session.ExitMode = 2;
    a.autoConnection.NextAutoConnection();
    EXPECT_TRUE(rig.Commands().empty());
    EXPECT_EQ(rig.Session.AutoPosition, 1);
    EXPECT_TRUE(a.effects.empty());
    EXPECT_TRUE(rig.Log.Session.empty());
}

// How Alice's session fails; Bob's server answers as it should.
enum class Failing { LogIn, ProtocolError, LostConnection, Silence, NoPasswordNoDisplay };

struct FailureCase {
    const char* Name;
    Failing How;
    bool StopsWithoutExitSwitch; // a person may be there to look: the run stops at Alice
};

// A run that ends the program by itself (X or Z) has nobody to look at a failed
// session: it goes on with the next account and ends with the failure's exit code.
// Without X or Z the run stops at a refused log in, a protocol error or a lost
// connection, as before; a silent server and an account nobody can give a password
// for never stop it.
TEST(AutoSequence, AFailedAccountIsCountedAndARunThatEndsByItselfGoesOn) {
    const FailureCase cases[] = {
        {"log in refused", Failing::LogIn, true},
        {"protocol error", Failing::ProtocolError, true},
        {"connection lost", Failing::LostConnection, true},
        {"no reply within the limit", Failing::Silence, false},
        {"no password and no display", Failing::NoPasswordNoDisplay, false},
    };
    for (const FailureCase& c : cases) {
        for (const int exitMode : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.Name) + ", exit mode " + std::to_string(exitMode));
            AutoRig a;
            SessionRig& rig = a.rig;
            ScriptedPop3Server& server = rig.Server;
            bool aliceWaits = false; // Alice's STAT goes unanswered
            server.BeforeAnswer = [&](const std::string& command) {
                if (command == "USER alice") {
                    server.Refuse = c.How == Failing::LogIn           ? "PASS secret"
                                    : c.How == Failing::ProtocolError ? "STAT"
                                                                      : "";
                    aliceWaits = c.How == Failing::LostConnection || c.How == Failing::Silence;
                } else if (command == "USER bob") {
                    server.Refuse.clear();
                    aliceWaits = false;
                }
                return !(aliceWaits && command == "STAT");
            };
            if (c.How == Failing::NoPasswordNoDisplay) {
                rig.State.AccountOf(1).Password.clear();
                rig.Prompt.Display = false;
            }

            a.Run({1, 2}, exitMode, false);
            if (c.How == Failing::LostConnection)
                rig.ServerCloses();
            if (c.How == Failing::Silence) {
                EXPECT_TRUE(rig.Socket.Silence());
            }
            rig.Run();

            const bool stops = c.StopsWithoutExitSwitch && exitMode == 0;
            std::vector<std::string> logins;
            if (c.How != Failing::NoPasswordNoDisplay)
                logins.push_back("USER alice");
            if (!stops)
                logins.insert(logins.end(), {"USER bob", "QUIT"});
            EXPECT_EQ(a.Logins(), logins);
            EXPECT_EQ(a.window.Closes, exitMode != 0 ? 1 : 0);
            EXPECT_FALSE(rig.Session.AutoMode);
            EXPECT_EQ(ProgramExitCode(rig.Session), ExitAccountFailed);
            EXPECT_EQ(rig.Prompt.Calls, 0);
            EXPECT_TRUE(rig.Boxes.Shown.empty());
            const auto texts = rig.Log.SessionTexts(1);
            const bool skipped =
                std::find(texts.begin(), texts.end(),
                          "Account 'Alice' skipped: no password is stored and there is no display to ask for "
                          "one") != texts.end();
            EXPECT_EQ(skipped, c.How == Failing::NoPasswordNoDisplay);
        }
    }
}

TEST(AutoSequence, ARunWithoutFailuresEndsWithExitCodeZeroAndUsersSessionsAreNotCounted) {
    AutoRig a;
    a.Run({1, 2}, 2, false);
    EXPECT_EQ(a.window.Closes, 1);
    EXPECT_EQ(ProgramExitCode(a.rig.Session), 0);

    // After the run, a session the user starts fails on its own account.
    a.rig.State.DisplayedAccount = 1;
    a.rig.Server.Refuse = "PASS secret";
    a.rig.Boxes.Expect(BoxAnswer::Ok);
    a.rig.ConnectAndRead();
    EXPECT_FALSE(a.rig.Boxes.Shown.empty()); // the user is told
    EXPECT_EQ(ProgramExitCode(a.rig.Session), 0);
}

TEST(AutoSequence, AnUnknownAccountNameFallsToTheLastTab) {
    AutoRig a;
    auto& strip = a.strip;
    strip.Tabs = {{"T1", "Alice"}, {"T2", "Bob"}, {"T3", "Carol"}};
    EXPECT_EQ(a.autoConnection.TabOfAccount("Bob"), 2);
    EXPECT_EQ(a.autoConnection.TabOfAccount("Nobody"), 3);
}

TEST(SettleActiveAccount, NamedFirstOrNone) {
    struct Case {
        const char* Name;
        std::vector<std::string> Slots;
        int Active;
        const char* ActiveName;
    };
    const Case cases[] = {
        {"Bob", {"Alice", "Bob"}, 2, "Bob"},
        {"Nobody", {"Alice", "Bob"}, 1, "Alice"},
        {"", {"Alice", "Bob"}, 1, "Alice"},
        {"Bob", {"Bob", "Bob"}, 2, "Bob"},
        {"Alice", {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GlobalOptions options;
        options.ActiveAccountName = c.Name;
        options.ActiveAccount = 7;
        auto accounts = std::make_unique<AccountTable>();
        for (std::size_t i = 0; i < c.Slots.size(); ++i)
            (*accounts)[i + 1].Name = c.Slots[i];
        SettleActiveAccount(options, *accounts);
        EXPECT_EQ(options.ActiveAccount, c.Active);
        EXPECT_EQ(options.ActiveAccountName, c.ActiveName);
    }
}

} // namespace
} // namespace pelnor::test
