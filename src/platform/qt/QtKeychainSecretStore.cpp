#include "platform/qt/QtKeychainSecretStore.h"

#include "platform/qt/QtText.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace pelnor {

namespace {

const QString Service = QStringLiteral("Pelnor");

QString Part(const std::string& text) {
    return ToQt(text)
        .replace(QLatin1Char('%'), QStringLiteral("%25"))
        .replace(QLatin1Char('/'), QStringLiteral("%2F"));
}

// QtKeychain reads a locked Secret Service collection as "no entry" and a
// removal from one as done, so the collection is asked itself. Other keyrings
// (KWallet) are not asked: they answer for themselves.
bool SecretServiceLocked() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString name = QStringLiteral("org.freedesktop.secrets");
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(name).value())
        return false;
    // A plain call: a QDBusInterface would introspect the service and cache what it learns for good.
    QDBusMessage get = QDBusMessage::createMethodCall(
        name, QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusReply<QDBusVariant> locked = bus.call(get);
    return locked.isValid() && locked.value().variant().toBool();
}

SecretReply Answer(const QKeychain::Job& job) {
    const std::string reason = FromQt(job.errorString());
    switch (job.error()) {
    case QKeychain::NoError:
        return {SecretStatus::Done, "", ""};
    case QKeychain::EntryNotFound:
        if (SecretServiceLocked())
            return {SecretStatus::Locked, "", "the keyring is locked"};
        return {SecretStatus::NotFound, "", reason};
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return {SecretStatus::Locked, "", reason};
    default:
        return {SecretStatus::Unavailable, "", reason};
    }
}

void RunToEnd(QKeychain::Job& job) {
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString QtKeychainSecretStore::EntryKey(const SecretKey& key) {
    const QString kind =
        key.Kind == SecretKind::Password ? QStringLiteral("password") : QStringLiteral("refresh-token");
    return Part(key.Account) + QLatin1Char('/') + Part(key.Server) + QLatin1Char('/') + Part(key.Login) +
           QLatin1Char('/') + kind;
}

SecretReply QtKeychainSecretStore::Read(const SecretKey& key) {
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(EntryKey(key));
    RunToEnd(job);
    SecretReply reply = Answer(job);
    if (reply.Status == SecretStatus::Done) {
        const QByteArray bytes = job.binaryData();
        reply.Secret.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return reply;
}

SecretReply QtKeychainSecretStore::Write(const SecretKey& key, const std::string& secret) {
    QKeychain::WritePasswordJob job(Service);
    job.setKey(EntryKey(key));
    // The bytes as they are sent (a typed password's UTF-8, or the Windows-1252
    // of one kept from an older file), as binary data: text entries would not
    // hold the latter, and an entry that once held text keeps its type.
    job.setBinaryData(QByteArray(secret.data(), static_cast<qsizetype>(secret.size())));
    RunToEnd(job);
    return Answer(job);
}

SecretReply QtKeychainSecretStore::Remove(const SecretKey& key) {
    // A locked collection answers a removal with success and keeps the entry.
    if (SecretServiceLocked())
        return {SecretStatus::Locked, "", "the keyring is locked"};
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(EntryKey(key));
    RunToEnd(job);
    SecretReply reply = Answer(job);
    if (reply.Status == SecretStatus::NotFound)
        reply = {SecretStatus::Done, "", ""};
    return reply;
}

} // namespace pelnor
