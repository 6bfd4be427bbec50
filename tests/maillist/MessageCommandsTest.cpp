// Delete and undelete marks, Select All, and the copies to the clipboard, on the
// grid logic's test control.
#include "maillist/GridTestRig.h"

#include "maillist/DetailsCopy.h"
#include "maillist/MessageMarks.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// A connection view that ignores every call but counts grid focus requests; ShiftDown always
// answers false.
struct FocusView : ConnectionView {
    int GridFocus = 0;
    void ChangeToolbarButton(int, int) override {}
    void HideToolTip() override {}
    void SetToolbarConnected(bool) override {}
    void SetConnectCommandsEnabled(bool, bool) override {}
    void SetAccountMenuEnabled(bool) override {}
    void ClearGridRows() override {}
    void FocusGrid() override { ++GridFocus; }
    void SetGridCurrentCell(int, int) override {}
    bool ShiftDown() override { return false; }
};

// Keeps each clipboard text in order; tests read the latest with back().
struct RecordingClipboard : Clipboard {
    std::vector<std::string> Texts;
    void SetText(const std::string& text) override { Texts.push_back(text); }
};

// How the rows are shown: the marks and copies name the same messages, and log
// them in the server's order, however the grid is sorted or filtered. The
// filtered mailbox holds a sixth message the filter hides, which no mark reaches.
enum class Arrangement { ServerOrder, SortedBySizeDown, FilteredHidingOne };

// Account 1 connected to pop.example, five messages on show (and one hidden).
struct MarksRig : GridTestRig {
    FocusView Focus;
    RecordingClipboard Clip;
    // Both command objects work on the rig's own state, grid state and control, so marks and
    // copies see the rows the rig shows.
    MessageMarks Marks{State, Services, Grid, Control, Focus};
    DetailsCopy Copies{State, Services, Grid, Control, Clip};
    // The sort is set before the rows are built, so the first rebuild applies it. The filtered
    // mailbox stores six messages and renames the sixth, which is the one the filter on "subject"
    // hides.
    explicit MarksRig(Arrangement arranged = Arrangement::ServerOrder) {
        if (arranged == Arrangement::SortedBySizeDown) {
            State.AccountOf(1).SortColumn = "Size";
            State.AccountOf(1).SortDescending = true;
        }
        if (arranged == Arrangement::FilteredHidingOne) {
            Store(1, 6);
            Entry(6).Subject = "Unrelated 6";
            Logic.RebuildRows();
            Logic.FilterRows("subject");
            Hidden = 6;
        } else {
            Show(5);
        }
        // The session fields are set after connecting. KillReasons is sized MessageCount + 1 so
        // that message numbers index it directly; the filtered mailbox gets seven entries.
        Steps.Connect(1);
        Session().ServerName = "pop.example";
        Session().MailboxSize = 15000;
        Session().KillReasons.assign(State.ListOf(1).MessageCount + 1, "");
    }
    int Hidden = 0; // the message the filter hides; 0 when none is
    // Builds the expected status line. The count is the stored MessageCount, so the filtered
    // mailbox says 6 messages; for example " Connected to pop.example: 5 messages (15000 bytes), 3
    // to be deleted".
    std::string Connected(const std::string& marked = "") {
        return " Connected to pop.example: " + std::to_string(State.ListOf(1).MessageCount) +
               " messages (15000 bytes)" + marked;
    }
    // A selection mark left on the hidden message, as from before the filter.
    void MarkHiddenSelected() {
        if (Hidden > 0)
            Entry(Hidden).SelectMark = 1;
    }
    void ExpectHiddenUntouched() {
        if (Hidden == 0)
            return;
        EXPECT_EQ(0, Entry(Hidden).DeletionMark) << "the hidden message";
        EXPECT_EQ(Picture::NotMarked, Deletion(Hidden));
    }
    Pop3Session& Session() { return State.Session; }
    // Sets marks by message number directly, without any grid event.
    void Select(std::initializer_list<int> rows) {
        for (int row : rows)
            Entry(row).SelectMark = 1;
    }
    int Deletion(int row) { return Control.PictureAt(row, GridColumn::Deletion); }
    // The message on the first shown row: 1 in server order or filtered, 5 when sorted by size
    // downwards.
    int TopMessage() { return Logic.Order().MessageAt(1); }
};

class Marks : public ::testing::TestWithParam<Arrangement> {};

INSTANTIATE_TEST_SUITE_P(Arranged, Marks,
                         ::testing::Values(Arrangement::ServerOrder, Arrangement::SortedBySizeDown,
                                           Arrangement::FilteredHidingOne));

// Message 2 is already marked and counted, so of the selection 1, 2 and 4 only 1 and 4 are logged,
// and the count goes from 1 to 3. An Accepted state does not stop a mark, and the hidden message's
// stray selection must leave it unmarked.
TEST_P(Marks, DeleteSelectedSkipsTheMarkedAndSumsUp) {
    MarksRig rig(GetParam());
    rig.Entry(2).DeletionState = Deletion::ToBeDeleted;
    rig.Entry(2).DeletionMark = 1;
    rig.Session().MarkedCount = 1;
    rig.Entry(4).DeletionState = Deletion::Accepted; // accepted by the rules: marked like any other
    rig.Session().KillReasons[4] = "reason";
    rig.Select({1, 2, 4});
    rig.MarkHiddenSelected();
    rig.Marks.mnuDeleteSelectedMessages_Click();
    EXPECT_EQ((std::vector<std::string>{"Message 1 marked to be deleted", "Message 4 marked to be deleted"}),
              rig.Log.SessionTexts(1));
    EXPECT_EQ(3, rig.Session().MarkedCount);
    EXPECT_TRUE(rig.Session().DeletionsRequested);
    EXPECT_EQ(rig.Connected(", 3 to be deleted"), rig.View.Status);
    rig.ExpectHiddenUntouched();
    for (int row : {1, 2, 4})
        EXPECT_EQ(Deletion::ToBeDeleted, rig.Entry(row).DeletionState);
    for (int row : {1, 4})
        EXPECT_EQ(Picture::MarkedConnected, rig.Deletion(row));
    EXPECT_EQ(Picture::NotMarked, rig.Deletion(3));
    EXPECT_EQ("reason", rig.Session().KillReasons[4]); // Delete keeps the reason
    EXPECT_EQ(1, rig.Focus.GridFocus);
}

// Undeleting an unmarked message logs nothing and leaves the status as it was. After 1 and 5 are
// marked, undeleting 5 alone clears its reason and drops the count from 2 to 1, leaving 1 marked.
TEST_P(Marks, UndeleteSelectedUnmarksOnlyTheMarked) {
    MarksRig rig(GetParam());
    rig.Select({3});
    rig.Marks.mnuUndeleteSelectedMessages_Click();
    EXPECT_TRUE(rig.Log.SessionTexts(1).empty());
    EXPECT_EQ(rig.Connected(), rig.View.Status);

    rig.Entry(3).SelectMark = 0;
    rig.Select({1, 5});
    rig.Marks.mnuDeleteSelectedMessages_Click();
    rig.Session().KillReasons[5] = "reason";
    rig.Entry(1).SelectMark = 0;
    rig.Marks.mnuUndeleteSelectedMessages_Click();
    EXPECT_EQ("Message 5 undeleted", rig.Log.SessionTexts(1).back());
    EXPECT_EQ("", rig.Session().KillReasons[5]);
    EXPECT_EQ(1, rig.Session().MarkedCount);
    EXPECT_EQ(Picture::NotMarked, rig.Deletion(5));
    EXPECT_EQ(Picture::MarkedConnected, rig.Deletion(1));
    EXPECT_EQ(rig.Connected(", 1 to be deleted"), rig.View.Status);
}

// Delete All selects exactly the shown rows, marks all five, and puts the cursor and anchor on the
// top message, which depends on the arrangement. Undelete All then reselects message 2 and clears
// every mark.
TEST_P(Marks, AllCommandsSelectEveryMessage) {
    MarksRig rig(GetParam());
    rig.Grid.CurrentRow = 4;
    rig.Marks.mnuDeleteAllMessages_Click();
    EXPECT_EQ("1,2,3,4,5", rig.Selection()) << "the rows shown, and only those";
    EXPECT_EQ(5, rig.Session().MarkedCount);
    rig.ExpectHiddenUntouched();
    EXPECT_EQ(rig.TopMessage(), rig.Grid.CurrentRow) << "the cursor on the top row";
    EXPECT_EQ(rig.TopMessage(), rig.State.ListOf(1).AnchorRow);

    rig.Entry(2).SelectMark = 0;
    rig.Marks.mnuUndeleteAllMessages_Click();
    EXPECT_EQ("1,2,3,4,5", rig.Selection());
    EXPECT_EQ(0, rig.Session().MarkedCount);
    EXPECT_EQ(rig.Connected(), rig.View.Status);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(Picture::Selected, rig.Control.PictureAt(row, GridColumn::Selection));
}

// A fresh rig has nothing selected, so each selected-message command shows one queued box and
// refocuses the grid. Once an exchange is under way, the All commands change neither selection nor
// marks, while Select All still works.
TEST_P(Marks, RefusedWhileBusyWithoutSelectionOrConnection) {
    MarksRig rig(GetParam());
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Marks.mnuDeleteSelectedMessages_Click();
    rig.Marks.mnuUndeleteSelectedMessages_Click();
    ASSERT_EQ(2u, rig.Boxes.Shown.size());
    EXPECT_EQ("Select a message before deleting", rig.Boxes.Shown[0].Text);
    EXPECT_EQ("Select a message before undeleting", rig.Boxes.Shown[1].Text);
    EXPECT_EQ(BoxIcon::Exclamation, rig.Boxes.Shown[1].Icon);
    EXPECT_EQ(2, rig.Focus.GridFocus);

    rig.Steps.BeginExchange();
    rig.Marks.mnuDeleteAllMessages_Click();
    rig.Marks.mnuUndeleteAllMessages_Click();
    EXPECT_EQ("", rig.Selection());
    EXPECT_EQ(0, rig.Session().MarkedCount);
    rig.Marks.mnuSelectAllMessages_Click(); // Select All works whatever Busy holds
    EXPECT_EQ("1,2,3,4,5", rig.Selection());

    // A disconnected list can be selected, never marked.
    MarksRig after(GetParam());
    after.Steps.Disconnect();
    after.Marks.mnuSelectAllMessages_Click();
    EXPECT_EQ("1,2,3,4,5", after.Selection());
    after.Marks.mnuDeleteSelectedMessages_Click();
    EXPECT_EQ(0, after.Session().MarkedCount);
}

// With rows hidden, "all" means the rows shown: Select All and Delete All pass
// the hidden ones by, and their marks and logs keep the server's numbers.
TEST(MarksOnAFilteredGrid, AllCommandsActOnTheRowsShownOnly) {
    // The rows are first built in server order. Then messages 2 and 4 get subjects the filter on
    // "subject" drops, the sort by size downwards is set and the rows are rebuilt. Message 2 is
    // selected before filtering, and filtering must clear that selection.
    MarksRig rig;
    for (int k : {2, 4})
        rig.Entry(k).Subject = "Other " + std::to_string(k);
    rig.State.AccountOf(1).SortColumn = "Size";
    rig.State.AccountOf(1).SortDescending = true;
    rig.Logic.RebuildRows();
    rig.Select({2});
    rig.Logic.FilterRows("subject");
    EXPECT_EQ("", rig.Selection()) << "the hidden message 2 is no longer selected";
    rig.Select({2}); // a mark left from before cannot reach a hidden message
    rig.Boxes.Expect(BoxAnswer::Ok);
    // With only a hidden message marked, Delete Selected still finds no selection and shows the
    // box.
    rig.Marks.mnuDeleteSelectedMessages_Click();
    ASSERT_EQ(1u, rig.Boxes.Shown.size());
    EXPECT_EQ("Select a message before deleting", rig.Boxes.Shown[0].Text);
    EXPECT_EQ(0, rig.Session().MarkedCount);
    rig.Marks.mnuDeleteAllMessages_Click();
    // Delete All selects 1, 3 and 5 and moves the cursor to 5, the largest on top, but logs the
    // marks in server order.
    EXPECT_EQ("1,3,5", rig.Selection()) << "Select All leaves the hidden rows unselected";
    EXPECT_EQ(5, rig.Grid.CurrentRow) << "the top row shows the largest";
    EXPECT_EQ((std::vector<std::string>{"Message 1 marked to be deleted", "Message 3 marked to be deleted",
                                        "Message 5 marked to be deleted"}),
              rig.Log.SessionTexts(1));
    EXPECT_EQ(3, rig.Session().MarkedCount);
    for (int k : {2, 4})
        EXPECT_EQ(Picture::NotMarked, rig.Deletion(k));

    rig.Copies.mnuCopyAllDetails_Click();
    // Each shown row, top to bottom, is prefixed with CRLF: message 5, then 3, then 1.
    EXPECT_EQ("\r\n" + rig.Copies.RowText(5) + "\r\n" + rig.Copies.RowText(3) + "\r\n" +
                  rig.Copies.RowText(1),
              rig.Clip.Texts.back())
        << "the rows shown, top to bottom";
}

// Date, From and Subject shown; message 4 of 2048 bytes.
struct CopyRig : MarksRig {
    // Date is shown and To hidden; the rows are rebuilt so the cells carry the new dates, senders
    // and message 4's size.
    CopyRig() {
        AccountSettings& account = State.AccountOf(1);
        account.ShowDate = true;
        account.ShowTo = false;
        for (int k = 1; k <= 5; ++k) {
            Entry(k).Date = "0" + std::to_string(k) + " Jan 98";
            Entry(k).From = "sender" + std::to_string(k) + "@example.com";
        }
        Entry(4).Size = 2048;
        Logic.RebuildRows();
    }
};

// RowText joins the number, the size with a leading blank, the date, the sender and the subject
// with tabs. Copy All writes each row after a CRLF, and the log line repeats that text after its
// own heading. Copying the selection lists 2 before 5.
TEST(Copies, RowsAreTheShownCellsJoinedByTabs) {
    CopyRig rig;
    // After a tab change (a rebuild) the sizes carry one leading blank.
    EXPECT_EQ("4\t 2048\t04 Jan 98\tsender4@example.com\tSubject 4", rig.Copies.RowText(4));

    rig.Copies.mnuCopyAllDetails_Click();
    std::string all;
    for (int k = 1; k <= 5; ++k)
        all += "\r\n" + rig.Copies.RowText(k);
    EXPECT_EQ(all, rig.Clip.Texts.back());
    EXPECT_EQ(" Details of all messages copied to clipboard", rig.View.Status);
    EXPECT_EQ("Details of all message(s) copied to clipboard:" + all, rig.Log.SessionTexts(1).back());

    rig.Select({2, 5});
    rig.Copies.mnuCopyMessageDetails_Click();
    EXPECT_EQ("\r\n" + rig.Copies.RowText(2) + "\r\n" + rig.Copies.RowText(5), rig.Clip.Texts.back());
    EXPECT_EQ(" Details of selected message(s) copied to clipboard", rig.View.Status);
    EXPECT_EQ(
        "Details of selected message(s) copied to clipboard:\r\n2\t 2000\t02 Jan 98\tsender2@example.com\t"
        "Subject 2\r\n5\t 5000\t05 Jan 98\tsender5@example.com\tSubject 5",
        rig.Log.SessionTexts(1).back());
}

// With message 4 chosen, copying From moves the control's current cell to row 4 in the From
// column. Size is copied as shown, leading blank included. To and envelope From are hidden, so the
// clipboard keeps its three texts. With no message chosen, the one selected message, 2, is used.
TEST(Copies, FieldsOfTheChosenMessage) {
    CopyRig rig;
    rig.Select({4});
    rig.Session().SelectedMessage = 4;
    rig.Copies.mnuCopyFrom_Click();
    EXPECT_EQ("sender4@example.com", rig.Clip.Texts.back());
    EXPECT_EQ(" 'From' field: 'sender4@example.com' copied to clipboard", rig.View.Status);
    EXPECT_EQ("'From' field: 'sender4@example.com' copied to clipboard", rig.Log.SessionTexts(1).back());
    EXPECT_EQ(4, rig.Control.Current);
    EXPECT_EQ(rig.Grid.Positions.FromColumn, rig.Control.CurrentColumn);

    rig.Copies.mnuCopySize_Click();
    EXPECT_EQ(" 2048", rig.Clip.Texts.back());
    EXPECT_EQ(" 'Size' field: ' 2048' copied to clipboard", rig.View.Status);
    rig.Copies.mnuCopySubject_Click();
    EXPECT_EQ(" 'Subject' field: 'Subject 4' copied to clipboard", rig.View.Status);

    // A hidden column has nothing to copy.
    rig.Copies.mnuCopyTo_Click();
    rig.Copies.mnuCopyEnvFrom_Click();
    EXPECT_EQ(3u, rig.Clip.Texts.size());

    // No message chosen since the tab was shown: the one selected message is taken.
    rig.Session().SelectedMessage = 0;
    rig.Entry(4).SelectMark = 0;
    rig.Select({2});
    rig.Copies.mnuCopyFrom_Click();
    EXPECT_EQ("sender2@example.com", rig.Clip.Texts.back());
}

} // namespace
} // namespace pelnor::test
