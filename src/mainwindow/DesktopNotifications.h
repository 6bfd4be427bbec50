#pragma once
// Desktop notifications over D-Bus (org.freedesktop.Notifications). Clicking
// one (its default action) names the account it was about. Without a
// notification service nothing is shown and nothing fails.

#include "watch/NewMailSummary.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace pelnor {

class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifications(std::function<void(int account)> clicked, QObject* parent = nullptr);

    void Show(const DesktopNotice& notice, int account);

private slots:
    void OnActionInvoked(uint id, const QString& action);

private:
    bool BodyTakesMarkup();

    std::function<void(int)> clicked_;
    std::map<uint, int> accounts_; // notification id -> account
    int markup_ = -1;              // the service's body-markup capability, -1 until asked
    bool listening_ = false;       // for the clicks (ActionInvoked)
};

} // namespace pelnor
