/*
 * Tests how a POP3 session ends. Covered are the Disconnect command with and without marked
 * messages, its confirmation box, the header check that sends TOP again before each DELE, Cancel
 * undoing marks with RSET, lost connections, reply timeouts, forced disconnection and protocol
 * errors. Each test drives a SessionRig: a click or event sends commands to the scripted server,
 * and Run() feeds the queued replies back until the server has nothing more to say. The Disconnect
 * fixture reads a mailbox first and counts the commands this took, so later checks can compare
 * only what the disconnect itself sent.
 */
#include "session/ConnectionDoubles.h"
#include "support/InOrder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

bool Contains(const Strings& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Commands sent after the mailbox was read.
Strings CommandsAfterRead(SessionRig& rig, std::size_t readCommands) {
    // Drops the first readCommands entries, which belong to connecting and reading; readCommands
    // must not exceed the number of commands sent so far.
    const Strings all = rig.Commands();
    return Strings(all.begin() + static_cast<std::ptrdiff_t>(readCommands), all.end());
}

// The exchange that fetches message k's header block again before it is deleted.
Strings HeaderCheck(int k, const std::string& lines = "0") {
    // Builds the transcript lines that the scripted server produces for TOP: a +OK, three header
    // lines, a blank line and the terminating dot. For example, k = 2 gives "C: TOP 2 0" and "S:
    // Subject: Subject 2". The blank line appears as "S: " because Run() records each reply with
    // its line ending cut off.
    const std::string n = std::to_string(k);
    return {"C: TOP " + n + " " + lines,
            "S: +OK",
            "S: From: sender" + n + "@example.com",
            "S: To: alice@example.com",
            "S: Subject: Subject " + n,
            "S: ",
            "S: ."};
}

// Concatenates the parts in the given order, keeping any duplicates.
Strings Joined(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class Disconnect : public ::testing::Test {
protected:
    SessionRig rig;
    // Number of commands sent by connecting and reading; CommandsAfterRead uses it to isolate the
    // disconnect's commands.
    std::size_t readCommands = 0;
    // Fills the mailbox, connects and reads it, then clears the kill log so assertions see only
    // what the disconnect writes. KillReasons is sized so that index k holds message k's reason
    // (index 0 is unused), and every reason starts empty.
    void Read(int messages) {
        rig.AddMessages(messages);
        rig.ConnectAndRead();
        readCommands = rig.Commands().size();
        rig.Log.Kill.clear();
        // A reason per message, as the kill rules leave them when they mark.
        rig.Session.KillReasons.resize(static_cast<std::size_t>(messages) + 1);
    }
};

// With nothing marked, Disconnect sends QUIT alone and shows no box and no wait window. The mailer
// starts only when Shift is not held. Each pass uses a fresh rig so the two runs cannot affect
// each other.
TEST_F(Disconnect, NothingMarkedQuitsAtOnceAndStartsTheMailerUnlessShiftIsHeld) {
    for (const bool shift : {false, true}) {
        SessionRig fresh;
        fresh.AddMessages(3);
        fresh.ConnectAndRead();
        // Commands sent before the click, so the comparison below covers only the disconnect.
        const auto before = fresh.Commands().size();
        fresh.Shift = shift;
        fresh.Control.mnuDisconnect_Click();
        EXPECT_EQ(fresh.StartMailerCalls, shift ? 0 : 1);
        // Quitting is already set by the click itself, before Run() delivers the QUIT reply.
        EXPECT_TRUE(fresh.Session.Quitting);
        fresh.Run();
        const Strings sent = fresh.Commands();
        EXPECT_EQ(Strings(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()), Strings{"QUIT"});
        EXPECT_EQ(fresh.View.Status, " Disconnected.  There were 3 messages for user alice (None deleted)");
        EXPECT_EQ(fresh.Deleting.ShowCalls, 0);
        EXPECT_TRUE(fresh.Boxes.Shown.empty());
        EXPECT_EQ(fresh.View.TabPictures[1], TabPicture::EndedWithMail);
        EXPECT_EQ(fresh.View.CommandStates.back(), CommandStatus::DisconnectedWithMail);
        EXPECT_EQ(fresh.Session.ConnectionAccount, 0);
        EXPECT_FALSE(fresh.Session.Connected);
        EXPECT_FALSE(fresh.Session.Busy);
        // After the session ends, the next automatic step is asked for exactly once.
        EXPECT_EQ(fresh.NextAutoCalls, 1);
        EXPECT_TRUE(Contains(fresh.Log.SessionTexts(1), "Disconnected from 'pop.example'"));
        EXPECT_EQ(fresh.Log.Kill.back(), "Disconnected from pop.example");
    }
}

// The marks are made in the order 5, 2, 4, yet the header checks and the DELE commands go out in
// ascending message order 2, 4, 5.
TEST_F(Disconnect, YesDeletesTheMarkedMessagesOneAtATimeThenQuitsAndLogsEachKill) {
    Read(5);
    rig.Mark({5, 2, 4});
    rig.Session.KillReasons[2] = "Sender: 'sender2@example.com' matches kill criterion of 'sender2'";
    rig.Boxes.Expect(BoxAnswer::Yes);
    // Clears the transcript so it holds only the disconnect's exchange.
    rig.Server.Transcript.clear();

    rig.Control.mnuDisconnect_Click();
    ASSERT_EQ(rig.Boxes.Shown.size(), 1u);
    EXPECT_EQ(rig.Boxes.Shown[0].Text,
              "3 messages have been marked for deletion: Are you sure you want to delete them?");
    EXPECT_EQ(rig.Boxes.Shown[0].Buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(rig.Boxes.Shown[0].Title, "POP3 Pelnor");
    EXPECT_TRUE(rig.Deleting.Shown);
    EXPECT_TRUE(rig.Session.Busy);
    // The click already sent the first header check, so the status names message 2 before any
    // reply has arrived.
    EXPECT_EQ(rig.View.Status, " Checking the headers of message 2");
    // Each delivered reply triggers the next command, so one Run() carries the whole sequence
    // through to QUIT.
    rig.Run();

    // Each marked message's headers are fetched again first; each DELE waits for the reply to the one before.
    EXPECT_EQ(rig.Server.Transcript,
              Joined({HeaderCheck(2),
                      HeaderCheck(4),
                      HeaderCheck(5),
                      {"C: DELE 2", "S: +OK message deleted", "C: DELE 4", "S: +OK message deleted",
                       "C: DELE 5", "S: +OK message deleted", "C: QUIT", "S: +OK bye"}}));
    EXPECT_TRUE(InOrder(rig.Log.SessionTexts(1),
                        {"Checking the headers of message 2", "Checking the headers of message 4",
                         "Checking the headers of message 5", "Deleting message 2"}));
    // The server removes messages only at QUIT, so Removed also proves that QUIT followed the DELE
    // commands.
    EXPECT_EQ(rig.Server.Removed, (std::set<int>{2, 4, 5}));
    EXPECT_FALSE(rig.Deleting.Shown);
    EXPECT_EQ(rig.StartMailerCalls, 1);
    EXPECT_EQ(rig.View.Status, " Disconnected.  There were 5 messages for user alice (3 deleted)");
    EXPECT_TRUE(Contains(rig.Log.SessionTexts(1), "Deleting message 4"));
    // Message 2 was marked and now shows the picture for a deletion done at disconnect; message 3
    // was never marked.
    EXPECT_EQ(rig.Grid.At(2).Pictures[GridColumn::Deletion], Picture::MarkedDisconnected);
    EXPECT_EQ(rig.Grid.At(3).Pictures[GridColumn::Deletion], Picture::NotMarked);

    // Message 2's heading carries the reason set above. Message 4's reason is empty because Read()
    // left every reason blank. Length 2000 is 1000 × 2, from AddMessages.
    const Strings expectedKillLog = {
        "Message 2 has been killed: Sender: 'sender2@example.com' matches kill criterion of 'sender2'",
        "Details of killed messages follow:",
        "  To:        alice@example.com",
        "  From:      sender2@example.com",
        "  Date:      ",
        "  Time:      ",
        "  Subject:   Subject 2",
        "  Length:    2000",
        "Message 4 has been killed: ",
    };
    // Each killed message writes 8 lines (the heading, "Details...", then To, From, Date, Time,
    // Subject and Length). With 3 messages that is 24 lines, plus the final disconnect line,
    // giving 25.
    ASSERT_GE(rig.Log.Kill.size(), expectedKillLog.size());
    EXPECT_EQ(Strings(rig.Log.Kill.begin(), rig.Log.Kill.begin() + 9), expectedKillLog);
    EXPECT_EQ(rig.Log.Kill.size(), 3 * 8 + 1u);
    EXPECT_EQ(rig.Log.Kill.back(), "Disconnected from pop.example");
}

// Cancel is the answer so that the test sees only the wording; nothing is sent after it.
TEST_F(Disconnect, OneMarkedMessageIsAskedAboutInTheSingular) {
    Read(2);
    rig.Mark({1});
    rig.Boxes.Expect(BoxAnswer::Cancel);
    rig.Control.mnuDisconnect_Click();
    EXPECT_EQ(rig.Boxes.Shown.at(0).Text,
              "1 message has been marked for deletion: Are you sure you want to delete it?");
}

// No and Cancel both stay connected and send nothing, and both set DisconnectDeclined. No also
// clears the marks, while Cancel keeps both. The 10000 bytes in the status are 1000 + 2000 + 3000
// + 4000.
TEST_F(Disconnect, NoRemovesTheMarksAndCancelKeepsThemBothStayConnected) {
    for (const BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Cancel}) {
        SessionRig fresh;
        fresh.AddMessages(4);
        fresh.ConnectAndRead();
        const auto before = fresh.Commands().size();
        fresh.Mark({1, 3});
        fresh.Boxes.Expect(answer);
        fresh.Control.mnuDisconnect_Click();

        const bool kept = answer == BoxAnswer::Cancel;
        EXPECT_EQ(fresh.Commands().size(), before);
        EXPECT_TRUE(fresh.Session.Connected);
        EXPECT_EQ(fresh.Session.ConnectionAccount, 1);
        EXPECT_TRUE(fresh.Session.DisconnectDeclined);
        EXPECT_EQ(fresh.Session.MarkedCount, kept ? 2 : 0);
        EXPECT_EQ(fresh.Entry(1).DeletionMark, kept ? 1 : 0);
        EXPECT_EQ(fresh.Entry(3).DeletionState, kept ? Deletion::ToBeDeleted : Deletion::None);
        EXPECT_EQ(fresh.StartMailerCalls, 0);
        if (!kept) {
            EXPECT_EQ(fresh.Grid.At(3).Pictures[GridColumn::Deletion], Picture::NotMarked);
            EXPECT_EQ(fresh.View.Status, " Connected to pop.example: 4 messages (10000 bytes)");
        }
    }
}

// All five messages are marked, each with a reason. The hook closes the wait window when DELE 2
// arrives and still lets the server answer. The client must then send RSET, clear every mark and
// reason, and stay connected.
TEST_F(Disconnect, CancelInTheWaitWindowUndoesEverythingWithRset) {
    Read(5);
    rig.Mark({1, 2, 3, 4, 5});
    for (int k = 1; k <= 5; ++k)
        rig.Session.KillReasons[static_cast<std::size_t>(k)] = "reason";
    // Returning true means the server still replies to each command, including DELE 2.
    rig.Server.BeforeAnswer = [&](const std::string& command) {
        if (command == "DELE 2")
            rig.Deleting.Close(); // the user presses Cancel while the second DELE is out
        return true;
    };
    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Control.mnuDisconnect_Click();
    rig.Run();

    EXPECT_EQ(CommandsAfterRead(rig, readCommands),
              (Strings{"TOP 1 0", "TOP 2 0", "TOP 3 0", "TOP 4 0", "TOP 5 0", "DELE 1", "DELE 2", "RSET"}));
    EXPECT_TRUE(rig.Server.PendingDeletes.empty());
    EXPECT_EQ(rig.Session.MarkedCount, 0);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(rig.Entry(k).DeletionMark, 0) << k;
        EXPECT_EQ(rig.Entry(k).DeletionState, Deletion::None) << k;
        EXPECT_EQ(rig.Session.KillReasons[static_cast<std::size_t>(k)], "") << k;
        EXPECT_EQ(rig.Grid.At(k).Pictures[GridColumn::Deletion], Picture::NotMarked) << k;
    }
    EXPECT_TRUE(Contains(rig.Log.SessionTexts(1), "Undeleting all messages"));
    // The "undeleted" confirmation is logged at level 2, which is why it is searched for as a
    // whole LogLine.
    EXPECT_TRUE(std::find(rig.Log.Session.begin(), rig.Log.Session.end(),
                          LogLine{2, "All messages have been undeleted"}) != rig.Log.Session.end());
    EXPECT_TRUE(rig.Session.Connected);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_EQ(rig.View.MousePointer, Pointer::Default);
    // 15000 bytes is 1000 + 2000 + 3000 + 4000 + 5000.
    EXPECT_EQ(rig.View.Status, " Connected to pop.example: 5 messages (15000 bytes)");
    // After the cancel, focus goes back to the message grid at cell (1, 1).
    EXPECT_EQ(rig.ConnView.GridFocus, 1);
    EXPECT_EQ(rig.ConnView.CurrentCell, std::make_pair(1, 1));
    EXPECT_EQ(rig.StartMailerCalls, 0);

    // The user may disconnect again; nothing is deleted now.
    rig.Control.mnuDisconnect_Click();
    rig.Run();
    EXPECT_EQ(rig.Commands().back(), "QUIT");
    EXPECT_TRUE(rig.Server.Removed.empty());
    EXPECT_EQ(rig.View.Status, " Disconnected.  There were 5 messages for user alice (None deleted)");
}

// In automatic mode no box is shown; the header checks and the DELE commands follow straight away.
TEST_F(Disconnect, AutomaticRunsDeleteWithoutAsking) {
    Read(3);
    rig.Mark({1, 3});
    rig.Session.AutoMode = true;
    rig.Control.mnuDisconnect_Click();
    rig.Run();
    EXPECT_TRUE(rig.Boxes.Shown.empty());
    EXPECT_EQ(CommandsAfterRead(rig, readCommands),
              (Strings{"TOP 1 0", "TOP 3 0", "DELE 1", "DELE 3", "QUIT"}));
    EXPECT_EQ(rig.Server.Removed, (std::set<int>{1, 3}));
    EXPECT_EQ(rig.View.Status, " Disconnected.  There were 3 messages for user alice (2 deleted)");
}

// The server closing the connection clears AutoMode and frees the account, so a command-line run
// cannot continue with a dead session.
TEST_F(Disconnect, ALostConnectionEndsTheCommandLineRun) {
    Read(2);
    rig.Session.AutoMode = true;
    rig.ServerCloses();
    EXPECT_FALSE(rig.Session.AutoMode);
    EXPECT_EQ(rig.Session.ConnectionAccount, 0);
}

// The hook returns false for DELE 2, so the server never answers it and Run() stops with that
// command outstanding; the server then closes.
TEST_F(Disconnect, ServerClosingDuringTheDeletionDropsEveryMark) {
    Read(3);
    rig.Mark({1, 2});
    rig.Session.KillReasons[1] = "reason";
    rig.Server.BeforeAnswer = [](const std::string& command) { return command != "DELE 2"; };
    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Control.mnuDisconnect_Click();
    rig.Run();
    rig.ServerCloses();

    EXPECT_FALSE(rig.Deleting.Shown);
    // No QUIT was sent, so the server removed nothing and the status says "None deleted" even
    // though DELE 1 was acknowledged.
    EXPECT_EQ(rig.View.Status, " Connection lost.  There were 3 messages for user alice (None deleted)");
    // The kill log holds only the lost-connection line: the acknowledged DELE 1 wrote no kill
    // entry.
    EXPECT_EQ(rig.Log.Kill, Strings{"Connection to 'pop.example' lost"});
    EXPECT_TRUE(Contains(rig.Log.SessionTexts(1), "Connection to 'pop.example' lost"));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(rig.Entry(k).DeletionMark, 0);
        EXPECT_EQ(rig.Entry(k).DeletionState, Deletion::None);
        EXPECT_EQ(rig.Grid.At(k).Pictures[GridColumn::Deletion], Picture::NotMarked);
    }
    EXPECT_EQ(rig.Session.KillReasons[1], "");
    EXPECT_TRUE(rig.Server.Removed.empty());
    EXPECT_EQ(rig.View.TabPictures[1], TabPicture::EndedWithMail);
    EXPECT_EQ(rig.View.CommandStates.back(), CommandStatus::DisconnectedWithMail);
    EXPECT_FALSE(rig.Session.Connected);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_EQ(rig.Session.ConnectionAccount, 0);
    // Unlike the timeout test, AutoMode is off here, so no next automatic step is requested.
    EXPECT_EQ(rig.NextAutoCalls, 0);
}

// The server deletes nothing without QUIT: a DELE refused ends the session as a
// protocol error, and neither the wait window nor any mark outlives it.
TEST_F(Disconnect, ARefusedDeleEndsTheSessionWithoutItsWaitWindowOrMarks) {
    // The server answers "DELE 2" with -ERR. The second expected box is the OK acknowledging the
    // protocol error.
    Read(3);
    rig.Mark({1, 2});
    rig.Session.KillReasons[2] = "reason";
    rig.Server.Refuse = "DELE 2";
    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Boxes.Expect(BoxAnswer::Ok); // the protocol error
    rig.Control.mnuDisconnect_Click();
    rig.Run();

    // The headers are checked first; the refusal comes at the second DELE.
    EXPECT_EQ(CommandsAfterRead(rig, readCommands), (Strings{"TOP 1 0", "TOP 2 0", "DELE 1", "DELE 2"}));
    EXPECT_FALSE(rig.Deleting.Shown);
    // (-1, -1) is the progress value the view holds once the wait window's progress is gone.
    EXPECT_EQ(rig.View.Progress, std::make_pair(-1, -1));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(rig.Entry(k).DeletionMark, 0);
        EXPECT_EQ(rig.Entry(k).DeletionState, Deletion::None);
        EXPECT_EQ(rig.Grid.At(k).Pictures[GridColumn::Deletion], Picture::NotMarked);
    }
    EXPECT_EQ(rig.Session.KillReasons[2], "");
    EXPECT_TRUE(rig.Server.Removed.empty());
    EXPECT_FALSE(rig.Session.Connected);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_EQ(rig.Session.ConnectionAccount, 0);
}

// First case: PASS is never answered, so the server closing reads as a failed login and the tab
// shows an empty ending. Second case: dsSocket_Close is called directly on a rig that never
// connected, with only the account and user name set.
TEST(ConnectionLost, DuringLogInSaysTheLogInFailedAndWithoutMessagesSaysNoneWereThere) {
    SessionRig rig;
    // rfind with position 0 tests for a prefix, so every command except one starting with "PASS"
    // is answered.
    rig.Server.BeforeAnswer = [](const std::string& command) { return command.rfind("PASS", 0) != 0; };
    rig.ConnectAndRead();
    rig.ServerCloses();
    EXPECT_EQ(rig.View.Status, " Disconnected - log in attempt failed");
    EXPECT_EQ(rig.View.TabPictures[1], TabPicture::EndedEmpty);
    EXPECT_EQ(rig.View.CommandStates.back(), CommandStatus::DisconnectedEmpty);

    SessionRig other;
    other.Session.ConnectionAccount = 1;
    other.Session.UserName = "alice";
    other.Control.dsSocket_Close();
    EXPECT_EQ(other.View.Status, " Connection lost.  There were no messages for user alice");
}

// A server that stops answering: the session ends with the lost-connection texts,
// and a command-line run goes on with its next account.
TEST(ReplyTimeout, EndsTheSessionAsALostConnectionAndTheRunGoesOn) {
    // TOP 2 0 goes unanswered with a 5-second limit. Silence() plays out the socket's wait
    // expiring and reports whether that ended the session. The session must end like a lost
    // connection, and automatic mode must go on to the next account.
    SessionRig rig;
    rig.State.Options.ReplyTimeout = 5;
    rig.AddMessages(3);
    rig.Session.AutoMode = true;
    rig.Server.BeforeAnswer = [](const std::string& command) { return command != "TOP 2 0"; };
    rig.ConnectAndRead();
    EXPECT_EQ(rig.Socket.WatchedSeconds, 5);
    ASSERT_TRUE(rig.Socket.Silence());

    EXPECT_EQ(rig.View.Status, " Connection lost.  There were 3 messages for user alice (None deleted)");
    EXPECT_TRUE(Contains(rig.Log.SessionTexts(1), "Connection to 'pop.example' lost"));
    EXPECT_EQ(rig.Log.Kill.back(), "Connection to 'pop.example' lost");
    EXPECT_FALSE(rig.Socket.Open);
    EXPECT_FALSE(rig.Session.Connected);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_EQ(rig.Session.ConnectionAccount, 0);
    EXPECT_EQ(rig.View.TabPictures[1], TabPicture::EndedWithMail);
    EXPECT_EQ(rig.NextAutoCalls, 1);
    // Only the message read was stored; the list ends there.
    EXPECT_EQ(rig.State.StoredCount(1), 1);
    EXPECT_EQ(rig.Entry(1).Subject, "Subject 1");
    // A second Silence() returns false, because the session has already ended once.
    EXPECT_FALSE(rig.Socket.Silence()); // over: no second end
}

TEST(ReplyTimeout, NeverEndsAnIdleSessionOrOneWithoutALimit) {
    // Both a 60-second limit and a limit of 0 are tried. After a finished scan nothing is awaited,
    // so silence must not end the session.
    for (const int limit : {60, 0}) {
        SessionRig rig;
        rig.State.Options.ReplyTimeout = limit;
        rig.AddMessages(2);
        rig.ConnectAndRead();
        ASSERT_EQ(rig.Commands().back(), "LIST"); // the scan is done and the session idle
        EXPECT_FALSE(rig.Socket.Silence()) << limit;
        EXPECT_TRUE(rig.Session.Connected) << limit;
    }
}

TEST(ForcedDisconnection, ClosesWithoutQuitAndFreesTheSession) {
    // Each case leaves one command unanswered so the session is still busy when the user
    // disconnects: one during login, one during the header scan.
    const struct {
        const char* unanswered;
        const char* status;
    } cases[] = {
        {"PASS secret", " User forced disconnection - log in attempt failed"},
        {"TOP 2 0", " User forced disconnection.  There were 3 messages for user alice"},
    };
    for (const auto& c : cases) {
        SessionRig rig;
        rig.AddMessages(3);
        rig.Server.BeforeAnswer = [&](const std::string& command) { return command != c.unanswered; };
        rig.ConnectAndRead();
        ASSERT_TRUE(rig.Session.Busy) << c.unanswered;
        const auto sent = rig.Commands().size();
        const int closes = rig.Socket.CloseCalls;

        rig.Control.mnuDisconnect_Click();

        // The command count is unchanged, which shows no QUIT was sent; the socket is closed
        // directly instead.
        EXPECT_EQ(rig.Commands().size(), sent); // no QUIT: the server deletes nothing
        EXPECT_GT(rig.Socket.CloseCalls, closes);
        EXPECT_EQ(rig.View.Status, c.status);
        EXPECT_FALSE(rig.Session.Busy);
        EXPECT_FALSE(rig.Session.Connected);
        EXPECT_EQ(rig.Session.ConnectionAccount, 0);
        EXPECT_EQ(rig.View.ConnectStatus, "");
        EXPECT_EQ(rig.View.TabPictures[1],
                  rig.State.ListOf(1).MessageCount == 0 ? TabPicture::EndedEmpty : TabPicture::EndedWithMail);
        EXPECT_TRUE(Contains(rig.Log.SessionTexts(1), "User forced disconnection from 'pop.example'"));
        EXPECT_EQ(rig.Log.Kill.back(), "User forced disconnection from pop.example");
        EXPECT_EQ(rig.StartMailerCalls, 0);
    }
}

TEST_F(Disconnect, StaleMarkedCountQuitsWithoutWaitingForever) {
    Read(2);
    // MarkedCount says 2 while no entry is marked. The Yes answer must still lead straight to
    // QUIT, with no wait window waiting for deletions that will never come.
    rig.Session.MarkedCount = 2; // counted, but no message is pending
    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Control.mnuDisconnect_Click();
    rig.Run();
    EXPECT_EQ(CommandsAfterRead(rig, readCommands), Strings{"QUIT"});
    EXPECT_FALSE(rig.Deleting.Shown);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_EQ(rig.View.Status, " Disconnected.  There were 2 messages for user alice (None deleted)");
}

TEST_F(Disconnect, MarksSurviveALaterRetrievalPassAndAreStillDeleted) {
    Read(3);
    rig.Mark({2});
    // Retrieve Message Sizes: a later pass that ends in MailboxRetrievalFinished.
    rig.Dialogue.StartSizePass();
    rig.Run();
    EXPECT_EQ(rig.Entry(2).DeletionState, Deletion::ToBeDeleted);

    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Control.mnuDisconnect_Click();
    rig.Run();
    EXPECT_EQ(rig.Server.Removed, std::set<int>{2});
    EXPECT_EQ(rig.View.Status, " Disconnected.  There were 3 messages for user alice (1 deleted)");
}

// The reported faults: a server that put one message's reply on another's number
// gave an innocent message a spammer's headers, a kill rule marked it and DELE
// deleted it. The header block fetched again before deleting differs from the
// scan's, and the session ends there with nothing deleted.
TEST(HeaderCheck, HeadersOtherThanTheScansEndTheSessionBeforeAnyDele) {
    // HeadersOf maps a requested message number to the message whose headers the server sends
    // back. whileReading applies during the scan and whileChecking during the check before
    // deleting. In the first case, TOP 1 gets message 2's headers during the scan, so the check of
    // message 1, which returns its true headers, no longer matches.
    const struct {
        const char* name;
        bool pipelining;
        std::map<int, int> whileReading;  // TOP k answered with another message's headers
        std::map<int, int> whileChecking; // the same, for the TOP sent again before deleting
        std::vector<int> marked;
        int differs; // the message whose check fails
    } cases[] = {
        {"pipelined, TOP 1 answered after TOP 2", true, {{1, 2}, {2, 1}}, {}, {1}, 1},
        {"lock-step, one reply behind from message 2 on (a reply sent twice)",
         false,
         {{2, 1}, {3, 2}},
         {},
         {3},
         3},
        {"the check itself given the copy of the one before", false, {}, {{2, 1}}, {1, 2, 3}, 2},
        {"pipelined, the check given the copy of the one before", true, {}, {{3, 2}}, {2, 3}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionRig rig;
        if (c.pipelining) {
            rig.Server.Capabilities = {"TOP", "PIPELINING"};
            rig.State.AccountOf(1).SupportsPipelining = true;
        }
        rig.AddMessages(3);
        rig.Server.HeadersOf = c.whileReading;
        rig.ConnectAndRead();
        ASSERT_EQ(rig.Session.Pipelining, c.pipelining);
        const std::size_t read = rig.Commands().size();
        rig.Log.Kill.clear();
        // Four entries, so indexes 1 to 3 each hold a reason for the kill log.
        rig.Session.KillReasons.assign(4, "Subject: 'Subject 2' matches kill criterion of '2'");
        // Marks are set directly, the same way Mark() does it.
        for (const int k : c.marked) {
            MessageEntry& entry = *rig.State.EntryOf(1, k);
            entry.DeletionState = Deletion::ToBeDeleted;
            entry.DeletionMark = 1;
            ++rig.Session.MarkedCount;
        }
        // Swaps in the check-time mapping only after the scan, so the scan and the check can
        // disagree.
        rig.Server.HeadersOf = c.whileChecking;
        rig.Boxes.Expect(BoxAnswer::Yes);
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.Control.mnuDisconnect_Click();
        rig.Run();

        // The expected commands are the checks of the marked messages, in marked order, up to and
        // including the one that differs. For example, marked {1, 2, 3} with differs 2 gives "TOP
        // 1 0" and "TOP 2 0".
        Strings checks;
        for (const int k : c.marked)
            if (k <= c.differs)
                checks.push_back("TOP " + std::to_string(k) + " 0");
        EXPECT_EQ(CommandsAfterRead(rig, read), checks) << "no DELE, no QUIT";
        EXPECT_TRUE(rig.Server.PendingDeletes.empty());
        EXPECT_TRUE(rig.Server.Removed.empty());

        const std::string text =
            "Protocol Error: I said TOP " + std::to_string(c.differs) +
            " 0 and the POP3 server responded with other headers than it gave for message " +
            std::to_string(c.differs) + " when the mailbox was read. Nothing has been deleted.";
        // Two boxes are shown: first the Yes confirmation, then the critical protocol-error
        // message.
        ASSERT_EQ(rig.Boxes.Shown.size(), 2u);
        EXPECT_EQ(rig.Boxes.Shown[1].Text, text);
        EXPECT_EQ(rig.Boxes.Shown[1].Icon, BoxIcon::Critical);
        EXPECT_EQ(rig.View.Status, " Forced disconnection after protocol error.  Nothing deleted");
        EXPECT_TRUE(
            InOrder(rig.Log.SessionTexts(1), {"Checking the headers of message " + std::to_string(c.differs),
                                              text, "Forced disconnection from after protocol error"}));
        EXPECT_EQ(rig.Log.Kill, (Strings{text, "Forced disconnected after protocol error"}));
        EXPECT_FALSE(rig.Deleting.Shown);
        EXPECT_FALSE(rig.Session.Connected);
        EXPECT_FALSE(rig.Session.Busy);
        EXPECT_FALSE(rig.Socket.Open);
        EXPECT_EQ(rig.StartMailerCalls, 0);
        EXPECT_EQ(rig.View.TabPictures[1], TabPicture::EndedWithMail);
    }
}

// Each message is checked with the TOP its headers were read with; a message whose
// headers were never read has nothing to compare and goes straight to DELE.
TEST(HeaderCheck, UsesTheScansOwnTopAndSkipsMessagesWhoseHeadersWereNotRead) {
    const struct {
        // top0 chooses between TOP n 0 and TOP n 1. With RetrieveHeaders 0 no headers were read
        // during the scan, so no check is made and the DELE commands go out directly.
        bool top0;
        int retrieveHeaders;
        Strings afterRead;
    } cases[] = {
        {true, 1, {"TOP 1 0", "TOP 3 0", "DELE 1", "DELE 3", "QUIT"}},
        {false, 1, {"TOP 1 1", "TOP 3 1", "DELE 1", "DELE 3", "QUIT"}},
        {true, 0, {"DELE 1", "DELE 3", "QUIT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterRead.front());
        SessionRig rig;
        rig.State.AccountOf(1).SupportsTop0 = c.top0;
        rig.State.AccountOf(1).RetrieveHeaders = c.retrieveHeaders;
        rig.AddMessages(3);
        rig.ConnectAndRead();
        const std::size_t read = rig.Commands().size();
        rig.Session.KillReasons.resize(4);
        // The marks are made as 3 then 1, yet the checks and the DELE commands run in ascending
        // order.
        rig.Mark({3, 1});
        rig.Boxes.Expect(BoxAnswer::Yes);
        rig.Control.mnuDisconnect_Click();
        rig.Run();
        EXPECT_EQ(CommandsAfterRead(rig, read), c.afterRead);
        EXPECT_EQ(rig.Server.Removed, (std::set<int>{1, 3}));
        EXPECT_EQ(rig.View.Status, " Disconnected.  There were 3 messages for user alice (2 deleted)");
    }
}

// Cancel while the headers are being checked: nothing was deleted, and RSET
// undoes the marks as it does during the DELE commands.
TEST_F(Disconnect, CancelWhileCheckingTheHeadersSendsNoDele) {
    // The wait window closes while TOP 2 0 is being answered. RSET follows at once, message 3 is
    // never checked, and no DELE is sent.
    Read(3);
    rig.Mark({1, 2, 3});
    rig.Server.BeforeAnswer = [&](const std::string& command) {
        if (command == "TOP 2 0")
            rig.Deleting.Close();
        return true;
    };
    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Control.mnuDisconnect_Click();
    rig.Run();
    EXPECT_EQ(CommandsAfterRead(rig, readCommands), (Strings{"TOP 1 0", "TOP 2 0", "RSET"}));
    EXPECT_EQ(rig.Session.MarkedCount, 0);
    EXPECT_EQ(rig.Entry(3).DeletionState, Deletion::None);
    EXPECT_TRUE(rig.Session.Connected);
    EXPECT_FALSE(rig.Session.Busy);
}

} // namespace
} // namespace pelnor::test
