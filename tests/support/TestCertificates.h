#pragma once
// Certificates for the loopback address, made at test time with the openssl
// command: self-signed, or signed by a certificate authority of the test's own.

#include <string>

namespace pelnor::test {

struct TestCertificate {
    std::string CertFile;    // PEM
    std::string KeyFile;     // PEM, unencrypted
    std::string Fingerprint; // SHA-256 of the DER certificate, 64 upper-case hex digits
};

// Made in folder with the file names stem.pem and stem.key; for 127.0.0.1 (its
// common name and an IP address entry). Empty files and fingerprint on failure.
TestCertificate SelfSignedCertificate(const std::string& folder, const std::string& stem);
// The same, signed by the authority `authority` (made with SelfSignedAuthority).
TestCertificate AuthoritySignedCertificate(const std::string& folder, const std::string& stem,
                                           const TestCertificate& authority);
// A certificate authority, good for signing the one above.
TestCertificate SelfSignedAuthority(const std::string& folder, const std::string& stem);

} // namespace pelnor::test
