#include "platform/qt/QtSocketTransport.h"

#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocale>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace pelnor {
namespace {

int ErrorNumberOf(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return SocketError::ConnectionRefused;
    case QAbstractSocket::SocketTimeoutError:
        return SocketError::TimedOut;
    case QAbstractSocket::HostNotFoundError:
        return SocketError::HostNotFound;
    default:
        return SocketError::NetworkDown;
    }
}

std::string ProtocolName(QSsl::SslProtocol protocol) {
    switch (protocol) {
    case QSsl::TlsV1_3:
        return "TLSv1.3";
    case QSsl::TlsV1_2:
        return "TLSv1.2";
    default:
        return "TLS";
    }
}

// "CN=..., O=..." from the certificate's fields, in the order they are stored.
std::string NameText(const QSslCertificate& certificate, bool issuer) {
    QStringList parts;
    const auto attributes = issuer ? certificate.issuerInfoAttributes() : certificate.subjectInfoAttributes();
    for (const QByteArray& attribute : attributes) {
        const QStringList values =
            issuer ? certificate.issuerInfo(attribute) : certificate.subjectInfo(attribute);
        for (const QString& value : values)
            parts << QString::fromLatin1(attribute) + "=" + value;
    }
    return FromQt(parts.join(", "));
}

std::string DateText(const QDateTime& when) {
    return FromQt(QLocale().toString(when.toLocalTime(), QLocale::ShortFormat));
}

CertificateDetails DetailsOf(const QSslCertificate& certificate, const QList<QSslError>& errors) {
    CertificateDetails details;
    details.Subject = NameText(certificate, false);
    details.Issuer = NameText(certificate, true);
    details.ValidFrom = DateText(certificate.effectiveDate());
    details.ValidUntil = DateText(certificate.expiryDate());
    details.Fingerprint = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper().toStdString();
    QStringList reasons;
    for (const QSslError& error : errors)
        if (!reasons.contains(error.errorString()))
            reasons << error.errorString();
    details.Reason = FromQt(reasons.join(". ") + ".");
    return details;
}

// The system's authorities, and in tests those the test hook names beside them.
QSslConfiguration TrustConfiguration() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString extra = qEnvironmentVariable(ExtraCaVariable);
    if (!extra.isEmpty())
        configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() +
                                        QSslCertificate::fromPath(extra, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

} // namespace

QtSocketTransport::QtSocketTransport(QObject* parent)
    : QObject(parent), socket_(new QSslSocket(this)), replyTimer_(new QTimer(this)) {
    connect(socket_, &QSslSocket::connected, this, &QtSocketTransport::OnSocketConnected);
    connect(socket_, &QSslSocket::readyRead, this, &QtSocketTransport::OnSocketReadyRead);
    connect(socket_, &QSslSocket::bytesWritten, this, &QtSocketTransport::OnSocketBytesWritten);
    connect(socket_, &QSslSocket::disconnected, this, &QtSocketTransport::OnSocketDisconnected);
    connect(socket_, &QSslSocket::errorOccurred, this, &QtSocketTransport::OnSocketError);
    connect(socket_, &QSslSocket::encrypted, this, &QtSocketTransport::OnSocketEncrypted);
    // Direct: the answer must be given while the handshake waits in the signal.
    connect(socket_, &QSslSocket::sslErrors, this, &QtSocketTransport::OnSslErrors, Qt::DirectConnection);
    replyTimer_->setSingleShot(true);
    connect(replyTimer_, &QTimer::timeout, this, &QtSocketTransport::OnReplyTimer);
}

QtSocketTransport::~QtSocketTransport() {
    listener_ = nullptr;
    replyTimer_->stop();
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

int QtSocketTransport::StartConnect(const std::string& address, int port, SecureMode mode,
                                    const std::string& serverName) {
    if (port <= 0 || port > 65535)
        return SocketError::AddressNotAvailable;
    Close(); // an earlier connection ends without a Close event
    closeRaised_ = false;
    connectPending_ = true;
    writes_ = 0;
    mode_ = mode;
    if (mode == SecureMode::None) {
        socket_->connectToHost(QString::fromStdString(address), static_cast<quint16>(port));
        return 0;
    }
    // The address was looked up already; the certificate must carry the configured name.
    socket_->setSslConfiguration(TrustConfiguration());
    socket_->setPeerVerifyName(QString::fromStdString(serverName));
    if (mode == SecureMode::Tls)
        socket_->connectToHostEncrypted(QString::fromStdString(address), static_cast<quint16>(port),
                                        QString::fromStdString(serverName));
    else
        socket_->connectToHost(QString::fromStdString(address), static_cast<quint16>(port));
    return 0;
}

void QtSocketTransport::StartTls() {
    if (mode_ != SecureMode::Stls || handshaking_ || socket_->isEncrypted() ||
        socket_->state() != QAbstractSocket::ConnectedState)
        return;
    // Whatever came in clear after the server's yes is not the server's: a line
    // injected there must never pass for a reply that came over TLS.
    splitter_.Reset();
    handshaking_ = true;
    socket_->startClientEncryption();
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
    ++writes_;
    // Commands sent while a line is handled go out together when the handling
    // ends (commands sent ahead in one write); the others at once.
    if (dispatching_)
        flushWanted_ = true;
    else
        Flush();
    return {};
}

// Hands the written bytes to the system now rather than at the next pass of the
// event loop: in lock-step the server can only start on its reply once the
// command is out. Above the high-water mark the bytes wait for the loop, which
// raises the ready-to-send event when they have gone.
void QtSocketTransport::Flush() {
    flushWanted_ = false;
    if (socket_->state() == QAbstractSocket::ConnectedState && socket_->bytesToWrite() > 0 &&
        socket_->bytesToWrite() <= highWaterMark_)
        socket_->flush();
}

bool QtSocketTransport::HasRoomToSend() const {
    return socket_->state() == QAbstractSocket::ConnectedState && socket_->bytesToWrite() <= highWaterMark_;
}

void QtSocketTransport::Close() {
    // A close we ask for raises no event and drops whatever was not delivered.
    ++generation_;
    splitter_.Reset();
    lineTooLongPending_ = false;
    timeoutPending_ = false;
    replySeconds_ = 0;
    replyTimer_->stop();
    connectPending_ = false;
    readyToSendWanted_ = false;
    peerClosed_ = false;
    closeRaised_ = true;
    handshaking_ = false;
    refusedCertificate_.clear();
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
    std::string text = std::string("Qt ") + qVersion() + " TCP/IP";
    if (socket_->isEncrypted())
        text += ", " + ProtocolName(socket_->sessionProtocol()) + " " +
                socket_->sessionCipher().name().toStdString();
    else if (mode_ == SecureMode::Stls)
        text += ", STLS to follow";
    return text;
}

void QtSocketTransport::WatchForReply(int seconds) {
    replySeconds_ = std::max(0, seconds);
    timeoutPending_ = false;
    if (replySeconds_ > 0 && !closeRaised_)
        replyTimer_->start(replySeconds_ * 1000);
    else
        replyTimer_->stop();
}

void QtSocketTransport::OnSocketConnected() {
    if (!connectPending_)
        return;
    if (mode_ == SecureMode::Tls && !socket_->isEncrypted()) {
        handshaking_ = true; // the Connect event waits for the handshake
        return;
    }
    connectPending_ = false;
    // Commands sent ahead of their replies go out at once, not held back for an
    // acknowledgement of the ones before them (Nagle).
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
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

void QtSocketTransport::OnSocketEncrypted() {
    if (!handshaking_ || closeRaised_)
        return;
    handshaking_ = false;
    if (mode_ == SecureMode::Tls) {
        OnSocketConnected();
        return;
    }
    if (listener_ != nullptr) {
        const auto generation = generation_;
        dispatching_ = true;
        listener_->OnSecured();
        dispatching_ = false;
        if (generation != generation_)
            return;
    }
    Deliver();
}

void QtSocketTransport::OnSslErrors(const QList<QSslError>& errors) {
    if (closeRaised_ || listener_ == nullptr)
        return;
    const CertificateDetails details = DetailsOf(socket_->peerCertificate(), errors);
    // The listener may ask the user; what arrives meanwhile waits for the delivery loop.
    const bool wasDispatching = dispatching_;
    dispatching_ = true;
    const bool trusted = listener_->OnCertificateUntrusted(details);
    dispatching_ = wasDispatching;
    if (closeRaised_)
        return;
    if (trusted)
        socket_->ignoreSslErrors(errors);
    else
        refusedCertificate_ = "the server's certificate is not trusted: " + details.Reason;
}

void QtSocketTransport::SecureFailed(const std::string& reason) {
    // The failure is the end of this connection: no Close event, nothing delivered.
    handshaking_ = false;
    connectPending_ = false;
    closeRaised_ = true;
    splitter_.Reset();
    replyTimer_->stop();
    if (listener_ != nullptr)
        listener_->OnSecureFailed(reason);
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
    if (handshaking_) {
        SecureFailed("the server closed the connection during the TLS handshake");
        return;
    }
    ReadAvailable();
    peerClosed_ = true;
    readyToSendWanted_ = false;
    replyTimer_->stop();
    timeoutPending_ = false;
    Deliver();
}

void QtSocketTransport::OnSocketError(QAbstractSocket::SocketError error) {
    if (closeRaised_)
        return;
    // Any failure while the handshake runs, the peer's close included, ends the secure connection.
    if (handshaking_) {
        SecureFailed(!refusedCertificate_.empty()
                         ? refusedCertificate_
                         : "the TLS handshake failed: " + socket_->errorString().toStdString());
        return;
    }
    // The peer's close is the Close event; errors after our own close concern nobody.
    if (error == QAbstractSocket::RemoteHostClosedError || listener_ == nullptr)
        return;
    connectPending_ = false;
    listener_->OnError(ErrorNumberOf(error), socket_->errorString().toStdString());
}

void QtSocketTransport::OnReplyTimer() {
    if (replySeconds_ <= 0 || closeRaised_)
        return;
    // While a handler runs, the event waits for the delivery loop, like the Close event.
    timeoutPending_ = true;
    Deliver();
}

void QtSocketTransport::ReadAvailable() {
    const QByteArray bytes = socket_->readAll();
    if (bytes.isEmpty() || closeRaised_ || splitter_.Overflowed())
        return;
    timeoutPending_ = false;
    if (replySeconds_ > 0)
        replyTimer_->start(replySeconds_ * 1000);
    // A line past the bound drops the rest of the connection; its event comes
    // after the lines before it.
    splitter_.Feed(bytes.constData(), static_cast<std::size_t>(bytes.size()), writes_);
    if (splitter_.Overflowed())
        lineTooLongPending_ = true;
}

// The one delivery loop. A handler that lets events run may bring more bytes
// in: the nested call only queues them, and this loop hands them on in order,
// followed by what came after them (a line too long, a time-out, the close).
void QtSocketTransport::Deliver() {
    if (dispatching_ || listener_ == nullptr)
        return;
    dispatching_ = true;
    const auto generation = generation_;
    for (;;) {
        if (auto line = splitter_.TakeLine()) {
            listener_->OnReceive(line->Text, line->WritesBefore);
        } else if (lineTooLongPending_) {
            lineTooLongPending_ = false;
            // A copy: the handler closes the connection, which clears the splitter.
            const std::string start = splitter_.TooLongStart();
            listener_->OnLineTooLong(start, splitter_.TooLongLength());
        } else if (timeoutPending_) {
            timeoutPending_ = false;
            listener_->OnReplyTimeout();
        } else {
            break;
        }
        if (generation != generation_ || listener_ == nullptr) {
            dispatching_ = false;
            return;
        }
    }
    dispatching_ = false;
    if (flushWanted_)
        Flush();
    if (peerClosed_ && !closeRaised_) {
        // An unfinished last line is not a line: the peer left in the middle of it.
        splitter_.DropPartialLine();
        closeRaised_ = true;
        if (listener_ != nullptr)
            listener_->OnClose();
    }
}

} // namespace pelnor
