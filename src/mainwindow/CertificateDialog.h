#pragma once
// frmCertificate: the server's certificate that failed the check, shown with the
// reason, and the question whether to trust it for the account. No is the default.

#include "views/CertificateQuestion.h"

class QWidget;

namespace pelnor {

class CertificateDialog : public CertificateQuestion {
public:
    explicit CertificateDialog(QWidget* mainWindow) : mainWindow_(mainWindow) {}
    bool TrustForAccount(const std::string& accountName, const CertificateDetails& certificate) override;

private:
    QWidget* mainWindow_;
};

} // namespace pelnor
