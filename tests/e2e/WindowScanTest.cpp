// The real main window against two Dovecot mailboxes on loopback: one account
// is read, then the other, and the tabs are switched while the second scan runs.
#include "mainwindow/MainWindowRig.h"

#include "support/DovecotServer.h"
#include "support/QtWait.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

constexpr int SessionLimitMs = 30000;

std::vector<std::string> Mailbox(const std::string& owner, int count) {
    std::vector<std::string> messages;
    for (int k = 1; k <= count; ++k)
        messages.push_back("From: Sender <sender@example.org>\r\nTo: " + owner +
                           "@example.org\r\nSubject: " + owner + " " + std::to_string(k) +
                           "\r\nDate: Mon, 3 Mar 2025 10:00:00 +0000\r\n\r\nText.\r\n");
    return messages;
}

std::vector<std::string> Numbered(const std::string& owner, int count) {
    std::vector<std::string> subjects;
    for (int k = 1; k <= count; ++k)
        subjects.push_back(owner + " " + std::to_string(k));
    return subjects;
}

TEST(WindowScan, TabsSwitchedWhileAScanRunsKeepTheRowsOfBothAccounts) {
    constexpr int AliceCount = 4;
    constexpr int BobCount = 150;
    DovecotServer alice("alice", "wonderland", Mailbox("alice", AliceCount));
    DovecotServer bob("bob", "builder", Mailbox("bob", BobCount));
    ASSERT_TRUE(alice.Running()) << alice.Error();
    ASSERT_TRUE(bob.Running()) << bob.Error();
    MainWindowRig rig(
        "", 1, {{"Alice", "alice", "wonderland", alice.Port()}, {"Bob", "bob", "builder", bob.Port()}});
    Pop3Session& session = rig.State().Session;
    MainWindow& window = rig.Window();

    // Alice first, through the menu; then her session ends and her list stays.
    window.Action("mnuConnect")->trigger();
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; },
                          SessionLimitMs));
    EXPECT_EQ("CONNECTED", window.ConnectStatusLabel()->text().toStdString());
    EXPECT_EQ(Numbered("alice", AliceCount), rig.Subjects());
    window.Action("mnuDisconnect")->trigger();
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
    const std::string aliceStatus = window.StatusLabel()->text().toStdString();

    // Bob's tab, and a second quick click on it connects.
    rig.ClickTab(2);
    ASSERT_EQ(2, rig.State().DisplayedAccount);
    rig.ClickTab(2);
    ASSERT_TRUE(WaitUntil([&] { return rig.Grid().Logic().MessagesShown() >= 5 || !session.InitialScan; },
                          SessionLimitMs));
    ASSERT_TRUE(session.InitialScan) << "the scan should still be running";
    const auto* progress = window.findChild<QProgressBar*>("prgProgress");
    ASSERT_NE(nullptr, progress);
    EXPECT_FALSE(progress->isHidden()) << "the scan shows its progress";
    EXPECT_EQ(BobCount, progress->maximum());

    // Alice's tab while Bob's mailbox is read: her rows and her own status text.
    rig.ClickTab(1);
    EXPECT_EQ(1, rig.State().DisplayedAccount);
    EXPECT_EQ(Numbered("alice", AliceCount), rig.Subjects());
    EXPECT_EQ(aliceStatus, window.StatusLabel()->text().toStdString());
    EXPECT_FALSE(window.Action("mnuConnect")->isEnabled()) << "one connection at a time";

    // Back to Bob: the rows read so far, and the scan goes on adding the rest.
    rig.ClickTab(2);
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; },
                          SessionLimitMs));
    EXPECT_EQ(Numbered("bob", BobCount), rig.Subjects());
    EXPECT_TRUE(window.Action("mnuHeader")->isEnabled());
    EXPECT_TRUE(progress->isHidden()) << "and hides it when the mailbox is read";

    rig.ClickTab(1);
    EXPECT_EQ(Numbered("alice", AliceCount), rig.Subjects());
    rig.ClickTab(2);
    window.Action("mnuDisconnect")->trigger();
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
    EXPECT_EQ(Numbered("bob", BobCount), rig.Subjects());
}

} // namespace
} // namespace pelnor::test
