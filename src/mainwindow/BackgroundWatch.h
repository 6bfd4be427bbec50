#pragma once
// The running program's side of the background checks: the timer that starts a
// turn every N minutes, the tray icon with its menu and tooltip, and the desktop
// notifications. A desktop without a tray loses nothing: the window stays, and
// closing or starting "in the tray" then keeps it as it would be without that option.

#include "mainwindow/DesktopNotifications.h"
#include "session/ProgramState.h"
#include "views/NewMailView.h"
#include "watch/BackgroundChecks.h"
#include "watch/NewMailSummary.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace pelnor {

// What the watch asks of the program.
struct WatchCommands {
    std::function<void(int account)> OpenAccount; // window to the front on that tab, and connect
    std::function<void()> ShowWindow;
    std::function<void()> Exit;
};

class BackgroundWatch : public QObject, public NewMailView {
    Q_OBJECT

public:
    // For tests: the seconds between checks instead of the minutes of the options (while checks are on).
    static constexpr const char* IntervalOverride = "PELNOR_TEST_CHECK_SECONDS";
    // Set by the desktop's autostart entry: start in the tray whatever the options say.
    static constexpr const char* StartInTrayRequest = "PELNOR_START_IN_TRAY";

    BackgroundWatch(ProgramState& state, WatchCommands commands, QObject* parent = nullptr);
    ~BackgroundWatch() override;

    void SetChecks(BackgroundChecks& checks) { checks_ = &checks; }
    // The options or the desktop's autostart ask to start in the tray, and there is one.
    bool StartsInTray() const;
    // The tray icon and the first turn; true when the window should start hidden.
    bool Start();
    // The interval again, after the options changed.
    void Reschedule();
    // Closing the window leaves the program running in the tray.
    bool ClosesToTray() const;
    bool TrayShown() const;
    // The user opened the account: its news are read.
    void AccountOpened(int account);

    // NewMailView
    bool DialogOpen() const override;
    void CheckEnded(const CheckReport& report) override;

    // For tests: the tray's menu and state.
    QMenu* TrayMenu() const { return menu_; }
    const NewMailSummary& Summary() const { return summary_; }

private:
    bool TrayStartAsked() const;
    void MakeTray();
    void Turn();
    void CheckNow();
    void OpenLatest();
    void ShowSummary();
    int IntervalMs() const;

    ProgramState& state_;
    WatchCommands commands_;
    BackgroundChecks* checks_ = nullptr;
    NewMailSummary summary_;
    DesktopNotifications notifications_;
    QTimer* timer_;
    QSystemTrayIcon* tray_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* pause_ = nullptr;
};

} // namespace pelnor
