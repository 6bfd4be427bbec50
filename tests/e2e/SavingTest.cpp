// Saving and marking against Dovecot in process: the program as main() wires
// it, driven through its own commands and grid; message boxes are scripted.
#include "e2e/ProgramOnDovecot.h"

#include "mainwindow/grid/MailGridWidget.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

std::string Mail(const std::string& to, const std::string& subject, const std::string& body) {
    return "Return-Path: <news@example.org>\r\nFrom: News <news@example.org>\r\nTo: " + to +
           "\r\nSubject: " + subject + "\r\nDate: Tue, 4 Mar 2025 09:30:00 +0000\r\n\r\n" + body;
}

// Expected bytes of one saved message: a From line built from the Return-Path address and the
// Date, the headers up to the CR LF ending the last one, an extra empty line, then the body. The
// body is passed separately because saving may alter it, for example by quoting a line that starts
// with "From ".
std::string Entry(const std::string& message, const std::string& body) {
    return "From news@example.org Tue Mar 4 09:30:00 2025\r\n" +
           message.substr(0, message.find("\r\n\r\n") + 2) + "\r\n\r\n" + body;
}

// Each body tests one saving rule: a line starting with "From " in the first, a leading dot that
// POP3 stuffs in transfer in the second, a non-ASCII byte in the third. The two To addresses with
// an apostrophe land in one file, maryobri.txt.
const std::vector<std::string> Messages = {
    Mail("Mary O'Brien <mary.o'brien@example.org>", "First", "Hello.\r\nFrom the start.\r\n"),
    Mail("bob@example.org", "Second", ".hidden dot\r\n"),
    Mail("bob@example.org", "Third", "Caf\xe9.\r\n"),
    Mail("mary.o'brien@example.org", "Fourth", "Bye.\r\n"),
};

TEST(PelnorSaving, SaveByAutomaticNamesThenDeleteTwoMarkedByHand) {
    TempFolder saved;
    const std::string folder = saved.Path().string();
    ProgramOnDovecot run(Messages, [&](AccountTable& accounts, GlobalOptions& options) {
        // With automatic names each message goes to a file named after its recipient; the alias
        // entry makes bob's mail go to robert.txt.
        accounts[1].AutoFileNames = 1;
        accounts[1].SavingDirectory = folder;
        options.Aliases[1] = {"bob", "robert"};
    });
    ASSERT_TRUE(run.Start());
    PelnorProgram& program = *run.Program;
    ProgramState& state = run.State();
    Pop3Session& session = run.Session();
    ScriptedMessageBoxes& boxes = run.Boxes;
    const PreparedHome& home = run.Home;
    ASSERT_TRUE(run.ConnectAndScan());
    MailGrid& grid = program.Window().Grid()->Logic();
    ASSERT_EQ(4, grid.MessagesShown());
    auto idle = [&] { return !session.Busy && !session.SavingInProgress; };

    // Message 2 chosen by a click, saved on its own.
    grid.grdMail_MouseDown(MouseButton::Left, 2);
    program.Window().RunCommand(MenuCommand::SaveSelectedMessages);
    ASSERT_TRUE(WaitUntil(idle, SessionLimitMs));
    EXPECT_EQ(Entry(Messages[1], ".hidden dot\r\n"), ReadBytes(saved.File("robert.txt")));

    // Saving all appends to the files that exist: robert.txt gets message 2 a second time and then
    // message 3, while the status still counts all four.
    program.Window().RunCommand(MenuCommand::SaveAllMessages);
    ASSERT_TRUE(WaitUntil(idle, SessionLimitMs));
    EXPECT_EQ(Entry(Messages[0], "Hello.\r\n>From the start.\r\n") + Entry(Messages[3], "Bye.\r\n"),
              ReadBytes(saved.File("maryobri.txt")));
    EXPECT_EQ(Entry(Messages[1], ".hidden dot\r\n") + Entry(Messages[1], ".hidden dot\r\n") +
                  Entry(Messages[2], "Caf\xe9.\r\n"),
              ReadBytes(saved.File("robert.txt")));
    EXPECT_EQ(" 4 message(s) saved in directory " + folder,
              program.Window().StatusLabel()->text().toStdString());
    EXPECT_EQ(Picture::MessageSaved, state.EntryOf(1, 4)->Symbol);

    // Messages 1 and 3 marked by hand, deleted at disconnection.
    grid.grdMail_MouseDown(MouseButton::Left, 1);
    // Ctrl is held only for the second click, so it adds message 3 to the selection instead of
    // replacing message 1; it is released so later clicks select on their own again.
    program.Window().GridFlags().CtrlHeld = true;
    grid.grdMail_MouseDown(MouseButton::Left, 3);
    program.Window().GridFlags().CtrlHeld = false;
    program.Window().RunCommand(MenuCommand::DeleteSelectedMessages);
    // Marking only counts here; the messages are removed at disconnection.
    EXPECT_EQ(2, session.MarkedCount);
    // The answer must be scripted before Disconnect, which asks for confirmation of the two marks.
    boxes.Expect(BoxAnswer::Yes);
    program.Disconnect();
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
    ASSERT_EQ(1u, boxes.Shown.size());
    EXPECT_EQ("2 messages have been marked for deletion: Are you sure you want to delete them?",
              boxes.Shown[0].Text);
    // Read over a fresh login, so this checks what the server kept, not what the grid shows.
    EXPECT_EQ((std::vector<std::string>{"Second", "Fourth"}),
              SubjectsOnServer(run.Server.Port(), AliceLogin, AlicePassword));
    EXPECT_TRUE(home.Logged(SessionLogFileName, "Message 1 marked to be deleted"));
    EXPECT_TRUE(home.Logged(SessionLogFileName, "Message 4 saved in " + folder + "/maryobri.txt"));
}

} // namespace
} // namespace pelnor::test
