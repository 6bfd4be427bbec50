// A whole session in process: the program as main() wires it, with the real Qt
// socket against Dovecot, driven through its own commands; only the message
// boxes are scripted.
#include "e2e/PreparedHome.h"

#include "logs/FileLogger.h"
#include "mainwindow/PelnorProgram.h"
#include "support/Doubles.h"
#include "support/DovecotServer.h"
#include "support/QtWait.h"

#include "mainwindow/grid/MailGridWidget.h"
#include <QLabel>

#include <gtest/gtest.h>

#include <filesystem>

namespace pelnor::test {
namespace {

constexpr int SessionLimitMs = 20000;

// Alice's four messages go through the whole round: the kill rules mark messages 2 and 4, closing
// is refused while connected, a disconnect answered Yes deletes exactly those two on the server,
// and only then does closing go through.
TEST(PelnorSession, KillRulesThenDisconnectWithYesDeleteExactlyTheKilledMessages) {
    DovecotServer server(AliceLogin, AlicePassword, AliceMessages);
    ASSERT_TRUE(server.Running()) << server.Error();
    PreparedHome home(server.Port());
    ScriptedMessageBoxes boxes;

    // The scripted boxes stand in for every message box. Each answer must be queued with Expect
    // before the call that shows the box.
    PelnorProgram program(home.Path(), &boxes);
    ASSERT_TRUE(program.Start(""));
    ProgramState& state = program.State();
    Pop3Session& session = state.Session;
    // The prepared home holds only account 1, so it is the one displayed.
    ASSERT_EQ(1, state.DisplayedAccount);

    program.Connect();
    // Waiting for both Busy and InitialScan to clear, not just for the connection, makes sure the
    // grid count and status label are final before they are read.
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; },
                          SessionLimitMs));
    EXPECT_EQ(4, program.Window().Grid()->Logic().MessagesShown());
    EXPECT_EQ("CONNECTED", program.Window().ConnectStatusLabel()->text().toStdString());

    program.ApplyMailKillRules();
    const MailList& list = state.ListOf(1);
    // Message numbers start at 1 and map onto the account's block in the store. For example,
    // message 2 is slot list.FirstSlot + 1.
    auto marked = [&](int k) {
        return state.Store.Slot(list.FirstSlot + k - 1).DeletionState == Deletion::ToBeDeleted;
    };
    EXPECT_EQ(2, session.MarkedCount);
    // Only the subjects of messages 2 and 4 contain the kill word "pills", so exactly those two
    // slots are ToBeDeleted.
    EXPECT_EQ((std::vector<bool>{false, true, false, true}),
              (std::vector<bool>{marked(1), marked(2), marked(3), marked(4)}));

    // Closing is refused while connected.
    boxes.Expect(BoxAnswer::Ok);
    // The refusal shows the Ok box queued above, and the connection stays up.
    EXPECT_FALSE(program.QueryClose());
    ASSERT_EQ(1u, boxes.Shown.size());
    EXPECT_EQ("Please disconnect before closing the program", boxes.Shown[0].Text);
    EXPECT_TRUE(session.Connected);

    // The Yes answers the deletion question that Disconnect asks before the session ends.
    boxes.Expect(BoxAnswer::Yes);
    program.Disconnect();
    // ConnectionAccount returning to 0 shows that the session has fully let go of the account, not
    // just closed the socket.
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
    ASSERT_EQ(2u, boxes.Shown.size());
    EXPECT_EQ("2 messages have been marked for deletion: Are you sure you want to delete them?",
              boxes.Shown[1].Text);
    EXPECT_EQ("POP3 Pelnor", boxes.Shown[1].Title);
    EXPECT_EQ(" Disconnected.  There were 4 messages for user alice (2 deleted)",
              program.Window().StatusLabel()->text().toStdString());

    const auto killLog = home.LogTexts(KillLogFileName);
    auto logged = [&](const std::string& text) {
        return std::find(killLog.begin(), killLog.end(), text) != killLog.end();
    };
    EXPECT_TRUE(
        logged("Message 2 has been killed: Subject: 'Cheap pills today' matches kill criterion of 'pills'"));
    EXPECT_TRUE(logged("Message 4 has been killed: Subject: 'More pills' matches kill criterion of 'pills'"));
    EXPECT_TRUE(logged("  Subject:   Cheap pills today"));
    EXPECT_FALSE(logged("  Subject:   Lunch"));
    EXPECT_TRUE(logged("Disconnected from 127.0.0.1"));

    // This reads the mailbox again through a fresh login. Messages 1 and 3 remaining proves the
    // deletions reached the server and were not only marked locally.
    EXPECT_EQ((std::vector<std::string>{"Hello Alice", "Lunch"}),
              SubjectsOnServer(server.Port(), AliceLogin, AlicePassword));

    // Now the shutdown goes through: the settings are kept, pelx.tmp goes.
    WriteBytes(home.File("pelx.tmp"), "left over");
    // With the settings file removed, its reappearance can only come from the closing path writing
    // it.
    std::filesystem::remove(home.File(IniFileName));
    EXPECT_TRUE(program.QueryClose());
    EXPECT_TRUE(std::filesystem::exists(home.File(IniFileName)));
    EXPECT_FALSE(std::filesystem::exists(home.File("pelx.tmp")));
    EXPECT_TRUE(home.Logged(SessionLogFileName, "POP3 Pelnor closing down"));
    // The count of boxes is still two, so a close after disconnecting asks nothing.
    EXPECT_EQ(2u, boxes.Shown.size());
}

} // namespace
} // namespace pelnor::test
