#pragma once
// A real POP3 server for end-to-end tests: Dovecot on a free loopback port,
// with its configuration, passwd file, Maildir, sockets and log all inside
// one temporary folder of its own, stopped by its pid when the fixture ends.

#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace pelnor::test {

// With a certificate the server requires TLS: STLS on Port(), TLS from the
// first byte on TlsPort().
struct DovecotTls {
    std::string CertFile; // PEM; "" for a server without TLS
    std::string KeyFile;
    // With an address, log-ins are OAuth2 only (OAUTHBEARER, XOAUTH2), each token
    // checked against that introspection endpoint (RFC 7662), failures answered at once.
    std::string IntrospectionUrl{};
};

class DovecotServer {
public:
    // messages: whole RFC 822 texts, numbered 1, 2, ... in the order given.
    DovecotServer(const std::string& user, const std::string& password,
                  const std::vector<std::string>& messages, const DovecotTls& tls = {});
    ~DovecotServer();
    DovecotServer(const DovecotServer&) = delete;
    DovecotServer& operator=(const DovecotServer&) = delete;

    // False when the server could not be started; Error() then says why.
    bool Running() const { return pid_ > 0; }
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }
    int TlsPort() const { return tlsPort_; }
    std::string Folder() const { return dir_.Path().string(); }
    long Pid() const { return pid_; }
    std::string LogText() const;
    // Whether the process lives (a zombie does not count).
    static bool ProcessAlive(long pid);

private:
    bool Start(const std::string& user, const std::string& password,
               const std::vector<std::string>& messages);
    bool StartOn(int port, int tlsPort);
    void Stop();

    TempFolder dir_;
    std::string base_;
    std::string dovecot_;
    int port_ = 0;
    int tlsPort_ = 0;
    DovecotTls tls_;
    long pid_ = 0;
    std::string error_;
};

} // namespace pelnor::test
