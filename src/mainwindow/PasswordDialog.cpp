#include "mainwindow/PasswordDialog.h"

#include "mainwindow/dialogs/CentredOnWindow.h"
#include "platform/qt/QtText.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelnor {

namespace {

// Any key pressed in the box makes OK the default button.
class KeyPressWatch : public QObject {
public:
    KeyPressWatch(QObject* parent, QPushButton* ok) : QObject(parent), ok_(ok) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            ok_->setDefault(true);
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* ok_;
};

} // namespace

// No close box: OK with a password, or Cancel (also Esc), ends the prompt.
std::string PasswordDialog::ShowCentredModal() {
    QDialog dialog(mainWindow_, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                    Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("frmPassword"));
    dialog.setWindowTitle(QStringLiteral("Password Required"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("Please enter a Password for this Account:"), &dialog);
    label->setObjectName(QStringLiteral("lblPassword"));
    layout->addWidget(label);
    auto* txtPassword = new QLineEdit(&dialog);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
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
    txtPassword->installEventFilter(new KeyPressWatch(&dialog, ok));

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

    CentreOnWindow(dialog, mainWindow_);
    txtPassword->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        entered.clear();
    // The box's own copy goes with the dialog; the caller uses the text once.
    txtPassword->clear();
    return entered;
}

} // namespace pelnor
