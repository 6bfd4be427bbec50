#pragma once
// The server's certificate as the user is shown it when it could not be
// checked, and the question whether to trust it for one account.

#include <string>

namespace pelnor {

struct CertificateDetails {
    std::string Subject;
    std::string Issuer;
    std::string ValidFrom;   // local date and time
    std::string ValidUntil;  // local date and time
    std::string Fingerprint; // SHA-256 of the certificate, 64 upper-case hex digits
    std::string Reason;      // why the check failed, in plain sentences
};

class CertificateQuestion {
public:
    virtual ~CertificateQuestion() = default;
    // Shown modally; true when the user trusts this certificate for the account.
    virtual bool TrustForAccount(const std::string& accountName, const CertificateDetails& certificate) = 0;
};

} // namespace pelnor
