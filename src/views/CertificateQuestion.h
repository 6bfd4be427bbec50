#pragma once
// The question whether to trust a server's certificate for one account.

#include "platform/CertificateDetails.h"

#include <string>

namespace pelnor {

class CertificateQuestion {
public:
    virtual ~CertificateQuestion() = default;
    // Shown modally; true when the user trusts this certificate for the account.
    virtual bool TrustForAccount(const std::string& accountName, const CertificateDetails& certificate) = 0;
};

} // namespace pelnor
