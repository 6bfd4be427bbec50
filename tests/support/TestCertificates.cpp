/*
 * Makes certificates for tests by running the openssl command through QProcess and returns their
 * file paths and SHA-256 fingerprint. Each maker writes stem.pem and stem.key into the folder.
 * AuthoritySignedCertificate first makes a key and a signing request, then has the authority's
 * certificate and key sign it, with an extensions file that adds the loopback IP address. Made
 * turns any failed step into an empty result.
 */
#include "support/TestCertificates.h"

#include <QProcess>
#include <QStringList>

#include <fstream>

namespace pelnor::test {
namespace {

// Succeeds only if openssl starts, finishes within 30 seconds and exits normally with code 0;
// standard output is read only then.
bool OpenSsl(const QStringList& arguments, std::string* output = nullptr) {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        return false;
    if (output)
        *output = openssl.readAllStandardOutput().toStdString();
    return true;
}

// "sha256 Fingerprint=AB:CD:..." as 64 hex digits.
std::string FingerprintOf(const std::string& certFile) {
    std::string text;
    if (!OpenSsl({"x509", "-in", QString::fromStdString(certFile), "-noout", "-fingerprint", "-sha256"},
                 &text))
        return {};
    // Keeps only the digits and upper-case A to F after the first "=", which drops the colons and
    // the line end.
    std::string hex;
    for (char c : text.substr(text.find('=') + 1))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))
            hex += c;
    return hex;
}

// Any failure gives empty paths and an empty fingerprint, so a test can tell it apart from
// success.
TestCertificate Made(const std::string& cert, const std::string& key, bool made) {
    if (!made)
        return {};
    return {cert, key, FingerprintOf(cert)};
}

} // namespace

TestCertificate SelfSignedCertificate(const std::string& folder, const std::string& stem) {
    const std::string cert = folder + "/" + stem + ".pem", key = folder + "/" + stem + ".key";
    return Made(cert, key,
                OpenSsl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                         QString::fromStdString(key), "-out", QString::fromStdString(cert), "-days", "2",
                         "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}));
}

TestCertificate SelfSignedAuthority(const std::string& folder, const std::string& stem) {
    const std::string cert = folder + "/" + stem + ".pem", key = folder + "/" + stem + ".key";
    // The critical CA and keyCertSign extensions let this certificate sign the server certificates
    // below.
    return Made(cert, key,
                OpenSsl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                         QString::fromStdString(key), "-out", QString::fromStdString(cert), "-days", "2",
                         "-subj", "/CN=Pelnor Test Authority", "-addext", "basicConstraints=critical,CA:TRUE",
                         "-addext", "keyUsage=critical,keyCertSign,cRLSign"}));
}

TestCertificate AuthoritySignedCertificate(const std::string& folder, const std::string& stem,
                                           const TestCertificate& authority) {
    const std::string cert = folder + "/" + stem + ".pem", key = folder + "/" + stem + ".key";
    const std::string request = folder + "/" + stem + ".csr", extensions = folder + "/" + stem + ".ext";
    // CA:FALSE keeps the signed certificate from acting as an authority itself.
    std::ofstream(extensions) << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
    // && runs the signing only once the request has been made.
    const bool made =
        OpenSsl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", QString::fromStdString(key),
                 "-out", QString::fromStdString(request), "-subj", "/CN=127.0.0.1"}) &&
        OpenSsl({"x509", "-req", "-in", QString::fromStdString(request), "-CA",
                 QString::fromStdString(authority.CertFile), "-CAkey",
                 QString::fromStdString(authority.KeyFile), "-CAcreateserial", "-out",
                 QString::fromStdString(cert), "-days", "2", "-extfile", QString::fromStdString(extensions)});
    return Made(cert, key, made);
}

} // namespace pelnor::test
