#include "platform/qt/QtSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace pelnor {

namespace {
const QByteArray ComeToFrontRequest = "raise\n";
constexpr int RequestTimeoutMs = 2000;

QString LockPath(const std::string& folder) {
    return QDir(QString::fromStdString(folder)).filePath(QString::fromLatin1(QtSingleInstance::LockFileName));
}
} // namespace

QtSingleInstance::QtSingleInstance(const std::string& programFolder, FrontWindow& window, QObject* parent)
    : QObject(parent), folder_(programFolder), lock_(LockPath(programFolder)), window_(window) {
    lock_.setStaleLockTime(0); // a lock is stale only when its process is gone
}

QtSingleInstance::~QtSingleInstance() {
    if (server_)
        server_->close();
    if (lock_.isLocked())
        lock_.unlock();
}

QString QtSingleInstance::ServerName(const std::string& programFolder) {
    QString path = QFileInfo(QString::fromStdString(programFolder)).canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(QString::fromStdString(programFolder));
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("pelnor-") + QString::fromLatin1(digest.left(32));
}

bool QtSingleInstance::AnotherCopyRunning() {
    if (lock_.isLocked())
        return false;
    if (!lock_.tryLock(0)) {
        // A lock that cannot even be written (read-only folder) is not another copy.
        return lock_.error() == QLockFile::LockFailedError;
    }
    Listen();
    return false;
}

void QtSingleInstance::Listen() {
    const QString name = ServerName(folder_);
    // We hold the folder's lock, so a socket of that name is left over from a copy that died.
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name))
        return; // the program runs on; only the hand-over is lost
    connect(server_.get(), &QLocalServer::newConnection, this, &QtSingleInstance::OnRequest);
}

void QtSingleInstance::OnRequest() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        auto handle = [this, client] {
            if (!client->canReadLine())
                return;
            const QByteArray request = client->readLine();
            client->disconnectFromServer();
            if (request == ComeToFrontRequest)
                window_.ComeToFront();
        };
        connect(client, &QLocalSocket::readyRead, this, handle);
        handle(); // the request may have arrived with the connection
    }
}

void QtSingleInstance::BringOtherCopyToFront() {
    QLocalSocket socket;
    socket.connectToServer(ServerName(folder_));
    if (!socket.waitForConnected(RequestTimeoutMs))
        return;
    socket.write(ComeToFrontRequest);
    socket.waitForBytesWritten(RequestTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(RequestTimeoutMs);
}

} // namespace pelnor
