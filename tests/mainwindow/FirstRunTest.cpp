// A first start in an empty program folder: the welcome window, and the main
// window placed for a new user. Offscreen platform.
#include "config/IniFile.h"
#include "mainwindow/PelnorProgram.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "platform/qt/QtText.h"
#include "support/Doubles.h"
#include "support/ModalWindows.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

#include <filesystem>

namespace pelnor::test {
namespace {

// The test starts in a fresh temporary folder, so no settings file exists yet. The welcome handler
// is registered before Start because Start is what opens the modal welcome window.
TEST(FirstRun, ConfigureLaterLeavesNoAccountInAWindowOfAboutTwentyRowsCentredOnTheScreen) {
    TempFolder dir;
    ScriptedMessageBoxes boxes;
    PelnorProgram program(dir.Path().string(), &boxes);
    WhenModal("frmWelcome", [](QDialog& welcome) {
        EXPECT_TRUE(welcome.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ("Welcome to POP3 Pelnor ... ", FromQt(Child<QLabel>(welcome, "lblWelcome").text()));
        EXPECT_TRUE(Child<QLabel>(welcome, "lblWelcome").font().bold());
        EXPECT_TRUE(Child<QLabel>(welcome, "lblWelcome").font().italic());
        EXPECT_TRUE(Child<QPushButton>(welcome, "cmdConfigureNow").isDefault());
        EXPECT_EQ("Configure Later", FromQt(Child<QPushButton>(welcome, "cmdConfigureLater").text()));
        // Escape is sent before any button is pressed. The dialog must still be visible
        // afterwards, and only the Configure Later press lets Start go on.
        QTest::keyClick(&welcome, Qt::Key_Escape);
        EXPECT_TRUE(welcome.isVisible()) << "only a button closes it";
        Press(welcome, "cmdConfigureLater");
    });
    // Start gets an empty argument, unlike the "/I" start of the next test, which skips the
    // welcome window.
    ASSERT_TRUE(program.Start(""));

    MainWindow& window = program.Window();
    // With no account configured, the tab strip holds exactly one placeholder tab, and the account
    // header and connect actions stay disabled.
    ASSERT_EQ(1, window.tabAccount()->count());
    EXPECT_EQ("No Account", FromQt(window.tabAccount()->tabText(0)));
    EXPECT_FALSE(window.Action("mnuAccountHeader")->isEnabled());
    EXPECT_FALSE(window.Action("mnuConnect")->isEnabled());
    // This start writes the settings file, unlike the "/I" start below, which never writes one.
    EXPECT_TRUE(std::filesystem::exists(dir.File(IniFileName)));

    // The available geometry is the part of the primary screen that windows may use, and the whole
    // frame must lie inside it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "fits the screen";
    // Centred as the window's frame was reckoned before it was shown.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 8);
    // The vertical tolerance is 20 pixels, against 8 across.
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 20);
    // This counts how many whole rows of the default height fit in the grid's viewport. For
    // example, a 400-pixel viewport with 20-pixel rows gives 20.
    const int rows =
        window.Grid()->viewport()->height() / window.Grid()->verticalHeader()->defaultSectionSize();
    // The goal of about twenty rows is waived when the frame already fills the usable height to
    // within 40 pixels, so a small screen still passes. The message prints every size involved.
    EXPECT_TRUE(rows >= 19 || frame.height() >= area.height() - 40)
        << rows << " rows; area " << area.width() << "x" << area.height() << " frame " << frame.width() << "x"
        << frame.height() << " window " << window.width() << "x" << window.height() << " grid "
        << window.Grid()->height() << " viewport " << window.Grid()->viewport()->height();
    // Even when the waiver applies, the grid must show more than six rows.
    EXPECT_GT(rows, 6) << "more than the design size shows";

    // The placement was stored: the next start opens at it.
    const std::string ini = ReadBytes(dir.File(IniFileName));
    // The stored height is searched for as a whole "Height=<value>" line ending in CRLF, so the
    // file must use that line ending.
    EXPECT_NE(std::string::npos,
              ini.find("Height=" + std::to_string(program.State().Options.MainHeight) + "\r\n"));
    EXPECT_GT(program.State().Options.MainHeight, 4050);
    // QueryClose must agree to close, so nothing is left waiting for an answer.
    ASSERT_TRUE(program.QueryClose());
}

// No trace: straight to the account dialog, no password taken, and no settings left at the end.
TEST(FirstRun, NoTraceGoesStraightToTheAccountDialogAndLeavesNoSettings) {
    TempFolder dir;
    ScriptedMessageBoxes boxes;
    PelnorProgram program(dir.Path().string(), &boxes);
    // welcomed records whether the welcome handler ran at all. The test expects it never to run,
    // because "/I" skips the welcome window.
    bool welcomed = false;
    QObject watching;
    WhenModal(
        "frmWelcome",
        [&](QDialog& welcome) {
            welcomed = true;
            Press(welcome, "cmdConfigureLater");
        },
        &watching);
    // The account is named and Apply pressed before the password fields are checked, so the
    // disabled state is what the dialog shows after an apply.
    WhenModal("frmConfig", [](QDialog& dialog) {
        TypeInto(dialog, "txtAccountName", QStringLiteral("Alice"));
        Press(dialog, "cmdApply");
        EXPECT_FALSE(Child<QLineEdit>(dialog, "txtPassword1").isEnabled());
        EXPECT_FALSE(Child<QLabel>(dialog, "lblPassword2").isEnabled());
        TypeInto(dialog, "txtServer", QStringLiteral("pop.example"));
        TypeInto(dialog, "txtLoginName", QStringLiteral("alice"));
        Press(dialog, "cmdOK");
    });
    ASSERT_TRUE(program.Start("/I"));
    EXPECT_FALSE(welcomed);
    EXPECT_EQ("Alice", FromQt(program.Window().tabAccount()->tabText(0)));
    EXPECT_EQ("pop.example", program.State().AccountOf(1).Server);
    // The password stays empty because its fields were disabled and nothing was typed into them.
    EXPECT_EQ("", program.State().AccountOf(1).Password);
    // The settings lived in memory only: no file was written at start, nor at the end.
    EXPECT_FALSE(std::filesystem::exists(dir.File(IniFileName)));
    ASSERT_TRUE(program.QueryClose());
    EXPECT_FALSE(std::filesystem::exists(dir.File(IniFileName)));
    // The mailkill.txt file must not appear either.
    EXPECT_FALSE(std::filesystem::exists(dir.File("mailkill.txt")));
    // No message box of any kind was shown during the whole run.
    EXPECT_TRUE(boxes.Shown.empty());
}

} // namespace
} // namespace pelnor::test
