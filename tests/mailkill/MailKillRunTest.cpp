// The course of an evaluation: its announcements, the grid and status line, the
// Busy guard while events run, and a session that ends in the middle.
#include "mailkill/MailKillRig.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

using Texts = std::vector<std::string>;

// Message 1 comes from an accepted sender, message 2 from a killed sender, and message 3 is over
// the size limit. The status total is 3000 + 10 + 2000 = 5010 bytes, and two messages are marked.
TEST(MailKillRunTest, AnnouncesEachPassAndEndsWithTheCountToBeDeleted) {
    MailKillRig rig(
        {Mail("pal@friend", "me", "a", 3000), Mail("x@bulk", "me", "b", 10), Mail("y", "me", "c", 2000)});
    rig.Rules.AcceptSenders.push_back("friend");
    rig.Rules.KillSenders.push_back("bulk");
    // The comma operator sets both size options in one statement. A kill size of 1000 catches
    // message 3 at 2000 bytes but not message 1 at 3000, because message 1 was already accepted by
    // sender.
    rig.Rules.OptKillSize = 1, rig.Rules.OptBytesKill = 1000;
    rig.Apply();

    // The three accept passes run first, then the size pass, then the addressee, sender and
    // subject kill passes. Each mark is logged right after the announcement of the pass that found
    // it.
    EXPECT_EQ(rig.Log.SessionTexts(), (Texts{
                                          "Checking message addressees against mail accept criteria",
                                          "Checking message senders against mail accept criteria",
                                          "Checking message subjects against mail accept criteria",
                                          "Checking message sizes against mail kill criteria",
                                          "Message 3 marked to be deleted",
                                          "Checking message addressees against mail kill criteria",
                                          "Checking message senders against mail kill criteria",
                                          "Message 2 marked to be deleted",
                                          "Checking message subjects against mail kill criteria",
                                          "Marking messages to be killed which match the mail kill criteria",
                                      }));
    // Every line of the session narrative, marks included, is written at level 1.
    for (const LogLine& line : rig.Log.Session)
        EXPECT_EQ(line.Level, 1) << line.Text;
    // The status line repeats each pass announcement with a leading space but none of the mark
    // lines. The run ends on the summary: 3 messages, 5010 bytes, 2 to be deleted.
    EXPECT_EQ(rig.View.StatusHistory,
              (Texts{
                  " Checking message addressees against mail accept criteria",
                  " Checking message senders against mail accept criteria",
                  " Checking message subjects against mail accept criteria",
                  " Checking message sizes against mail kill criteria",
                  " Checking message addressees against mail kill criteria",
                  " Checking message senders against mail kill criteria",
                  " Checking message subjects against mail kill criteria",
                  " Connected to pop.example: 3 messages (5010 bytes), 2 to be deleted",
              }));
    // The two marks come from two different passes: the size pass marks message 3 and the sender
    // pass marks message 2.
    EXPECT_EQ(rig.Session.MarkedCount, 2);
    EXPECT_TRUE(rig.Session.MatchFound);
    EXPECT_TRUE(rig.Session.DeletionsRequested);
    // The message number shown during the run is cleared once the run is over.
    EXPECT_EQ(rig.View.PopCommand, "");
    // Busy is set only for the length of the run.
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_TRUE(rig.Log.Kill.empty()); // the kill log is written only when messages are deleted
    // Index 0 is padding so that expected[row] lines up with the 1-based grid rows. Row 1 is
    // accepted and stays unmarked.
    const int expected[] = {0, Picture::NotMarked, Picture::MarkedConnected, Picture::MarkedConnected};
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(rig.Grid.At(row).Pictures[GridColumn::Deletion], expected[row]) << "row " << row;
}

// A mark set by hand before the run is cleared by it. When nothing matches, the mark count drops
// back to 0 and the summary has no "to be deleted" clause: 7 + 8 = 15 bytes.
TEST(MailKillRunTest, NoMatchSaysSoAndShowsThePlainSummary) {
    MailKillRig rig({Mail("a", "b", "c", 7), Mail("d", "e", "f", 8)});
    rig.Entry(2).DeletionMark = 1, rig.Entry(2).DeletionState = Deletion::ToBeDeleted; // marked by hand
    rig.Session.MarkedCount = 1;
    rig.Rules.KillSubjects = {"", "", ""}; // every entry deleted: announced, visits nothing
    rig.Apply();
    EXPECT_EQ(rig.Log.SessionTexts(), (Texts{
                                          "Checking message addressees against mail accept criteria",
                                          "Checking message senders against mail accept criteria",
                                          "Checking message subjects against mail accept criteria",
                                          "Checking message addressees against mail kill criteria",
                                          "Checking message senders against mail kill criteria",
                                          "Checking message subjects against mail kill criteria",
                                          "There are no messages which match the mail kill criteria",
                                      }));
    // With no messages marked, the summary stops after the byte total.
    EXPECT_EQ(rig.View.Status, " Connected to pop.example: 2 messages (15 bytes)");
    EXPECT_EQ(rig.Session.MarkedCount, 0);
    EXPECT_EQ(rig.Entry(2).DeletionMark, 0);
    // The grid row loses its hand-set deletion picture along with the entry's mark.
    EXPECT_EQ(rig.Grid.At(2).Pictures[GridColumn::Deletion], Picture::NotMarked);
    EXPECT_FALSE(rig.Session.DeletionsRequested);
    EXPECT_EQ(rig.Events.Calls, 1); // only the final one: no pass visited a message
}

// Only the sender and subject kill lists are filled, so only those two passes visit messages. No
// accept or addressee pass appears in the recorded numbers.
TEST(MailKillRunTest, ShowsEachVisitedMessageNumberAndLetsEventsRunAfterIt) {
    MailKillRig rig({Mail("a", "b", "c"), Mail("bulk", "b", "c"), Mail("d", "e", "f")});
    rig.Rules.KillSenders.push_back("bulk");
    rig.Rules.KillSubjects.push_back("zzz");
    Texts shown;
    // Each events call records the message number on show, right-aligned to three characters, for
    // example "  1".
    rig.Events.OnDoEvents = [&] { shown.push_back(rig.View.PopCommand); };
    rig.Apply();
    // Senders visit 1 to 3; subjects skip the killed message 2; then the final pause.
    EXPECT_EQ(shown, (Texts{"  1", "  2", "  3", "  1", "  3", ""}));
}

// The run is for account 1 while account 2 is on show. The grid and the status line are left
// alone, and the summary is kept on account 1's list. Mails built without a size count 100 bytes
// each here, so two of them make 200 bytes.
TEST(MailKillRunTest, AnotherAccountOnShowGetsNoGridWritesAndKeepsTheStatusForLater) {
    MailKillRig rig({Mail("bulk", "b", "c"), Mail("x", "b", "c")});
    rig.State.DisplayedAccount = 2;
    rig.Rules.KillSenders.push_back("bulk");
    rig.Apply();
    EXPECT_EQ(rig.Grid.MessageRows(), 0);
    EXPECT_TRUE(rig.View.StatusHistory.empty());
    EXPECT_EQ(rig.List().StatusText, " Connected to pop.example: 2 messages (200 bytes), 1 to be deleted");
    // Marks are still set on the entries even though the grid is not drawn.
    EXPECT_EQ(rig.Entry(1).DeletionMark, 1);
}

// The loop runs twice, once with an exchange under way (Busy) and once with no connection. In both
// cases the run must change nothing.
TEST(MailKillRunTest, DoesNothingWhileBusyOrWithoutAConnection) {
    for (const bool busy : {true, false}) {
        MailKillRig rig({Mail("bulk", "b", "c"), Mail("x", "b", "c")});
        // The hand-set mark on message 2 and its count must survive the refused run.
        rig.Entry(2).DeletionMark = 1;
        rig.Session.MarkedCount = 1;
        if (busy)
            rig.Steps.BeginExchange();
        else
            rig.Steps.Disconnect();
        rig.Rules.OptKillUnknown = 1;
        rig.Apply();
        EXPECT_EQ(rig.Entry(1).DeletionMark, 0);
        EXPECT_EQ(rig.Entry(2).DeletionMark, 1);
        EXPECT_EQ(rig.Session.MarkedCount, 1);
        // Busy keeps whatever it held before: true only in the BeginExchange case.
        EXPECT_EQ(rig.Session.Busy, busy);
        EXPECT_TRUE(rig.Log.Session.empty());
        EXPECT_TRUE(rig.View.StatusHistory.empty());
    }
}

// The nested Apply is made from inside the first events call and must return at once. Three calls
// are recorded: the sender pass visits messages 1 and 2, then comes the final call. All three see
// Busy, because the nested run never clears it.
TEST(MailKillRunTest, CommandsRunningWhileEventsAreLetRunSeeBusyAndCannotReenter) {
    MailKillRig rig({Mail("a", "b", "c"), Mail("bulk", "b", "c")});
    rig.Rules.KillSenders.push_back("bulk");
    std::vector<bool> busySeen;
    rig.Events.OnDoEvents = [&] {
        busySeen.push_back(rig.Session.Busy);
        if (busySeen.size() == 1)
            rig.Apply(); // the Message menu command, chosen again while the first run is going
    };
    rig.Apply();
    EXPECT_EQ(busySeen, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_EQ(rig.Session.MarkedCount, 1);
    // Eight lines: three accept announcements, three kill announcements, the mark of message 2 and
    // the closing marking line. There is no size pass because the size option is off.
    EXPECT_EQ(rig.Log.SessionTexts().size(), 8u); // one run's narrative, not two
}

// On the second events call the connection is lost and the Close handling drops every mark. The
// run must stop there, with no further events calls and no deletion.
TEST(MailKillRunTest, StopsWhenTheSessionEndsWhileEventsRun) {
    MailKillRig rig({Mail("bulk", "b", "c"), Mail("bulk", "b", "c"), Mail("bulk", "b", "c")});
    rig.Rules.KillSenders.push_back("bulk");
    rig.Events.OnDoEvents = [&] {
        if (rig.Events.Calls == 2) { // the server closes: the Close event drops every mark
            rig.Steps.Lose();
            for (int k = 1; k <= 3; ++k)
                rig.Entry(k).DeletionMark = 0, rig.Entry(k).DeletionState = Deletion::None;
            rig.Session.MarkedCount = 0;
        }
    };
    rig.Apply();
    EXPECT_EQ(rig.Events.Calls, 2);
    EXPECT_TRUE(rig.Killed().empty());
    EXPECT_EQ(rig.Session.MarkedCount, 0);
    EXPECT_FALSE(rig.Session.Busy);
    // Message 1 was marked before the session ended; no mark is logged for messages 2 and 3.
    EXPECT_EQ(rig.Log.SessionTexts().back(), "Message 1 marked to be deleted");
}

// The tab changes to account 2 during the first events call. From then on the run must not write
// the grid, but the entry mark and the stored summary are kept.
TEST(MailKillRunTest, ATabChosenWhileEventsRunStopsTheGridWrites) {
    MailKillRig rig({Mail("a", "b", "c"), Mail("bulk", "b", "c")});
    rig.Rules.KillSenders.push_back("bulk");
    rig.Events.OnDoEvents = [&] { rig.State.DisplayedAccount = 2; };
    rig.Apply();
    EXPECT_EQ(rig.Entry(2).DeletionMark, 1);
    // The count check comes first so that a missing picture also passes, without reading a value
    // that is not there.
    EXPECT_FALSE(rig.Grid.At(2).Pictures.count(GridColumn::Deletion) &&
                 rig.Grid.At(2).Pictures[GridColumn::Deletion] == Picture::MarkedConnected);
    EXPECT_EQ(rig.List().StatusText, " Connected to pop.example: 2 messages (200 bytes), 1 to be deleted");
}

// The list claims 5 messages against the 1 in the store. The out-of-range subscript goes to the
// fatal report, which names the form and the procedure.
TEST(MailKillRunTest, AListThatDoesNotMatchTheStoreEndsThroughTheFatalReport) {
    MailKillRig rig({Mail("a", "b", "c")});
    rig.List().MessageCount = 5; // more messages than the store holds for the account
    // The report is flagged as expected, so the program end surfaces as a ProgramEnded exception
    // that the test catches.
    rig.Fatal.Expected = true;
    try {
        rig.Apply();
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Module, "frmMain");
        EXPECT_EQ(ended.Procedure, "ApplyMailKill");
        EXPECT_EQ(ended.ErrorNumber, ErrorNumber::SubscriptOutOfRange);
    }
}

} // namespace
} // namespace pelnor::test
