/*
 * Maps an account's stored security value to a socket mode, compares certificate fingerprints, and
 * swaps standard POP3 ports when the security changes.
 */
#include "config/AccountSecurity.h"

#include "text/Text8Bit.h"

namespace pelnor {

SecureMode SecureModeOf(int security) {
    switch (security) {
    case AccountSecurity::None:
        return SecureMode::None;
    case AccountSecurity::Stls:
        return SecureMode::Stls;
    default:
        return SecureMode::Tls;
    }
}

bool SameFingerprint(const std::string& stored, const std::string& certificate) {
    // Both strings must be exactly 64 characters, but only stored is checked for hex digits. The
    // uppercased equality test then requires the certificate to match digit for digit.
    if (stored.size() != 64 || certificate.size() != 64)
        return false;
    for (char c : stored)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return UpperAscii(stored) == UpperAscii(certificate);
}

int PortForSecurity(int security, int port) {
    if (security == AccountSecurity::Tls && port == DefaultPop3Port)
        return DefaultPop3TlsPort;
    // Stls counts as a clear-text port here, so switching from Tls to Stls turns 995 back into
    // DefaultPop3Port.
    if (security != AccountSecurity::Tls && port == DefaultPop3TlsPort)
        return DefaultPop3Port;
    return port;
}

} // namespace pelnor
