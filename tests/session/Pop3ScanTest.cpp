// STAT, the initial scan in its four orders, LIST, and the later passes.

#include "session/EngineTranscript.h"

#include <ostream>

namespace pelnor::test {
namespace {

using Scan = EngineTest;

// A Date with a +0200 offset, a To folded onto a second line, and a Cc, so these come out
// converted, unfolded and stored.
const std::vector<std::string> Headers1 = {"Date: Tue, 2 Sep 1997 10:11:12 +0200",
                                           "From: Ann <ann@example.org>",
                                           "To: joe@example.org,",
                                           "    kim@example.org",
                                           "Cc: cc@example.org",
                                           "Subject: First"};
// No Date, To or Cc, so message 2's entry shows whether message 1's values carry over.
const std::vector<std::string> Headers2 = {"From: bob@example.org", "Subject: Second",
                                           "Reply-To: x@example.org"};

// Headers, Envelopes and Sizes are the account's 1/0 retrieve settings; Transcript is what must
// follow the STAT reply.
struct ScanOrder {
    const char* Name;
    int Headers, Envelopes, Sizes;
    Script Transcript; // after the log-in
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const ScanOrder& order, std::ostream* out) {
    *out << order.Name;
}

class ScanOrders : public EngineTest, public ::testing::WithParamInterface<ScanOrder> {};

// Whatever the order, the scan ends with exactly one finished hook, two stored slots and two grid
// rows.
TEST_P(ScanOrders, CommandsGoOutInOrderAndTheRetrievalFinishesOnce) {
    const ScanOrder& order = GetParam();
    Account().RetrieveHeaders = order.Headers;
    Account().RetrieveEnvelopes = order.Envelopes;
    Account().RetrieveSizes = order.Sizes;
    Account().SupportsEnv = true;
    // The session's wish for envelopes follows the account setting, as it does in the other tests.
    state.Session.EnvelopesWanted = order.Envelopes == 1;
    Run(Join({Login(), {"S: +OK 2 1234"}, order.Transcript}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    EXPECT_EQ(state.ListOf(1).MessageCount, 2);
    EXPECT_EQ(state.Store.TotalSlots(), 2);
    EXPECT_EQ(state.ListOf(1).HeadersRetrieved, order.Headers == 1);
    EXPECT_EQ(state.ListOf(1).EnvelopesRetrieved, order.Envelopes == 1);
    EXPECT_EQ(state.ListOf(1).SizesRetrieved, order.Sizes == 1);
    EXPECT_TRUE(state.Session.MailFound);
    // Any kill reason recorded during a good scan has to be the empty text.
    for (const std::string& reason : state.Session.KillReasons)
        EXPECT_EQ(reason, "");
    EXPECT_EQ(state.Store.StoredSlots(), 2u);
    EXPECT_EQ(grid.MessageRows(), 2);
}

// The envelope command follows each TOP for the same message, LIST comes last, the envelope-only
// scan sends no LIST, and the sizes-only scan sends LIST right after STAT.
INSTANTIATE_TEST_SUITE_P(
    AllFour, ScanOrders,
    ::testing::Values(
        ScanOrder{"HeadersAndSizes", 1, 0, 1,
                  Join({{"C: TOP 1 0"},
                        TopReply(Headers1),
                        {"C: TOP 2 0"},
                        TopReply(Headers2),
                        {"C: LIST"},
                        ListReply({700, 534})})},
        ScanOrder{"HeadersEnvelopesAndSizes", 1, 1, 1,
                  Join({{"C: TOP 1 0"},
                        TopReply(Headers1),
                        {"C: *ENV 1"},
                        EnvReply("a@x", "b@y"),
                        {"C: TOP 2 0"},
                        TopReply(Headers2),
                        {"C: *ENV 2"},
                        EnvReply("c@x", "d@y"),
                        {"C: LIST"},
                        ListReply({700, 534})})},
        ScanOrder{"EnvelopesOnly", 0, 1, 0,
                  Join({{"C: *ENV 1"}, EnvReply("a@x", "b@y"), {"C: *ENV 2"}, EnvReply("c@x", "d@y")})},
        ScanOrder{"NothingButSizes", 0, 0, 1, Join({{"C: LIST"}, ListReply({700, 534})})}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(Scan, HeadersAndEnvelopesAreStoredAndDrawnByTheShowOptions) {
    Account().RetrieveEnvelopes = 1;
    Account().SupportsEnv = true;
    Account().ShowDate = true;
    Account().ShowEnvFrom = true;
    Account().ShowTo = false;
    state.Session.EnvelopesWanted = true;
    // The second envelope reply is written out raw with byte-stuffed lines ("..dotted@x" and "..")
    // to check that they are unstuffed and do not end the reply.
    Run(Join({Login(),
              {"S: +OK 2 1234", "C: TOP 1 0"},
              TopReply(Headers1),
              {"C: *ENV 1"},
              EnvReply(" <a@x> ", "b@y"),
              {"C: TOP 2 0"},
              TopReply(Headers2),
              {"C: *ENV 2"},
              {"S: +OK", "S: 1", "S: 2", "S: ..dotted@x", "S: ..", "S: tail", "S: ."},
              {"C: LIST"},
              ListReply({700, 534})}));

    const MessageEntry& first = Entry(1);
    EXPECT_EQ(first.Date, "02 Sep 97");
    // 10:11 at +0200 is 08:11 UTC; the date shows as "02 Sep 97".
    EXPECT_EQ(first.Time, "08:11"); // +0200 shown in UTC
    EXPECT_EQ(first.From, "Ann <ann@example.org>");
    EXPECT_EQ(first.To, "joe@example.org, kim@example.org"); // the fold becomes one blank
    EXPECT_EQ(first.Cc, "cc@example.org");
    EXPECT_EQ(first.Subject, "First");
    // Blanks around " <a@x> " are trimmed.
    EXPECT_EQ(first.EnvelopeFrom, "<a@x>");
    EXPECT_EQ(first.EnvelopeTo, "b@y");
    EXPECT_EQ(first.Symbol, Picture::HeadersRead);
    EXPECT_EQ(first.Size, 700);
    const MessageEntry& second = Entry(2);
    EXPECT_EQ(second.Date, ""); // no Date header, and nothing left over from message 1
    EXPECT_EQ(second.To, "");
    EXPECT_EQ(second.EnvelopeFrom, ".dotted@x"); // byte-stuffing undone
    EXPECT_EQ(second.EnvelopeTo, ".");           // ".." does not end the reply
    EXPECT_EQ(second.Size, 534);

    const auto& row = grid.Rows[1];
    EXPECT_EQ(row.FirstText, "1");
    EXPECT_EQ(row.Texts.at(GridColumn::Number), "1");
    EXPECT_EQ(row.Texts.at(GridColumn::Deletion), "");
    EXPECT_EQ(row.Pictures.at(GridColumn::Symbol), Picture::HeadersRead);
    EXPECT_EQ(row.Pictures.at(GridColumn::Deletion), Picture::NotMarked);
    EXPECT_EQ(row.Texts.at(GridColumn::Date), "02 Sep 97");
    EXPECT_EQ(row.Texts.at(GridColumn::From), "Ann <ann@example.org>");
    EXPECT_EQ(row.Texts.at(GridColumn::EnvFrom), "<a@x>");
    EXPECT_EQ(row.Texts.at(GridColumn::Subject), "First");
    EXPECT_EQ(row.Texts.at(GridColumn::Size), "700");
    // Hidden columns get no cell at all, not an empty text, since ShowTo is false and ShowTime and
    // ShowEnvTo are not set.
    for (GridColumn hidden : {GridColumn::Time, GridColumn::To, GridColumn::EnvTo})
        EXPECT_EQ(row.Texts.count(hidden), 0u);
    EXPECT_EQ(grid.Rows[2].Texts.at(GridColumn::Size), "534");
    // Each new row is scrolled to as it is added, leaving row 2 current.
    EXPECT_EQ(grid.Scrolled, (std::vector<int>{1, 2}));
    EXPECT_EQ(grid.Current, 2);
}

TEST_F(Scan, StatusTextsAndLogOfAHeaderScan) {
    Account().RetrieveSizes = 1;
    Run(Join({Login(), {"S: +OK 1 99", "C: TOP 1 0"}}));
    // The status bar text starts with a blank; the log text does not.
    EXPECT_EQ(view.Status, " Retrieving 1 message headers. Mailbox size=99 bytes");
    EXPECT_EQ(log.SessionTexts(1).back(), "Retrieving 1 message headers. Mailbox size=99 bytes");
    Run(Join({TopReply({"Subject: x"}), {"C: LIST"}}));
    EXPECT_EQ(view.Status, " Connected to pop.example.  Retrieving size of each message");
    EXPECT_EQ(log.SessionTexts(1).back(), "Retrieving size of each message");
}

// Without headers or sizes the STAT reply alone finishes the retrieval, and each message is only
// listed.
TEST_F(Scan, WithoutHeadersEnvelopesOrSizesEveryMessageIsListedOnly) {
    Account().RetrieveHeaders = 0;
    Account().RetrieveSizes = 0;
    Run(Join({Login(), {"S: +OK 2 1234"}}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    EXPECT_EQ(view.Status, " Connected to pop.example: 2 messages (1234 bytes)");
    EXPECT_EQ(log.SessionTexts(1).back(), "There are 2 messages. Mailbox size=1234");
    EXPECT_EQ(Entry(2).Symbol, Picture::ListedOnly);
    ASSERT_EQ(grid.MessageRows(), 2);
    EXPECT_EQ(grid.Rows[2].Pictures.at(GridColumn::Symbol), Picture::ListedOnly);
    // Only the first cell (cleared) and the number cell are written.
    EXPECT_EQ(grid.Rows[2].Texts.size(), 2u); // the cleared first cell and the number
}

// Zero messages: the scan disconnects straight away and makes no slots; the session flags end
// cleared.
TEST_F(Scan, AMailboxWithoutMessagesDisconnectsAtOnce) {
    Run(Join({Login(), {"S: +OK 0 0"}}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"mnuDisconnect_Click"});
    EXPECT_EQ(state.Store.TotalSlots(), 0);
    EXPECT_EQ(state.ListOf(1).MessageCount, 0);
    EXPECT_EQ(view.Status, " User joe has no messages");
    const auto texts = log.SessionTexts(1);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
              (std::vector<std::string>{"User 'joe' has no messages", "Disconnecting"}));
    EXPECT_FALSE(state.Session.AwaitingStatus);
    EXPECT_FALSE(state.Session.Busy);
    EXPECT_FALSE(state.Session.InitialScan);
    EXPECT_FALSE(state.Session.MailFound);
    EXPECT_EQ(state.Session.CommandTag, ReplyKind::None);
}

// Account 2 is on show while account 1 is scanned, so the grid and status bar stay untouched;
// account 1's status goes to its own list instead.
TEST_F(Scan, AnotherTabOnShowGetsNoGridWritesAndKeepsTheStatusText) {
    state.DisplayedAccount = 2;
    Account().ShowDate = true;
    Run(Join({Login(),
              {"S: +OK 2 50", "C: TOP 1 0"},
              TopReply(Headers1),
              {"C: TOP 2 0"},
              TopReply(Headers2),
              {"C: LIST"},
              ListReply({30, 20})}));
    EXPECT_EQ(grid.MessageRows(), 0);
    EXPECT_TRUE(grid.Scrolled.empty());
    EXPECT_TRUE(view.StatusHistory.empty());
    EXPECT_EQ(state.ListOf(1).StatusText, " Connected to pop.example.  Retrieving size of each message");
    EXPECT_EQ(state.ListOf(2).StatusText, " Idle");
    EXPECT_EQ(Entry(1).Subject, "First");
    EXPECT_EQ(Entry(2).Size, 20);
}

// LIST lines past the count STAT claimed are dropped and add no slots or rows.
TEST_F(Scan, SurplusListLinesAreDropped) {
    Account().RetrieveHeaders = 0;
    Run(Join({Login(),
              {"S: +OK 2 50", "C: LIST", "S: +OK", "S: 1 30", "S: 2 20", "S: 3 999", "S: 4 999", "S: ."}}));
    EXPECT_EQ(Entry(1).Size, 30);
    EXPECT_EQ(Entry(2).Size, 20);
    EXPECT_EQ(state.Store.TotalSlots(), 2);
    EXPECT_EQ(grid.MessageRows(), 2);
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
}

TEST_F(Scan, WithoutHeadersOnlyTopTheScanAsksForOneBodyLine) {
    // Without headers-only TOP the scan asks for one body line, so the reply has a blank line and
    // a body line after the headers; the From stored ends up being the body line's text.
    Account().SupportsTop0 = false;
    Run(Join({Login(),
              {"S: +OK 1 50", "C: TOP 1 1"},
              TopReply({"From: a@example.org", "", "From: someone in the body"}),
              {"C: LIST"}}));
    EXPECT_EQ(Entry(1).From, "someone in the body");
}

class LaterPass : public EngineTest {
protected:
    // An account whose first retrieval listed two messages and finished.
    void SetUp() override {
        // Recreates the state after a finished first retrieval: two slots, displayed messages, an
        // old subject and envelope sender, and two grid rows.
        state.ListOf(1).MessageCount = 2;
        state.Store.Grow(2);
        for (int k = 1; k <= 2; ++k) {
            Entry(k).Symbol = Picture::MessageDisplayed;
            Entry(k).EnvelopeFrom = "kept@x";
            Entry(k).Subject = "old";
            grid.InsertRow(k, "");
        }
        Account().ShowEnvTo = true;
        // Ends the exchange so that a later pass can start from an idle session.
        dialogue.ExchangeFinished();
    }
    // The pass the Online menu asks the dialogue for; it sends the command given.
    void Start(ReplyKind kind, const char* command) {
        checkedCommands = socket.Commands().size();
        // Any kind other than RescanTop or RescanEnvelope starts the size pass.
        if (kind == ReplyKind::RescanTop)
            dialogue.StartHeaderPass();
        else if (kind == ReplyKind::RescanEnvelope)
            dialogue.StartEnvelopePass();
        else
            dialogue.StartSizePass();
        Run({std::string("C: ") + command});
    }
};

TEST_F(LaterPass, HeadersUpdateTheTextFieldsOnly) {
    Start(ReplyKind::RescanTop, "TOP 1 0");
    Run(Join({TopReply({"Subject: new 1", "From: f@x"}), {"C: TOP 2 0"}, TopReply({"Subject: new 2"})}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    EXPECT_EQ(Entry(1).Subject, "new 1");
    EXPECT_EQ(Entry(2).Subject, "new 2");
    // Message 2's reply has no From, so the field is emptied rather than keeping message 1's
    // value.
    EXPECT_EQ(Entry(2).From, ""); // emptied between messages
    // A header pass leaves the symbol and envelope fields as they were and adds no rows.
    EXPECT_EQ(Entry(1).Symbol, Picture::MessageDisplayed);
    EXPECT_EQ(Entry(1).EnvelopeFrom, "kept@x");
    EXPECT_EQ(grid.Rows[2].Texts.at(GridColumn::Subject), "new 2");
    EXPECT_EQ(grid.MessageRows(), 2); // no rows added
    EXPECT_EQ(grid.Scrolled, (std::vector<int>{1, 2}));
}

TEST_F(LaterPass, EnvelopesUpdateTheEnvelopeFieldsOnly) {
    Start(ReplyKind::RescanEnvelope, "*ENV 1");
    Run(Join({EnvReply("f1@x", "t1@y"), {"C: *ENV 2"}, EnvReply("f2@x", "t2@y")}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    EXPECT_EQ(Entry(2).EnvelopeFrom, "f2@x");
    EXPECT_EQ(Entry(2).EnvelopeTo, "t2@y");
    EXPECT_EQ(Entry(2).Subject, "old");
    EXPECT_TRUE(state.ListOf(1).EnvelopesRetrieved);
    EXPECT_EQ(grid.Rows[1].Texts.at(GridColumn::EnvTo), "t1@y");
    // SetUp turned on only ShowEnvTo, so the envelope sender is stored but not drawn.
    EXPECT_EQ(grid.Rows[1].Texts.count(GridColumn::EnvFrom), 0u); // not shown
}

TEST_F(LaterPass, SizesFillTheSizeColumn) {
    Start(ReplyKind::List, "LIST");
    // While the LIST reply is awaited the session's command tag is List.
    EXPECT_EQ(state.Session.CommandTag, ReplyKind::List);
    Run(ListReply({11, 22}));
    EXPECT_EQ(Entry(2).Size, 22);
    EXPECT_EQ(grid.Rows[1].Texts.at(GridColumn::Size), "11");
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
}

} // namespace
} // namespace pelnor::test
