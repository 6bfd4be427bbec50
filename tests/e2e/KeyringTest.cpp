// Passwords in a real desktop keyring: gnome-keyring-daemon on a private D-Bus
// bus, the program in process and the pelnor executable on that bus, Dovecot
// as the server.
#include "config/IniFile.h"
#include "config/Scrambler.h"
#include "e2e/PelnorProcess.h"
#include "e2e/ProgramOnDovecot.h"
#include "logs/FileLogger.h"
#include "platform/qt/QtKeychainSecretStore.h"
#include "support/ModalWindows.h"
#include "support/PrivateSessionBus.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

constexpr int ExitLimitMs = 30000;
const SecretKey AliceKey{"Alice", "127.0.0.1", AliceLogin, SecretKind::Password};

// The program and the executable it starts on a bus of the test's own, with a
// keyring on it (open, locked or none), and Alice's account with the keyring
// option on.
class KeyringTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.Running()) << bus.Error();
        bus.UseInThisProcess();
        ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
    }

    std::unique_ptr<PelnorProgram> StartProgram() {
        auto program = std::make_unique<PelnorProgram>(home.Path(), &boxes);
        EXPECT_TRUE(program->Start(""));
        return program;
    }
    // Starts the program and ends it again: the settings are saved at its end.
    void RunAndClose() {
        auto program = StartProgram();
        ASSERT_TRUE(program->QueryClose());
    }
    std::string Ini() const { return ReadBytes(home.File(IniFileName)); }
    bool PasswordInFile() const {
        return Ini().find("EPassword=" + ScrambledPasswordText(AlicePassword, ScramblerKey()) + "\r\n") !=
               std::string::npos;
    }
    bool MarkedInKeyring() const {
        return Ini().find("Login=alice\r\nEPassword=\r\nKeyringPassword=True\r\n") != std::string::npos;
    }
    // An unattended run of the executable on this bus: its exit code.
    int UnattendedRun() {
        QProcessEnvironment onBus;
        onBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(bus.Address()));
        PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/Z")}, onBus);
        EXPECT_TRUE(pelnor.Started());
        EXPECT_TRUE(pelnor.WaitForExit(ExitLimitMs)) << pelnor.ErrorText();
        // Nothing secret on its standard error either.
        EXPECT_EQ(pelnor.ErrorText().find(AlicePassword), std::string::npos);
        return pelnor.ExitCode();
    }
    ::testing::AssertionResult LoggedStarting(const std::string& prefix) const {
        for (const std::string& text : home.LogTexts(SessionLogFileName))
            if (text.rfind(prefix, 0) == 0)
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no line \"" << prefix << "...\" in\n"
                                             << ReadBytes(home.File(SessionLogFileName));
    }
    void ExpectNoPasswordInLogs() {
        for (const char* log : {"LOG.TXT", "LOGKILL.TXT"})
            EXPECT_EQ(ReadBytes(home.File(log)).find(AlicePassword), std::string::npos) << log;
    }

    PrivateSessionBus bus;
    DovecotServer dovecot{AliceLogin, AlicePassword, AliceMessages};
    PreparedHome home{dovecot.Port(), [](AccountTable&, GlobalOptions& options) {
                          options.KeyringPasswords = 1;
                          options.LoggingLevel = 4;
                      }};
    ScriptedMessageBoxes boxes;
    QtKeychainSecretStore keyring;
};

TEST_F(KeyringTest, AScrambledPasswordMovesToTheKeyringAndIsReadFromItAfterARestart) {
    ASSERT_TRUE(bus.StartKeyring(true)) << bus.Error();
    ASSERT_TRUE(PasswordInFile());
    RunAndClose();
    EXPECT_TRUE(MarkedInKeyring()) << Ini();
    EXPECT_FALSE(PasswordInFile());
    EXPECT_EQ(keyring.Read(AliceKey).Secret, AlicePassword);

    {
        // Started again, the program reads the mailbox with the password from the keyring.
        auto program = StartProgram();
        program->Connect();
        ASSERT_TRUE(WaitForScan(program->State().Session));
        boxes.Expect(BoxAnswer::Yes); // the kill rules marked the pills
        program->Disconnect();
        ASSERT_TRUE(WaitUntil([&] { return !program->State().Session.Connected; }, SessionLimitMs));
        ASSERT_TRUE(program->QueryClose());
    }
    // So does an unattended run of the executable.
    EXPECT_EQ(UnattendedRun(), 0);
    EXPECT_TRUE(LoggedStarting("Logged in - retrieving message count"));
    EXPECT_TRUE(MarkedInKeyring());
    ExpectNoPasswordInLogs();
}

// Typed in the account dialog, a password goes to the keyring as its UTF-8; a
// new login moves the entry, deleting the account removes it.
TEST_F(KeyringTest, TheEntryIsWrittenMovedAndRemovedWithItsAccount) {
    ASSERT_TRUE(bus.StartKeyring(true)) << bus.Error();
    auto program = StartProgram();
    const std::string typed = "p\xC3\xA4\xE2\x82\xAC\xCE\xA9"; // pä€Ω
    WhenModal("frmConfig", [&](QDialog& dialog) {
        for (const char* box : {"txtPassword1", "txtPassword2"})
            Child<QLineEdit>(dialog, box).setText(QString::fromStdString(typed));
        Child<QLineEdit>(dialog, "txtLoginName").setText(QStringLiteral("alice2"));
        Press(dialog, "cmdOK");
    });
    program->Window().Action("mnuConfigure")->trigger();
    const SecretKey moved{"Alice", "127.0.0.1", "alice2", SecretKind::Password};
    EXPECT_EQ(keyring.Read(moved).Secret, typed);
    EXPECT_EQ(keyring.Read(AliceKey).Status, SecretStatus::NotFound);
    EXPECT_NE(Ini().find("Login=alice2\r\nEPassword=\r\nKeyringPassword=True\r\n"), std::string::npos);

    WhenModal("frmConfig", [&](QDialog& dialog) {
        Press(dialog, "cmdDelete");
        Press(dialog, "cmdCancel");
    });
    program->Window().Action("mnuConfigure")->trigger();
    EXPECT_EQ(keyring.Read(moved).Status, SecretStatus::NotFound);
    EXPECT_EQ(Ini().find("KeyringPassword="), std::string::npos);
    ASSERT_TRUE(program->QueryClose());
}

// A locked keyring: a password still in the file stays there (said in the log
// and on the status line), one in the keyring stays marked there, and an
// unattended run skips the account as it does one whose log-in fails.
TEST_F(KeyringTest, ALockedKeyringLosesNoPasswordAndAnUnattendedRunSkipsTheAccount) {
    ASSERT_TRUE(bus.StartKeyring(false)) << bus.Error();
    {
        auto program = StartProgram();
        ASSERT_TRUE(program->QueryClose());
        EXPECT_NE(program->Window()
                      .findChild<QLabel*>(QStringLiteral("lblstatus"))
                      ->text()
                      .toStdString()
                      .find("Passwords kept in pelnor.ini: the desktop's keyring is locked"),
                  std::string::npos);
    }
    EXPECT_TRUE(PasswordInFile());
    EXPECT_FALSE(MarkedInKeyring());
    EXPECT_TRUE(LoggedStarting("The password of account 'Alice' is kept in pelnor.ini: the desktop's keyring "
                               "is locked"));

    // Opened, the keyring takes the password; locked again, the mark stays.
    bus.StopKeyring();
    ASSERT_TRUE(bus.StartKeyring(true)) << bus.Error();
    EXPECT_EQ(UnattendedRun(), 0);
    EXPECT_TRUE(MarkedInKeyring()) << Ini();
    ASSERT_TRUE(bus.LockKeyring()) << bus.Error();
    EXPECT_EQ(UnattendedRun(), 1);
    EXPECT_TRUE(home.Logged(SessionLogFileName, "Account 'Alice' skipped: its password is in the desktop's "
                                                "keyring, which is locked"))
        << ReadBytes(home.File(SessionLogFileName));
    EXPECT_TRUE(MarkedInKeyring()) << "not taken for no password";
    ExpectNoPasswordInLogs();
}

TEST_F(KeyringTest, WithoutAKeyringPasswordsStayInTheFile) {
    RunAndClose();
    EXPECT_TRUE(PasswordInFile());
    EXPECT_FALSE(MarkedInKeyring());
    EXPECT_TRUE(LoggedStarting("The password of account 'Alice' is kept in pelnor.ini: the desktop's keyring "
                               "does not answer"));
    EXPECT_EQ(UnattendedRun(), 0);
}

} // namespace
} // namespace pelnor::test
