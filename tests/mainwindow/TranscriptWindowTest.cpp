// The whole program with its real main window against a server in the test's
// own process that follows a transcript: Connect on the window's menu logs in,
// scans the account, and the grid's rows show what the server sent.
#include "mainwindow/MainWindowRig.h"

#include "support/QtWait.h"
#include "support/TranscriptTransport.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

TEST(TranscriptWindow, ConnectScansTheAccountIntoTheGridAndDisconnectQuits) {
    TranscriptTransport server({
        // clang-format off
        "S: +OK POP3 ready",
        "C: USER alice",
        "S: +OK alice",
        "C: PASS secret",
        "S: +OK logged in",
        "C: STAT",
        "S: +OK 2 1234",
        "C: TOP 1 0",
        "S: +OK",
        "S: From: Ann <ann@example.org>",
        "S: To: alice@example.org",
        "S: Subject: Lunch",
        "S: .",
        "C: TOP 2 0",
        "S: +OK",
        "S: From: bob@example.org",
        "S: Subject: Minutes",
        "S: .",
        "C: LIST",
        "S: +OK",
        "S: 1 700",
        "S: 2 534",
        "S: .",
        "C: QUIT",
        "S: +OK bye",
        // clang-format on
    });
    MainWindowRig rig("", 1, TwoAccounts(), 0, &server);
    const Pop3Session& session = rig.State().Session;

    rig.Window().Action("mnuConnect")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; }));
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"127.0.0.1", 1}}), server.Connections);
    EXPECT_EQ((std::vector<std::string>{"Lunch", "Minutes"}), rig.Subjects());
    const GridColumnPositions& at = rig.Window().GridFlags().Positions;
    EXPECT_EQ("Ann <ann@example.org>", rig.Grid().TextAt(1, at.FromColumn).toStdString());
    EXPECT_EQ("bob@example.org", rig.Grid().TextAt(2, at.FromColumn).toStdString());

    rig.Window().Action("mnuDisconnect")->trigger();
    EXPECT_TRUE(WaitUntil([&] { return !session.Connected && server.Finished(); }));
}

// A sorted grid changes which rows a person selects, never which messages the
// server is told to delete: the DELE commands name the server's numbers, in
// the server's order.
TEST(TranscriptWindow, DeletingFromASortedGridSendsTheServersNumbers) {
    const auto headers = [](int k) {
        const std::string n = std::to_string(k);
        return std::vector<std::string>{"C: TOP " + n + " 0", "S: +OK",
                                        "S: From: sender" + n + "@example.org", "S: Subject: Message " + n,
                                        "S: ."};
    };
    std::vector<std::string> transcript = {"S: +OK POP3 ready", "C: USER alice", "S: +OK alice",
                                           "C: PASS secret",    "S: +OK in",     "C: STAT",
                                           "S: +OK 3 1800"};
    for (int k = 1; k <= 3; ++k)
        for (const std::string& line : headers(k))
            transcript.push_back(line);
    for (const char* line : {"C: LIST", "S: +OK", "S: 1 300", "S: 2 900", "S: 3 600", "S: ."})
        transcript.push_back(line);
    // Disconnection: the marked messages' headers read again, then one DELE each.
    for (int k : {2, 3})
        for (const std::string& line : headers(k))
            transcript.push_back(line);
    for (const char* line :
         {"C: DELE 2", "S: +OK deleted", "C: DELE 3", "S: +OK deleted", "C: QUIT", "S: +OK bye"})
        transcript.push_back(line);
    TranscriptTransport server(transcript);
    MainWindowRig rig("", 1, TwoAccounts(), 0, &server);
    const Pop3Session& session = rig.State().Session;
    rig.Window().Action("mnuConnect")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; }));

    // Size, twice: the largest first, so the rows show messages 2, 3 and 1.
    MailGridWidget& grid = rig.Grid();
    grid.Refresh();
    QHeaderView& header = *grid.horizontalHeader();
    const int size = rig.Window().GridFlags().Positions.SizeColumn;
    const QPoint title(header.sectionViewportPosition(size) + header.sectionSize(size) / 2,
                       header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ((std::vector<std::string>{"Message 2", "Message 3", "Message 1"}), rig.Subjects());

    // The top two rows, selected as a person does and marked.
    const auto rowCentre = [&](int row) { return grid.visualRect(grid.model()->index(row - 1, 0)).center(); };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(2));
    rig.Window().Action("mnuDeleteSelectedMessages")->trigger();
    EXPECT_EQ(session.MarkedCount, 2);

    rig.Boxes.Expect(BoxAnswer::Yes);
    rig.Window().Action("mnuDisconnect")->trigger();
    EXPECT_TRUE(WaitUntil([&] { return !session.Connected && server.Finished(); }))
        << "DELE 2 and DELE 3, as the transcript has them";
    EXPECT_EQ(rig.State().EntryOf(1, 1)->DeletionMark, 0) << "message 1 was never selected";
}

} // namespace
} // namespace pelnor::test
