#pragma once
// The server's certificate as the user is shown it when it could not be checked.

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

} // namespace pelnor
