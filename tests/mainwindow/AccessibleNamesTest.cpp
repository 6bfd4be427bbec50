// Every control a person reaches with the keyboard has a name for assistive
// technology: its caption, a label that names it (a buddy), or a name of its own;
// and Tab reaches each of them once.
#include "maillist/MessageDisplay.h"
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/MainWindowRig.h"
#include "mainwindow/PasswordDialog.h"
#include "support/ModalWindows.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

using Names = std::vector<std::string>;

TEST(AccessibleNames, EveryControlOfTheMainWindowAndItsDialogsIsNamed) {
    MainWindowRig rig;
    rig.Window().show();
    EXPECT_EQ(UnnamedFocusable(rig.Window()), Names{});
    EXPECT_EQ(MissedByTab(rig.Window()), Names{}) << "Tab reaches every control of the main window once";

    bool seen = false;
    WhenModal("frmConfig", [&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ(UnnamedFocusable(dialog), Names{});
        EXPECT_EQ(MissedByTab(dialog), Names{});
        dialog.reject();
    });
    rig.Window().Action("mnuConfigure")->trigger();
    EXPECT_TRUE(seen);

    seen = false;
    WhenModal("frmAbout", [&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ(UnnamedFocusable(dialog), Names{});
        EXPECT_EQ(MissedByTab(dialog), Names{});
        dialog.accept();
    });
    rig.Window().Action("mnuAbout")->trigger();
    EXPECT_TRUE(seen);

    rig.Program().Display().ShowText("Selected Message", "From: a@x\r\nSubject: hello\r\n\r\nbody\r\n");
    DisplayForm* display = rig.Program().DisplayWindow().Form();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(UnnamedFocusable(*display), Names{});
    EXPECT_EQ(MissedByTab(*display), Names{});
}

TEST(AccessibleNames, ThePasswordPromptsBoxIsNamedByItsQuestion) {
    ScriptedMessageBoxes boxes;
    QWidget owner;
    PasswordDialog prompt(&owner, boxes);
    bool seen = false;
    WhenModal("frmPassword", [&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ(UnnamedFocusable(dialog), Names{});
        EXPECT_EQ(MissedByTab(dialog), Names{});
        dialog.reject();
    });
    prompt.ShowCentredModal("Home");
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace pelnor::test
