/*
 * Tests what connection control does when a retrieval pass ends: running the kill rules, leaving
 * the summary, and disconnecting in automatic runs. It also checks the message-details log, the
 * killed-message record and the grid's pictures. PrepareConnected builds the end-of-pass state
 * directly through the dialogue rather than through a server exchange. Each test therefore starts
 * with account 1 connected to "pop.example" and holding two entries.
 */
#include "session/ConnectionDoubles.h"
#include "session/DisplaySymbols.h"
#include "session/KillRecord.h"
#include "session/MessageDetails.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

// Account 1 connected with two messages read, as the engine leaves it at the end of a pass.
void PrepareConnected(SessionRig& rig) {
    rig.Session.ConnectionAccount = 1;
    rig.Session.ServerName = "pop.example";
    rig.Session.UserName = "alice";
    // 6144 is 2048 + 4096, the two entries' sizes; the summary status and log line quote it.
    rig.Session.MailboxSize = 6144;
    MailList& list = rig.State.ListOf(1);
    // Reserves two store slots and records the first one as the list's start.
    list.FirstSlot = rig.State.Store.Grow(2);
    list.MessageCount = 2;
    // Opened, BeginExchange and then StartSizePass put the dialogue in the state a finished size
    // pass leaves.
    rig.Dialogue.Opened();
    rig.Dialogue.BeginExchange();
    // A size pass whose reply has come in: what the test sees sent comes after it.
    rig.Dialogue.StartSizePass();
    // Clearing the sent texts afterwards means tests see only what the code under test sends.
    rig.Socket.SentTexts.clear();
    // Three entries: index 0 is unused, then one reason each for messages 1 and 2.
    rig.Session.KillReasons.assign(3, "");
    MessageEntry& first = *rig.State.EntryOf(1, 1);
    first.Size = 2048;
    first.Subject = "Hello";
    first.From = "ann@example.com";
    // The Accepted state is set so the idle test can see it reset to None.
    first.DeletionState = Deletion::Accepted;
    MessageEntry& second = *rig.State.EntryOf(1, 2);
    second.Size = 4096;
    second.Subject = "Second";
    rig.Socket.Open = true;
}

TEST(RetrievalFinished, KillRulesRunOnlyOnAFullyAskedForListOutsideAutomaticRuns) {
    const struct {
        int optMailKill;
        bool autoMode;
        int sizes, headers, envelopes;
        bool supportsEnv;
        bool applied;
    } cases[] = {
        {1, false, 1, 1, 0, false, true},  {1, false, 1, 1, 1, true, true},
        {0, false, 1, 1, 0, false, false}, {1, true, 1, 1, 0, false, false},
        {1, false, 0, 1, 0, false, false}, {1, false, 1, 0, 0, false, false},
        {1, false, 1, 1, 0, true, false},
    };
    // The kill rules run only in the first two cases. Turning the option off, an automatic run, no
    // sizes, or no headers each stop them. So does a server that supports envelopes when envelopes
    // were not asked for.
    for (const auto& c : cases) {
        SessionRig rig;
        PrepareConnected(rig);
        rig.OptMailKill = c.optMailKill;
        rig.Session.AutoMode = c.autoMode;
        // An automatic run on its last account that stays connected: no disconnection here.
        rig.Session.AutoCount = rig.Session.AutoPosition = 1;
        rig.Session.StayConnected = true;
        AccountSettings& account = rig.State.AccountOf(1);
        account.RetrieveSizes = c.sizes;
        account.RetrieveHeaders = c.headers;
        account.RetrieveEnvelopes = c.envelopes;
        account.SupportsEnv = c.supportsEnv;

        rig.Control.MailboxRetrievalFinished();
        EXPECT_EQ(rig.ApplyMailKillCalls, c.applied ? 1 : 0)
            << c.optMailKill << c.autoMode << c.sizes << c.headers << c.envelopes << c.supportsEnv;
    }
}

TEST(RetrievalFinished, LeavesTheSessionIdleWithTheSummary) {
    SessionRig rig;
    PrepareConnected(rig);
    rig.View.PopCommand = " LIST";
    rig.Control.MailboxRetrievalFinished();
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_FALSE(rig.Session.AwaitingStatus);
    EXPECT_EQ(rig.Session.CommandTag, ReplyKind::None);
    // Finishing the pass resets the first entry's Accepted state to None.
    EXPECT_EQ(rig.State.EntryOf(1, 1)->DeletionState, Deletion::None);
    EXPECT_EQ(rig.View.Status, " Connected to pop.example: 2 messages (6144 bytes)");
    EXPECT_EQ(rig.View.PopCommand, "");
    EXPECT_EQ(rig.Log.SessionTexts(1).back(), "User 'alice' has 2 messages (6144 bytes)");
    EXPECT_EQ(rig.View.CommandStates.back(), CommandStatus::ConnectedWithMail);
    // Finishing the pass sends nothing to the server.
    EXPECT_TRUE(rig.Socket.SentTexts.empty());
}

TEST(RetrievalFinished, AutomaticRunsDisconnectUnlessTheLastAccountStaysConnected) {
    const struct {
        bool autoMode;
        int position, count;
        bool stayConnected;
        bool disconnects;
        bool autoModeAfter;
    } cases[] = {
        {true, 1, 3, false, true, true},    {true, 1, 3, true, true, true},
        {true, 3, 3, false, true, true},    {true, 3, 3, true, false, false},
        {false, 1, 3, false, false, false}, {false, 3, 3, true, false, false},
    };
    // A disconnection happens unless the run is automatic, at its last account (3 of 3), and told
    // to stay connected. Only in that case does AutoMode turn off.
    for (const auto& c : cases) {
        SessionRig rig;
        PrepareConnected(rig);
        rig.Session.AutoMode = c.autoMode;
        rig.Session.AutoPosition = c.position;
        rig.Session.AutoCount = c.count;
        rig.Session.StayConnected = c.stayConnected;

        rig.Control.MailboxRetrievalFinished();
        SCOPED_TRACE(testing::Message() << "auto " << c.autoMode << " at " << c.position << "/" << c.count
                                        << " stay " << c.stayConnected);
        const Strings narrative = rig.Log.SessionTexts(1);
        const bool logged = std::find(narrative.begin(), narrative.end(),
                                      "Disconnecting by command line request") != narrative.end();
        EXPECT_EQ(logged, c.disconnects);
        // A disconnection sends exactly one command, QUIT.
        EXPECT_EQ(rig.Commands() == Strings{"QUIT"}, c.disconnects);
        EXPECT_EQ(rig.Session.AutoMode, c.autoModeAfter);
        // InitialScan ends false in every case.
        EXPECT_EQ(rig.Session.InitialScan, false);
    }
}

TEST(LogMessageDetails, WritesTheShownColumnsOfEveryEntryAtLevelTwo) {
    const struct {
        int level;
        bool all;
        const char* expected; // nullptr: nothing written
    } cases[] = {
        {1, false, nullptr},
        {2, false, "Message details:\r\n1\t2048\tHello\r\n2\t4096\tSecond\r\n"},
        {2, true,
         "Message details:\r\n1\t2048\tD1\tT1\tto1\tenvto1\tann@example.com\tenvfrom1\tHello\r\n"
         "2\t4096\t\t\t\t\t\t\tSecond\r\n"},
    };
    // Level 1 writes nothing. Level 2 writes one log line holding a header and a CR LF row per
    // entry. Each row holds the number, size, the shown columns (Date, Time, To, EnvTo, From,
    // EnvFrom) and Subject, which appears even when no other column is shown. An entry with empty
    // columns still gives their tabs.
    for (const auto& c : cases) {
        SessionRig rig;
        PrepareConnected(rig);
        rig.State.Options.LoggingLevel = c.level;
        AccountSettings& shows = rig.State.AccountOf(1);
        shows.ShowFrom = shows.ShowTo = c.all;
        shows.ShowDate = shows.ShowTime = shows.ShowEnvTo = shows.ShowEnvFrom = c.all;
        MessageEntry& first = *rig.State.EntryOf(1, 1);
        first.Date = "D1";
        first.Time = "T1";
        first.To = "to1";
        first.EnvelopeTo = "envto1";
        first.EnvelopeFrom = "envfrom1";

        LogMessageDetails(rig.State, rig.services);
        Strings detailLines;
        for (const auto& line : rig.Log.Session)
            if (line.Level == 2)
                detailLines.push_back(line.Text);
        // The whole table is a single log string, not one line per row.
        EXPECT_EQ(detailLines, c.expected ? Strings{c.expected} : Strings{});
    }
}

TEST(KillRecord, ListsTheMessageWithEnvelopeLinesOnlyWhenKnown) {
    MessageEntry entry;
    entry.To = "alice@example.com";
    entry.From = "spam@example.net";
    entry.Date = "13/12/2026";
    entry.Time = "09:05:07";
    entry.Subject = "Offer";
    entry.Size = 5001;
    const Strings plain = {
        "Message 7 has been killed: Length of 5001 exceeds kill criterion length of 5000",
        "Details of killed messages follow:",
        "  To:        alice@example.com",
        "  From:      spam@example.net",
        "  Date:      13/12/2026",
        "  Time:      09:05:07",
        "  Subject:   Offer",
        "  Length:    5001",
    };
    // Without envelope values the record has eight lines, the reason first.
    EXPECT_EQ(KilledMessageRecord(7, entry, "Length of 5001 exceeds kill criterion length of 5000"), plain);

    entry.EnvelopeTo = "alice@mx.example.com";
    entry.EnvelopeFrom = "bounce@example.net";
    const Strings withEnvelope = KilledMessageRecord(7, entry, "");
    // Both envelope values add two lines: SMTP To after To, and SMTP From after From.
    ASSERT_EQ(withEnvelope.size(), 10u);
    // An empty reason still leaves the colon and a trailing space.
    EXPECT_EQ(withEnvelope[0], "Message 7 has been killed: ");
    EXPECT_EQ(withEnvelope[3], "  SMTP To:   alice@mx.example.com");
    EXPECT_EQ(withEnvelope[5], "  SMTP From: bounce@example.net");

    // The values are quoted as a person reads them, in UTF-8.
    entry.From = "=?utf-8?q?J=C3=BCrgen?= <j@example.de>";
    entry.DecodedTexts().From = "Jürgen <j@example.de>";
    entry.EnvelopeTo = "Caf\xE9 <c@x.org>";
    entry.DecodedTexts().EnvelopeTo = "Café <c@x.org>";
    entry.DecodedTexts().Subject = "Offre spéciale";
    // Where decoded texts exist, they replace the raw header values in the record.
    const Strings decoded = KilledMessageRecord(7, entry, "");
    EXPECT_EQ(decoded[3], "  SMTP To:   Café <c@x.org>");
    EXPECT_EQ(decoded[4], "  From:      Jürgen <j@example.de>");
    EXPECT_EQ(decoded[8], "  Subject:   Offre spéciale");
}

TEST(LogMessageDetails, QuotesTheDecodedTexts) {
    SessionRig rig;
    PrepareConnected(rig);
    rig.State.Options.LoggingLevel = 2;
    rig.State.AccountOf(1).ShowFrom = true;
    MessageEntry& first = *rig.State.EntryOf(1, 1);
    first.From = "=?utf-8?b?546L5bCP5piO?=";
    first.DecodedTexts().From = "王小明";
    first.DecodedTexts().Subject = "Grüße";
    LogMessageDetails(rig.State, rig.services);
    ASSERT_FALSE(rig.Log.Session.empty());
    const std::string& logged = rig.Log.Session.back().Text;
    EXPECT_NE(logged.find("\r\n1\t2048\t\t王小明\tGrüße\r\n"), std::string::npos) << logged; // To is empty
}

TEST(DisplaySymbols, DrawsSelectionAndDeletionPicturesAndKeepsTheCurrentRow) {
    const struct {
        int selectMark, deletionMark;
        bool connected;
        int selectionPicture, deletionPicture;
    } cases[] = {
        {0, 0, true, 0, Picture::NotMarked},
        {1, 0, false, Picture::Selected, Picture::NotMarked},
        {0, 1, true, 0, Picture::MarkedConnected},
        {1, 1, false, Picture::Selected, Picture::MarkedDisconnected},
    };
    for (const auto& c : cases) {
        SessionRig rig;
        PrepareConnected(rig);
        // Closing the dialogue makes the session disconnected, which selects MarkedDisconnected
        // for a marked entry.
        if (!c.connected)
            rig.Dialogue.Closed();
        MessageEntry& entry = *rig.State.EntryOf(1, 2);
        entry.SelectMark = c.selectMark;
        entry.DeletionMark = c.deletionMark;
        // The current row is set to 1 before row 2 is drawn, so the check below shows that drawing
        // does not move it.
        rig.Grid.SetCurrentRow(1);
        DisplaySymbols(rig.State, rig.services, 2);
        EXPECT_EQ(rig.Grid.At(2).Pictures[GridColumn::Selection], c.selectionPicture);
        EXPECT_EQ(rig.Grid.At(2).Pictures[GridColumn::Deletion], c.deletionPicture);
        EXPECT_EQ(rig.Grid.CurrentRow(), 1);
    }
}

// The list holds two entries, so row 3 is out of range.
TEST(DisplaySymbols, ARowOutsideTheListEndsTheProgramThroughTheFatalReport) {
    SessionRig rig;
    PrepareConnected(rig);
    // With Fatal.Expected set, the fatal report ends the program by throwing ProgramEnded. The
    // exception carries the module, procedure and error number.
    rig.Fatal.Expected = true;
    try {
        DisplaySymbols(rig.State, rig.services, 3);
        FAIL() << "no fatal report";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Module, "DsSock");
        EXPECT_EQ(ended.Procedure, "DisplaySymbols");
        EXPECT_EQ(ended.ErrorNumber, ErrorNumber::SubscriptOutOfRange);
    }
}

} // namespace
} // namespace pelnor::test
