// A new user's first start, in process: an empty program folder, the welcome
// window's "Configure Now", an account with its own port added through the
// account dialog, a session against Dovecot on that port, and the exit. Then
// the same for an account without a stored password, which is asked for.
#include "e2e/PreparedHome.h"

#include "config/IniFile.h"
#include "config/Scrambler.h"
#include "logs/FileLogger.h"
#include "mainwindow/PelnorProgram.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "support/Doubles.h"
#include "support/DovecotServer.h"
#include "support/ModalWindows.h"
#include "support/QtWait.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;
// The limit, in milliseconds, for each wait on the session.
constexpr int SessionLimitMs = 20000;

// "Configure Now", then Alice on 127.0.0.1 at the port with the password (typed twice, or not at all).
void ConfigureAliceWhenAsked(int port, const QString& password) {
    // The handlers are set up before program.Start, which opens the welcome window and then the
    // account dialog.
    WhenModal("frmWelcome", [](QDialog& welcome) { Press(welcome, "cmdConfigureNow"); });
    WhenModal("frmConfig", [port, password](QDialog& dialog) {
        // The server field is disabled until an account exists, and Return in the name field is
        // what adds it.
        EXPECT_FALSE(Child<QLineEdit>(dialog, "txtServer").isEnabled()) << "no account yet";
        TypeInto(dialog, "txtAccountName", QStringLiteral("Alice"));
        QTest::keyClick(&Child<QLineEdit>(dialog, "txtAccountName"), Qt::Key_Return);
        TypeInto(dialog, "txtServer", QStringLiteral("127.0.0.1"));
        // The field is cleared first so that the port is not typed onto the text already in it.
        Child<QLineEdit>(dialog, "txtPort").clear();
        TypeInto(dialog, "txtPort", QString::number(port));
        TypeInto(dialog, "txtLoginName", QString::fromLatin1(AliceLogin));
        // An empty password is typed into both fields, and this is how the second test leaves the
        // account without a stored one.
        TypeInto(dialog, "txtPassword1", password);
        TypeInto(dialog, "txtPassword2", password);
        Press(dialog, "cmdOK");
    });
}

// Waits until the session is connected, idle and past its first scan. It then expects the grid to
// show every one of Alice's messages, disconnects, and waits until no account holds the
// connection.
void ReadTheMailboxAndDisconnect(PelnorProgram& program) {
    Pop3Session& session = program.State().Session;
    ASSERT_TRUE(WaitUntil([&] { return session.Connected && !session.Busy && !session.InitialScan; },
                          SessionLimitMs));
    EXPECT_EQ(static_cast<int>(AliceMessages.size()), program.Window().Grid()->Logic().MessagesShown());
    program.Disconnect();
    ASSERT_TRUE(
        WaitUntil([&] { return !session.Connected && session.ConnectionAccount == 0; }, SessionLimitMs));
}

TEST(AccountSetup, ANewUserConfiguresAnAccountWithAPortReadsTheMailboxAndExits) {
    DovecotServer server(AliceLogin, AlicePassword, AliceMessages);
    ASSERT_TRUE(server.Running()) << server.Error();
    TempFolder home;
    ScriptedMessageBoxes boxes;
    {
        // The program lives only in this block, so the ini is read after the program has been
        // destroyed.
        PelnorProgram program(home.Path().string(), &boxes);
        ConfigureAliceWhenAsked(server.Port(), QString::fromLatin1(AlicePassword));
        ASSERT_TRUE(program.Start(""));
        // Exactly one account tab, the one the dialog added.
        ASSERT_EQ(1, program.Window().tabAccount()->count());
        EXPECT_EQ("Alice", program.Window().tabAccount()->tabText(0).toStdString());

        program.Connect();
        ReadTheMailboxAndDisconnect(program);
        ASSERT_TRUE(program.QueryClose());
    }
    const std::string ini = ReadBytes(home.File(IniFileName));
    // The account's lines must be in this order with CRLF endings, with only the scrambled
    // password stored.
    EXPECT_NE(std::string::npos, ini.find("Account=Alice\r\nServer=127.0.0.1\r\nLogin=alice\r\nEPassword=" +
                                          ScrambledPasswordText(AlicePassword, ScramblerKey()) + "\r\n"));
    EXPECT_NE(std::string::npos, ini.find("TabServerPort=" + std::to_string(server.Port()) + "\r\n"));
    // The plain password must not appear anywhere in the ini.
    EXPECT_EQ(std::string::npos, ini.find(AlicePassword));
    // The settings file is readable and writable by its owner only.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(home.File(IniFileName)).permissions() & fs::perms::all);
    // No message box was shown at any point of the run.
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST(AccountSetup, AnAccountWithoutAPasswordConnectsAfterThePromptAndKeepsNoPassword) {
    DovecotServer server(AliceLogin, AlicePassword, AliceMessages);
    ASSERT_TRUE(server.Running()) << server.Error();
    TempFolder home;
    ScriptedMessageBoxes boxes;
    {
        PelnorProgram program(home.Path().string(), &boxes);
        ConfigureAliceWhenAsked(server.Port(), QString());
        ASSERT_TRUE(program.Start(""));
        // Level 4 makes the session log hold the PASS line that is checked at the end.
        program.State().Options.LoggingLevel = 4; // every line sent and received

        WhenModal("frmPassword", [](QDialog& prompt) {
            TypeInto(prompt, "txtPassword", QString::fromLatin1(AlicePassword));
            Press(prompt, "cmdOK");
        });
        program.Connect();
        ReadTheMailboxAndDisconnect(program);
        // The password typed at the prompt is used for the connection only; neither the account
        // nor the session keeps it afterwards.
        EXPECT_EQ("", program.State().AccountOf(1).Password);
        EXPECT_EQ("", program.State().Session.Password);

        // Asked again at the next connection; Cancel makes none.
        WhenModal("frmPassword", [](QDialog& prompt) { Press(prompt, "cmdCancel"); });
        program.Connect();
        // After Cancel the session neither connects nor stays busy.
        EXPECT_FALSE(program.State().Session.Connected);
        EXPECT_FALSE(program.State().Session.Busy);
        ASSERT_TRUE(program.QueryClose());
    }
    const std::string ini = ReadBytes(home.File(IniFileName));
    // The ini has an empty EPassword value, and neither the password nor its scrambled form is
    // anywhere in it.
    EXPECT_NE(std::string::npos, ini.find("Login=alice\r\nEPassword=\r\n"));
    EXPECT_NE(std::string::npos, ini.find("TabServerPort=" + std::to_string(server.Port()) + "\r\n"));
    EXPECT_EQ(std::string::npos, ini.find(AlicePassword));
    EXPECT_EQ(std::string::npos, ini.find(ScrambledPasswordText(AlicePassword, ScramblerKey())));
    const std::string log = ReadBytes(home.File(SessionLogFileName));
    // The command is logged with its argument masked, and the password itself never appears in the
    // log.
    EXPECT_NE(std::string::npos, log.find("PASS ********")) << "the command was sent, masked in the log";
    EXPECT_EQ(std::string::npos, log.find(AlicePassword));
    EXPECT_TRUE(boxes.Shown.empty());
}

} // namespace
} // namespace pelnor::test
