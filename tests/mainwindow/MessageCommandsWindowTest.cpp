// The Message menu's marks and copies on the real frmMain: pictures, counts,
// status line and the system clipboard (offscreen platform).
#include "mainwindow/MainWindowRig.h"

#include "maillist/ToolbarLayout.h"
#include "mainwindow/toolbar/ToolbarWidget.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Alice's four messages on show as a finished scan of a live session leaves them.
struct ConnectedRig : MainWindowRig {
    // Four messages are stored for account 1. The copy tests below rely on row k showing the
    // subject "Subject k" and the size " k00", and each row is given its own From address here.
    ConnectedRig() {
        Store(1, 4, "Subject");
        for (int k = 1; k <= 4; ++k)
            State().EntryOf(1, k)->From = "sender" + std::to_string(k) + "@example.com";
        Pop3Session& session = State().Session;
        Steps().Connect(1);
        session.ServerName = "127.0.0.1";
        session.MailboxSize = 1000;
        // Clears every kill reason, so no row carries one.
        session.KillReasons.assign(5, "");
        // The grid is rebuilt after the From fields change so that its rows show them. The command
        // status then enables the menus and toolbar for a connected session with mail.
        Window().Tabs().RebuildGrid();
        Window().SetCommandAndMenuStatus(CommandStatus::ConnectedWithMail);
    }
    // Pairs with the Connect in the constructor.
    ~ConnectedRig() { Steps().Disconnect(); } // nothing to close at shutdown
    // Rows are 1-based here and model rows 0-based, so row 2 clicks model row 1. The click lands
    // in the centre of the row's first cell.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        Grid().Refresh(); // the rows on the screen, as a person clicks them
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, modifiers,
                          Grid().visualRect(Grid().model()->index(row - 1, 0)).center());
    }
    // Clicks 12 pixels right of the button's left edge and 12 pixels down, which is inside the
    // face of that button.
    void ClickButton(int button) {
        QTest::mouseClick(Window().picToolbar(), Qt::LeftButton, {},
                          QPoint(ToolbarButtonLeft(button) + 12, 12));
    }
    // Looks up the deletion column from the window's grid positions, so the tests do not depend on
    // the column order.
    int DeletionPicture(int row) {
        return Grid().PictureAt(row, Window().GridFlags().Positions.DeletionColumn);
    }
    std::string Status() { return FromQt(Window().StatusLabel()->text()); }
};

// Control-clicking row 4 adds it to the selection made by the plain click on row 2, so Delete
// marks exactly rows 2 and 4.
TEST(MessageCommandsWindow, DeleteAndUndeleteFromMenuAndToolbar) {
    ConnectedRig rig;
    rig.ClickRow(2);
    rig.ClickRow(4, Qt::ControlModifier);
    // Brings the enabled state of the Message commands up to date with the new selection before
    // the toolbar button is used.
    rig.Window().SetMessageMenuStatus(); // as the Message menu opens
    rig.ClickButton(15);                 // Delete Selected
    EXPECT_EQ(2, rig.State().Session.MarkedCount);
    EXPECT_EQ(Picture::MarkedConnected, rig.DeletionPicture(2));
    EXPECT_EQ(Picture::NotMarked, rig.DeletionPicture(3));
    EXPECT_EQ(Picture::MarkedConnected, rig.DeletionPicture(4));
    EXPECT_EQ(" Connected to 127.0.0.1: 4 messages (1000 bytes), 2 to be deleted", rig.Status());
    // After a toolbar command, keyboard focus is expected back on the grid.
    EXPECT_TRUE(rig.Grid().hasFocus());

    // A plain click leaves only row 4 selected, so Undelete clears its mark and row 2 stays
    // marked: the count drops from 2 to 1.
    rig.ClickRow(4);
    rig.ClickButton(17); // Undelete Selected
    EXPECT_EQ(1, rig.State().Session.MarkedCount);
    EXPECT_EQ(Picture::NotMarked, rig.DeletionPicture(4));

    // Menu commands are fired through their actions, without opening the menu.
    rig.Window().Action("mnuDeleteAllMessages")->trigger();
    EXPECT_EQ(4, rig.State().Session.MarkedCount);
    EXPECT_EQ(" Connected to 127.0.0.1: 4 messages (1000 bytes), 4 to be deleted", rig.Status());
    rig.Window().Action("mnuUndeleteAllMessages")->trigger();
    EXPECT_EQ(0, rig.State().Session.MarkedCount);
    // With no marks left, the status line loses its "to be deleted" tail.
    EXPECT_EQ(" Connected to 127.0.0.1: 4 messages (1000 bytes)", rig.Status());
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(Picture::NotMarked, rig.DeletionPicture(row));
        EXPECT_EQ(Picture::Selected,
                  rig.Grid().PictureAt(row, rig.Window().GridFlags().Positions.SelectionColumn));
    }
    EXPECT_TRUE(rig.Boxes.Shown.empty()); // none of them is "not available" any more

    // Ctrl+A selects all; without a selection the box is spelt right.
    for (int k = 1; k <= 4; ++k)
        rig.State().EntryOf(1, k)->SelectMark = 0;
    // Queues the answer for the one message box the next command is expected to show.
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Window().Action("mnuDeleteSelectedMessages")->trigger();
    ASSERT_EQ(1u, rig.Boxes.Shown.size());
    EXPECT_EQ("Select a message before deleting", rig.Boxes.Shown[0].Text);
    // Ctrl+A on the grid sets SelectMark back to 1 on all four entries.
    QTest::keyClick(&rig.Grid(), Qt::Key_A, Qt::ControlModifier);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(1, rig.State().EntryOf(1, k)->SelectMark);
}

TEST(MessageCommandsWindow, CopiesGoToTheClipboardAsTheGridShowsThem) {
    ConnectedRig rig;
    QClipboard* clipboard = QGuiApplication::clipboard();
    rig.ClickRow(3);
    rig.Window().SetMessageMenuStatus();
    rig.Window().Action("mnuCopyFrom")->trigger();
    EXPECT_EQ(QStringLiteral("sender3@example.com"), clipboard->text());
    EXPECT_EQ(" 'From' field: 'sender3@example.com' copied to clipboard", rig.Status());
    rig.Window().Action("mnuCopySize")->trigger();
    // The size is copied with the leading space it has in the grid.
    EXPECT_EQ(QStringLiteral(" 300"), clipboard->text());

    rig.Window().Action("mnuCopyAllDetails")->trigger();
    // The text starts with CRLF, so splitting gives an empty first part and then one part per
    // message: 1 + 4 = 5.
    const QStringList rows = clipboard->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(5, rows.size());
    EXPECT_EQ(QString(), rows[0]);
    // Msg, Size, To (empty), From, Subject: the account's default columns.
    EXPECT_EQ(QStringLiteral("4\t 400\t\tsender4@example.com\tSubject 4"), rows[4]);
    EXPECT_EQ(" Details of all messages copied to clipboard", rig.Status());

    rig.Window().Action("mnuCopyMessageDetails")->trigger();
    // A single message's details use the same tab-separated layout, again led by CRLF.
    EXPECT_EQ(QStringLiteral("\r\n3\t 300\t\tsender3@example.com\tSubject 3"), clipboard->text());
    EXPECT_TRUE(rig.Boxes.Shown.empty());
}

// The copies carry the decoded texts as Unicode, whatever charset the mail used.
TEST(MessageCommandsWindow, CopiesCarryTheDecodedText) {
    ConnectedRig rig;
    MessageEntry& entry = *rig.State().EntryOf(1, 2);
    // The raw From is a MIME encoded-word. The copies must use the decoded text set on the next
    // line, not this one.
    entry.From = "=?utf-8?b?546L5bCP5piO?= <wang@example.cn>";
    entry.DecodedTexts().From = "王小明 <wang@example.cn>";
    // The literal is split because "\xDFe" would be read as one hex escape, with 'e' taken as a
    // hex digit.
    entry.Subject = "Gr\xFC\xDF"
                    "e";
    entry.DecodedTexts().Subject = "Grüße";
    // Rebuilds so the grid shows the changed entry before it is clicked.
    rig.Window().Tabs().RebuildGrid();
    QClipboard* clipboard = QGuiApplication::clipboard();
    rig.ClickRow(2);
    rig.Window().SetMessageMenuStatus();
    rig.Window().Action("mnuCopyFrom")->trigger();
    EXPECT_EQ(QStringLiteral("王小明 <wang@example.cn>"), clipboard->text());
    EXPECT_EQ(QStringLiteral(" 'From' field: '王小明 <wang@example.cn>' copied to clipboard"),
              rig.Window().StatusLabel()->text());
    rig.Window().Action("mnuCopyMessageDetails")->trigger();
    EXPECT_EQ(QStringLiteral("\r\n2\t 200\t\t王小明 <wang@example.cn>\tGrüße"), clipboard->text());
}

} // namespace
} // namespace pelnor::test
