#pragma once
// The socket over QTcpSocket: one Receive event per LF-terminated line, however
// the bytes arrive, a ready-to-send event once a refused send has drained, and
// a Close event when the peer hangs up.

#include "platform/SocketTransport.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <string>

class QTcpSocket;

namespace pelnor {

// Error numbers in the Winsock style the program's users know from the log.
namespace SocketError {
constexpr int NotConnected = 10057;
constexpr int AddressNotAvailable = 10049;
constexpr int HostNotFound = 11001;
constexpr int NoAddress = 11004;
} // namespace SocketError

class QtSocketTransport : public QObject, public SocketTransport {
    Q_OBJECT

public:
    // Unsent bytes above which Send refuses with SocketWouldBlock.
    static constexpr std::int64_t DefaultHighWaterMark = 64 * 1024;

    explicit QtSocketTransport(QObject* parent = nullptr);
    ~QtSocketTransport() override;

    void SetListener(SocketEvents* listener) override { listener_ = listener; }
    int Resolve(const std::string& hostName, std::string& dottedAddress) override;
    int StartConnect(const std::string& address, int port) override;
    SendResult Send(const std::string& text) override;
    void Close() override;
    void Release() override;
    bool IsOpen() const override;
    std::string StackDescription() const override;

    void SetHighWaterMark(std::int64_t bytes) { highWaterMark_ = bytes; }

private slots:
    void OnSocketConnected();
    void OnSocketReadyRead();
    void OnSocketBytesWritten(qint64 bytes);
    void OnSocketDisconnected();

private:
    void ReadAvailable();
    void Deliver();

    QTcpSocket* socket_;
    SocketEvents* listener_ = nullptr;
    QByteArray buffer_;
    std::int64_t highWaterMark_ = DefaultHighWaterMark;
    // Bumped by every Close or new connection: a delivery loop that sees it
    // change stops, so nothing of an old connection reaches the listener.
    std::uint64_t generation_ = 0;
    bool dispatching_ = false; // a listener call is running; nested events only queue
    bool connectPending_ = false;
    bool peerClosed_ = false;
    bool closeRaised_ = false;
    bool readyToSendWanted_ = false;
};

} // namespace pelnor
