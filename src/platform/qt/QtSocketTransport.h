#pragma once
// The socket over QSslSocket: one Receive event per LF-terminated line, however
// the bytes arrive, a ready-to-send event once a refused send has drained, a
// Close event when the peer hangs up, and the guards against a hostile peer: a
// line bound, a time limit on silence while a reply is awaited, and an Error
// event when the socket fails (a refused connection ends the connect wait at once).
// Secured (TLS from the start, or STLS), the certificate is checked against the
// system's authorities and the server's name; one that fails is put to the
// listener, and nothing of the connection is delivered before the handshake ends.

#include "platform/LineSplitter.h"
#include "platform/SocketTransport.h"

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QSslError>

#include <cstdint>
#include <string>

class QSslSocket;
class QTimer;

namespace pelnor {

// Error numbers in the Winsock style the program's users know from the log.
namespace SocketError {
constexpr int NetworkDown = 10050;
constexpr int NotConnected = 10057;
constexpr int TimedOut = 10060;
constexpr int ConnectionRefused = 10061;
constexpr int AddressNotAvailable = 10049;
constexpr int HostNotFound = 11001;
constexpr int NoAddress = 11004;
} // namespace SocketError

// Test hook: a PEM file of further certificate authorities to trust beside the
// system's, so tests can check certificates made for them at test time.
constexpr const char* ExtraCaVariable = "PELNOR_TEST_EXTRA_CA";

class QtSocketTransport : public QObject, public SocketTransport {
    Q_OBJECT

public:
    // Unsent bytes above which Send refuses with SocketWouldBlock.
    static constexpr std::int64_t DefaultHighWaterMark = 64 * 1024;
    // How much of a line that is too long the LineTooLong event carries.
    static constexpr std::size_t LineTooLongStart = LineSplitter::DefaultTooLongStart;

    explicit QtSocketTransport(QObject* parent = nullptr);
    ~QtSocketTransport() override;

    void SetListener(SocketEvents* listener) override { listener_ = listener; }
    int Resolve(const std::string& hostName, std::string& dottedAddress) override;
    int StartConnect(const std::string& address, int port, SecureMode mode,
                     const std::string& serverName) override;
    void StartTls() override;
    SendResult Send(const std::string& text) override;
    bool HasRoomToSend() const override;
    void Close() override;
    void Release() override;
    bool IsOpen() const override;
    std::string StackDescription() const override;
    std::uint64_t WritesMade() const override { return writes_; }
    void WatchForReply(int seconds) override;

    void SetHighWaterMark(std::int64_t bytes) { highWaterMark_ = bytes; }
    // Bytes held for the line still waiting for its LF; never more than MaxLineLength.
    std::size_t HeldPartialLine() const { return splitter_.HeldPartialLine(); }

private slots:
    void OnSocketConnected();
    void OnSocketReadyRead();
    void OnSocketBytesWritten(qint64 bytes);
    void OnSocketDisconnected();
    void OnSocketError(QAbstractSocket::SocketError error);
    void OnReplyTimer();
    void OnSocketEncrypted();
    void OnSslErrors(const QList<QSslError>& errors);

private:
    void ReadAvailable();
    void Deliver();
    void Flush();
    void SecureFailed(const std::string& reason);

    QSslSocket* socket_;
    QTimer* replyTimer_;
    SocketEvents* listener_ = nullptr;
    LineSplitter splitter_; // whole lines not delivered yet, and the one waiting for its LF
    std::uint64_t writes_ = 0;
    int replySeconds_ = 0;
    std::int64_t highWaterMark_ = DefaultHighWaterMark;
    // Bumped by every Close or new connection: a delivery loop that sees it
    // change stops, so nothing of an old connection reaches the listener.
    std::uint64_t generation_ = 0;
    bool dispatching_ = false; // a listener call is running; nested events only queue
    bool flushWanted_ = false; // bytes written during a listener call, to be handed on after it
    bool connectPending_ = false;
    bool peerClosed_ = false;
    bool closeRaised_ = false;
    bool lineTooLongPending_ = false; // its event waits for the lines before it
    bool timeoutPending_ = false;     // the limit passed while a listener call ran
    bool readyToSendWanted_ = false;
    SecureMode mode_ = SecureMode::None;
    bool handshaking_ = false;       // TCP is up, TLS is not yet
    std::string refusedCertificate_; // why the certificate was refused, for the failure that follows
};

} // namespace pelnor
