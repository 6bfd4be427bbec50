#include "mainwindow/PasswordDialog.h"

#include "forms/PasswordPromptRules.h"
#include "mainwindow/dialogs/CentredOnWindow.h"
#include "platform/qt/QtPasswordText.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelnor {

// No close box: OK with a password, or Cancel (also Esc), ends the prompt.
std::string PasswordDialog::ShowCentredModal(const std::string& accountName) {
    PasswordPromptRules rules(boxes_);
    PasswordPromptForm& form = rules.Form();

    QDialog dialog(mainWindow_, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                    Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("frmPassword"));
    dialog.setWindowTitle(QStringLiteral("Password Required"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("Please enter a Password for Account '") + ToQt(accountName) +
                                 QStringLiteral("':"),
                             &dialog);
    label->setObjectName(QStringLiteral("lblPassword"));
    label->setTextFormat(Qt::PlainText); // an account name is shown as it is, never as markup
    layout->addWidget(label);
    auto* txtPassword = new QLineEdit(&dialog);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    label->setBuddy(txtPassword); // the question names the box for assistive technology
    txtPassword->setMinimumWidth(txtPassword->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    layout->addWidget(txtPassword);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // Not a QDialogButtonBox: it would make OK the default before any key is pressed.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const auto show = [&] {
        ok->setDefault(form.OkDefault);
        if (form.FocusText)
            txtPassword->setFocus();
        form.FocusText = false;
        if (form.Closed)
            dialog.done(form.EnteredPassword.empty() ? QDialog::Rejected : QDialog::Accepted);
    };
    // Only a key that edits the password makes OK the default: an Enter pressed
    // before any typing must not send an empty password away.
    QObject::connect(txtPassword, &QLineEdit::textEdited, &dialog, [&] {
        rules.txtPassword_KeyPress();
        show();
    });
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        form.Typed = PasswordFromQt(txtPassword->text(), ""); // typed: its UTF-8
        rules.cmdOK_Click();
        form.Typed.clear();
        show();
    });
    // Cancel, Esc: no password, so no connection.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
        rules.cmdCancel_Click();
        show();
    });
    QObject::connect(&dialog, &QDialog::rejected, &dialog, [&] { rules.cmdCancel_Click(); });

    CentreOnWindow(dialog, mainWindow_);
    txtPassword->setFocus();
    dialog.exec();
    // The box's own copy goes with the dialog; the caller uses the text once.
    txtPassword->clear();
    std::string entered;
    entered.swap(form.EnteredPassword);
    return entered;
}

bool PasswordDialog::PersonCanAnswer() const {
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

} // namespace pelnor
