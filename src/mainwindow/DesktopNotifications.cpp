/*
 * Sends notifications to the freedesktop notification service on the session bus and links each
 * returned notification id to an account, so a click can be passed to clicked_. Show asks once
 * whether the service reads markup, escapes the body when it does, subscribes to ActionInvoked on
 * first use and sends Notify without blocking. The reply's id is stored in accounts_, and
 * OnActionInvoked looks it up, removes it and passes the account on.
 */
#include "mainwindow/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace pelnor {

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// Bounds both the blocking capability query and the asynchronous Notify, so a hung service holds
// the interface for at most three seconds.
constexpr int CallTimeoutMs = 3000;

// Plain calls, not a QDBusInterface: that one introspects the service and keeps
// what it learnt until the program's end.
QDBusMessage NotificationsCall(const QString& method) {
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(std::function<void(int)> clicked, QObject* parent)
    : QObject(parent), clicked_(std::move(clicked)) {}

// A service that reads markup would drop "<ann@example.org>" as a tag.
bool DesktopNotifications::BodyTakesMarkup() {
    // The answer is cached for the life of the object: an invalid reply or a missing capability is
    // stored as 0 and not asked again.
    if (markup_ < 0) {
        const QDBusReply<QStringList> capabilities = QDBusConnection::sessionBus().call(
            NotificationsCall(QStringLiteral("GetCapabilities")), QDBus::Block, CallTimeoutMs);
        markup_ =
            capabilities.isValid() && capabilities.value().contains(QStringLiteral("body-markup")) ? 1 : 0;
    }
    return markup_ == 1;
}

void DesktopNotifications::Show(const DesktopNotice& notice, int account) {
    // The bus is reached only once there is something to tell: a program that never
    // notifies never starts or joins one.
    if (notice.Summary.empty() || !QDBusConnection::sessionBus().isConnected())
        return;
    // If connecting fails, listening_ stays false and the next Show tries again.
    if (!listening_) {
        listening_ =
            QDBusConnection::sessionBus().connect(Service, Path, Interface, QStringLiteral("ActionInvoked"),
                                                  this, SLOT(OnActionInvoked(uint, QString)));
    }
    QString body = QString::fromStdString(notice.Body);
    // Escaping turns "<" into "&lt;", so an address in angle brackets is shown as written.
    if (BodyTakesMarkup())
        body = body.toHtmlEscaped();
    QDBusMessage notify = NotificationsCall(QStringLiteral("Notify"));
    // Notify arguments in order: app name, replaces-id 0 for a new notification, icon name,
    // summary, body, actions as key and label pairs ("default" is what a click invokes), hints,
    // and expire timeout -1 for the server's default.
    notify << QStringLiteral("Pelnor") << uint(0) << QStringLiteral("pelnor")
           << QString::fromStdString(notice.Summary) << body
           << QStringList{QStringLiteral("default"), QStringLiteral("Open Pelnor")} << QVariantMap{}
           << int(-1);
    const QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(notify, CallTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, account](QDBusPendingCallWatcher* done) {
                const QDBusPendingReply<uint> reply = *done;
                // A failed or timed-out call leaves no id in the map, so nothing is linked to that
                // account.
                if (reply.isValid())
                    accounts_[reply.value()] = account;
                // The watcher is the sender of this signal, so it is deleted later rather than at
                // once.
                done->deleteLater();
            });
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action) {
    const auto found = accounts_.find(id);
    // The subscription hears every ActionInvoked on the interface, so ids from other programs and
    // non-default actions are ignored here.
    if (found == accounts_.end() || action != QStringLiteral("default"))
        return;
    const int account = found->second;
    // Erased before the callback, so a repeated signal for the same id does nothing.
    accounts_.erase(found);
    if (clicked_)
        clicked_(account);
}

} // namespace pelnor
