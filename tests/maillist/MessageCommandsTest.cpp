// Delete and undelete marks, Select All, and the copies to the clipboard, on the
// grid logic's test control.
#include "maillist/GridTestRig.h"

#include "maillist/DetailsCopy.h"
#include "maillist/MessageMarks.h"

namespace pelnor::test {
namespace {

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

struct RecordingClipboard : Clipboard {
    std::vector<std::string> Texts;
    void SetText(const std::string& text) override { Texts.push_back(text); }
};

// Account 1 connected to pop.example, its five messages on show.
struct MarksRig : GridTestRig {
    FocusView Focus;
    RecordingClipboard Clip;
    MessageMarks Marks{State, Services, Grid, Control, Focus};
    DetailsCopy Copies{State, Services, Grid, Control, Clip};
    MarksRig() {
        Show(5);
        Steps.Connect(1);
        Session().ServerName = "pop.example";
        Session().MailboxSize = 15000;
        Session().KillReasons.assign(6, "");
    }
    Pop3Session& Session() { return State.Session; }
    void Select(std::initializer_list<int> rows) {
        for (int row : rows)
            Entry(row).SelectMark = 1;
    }
    int Deletion(int row) { return Control.PictureAt(row, GridColumn::Deletion); }
};

TEST(Marks, DeleteSelectedSkipsTheMarkedAndSumsUp) {
    MarksRig rig;
    rig.Entry(2).DeletionState = Deletion::ToBeDeleted;
    rig.Entry(2).DeletionMark = 1;
    rig.Session().MarkedCount = 1;
    rig.Entry(4).DeletionState = Deletion::Accepted; // accepted by the rules: marked like any other
    rig.Session().KillReasons[4] = "reason";
    rig.Select({1, 2, 4});
    rig.Marks.mnuDeleteSelectedMessages_Click();
    EXPECT_EQ((std::vector<std::string>{"Message 1 marked to be deleted", "Message 4 marked to be deleted"}),
              rig.Log.SessionTexts(1));
    EXPECT_EQ(3, rig.Session().MarkedCount);
    EXPECT_TRUE(rig.Session().DeletionsRequested);
    EXPECT_EQ(" Connected to pop.example: 5 messages (15000 bytes), 3 to be deleted", rig.View.Status);
    for (int row : {1, 2, 4})
        EXPECT_EQ(Deletion::ToBeDeleted, rig.Entry(row).DeletionState);
    for (int row : {1, 4})
        EXPECT_EQ(Picture::MarkedConnected, rig.Deletion(row));
    EXPECT_EQ(Picture::NotMarked, rig.Deletion(3));
    EXPECT_EQ("reason", rig.Session().KillReasons[4]); // Delete keeps the reason
    EXPECT_EQ(1, rig.Focus.GridFocus);
}

TEST(Marks, UndeleteSelectedUnmarksOnlyTheMarked) {
    MarksRig rig;
    rig.Select({3});
    rig.Marks.mnuUndeleteSelectedMessages_Click();
    EXPECT_TRUE(rig.Log.SessionTexts(1).empty());
    EXPECT_EQ(" Connected to pop.example: 5 messages (15000 bytes)", rig.View.Status);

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
    EXPECT_EQ(" Connected to pop.example: 5 messages (15000 bytes), 1 to be deleted", rig.View.Status);
}

TEST(Marks, AllCommandsSelectEveryMessage) {
    MarksRig rig;
    rig.Grid.CurrentRow = 4;
    rig.Marks.mnuDeleteAllMessages_Click();
    EXPECT_EQ("1,2,3,4,5", rig.Selection());
    EXPECT_EQ(5, rig.Session().MarkedCount);
    EXPECT_EQ(1, rig.Grid.CurrentRow);
    EXPECT_EQ(1, rig.State.ListOf(1).AnchorRow);

    rig.Entry(2).SelectMark = 0;
    rig.Marks.mnuUndeleteAllMessages_Click();
    EXPECT_EQ("1,2,3,4,5", rig.Selection());
    EXPECT_EQ(0, rig.Session().MarkedCount);
    EXPECT_EQ(" Connected to pop.example: 5 messages (15000 bytes)", rig.View.Status);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(Picture::Selected, rig.Control.PictureAt(row, GridColumn::Selection));
}

TEST(Marks, RefusedWhileBusyWithoutSelectionOrConnection) {
    MarksRig rig;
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
    MarksRig after;
    after.Steps.Disconnect();
    after.Marks.mnuSelectAllMessages_Click();
    EXPECT_EQ("1,2,3,4,5", after.Selection());
    after.Marks.mnuDeleteSelectedMessages_Click();
    EXPECT_EQ(0, after.Session().MarkedCount);
}

// Date, From and Subject shown; message 4 of 2048 bytes.
struct CopyRig : MarksRig {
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
