// Pipelined scans: CAPA after the log-in, the scan's commands sent ahead in a
// window, and every reply handled as lock-step handles it, in order.

#include "session/EngineTranscript.h"

#include <algorithm>

namespace pelnor::test {
namespace {

// Builds a pipelining account's log-in: greeting, USER, PASS, then CAPA before STAT, with the
// given CAPA reply in between. The script ends with STAT sent but not yet answered, so callers go
// on with the STAT reply. Whether the scan that follows pipelines depends on that CAPA reply.
Script PipelinedLogin(const Script& capaReply) {
    return Join({{"S: +OK POP3 server ready", "C: USER joe", "S: +OK joe", "C: PASS secret",
                  "S: +OK logged in", "C: CAPA"},
                 capaReply,
                 {"C: STAT"}});
}

// A multi-line CAPA reply that names PIPELINING and ends with the lone dot; Mailbox answers CAPA
// with these same lines.
const Script Capabilities = {"S: +OK Capability list follows", "S: TOP", "S: UIDL", "S: PIPELINING", "S: ."};

class Pipelined : public EngineTest {
protected:
    // Setting the account flag is what makes the log-in send CAPA; the lock-step test below shows
    // the flag alone does not turn pipelining on.
    Pipelined() { Account().SupportsPipelining = true; }
};

TEST_F(Pipelined, TheScanSendsItsCommandsAheadAndTakesTheRepliesInOrder) {
    // After STAT claims three messages, TOP 1, 2, 3 and LIST all go out before any reply is read;
    // the replies then arrive in that same order.
    Run(Join({PipelinedLogin(Capabilities),
              {"S: +OK 3 300", "C: TOP 1 0", "C: TOP 2 0", "C: TOP 3 0", "C: LIST"},
              TopReply({"From: ann@example.org", "Subject: one"}),
              TopReply({"From: bob@example.org", "Subject: two"}),
              TopReply({"From: cid@example.org", "Subject: three"}),
              ListReply({100, 200, 300})}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Entry(k).Subject, (std::vector<std::string>{"one", "two", "three"}[k - 1]));
        // Sizes come from the LIST reply in message order, e.g. k = 2 gives 200 both in the entry
        // and as the Size cell text of grid row 2 (rows are numbered from 1, like messages).
        EXPECT_EQ(Entry(k).Size, 100 * k);
        EXPECT_EQ(grid.Rows[static_cast<std::size_t>(k)].Texts.at(GridColumn::Size), std::to_string(100 * k));
    }
    // Every command and every reply is logged; the commands simply come first.
    const auto texts = log.SessionTexts(3);
    // Yields the first occurrence of a text, so comparing two results compares positions in the
    // log: LIST logged before the first header line means each command is logged when it is sent,
    // ahead of the replies.
    const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text); };
    EXPECT_LT(at("C: LIST"), at("S: From: ann@example.org"));
    // One terminator for each multi-line reply, so no reply's end was lost or counted twice.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "S: ."), 5); // CAPA, three TOP, LIST
    // Once the last reply is handled, nothing is awaited and no sent command is left waiting for
    // its reply.
    EXPECT_FALSE(state.Session.ReplyAwaited);
    EXPECT_TRUE(state.Session.CommandsAhead.empty());
}

// A small mailbox that answers every command sent, for comparing whole scans.
struct Mailbox {
    // Number of messages; STAT claims this many with a fixed total size of 9999.
    int Count;
    // Matches by prefix: rfind(x, 0) == 0 only when the command starts with x. Any command it does
    // not know gets a single error line.
    Script Reply(const std::string& command) const {
        // stoi stops at the next blank, so for "TOP 7 0" number(4) gives 7.
        const auto number = [&](std::size_t from) { return std::stoi(command.substr(from)); };
        if (command == "CAPA")
            return Capabilities;
        if (command.rfind("USER", 0) == 0 || command.rfind("PASS", 0) == 0)
            return {"S: +OK"};
        if (command == "STAT")
            return {"S: +OK " + std::to_string(Count) + " 9999"};
        if (command.rfind("TOP ", 0) == 0) {
            const std::string k = std::to_string(number(4));
            // For message 7 the headers carry "Tue, 7 Sep 1997", sender7, and a To folded onto a
            // second line, so the comparison covers dates and unfolding.
            return TopReply({"Date: Tue, " + k + " Sep 1997 10:11:12 +0200",
                             "From: sender" + k + "@example.org", "To: joe@example.org,",
                             "    kim" + k + "@example.org", "Subject: message " + k});
        }
        if (command.rfind("*ENV ", 0) == 0) {
            // "*ENV 12" starts its number after five characters, giving 12.
            const std::string k = std::to_string(number(5));
            return EnvReply("<from" + k + "@x>", "<to" + k + "@y>");
        }
        if (command == "LIST") {
            std::vector<int> sizes;
            // Sizes are 1000 + k, e.g. 1003 for message 3, so a size landing on the wrong message
            // would show.
            for (int k = 1; k <= Count; ++k)
                sizes.push_back(1000 + k);
            return ListReply(sizes);
        }
        return {"S: -ERR unknown command"};
    }
};

// One side of a comparison: an engine fed by the mailbox, `batch` lines at a
// time, answering each command as it goes out.
struct Side : EngineTest {
    using EngineTest::Account;
    using EngineTest::boxes;
    using EngineTest::engine;
    using EngineTest::Entry;
    using EngineTest::grid;
    using EngineTest::hooks;
    using EngineTest::log;
    using EngineTest::Run;
    using EngineTest::socket;
    using EngineTest::state;
    using EngineTest::view;
    // gtest's Test leaves TestBody pure virtual; overriding it makes Side a concrete class, so one
    // TEST can build two engines and compare them.
    void TestBody() override {}
    // Alternates two steps until no line is left: deliver up to `batch` pending lines, then answer
    // every command sent since the last round. A batch of 1 lets the engine react after each line;
    // a large batch hands over many lines before new commands are answered.
    void Scan(const Mailbox& mailbox, std::size_t batch) {
        // Starts with only the greeting; every later line is the mailbox's answer to a command the
        // engine has actually sent.
        std::deque<std::string> pending{"S: +OK POP3 server ready"};
        // Commands already answered, so each command gets exactly one reply even when several went
        // out in one round.
        std::size_t answered = 0;
        while (!pending.empty()) {
            for (std::size_t i = 0; i < batch && !pending.empty(); ++i) {
                // Each line counts as read after every write made so far, so none ever looks
                // early. substr(3) drops the "S: " prefix before CRLF is added.
                engine.dsSocket_Receive(pending.front().substr(3) + "\r\n", socket.WritesMade());
                pending.pop_front();
            }
            const auto sent = socket.Commands();
            for (; answered < sent.size(); ++answered)
                for (const auto& line : mailbox.Reply(sent[answered]))
                    pending.push_back(line);
        }
    }
    // The log without the CAPA exchange, which lock-step does not have.
    std::vector<std::string> LogWithoutCapa() const {
        // The skip ends at the first "S: ." after "C: CAPA", which holds because the mailbox's
        // CAPA reply is multi-line.
        std::vector<std::string> texts;
        bool inCapa = false;
        for (const auto& text : log.SessionTexts()) {
            if (text == "C: CAPA") {
                inCapa = true;
                continue;
            }
            if (inCapa) {
                inCapa = text != "S: .";
                continue;
            }
            texts.push_back(text);
        }
        return texts;
    }
};

// Two scans count as the same when hooks, status texts, each stored field, each grid row and the
// row count all match, and their logs hold the same lines.
void ExpectSameScan(Side& lockStep, Side& pipelined, int count) {
    EXPECT_EQ(pipelined.hooks.Calls, lockStep.hooks.Calls);
    EXPECT_EQ(pipelined.view.StatusHistory, lockStep.view.StatusHistory);
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE(k);
        const MessageEntry& a = lockStep.Entry(k);
        const MessageEntry& b = pipelined.Entry(k);
        // std::tie compares the fields as tuples, so one expectation covers all eight; a failure
        // prints both tuples.
        EXPECT_EQ(std::tie(b.Date, b.Time, b.From, b.To, b.Cc, b.Subject, b.EnvelopeFrom, b.EnvelopeTo),
                  std::tie(a.Date, a.Time, a.From, a.To, a.Cc, a.Subject, a.EnvelopeFrom, a.EnvelopeTo));
        EXPECT_EQ(std::tie(b.Size, b.Symbol, b.DeletionMark), std::tie(a.Size, a.Symbol, a.DeletionMark));
        const auto& rowA = lockStep.grid.Rows.at(static_cast<std::size_t>(k));
        const auto& rowB = pipelined.grid.Rows.at(static_cast<std::size_t>(k));
        EXPECT_EQ(std::tie(rowB.FirstText, rowB.Texts, rowB.Pictures),
                  std::tie(rowA.FirstText, rowA.Texts, rowA.Pictures));
    }
    EXPECT_EQ(pipelined.grid.MessageRows(), lockStep.grid.MessageRows());
    // The same lines in the log; only the order of commands and replies differs.
    auto a = lockStep.log.SessionTexts();
    auto b = pipelined.LogWithoutCapa();
    // Keeps only the engine's own texts (no "C: " or "S: " lines); these must match in order on
    // both sides.
    const auto narrative = [](std::vector<std::string> texts) {
        std::erase_if(texts,
                      [](const std::string& t) { return t.rfind("C: ", 0) == 0 || t.rfind("S: ", 0) == 0; });
        return texts;
    };
    EXPECT_EQ(narrative(b), narrative(a));
    // Sorting both whole logs compares them as multisets: the same commands and replies, in
    // whatever order they came.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(b, a);
}

TEST(PipelinedScan, StoresAndShowsWhatTheLockStepScanDoesInEveryOrder) {
    const struct {
        const char* Name;
        int Headers, Envelopes, Sizes;
        // Larger batches deliver more replies per round before the engine's new commands are
        // answered, which changes how commands and replies interleave.
        std::size_t Batch; // lines delivered before the engine's commands are answered
    } cases[] = {
        {"headers and sizes, past the window", 1, 0, 1, 1},
        {"headers, envelopes and sizes", 1, 1, 1, 7},
        {"envelopes only", 0, 1, 0, 1000},
        {"headers without sizes", 1, 0, 0, 3},
    };
    // 120 messages, more than the fifty commands the pipeline keeps out at once, so the window has
    // to refill during the scan.
    const Mailbox mailbox{120};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Side lockStep, pipelined;
        // Both sides get identical settings, so the only difference between them is the pipelining
        // flag set below.
        for (Side* side : {&lockStep, &pipelined}) {
            AccountSettings& account = side->state.AccountOf(1);
            account.RetrieveHeaders = c.Headers;
            account.RetrieveEnvelopes = c.Envelopes;
            account.RetrieveSizes = c.Sizes;
            account.SupportsEnv = true;
            account.ShowDate = account.ShowEnvFrom = account.ShowEnvTo = true;
            side->state.Session.EnvelopesWanted = c.Envelopes == 1;
        }
        // Only this side sends CAPA and so only this side can pipeline; the lock-step side's log
        // has no CAPA exchange, which LogWithoutCapa removes from the other.
        pipelined.state.AccountOf(1).SupportsPipelining = true;
        lockStep.Scan(mailbox, c.Batch);
        pipelined.Scan(mailbox, c.Batch);
        // A scan that did not finish would make every comparison below fail, so the case stops
        // here.
        ASSERT_EQ(pipelined.hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
        EXPECT_FALSE(lockStep.state.Session.Pipelining);
        EXPECT_TRUE(pipelined.state.Session.Pipelining);
        ExpectSameScan(lockStep, pipelined, mailbox.Count);
    }
}

TEST_F(Pipelined, AtMostFiftyCommandsAreOutAndNoneWhileTheSocketIsFull) {
    Run(PipelinedLogin(Capabilities));
    // With no room on the socket the engine sends only the command it needs now and nothing ahead.
    socket.Room = false;
    Run({"S: +OK 60 6000", "C: TOP 1 0"}); // the socket takes nothing more: lock-step for now
    socket.Room = true;
    // Once room returns, the first line of TOP 1's reply lets the window fill: TOP 2 to 50 are
    // sent, making fifty commands out.
    Run(Join({{"S: +OK"}, [] {
                  Script ahead;
                  for (int k = 2; k <= 50; ++k)
                      ahead.push_back("C: TOP " + std::to_string(k) + " 0");
                  return ahead;
              }()}));
    // Finishing one reply frees one place in the window, so exactly one more command, TOP 51, goes
    // out.
    Run({"S: Subject: one", "S: .", "C: TOP 51 0"}); // one reply done, one more out
    // TOP 2 is the command whose reply is now awaited; the 49 commands sent after it (TOP 3 to 51)
    // wait behind it.
    EXPECT_EQ(state.Session.CommandsAhead.size(), 49u);
    EXPECT_EQ(state.Session.LastCommand, "TOP 2 0");
    EXPECT_EQ(Entry(1).Subject, "one");
}

TEST_F(Pipelined, AnErrorReplyInTheMiddleEndsTheSessionAndTheRepliesStillComingAreDropped) {
    boxes.Expect(BoxAnswer::Ok);
    // The error answers TOP 2 while TOP 3 and LIST were already sent.
    Run(Join({PipelinedLogin(Capabilities),
              {"S: +OK 3 300", "C: TOP 1 0", "C: TOP 2 0", "C: TOP 3 0", "C: LIST"},
              TopReply({"Subject: one"}),
              {"S: -ERR no such message"}}));
    const std::string reply = "-ERR no such message";
    const std::string text = "Protocol Error: (" + std::to_string(reply.size()) +
                             "). I said TOP 2 0 and the POP3 server responded: " + reply;
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, text);
    // These lines were already in flight when the session ended; they are read without a second
    // box or error.
    Run(Join({TopReply({"Subject: three"}), ListReply({100, 200, 300})})); // in flight when it ended
    EXPECT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(view.Status, " Forced disconnection after protocol error");
    EXPECT_EQ(socket.CloseCalls, 1);
    EXPECT_FALSE(state.Session.Connected);
    EXPECT_TRUE(state.Session.CommandsAhead.empty());
    EXPECT_EQ(Entry(1).Subject, "one");
    // Message 3's reply came after the end, so no entry is made for it, and the retrieval never
    // reports finishing.
    EXPECT_EQ(state.EntryOf(1, 3), nullptr);
    EXPECT_TRUE(hooks.Calls.empty());
    const auto texts = log.SessionTexts();
    // The LIST reply's final dot is the last text logged, so late lines are still written to the
    // log.
    EXPECT_EQ(texts.back(), "S: ."); // read, logged and dropped
}

// Pipelining still knows which command each line answers: a line that came in
// before its command went out, or one that nothing asked for, ends the session.
TEST(PipelinedScan, ALineBeforeItsCommandOrAfterTheLastReplyIsStillAProtocolError) {
    const struct {
        const char* Name;
        Script Before;           // delivered as they come
        std::string Line;        // then this line ...
        std::uint64_t ReadAfter; // ... read after this many writes (0: after all of them)
        std::string Said;
    } cases[] = {
        // USER, PASS, CAPA, STAT, TOP 1 (write 5), TOP 2 (write 6), LIST
        {"a reply read before TOP 2 went out", TopReply({"Subject: one"}), "+OK", 5, "TOP 2 0"},
        {"a status line after the last reply",
         Join({TopReply({"Subject: one"}), TopReply({"Subject: two"}), ListReply({1, 2})}), "+OK more", 0,
         "LIST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Side side;
        side.Account().SupportsPipelining = true;
        side.boxes.Expect(BoxAnswer::Ok);
        side.Run(Join({PipelinedLogin(Capabilities),
                       {"S: +OK 2 200", "C: TOP 1 0", "C: TOP 2 0", "C: LIST"},
                       c.Before}));
        // ReadAfter 5 means the line came in when only five writes had been made, i.e. before TOP
        // 2 (the sixth write) went out, so it cannot be TOP 2's reply.
        side.engine.dsSocket_Receive(c.Line + "\r\n",
                                     c.ReadAfter > 0 ? c.ReadAfter : side.socket.WritesMade());
        ASSERT_EQ(side.boxes.Shown.size(), 1u);
        EXPECT_EQ(side.boxes.Shown[0].Text, "Protocol Error: (" + std::to_string(c.Line.size()) +
                                                "). I said " + c.Said +
                                                " and the POP3 server responded: " + c.Line);
        EXPECT_FALSE(side.state.Session.Connected);
        // Message 2 gets an entry only in the second case, where its whole reply was read before
        // the stray line.
        EXPECT_EQ(side.state.EntryOf(1, 2) != nullptr, c.ReadAfter == 0);
    }
}

// The account flag is not enough: a CAPA reply without the exact PIPELINING line (PIPELINING-LIKE
// does not count) or a refused CAPA leaves the scan lock-step, sending each TOP only after the
// previous reply.
TEST_F(Pipelined, WithoutPipeliningInTheCapaReplyOrWithCapaRefusedTheScanIsLockStep) {
    const struct {
        const char* Name;
        Script CapaReply;
    } cases[] = {
        {"CAPA without PIPELINING", {"S: +OK", "S: TOP", "S: UIDL", "S: PIPELINING-LIKE", "S: ."}},
        {"CAPA refused", {"S: -ERR unknown command"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Side side;
        side.Account().SupportsPipelining = true;
        side.Run(Join({PipelinedLogin(c.CapaReply),
                       {"S: +OK 2 200", "C: TOP 1 0"},
                       TopReply({"Subject: one"}),
                       {"C: TOP 2 0"},
                       TopReply({"Subject: two"}),
                       {"C: LIST"},
                       ListReply({100, 100})}));
        EXPECT_EQ(side.hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
        // A refused CAPA does not end the session: no box is shown and the scan finishes.
        EXPECT_TRUE(side.boxes.Shown.empty());
        EXPECT_FALSE(side.state.Session.Pipelining);
        EXPECT_EQ(side.Entry(2).Subject, "two");
    }
}

} // namespace
} // namespace pelnor::test
