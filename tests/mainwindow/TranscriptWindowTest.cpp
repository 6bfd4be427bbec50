// The whole program with its real main window against a server in the test's
// own process that follows a transcript: Connect on the window's menu logs in,
// scans the account, and the grid's rows show what the server sent.
#include "mainwindow/MainWindowRig.h"

#include "support/QtWait.h"
#include "support/TranscriptTransport.h"

#include <QAction>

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

} // namespace
} // namespace pelnor::test
