#pragma once
// The socket as the session sees it: a connection that delivers one received
// line per Receive event and raises Connect, ready-to-send and Close events,
// plus the events that keep a hostile or silent server from holding the
// session: a line too long to hold, a time without any reply, a failed connect.

#include "platform/CertificateDetails.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelnor {

// How a connection is secured. With Tls the Connect event comes once the
// handshake is done and the certificate accepted; with Stls the connection
// starts in clear and StartTls turns it into TLS when the session asks.
enum class SecureMode { None = 0, Stls = 1, Tls = 2 };

// Error number of a send refused for lack of room; the transport raises
// ready-to-send when it can take data again.
constexpr int SocketWouldBlock = 21035;

// The longest line the transport holds while it waits for the line's LF. POP3
// lines are a few hundred bytes; 1 MiB leaves room for any real header.
constexpr std::size_t MaxLineLength = 1024 * 1024;

class SocketEvents {
public:
    virtual ~SocketEvents() = default;
    virtual void OnConnect() = 0;
    // One line, still ending with LF (and CR before it when the peer sent CR LF).
    // writesBefore: how many sends the connection had made when the line's first
    // byte was read, so a line that was already there before a command was sent
    // cannot pass for that command's reply.
    virtual void OnReceive(const std::string& line, std::uint64_t writesBefore) = 0;
    virtual void OnReadyToSend() = 0;
    virtual void OnClose() = 0;
    // A line passed MaxLineLength bytes without its LF. The transport has dropped
    // it and delivers nothing more from this connection; start is its first bytes
    // (at most a few hundred), length how many of its bytes had arrived.
    virtual void OnLineTooLong(const std::string& start, std::size_t length) = 0;
    // No whole line arrived within the seconds given to WatchForReply.
    virtual void OnReplyTimeout() = 0;
    // The socket failed (connection refused, network unreachable and the like).
    // A close by the peer is the Close event, not this one.
    virtual void OnError(int errorNumber, const std::string& description) = 0;
    // The certificate did not pass the check against the system's authorities and
    // the server's name. The handshake waits for the answer: true goes on with this
    // certificate, false ends the handshake (the SecureFailed event follows).
    virtual bool OnCertificateUntrusted(const CertificateDetails& certificate) = 0;
    // The handshake that StartTls began is done and the certificate accepted.
    virtual void OnSecured() = 0;
    // The handshake failed, or the certificate was refused; the connection is
    // closed and no Close event follows. reason: a plain sentence.
    virtual void OnSecureFailed(const std::string& reason) = 0;
};

struct SendResult {
    int ErrorNumber = 0; // 0 sent; SocketWouldBlock; anything else failed
    std::string ErrorDescription;
};

class SocketTransport {
public:
    virtual ~SocketTransport() = default;
    virtual void SetListener(SocketEvents* listener) = 0;
    // Resolves a host name to a dotted IPv4 address; 0 on success, else an error number.
    virtual int Resolve(const std::string& hostName, std::string& dottedAddress) = 0;
    // Starts connecting; the Connect event follows, or the Error event (or, secured,
    // the SecureFailed event). 0 when started, else an error number. The mode and the
    // name the certificate must carry hold for that connection.
    virtual int StartConnect(const std::string& address, int port, SecureMode mode,
                             const std::string& serverName) = 0;
    // Stls: starts the handshake on the open connection (SecureFailed or Secured follows).
    virtual void StartTls() = 0;
    virtual SendResult Send(const std::string& text) = 0;
    // Whether Send would take a text now rather than refuse it for lack of room.
    virtual bool HasRoomToSend() const = 0;
    // Drops the connection (if any). No Close event is raised for a close we asked for.
    virtual void Close() = 0;
    virtual void Release() = 0;
    // False once the connection is gone; ends waits that could otherwise never end.
    virtual bool IsOpen() const = 0;
    // The TCP/IP stack, and the TLS protocol once the connection is secured.
    virtual std::string StackDescription() const = 0;
    // Sends that reached the connection since it was started (see OnReceive).
    virtual std::uint64_t WritesMade() const = 0;
    // Raises the ReplyTimeout event once `seconds` pass after this call; bytes that
    // arrive do not start the count again (a reply dripped a byte at a time would
    // hold the session for ever): the listener calls again for each whole line.
    // 0 stops watching, and so do Close and a new connection.
    virtual void WatchForReply(int seconds) = 0;
};

} // namespace pelnor
