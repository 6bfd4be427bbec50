#include "platform/qt/QtSocketTransport.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

namespace pelnor {

QtSocketTransport::QtSocketTransport(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    connect(socket_, &QTcpSocket::connected, this, &QtSocketTransport::OnSocketConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &QtSocketTransport::OnSocketReadyRead);
    connect(socket_, &QTcpSocket::bytesWritten, this, &QtSocketTransport::OnSocketBytesWritten);
    connect(socket_, &QTcpSocket::disconnected, this, &QtSocketTransport::OnSocketDisconnected);
}

QtSocketTransport::~QtSocketTransport() {
    listener_ = nullptr;
    socket_->disconnect(this);
    socket_->abort();
}

int QtSocketTransport::Resolve(const std::string& hostName, std::string& dottedAddress) {
    bool done = false;
    QHostInfo found;
    // Asynchronous look-up; events keep running while we wait, as everywhere else.
    const int lookupId =
        QHostInfo::lookupHost(QString::fromStdString(hostName), this, [&](const QHostInfo& info) {
            found = info;
            done = true;
        });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    Q_UNUSED(lookupId);
    if (found.error() != QHostInfo::NoError)
        return SocketError::HostNotFound;
    for (const QHostAddress& address : found.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            dottedAddress = address.toString().toStdString();
            return 0;
        }
    }
    return SocketError::NoAddress;
}

int QtSocketTransport::StartConnect(const std::string& address, int port) {
    if (port <= 0 || port > 65535)
        return SocketError::AddressNotAvailable;
    Close(); // an earlier connection ends without a Close event
    closeRaised_ = false;
    connectPending_ = true;
    socket_->connectToHost(QString::fromStdString(address), static_cast<quint16>(port));
    return 0;
}

SendResult QtSocketTransport::Send(const std::string& text) {
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return {SocketError::NotConnected, "Socket is not connected"};
    if (socket_->bytesToWrite() > highWaterMark_) {
        readyToSendWanted_ = true;
        return {SocketWouldBlock, "The socket cannot take more data now"};
    }
    const qint64 written = socket_->write(text.data(), static_cast<qint64>(text.size()));
    if (written != static_cast<qint64>(text.size()))
        return {SocketError::NotConnected, socket_->errorString().toStdString()};
    return {};
}

void QtSocketTransport::Close() {
    // A close we ask for raises no Close event and drops whatever was not delivered.
    ++generation_;
    buffer_.clear();
    connectPending_ = false;
    readyToSendWanted_ = false;
    peerClosed_ = false;
    closeRaised_ = true;
    socket_->abort();
}

void QtSocketTransport::Release() {
    Close();
}

bool QtSocketTransport::IsOpen() const {
    const auto state = socket_->state();
    return state == QAbstractSocket::ConnectedState || state == QAbstractSocket::ConnectingState ||
           state == QAbstractSocket::HostLookupState;
}

std::string QtSocketTransport::StackDescription() const {
    return std::string("Qt ") + qVersion() + " TCP/IP";
}

void QtSocketTransport::OnSocketConnected() {
    if (!connectPending_)
        return;
    connectPending_ = false;
    if (listener_ != nullptr) {
        const auto generation = generation_;
        dispatching_ = true;
        listener_->OnConnect();
        dispatching_ = false;
        if (generation != generation_)
            return;
    }
    // Lines that arrived while the Connect handler ran come after it, in order.
    Deliver();
}

void QtSocketTransport::OnSocketReadyRead() {
    ReadAvailable();
    Deliver();
}

void QtSocketTransport::OnSocketBytesWritten(qint64) {
    if (readyToSendWanted_ && socket_->bytesToWrite() == 0) {
        readyToSendWanted_ = false;
        if (listener_ != nullptr)
            listener_->OnReadyToSend();
    }
}

void QtSocketTransport::OnSocketDisconnected() {
    if (closeRaised_)
        return;
    ReadAvailable();
    peerClosed_ = true;
    readyToSendWanted_ = false;
    Deliver();
}

void QtSocketTransport::ReadAvailable() {
    if (!closeRaised_)
        buffer_.append(socket_->readAll());
    else
        socket_->readAll();
}

// The one delivery loop. A handler that lets events run may bring more bytes
// in: the nested call only appends them, and this loop hands them on in order.
void QtSocketTransport::Deliver() {
    if (dispatching_ || listener_ == nullptr)
        return;
    dispatching_ = true;
    const auto generation = generation_;
    for (;;) {
        const auto end = buffer_.indexOf('\n');
        if (end < 0)
            break;
        const std::string line(buffer_.constData(), static_cast<std::size_t>(end) + 1);
        buffer_.remove(0, end + 1);
        listener_->OnReceive(line);
        if (generation != generation_) {
            dispatching_ = false;
            return;
        }
    }
    dispatching_ = false;
    if (peerClosed_ && !closeRaised_) {
        // An unfinished last line is not a line: the peer left in the middle of it.
        buffer_.clear();
        closeRaised_ = true;
        if (listener_ != nullptr)
            listener_->OnClose();
    }
}

} // namespace pelnor
