/*
 * Drives ConnectionControl through SessionRig's scripted transport, clock, message boxes, password
 * prompt and views to check how a connection is made. It covers what a failed look-up, a refusal
 * or a time-out leaves behind, the statuses, log texts and POP3 commands of a full first read, an
 * empty stack description, a missing password, and where texts go when the connected account's tab
 * is not shown. Each test builds a fresh rig. mnuConnect_Click starts the attempt, and checks made
 * after rig.Run see the finished read.
 */
#include "session/ConnectionDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ConnectFailure, EndsIdleAndMovesOnToTheNextAutomaticConnection) {
    // Each failure is forced in its own way. Clearing Hosts makes the look-up fail,
    // StartConnectError makes starting the connection fail, and refusing connections while the
    // clock moves with Step 1 lets the time limit pass.
    enum class Failure { HostNotFound, Refused, TimedOut };
    const struct {
        Failure failure;
        bool autoMode;
        const char* logText;
        const char* boxText; // nullptr: no box
        // Only a failed look-up leaves the account menu disabled; refused and timed-out attempts
        // enable it.
        bool accountMenuEnabled;
    } cases[] = {
        {Failure::HostNotFound, false, "Failed to connect to 'pop.example': Host not found",
         "Failed to connect to pop.example: Host not found", false},
        {Failure::HostNotFound, true, "Failed to connect to 'pop.example': Host not found", nullptr, false},
        {Failure::Refused, false, "Failed to connect to 'pop.example'", "Failed to connect to pop.example",
         true},
        {Failure::TimedOut, false, "Failed to connect to 'pop.example'", "Failed to connect to pop.example",
         true},
        {Failure::TimedOut, true, "Failed to connect to 'pop.example'", nullptr, true},
    };
    for (const auto& c : cases) {
        SessionRig rig;
        rig.Session.AutoMode = c.autoMode;
        if (c.failure == Failure::HostNotFound)
            rig.Socket.Hosts.clear();
        if (c.failure == Failure::Refused)
            rig.Socket.StartConnectError = 10061;
        if (c.failure == Failure::TimedOut) {
            rig.AcceptConnections = false;
            rig.Clock.Step = 1;
        }
        // A box is expected only outside automatic mode. In automatic mode the failure is logged
        // and no box is shown.
        if (c.boxText)
            rig.Boxes.Expect(BoxAnswer::Ok);

        rig.Control.mnuConnect_Click();

        SCOPED_TRACE(c.logText);
        EXPECT_TRUE(Contains(rig.Log.SessionTexts(1), c.logText));
        // ASSERT ends the case when the count differs, before Shown[0] is read.
        ASSERT_EQ(rig.Boxes.Shown.size(), c.boxText ? 1u : 0u);
        if (c.boxText) {
            EXPECT_EQ(rig.Boxes.Shown[0].Text, c.boxText);
            EXPECT_EQ(rig.Boxes.Shown[0].Icon, BoxIcon::Information);
        }
        EXPECT_EQ(rig.View.Status, " Idle");
        EXPECT_FALSE(rig.Session.Busy);
        EXPECT_EQ(rig.View.MousePointer, Pointer::Default);
        EXPECT_EQ(rig.View.CommandStates.back(), CommandStatus::Nothing);
        EXPECT_EQ(rig.ConnView.ToolbarButtons.back(), std::make_pair(0, 0));
        EXPECT_EQ(rig.ConnView.AccountMenu == std::vector<bool>{true}, c.accountMenuEnabled);
        // The call to move on to the next automatic connection is made once in every case, whether
        // AutoMode is set or not.
        EXPECT_EQ(rig.NextAutoCalls, 1);
        // No kill-log line is written on failure; the successful connect below writes exactly one.
        EXPECT_TRUE(rig.Log.Kill.empty());
    }
}

TEST(Connect, ReadsTheMailboxOnTheAccountsPortAndReportsEachStep) {
    SessionRig rig;
    rig.AddMessages(2);
    rig.Control.mnuConnect_Click();

    ASSERT_EQ(rig.Socket.ConnectRequests.size(), 1u);
    // The address comes from the look-up of pop.example and the port from the account. A single
    // request means no second connect was tried.
    EXPECT_EQ(rig.Socket.ConnectRequests[0], std::make_pair(std::string("127.0.0.1"), 2110));
    EXPECT_EQ(rig.ConnView.GridClears, 1);
    EXPECT_GE(rig.ConnView.ToolTipHides, 1);
    // These statuses are recorded before rig.Run, so they cover the steps up to the connection;
    // the mailbox summary comes later.
    const std::vector<std::string> firstStatuses(rig.View.StatusHistory.begin(),
                                                 rig.View.StatusHistory.begin() + 3);
    EXPECT_EQ(firstStatuses,
              (std::vector<std::string>{" Looking up pop.example", " Connecting to pop.example (127.0.0.1)",
                                        " Connected to pop.example"}));
    EXPECT_EQ(rig.View.ConnectStatus, "CONNECTED");
    EXPECT_EQ(rig.View.TabPictures[1], TabPicture::Connected);
    EXPECT_EQ(rig.View.CommandStates.back(), CommandStatus::FirstRetrieval);
    EXPECT_EQ(rig.Session.ConnectionAccount, 1);
    // InitialScan stays set until rig.Run has completed the first read of the mailbox.
    EXPECT_TRUE(rig.Session.InitialScan);

    rig.Run();
    const std::vector<std::string> narrative = rig.Log.SessionTexts(1);
    for (const char* text :
         {"Looking up 'pop.example'", "Connecting to 'pop.example' (127.0.0.1)",
          "Connected to Account 'Alice', server 'pop.example' using winsock 'Scripted transport'",
          "User 'alice' has 2 messages (3000 bytes)"})
        EXPECT_TRUE(Contains(narrative, text)) << text;
    EXPECT_EQ(rig.Log.Kill, std::vector<std::string>{"Connected to Account Alice, server pop.example"});
    // The first read sends a TOP with zero body lines for each message (two here), then LIST.
    EXPECT_EQ(rig.Commands(),
              (std::vector<std::string>{"USER alice", "PASS secret", "STAT", "TOP 1 0", "TOP 2 0", "LIST"}));
    EXPECT_EQ(rig.View.Status, " Connected to pop.example: 2 messages (3000 bytes)");
    EXPECT_EQ(rig.View.CommandStates.back(), CommandStatus::ConnectedWithMail);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_FALSE(rig.Session.InitialScan);
    EXPECT_EQ(rig.View.MousePointer, Pointer::Default);
}

TEST(Connect, EmptyStackDescriptionIsNamedAsMissing) {
    // Only the stack description differs from the scripted transport: it is empty.
    struct SilentTransport : ScriptedTransport {
        std::string StackDescription() const override { return ""; }
    };
    SessionRig rig;
    SilentTransport socket;
    // Only the description matters here: the Connect event reads it from the services.
    Services services{socket,   rig.Events,  rig.Clock, rig.Boxes, rig.View,
                      rig.Grid, rig.Display, rig.Log,   rig.Fatal};
    // This second control shares the rig's state and doubles but uses the silent transport. Only
    // its Connect event is driven.
    ConnectionControl control{rig.State,
                              services,
                              rig.Sock,
                              {rig.ConnView, rig.Deleting, rig.Prompt, rig.Certificates, rig.Tokens},
                              {rig.Dialogue, rig.Calls, rig.Calls, rig.Calls, rig.Calls, rig.Engine}};
    // dsSocket_Connect is called directly with no look-up before it, so the pending account and
    // server name are set by hand.
    rig.Session.PendingAccount = 1;
    rig.Session.ServerName = "pop.example";
    control.dsSocket_Connect();
    // An empty description is logged as a bracketed not-available text rather than as ''.
    EXPECT_EQ(rig.Log.SessionTexts(1).back(),
              "Connected to Account 'Alice', server 'pop.example' using winsock "
              "'<winsock information not available>'");
    EXPECT_TRUE(rig.Session.ConnectSignalled);
    EXPECT_TRUE(rig.Session.Connected);
}

TEST(Connect, AsksForAMissingPasswordAndUsesItOnce) {
    // An empty answer cancels before any look-up or connection. A typed one is sent with PASS and
    // then cleared from the session.
    for (const std::string typed : {"", "typed pw"}) {
        SessionRig rig;
        rig.AddMessages(1);
        rig.State.AccountOf(1).Password.clear();
        rig.Prompt.Answer = typed;
        rig.ConnectAndRead();
        EXPECT_EQ(rig.Prompt.Calls, 1);
        EXPECT_EQ(rig.Prompt.AskedFor, "Alice") << "the prompt names the account";
        if (typed.empty()) {
            // Neither a look-up nor a connect request was made, and the grid was never cleared.
            EXPECT_EQ(rig.Socket.ResolveCalls + static_cast<int>(rig.Socket.ConnectRequests.size()), 0);
            EXPECT_EQ(rig.ConnView.GridClears, 0);
            EXPECT_FALSE(rig.Session.Busy);
        } else {
            EXPECT_TRUE(Contains(rig.Commands(), "PASS typed pw"));
            EXPECT_EQ(rig.Session.Password, "");
            EXPECT_EQ(rig.State.AccountOf(1).Password, ""); // never stored
        }
    }
}

TEST(Connect, SessionOfAHiddenTabKeepsItsTextsInItsOwnStatusText) {
    SessionRig rig;
    rig.AddMessages(3);
    // The switch happens once the connection is made, so the whole read runs while Bob's tab is
    // displayed.
    rig.OnConnected = [&] { rig.State.DisplayedAccount = 2; }; // the user switches to Bob's tab
    rig.ConnectAndRead();

    // Account 1's texts go only into its own list. The status line never shows the summary and the
    // grid gets no rows, though the count is still 3.
    EXPECT_EQ(rig.State.ListOf(1).StatusText, " Connected to pop.example: 3 messages (6000 bytes)");
    EXPECT_FALSE(Contains(rig.View.StatusHistory, " Connected to pop.example: 3 messages (6000 bytes)"));
    EXPECT_EQ(rig.Grid.MessageRows(), 0);
    EXPECT_EQ(rig.State.ListOf(1).MessageCount, 3);

    rig.Control.mnuDisconnect_Click();
    rig.Run();
    // Disconnecting writes the closing summary into the hidden account's status text, while Bob's
    // stays " Idle".
    EXPECT_EQ(rig.State.ListOf(1).StatusText,
              " Disconnected.  There were 3 messages for user alice (None deleted)");
    EXPECT_EQ(rig.State.ListOf(2).StatusText, " Idle");
    // Not on show: the toolbar and menus are put back for the tab the user is looking at.
    EXPECT_EQ(rig.ConnView.ToolbarConnected, std::vector<bool>{false});
    EXPECT_EQ(rig.ConnView.ConnectCommands, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(rig.ConnView.ToolbarButtons.back(), std::make_pair(0, 0));
    // The tab picture is still set for the hidden account: tab 1 shows a session that ended with
    // mail.
    EXPECT_EQ(rig.View.TabPictures[1], TabPicture::EndedWithMail);
}

} // namespace
} // namespace pelnor::test
