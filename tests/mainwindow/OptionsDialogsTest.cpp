// frmAcOpt and frmOptions on their own, over the real forms, driven with QTest.
#include "maillist/TabDoubles.h"
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/dialogs/AccountOptionsDialog.h"
#include "mainwindow/dialogs/GlobalOptionsDialog.h"
#include "platform/qt/QtText.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace pelnor::test {
namespace {

// Visits every tab, first time each, and checks the dialog keeps the size it
// opened with: it was sized for its tallest tab from the start.
void ExpectTheSizeOfEveryTab(QDialog& dialog, QTabWidget* tabs) {
    // Taken before any tab is visited; every later tab must leave the dialog at this size.
    const QSize opened = dialog.size();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QWidget* page = tabs->widget(tab);
        // Waits until the page is shown and has a width, meaning it has been laid out.
        EXPECT_TRUE(WaitUntil([page] { return page->isVisible() && page->width() > 0; }));
        // Lets any resize or layout events queued by the tab switch run before the sizes are
        // compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, dialog.size()) << "on tab " << FromQt(tabs->tabText(tab));
        // The size hint must not grow either, or a later layout pass could enlarge the dialog.
        EXPECT_EQ(opened.height(), dialog.sizeHint().height()) << "on tab " << FromQt(tabs->tabText(tab));
    }
}

// Members are built in declaration order: the form takes references to state, grid, menus and
// fatal, and the dialog takes form and help. Moving a member above the ones it uses would pass it
// unbuilt objects.
class AccountOptionsDialogTest : public ::testing::Test {
protected:
    ProgramState state;
    RecordingTabCalls grid;
    RecordingMenus menus;
    StrictFatalReporter fatal;
    RecordingHelp help;
    int rebuilds = 0;
    AccountOptionsForm form{state, grid, menus, fatal, [] { return true; }};
    AccountOptionsDialog dialog{nullptr, form, help};

    AccountOptionsDialogTest() {
        // Two lists with account 1 displayed. Alice() reads Accounts[1], the displayed account.
        state.Lists.resize(2);
        state.DisplayedAccount = 1;
        state.Options.ActiveAccountName = "Alice & Co";
        Alice().Name = "Alice & Co";
        Alice().StartProgramName = "/usr/bin/mutt";
        // The dialog is expected to open on this tab (ShowsTheAccountsOptionsOnItsLastTab checks
        // index 3).
        Alice().OptionsTab = 3;
        // Counts the list rebuilds the form asks for, so the tests can tell OK with a column
        // change from Cancel or a close.
        grid.Rebuild = [this] { ++rebuilds; };
    }
    AccountSettings& Alice() { return state.Accounts[1]; }
    // Load fills the controls before the dialog is shown. Waiting for exposure lets later clicks
    // reach laid-out widgets.
    void Open() {
        dialog.Load();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void Click(const char* button) { ClickOn(Named<QAbstractButton>(dialog, button)); }
    // Clears the box and types key by key. Each keystroke is expected to reach the settings at
    // once, with no OK needed.
    void Type(const char* box, const QString& text) {
        QLineEdit* edit = Named<QLineEdit>(dialog, box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    QTabWidget* Tabs() { return Named<QTabWidget>(dialog, "tabOptions"); }
    // Chooses a tab and lets its page be laid out, so clicks find their controls.
    void ShowTab(int tab) {
        Tabs()->setCurrentIndex(tab);
        QWidget* page = Tabs()->widget(tab);
        EXPECT_TRUE(WaitUntil([page] { return page->isVisible() && page->width() > 0; }));
        QCoreApplication::processEvents();
    }
};

TEST_F(AccountOptionsDialogTest, ShowsTheAccountsOptionsOnItsLastTab) {
    Open();
    EXPECT_EQ("POP3 Pelnor - Account Options", FromQt(dialog.windowTitle()));
    EXPECT_EQ("Alice & Co", FromQt(Named<QLabel>(dialog, "lblAccountName")->text()));
    ASSERT_EQ(6, Tabs()->count());
    const char* captions[] = {"Mailer", "Retrieve", "Mail List", "Saving", "Mail Kill", "Server"};
    for (int tab = 0; tab < 6; ++tab)
        EXPECT_EQ(captions[tab], FromQt(Tabs()->tabText(tab)));
    // Opens on the account's stored OptionsTab, 3, without ShowTab being called.
    EXPECT_EQ(3, Tabs()->currentIndex());
    EXPECT_EQ("/usr/bin/mutt", FromQt(Named<QLineEdit>(dialog, "txtStartProgramName")->text()));
    EXPECT_TRUE(Named<QCheckBox>(dialog, "chkFrom")->isChecked());
    EXPECT_FALSE(Named<QCheckBox>(dialog, "chkDate")->isChecked());
    EXPECT_TRUE(Named<QCheckBox>(dialog, "chkTop")->isChecked());
    // Nothing to start, no *ENV: their controls are off, the boxes grey.
    QLineEdit* path = Named<QLineEdit>(dialog, "txtStartProgramName");
    EXPECT_FALSE(path->isEnabled());
    // A switched-off box is painted on grey 192,192,192; an enabled one is white (see the Cancel
    // test).
    EXPECT_EQ(QColor(192, 192, 192), Background(path));
    EXPECT_FALSE(Named<QCheckBox>(dialog, "chkEnvFrom")->isEnabled());
    EXPECT_FALSE(Named<QCheckBox>(dialog, "chkEnvelope")->isEnabled());
    EXPECT_TRUE(Named<QPushButton>(dialog, "cmdOK")->isDefault());
    SaveShot(dialog, "frmAcOpt.png");
}

// Under the keys, on every desktop: keys reach another program's window only on X11.
TEST_F(AccountOptionsDialogTest, TheMailerTabSaysKeystrokesNeedX11) {
    Open();
    ShowTab(0);
    QLineEdit* keys = Named<QLineEdit>(dialog, "txtKeys");
    QLabel* note = Named<QLabel>(dialog, "lblKeysNeedX11");
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Keystrokes need an X11 session")));
    // The note's top must be at or below the bottom edge of the keys box, both mapped into dialog
    // coordinates.
    EXPECT_GE(note->mapTo(&dialog, QPoint(0, 0)).y(), keys->mapTo(&dialog, QPoint(0, keys->height())).y());
    EXPECT_EQ(note->focusPolicy(), Qt::NoFocus) << "not a stop of the tab order";
    EXPECT_LE(note->mapTo(&dialog, QPoint(0, note->height())).y(), dialog.height()) << "not cut off";
}

TEST_F(AccountOptionsDialogTest, OpensAtTheSizeOfItsTallestTab) {
    Open();
    ExpectTheSizeOfEveryTab(dialog, Tabs());
}

// A switched-off path keeps its value readable on the grey.
TEST_F(AccountOptionsDialogTest, SwitchedOffPathsStayReadable) {
    Open();
    ShowTab(0);
    QLineEdit* path = Named<QLineEdit>(dialog, "txtStartProgramName");
    ASSERT_FALSE(path->isEnabled());
    // The disabled text against the disabled base, from the palette, must reach a contrast ratio
    // of at least 4.5.
    const QPalette& colours = path->palette();
    EXPECT_GE(ContrastRatio(colours.color(QPalette::Disabled, QPalette::Text),
                            colours.color(QPalette::Disabled, QPalette::Base)),
              4.5);
    // Checks the darkest pixel actually painted in the box against the grey background, not just
    // the palette.
    EXPECT_GE(ContrastRatio(DarkestInside(*path), QColor(192, 192, 192)), 4.5) << "as painted";
    SaveShot(dialog, "frmAcOpt-Mailer-off.png");
}

TEST_F(AccountOptionsDialogTest, ControlsWriteAtOnceAndCancelPutsEverythingBack) {
    Open();
    ShowTab(0);
    Click("chkStartProgram");
    QLineEdit* path = Named<QLineEdit>(dialog, "txtStartProgramName");
    EXPECT_TRUE(path->isEnabled());
    EXPECT_EQ(QColor(255, 255, 255), Background(path));
    // Leading and trailing spaces are dropped before the value is stored.
    Type("txtStartProgramName", "  /usr/bin/mail  ");
    EXPECT_EQ("/usr/bin/mail", Alice().StartProgramName);
    SaveShot(dialog, "frmAcOpt-Mailer.png");
    // chkEnv on the Server tab (5) is what enables chkEnvFrom on the Mail List tab (2).
    ShowTab(5);
    Click("chkEnv");
    EXPECT_TRUE(Alice().SupportsEnv);
    ShowTab(2);
    EXPECT_TRUE(Named<QCheckBox>(dialog, "chkEnvFrom")->isEnabled());
    Click("chkEnvFrom");
    EXPECT_TRUE(Alice().ShowEnvFrom);

    // Cancel must undo every change: the path, StartProgram, both Env switches and the tab. No
    // rebuild is requested.
    QTest::keyClick(&dialog, Qt::Key_Escape); // Esc is Cancel
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(SettingsDialog::Ending::Cancel, dialog.HowItEnded());
    EXPECT_EQ("/usr/bin/mutt", Alice().StartProgramName);
    EXPECT_EQ(0, Alice().StartProgram);
    EXPECT_FALSE(Alice().SupportsEnv);
    EXPECT_FALSE(Alice().ShowEnvFrom);
    EXPECT_EQ(3, Alice().OptionsTab);
    EXPECT_EQ(0, rebuilds);
}

// OK stores the tab last shown (2). The Date column change makes one resize call, with argument 0,
// and one rebuild.
TEST_F(AccountOptionsDialogTest, OkKeepsTheTabAndRebuildsTheListAfterAColumnChange) {
    Open();
    ShowTab(2);
    Click("chkDate");
    Click("cmdOK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(SettingsDialog::Ending::Ok, dialog.HowItEnded());
    EXPECT_TRUE(Alice().ShowDate);
    EXPECT_EQ(2, Alice().OptionsTab);
    EXPECT_EQ(std::vector<int>{0}, grid.Resizes);
    EXPECT_EQ(1, rebuilds);
}

// Closing by the title bar keeps the checkbox change but neither stores the shown tab (OptionsTab
// stays 3) nor rebuilds the list.
TEST_F(AccountOptionsDialogTest, ClosingByTheTitleBarKeepsTheChangesWithoutTheRest) {
    Open();
    ShowTab(2);
    Click("chkTime");
    dialog.close();
    EXPECT_EQ(SettingsDialog::Ending::TitleBar, dialog.HowItEnded());
    EXPECT_TRUE(Alice().ShowTime);
    EXPECT_EQ(3, Alice().OptionsTab);
    EXPECT_EQ(0, rebuilds);
}

// Help sends a partial-key search for "Account Options" and leaves the dialog open.
TEST_F(AccountOptionsDialogTest, HelpOpensTheSearchAtItsKeyword) {
    Open();
    Click("cmdHelp");
    ASSERT_EQ(1u, help.Requests.size());
    EXPECT_EQ(HelpViewer::HelpPartialKey, help.Requests[0].first);
    EXPECT_EQ("Account Options", help.Requests[0].second);
    EXPECT_TRUE(dialog.isVisible());
}

// The same FakeTabWindow is passed for two of the form's parameters.
class GlobalOptionsDialogTest : public ::testing::Test {
protected:
    ProgramState state;
    RecordingTabCalls grid;
    FakeTabWindow shell;
    StrictFatalReporter fatal;
    RecordingHelp help;
    GlobalOptionsForm form{state, grid, shell, shell, fatal};
    GlobalOptionsDialog dialog{nullptr, form, help};

    void Open() {
        dialog.Load();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void Click(const char* button) { ClickOn(Named<QAbstractButton>(dialog, button)); }
    // Empties the box with Select All and Backspace, as a user would. The empty text therefore
    // goes through the same handling as typed text before the new text is typed.
    void Type(const char* box, const QString& text) {
        QLineEdit* edit = Named<QLineEdit>(dialog, box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    QTabWidget* Tabs() { return Named<QTabWidget>(dialog, "tabOptions"); }
    void ShowTab(int tab) {
        Tabs()->setCurrentIndex(tab);
        QWidget* page = Tabs()->widget(tab);
        EXPECT_TRUE(WaitUntil([page] { return page->isVisible() && page->width() > 0; }));
        QCoreApplication::processEvents();
    }
};

TEST_F(GlobalOptionsDialogTest, ShowsTheOptionsOnTheirTabs) {
    // Non-default logging values, so the test can see they are loaded into their controls.
    state.Options.LoggingLevel = 3;
    state.Options.LogFileMode = 1;
    Open();
    EXPECT_EQ("POP3 Pelnor - Global Options", FromQt(dialog.windowTitle()));
    const char* captions[] = {"Double Click",  "Part Message", "Log Files", "Account Tabs",
                              "Miscellaneous", "Unused",       "Background"};
    ASSERT_EQ(7, Tabs()->count());
    for (int tab = 0; tab < 7; ++tab)
        EXPECT_EQ(captions[tab], FromQt(Tabs()->tabText(tab)));
    EXPECT_EQ(0, Tabs()->currentIndex());
    EXPECT_TRUE(Named<QRadioButton>(dialog, "optionDoubleClick1")->isChecked());
    EXPECT_EQ("10", FromQt(Named<QLineEdit>(dialog, "txtPartMessageLines")->text()));
    EXPECT_TRUE(Named<QRadioButton>(dialog, "optionPartMessage0")->isChecked());
    EXPECT_TRUE(Named<QRadioButton>(dialog, "optionLogFile1")->isChecked());
    EXPECT_EQ("3", FromQt(Named<QLineEdit>(dialog, "txtLoggingLevel")->text()));
    EXPECT_TRUE(Named<QRadioButton>(dialog, "optionTabs0")->isChecked());
    EXPECT_TRUE(Named<QCheckBox>(dialog, "chkToolbar")->isChecked());
    EXPECT_EQ("Keep passwords in the desktop's keyring",
              FromQt(Named<QCheckBox>(dialog, "chkKeyring")->text()));
    EXPECT_TRUE(Named<QCheckBox>(dialog, "chkKeyring")->isChecked());
    // With optionTabs0 checked, the tabs-per-row label and box are expected to stay hidden on the
    // Account Tabs page.
    Tabs()->setCurrentIndex(3);
    EXPECT_FALSE(Named<QLabel>(dialog, "lblTabsPerRow")->isVisible());
    EXPECT_FALSE(Named<QLineEdit>(dialog, "txtTabsPerRow")->isVisible());
    Tabs()->setCurrentIndex(0);
    SaveShot(dialog, "frmOptions.png");
}

TEST_F(GlobalOptionsDialogTest, OpensAtTheSizeOfItsTallestTab) {
    state.Options.GlobalOptionsTab = 5; // the lowest tab
    Open();
    ASSERT_EQ(5, Tabs()->currentIndex());
    ExpectTheSizeOfEveryTab(dialog, Tabs());
}

TEST_F(GlobalOptionsDialogTest, TypedNumbersAreStoredWithinTheirLimitsAndOkKeepsTheTab) {
    Open();
    ShowTab(2);
    // Typed numbers are clamped: 7 is stored as 4 and -2 as 0. An empty box stores 0, and "25
    // lines" stores its leading 25.
    Type("txtLoggingLevel", "7");
    EXPECT_EQ(4, state.Options.LoggingLevel);
    Type("txtLoggingLevel", "-2");
    EXPECT_EQ(0, state.Options.LoggingLevel);
    Click("optionLogFile1");
    EXPECT_EQ(1, state.Options.LogFileMode);
    ShowTab(1);
    Type("txtPartMessageLines", "");
    EXPECT_EQ(0, state.Options.PartMessageLines);
    Type("txtPartMessageLines", "25 lines");
    EXPECT_EQ(25, state.Options.PartMessageLines);
    Click("cmdOK");
    EXPECT_EQ(SettingsDialog::Ending::Ok, dialog.HowItEnded());
    // OK stores the tab last shown, 1, as GlobalOptionsTab.
    EXPECT_EQ(1, state.Options.GlobalOptionsTab);
    EXPECT_EQ(25, state.Options.PartMessageLines);
}

// Cancel must restore the toolbar, keyring and tab-row switches, and keep GlobalOptionsTab at 0
// although tabs 4 and 3 were shown.
TEST_F(GlobalOptionsDialogTest, CancelPutsTheOptionsBack) {
    Open();
    ShowTab(4);
    Click("chkToolbar");
    EXPECT_EQ(0, state.Options.ShowToolbar);
    Click("chkKeyring");
    EXPECT_EQ(0, state.Options.KeyringPasswords);
    ShowTab(3);
    Click("optionTabs1");
    EXPECT_EQ(1, state.Options.MultiRowTabs);
    Click("cmdCancel");
    EXPECT_EQ(SettingsDialog::Ending::Cancel, dialog.HowItEnded());
    EXPECT_EQ(1, state.Options.ShowToolbar);
    EXPECT_EQ(1, state.Options.KeyringPasswords);
    EXPECT_EQ(0, state.Options.MultiRowTabs);
    EXPECT_EQ(0, state.Options.GlobalOptionsTab);
}

TEST_F(GlobalOptionsDialogTest, HelpOpensTheSearchAtItsKeyword) {
    Open();
    Click("cmdHelp");
    ASSERT_EQ(1u, help.Requests.size());
    EXPECT_EQ(HelpViewer::HelpPartialKey, help.Requests[0].first);
    EXPECT_EQ("Global Options", help.Requests[0].second);
}

TEST_F(GlobalOptionsDialogTest, TheBackgroundTabSetsTheChecksAndTheTrayAndHasItsOwnHelp) {
    state.Options.CheckMinutes = 10;
    state.Options.StartInTray = true;
    Open();
    // Background has its own Help keyword, "Background Checks", checked at the end.
    ShowTab(GlobalOptionsTab::Background);
    EXPECT_EQ("10", FromQt(Named<QLineEdit>(dialog, "txtCheckMinutes")->text()));
    EXPECT_TRUE(Named<QCheckBox>(dialog, "chkStartInTray")->isChecked());
    Type("txtCheckMinutes", QStringLiteral("5"));
    Click("chkCloseToTray");
    Click("chkStartInTray");
    EXPECT_EQ(5, state.Options.CheckMinutes);
    EXPECT_TRUE(state.Options.CloseToTray);
    EXPECT_FALSE(state.Options.StartInTray);
    // The label's access key leads to the minutes.
    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(Named<QLineEdit>(dialog, "txtCheckMinutes"), QApplication::focusWidget());
    Click("cmdHelp");
    ASSERT_EQ(1u, help.Requests.size());
    EXPECT_EQ("Background Checks", help.Requests[0].second);
}

} // namespace
} // namespace pelnor::test

namespace pelnor::test {
namespace {

// An empty list from each helper means every control on every tab has an accessible name and is
// reached by Tab.
TEST_F(AccountOptionsDialogTest, EveryControlIsNamedForAssistiveTechnology) {
    Open();
    EXPECT_EQ(UnnamedOnEveryTab(dialog, *Tabs()->tabBar()), std::vector<std::string>{});
    EXPECT_EQ(MissedByTabOnEveryTab(dialog, *Tabs()->tabBar()), std::vector<std::string>{});
}

TEST_F(GlobalOptionsDialogTest, EveryControlIsNamedForAssistiveTechnology) {
    Open();
    EXPECT_EQ(UnnamedOnEveryTab(dialog, *Tabs()->tabBar()), std::vector<std::string>{});
    EXPECT_EQ(MissedByTabOnEveryTab(dialog, *Tabs()->tabBar()), std::vector<std::string>{});
}

} // namespace
} // namespace pelnor::test
