// The header block fetched again before a deletion ("?TOP"), compared with the
// one the scan read: the same block goes on to the deletion, any other ends the
// session as a protocol error.

#include "session/EngineTranscript.h"

#include <algorithm>
#include <ostream>

namespace pelnor::test {
namespace {

// Headers1 holds a folded To, so the comparison covers continuation lines as well. Headers2 is the
// block of a different message.
const std::vector<std::string> Headers1 = {"Received: from relay.example.org", "From: Ann <ann@example.org>",
                                           "To: joe@example.org,", "    kim@example.org", "Subject: First"};
const std::vector<std::string> Headers2 = {"From: bob@example.org", "Subject: Pills"};

// The constructor runs a scan with envelopes and sizes turned off, so only TOP n 0 is sent for
// each of the two messages, and the blocks read then are what later checks compare against. The
// hook calls and log lines of the scan are cleared, so each test sees only its own.
class HeaderCheck : public EngineTest {
protected:
    HeaderCheck() {
        Account().RetrieveEnvelopes = 0;
        Account().RetrieveSizes = 0;
        Run(Join({Login(),
                  {"S: +OK 2 300", "C: TOP 1 0"},
                  TopReply(Headers1),
                  {"C: TOP 2 0"},
                  TopReply(Headers2)}));
        hooks.Calls.clear();
        log.Session.clear();
    }
    // What connection control does before it deletes message 1.
    void CheckMessage1() { dialogue.CheckHeaderBlock(1, 0); }
};

// One parameter: the reply to the second TOP 1 0, and whether that reply counts as the same block.
struct CheckReply {
    const char* Name;
    std::vector<std::string> Reply;
    bool Same;
};

// Failure messages name the case rather than dumping its lines.
void PrintTo(const CheckReply& reply, std::ostream* out) {
    *out << reply.Name;
}

class CheckReplies : public HeaderCheck, public ::testing::WithParamInterface<CheckReply> {};

TEST_P(CheckReplies, TheSameBlockGoesOnAndAnyOtherEndsTheSession) {
    const CheckReply& c = GetParam();
    // Only a differing block shows a message box, and its answer is set before the check runs.
    if (!c.Same)
        boxes.Expect(BoxAnswer::Ok);
    CheckMessage1();
    Run(Join({{"C: TOP 1 0"}, TopReply(c.Reply)}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{c.Same ? "SameHeaders" : "OtherHeaders"});
    // The session stays connected only when the block is the same.
    EXPECT_EQ(state.Session.Connected, c.Same);
    if (c.Same) {
        EXPECT_TRUE(boxes.Shown.empty());
        return;
    }
    const std::string text =
        "Protocol Error: I said TOP 1 0 and the POP3 server responded with other headers "
        "than it gave for message 1 when the mailbox was read. Nothing has been deleted.";
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, text);
    EXPECT_EQ(boxes.Shown[0].Icon, BoxIcon::Critical);
    EXPECT_EQ(view.Status, " Forced disconnection after protocol error.  Nothing deleted");
    // The error text is logged at level 1 in the session log, and it goes to the kill log ahead of
    // the disconnection line.
    EXPECT_NE(std::find(log.Session.begin(), log.Session.end(), LogLine{1, text}), log.Session.end());
    EXPECT_EQ(log.Kill, (std::vector<std::string>{text, "Forced disconnected after protocol error"}));
}

// Swaps the first two lines, so the case has the same lines in another order, which must still
// count as a different block.
std::vector<std::string> Swapped(std::vector<std::string> lines) {
    std::swap(lines[0], lines[1]);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CheckReplies,
    ::testing::Values(
        CheckReply{"TheBlockTheScanRead", Headers1, true},
        CheckReply{"AnotherMessagesBlock", Headers2, false},
        CheckReply{"AHeaderTheListDoesNotShowChanged",
                   {"Received: from other.example.org", Headers1[1], Headers1[2], Headers1[3], Headers1[4]},
                   false},
        CheckReply{"ALineMore",
                   {Headers1[0], Headers1[1], Headers1[2], Headers1[3], Headers1[4], "X-Spam: yes"},
                   false},
        CheckReply{"ALineFewer", {Headers1.begin(), Headers1.end() - 1}, false},
        CheckReply{"TheSameLinesInAnotherOrder", Swapped(Headers1), false},
        CheckReply{"AnEmptyBlock", {}, false}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// A -ERR reply to the check is not a mismatch: neither hook is called, and the usual protocol
// error is shown. Here 20 is the length of "-ERR no such message".
TEST_F(HeaderCheck, AnErrorReplyIsAPlainProtocolError) {
    boxes.Expect(BoxAnswer::Ok);
    CheckMessage1();
    Run({"C: TOP 1 0", "S: -ERR no such message"});
    EXPECT_TRUE(hooks.Calls.empty());
    EXPECT_FALSE(state.Session.Connected);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text,
              "Protocol Error: (20). I said TOP 1 0 and the POP3 server responded: -ERR no such message");
    EXPECT_EQ(view.Status, " Forced disconnection after protocol error");
}

// A later Retrieve Headers pass replaces the block each message is checked against.
TEST_F(HeaderCheck, ALaterHeaderPassGivesTheBlockToCompareWith) {
    // StartHeaderPass reads Headers2 for both messages, so the check of message 1 then finds
    // Headers2 to be the same block.
    dialogue.StartHeaderPass();
    Run(Join({{"C: TOP 1 0"}, TopReply(Headers2), {"C: TOP 2 0"}, TopReply(Headers2)}));
    hooks.Calls.clear();
    CheckMessage1();
    Run(Join({{"C: TOP 1 0"}, TopReply(Headers2)}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"SameHeaders"});
}

} // namespace
} // namespace pelnor::test
