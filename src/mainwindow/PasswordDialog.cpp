#include "mainwindow/PasswordDialog.h"

#include "platform/qt/QtText.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelnor {

std::string PasswordDialog::ShowCentredModal() {
    QDialog dialog(mainWindow_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("frmPassword"));
    dialog.setWindowTitle(QStringLiteral("Password Required"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Please enter a Password for this Account:"), &dialog));
    auto* txtPassword = new QLineEdit(&dialog);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(txtPassword);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // OK becomes the default button once a key has been typed.
    QObject::connect(txtPassword, &QLineEdit::textEdited, ok, [ok] { ok->setDefault(true); });
    std::string entered;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        entered.clear();
        if (txtPassword->text().isEmpty()) {
            boxes_.Show("Please enter your POP3 password", BoxIcon::Exclamation);
            txtPassword->setFocus();
            return;
        }
        entered = FromQt(txtPassword->text());
        dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    dialog.adjustSize();
    if (mainWindow_)
        dialog.move(mainWindow_->frameGeometry().center() - dialog.rect().center());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return entered;
}

} // namespace pelnor
