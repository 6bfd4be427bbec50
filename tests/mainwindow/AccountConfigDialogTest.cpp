// frmConfig, frmPassword and the shutdown, on the program as it is built,
// driven with QTest through the controls' names (offscreen platform).
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/MainWindowRig.h"

#include "config/IniFile.h"
#include "config/Scrambler.h"
#include "forms/AccountConfig.h"
#include "logs/FileLogger.h"
#include "mainwindow/PasswordDialog.h"
#include "platform/qt/QtText.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

// Converts a QString with FromQt so expected values can be plain literals.
std::string Text(const QString& text) {
    return FromQt(text);
}

// Lists the account tab captions on the main window in tab order.
std::vector<std::string> TabCaptions(MainWindow& window) {
    std::vector<std::string> captions;
    for (int k = 0; k < window.tabAccount()->count(); ++k)
        captions.push_back(Text(window.tabAccount()->tabText(k)));
    return captions;
}

// Opens frmConfig through its menu action, as a person would.
void OpenAccounts(MainWindowRig& rig) {
    rig.Window().Action("mnuConfigure")->trigger();
}

// The rig starts with two accounts, Alice active, whose stored details fill the dialog's boxes.
TEST(AccountConfigDialog, ShowsItsControlsWithTheActiveAccount) {
    MainWindowRig rig;
    WhenModal("frmConfig", [&](QDialog& dialog) {
        EXPECT_EQ("POP3 Pelnor - Account Configuration", Text(dialog.windowTitle()));
        const struct {
            const char* Name;
            const char* Caption;
        } labels[] = {{"lblAccountName", "New Account Name:"}, {"lblSelectAccount", "Selected Account:"},
                      {"lblServer", "POP3 Server:"},           {"lblPort", "Port:"},
                      {"lblLoginName", "Login Name:"},         {"lblPassword1", "Password:"},
                      {"lblPassword2", "Confirm Password:"}};
        for (const auto& label : labels)
            EXPECT_EQ(label.Caption, Text(Child<QLabel>(dialog, label.Name).text()));
        const struct {
            const char* Name;
            const char* Caption;
        } buttons[] = {{"cmdApply", "&Apply"},
                       {"cmdDelete", "&Delete"},
                       {"cmdOK", "&OK"},
                       {"cmdCancel", "&Cancel"},
                       {"cmdHelp", "&Help"}};
        for (const auto& button : buttons)
            EXPECT_EQ(button.Caption, Text(Child<QPushButton>(dialog, button.Name).text()));
        EXPECT_TRUE(Child<QPushButton>(dialog, "cmdOK").isDefault());
        EXPECT_EQ("Details for Account", Text(Child<QGroupBox>(dialog, "frameDetails").title()));
        EXPECT_NE(nullptr, dialog.findChild<QFrame*>("frameAccount"));
        auto& combo = Child<QComboBox>(dialog, "comboAccount");
        EXPECT_FALSE(combo.isEditable());
        ASSERT_EQ(2, combo.count());
        EXPECT_EQ("Alice", Text(combo.currentText()));
        EXPECT_EQ("127.0.0.1", Text(Child<QLineEdit>(dialog, "txtServer").text()));
        EXPECT_EQ("1", Text(Child<QLineEdit>(dialog, "txtPort").text()));
        EXPECT_EQ("alice", Text(Child<QLineEdit>(dialog, "txtLoginName").text()));
        EXPECT_EQ(QLineEdit::Password, Child<QLineEdit>(dialog, "txtPassword1").echoMode());
        // Both password boxes hold the stored password; the first hides it by its echo mode.
        EXPECT_EQ("secret", Text(Child<QLineEdit>(dialog, "txtPassword2").text()));

        // Follows the focus chain from the name box, keeping only widgets that take Tab focus; 22
        // names make one full round, as the expected list returns to txtAccountName after 21
        // controls.
        std::vector<std::string> order;
        QWidget* control = &Child<QLineEdit>(dialog, "txtAccountName");
        while (order.size() < 22) {
            if (control->focusPolicy() & Qt::TabFocus)
                order.push_back(control->objectName().toStdString());
            control = control->nextInFocusChain();
        }
        EXPECT_EQ((std::vector<std::string>{
                      "txtAccountName", "comboAccount",    "cmdApply",        "cmdDelete",    "txtServer",
                      "txtPort",        "comboSecurity",   "comboLogIn",      "txtLoginName", "txtPassword1",
                      "txtPassword2",   "comboProvider",   "txtAuthorizeUrl", "txtTokenUrl",  "txtScope",
                      "txtClientId",    "txtClientSecret", "txtTokenCommand", "cmdOK",        "cmdCancel",
                      "cmdHelp",        "txtAccountName"}),
                  order);

        // The main window left the topmost band for the dialog.
        EXPECT_FALSE(rig.Window().Action("mnuAlways")->isChecked());
        EXPECT_FALSE(rig.Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        Press(dialog, "cmdOK");
    });
    // The option is set and applied before the dialog opens, so the checks inside see the main
    // window leave the topmost band; afterwards the option is still 1 and Form_Activate brings the
    // menu check back.
    rig.State().Options.AlwaysOnTop = 1;
    rig.Window().SetAlwaysOnTop();
    OpenAccounts(rig);
    EXPECT_TRUE(rig.Boxes.Shown.empty()) << "no \"not available\" box";
    EXPECT_EQ(1, rig.State().Options.AlwaysOnTop);
    rig.Window().Form_Activate();
    EXPECT_TRUE(rig.Window().Action("mnuAlways")->isChecked());
}

// A typed new name makes Apply the default, so Return in the name box adds the account as a third
// tab, selects it, empties the name box, gives it port 110 and makes OK the default again.
TEST(AccountConfigDialog, EnterAfterANewNameAddsItAndOkStoresItsPortAndScrambledPassword) {
    MainWindowRig rig;
    WhenModal("frmConfig", [&](QDialog& dialog) {
        TypeInto(dialog, "txtAccountName", QStringLiteral("Carol"));
        EXPECT_TRUE(Child<QPushButton>(dialog, "cmdApply").isDefault());
        QTest::keyClick(&Child<QLineEdit>(dialog, "txtAccountName"), Qt::Key_Return);
        EXPECT_EQ((std::vector<std::string>{"Alice", "Bob", "Carol"}), TabCaptions(rig.Window()));
        EXPECT_EQ("Carol", Text(Child<QComboBox>(dialog, "comboAccount").currentText()));
        EXPECT_EQ("", Text(Child<QLineEdit>(dialog, "txtAccountName").text()));
        EXPECT_EQ("110", Text(Child<QLineEdit>(dialog, "txtPort").text()));
        EXPECT_TRUE(Child<QPushButton>(dialog, "cmdOK").isDefault());

        // Letters cannot go into the port; a port out of range is refused at OK.
        auto& port = Child<QLineEdit>(dialog, "txtPort");
        port.clear();
        // The port box drops the letter but accepts 70000, above 65535; the range is checked only
        // at OK, which shows a box and puts focus back on the port.
        TypeInto(dialog, "txtPort", QStringLiteral("7x0000"));
        EXPECT_EQ("70000", Text(port.text()));
        TypeInto(dialog, "txtServer", QStringLiteral("pop.example"));
        TypeInto(dialog, "txtLoginName", QStringLiteral("carol"));
        TypeInto(dialog, "txtPassword1", QStringLiteral("pa=ss"));
        TypeInto(dialog, "txtPassword2", QStringLiteral("pa=ss"));
        // Expect queues the answer for the next message box, and Shown records every box that
        // appeared.
        rig.Boxes.Expect(BoxAnswer::Ok);
        Press(dialog, "cmdOK");
        ASSERT_EQ(1u, rig.Boxes.Shown.size());
        EXPECT_EQ("Please enter a port number from 1 to 65535", rig.Boxes.Shown[0].Text);
        EXPECT_EQ(BoxIcon::Exclamation, rig.Boxes.Shown[0].Icon);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(&port, dialog.focusWidget());
        port.clear();
        TypeInto(dialog, "txtPort", QStringLiteral("110"));
        // TLS takes its own port in place of the clear-text one.
        auto& security = Child<QComboBox>(dialog, "comboSecurity");
        EXPECT_EQ("None", Text(security.currentText()));
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it itself; index 2 is TLS and replaces the port with 995.
        security.setCurrentIndex(2);
        emit security.activated(2);
        EXPECT_EQ("995", Text(port.text()));
        port.clear();
        // A port typed after choosing TLS is kept: 1995 is what gets stored.
        TypeInto(dialog, "txtPort", QStringLiteral("1995"));
        Press(dialog, "cmdOK");
    });
    OpenAccounts(rig);

    // Carol is account 3, after Alice and Bob, and her menu entry is numbered to match.
    const AccountSettings& carol = rig.State().AccountOf(3);
    EXPECT_EQ("pop.example", carol.Server);
    EXPECT_EQ(1995, carol.Port);
    EXPECT_EQ("pa=ss", carol.Password);
    EXPECT_EQ("&3  Carol", Text(rig.Window().Action("mnuAccount3")->text()));
    const std::string ini = ReadBytes(rig.Folder() + "/" + IniFileName);
    // The password reaches the file only scrambled, as EPassword with ScramblerKey; the "=" in it
    // checks that the value survives, and the plain text appears nowhere in the file.
    EXPECT_NE(std::string::npos, ini.find("Account=Carol\r\nServer=pop.example\r\nLogin=carol\r\nEPassword=" +
                                          ScrambledPasswordText("pa=ss", ScramblerKey()) + "\r\n"));
    EXPECT_NE(std::string::npos, ini.find("TabServerPort=1995\r\nTabServerSecurity=2\r\n"));
    EXPECT_EQ(std::string::npos, ini.find("pa=ss"));
    // Only the owner may read and write the settings file; all other permission bits are clear.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(rig.Folder() + "/" + IniFileName).permissions() & fs::perms::all);
}

// OAuth2 is refused over clear text and without what the sign-in needs; then the
// provider's settings are stored, each key only when set, and the password goes.
TEST(AccountConfigDialog, OAuth2NeedsASecureConnectionAndItsProviderSettings) {
    MainWindowRig rig;
    WhenModal("frmConfig", [&](QDialog& dialog) {
        auto& logIn = Child<QComboBox>(dialog, "comboLogIn");
        EXPECT_EQ("Password", Text(logIn.currentText()));
        // The OAuth frame is enabled only after the log-in switches to OAuth2, again by emitting
        // activated.
        EXPECT_FALSE(Child<QGroupBox>(dialog, "frameOAuth").isEnabled());
        logIn.setCurrentIndex(1);
        emit logIn.activated(1);
        EXPECT_TRUE(Child<QGroupBox>(dialog, "frameOAuth").isEnabled());
        auto& provider = Child<QComboBox>(dialog, "comboProvider");
        // With a known provider the URL box is disabled; choosing Other enables it for typing.
        EXPECT_FALSE(Child<QLineEdit>(dialog, "txtAuthorizeUrl").isEnabled()); // a known provider's own
        provider.setCurrentIndex(provider.findText(QStringLiteral("Other")));
        EXPECT_TRUE(Child<QLineEdit>(dialog, "txtAuthorizeUrl").isEnabled());

        rig.Boxes.Expect(BoxAnswer::Ok);
        // The first OK is refused because Security is still None; after TLS is chosen, the second
        // is refused for the empty authorisation URL, and the dialog stays open both times.
        Press(dialog, "cmdOK");
        auto& security = Child<QComboBox>(dialog, "comboSecurity");
        security.setCurrentIndex(2);
        emit security.activated(2);
        rig.Boxes.Expect(BoxAnswer::Ok);
        Press(dialog, "cmdOK");
        ASSERT_EQ(2u, rig.Boxes.Shown.size());
        EXPECT_EQ(
            "OAuth2 sends its token only over a secure connection - please choose STLS or TLS as Security",
            rig.Boxes.Shown[0].Text);
        EXPECT_EQ("Please enter the provider's authorisation URL", rig.Boxes.Shown[1].Text);
        EXPECT_TRUE(dialog.isVisible());

        TypeInto(dialog, "txtAuthorizeUrl", QStringLiteral("https://id.example/auth"));
        TypeInto(dialog, "txtTokenUrl", QStringLiteral("https://id.example/token"));
        TypeInto(dialog, "txtScope", QStringLiteral("mail"));
        TypeInto(dialog, "txtClientId", QStringLiteral("pelnor"));
        // The password boxes are emptied, and the stored OAuth2 account ends with an empty
        // password.
        Child<QLineEdit>(dialog, "txtPassword1").clear();
        Child<QLineEdit>(dialog, "txtPassword2").clear();
        Press(dialog, "cmdOK");
    });
    OpenAccounts(rig);

    const AccountSettings& alice = rig.State().AccountOf(1);
    EXPECT_EQ(AccountLogIn::OAuth2, alice.LogIn);
    EXPECT_EQ("Other", alice.OAuth.Provider);
    EXPECT_EQ("https://id.example/token", alice.OAuth.TokenUrl);
    EXPECT_EQ("", alice.Password);
    const std::string ini = ReadBytes(rig.Folder() + "/" + IniFileName);
    EXPECT_NE(
        std::string::npos,
        ini.find(
            "TabServerSecurity=2\r\nTabServerLogIn=1\r\nTabServerOAuthProvider=Other\r\n"
            "TabServerOAuthAuthorizeUrl=https://id.example/auth\r\nTabServerOAuthTokenUrl="
            "https://id.example/token\r\nTabServerOAuthScope=mail\r\nTabServerOAuthClientId=pelnor\r\n"));
    // No client secret was typed, so its key is absent rather than written empty.
    EXPECT_EQ(std::string::npos, ini.find("TabServerOAuthClientSecret"));
}

// Keys that only move the focus or the cursor out of the new name leave OK the
// default: Enter in another box then stores the details instead of asking for a name.
TEST(AccountConfigDialog, OnlyEditingKeysInTheNewNameMakeApplyTheDefault) {
    MainWindowRig rig;
    WhenModal("frmConfig", [&](QDialog& dialog) {
        auto& name = Child<QLineEdit>(dialog, "txtAccountName");
        auto& apply = Child<QPushButton>(dialog, "cmdApply");
        auto& ok = Child<QPushButton>(dialog, "cmdOK");
        const struct {
            const char* Name;
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
        } movingKeys[] = {
            {"Tab", Qt::Key_Tab, Qt::NoModifier},   {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
            {"Left", Qt::Key_Left, Qt::NoModifier}, {"End", Qt::Key_End, Qt::NoModifier},
            {"Down", Qt::Key_Down, Qt::NoModifier}, {"Ctrl+C", Qt::Key_C, Qt::ControlModifier}};
        // None of these keys types into the name box, so each must leave OK the default; Shift+Tab
        // is sent as Key_Backtab with Shift, the form Qt gives it.
        for (const auto& key : movingKeys) {
            name.setFocus();
            QTest::keyClick(&name, key.Key, key.Modifiers);
            EXPECT_FALSE(apply.isDefault()) << key.Name;
            EXPECT_TRUE(ok.isDefault()) << key.Name;
        }

        // Tab moves on without making Apply default, so Return in the server box presses OK: the
        // dialog closes without asking for a name, the active account gets the new server and no
        // tab is added.
        name.setFocus();
        QTest::keyClick(&name, Qt::Key_Tab);
        auto& server = Child<QLineEdit>(dialog, "txtServer");
        server.clear();
        TypeInto(dialog, "txtServer", QStringLiteral("pop.example.org"));
        QTest::keyClick(&server, Qt::Key_Return);
        EXPECT_TRUE(rig.Boxes.Shown.empty()) << "no \"Please enter a new Account Name\"";
        EXPECT_FALSE(dialog.isVisible()) << "Enter pressed OK";
    });
    OpenAccounts(rig);
    EXPECT_EQ("pop.example.org", rig.State().AccountOf(rig.State().Options.ActiveAccount).Server);
    EXPECT_EQ((std::vector<std::string>{"Alice", "Bob"}), TabCaptions(rig.Window()));
}

TEST(AccountConfigDialog, DeleteRebuildsTabsAndMenusAndEscRunsCancelsChecks) {
    MainWindowRig rig;
    // Gives account 1 stored rows, so the check after the dialog can see that deleting Alice
    // removed them.
    rig.Store(1, 3, "Alice's");
    WhenModal("frmConfig", [&](QDialog& dialog) {
        auto& combo = Child<QComboBox>(dialog, "comboAccount");
        // Alice is selected before Delete; afterwards only Bob is left, his details fill the boxes
        // and focus rests on OK.
        combo.setCurrentIndex(combo.findText(QStringLiteral("Alice")));
        Press(dialog, "cmdDelete");
        EXPECT_EQ((std::vector<std::string>{"Bob"}), TabCaptions(rig.Window()));
        EXPECT_EQ(1, combo.count());
        EXPECT_EQ("Bob", Text(combo.currentText()));
        EXPECT_EQ("bob", Text(Child<QLineEdit>(dialog, "txtLoginName").text()));
        EXPECT_EQ(&Child<QPushButton>(dialog, "cmdOK"), dialog.focusWidget());

        // Esc is Cancel, and Cancel with an account is OK with its checks.
        Child<QLineEdit>(dialog, "txtServer").clear();
        // With the server emptied, Esc stops at the server check and the dialog stays open.
        rig.Boxes.Expect(BoxAnswer::Ok);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        ASSERT_EQ(1u, rig.Boxes.Shown.size());
        EXPECT_EQ("Please enter the name of the POP3 server", rig.Boxes.Shown[0].Text);
        EXPECT_TRUE(dialog.isVisible());

        Press(dialog, "cmdHelp"); // the help window, and no box
        EXPECT_EQ(1u, rig.Boxes.Shown.size());

        TypeInto(dialog, "txtServer", QStringLiteral("127.0.0.2"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    OpenAccounts(rig);

    // Bob moves into slot 1 and slot 2 is left unused, so the menu has only mnuAccount1, the file
    // has no trace of Alice, and Connect stays enabled because an account remains.
    EXPECT_EQ("Bob", rig.State().AccountOf(1).Name);
    EXPECT_EQ("127.0.0.2", rig.State().AccountOf(1).Server);
    EXPECT_FALSE(rig.State().AccountOf(2).InUse());
    EXPECT_EQ("&1  Bob", Text(rig.Window().Action("mnuAccount1")->text()));
    EXPECT_EQ(nullptr, rig.Window().Action("mnuAccount2"));
    EXPECT_TRUE(rig.Subjects().empty()) << "Alice's rows went with her";
    EXPECT_TRUE(rig.Window().Action("mnuConnect")->isEnabled());
    const std::string ini = ReadBytes(rig.Folder() + "/" + IniFileName);
    EXPECT_EQ(std::string::npos, ini.find("Alice"));
    EXPECT_NE(std::string::npos, ini.find("[Account 1]\r\nAccount=Bob\r\nServer=127.0.0.2\r\n"));
}

TEST(AccountConfigDialog, DeletingTheLastAccountLeavesNoAccountAndCancelCloses) {
    // A rig whose only account is Alice, so Delete leaves none.
    MainWindowRig rig("", 1, {{"Alice", "alice", "", 1}});
    WhenModal("frmConfig", [&](QDialog& dialog) {
        Press(dialog, "cmdDelete");
        // With no account the tab bar shows a single "No Account" tab and the details frame is
        // disabled.
        EXPECT_EQ((std::vector<std::string>{"No Account"}), TabCaptions(rig.Window()));
        EXPECT_FALSE(Child<QGroupBox>(dialog, "frameDetails").isEnabled());
        // Light grey, as at the first start, not white.
        for (const char* name : {"txtServer", "txtPort", "txtLoginName", "txtPassword1", "txtPassword2"}) {
            auto& box = Child<QLineEdit>(dialog, name);
            EXPECT_FALSE(box.isEnabled()) << name;
            EXPECT_EQ(QColor(192, 192, 192), box.palette().color(QPalette::Disabled, QPalette::Base)) << name;
            // The colour is checked on the painted pixel at each box's centre as well as in the
            // palette, so a style that ignored the palette would fail.
            EXPECT_EQ(QColor(192, 192, 192),
                      box.grab().toImage().pixelColor(box.width() / 2, box.height() / 2))
                << name << " as painted";
        }
        SaveShot(dialog, "frmConfig-no-account.png");
        EXPECT_FALSE(rig.Window().Action("mnuConnect")->isEnabled());
        EXPECT_FALSE(rig.Window().Action("mnuAccountHeader")->isEnabled());
        // With no account, OK asks for a new name and moves focus to the name box; Cancel then
        // closes without storing any account.
        rig.Boxes.Expect(BoxAnswer::Ok);
        Press(dialog, "cmdOK");
        EXPECT_EQ("Please enter a new Account Name and click on Apply or click on Cancel",
                  rig.Boxes.Shown.at(0).Text);
        EXPECT_EQ(&Child<QLineEdit>(dialog, "txtAccountName"), dialog.focusWidget());
        Press(dialog, "cmdCancel");
    });
    OpenAccounts(rig);
    EXPECT_FALSE(rig.State().Options.AccountsExist);
    // The CR LF before "Account=" makes only a key that starts a line count.
    EXPECT_EQ(std::string::npos, ReadBytes(rig.Folder() + "/" + IniFileName).find("\r\nAccount="));
}

TEST(AccountConfigDialog, RefusedWhileConnected) {
    MainWindowRig rig;
    // With a session open on account 1 the menu shows a plain box, icon None, in place of the
    // dialog; Disconnect then closes that session.
    rig.Steps().Connect(1);
    rig.Boxes.Expect(BoxAnswer::Ok);
    OpenAccounts(rig);
    ASSERT_EQ(1u, rig.Boxes.Shown.size());
    EXPECT_EQ("Disconnect before configuring accounts", rig.Boxes.Shown[0].Text);
    EXPECT_EQ(BoxIcon::None, rig.Boxes.Shown[0].Icon);
    rig.Steps().Disconnect();
}

TEST(PasswordPrompt, OkWantsAPasswordAndCancelGivesNone) {
    ScriptedMessageBoxes boxes;
    QWidget owner;
    PasswordDialog prompt(&owner, boxes);

    WhenModal("frmPassword", [&](QDialog& dialog) {
        EXPECT_EQ("Password Required", Text(dialog.windowTitle()));
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ("Please enter a Password for Account 'Home <b>&</b> Away':",
                  Text(Child<QLabel>(dialog, "lblPassword").text()));
        // The account name is shown as plain text, so its "<b>" and "&" appear literally rather
        // than as markup.
        EXPECT_EQ(Qt::PlainText, Child<QLabel>(dialog, "lblPassword").textFormat());
        SaveShot(dialog, "frmPassword.png");
        auto& ok = Child<QPushButton>(dialog, "cmdOK");
        EXPECT_FALSE(ok.isDefault()) << "not until a key is pressed";
        // Enter, Tab and the cursor keys type nothing: the prompt stays, asking.
        auto& box = Child<QLineEdit>(dialog, "txtPassword");
        // None of these keys types a character, so each leaves OK not default, the prompt open and
        // no box shown; Return and Enter do not press OK yet.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Home, Qt::Key_Tab}) {
            box.setFocus();
            QTest::keyClick(&box, key);
            EXPECT_FALSE(ok.isDefault()) << key;
            EXPECT_TRUE(dialog.isVisible()) << key;
            EXPECT_TRUE(boxes.Shown.empty()) << key;
        }
        boxes.Expect(BoxAnswer::Ok);
        // OK with an empty box is refused with an exclamation box and the prompt stays.
        Press(dialog, "cmdOK");
        ASSERT_EQ(1u, boxes.Shown.size());
        EXPECT_EQ("Please enter your POP3 password", boxes.Shown[0].Text);
        EXPECT_EQ(BoxIcon::Exclamation, boxes.Shown[0].Icon);
        EXPECT_TRUE(dialog.isVisible());
        TypeInto(dialog, "txtPassword", QStringLiteral("s3cret"));
        EXPECT_EQ(QLineEdit::Password, Child<QLineEdit>(dialog, "txtPassword").echoMode());
        // Typing made OK the default, so Return makes ShowCentredModal return the typed password.
        EXPECT_TRUE(ok.isDefault());
        QTest::keyClick(&Child<QLineEdit>(dialog, "txtPassword"), Qt::Key_Return);
    });
    EXPECT_EQ("s3cret", prompt.ShowCentredModal("Home <b>&</b> Away"));

    WhenModal("frmPassword", [&](QDialog& dialog) {
        TypeInto(dialog, "txtPassword", QStringLiteral("typed"));
        // Esc gives an empty string even though something was typed.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ("", prompt.ShowCentredModal("Home"));
}

TEST(Shutdown, KeepsOrDiscardsTheSettingsAndTidiesUp) {
    // Closing runs once without and once with the no-trace switch; either way the temp file goes,
    // the log records the close and no box appears, but only without the switch are the settings
    // rewritten.
    for (const bool noTrace : {false, true}) {
        SCOPED_TRACE(noTrace ? "/I" : "no switch");
        MainWindowRig rig;
        const std::string ini = rig.Folder() + "/" + IniFileName;
        const std::string before = ReadBytes(ini);
        rig.State().Options.NoTraceMode = noTrace;
        // A changed server shows whether the settings were written on close.
        rig.State().AccountOf(2).Server = "changed.example";
        // The temp file is written so the test can see shutdown delete it.
        WriteBytes(rig.Folder() + "/pelx.tmp", "message");
        ASSERT_TRUE(rig.Program().QueryClose());
        // No trace: the file already there is neither rewritten nor deleted.
        if (noTrace) {
            EXPECT_EQ(before, ReadBytes(ini));
        } else {
            EXPECT_NE(std::string::npos, ReadBytes(ini).find("Server=changed.example"));
        }
        EXPECT_FALSE(fs::exists(rig.Folder() + "/pelx.tmp"));
        EXPECT_NE(std::string::npos,
                  ReadBytes(rig.Folder() + "/" + SessionLogFileName).find("POP3 Pelnor closing down"));
        EXPECT_TRUE(rig.Boxes.Shown.empty()) << "closing the help says nothing";
    }
}

} // namespace
} // namespace pelnor::test
