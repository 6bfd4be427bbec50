// The dialogue engine over the Qt transport against a scripted server that
// misbehaves: a reply sent twice, a line that never ends, absurd counts, header
// values without end, silence. The session ends cleanly and memory stays bounded.
#include "integration/EngineHarness.h"
#include "session/HeaderRules.h"
#include "support/QtWait.h"
#include "support/ScriptedPop3Server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pelnor::test {
namespace {

// Each message has From, To and Subject numbered k and no Date, so its entry's Subject reads
// "Message k".
std::string Message(int k) {
    return "From: sender" + std::to_string(k) + "@example.org\r\nTo: bob@example.net\r\nSubject: Message " +
           std::to_string(k) + "\r\n\r\nBody " + std::to_string(k) + ".\r\n";
}

class HostileServer : public ::testing::Test {
protected:
    void SetUp() override {
        server.AddUser("bob", "pw");
        for (int k = 1; k <= 3; ++k)
            server.AddMessage({Message(k), "", ""});
        h.Account().Login = "bob";
        h.Account().Password = "pw";
    }
    // Connects, lets the session run to its end and checks that it ended as a protocol error.
    void RunToProtocolError(const std::string& lastCommand) {
        // The protocol error shows exactly one box, which the scripted boxes answer with Ok.
        h.Boxes.Expect(BoxAnswer::Ok);
        ASSERT_EQ(h.Connect(server.Port()), ConnectResult::Connected);
        ASSERT_TRUE(h.WaitForEnd());
        // Finished stays 0 because a failed session never reaches the end of a pass.
        EXPECT_EQ(h.Finished, 0);
        EXPECT_FALSE(h.State.Session.Connected);
        EXPECT_TRUE(h.State.Session.SessionFailed);
        ASSERT_EQ(h.Boxes.Shown.size(), 1u);
        shown = h.Boxes.Shown[0].Text;
        EXPECT_EQ(shown.rfind("Protocol Error: (", 0), 0u) << shown;
        EXPECT_NE(shown.find("). I said " + lastCommand + " and the POP3 server responded: "),
                  std::string::npos)
            << shown;
        EXPECT_TRUE(h.Logged(shown));
        EXPECT_TRUE(h.Logged("Forced disconnection from after protocol error"));
    }

    ScriptedPop3Server server;
    EngineHarness h;
    std::string shown;
};

TEST_F(HostileServer, AReplySentTwiceEndsTheSessionBeforeItLandsOnTheNextMessage) {
    // Repeating the reply to TOP 1 puts a +OK on the line while TOP 2 0 is outstanding; the
    // session must end there instead of filing message 1's headers as message 2's.
    server.RepeatReplyTo = "TOP 1";
    RunToProtocolError("TOP 2 0");
    EXPECT_EQ(shown, "Protocol Error: (3). I said TOP 2 0 and the POP3 server responded: +OK");
    // TOP 2 was the last command; the close that followed at once may even have kept it from leaving.
    EXPECT_EQ(h.LoggedCommands(),
              (std::vector<std::string>{"USER bob", "PASS ********", "STAT", "TOP 1 0", "TOP 2 0"}));
    // At most the five commands reach the server; nothing is sent after TOP 2 0.
    EXPECT_LE(server.Received.size(), 5u);
    EXPECT_EQ(h.Entry(1).Subject, "Message 1");
    EXPECT_EQ(h.State.EntryOf(EngineHarness::Tab, 2), nullptr); // never given message 1's headers
}

TEST_F(HostileServer, ALineThatNeverEndsIsCutAtTheBound) {
    // The server answers TOP 2 with a line that never ends, up to EndlessLimit bytes.
    server.EndlessLineOn = "TOP 2";
    std::size_t mostHeld = 0;
    h.Boxes.Expect(BoxAnswer::Ok);
    ASSERT_EQ(h.Connect(server.Port()), ConnectResult::Connected);
    ASSERT_TRUE(WaitUntil([&] {
        // Sampled on each pass of the wait, so mostHeld is the largest partial line the transport
        // kept at any poll.
        mostHeld = std::max(mostHeld, h.Transport.HeldPartialLine());
        return !h.State.Session.Connected;
    }));
    EXPECT_LE(mostHeld, MaxLineLength);
    EXPECT_EQ(h.Transport.HeldPartialLine(), 0u);
    ASSERT_EQ(h.Boxes.Shown.size(), 1u);
    const std::string text = h.Boxes.Shown[0].Text;
    const std::string said = "I said TOP 2 0 and the POP3 server responded: " +
                             std::string(QtSocketTransport::LineTooLongStart, 'x');
    EXPECT_EQ(text.rfind("Protocol Error: (", 0), 0u) << text.substr(0, 80);
    // Characters from 17 on follow "Protocol Error: (", so stoull reads the counted length and
    // stops at the ")"; it must exceed the bound.
    EXPECT_GT(std::stoull(text.substr(17)), MaxLineLength);
    // The reply shown ends with only the first LineTooLongStart characters of the line.
    EXPECT_EQ(text.substr(text.size() - said.size()), said);
    EXPECT_LT(server.EndlessSent, server.EndlessLimit); // the program hung up; it did not read on
}

TEST_F(HostileServer, ClaimedCountsCostOnlyWhatIsRead) {
    // Each case gives the STAT reply to send, the command the error should name, and how many
    // entries are stored.
    const struct {
        const char* Name;
        std::string Stat;
        std::string LastCommand;
        std::size_t Stored;
    } cases[] = {
        {"a count no int holds", "+OK 2147483648 100", "STAT", 0},
        {"ten million messages, three there", "+OK 10000000 100", "TOP 4 0", 3},
    };
    // 2147483648 is one past the largest 32-bit int, so STAT itself is the error and nothing is
    // stored; ten million fits, so the scan reads messages 1 to 3 and fails on TOP 4 0 with three
    // entries stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedPop3Server liar;
        liar.AddUser("bob", "pw");
        for (int k = 1; k <= 3; ++k)
            liar.AddMessage({Message(k), "", ""});
        liar.StatAnswer = c.Stat;
        EngineHarness run;
        run.Account().Login = "bob";
        run.Account().Password = "pw";
        run.Boxes.Expect(BoxAnswer::Ok);
        ASSERT_EQ(run.Connect(liar.Port()), ConnectResult::Connected);
        ASSERT_TRUE(run.WaitForEnd());
        ASSERT_EQ(run.Boxes.Shown.size(), 1u);
        EXPECT_NE(run.Boxes.Shown[0].Text.find("I said " + c.LastCommand + " and"), std::string::npos)
            << run.Boxes.Shown[0].Text;
        // Storage and grid rows follow the messages actually read, not the count claimed.
        EXPECT_EQ(run.State.Store.StoredSlots(), c.Stored);
        EXPECT_LE(run.State.Session.KillReasons.size(), 1u);
        EXPECT_EQ(run.Grid.MessageRows(), static_cast<int>(c.Stored));
    }
}

TEST_F(HostileServer, HeaderValuesWithoutEndAreStoredToTheBound) {
    // A To header folded over 30002 lines; with the 900000-character Subject below, both values go
    // far past MaxHeaderValue.
    std::string to = "To: first@example.org,\r\n";
    for (int i = 0; i < 30000; ++i)
        to += "    someone" + std::to_string(i) + "@example.org,\r\n";
    to += "    last@example.org\r\n";
    ScriptedPop3Server big;
    big.AddUser("bob", "pw");
    big.AddMessage({"From: a@example.org\r\n" + to + "Subject: " + std::string(900000, 's') +
                        "\r\nCc: c@example.org\r\n\r\nbody\r\n",
                    "", ""});
    big.AddMessage({Message(2), "", ""});
    // Subject and To are shown, so the grid's Subject column is filled and can be checked too.
    h.Account().ShowSubject = true;
    h.Account().ShowTo = true;
    ASSERT_EQ(h.Connect(big.Port()), ConnectResult::Connected);
    // Generous: 30000 header lines take long in the sanitizer build on a busy machine.
    ASSERT_TRUE(h.WaitForEnd(90000));
    EXPECT_EQ(h.Finished, 1);
    // Both long values are cut to MaxHeaderValue characters; the To keeps its start, each folded
    // line joined after a single space.
    EXPECT_EQ(h.Entry(1).Subject, std::string(MaxHeaderValue, 's'));
    EXPECT_EQ(h.Entry(1).To.size(), MaxHeaderValue);
    EXPECT_EQ(h.Entry(1).To.rfind("first@example.org, someone0@example.org,", 0), 0u);
    EXPECT_EQ(h.Entry(1).Cc, "c@example.org"); // the joining stopped where the list ended
    // Message 2 is read normally after the large one.
    EXPECT_EQ(h.Entry(2).Subject, "Message 2");
    EXPECT_EQ(h.Grid.At(1).Texts[GridColumn::Subject].size(), MaxHeaderValue);
    // No box: over-long values are cut, not treated as an error.
    EXPECT_TRUE(h.Boxes.Shown.empty());
}

TEST_F(HostileServer, SilenceWhileAReplyIsAwaitedRaisesTheTimeOut) {
    // The server stays silent once TOP 2 arrives, and the reply limit is set to 1 so the 10000 ms
    // wait leaves room.
    server.SilentOn = "TOP 2";
    h.State.Options.ReplyTimeout = 1;
    ASSERT_EQ(h.Connect(server.Port()), ConnectResult::Connected);
    ASSERT_TRUE(WaitUntil([&] { return h.Timeouts > 0; }, 10000));
    // Exactly one time-out; the harness only counts it and does not end the session.
    EXPECT_EQ(h.Timeouts, 1);
    EXPECT_EQ(server.Received.back(), "TOP 2 0");
    EXPECT_EQ(h.Entry(1).Subject, "Message 1");
}

} // namespace
} // namespace pelnor::test
