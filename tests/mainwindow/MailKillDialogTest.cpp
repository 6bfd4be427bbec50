// frmMailKill on its own, over the real form, driven with QTest.
#include "mainwindow/dialogs/MailKillDialog.h"
#include "mailkill/KillFile.h"
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/dialogs/SimpleCombo.h"
#include "platform/qt/QtText.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

namespace pelnor::test {
namespace {

// The form and dialog are built from the members declared above them, and members are initialized
// in declaration order, so moving a member below a member that takes it would hand over one not
// yet constructed. The constructor body runs after all of them, so its rule values are in place
// before any test calls Open.
class MailKillDialogTest : public ::testing::Test {
protected:
    TempFolder folder;
    // The kill file lives in a fresh temporary folder, so its absence after Cancel or the close
    // box shows that the dialog wrote nothing.
    std::string path = folder.File(KillFileName);
    KillRules rules;
    ScriptedMessageBoxes boxes;
    StrictFatalReporter fatal;
    RecordingHelp help;
    MailKillForm form{rules, boxes, fatal, path};
    MailKillDialog dialog{nullptr, form, help};

    // Each list starts with an empty entry that the combos never show: the accept combo lists two
    // senders, not three, and the kill combo lists only "bulk".
    MailKillDialogTest() {
        rules.OptMailKill = 1;
        rules.AcceptSenders = {"", "zed@example.org", "alice@example.org"};
        rules.KillSenders = {"", "bulk"};
    }
    // Load runs before show so the controls reflect the rules; waiting for exposure lets the
    // focus, painting and screenshot checks work. A test that changes the rules must do so before
    // calling Open.
    void Open() {
        dialog.Load();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void Click(const char* button) { ClickOn(Named<QAbstractButton>(dialog, button)); }
    SimpleCombo* Combo(const char* name) { return Named<SimpleCombo>(dialog, name); }
    QStringList Items(const char* name) { return Combo(name)->Items(); }
};

// The size switch is on here, so the bytes box is expected white and editable, while the
// exact-size box keeps the grey background.
TEST_F(MailKillDialogTest, ShowsTheSwitchesAndTheSendersInBlue) {
    rules.OptKillSize = 1;
    rules.OptBytesKill = 5000;
    Open();
    EXPECT_EQ("POP3 Pelnor -  Mail Kill Configuration", FromQt(dialog.windowTitle()));
    EXPECT_TRUE(Named<QCheckBox>(dialog, "chkActive")->isChecked());
    EXPECT_TRUE(Named<QCheckBox>(dialog, "chkSize")->isChecked());
    EXPECT_EQ("5000", FromQt(Named<QLineEdit>(dialog, "txtBytes")->text()));
    EXPECT_EQ(QColor(255, 255, 255), Background(Named<QLineEdit>(dialog, "txtBytes")));
    EXPECT_EQ(QColor(192, 192, 192), Background(Named<QLineEdit>(dialog, "txtExactBytes")));
    EXPECT_EQ("Kill all messages which don't match 'Accept' criteria",
              FromQt(Named<QLabel>(dialog, "lblKillUnknown")->text()));
    QTabBar* tabs = Named<QTabBar>(dialog, "TabKill");
    ASSERT_EQ(3, tabs->count());
    EXPECT_EQ("Senders", FromQt(tabs->tabText(0)));
    EXPECT_EQ("Subjects", FromQt(tabs->tabText(1)));
    EXPECT_EQ("Addressees", FromQt(tabs->tabText(2)));
    EXPECT_EQ("Accept Mail From:", FromQt(Named<QGroupBox>(dialog, "frameAccept")->title()));
    EXPECT_EQ("Kill Mail From:", FromQt(Named<QGroupBox>(dialog, "frameKill")->title()));
    // The combo sorts its entries, so alice comes before zed although the rules hold zed first.
    EXPECT_EQ(QStringList({"alice@example.org", "zed@example.org"}), Items("comboAccept"));
    EXPECT_EQ(QStringList({"bulk"}), Items("comboKill"));
    const QColor blue(0, 0, 255);
    for (const char* name : {"chkActive", "lblSize1", "lblsize4", "frameAccept"})
        EXPECT_EQ(blue, Named<QWidget>(dialog, name)->palette().color(QPalette::WindowText)) << name;
    // This label is the one caption that must not be blue; the next test also takes its disabled
    // colour as the reference grey.
    EXPECT_NE(blue, Named<QLabel>(dialog, "lblSeeAccountOptions")->palette().color(QPalette::WindowText));
    SaveShot(dialog, "frmMailKill.png");
}

// Clicking the switch changes OptMailKill at once, before OK. With kill-unknown then on, the
// accept side stays usable while the kill list and the size switch are expected greyed.
TEST_F(MailKillDialogTest, MailKillOffGreysEverythingButItsSwitchAndTheButtons) {
    Open();
    Click("chkActive");
    EXPECT_EQ(0, rules.OptMailKill);
    for (const char* name : {"chkSize", "txtBytes", "chkKillUnknown", "TabKill", "frameAccept", "comboAccept",
                             "cmdApplyAccept", "cmdDeleteKill"})
        EXPECT_FALSE(Named<QWidget>(dialog, name)->isEnabled()) << name;
    for (const char* name : {"chkActive", "cmdOK", "cmdCancel", "cmdHelp"})
        EXPECT_TRUE(Named<QWidget>(dialog, name)->isEnabled()) << name;
    Click("chkActive");
    Click("chkKillUnknown");
    EXPECT_TRUE(Named<QWidget>(dialog, "comboAccept")->isEnabled());
    EXPECT_FALSE(Named<QWidget>(dialog, "comboKill")->isEnabled());
    EXPECT_FALSE(Named<QWidget>(dialog, "chkSize")->isEnabled());
}

// A switched-off caption is painted in the same grey as any other switched-off
// caption, and a switched-off box keeps its value readable on its grey.
TEST_F(MailKillDialogTest, SwitchedOffCaptionsGreyAndSwitchedOffValuesStayReadable) {
    rules.OptKillSize = 1;
    rules.OptBytesKill = 5000;
    rules.OptBytesKillExact = 250;
    Open();
    const char* captions[] = {"lblSize1",       "lblSize2",       "lblsize3",    "lblsize4",
                              "lblKillUnknown", "chkKillUnknown", "frameAccept", "frameKill"};
    for (const char* name : captions) {
        if (std::string(name) != "chkKillUnknown") { // no caption of its own
            EXPECT_TRUE(PaintsBlue(*Named<QWidget>(dialog, name))) << name << " is blue while on";
        }
    }

    Click("chkActive");
    // The reference grey comes from the style's disabled palette of an ordinary label rather than
    // from a fixed colour, so the check holds under any style.
    const QColor greyed = Named<QLabel>(dialog, "lblSeeAccountOptions")
                              ->palette()
                              .color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_NE(QColor(0, 0, 255), greyed);
    for (const char* name : captions) {
        QWidget* control = Named<QWidget>(dialog, name);
        EXPECT_FALSE(control->isEnabled()) << name;
        EXPECT_EQ(greyed, control->palette().color(QPalette::Disabled, QPalette::WindowText)) << name;
        EXPECT_FALSE(PaintsBlue(*control)) << name << " is greyed while off";
    }
    for (const char* name : {"txtBytes", "txtExactBytes"}) {
        QLineEdit* box = Named<QLineEdit>(dialog, name);
        const QPalette& colours = box->palette();
        EXPECT_EQ(QColor(192, 192, 192), colours.color(QPalette::Disabled, QPalette::Base)) << name;
        // Both the disabled palette pair and the pixels actually painted must reach a contrast of
        // at least 4.5 to 1, since the palette alone does not prove what ends up on screen.
        EXPECT_GE(ContrastRatio(colours.color(QPalette::Disabled, QPalette::Text),
                                colours.color(QPalette::Disabled, QPalette::Base)),
                  4.5)
            << name;
        EXPECT_GE(ContrastRatio(DarkestInside(*box), QColor(192, 192, 192)), 4.5) << name << " as painted";
    }
    SaveShot(dialog, "frmMailKill-off.png");
}

// Typing makes that side's Apply the default, so Enter appends the text after "bulk" in the rules,
// empties the edit and gives the default back to OK while the dialog stays open.
TEST_F(MailKillDialogTest, TypingAndEnterAppliesTheTextThenOkIsTheDefaultAgain) {
    Open();
    QLineEdit* text = Combo("comboKill")->Edit();
    text->setFocus();
    QTest::keyClicks(text, "Cheap pills");
    EXPECT_TRUE(Named<QPushButton>(dialog, "cmdApplyKill")->isDefault());
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ((CriteriaList{"", "bulk", "Cheap pills"}), rules.KillSenders);
    EXPECT_EQ(QStringList({"bulk", "Cheap pills"}), Items("comboKill"));
    EXPECT_EQ("", FromQt(text->text()));
    EXPECT_TRUE(Named<QPushButton>(dialog, "cmdOK")->isDefault());
    EXPECT_TRUE(dialog.isVisible());
}

// Keys that only move the focus or the cursor leave OK the default: Enter
// elsewhere then ends the dialog instead of asking for an entry.
TEST_F(MailKillDialogTest, OnlyEditingKeysMakeApplyTheDefault) {
    Open();
    auto* ok = Named<QPushButton>(dialog, "cmdOK");
    QLineEdit* bytes = Named<QLineEdit>(dialog, "txtBytes");
    // The size switch goes on so that the bytes box used below is enabled and can take the focus.
    Click("chkSize");
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } movingKeys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},    {"Right", Qt::Key_Right, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},    {"End", Qt::Key_End, Qt::NoModifier},
        {"Down", Qt::Key_Down, Qt::NoModifier},    {"Shift", Qt::Key_Shift, Qt::ShiftModifier},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier}};
    for (const char* side : {"comboAccept", "comboKill"})
        for (const auto& key : movingKeys) {
            SCOPED_TRACE(std::string(side) + " " + key.Name);
            // OK is made the default again before every key, so each case starts from the same
            // state.
            ok->setDefault(true);
            QLineEdit* text = Combo(side)->Edit();
            text->setFocus();
            QTest::keyClick(text, key.Key, key.Modifiers);
            bytes->setFocus(); // away from any button that takes the default while it has the focus
            EXPECT_TRUE(ok->isDefault());
        }

    // Backspace and Delete need text to remove, so their cases set "ab" first; Delete needs the
    // cursor at the start to have anything after it.
    const struct {
        const char* Name;
        std::function<void(QLineEdit*)> Edit;
    } editingKeys[] = {
        {"a letter", [](QLineEdit* text) { QTest::keyClick(text, Qt::Key_X); }},
        {"Backspace",
         [](QLineEdit* text) {
             text->setText(QStringLiteral("ab"));
             QTest::keyClick(text, Qt::Key_Backspace);
         }},
        {"Delete",
         [](QLineEdit* text) {
             text->setText(QStringLiteral("ab"));
             text->setCursorPosition(0);
             QTest::keyClick(text, Qt::Key_Delete);
         }},
    };
    for (const char* side : {"comboAccept", "comboKill"})
        for (const auto& key : editingKeys) {
            SCOPED_TRACE(std::string(side) + " " + key.Name);
            ok->setDefault(true);
            QLineEdit* text = Combo(side)->Edit();
            text->setFocus();
            key.Edit(text);
            EXPECT_TRUE(Named<QPushButton>(dialog, side == std::string("comboAccept") ? "cmdApplyAccept"
                                                                                      : "cmdApplyKill")
                            ->isDefault());
            // The box is emptied so the next case does not begin with leftover text.
            text->clear();
        }

    // After Tab leaves the accept box, Enter in the bytes box must end the dialog with OK and
    // store 7000, not show the "enter a new Sender" message.
    ok->setDefault(true);
    Combo("comboAccept")->Edit()->setFocus();
    QTest::keyClick(Combo("comboAccept")->Edit(), Qt::Key_Tab);
    bytes->setFocus();
    bytes->selectAll();
    QTest::keyClicks(bytes, "7000");
    QTest::keyClick(bytes, Qt::Key_Return);
    EXPECT_TRUE(boxes.Shown.empty()) << "no \"Please enter a new Sender\"";
    EXPECT_EQ(SettingsDialog::Ending::Ok, dialog.HowItEnded());
    EXPECT_EQ(7000, rules.OptBytesKill);
}

TEST_F(MailKillDialogTest, DeleteRemovesTheChosenEntryAndRefusesAnUnknownOne) {
    Open();
    QListWidget* list = Combo("comboAccept")->List();
    // Row 1 of the sorted list is zed, the second of the two shown entries.
    list->setCurrentRow(1); // "zed@example.org" after sorting
    EXPECT_EQ("zed@example.org", FromQt(Combo("comboAccept")->Text()));
    Click("cmdDeleteAccept");
    // Deleting blanks the entry in place instead of removing it, so the list keeps its length and
    // alice keeps its position.
    EXPECT_EQ((CriteriaList{"", "", "alice@example.org"}), rules.AcceptSenders);
    EXPECT_EQ(QStringList({"alice@example.org"}), Items("comboAccept"));

    // "BULK" does not match the stored "bulk", so the lookup is case-sensitive and the delete is
    // refused with a message. The scripted answer is queued before the click because the box
    // appears during it.
    Combo("comboKill")->SetText("BULK");
    boxes.Expect(BoxAnswer::Ok);
    Click("cmdDeleteKill");
    ASSERT_EQ(1u, boxes.Shown.size());
    EXPECT_EQ("The selected Kill File entry doesn't exist", boxes.Shown[0].Text);
    EXPECT_EQ((CriteriaList{"", "bulk"}), rules.KillSenders);
}

TEST_F(MailKillDialogTest, ApplyWithNothingTypedSaysSoAndFocusesTheBox) {
    Open();
    // Tab 2 is Addressees: the frame title changes and the list is empty, because the fixture sets
    // no addressees.
    Named<QTabBar>(dialog, "TabKill")->setCurrentIndex(2);
    EXPECT_EQ("Accept Mail To:", FromQt(Named<QGroupBox>(dialog, "frameAccept")->title()));
    EXPECT_TRUE(Items("comboAccept").isEmpty());
    boxes.Expect(BoxAnswer::Ok);
    Click("cmdApplyAccept");
    ASSERT_EQ(1u, boxes.Shown.size());
    EXPECT_EQ("Please enter a new Addressee before clicking on Apply", boxes.Shown[0].Text);
    EXPECT_TRUE(Combo("comboAccept")->Edit()->hasFocus());
}

// Each line carries a prefix by list, semicolon for accept senders, colon for kill senders,
// exclamation mark for kill subjects, and ends in CRLF. Lines follow the stored order, so zed
// comes before alice, and the empty entries produce no line. The chosen tab is kept in
// MailKillTab.
TEST_F(MailKillDialogTest, OkWritesTheKillFileAndKeepsTheTab) {
    Open();
    Named<QTabBar>(dialog, "TabKill")->setCurrentIndex(1);
    Combo("comboKill")->SetText("Viagra");
    Click("cmdApplyKill");
    Click("cmdOK");
    EXPECT_EQ(SettingsDialog::Ending::Ok, dialog.HowItEnded());
    EXPECT_EQ(1, rules.MailKillTab);
    EXPECT_EQ(";zed@example.org\r\n;alice@example.org\r\n:bulk\r\n!Viagra\r\n", ReadBytes(path));
}

// Any text can be typed: it is kept as typed, and a criterion beyond
// Windows-1252 makes OK write the file as UTF-8.
TEST_F(MailKillDialogTest, AcceptsAnyTextAndWritesItAsUtf8) {
    Open();
    Named<QTabBar>(dialog, "TabKill")->setCurrentIndex(1);
    QLineEdit* text = Combo("comboKill")->Edit();
    text->setFocus();
    TypeText(text, QStringLiteral("Réunion de lundi"));
    QTest::keyClick(text, Qt::Key_Return);
    Combo("comboKill")->SetText(QStringLiteral("王小明"));
    Click("cmdApplyKill");
    EXPECT_EQ((CriteriaList{"", "Réunion de lundi", "王小明"}), rules.KillSubjects);
    EXPECT_EQ(QStringList({"Réunion de lundi", "王小明"}), Items("comboKill"));
    Click("cmdOK");
    // The three leading bytes are the UTF-8 byte order mark, which appears only because a
    // criterion needed UTF-8.
    EXPECT_EQ(
        "\xEF\xBB\xBF;zed@example.org\r\n;alice@example.org\r\n:bulk\r\n!Réunion de lundi\r\n!王小明\r\n",
        ReadBytes(path));
}

// Escape ends the dialog as Cancel. The switches changed live, and "12kB" already stored 12, yet
// they return to the fixture's zeros; the applied "friend" stays in the list and no file is
// written.
TEST_F(MailKillDialogTest, CancelPutsTheSwitchesBackAndWritesNothing) {
    Open();
    QLineEdit* bytes = Named<QLineEdit>(dialog, "txtBytes");
    Click("chkSize");
    bytes->clear();
    QTest::keyClicks(bytes, "12kB");
    EXPECT_EQ(12, rules.OptBytesKill);
    Combo("comboAccept")->SetText("friend");
    Click("cmdApplyAccept");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(SettingsDialog::Ending::Cancel, dialog.HowItEnded());
    EXPECT_EQ(0, rules.OptKillSize);
    EXPECT_EQ(0, rules.OptBytesKill);
    EXPECT_EQ("friend", rules.AcceptSenders.back());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The close box is Cancel: a switch as dangerous as killing all that is not
// accepted must never be stored without OK.
TEST_F(MailKillDialogTest, TheCloseBoxPutsTheSwitchesBackLikeCancel) {
    // The kill-unknown switch is toggled three times, ending on, with the bytes box changed to 99
    // in between; closing must restore all three switch values that were set before Open.
    rules.OptKillSize = 1;
    rules.OptBytesKill = 40000;
    Open();
    Click("chkKillUnknown");
    EXPECT_EQ(1, rules.OptKillUnknown);
    QLineEdit* bytes = Named<QLineEdit>(dialog, "txtBytes");
    Click("chkKillUnknown");
    bytes->selectAll();
    QTest::keyClicks(bytes, "99");
    Click("chkKillUnknown");
    Combo("comboAccept")->SetText("friend");
    Click("cmdApplyAccept");
    EXPECT_TRUE(dialog.close());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(SettingsDialog::Ending::Cancel, dialog.HowItEnded());
    EXPECT_EQ(0, rules.OptKillUnknown);
    EXPECT_EQ(1, rules.OptKillSize);
    EXPECT_EQ(40000, rules.OptBytesKill);
    EXPECT_EQ("friend", rules.AcceptSenders.back()) << "list edits are not undone, as with Cancel";
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The help request goes to the recording double, so no help window opens; the test only checks the
// kind of lookup and the keyword.
TEST_F(MailKillDialogTest, HelpOpensTheSearchAtItsKeyword) {
    Open();
    Click("cmdHelp");
    ASSERT_EQ(1u, help.Requests.size());
    EXPECT_EQ(HelpViewer::HelpPartialKey, help.Requests[0].first);
    EXPECT_EQ("Mail Kill Configuration", help.Requests[0].second);
}

} // namespace
} // namespace pelnor::test

namespace pelnor::test {
namespace {

TEST_F(MailKillDialogTest, EveryControlIsNamedForAssistiveTechnology) {
    Open();
    // The first tab bar found is the one whose tabs the accessibility helpers walk through.
    auto* tabs = dialog.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(UnnamedOnEveryTab(dialog, *tabs), std::vector<std::string>{});
    EXPECT_EQ(MissedByTabOnEveryTab(dialog, *tabs), std::vector<std::string>{});
}

} // namespace
} // namespace pelnor::test
