// Pelnor on a Wayland desktop: run by tests/with-weston.sh inside a headless
// Weston of its own, with Qt's Wayland platform. The window comes up, a mailbox
// is read, and the hand-over starts the mail program but sends no keys, saying why.
#include "e2e/PelnorProcess.h"
#include "e2e/ProgramOnDovecot.h"

#include "logs/FileLogger.h"
#include "support/TempFolder.h"
#include "support/XvfbFixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pelnor::test {
namespace {

constexpr const char* Marker = "mailer-started";
constexpr const char* NoKeysLine =
    "Keystrokes not sent: a Wayland session cannot send keystrokes to another program's window";

// The mail program: a script that leaves a marker file in its working folder.
PreparedHome::Adjust HandOverTo(const std::string& folder) {
    const std::string script = folder + "/mailer.sh";
    std::ofstream(script) << "#!/bin/sh\ntouch " << Marker << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return [script, folder](AccountTable& accounts, GlobalOptions&) {
        AccountSettings& alice = accounts[1];
        alice.StartProgram = 1;
        alice.StartProgramName = script;
        alice.StartProgramDirectory = folder;
        alice.SendKeys = 1;
        alice.MailerTitle = "Mail Reader*";
        alice.Keys = "{F5}";
        alice.WaitBeforeKeys = 1;
        alice.WaitSeconds = 600; // no keys can be sent: nothing waits for them
    };
}

TEST(WaylandDesktop, TheWindowComesUpAndTheHandOverSaysWhyNoKeysWereSent) {
    ASSERT_EQ(QStringLiteral("wayland"), QGuiApplication::platformName()) << "run by tests/with-weston.sh";
    // An X server beside the compositor, as Xwayland is on a desktop: keys typed
    // through it would not reach a Wayland window, so it must not be used. It
    // outlives the program, as Xwayland outlives the desktop's programs.
    PrivateXvfb xwayland;
    ASSERT_TRUE(xwayland.Running());
    qputenv("DISPLAY", QByteArray::fromStdString(xwayland.DisplayName));
    TempFolder mailer;
    ProgramOnDovecot run(AliceMessages, HandOverTo(mailer.Path().string()));

    ASSERT_TRUE(run.Start());
    PelnorProgram& program = *run.Program;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&program.Window())) << "the compositor shows the window";
    Pop3Session& session = run.Session();
    ASSERT_TRUE(run.ConnectAndScan());
    EXPECT_EQ(4, program.State().ListOf(1).MessageCount);
    // Delete the two the kill rules marked; two are left for the mail program.
    run.Boxes.Expect(BoxAnswer::Yes);
    program.Disconnect();
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(mailer.Path() / Marker); }, SessionLimitMs));
    const std::string status = program.Window().StatusLabel()->text().toStdString();
    EXPECT_EQ(" Disconnected.  There were 4 messages for user alice (2 deleted)  " + std::string(NoKeysLine),
              status);
    EXPECT_TRUE(run.Home.Logged(SessionLogFileName, NoKeysLine));
}

TEST(WaylandDesktop, TheRealProgramReadsTheAccountAndStartsTheMailProgram) {
    DovecotServer server(AliceLogin, AlicePassword, AliceMessages);
    ASSERT_TRUE(server.Running()) << server.Error();
    TempFolder mailer;
    PreparedHome home(server.Port(), HandOverTo(mailer.Path().string()));

    QProcessEnvironment wayland;
    wayland.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/Z")}, wayland);
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(pelnor.WaitForExit(SessionLimitMs)) << "pelnor did not end by itself\n" << pelnor.ErrorText();
    EXPECT_EQ(0, pelnor.ExitCode()) << pelnor.ErrorText();
    std::size_t mailboxSize = 0;
    for (const auto& message : AliceMessages)
        mailboxSize += message.size();
    EXPECT_TRUE(home.Logged(SessionLogFileName,
                            "User 'alice' has 4 messages (" + std::to_string(mailboxSize) + " bytes)"));
    EXPECT_TRUE(home.Logged(SessionLogFileName, NoKeysLine));
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(mailer.Path() / Marker); }, SessionLimitMs));
}

} // namespace
} // namespace pelnor::test
