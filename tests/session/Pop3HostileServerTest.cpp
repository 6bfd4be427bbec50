// Servers that break the lock-step or claim what cannot be: the session ends as a
// protocol error, memory follows what was read, and the program goes on.

#include "session/EngineTranscript.h"

#include <limits>

namespace pelnor::test {
namespace {

class Hostile : public EngineTest {
protected:
    // Lines that came in when the socket had made `writesBefore` writes.
    void Deliver(const Script& lines, std::uint64_t writesBefore) {
        for (const std::string& line : lines)
            engine.dsSocket_Receive(line.substr(3) + "\r\n", writesBefore);
    }
    void ExpectProtocolError(const std::string& text) {
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Text, text);
        EXPECT_EQ(boxes.Shown[0].Icon, BoxIcon::Critical);
        const auto texts = log.SessionTexts(1);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2], text);
        EXPECT_EQ(texts.back(), "Forced disconnection from after protocol error");
        EXPECT_EQ(log.Kill.back(), "Forced disconnected after protocol error");
        EXPECT_EQ(view.Status, " Forced disconnection after protocol error");
        EXPECT_FALSE(state.Session.Connected);
        EXPECT_TRUE(state.Session.SessionFailed);
        EXPECT_EQ(state.Session.ConnectionAccount, 0);
        EXPECT_EQ(socket.CloseCalls, 1);
        EXPECT_EQ(socket.WatchedSeconds, 0);
    }
};

const Script ThreeMessages = Join({Login(), {"S: +OK 3 300", "C: TOP 1 0"}});

// A reply sent twice would put every later reply on the wrong message; the
// copy is recognised by having come in before the command it would answer.
TEST_F(Hostile, AReplyThatCameInBeforeItsCommandEndsTheSession) {
    boxes.Expect(BoxAnswer::Ok);
    Run(ThreeMessages);
    const Script top1 = TopReply({"From: ann@example.org", "Subject: one"});
    const std::uint64_t beforeTop2 = socket.WritesMade(); // both copies were read before TOP 2 went out
    Deliver(top1, beforeTop2);
    EXPECT_EQ(socket.Commands().back(), "TOP 2 0");
    Deliver(top1, beforeTop2); // the copy
    ExpectProtocolError("Protocol Error: (3). I said TOP 2 0 and the POP3 server responded: +OK");
    EXPECT_EQ(socket.Commands().back(), "TOP 2 0"); // nothing more was sent
    EXPECT_EQ(state.EntryOf(1, 2), nullptr);        // message 2 never got message 1's headers
    EXPECT_EQ(Entry(1).Subject, "one");
}

struct UnaskedCase {
    const char* Name;
    Script Before;    // the dialogue up to the moment the line is delivered
    std::string Line; // then this line ...
    bool ReadEarly;   // ... read before the last command went out, or after it
    std::string LastCommand;
};

void PrintTo(const UnaskedCase& c, std::ostream* out) {
    *out << c.Name;
}

class UnaskedLine : public Hostile, public ::testing::WithParamInterface<UnaskedCase> {};

TEST_P(UnaskedLine, EndsTheSession) {
    const UnaskedCase& c = GetParam();
    boxes.Expect(BoxAnswer::Ok);
    Run(c.Before);
    const std::uint64_t writes = socket.WritesMade();
    engine.dsSocket_Receive(c.Line + "\r\n", c.ReadEarly ? writes - 1 : writes);
    ExpectProtocolError("Protocol Error: (" + std::to_string(c.Line.size()) + "). I said " + c.LastCommand +
                        " and the POP3 server responded: " + c.Line);
}

const Script ScanDone =
    Join({Login(), {"S: +OK 1 100", "C: TOP 1 0"}, TopReply({"Subject: s"}), {"C: LIST"}, ListReply({100})});

INSTANTIATE_TEST_SUITE_P(
    Cases, UnaskedLine,
    ::testing::Values(
        UnaskedCase{"GreetingSentTwice", {"S: +OK hi", "C: USER joe"}, "+OK hi", true, "USER joe"},
        UnaskedCase{"StatusAfterTheLastReply", ScanDone, "+OK more", false, "LIST"},
        UnaskedCase{"DataAfterTheLastReply", ScanDone, "1 100", false, "LIST"}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(Hostile, AfterADisplayTheConnectionIsIdleAndAStrayOkIsAnError) {
    boxes.Expect(BoxAnswer::Ok);
    state.ListOf(1).MessageCount = 1;
    state.Store.Grow(1);
    state.Session.SelectedMessage = 1;
    engine.SendPOP3Command(ReplyKind::HeadersDisplay, "TOP 1 0");
    Run(Join({{"C: TOP 1 0"}, TopReply({"Subject: shown"}), {"S: +OK"}}));
    ASSERT_EQ(display.Shown.size(), 1u);
    ExpectProtocolError("Protocol Error: (3). I said TOP 1 0 and the POP3 server responded: +OK");
}

TEST_F(Hostile, ALineTooLongToHoldEndsTheSessionWithItsStartShown) {
    boxes.Expect(BoxAnswer::Ok);
    Run(Join({ThreeMessages, {"S: +OK"}}));
    engine.dsSocket_LineTooLong("xxxx", MaxLineLength + 1);
    ExpectProtocolError("Protocol Error: (1048577). I said TOP 1 0 and the POP3 server responded: xxxx");
    engine.dsSocket_LineTooLong("late", MaxLineLength + 1); // the session is over: ignored
    EXPECT_EQ(boxes.Shown.size(), 1u);
}

// Counts a server claims: what cannot be held ends the session, never the
// program (the strict fatal reporter fails the test on a fatal report), and
// what can be held costs memory only as messages are read.
struct CountCase {
    const char* Name;
    int SlotsBefore; // slots other runs hold already
    std::string Stat;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.Name;
}

class AbsurdCount : public Hostile, public ::testing::WithParamInterface<CountCase> {};

TEST_P(AbsurdCount, EndsTheSessionNotTheProgram) {
    const CountCase& c = GetParam();
    boxes.Expect(BoxAnswer::Ok);
    state.Store.Grow(c.SlotsBefore);
    state.ListOf(1).FirstSlot = state.Store.TotalSlots() + 1;
    Run(Login());
    Run({"S: " + c.Stat});
    ExpectProtocolError("Protocol Error: (" + std::to_string(c.Stat.size()) +
                        "). I said STAT and the POP3 server responded: " + c.Stat);
    EXPECT_EQ(state.Store.TotalSlots(), c.SlotsBefore);
    EXPECT_EQ(state.Store.StoredSlots(), static_cast<std::size_t>(c.SlotsBefore));
    EXPECT_EQ(state.ListOf(1).MessageCount, 0);
    EXPECT_EQ(view.TabPictures[1], TabPicture::EndedEmpty);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbsurdCount,
                         ::testing::Values(CountCase{"CountPastTheLargestInt", 0, "+OK 2147483648 100"},
                                           CountCase{"SizePastAnyNumber", 0, "+OK 5 99999999999999999999"},
                                           CountCase{"MoreSlotsThanAreLeft", 5, "+OK 2147483645 100"}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(Hostile, AHugeClaimCostsNothingUntilMessagesAreRead) {
    boxes.Expect(BoxAnswer::Ok);
    Run(Join({Login(), {"S: +OK 10000000 100", "C: TOP 1 0"}}));
    EXPECT_EQ(state.ListOf(1).MessageCount, 10000000);
    EXPECT_EQ(state.Store.TotalSlots(), 10000000); // numbers claimed ...
    EXPECT_EQ(state.Store.StoredSlots(), 0u);      // ... but nothing stored before the first reply
    EXPECT_LE(state.Session.KillReasons.size(), 1u);
    Run(Join({TopReply({"Subject: the only one"}), {"C: TOP 2 0", "S: -ERR no such message"}}));
    EXPECT_EQ(state.Store.StoredSlots(), 1u);
    EXPECT_EQ(state.StoredCount(1), 1);
    EXPECT_EQ(Entry(1).Subject, "the only one");
    EXPECT_EQ(grid.MessageRows(), 1);
    EXPECT_FALSE(state.Session.Connected);
}

TEST_F(Hostile, ASizeNoNumberCanHoldEndsTheSession) {
    boxes.Expect(BoxAnswer::Ok);
    Account().RetrieveHeaders = 0;
    Run(Join({Login(), {"S: +OK 1 100", "C: LIST", "S: +OK"}}));
    Run({"S: 1 99999999999999999999"});
    ExpectProtocolError(
        "Protocol Error: (22). I said LIST and the POP3 server responded: 1 99999999999999999999");
}

// An error reply to QUIT ends the session as a protocol error; the account's work
// was done, so a command-line run goes on (connection control is told).
TEST_F(Hostile, AnErrorToQuitIsAProtocolErrorAndTheRunGoesOn) {
    state.Session.AutoMode = true;
    dialogue.Quit();
    Run({"C: QUIT", "S: -ERR cannot update"});
    EXPECT_EQ(log.SessionTexts(1).front(),
              "Protocol Error: (18). I said QUIT and the POP3 server responded: -ERR cannot update");
    EXPECT_EQ(view.Status, " Forced disconnection after protocol error");
    EXPECT_FALSE(state.Session.Connected);
    EXPECT_FALSE(state.Session.Quitting);
    EXPECT_TRUE(state.Session.SessionFailed);
    EXPECT_TRUE(state.Session.AutoMode);
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"GoOnAfterFailedSession"});
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(Hostile, AnErrorToDeleStopsTheRunAtThisAccount) {
    state.Session.AutoMode = true;
    engine.SendPOP3Command(ReplyKind::Dele, "DELE 1");
    Run({"C: DELE 1", "S: -ERR locked"});
    EXPECT_FALSE(state.Session.Connected);
    EXPECT_FALSE(state.Session.AutoMode);
    EXPECT_TRUE(hooks.Calls.empty());
}

// The time limit runs exactly while a reply is awaited.
TEST_F(Hostile, TheReplyTimeLimitRunsWhileAReplyIsAwaited) {
    state.Options.ReplyTimeout = 7;
    Run({"S: +OK hi", "C: USER joe"});
    EXPECT_EQ(socket.WatchedSeconds, 7);
    Run(Join({{"S: +OK", "C: PASS secret", "S: +OK", "C: STAT", "S: +OK 1 100", "C: TOP 1 0", "S: +OK"}}));
    EXPECT_EQ(socket.WatchedSeconds, 7); // the rest of the reply is awaited
    // Each whole line starts the count again: the transport does not restart it for
    // bytes, so a reply dripped a byte at a time still runs out of time.
    std::vector<int> asked = socket.WatchRequests;
    Run({"S: Subject: s"});
    asked.push_back(7);
    EXPECT_EQ(socket.WatchRequests, asked);
    Run(Join({{"S: .", "C: LIST"}, ListReply({100})}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    EXPECT_EQ(socket.WatchedSeconds, 0); // idle: nothing to wait for

    state.Options.ReplyTimeout = 0; // no limit
    engine.SendPOP3Command(ReplyKind::None, "NOOP");
    EXPECT_EQ(socket.WatchedSeconds, 0);
}

} // namespace
} // namespace pelnor::test
