// A dark desktop theme: every text of the windows and dialogs reads against
// what it is drawn on (contrast 4.5:1 or more), the program's blue captions
// and its grey switched-off boxes included. PELNOR_DIALOG_SHOTS keeps pictures.
#include "maillist/MessageDisplay.h"
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/MainWindowRig.h"
#include "mainwindow/ReadableColours.h"
#include "support/ModalWindows.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace pelnor::test {
namespace {

QPalette DarkPalette() {
    QPalette dark;
    const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230), dim(128, 128, 128);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Button, window);
        const QColor shown = group == QPalette::Disabled ? dim : text;
        dark.setColor(group, QPalette::WindowText, shown);
        dark.setColor(group, QPalette::Text, shown);
        dark.setColor(group, QPalette::ButtonText, shown);
    }
    return dark;
}

// The texts of a window drawn with too little contrast, as "name: ratio". Greyed
// controls are left out (the guidelines exempt controls that are off); a text
// box that the program paints grey when switched off still shows its value, so
// it counts.
std::vector<std::string> LowContrastTexts(QWidget& window) {
    std::vector<std::string> low;
    const auto check = [&](QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole background) {
        const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const double ratio =
            ContrastRatio(widget->palette().color(group, text), widget->palette().color(group, background));
        if (ratio < 4.5) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "%.2f", ratio);
            low.push_back(widget->objectName().toStdString() + ": " + shown);
        }
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        // A box switched off by the program's own painting promises a readable value; one the
        // style greys is an inactive control like a greyed caption.
        const bool box = qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget);
        if (box && (widget->isEnabled() || widget->testAttribute(Qt::WA_SetPalette)))
            check(widget, QPalette::Text, QPalette::Base);
        else if (box || !widget->isEnabled())
            continue;
        else if (qobject_cast<QPushButton*>(widget))
            check(widget, QPalette::ButtonText, QPalette::Button);
        else if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                 qobject_cast<QGroupBox*>(widget))
            check(widget, QPalette::WindowText, QPalette::Window);
    }
    return low;
}

// Every tab of every tab widget in the window, checked in turn.
std::vector<std::string> LowContrastOnEveryTab(QWidget& window) {
    std::vector<std::string> low = LowContrastTexts(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            for (const std::string& text : LowContrastTexts(window))
                low.push_back(text);
        }
    return low;
}

class DarkTheme : public ::testing::Test {
protected:
    QPalette before = QApplication::palette();
    void SetUp() override { QApplication::setPalette(DarkPalette()); }
    void TearDown() override { QApplication::setPalette(before); }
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
