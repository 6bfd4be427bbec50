// A dark desktop theme: every text of the windows and dialogs reads against
// what it is drawn on (contrast 4.5:1 or more), the program's blue captions
// and its grey switched-off boxes included. PELNOR_DIALOG_SHOTS keeps pictures.
#include "maillist/MessageDisplay.h"
#include "mainwindow/DarkThemeSupport.h"
#include "mainwindow/MainWindowRig.h"
#include "mainwindow/ReadableColours.h"
#include "support/ModalWindows.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

class DarkTheme : public ::testing::Test {
protected:
    DarkPaletteInUse dark;
};

TEST_F(DarkTheme, EveryTextOfTheWindowsAndDialogsReads) {
    MainWindowRig rig;
    rig.Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.Window()));
    EXPECT_EQ(LowContrastTexts(rig.Window()), std::vector<std::string>{});
    SaveShot(rig.Window(), "dark-frmMain.png");

    for (const auto& [menu, name] :
         {std::pair{"mnuOptions", "frmOptions"}, std::pair{"mnuAccountOptions", "frmAcOpt"},
          std::pair{"mnuConfigure", "frmConfig"}, std::pair{"mnuMailKill", "frmMailKill"},
          std::pair{"mnuAbout", "frmAbout"}}) {
        bool seen = false;
        const std::string dialogName = name;
        WhenModal(dialogName, [&](QDialog& dialog) {
            seen = true;
            EXPECT_EQ(LowContrastOnEveryTab(dialog), std::vector<std::string>{}) << dialogName;
            SaveShot(dialog, ("dark-" + dialogName + ".png").c_str());
            dialog.reject();
        });
        rig.Window().Action(menu)->trigger();
        EXPECT_TRUE(seen) << dialogName;
    }

    rig.Program().Display().ShowText("Selected Message", "From: a@x\r\nSubject: hello\r\n\r\nbody\r\n");
    DisplayForm* display = rig.Program().DisplayWindow().Form();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(LowContrastTexts(*display), std::vector<std::string>{});
    SaveShot(*display, "dark-frmDisplay.png");
}

} // namespace
} // namespace pelnor::test
