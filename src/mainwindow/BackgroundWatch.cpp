#include "mainwindow/BackgroundWatch.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pelnor {

namespace {

int EnvironmentNumber(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : 0;
}

// The program's icon, with a dot in its corner while there is new mail.
QIcon TrayIcon(bool newMail) {
    const QIcon icon = QApplication::windowIcon();
    if (!newMail)
        return icon;
    QPixmap pixmap = icon.pixmap(64, 64);
    if (pixmap.isNull()) {
        pixmap = QPixmap(64, 64);
        pixmap.fill(Qt::transparent);
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(QColor(0xD0, 0x20, 0x20));
    painter.drawEllipse(QRectF(34, 2, 28, 28));
    return QIcon(pixmap);
}

} // namespace

BackgroundWatch::BackgroundWatch(ProgramState& state, WatchCommands commands, QObject* parent)
    : QObject(parent), state_(state), commands_(std::move(commands)),
      notifications_([this](int account) { commands_.OpenAccount(account); }), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &BackgroundWatch::Turn);
}

BackgroundWatch::~BackgroundWatch() {
    delete menu_; // a tray's menu has no parent
}

// The account with news, connected; without news only the window.
void BackgroundWatch::OpenLatest() {
    if (summary_.LatestAccount() > 0)
        commands_.OpenAccount(summary_.LatestAccount());
    else
        commands_.ShowWindow();
}

bool BackgroundWatch::TrayStartAsked() const {
    return state_.Options.StartInTray || EnvironmentNumber(StartInTrayRequest) == 1;
}

// Asking for the tray is a call to the desktop: only when a tray start is asked for.
bool BackgroundWatch::StartsInTray() const {
    return TrayStartAsked() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool BackgroundWatch::Start() {
    MakeTray();
    Reschedule();
    return TrayStartAsked() && TrayShown();
}

void BackgroundWatch::MakeTray() {
    // Without a tray at start-up there is none for this run: the window stays the
    // way in (and Qt would only warn about an icon it cannot show).
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    tray_ = new QSystemTrayIcon(TrayIcon(false), this);
    tray_->setObjectName(QStringLiteral("trayPelnor"));
    menu_ = new QMenu();
    menu_->setObjectName(QStringLiteral("mnuTray"));
    QAction* open = menu_->addAction(QStringLiteral("&Open Pelnor"));
    open->setObjectName(QStringLiteral("mnuTrayOpen"));
    QAction* check = menu_->addAction(QStringLiteral("&Check Now"));
    check->setObjectName(QStringLiteral("mnuTrayCheckNow"));
    pause_ = menu_->addAction(QStringLiteral("&Pause Checks"));
    pause_->setObjectName(QStringLiteral("mnuTrayPause"));
    pause_->setCheckable(true);
    menu_->addSeparator();
    QAction* exit = menu_->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuTrayExit"));
    connect(open, &QAction::triggered, this, [this] { OpenLatest(); });
    connect(check, &QAction::triggered, this, [this] { CheckNow(); });
    connect(pause_, &QAction::toggled, this, [this](bool) { Reschedule(); });
    connect(exit, &QAction::triggered, this, [this] { commands_.Exit(); });
    tray_->setContextMenu(menu_);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            OpenLatest();
    });
    ShowSummary();
    tray_->show();
}

int BackgroundWatch::IntervalMs() const {
    if (state_.Options.CheckMinutes <= 0 || (pause_ && pause_->isChecked()))
        return 0;
    const int seconds = EnvironmentNumber(IntervalOverride);
    if (seconds > 0)
        return seconds * 1000;
    return std::min(state_.Options.CheckMinutes, 24 * 60) * 60 * 1000;
}

void BackgroundWatch::Reschedule() {
    const int interval = IntervalMs();
    if (interval <= 0) {
        timer_->stop();
        return;
    }
    timer_->start(interval);
}

void BackgroundWatch::Turn() {
    CheckNow();
    Reschedule();
}

// A turn that cannot start now (a session or a dialog) waits for the next.
void BackgroundWatch::CheckNow() {
    if (checks_)
        checks_->CheckAccounts();
}

bool BackgroundWatch::TrayShown() const {
    return tray_ != nullptr && QSystemTrayIcon::isSystemTrayAvailable() && tray_->isVisible();
}

bool BackgroundWatch::ClosesToTray() const {
    return state_.Options.CloseToTray && TrayShown();
}

void BackgroundWatch::AccountOpened(int account) {
    summary_.Seen(account);
    ShowSummary();
}

bool BackgroundWatch::DialogOpen() const {
    return QApplication::activeModalWidget() != nullptr;
}

void BackgroundWatch::CheckEnded(const CheckReport& report) {
    summary_.Record(report);
    ShowSummary();
    notifications_.Show(NoticeOf(report), report.Account);
}

void BackgroundWatch::ShowSummary() {
    if (!tray_)
        return;
    tray_->setToolTip(ToQt(summary_.Tooltip()));
    tray_->setIcon(TrayIcon(summary_.AnyNew()));
}

} // namespace pelnor
