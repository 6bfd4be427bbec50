// The settings dialogs as the program opens them from its menus and toolbar:
// modal over the main window, their effect on the window, pelnor.ini and mailkill.txt.
#include "maillist/ToolbarLayout.h"
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/MainWindowRig.h"
#include "mainwindow/dialogs/SimpleCombo.h"
#include "mainwindow/toolbar/ToolbarWidget.h"
#include "platform/qt/QtText.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include <filesystem>

namespace pelnor::test {
namespace {

// Where the dialog stands against the main window's middle, in pixels.
QPoint OffCentre(const QWidget& dialog, const QWidget& window) {
    // The difference between the two frame centres; (0,0) means the dialog is centred over the
    // window.
    return dialog.frameGeometry().center() - window.frameGeometry().center();
}

void Press(QWidget& dialog, const char* button) {
    Named<QPushButton>(dialog, button)->click();
}

// Reads the whole of pelnor.ini from the rig's folder, as raw bytes.
std::string Ini(MainWindowRig& rig) {
    return ReadBytes(rig.Folder() + "/pelnor.ini");
}

// Account 2 holds Bob's three messages; clicking its tab makes it the displayed account, which the
// dialog must edit.
TEST(SettingsDialogsInTheProgram, AccountOptionsEditTheAccountOnShowAndRebuildItsList) {
    MainWindowRig rig;
    rig.Store(2, 3, "Bob");
    rig.ClickTab(2);
    ASSERT_EQ(2, rig.State().DisplayedAccount);
    // Column count before the change, so the added Date column can be counted.
    const int columns = rig.Grid().ColumnCount();
    // In the screen's middle, with room above and below for the dialog.
    const QRect screen = rig.Window().screen()->geometry();
    rig.Window().move(screen.center() - rig.Window().rect().center());
    // Starts far from centre, so the checks below fail if the dialog callback never ran.
    QPoint offCentre(100, 100);
    // The callback runs once the named dialog is shown modally; trigger() returns only after the
    // callback has closed it.
    WhenModalShown("frmAcOpt", [&](QWidget& dialog) {
        offCentre = OffCentre(dialog, rig.Window());
        EXPECT_EQ("Bob", FromQt(Named<QLabel>(dialog, "lblAccountName")->text()));
        Named<QTabWidget>(dialog, "tabOptions")->setCurrentIndex(2);
        Named<QAbstractButton>(dialog, "chkDate")->click();
        Press(dialog, "cmdOK");
    });
    rig.Window().Action("mnuAccountOptions")->trigger();
    // Allows up to 2 pixels of rounding either way.
    EXPECT_LE(std::abs(offCentre.x()), 2);
    EXPECT_LE(std::abs(offCentre.y()), 2);
    EXPECT_TRUE(rig.State().AccountOf(2).ShowDate);
    EXPECT_FALSE(rig.State().AccountOf(1).ShowDate);
    EXPECT_EQ(2, rig.State().AccountOf(2).OptionsTab);
    // The list anew with its Date column, and the file written at once.
    EXPECT_EQ(columns + 1, rig.Grid().ColumnCount());
    EXPECT_EQ((std::vector<std::string>{"Bob 1", "Bob 2", "Bob 3"}), rig.Subjects());
    const std::string ini = Ini(rig);
    // Later searches start from Bob's section, so a matching line that appears only before it is
    // not counted.
    const std::size_t bob = ini.find("Account=Bob\r\n");
    ASSERT_NE(std::string::npos, bob);
    EXPECT_NE(std::string::npos, ini.find("AcOptTabSelected=2\r\n", bob));
    EXPECT_NE(std::string::npos, ini.find("TabDisplayDateField=True\r\n", bob));
}

TEST(SettingsDialogsInTheProgram, TheToolbarsGlobalOptionsButtonOpensTheDialogAndOkAppliesIt) {
    MainWindowRig rig;
    ToolbarWidget* toolbar = rig.Window().picToolbar();
    WhenModalShown("frmOptions", [](QWidget& dialog) {
        Named<QTabWidget>(dialog, "tabOptions")->setCurrentIndex(4);
        Named<QAbstractButton>(dialog, "chkToolbar")->click();
        Press(dialog, "cmdCancel");
    });
    // Toolbar button 3 opens the global options dialog.
    QTest::mouseClick(toolbar, Qt::LeftButton, {}, QPoint(ToolbarButtonLeft(3) + 12, 12));
    EXPECT_EQ(1, rig.State().Options.ShowToolbar);
    EXPECT_TRUE(toolbar->isVisible()) << "Cancel applies nothing";

    WhenModalShown("frmOptions", [](QWidget& dialog) {
        Named<QTabWidget>(dialog, "tabOptions")->setCurrentIndex(4);
        Named<QAbstractButton>(dialog, "chkToolbar")->click();
        Press(dialog, "cmdOK");
    });
    rig.Window().Action("mnuOptions")->trigger();
    EXPECT_EQ(0, rig.State().Options.ShowToolbar);
    EXPECT_FALSE(toolbar->isVisible());
    // With the toolbar hidden, the tab strip is expected at the top of the window.
    EXPECT_EQ(0, rig.Window().tabAccount()->y()) << "the tab strip moves up into the toolbar's place";
    EXPECT_EQ(4, rig.State().Options.GlobalOptionsTab);
    const std::string ini = Ini(rig);
    EXPECT_NE(std::string::npos, ini.find("OptDisplayToolbar=0\r\n"));
    EXPECT_NE(std::string::npos, ini.find("OptGlobalTabSelected=4\r\n"));
}

TEST(SettingsDialogsInTheProgram, MailKillOkWritesTheKillFileAndTheSwitchesReachPelnorIni) {
    MainWindowRig rig;
    WhenModalShown("frmMailKill", [](QWidget& dialog) {
        // Switches mail kill on and adds "Cheap pills" on kill tab 1. The file gets it with a
        // leading "!" and a CRLF.
        Named<QAbstractButton>(dialog, "chkActive")->click();
        Named<QTabBar>(dialog, "TabKill")->setCurrentIndex(1);
        Named<SimpleCombo>(dialog, "comboKill")->SetText("Cheap pills");
        Press(dialog, "cmdApplyKill");
        Press(dialog, "cmdOK");
    });
    rig.Window().Action("mnuMailKill")->trigger();
    EXPECT_EQ(1, rig.Program().Kill().OptMailKill);
    EXPECT_EQ("!Cheap pills\r\n", ReadBytes(rig.Folder() + "/mailkill.txt"));
    const std::string ini = Ini(rig);
    EXPECT_NE(std::string::npos, ini.find("OptMailKill=1\r\n"));
    EXPECT_NE(std::string::npos, ini.find("MailKillTab=1\r\n"));
}

// The close box is Cancel: pelnor.ini never holds a switch that mailkill.txt was not written with.
TEST(SettingsDialogsInTheProgram, MailKillsCloseBoxStoresNoSwitchWithoutOk) {
    MainWindowRig rig;
    WhenModalShown("frmMailKill", [](QWidget& dialog) {
        // Makes sure the switch ends up on, whatever its starting state.
        if (!Named<QAbstractButton>(dialog, "chkActive")->isChecked())
            Named<QAbstractButton>(dialog, "chkActive")->click();
        Named<QAbstractButton>(dialog, "chkKillUnknown")->click();
        Named<SimpleCombo>(dialog, "comboAccept")->SetText("friend@example.org");
        Press(dialog, "cmdApplyAccept");
        // Closing by the close box acts as Cancel, so OptKillUnknown stays 0 and no mailkill.txt
        // is written.
        dialog.close();
    });
    rig.Window().Action("mnuMailKill")->trigger();
    EXPECT_EQ(0, rig.Program().Kill().OptKillUnknown);
    EXPECT_NE(std::string::npos, Ini(rig).find("OptKillUnknown=0\r\n"));
    EXPECT_FALSE(std::filesystem::exists(rig.Folder() + "/mailkill.txt"));
}

// While connected, a pelnor.ini that cannot be replaced is a message box, not the
// end of the program: the session and its marks stay.
TEST(SettingsDialogsInTheProgram, WhileConnectedAnUnwritableIniIsReportedAndTheProgramGoesOn) {
    MainWindowRig rig;
    const std::string ini = rig.Folder() + "/pelnor.ini";
    const std::string before = Ini(rig);
    // A folder in pelnor.ini's place, not empty: nothing can be renamed over it.
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini + "/in the way");
    rig.Steps().Connect(1);
    WhenModalShown("frmOptions", [](QWidget& dialog) { Press(dialog, "cmdOK"); });
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Window().Action("mnuOptions")->trigger();
    ASSERT_EQ(1u, rig.Boxes.Shown.size());
    // rfind with position 0 returns 0 only when the text starts with the expected prefix.
    EXPECT_EQ(0u, rig.Boxes.Shown[0].Text.rfind("Unable to write the settings to:" + ini + "\r\nError ", 0))
        << rig.Boxes.Shown[0].Text;
    EXPECT_EQ(BoxIcon::Critical, rig.Boxes.Shown[0].Icon);
    EXPECT_TRUE(rig.State().Session.Connected);

    // Puts the saved pelnor.ini back in place of the folder before the rig is destroyed.
    rig.Steps().Disconnect();
    std::filesystem::remove_all(ini);
    WriteBytes(ini, before);
}

TEST(SettingsDialogsInTheProgram, WhileConnectedAnUnwritableKillFileIsReportedAndTheProgramGoesOn) {
    MainWindowRig rig;
    const std::string kill = rig.Folder() + "/mailkill.txt";
    std::filesystem::remove(kill);
    std::filesystem::create_directories(kill + "/in the way");
    rig.Steps().Connect(1);
    WhenModalShown("frmMailKill", [](QWidget& dialog) { Press(dialog, "cmdOK"); });
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Window().Action("mnuMailKill")->trigger();
    ASSERT_EQ(1u, rig.Boxes.Shown.size());
    EXPECT_EQ(
        0u, rig.Boxes.Shown[0].Text.rfind("Unable to write the mail kill lists to:" + kill + "\r\nError ", 0))
        << rig.Boxes.Shown[0].Text;
    EXPECT_TRUE(rig.State().Session.Connected);
    rig.Steps().Disconnect();
}

// "/I" keeps every setting in memory: the mail kill dialog's OK changes the rules for
// this run, while the user's mailkill.txt and pelnor.ini stay as they were, also
// after the shutdown.
TEST(SettingsDialogsInTheProgram, WithNoTraceMailKillOkAndTheShutdownWriteNoFile) {
    // Registered before the rig is built, because the first-run configuration dialog opens while
    // the rig is being constructed.
    WhenModal("frmConfig", [](QDialog& dialog) { Press(dialog, "cmdCancel"); }); // the first run's dialog
    MainWindowRig rig("/I");
    const std::string ini = Ini(rig);
    const std::string killFile = rig.Folder() + "/mailkill.txt";
    // An existing kill file whose bytes must come through the OK and the shutdown unchanged.
    WriteBytes(killFile, "!win money\r\n");
    WhenModalShown("frmMailKill", [](QWidget& dialog) {
        Named<QAbstractButton>(dialog, "chkActive")->click();
        Named<QTabBar>(dialog, "TabKill")->setCurrentIndex(1);
        Named<SimpleCombo>(dialog, "comboKill")->SetText("Cheap pills");
        Press(dialog, "cmdApplyKill");
        Press(dialog, "cmdOK");
    });
    rig.Window().Action("mnuMailKill")->trigger();
    EXPECT_EQ(1, rig.Program().Kill().OptMailKill);
    EXPECT_EQ("Cheap pills", rig.Program().Kill().KillSubjects.back());
    // Runs the program's shutdown path, which must write neither file under "/I".
    ASSERT_TRUE(rig.Program().QueryClose());
    EXPECT_EQ("!win money\r\n", ReadBytes(killFile));
    EXPECT_EQ(ini, Ini(rig));
}

TEST(SettingsDialogsInTheProgram, ADialogTakesTheWindowOutOfTheTopmostBand) {
    MainWindowRig rig;
    // Turns the always-on-top option on before the dialog is opened.
    rig.Window().Action("mnuAlways")->trigger();
    ASSERT_TRUE(rig.Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Starts true, so the check fails if the callback never ran.
    bool topmostWhileOpen = true;
    WhenModalShown("frmMailKill", [&](QWidget& dialog) {
        topmostWhileOpen = rig.Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(rig.Window().Action("mnuAlways")->isChecked());
        Press(dialog, "cmdCancel");
    });
    rig.Window().Action("mnuMailKill")->trigger();
    EXPECT_FALSE(topmostWhileOpen);
    // The option itself stays set while the dialog only drops the window's flag.
    EXPECT_EQ(1, rig.State().Options.AlwaysOnTop) << "the window takes the band back when next activated";
}

} // namespace
} // namespace pelnor::test
