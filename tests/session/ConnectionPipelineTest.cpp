// The deletion at disconnection while pipelining: DELE commands go out in a
// window, QUIT only once every DELE is answered; Cancel stops the DELEs and
// undoes them with RSET; an error reply ends the session with nothing deleted.

#include "session/ConnectionDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

// Wraps a SessionRig whose server lists PIPELINING and whose account 1 supports it. Read leaves a
// connected mailbox. CommandsAfterRead and DeliverOne let a test step through the disconnection
// one server line at a time. It serves as the fixture base below and is also built on its own
// inside the first test's loop.
struct PipelinedRig {
    PipelinedRig() {
        rig.Server.Capabilities = {"TOP", "PIPELINING"};
        rig.State.AccountOf(1).SupportsPipelining = true;
    }
    // Connects and reads `messages` messages, then checks that the session is pipelining and that
    // LIST was the last command of the read. Whatever the test does next is then measured from
    // this point.
    void Read(int messages) {
        rig.AddMessages(messages);
        rig.ConnectAndRead();
        ASSERT_TRUE(rig.Session.Pipelining);
        ASSERT_EQ(rig.Commands().back(), "LIST");
        // Counting the commands sent so far lets CommandsAfterRead skip the read's commands.
        readCommands = rig.Commands().size();
        rig.Log.Kill.clear();
        // One more than the message count, so KillReasons can be indexed by message number
        // 1..messages; index 0 is unused.
        rig.Session.KillReasons.resize(static_cast<std::size_t>(messages) + 1);
        // Clearing the kill log and transcript here keeps only the disconnection's lines for the
        // checks.
        rig.Server.Transcript.clear();
    }
    // The commands sent after Read. For example, after reading 5 messages and marking three, these
    // are the TOP and DELE commands and the QUIT of the disconnection.
    Strings CommandsAfterRead() const {
        const Strings all = rig.Commands();
        return Strings(all.begin() + static_cast<std::ptrdiff_t>(readCommands), all.end());
    }
    // Delivers one line the server has sent.
    void DeliverOne() {
        // Pending must not be empty. The line taken is the oldest one the scripted server queued.
        const std::string line = rig.Server.Pending.front();
        rig.Server.Pending.pop_front();
        // Queue appends CR LF, so the last two characters are cut for the transcript entry.
        rig.Server.Transcript.push_back("S: " + line.substr(0, line.size() - 2));
        rig.SocketEvents.OnReceive(line, rig.Socket.WritesMade());
    }

    SessionRig rig;
    std::size_t readCommands = 0;
};

// Protected inheritance lets the TEST_F bodies use rig, Read and DeliverOne directly.
class PipelinedDeletion : public ::testing::Test, protected PipelinedRig {};

TEST_F(PipelinedDeletion, TheDeleCommandsGoOutTogetherAndQuitFollowsTheirReplies) {
    // Each pass builds its own PipelinedRig t, apart from the fixture's rig, so the two runs share
    // no state.
    for (const bool repliesWhileSending : {false, true}) {
        SCOPED_TRACE(repliesWhileSending ? "replies read while a DELE waits for room to go out"
                                         : "replies after");
        PipelinedRig t;
        SessionRig& r = t.rig;
        t.Read(5);
        r.Mark({5, 2, 4});
        r.Session.KillReasons[4] = "reason 4";
        r.Boxes.Expect(BoxAnswer::Yes);
        if (repliesWhileSending) {
            // After the three header checks, DELE 4 is refused for lack of room; while it waits,
            // DELE 2 is answered.
            r.Socket.SendResults = {SendResult{}, SendResult{}, SendResult{}, SendResult{},
                                    SendResult{SocketWouldBlock, "full"}};
            // Stands in for the message loop while a send is blocked. It delivers every line the
            // server has queued, then reports room on the socket so the waiting DELE can go out.
            r.Events.OnDoEvents = [&] {
                while (!r.Server.Pending.empty())
                    t.DeliverOne();
                r.SocketEvents.OnReadyToSend();
            };
        }
        r.Control.mnuDisconnect_Click();
        r.Run();

        // Only the client's lines, with "C: " stripped. This is the order the server received the
        // commands, whenever their replies were read.
        Strings received;
        for (const std::string& line : r.Server.Transcript)
            if (line.rfind("C: ", 0) == 0)
                received.push_back(line.substr(3));
        EXPECT_EQ(received, (Strings{"TOP 2 0", "TOP 4 0", "TOP 5 0", "DELE 2", "DELE 4", "DELE 5", "QUIT"}));
        if (!repliesWhileSending) {
            // The header checks go one at a time even while pipelining.
            const auto firstDele =
                std::find(r.Server.Transcript.begin(), r.Server.Transcript.end(), "C: DELE 2");
            // One "." terminator per TOP reply, three in all, comes before the first DELE.
            EXPECT_EQ(std::count(r.Server.Transcript.begin(), firstDele, "S: ."), 3);
            // The second TOP is not sent until the first one's +OK has arrived.
            EXPECT_EQ(Strings(r.Server.Transcript.begin(), r.Server.Transcript.begin() + 2),
                      (Strings{"C: TOP 2 0", "S: +OK"}));
            // The three DELEs go out back to back and their replies follow; QUIT is sent only
            // after the third reply.
            EXPECT_EQ(Strings(firstDele, r.Server.Transcript.end()),
                      (Strings{"C: DELE 2", "C: DELE 4", "C: DELE 5", "S: +OK message deleted",
                               "S: +OK message deleted", "S: +OK message deleted", "C: QUIT", "S: +OK bye"}));
        }
        EXPECT_EQ(r.Server.Removed, (std::set<int>{2, 4, 5}));
        // Exactly one box is shown, and every scripted answer is used up.
        EXPECT_TRUE(r.Boxes.Shown.size() == 1u && r.Boxes.Answers.empty());
        EXPECT_FALSE(r.Deleting.Shown);
        EXPECT_FALSE(r.Session.Busy);
        EXPECT_EQ(r.StartMailerCalls, 1);
        EXPECT_EQ(r.View.Status, " Disconnected.  There were 5 messages for user alice (3 deleted)");
        const Strings texts = r.Log.SessionTexts(1);
        for (const char* text : {"Deleting message 2", "Deleting message 4", "Deleting message 5"})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
        // One kill line is written per deleted message, and message 4's line carries the reason
        // set for it above.
        EXPECT_EQ(std::count_if(r.Log.Kill.begin(), r.Log.Kill.end(),
                                [](const std::string& line) {
                                    return line.find("has been killed") != std::string::npos;
                                }),
                  3);
        EXPECT_NE(std::find(r.Log.Kill.begin(), r.Log.Kill.end(), "Message 4 has been killed: reason 4"),
                  r.Log.Kill.end());
    }
}

TEST_F(PipelinedDeletion, CancelStopsTheDeleCommandsAndRsetFollowsTheLastReply) {
    Read(60);
    std::vector<int> all;
    for (int k = 1; k <= 60; ++k)
        all.push_back(k);
    // Marks every entry directly, setting its state, mark, count and reason, rather than through
    // Mark.
    for (int k : all) {
        MessageEntry& entry = *rig.State.EntryOf(1, k);
        entry.DeletionState = Deletion::ToBeDeleted;
        entry.DeletionMark = 1;
        ++rig.Session.MarkedCount;
        rig.Session.KillReasons[static_cast<std::size_t>(k)] = "reason";
    }
    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Control.mnuDisconnect_Click();
    // The header checks, one at a time.
    while (rig.Commands().back().rfind("DELE", 0) != 0)
        DeliverOne();
    EXPECT_EQ(CommandsAfterRead().size(), 60u + 50u); // the window
    DeliverOne();
    EXPECT_EQ(CommandsAfterRead().back(), "DELE 51"); // one answered, one more out
    rig.Deleting.Close();                             // the user presses Cancel
    rig.Run();

    Strings expected;
    for (int k = 1; k <= 60; ++k)
        expected.push_back("TOP " + std::to_string(k) + " 0");
    // No DELE is sent after Cancel, so only DELE 1 to 51 appear, followed by RSET.
    for (int k = 1; k <= 51; ++k)
        expected.push_back("DELE " + std::to_string(k));
    expected.push_back("RSET");
    EXPECT_EQ(CommandsAfterRead(), expected);
    // RSET went out only once every DELE sent had its reply.
    const auto rset = std::find(rig.Server.Transcript.begin(), rig.Server.Transcript.end(), "C: RSET");
    EXPECT_EQ(std::count(rig.Server.Transcript.begin(), rset, "S: +OK message deleted"), 51);
    // RSET makes the server forget every DELE, so nothing is pending removal.
    EXPECT_TRUE(rig.Server.PendingDeletes.empty());
    EXPECT_EQ(rig.Session.MarkedCount, 0);
    // Samples the first and last DELE sent, the first one never sent, and the last message. All
    // four have their mark and picture cleared.
    for (int k : {1, 51, 52, 60}) {
        EXPECT_EQ(rig.Entry(k).DeletionMark, 0) << k;
        EXPECT_EQ(rig.Grid.At(k).Pictures[GridColumn::Deletion], Picture::NotMarked) << k;
    }
    EXPECT_NE(std::find(rig.Log.Session.begin(), rig.Log.Session.end(),
                        LogLine{2, "All messages have been undeleted"}),
              rig.Log.Session.end());
    // Cancel keeps the session connected and idle, and the mailer is not started.
    EXPECT_TRUE(rig.Session.Connected);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_EQ(rig.StartMailerCalls, 0);

    // Disconnecting again deletes nothing.
    rig.Control.mnuDisconnect_Click();
    rig.Run();
    EXPECT_EQ(rig.Commands().back(), "QUIT");
    // The marks were cleared, so this disconnection sends no DELE and the QUIT removes nothing.
    EXPECT_TRUE(rig.Server.Removed.empty());
}

TEST_F(PipelinedDeletion, AnErrorReplyToADeleEndsTheSessionAndNothingIsDeleted) {
    Read(5);
    rig.Mark({1, 2, 3, 4, 5});
    rig.Server.Refuse = "DELE 3";
    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Control.mnuDisconnect_Click();
    rig.Run(); // the replies to DELE 4 and 5 come in after the error and are dropped

    // All five DELEs were already out, within the window, before the error reply to DELE 3
    // arrived.
    EXPECT_EQ(CommandsAfterRead(), (Strings{"TOP 1 0", "TOP 2 0", "TOP 3 0", "TOP 4 0", "TOP 5 0", "DELE 1",
                                            "DELE 2", "DELE 3", "DELE 4", "DELE 5"}));
    EXPECT_TRUE(rig.Server.Removed.empty()); // no QUIT
    ASSERT_EQ(rig.Boxes.Shown.size(), 2u);
    // The second box, after the Yes confirmation, quotes the refused command and the server's
    // reply.
    EXPECT_EQ(rig.Boxes.Shown[1].Text,
              "Protocol Error: (20). I said DELE 3 and the POP3 server responded: -ERR no such message");
    EXPECT_EQ(rig.View.Status, " Forced disconnection after protocol error");
    EXPECT_FALSE(rig.Session.Connected);
    // The commands still awaiting replies are discarded with the session.
    EXPECT_TRUE(rig.Session.CommandsAhead.empty());
    EXPECT_EQ(rig.StartMailerCalls, 0);
    // No message is logged as killed, since nothing was deleted.
    for (const std::string& line : rig.Log.Kill)
        EXPECT_EQ(line.find("has been killed"), std::string::npos) << line;
    // The server still delivered the later DELE replies after the error.
    EXPECT_EQ(rig.Server.Transcript.back(), "S: +OK message deleted");
}

} // namespace
} // namespace pelnor::test
