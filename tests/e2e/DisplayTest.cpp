// The real main window against Dovecot: a message displayed from the Message
// menu, another by a double click on its row, part of a message, and the sizes
// fetched afterwards from the Online menu.
#include "e2e/ProgramOnDovecot.h"
#include "mainwindow/MainWindowRig.h"

#include "mainwindow/TextDisplayWindow.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pelnor::test {
namespace {

const std::vector<std::string> Messages = {
    "From: Bob <bob@example.org>\r\nTo: alice@example.org\r\nSubject: Hello\r\n\r\nHi.\r\n",
    "From: Carol <carol@example.org>\r\nTo: alice@example.org\r\nSubject: Caf\xe9\r\n\r\n"
    "Lunch at noon?\r\nIt costs \x80 5.\r\n",
    "From: Dan <dan@example.org>\r\nTo: alice@example.org\r\nSubject: Later\r\n\r\nOne.\r\nTwo.\r\n",
};

QPoint RowCentre(MailGridWidget& grid, int row) {
    grid.Refresh(); // the view takes the stored rows in batches
    return grid.visualRect(grid.model()->index(row - 1, grid.model()->columnCount() - 1)).center();
}

TEST(DisplayFromTheServer, MessagesShowInTheDisplayWindow) {
    DovecotServer server("alice", "wonderland", Messages);
    ASSERT_TRUE(server.Running()) << server.Error();
    MainWindowRig rig("", 1, {{"Alice", "alice", "wonderland", server.Port()}});
    rig.State().AccountOf(1).RetrieveSizes = 0; // offered on the Online menu instead
    Pop3Session& session = rig.State().Session;
    MainWindow& window = rig.Window();
    TextDisplayWindow& display = rig.Program().DisplayWindow();
    const auto shown = [&] { return display.Form() != nullptr && display.Form()->isVisible(); };
    const auto text = [&] { return shown() ? display.Form()->TextBox()->toPlainText() : QString(); };

    window.Action("mnuConnect")->trigger();
    ASSERT_TRUE(WaitForScan(session));
    ASSERT_EQ(3, rig.Grid().Logic().MessagesShown());

    // Message 2 chosen with a click, then Display Message.
    QTest::mouseClick(rig.Grid().viewport(), Qt::LeftButton, {}, RowCentre(rig.Grid(), 2));
    ASSERT_TRUE(window.Action("mnuMessage")->isEnabled());
    window.Action("mnuMessage")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return shown() && !session.Busy; }, SessionLimitMs));
    EXPECT_EQ("Selected Message", FromQt(display.Form()->windowTitle()));
    EXPECT_TRUE(text().contains(QStringLiteral("Subject: Caf\u00e9\n"))) << text().toStdString();
    EXPECT_TRUE(text().endsWith(QStringLiteral("\nLunch at noon?\nIt costs \u20ac 5.\n")));
    EXPECT_EQ(Picture::MessageDisplayed, rig.State().EntryOf(1, 2)->Symbol);
    const std::string temp = rig.Folder() + "/pelx.tmp";
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(temp).permissions() & fs::perms::all);
    std::ifstream in(temp, std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(std::string::npos, stored.find("Lunch at noon?\r\nIt costs \x80 5.\r\n"));

    // A double click on row 3 displays it (the default action); the window is brought up again.
    // On a widget QTest sends the double click alone: its first click comes first, as from a mouse.
    QTest::mouseClick(rig.Grid().viewport(), Qt::LeftButton, {}, RowCentre(rig.Grid(), 3));
    QTest::mouseDClick(rig.Grid().viewport(), Qt::LeftButton, {}, RowCentre(rig.Grid(), 3));
    ASSERT_TRUE(WaitUntil([&] { return text().contains("One.\nTwo.") && !session.Busy; }, SessionLimitMs));
    EXPECT_EQ(3, session.SelectedMessage);

    // Part of message 3: the first line of its body, without the headers.
    rig.State().Options.PartMessageLines = 1;
    window.Action("mnuPartOfMessage")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return text() == "One.\n" && !session.Busy; }, SessionLimitMs));
    EXPECT_EQ("First 1 lines of Selected Message without Headers", FromQt(display.Form()->windowTitle()));

    // The sizes, fetched after a display, land in the size column.
    ASSERT_TRUE(window.Action("mnuRetrieveSizes")->isEnabled());
    window.Action("mnuRetrieveSizes")->trigger();
    ASSERT_TRUE(WaitUntil(
        [&] {
            return rig.State().ListOf(1).SizesRetrieved && session.CommandTag == ReplyKind::None &&
                   rig.State().EntryOf(1, 3)->Size > 0;
        },
        SessionLimitMs));
    EXPECT_EQ(static_cast<std::int64_t>(Messages[0].size()), rig.State().EntryOf(1, 1)->Size);
    EXPECT_FALSE(window.Action("mnuRetrieveSizes")->isEnabled()) << "offered once per session";
    EXPECT_TRUE(rig.Boxes.Shown.empty());
}

} // namespace
} // namespace pelnor::test
