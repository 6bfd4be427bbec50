// Whole scans through the dialogue engine and the Qt transport, against
// Dovecot and against our scripted server.
#include "integration/EngineHarness.h"
#include "support/DovecotServer.h"
#include "support/ScriptedPop3Server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelnor::test {
namespace {

// One message's expected fields; the envelope fields stay empty unless the scan asked for
// envelopes.
struct Expected {
    std::string From, To, Subject, Date, Time;
    std::string EnvelopeFrom, EnvelopeTo;
};

// A date with an offset, a folded To, a subject with a colon, a body of dot lines that need
// stuffing, and a padded subject with no Date.
const std::vector<std::string> Mailbox = {
    "Date: Fri, 05 Sep 1997 14:30:00 +0200\r\nFrom: Ann Example <ann@example.org>\r\nTo: bob@example.net\r\n"
    "Subject: First note\r\n\r\nHello Bob.\r\n",
    "Date: Mon, 3 Mar 2025 09:07:44 +0000\r\nFrom: carol@example.com\r\nTo: bob@example.net,\r\n"
    "    dave@example.net\r\nSubject: Second: with a colon\r\n\r\n.\r\n..two dots\r\n",
    "From: eve@example.com\r\nTo: bob@example.net\r\nSubject:   Third, no date  \r\n\r\nbody\r\n",
};

// 12:30 is 14:30 at +0200 in UTC, the zone the harness sets; years show two digits, the third
// subject loses its padding, and with no Date both Date and Time stay empty.
const std::vector<Expected> MailboxEntries = {
    {"Ann Example <ann@example.org>", "bob@example.net", "First note", "05 Sep 97", "12:30", "", ""},
    {"carol@example.com", "bob@example.net, dave@example.net", "Second: with a colon", "03 Mar 25", "09:07",
     "", ""},
    {"eve@example.com", "bob@example.net", "Third, no date", "", "", "", ""},
};

// Checks the entries in order; texts gives the raw messages from which each expected size is
// worked out.
void ExpectEntries(EngineHarness& h, const std::vector<Expected>& expected,
                   const std::vector<std::string>& texts) {
    ASSERT_EQ(h.State.ListOf(EngineHarness::Tab).MessageCount, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("message " + std::to_string(i + 1));
        const MessageEntry& entry = h.Entry(static_cast<int>(i) + 1);
        EXPECT_EQ(entry.From, expected[i].From);
        EXPECT_EQ(entry.To, expected[i].To);
        EXPECT_EQ(entry.Subject, expected[i].Subject);
        EXPECT_EQ(entry.Date, expected[i].Date);
        EXPECT_EQ(entry.Time, expected[i].Time);
        EXPECT_EQ(entry.EnvelopeFrom, expected[i].EnvelopeFrom);
        EXPECT_EQ(entry.EnvelopeTo, expected[i].EnvelopeTo);
        // The size is compared with the length of WireText of the raw text, the form the message
        // takes on the connection, not the raw string's length.
        EXPECT_EQ(entry.Size, static_cast<std::int64_t>(ScriptedPop3Server::WireText(texts[i]).size()));
        // Every scanned entry shows the headers-read picture.
        EXPECT_EQ(entry.Symbol, Picture::HeadersRead);
    }
}

// ---- Dovecot ----

class DovecotScan : public ::testing::Test {
protected:
    void SetUp() override {
        // The server must be up before the account is filled in; its error text says why when it
        // is not.
        ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
        h.Account().Login = "alice";
        h.Account().Password = "secret";
    }
    DovecotServer dovecot{"alice", "secret", Mailbox};
    EngineHarness h;
};

TEST_F(DovecotScan, LogsInAndScansWithTopAndList) {
    // The lock-step scan sends STAT, one TOP n 0 per message, then one LIST for the sizes.
    ASSERT_EQ(h.Connect(dovecot.Port()), ConnectResult::Connected);
    ASSERT_TRUE(h.WaitForEnd()) << dovecot.LogText();
    EXPECT_EQ(h.Finished, 1);
    EXPECT_EQ(h.LoggedCommands(), (std::vector<std::string>{"USER alice", "PASS ********", "STAT", "TOP 1 0",
                                                            "TOP 2 0", "TOP 3 0", "LIST"}));
    ExpectEntries(h, MailboxEntries, Mailbox);
    EXPECT_TRUE(h.Logged("Logging in as user 'alice'"));
    // No logged text at all may contain the password, not only the PASS line.
    for (const auto& text : h.Log.SessionTexts())
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    // Tab 1 is on show: one row per message, with the columns the account shows.
    ASSERT_EQ(h.Grid.MessageRows(), 3);
    // The folded To shows as one line, the parts joined by a comma and a space.
    EXPECT_EQ(h.Grid.At(2).Texts[GridColumn::To], "bob@example.net, dave@example.net");
    EXPECT_EQ(h.Grid.At(3).Texts[GridColumn::Size], std::to_string(h.Entry(3).Size));
    EXPECT_TRUE(h.Boxes.Shown.empty());
}

TEST_F(DovecotScan, WrongPasswordIsAFailedLogIn) {
    // Only the password differs from the scan that succeeds.
    h.Account().Password = "wrong";
    h.Boxes.Expect(BoxAnswer::Ok);
    ASSERT_EQ(h.Connect(dovecot.Port()), ConnectResult::Connected);
    ASSERT_TRUE(h.WaitForEnd());
    EXPECT_EQ(h.Finished, 0);
    const std::string failed = "Failed to log in: the POP3 server replied: -ERR";
    ASSERT_EQ(h.Boxes.Shown.size(), 1u);
    EXPECT_EQ(h.Boxes.Shown[0].Text.rfind(failed, 0), 0u) << h.Boxes.Shown[0].Text;
    EXPECT_EQ(h.Boxes.Shown[0].Icon, BoxIcon::Critical);
    EXPECT_TRUE(h.Logged(h.Boxes.Shown[0].Text));
    EXPECT_EQ(h.View.Status, " Disconnected: log in failed");
    EXPECT_TRUE(h.State.Session.SessionFailed);
    EXPECT_FALSE(h.Transport.IsOpen());
    // Nothing is sent after PASS once the log-in fails.
    EXPECT_EQ(h.LoggedCommands(), (std::vector<std::string>{"USER alice", "PASS ********"}));
}

TEST_F(DovecotScan, ClaimedEnvelopeSupportEndsAsAProtocolError) {
    // The account claims *ENV support, which this server lacks, so the *ENV after TOP 1 0 gets
    // -ERR.
    h.Account().SupportsEnv = true;
    h.Account().RetrieveEnvelopes = 1;
    h.Boxes.Expect(BoxAnswer::Ok);
    ASSERT_EQ(h.Connect(dovecot.Port()), ConnectResult::Connected);
    ASSERT_TRUE(h.WaitForEnd());
    EXPECT_EQ(h.LoggedCommands(),
              (std::vector<std::string>{"USER alice", "PASS ********", "STAT", "TOP 1 0", "*ENV 1"}));
    const std::string reply = "-ERR Unknown command: *ENV";
    // The reply "-ERR Unknown command: *ENV" is 26 characters, so the text begins "Protocol Error:
    // (26)".
    const std::string text = "Protocol Error: (" + std::to_string(reply.size()) +
                             "). I said *ENV 1 and the POP3 server responded: " + reply;
    EXPECT_TRUE(h.Logged(text));
    ASSERT_EQ(h.Boxes.Shown.size(), 1u);
    EXPECT_EQ(h.Boxes.Shown[0].Text, text);
    EXPECT_EQ(h.Boxes.Shown[0].Icon, BoxIcon::Critical);
    EXPECT_EQ(h.View.Status, " Forced disconnection after protocol error");
    EXPECT_FALSE(h.Transport.IsOpen());
    // The pass was cut off, so it never counts as finished.
    EXPECT_EQ(h.Finished, 0);
}

// ---- The scripted server ----

const std::vector<ScriptedMessage> EnvelopeMailbox = {
    {Mailbox[0], "<ann@example.org>", "<bob@example.net>"},
    {Mailbox[1], "carol@example.com", "  bob@example.net  "},
};

class ScriptedScan : public ::testing::Test {
protected:
    // Every scripted scan logs in as bob with envelopes on, against the two messages that carry
    // envelope data.
    void SetUp() override {
        server.AddUser("bob", "pw");
        for (const auto& message : EnvelopeMailbox)
            server.AddMessage(message);
        h.Account().Login = "bob";
        h.Account().Password = "pw";
        h.Account().SupportsEnv = true;
        h.Account().RetrieveEnvelopes = 1;
    }
    ScriptedPop3Server server;
    EngineHarness h;
};

// The same scan must come out the same whatever the server's manners.
TEST(ScriptedServerScan, EnvelopeScanHoweverTheServerAnswers) {
    const struct {
        const char* name;
        bool lowerCaseOk;
        int splitBytes;
        bool topWithBodyLine; // SupportsTop0 off: "." and ".." body lines come back stuffed
        bool pipelined;       // commands sent ahead: several replies arrive in one read
    } cases[] = {
        {"plain", false, 0, false, false},
        {"lower-case +ok", true, 0, false, false},
        {"lines split across writes", false, 3, false, false},
        {"byte-stuffed body lines", false, 0, true, false},
        {"all at once", true, 2, true, false},
        {"pipelined, replies merged in one read", false, 0, true, true},
        {"pipelined, replies split across reads", true, 3, false, true},
    };
    // Each case gets its own server and harness, so no state carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPop3Server odd;
        odd.AddUser("bob", "pw");
        for (const auto& message : EnvelopeMailbox)
            odd.AddMessage(message);
        odd.LowerCaseOk = c.lowerCaseOk;
        odd.SplitBytes = c.splitBytes;
        odd.PieceDelayMs = 1;
        if (c.pipelined)
            odd.Capabilities = {"TOP", "PIPELINING", "USER"};
        EngineHarness run;
        run.Account().Login = "bob";
        run.Account().Password = "pw";
        run.Account().SupportsEnv = true;
        run.Account().RetrieveEnvelopes = 1;
        // With SupportsTop0 off the scan sends TOP n 1 and gets one body line, so message 2's
        // stuffed "." line comes back and must not change the entry.
        run.Account().SupportsTop0 = !c.topWithBodyLine;
        run.Account().SupportsPipelining = c.pipelined;
        ASSERT_EQ(run.Connect(odd.Port()), ConnectResult::Connected);
        ASSERT_TRUE(run.WaitForEnd(30000));
        EXPECT_EQ(run.Finished, 1);
        // The server sees a TOP then a *ENV per message, then LIST; PASS appears unmasked because
        // this is what the server received, not the log.
        const std::string top = c.topWithBodyLine ? " 1" : " 0";
        std::vector<std::string> commands = {"USER bob", "PASS pw",     "STAT",   "TOP 1" + top,
                                             "*ENV 1",   "TOP 2" + top, "*ENV 2", "LIST"};
        if (c.pipelined)
            commands.insert(commands.begin() + 2, "CAPA");
        EXPECT_EQ(odd.Received, commands);
        EXPECT_EQ(run.State.Session.Pipelining, c.pipelined);
        std::vector<Expected> expected = {MailboxEntries[0], MailboxEntries[1]};
        expected[0].EnvelopeFrom = "<ann@example.org>";
        expected[0].EnvelopeTo = "<bob@example.net>";
        expected[1].EnvelopeFrom = "carol@example.com";
        expected[1].EnvelopeTo = "bob@example.net";
        ExpectEntries(run, expected, {Mailbox[0], Mailbox[1]});
        EXPECT_TRUE(run.Boxes.Shown.empty());
        ASSERT_EQ(run.Grid.MessageRows(), 2);
    }
}

TEST_F(ScriptedScan, DroppedConnectionKeepsTheEntriesReadSoFar) {
    // A third message, so STAT announces 3 while fewer are read.
    server.AddMessage({Mailbox[2], "eve@example.com", "bob@example.net"});
    // The server hangs up after TOP 2, so no reply for message 2 ever arrives.
    server.DropAfter = "TOP 2";
    ASSERT_EQ(h.Connect(server.Port()), ConnectResult::Connected);
    ASSERT_TRUE(h.WaitForEnd());
    // One close from the peer and no finished pass.
    EXPECT_EQ(h.Closes, 1);
    EXPECT_EQ(h.Finished, 0);
    EXPECT_EQ(server.Received.back(), "TOP 2 0");
    // MessageCount keeps STAT's 3 although only message 1 was read.
    EXPECT_EQ(h.State.ListOf(EngineHarness::Tab).MessageCount, 3);
    EXPECT_EQ(h.Entry(1).From, "Ann Example <ann@example.org>");
    EXPECT_EQ(h.Entry(1).EnvelopeTo, "<bob@example.net>");
    EXPECT_EQ(h.State.EntryOf(EngineHarness::Tab, 2), nullptr); // not read, so not stored
    EXPECT_TRUE(h.Boxes.Shown.empty());
}

TEST_F(ScriptedScan, AccountNotOnShowStoresEntriesWithoutGridRows) {
    // Three list entries with tab 2 displayed: tab 1 still scans and stores, but its entries get
    // no grid rows.
    h.State.Lists.resize(3);
    h.State.DisplayedAccount = 2;
    ASSERT_EQ(h.Connect(server.Port()), ConnectResult::Connected);
    ASSERT_TRUE(h.WaitForEnd());
    EXPECT_EQ(h.Finished, 1);
    EXPECT_EQ(h.Grid.MessageRows(), 0);
    EXPECT_EQ(h.Entry(2).EnvelopeFrom, "carol@example.com");
    EXPECT_NE(h.State.ListOf(EngineHarness::Tab).StatusText, " Idle");
}

} // namespace
} // namespace pelnor::test
