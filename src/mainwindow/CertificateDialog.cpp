/*
 * Builds a modal question about a server certificate that failed its check and returns true only
 * when the user presses Yes. Each text goes through Field, so every piece is a selectable
 * plain-text label with an object name. The certificate details sit in a form of label rows, and
 * the dialog is centred over the main window before exec blocks until an answer.
 */
#include "mainwindow/CertificateDialog.h"

#include "platform/qt/QtText.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelnor {
namespace {

// The label is parented to the dialog, so it goes when the dialog goes. Plain-text format keeps
// server-supplied strings such as the subject or reason from being read as rich text.
QLabel* Field(QDialog& dialog, const char* name, const std::string& text) {
    auto* label = new QLabel(ToQt(text), &dialog);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

bool CertificateDialog::TrustForAccount(const std::string& accountName,
                                        const CertificateDetails& certificate) {
    // CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual system
    // buttons; Esc still rejects, which returns false.
    QDialog dialog(mainWindow_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("frmCertificate"));
    dialog.setWindowTitle(QStringLiteral("Pelnor"));
    auto* layout = new QVBoxLayout(&dialog);

    auto* intro =
        Field(dialog, "lblIntro",
              "The certificate of the POP3 server for Account '" + accountName + "' could not be checked:");
    layout->addWidget(intro);
    // The reason is wrapped so a long one does not widen the whole dialog.
    auto* reason = Field(dialog, "lblReason", certificate.Reason);
    reason->setWordWrap(true);
    layout->addWidget(reason);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Subject:"), Field(dialog, "lblSubject", certificate.Subject));
    fields->addRow(QStringLiteral("Issuer:"), Field(dialog, "lblIssuer", certificate.Issuer));
    fields->addRow(QStringLiteral("Valid from:"), Field(dialog, "lblValidFrom", certificate.ValidFrom));
    fields->addRow(QStringLiteral("Valid until:"), Field(dialog, "lblValidUntil", certificate.ValidUntil));
    fields->addRow(QStringLiteral("SHA-256 fingerprint:"),
                   Field(dialog, "lblFingerprint", certificate.Fingerprint));
    layout->addLayout(fields);

    layout->addWidget(Field(dialog, "lblQuestion",
                            "Do you want to trust this certificate for this account? From then on this "
                            "certificate, and only it, is accepted for the account without a question."));

    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton(QStringLiteral("&Yes"), &dialog);
    yes->setObjectName(QStringLiteral("cmdYes"));
    auto* no = new QPushButton(QStringLiteral("&No"), &dialog);
    no->setObjectName(QStringLiteral("cmdNo"));
    // Trust is never the answer a stray Enter gives.
    yes->setAutoDefault(false);
    // With Yes no longer an auto-default button and No the default, Enter anywhere in the dialog
    // answers No.
    no->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    QObject::connect(yes, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &dialog, &QDialog::reject);

    dialog.adjustSize();
    // Centre on centre: a main window centred at (600,400) and a 400x300 dialog whose rect centre
    // is (199,149) put the dialog's top-left at (401,251).
    if (mainWindow_)
        dialog.move(mainWindow_->frameGeometry().center() - dialog.rect().center());
    no->setFocus();
    // Only Yes calls accept; No, Esc and closing the dialog all end as rejected, which gives
    // false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace pelnor
