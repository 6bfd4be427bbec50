// frmAbout as Help, "&About" opens it over the program's real main window.
#include "mainwindow/dialogs/AboutDialog.h"
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/MainWindowRig.h"
#include "platform/qt/QtText.h"
#include "session/SessionDiagnostics.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace pelnor::test {
namespace {

// Reads a label's caption by its object name, as a std::string for comparison.
std::string TextOf(QWidget& dialog, const char* label) {
    return FromQt(Child<QLabel>(dialog, label).text());
}

// Opens the box through its menu action, the path a person's click takes.
void OpenAbout(MainWindowRig& rig) {
    rig.Window().Action("mnuAbout")->trigger();
}

TEST(AboutBox, ShowsTheProgramsTextsInItsColoursCentredOnTheMainWindow) {
    MainWindowRig rig;
    const QRect screen = rig.Window().screen()->geometry();
    // Centring the main window on the screen leaves room on every side, so a box centred over it
    // lies wholly on the screen for the centre check below.
    rig.Window().move(screen.center() - rig.Window().rect().center());
    bool seen = false;
    // The checks run while the modal box is open, before OpenAbout returns; seen shows they ran at
    // all.
    WhenModal("frmAbout", [&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ("About POP3 Pelnor", FromQt(dialog.windowTitle()));
        EXPECT_TRUE(dialog.isModal());
        const struct {
            const char* Name;
            std::string Text;
            QColor Colour;
            qreal Points; // 0: the dialog's own size
        } labels[] = {
            {"lblAbout1", "POP3 Pelnor", QColor(0, 0, 255), 18},
            {"lblAbout2", "Version 1.0 for Linux", QColor(0, 0, 0), 12},
            {"lblAbout3", "Built: " + BuildDateText(), QColor(0, 0, 0), 0},
            {"lblWinsock", std::string("Qt ") + qVersion() + " TCP/IP", QColor(255, 0, 0), 0},
            {"lblAbout4", "Please report problems through the project's issue tracker", QColor(0, 0, 255),
             9.75},
        };
        for (const auto& l : labels) {
            auto& label = Child<QLabel>(dialog, l.Name);
            EXPECT_EQ(l.Text, FromQt(label.text())) << l.Name;
            EXPECT_EQ(l.Colour, label.palette().color(QPalette::WindowText)) << l.Name;
            // A zero size stands for the dialog's own font, so lblAbout3 must match
            // dialog.font().pointSizeF() while lblAbout1 must be exactly 18 points.
            EXPECT_DOUBLE_EQ(l.Points > 0 ? l.Points : dialog.font().pointSizeF(), label.font().pointSizeF())
                << l.Name;
            EXPECT_TRUE(label.alignment().testFlag(Qt::AlignHCenter)) << l.Name;
        }
        const std::string credits = TextOf(dialog, "lblAcknowledgements");
        EXPECT_NE(std::string::npos, credits.find("The Pelnor developers")) << credits;
        EXPECT_EQ(QColor(0, 0, 255),
                  Child<QLabel>(dialog, "lblAcknowledgements").palette().color(QPalette::WindowText));
        EXPECT_FALSE(Child<QLabel>(dialog, "picAbout").pixmap().isNull());
        EXPECT_EQ("&OK", FromQt(Child<QPushButton>(dialog, "cmdOK").text()));
        // A fixed box without minimise and maximise buttons.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        const QPoint offCentre = dialog.frameGeometry().center() - rig.Window().frameGeometry().center();
        EXPECT_LE(std::abs(offCentre.x()), 2);
        EXPECT_LE(std::abs(offCentre.y()), 2);
        SaveShot(dialog, "frmAbout.png");
        Press(dialog, "cmdOK");
    });
    OpenAbout(rig);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(rig.Boxes.Shown.empty()) << "no \"not available\" box";
    EXPECT_EQ(nullptr, rig.Window().findChild<QDialog*>("frmAbout")) << "the box is discarded when it closes";
}

// Escape must emit accepted as well, so all three keys count as OK; each key gets a fresh rig so
// one close cannot affect the next.
TEST(AboutBox, EnterAndEscBothAnswerOk) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        MainWindowRig rig;
        bool closed = false;
        WhenModal("frmAbout", [&](QDialog& dialog) {
            QObject::connect(&dialog, &QDialog::accepted, [&closed] { closed = true; });
            QTest::keyClick(&dialog, key);
        });
        OpenAbout(rig);
        EXPECT_TRUE(closed) << "key " << key;
    }
}

// Calls mnuAbout_Click directly so the test chooses the transport whose StackDescription the box
// reads, here one returning an empty text.
TEST(AboutBox, AnEmptyStackDescriptionReadsNoWinsockLoaded) {
    struct SilentTransport : ScriptedTransport {
        std::string StackDescription() const override { return ""; }
    };
    MainWindowRig rig;
    SilentTransport socket;
    StrictFatalReporter fatal;
    std::string shown;
    WhenModal("frmAbout", [&](QDialog& dialog) {
        shown = TextOf(dialog, "lblWinsock");
        Press(dialog, "cmdOK");
    });
    mnuAbout_Click(rig.Window(), &socket, fatal);
    EXPECT_EQ("No Winsock loaded", shown);
}

// While the box is open the main window drops the topmost flag and the menu check, but the stored
// option stays 1, and Form_Activate restores both from it.
TEST(AboutBox, WithAlwaysOnTopTheMainWindowLeavesTheTopmostBandUntilItIsActivated) {
    MainWindowRig rig;
    rig.Window().Action("mnuAlways")->trigger();
    ASSERT_TRUE(rig.Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bool topmostWhileOpen = true;
    bool checkedWhileOpen = true;
    WhenModal("frmAbout", [&](QDialog& dialog) {
        topmostWhileOpen = rig.Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        checkedWhileOpen = rig.Window().Action("mnuAlways")->isChecked();
        Press(dialog, "cmdOK");
    });
    OpenAbout(rig);
    EXPECT_FALSE(topmostWhileOpen);
    EXPECT_FALSE(checkedWhileOpen);
    EXPECT_EQ(1, rig.State().Options.AlwaysOnTop);
    rig.Window().Form_Activate();
    EXPECT_TRUE(rig.Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(rig.Window().Action("mnuAlways")->isChecked());
}

} // namespace
} // namespace pelnor::test
