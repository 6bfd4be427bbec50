#pragma once
// How an account's connection is secured, and the port that goes with it.

#include "config/Settings.h"
#include "platform/SocketTransport.h"

#include <string>

namespace pelnor {

namespace AccountSecurity {
constexpr int None = 0; // clear text, as POP3 always was
constexpr int Stls = 1; // clear greeting, then STLS and a handshake before USER
constexpr int Tls = 2;  // TLS from the first byte
} // namespace AccountSecurity

constexpr int DefaultPop3TlsPort = 995;

// The port to show after the security was changed to `security`: the standard
// port of the other kind is swapped for this kind's; any other port stays, as
// the user chose it on purpose.
int PortForSecurity(int security, int port);

// The socket's mode for an account's security; an unknown value secures with TLS
// rather than fall back to clear text.
SecureMode SecureModeOf(int security);

// Whether a stored fingerprint names this certificate: 64 hex digits, in any case.
bool SameFingerprint(const std::string& stored, const std::string& certificate);

} // namespace pelnor
