// frmCertificate on the offscreen platform: what it shows, and its Yes and No.
#include "mainwindow/CertificateDialog.h"
#include "mainwindow/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace pelnor::test {
namespace {

const CertificateDetails Shown{"CN=pop.example.org, O=Example",
                               "CN=Example CA",
                               "13/12/2026 09:00",
                               "13/12/2027 09:00",
                               std::string(64, 'A'),
                               "The certificate is self-signed, and untrusted."};

// Runs `act` on the dialog once it is up, then asks the question; the dialog's answer.
bool AskAndAct(const std::function<void(QDialog&)>& act) {
    QWidget mainWindow;
    mainWindow.resize(600, 400);
    mainWindow.show();
    bool acted = false;
    int sightings = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (acted || dialog == nullptr || dialog->objectName() != "frmCertificate")
            return;
        // Showing the dialog may let a timer run before its own event loop does;
        // an answer given then would be lost, so act on a later tick.
        if (++sightings < 3)
            return;
        acted = true;
        // A test whose action leaves the dialog open fails instead of waiting for ever.
        QTimer::singleShot(3000, dialog, [dialog] {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        });
        act(*dialog);
    });
    poll.start(10);
    CertificateDialog question(&mainWindow);
    const bool trusted = question.TrustForAccount("Caf\xE9", Shown);
    EXPECT_TRUE(acted);
    return trusted;
}

std::string Text(QDialog& dialog, const char* name) {
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text().toStdString() : "<no " + std::string(name) + ">";
}

TEST(CertificateDialog, ShowsTheCertificateAndTheReason) {
    EXPECT_FALSE(AskAndAct([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Pelnor");
        EXPECT_EQ(Text(dialog, "lblIntro"),
                  "The certificate of the POP3 server for Account 'Caf\xC3\xA9' could not be checked:");
        EXPECT_EQ(Text(dialog, "lblReason"), Shown.Reason);
        EXPECT_EQ(Text(dialog, "lblSubject"), Shown.Subject);
        EXPECT_EQ(Text(dialog, "lblIssuer"), Shown.Issuer);
        EXPECT_EQ(Text(dialog, "lblValidFrom"), Shown.ValidFrom);
        EXPECT_EQ(Text(dialog, "lblValidUntil"), Shown.ValidUntil);
        EXPECT_EQ(Text(dialog, "lblFingerprint"), Shown.Fingerprint);
        EXPECT_NE(Text(dialog, "lblQuestion").find("trust this certificate for this account?"),
                  std::string::npos);
        // No is the answer Enter gives.
        auto* no = dialog.findChild<QPushButton*>("cmdNo");
        ASSERT_NE(no, nullptr);
        EXPECT_TRUE(no->isDefault());
        QTest::keyClick(&dialog, Qt::Key_Return);
    }));
}

TEST(CertificateDialog, YesTrustsNoAndEscapeDoNot) {
    const struct {
        const char* Name;
        std::function<void(QDialog&)> Act;
        bool Trusted;
    } cases[] = {
        {"Yes", [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("cmdYes"), Qt::LeftButton); },
         true},
        {"No", [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("cmdNo"), Qt::LeftButton); },
         false},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"Alt+Y", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Y, Qt::AltModifier); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AskAndAct(c.Act), c.Trusted);
    }
}

TEST(CertificateDialog, EveryControlIsNamedForAssistiveTechnology) {
    AskAndAct([](QDialog& dialog) {
        EXPECT_EQ(UnnamedFocusable(dialog), std::vector<std::string>{});
        dialog.reject();
    });
}

} // namespace
} // namespace pelnor::test
