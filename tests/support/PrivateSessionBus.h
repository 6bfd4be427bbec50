#pragma once
// A D-Bus session bus of a test's own: a dbus-daemon with a configuration of
// ours in a temporary folder (not the stock session one, which would start the
// desktop's keyring and its password window), and on it, when asked, a real
// gnome-keyring-daemon, python3-dbusmock's notification daemon and the tests'
// StatusNotifierWatcher. Every process it starts is stopped by its pid. A part
// that cannot be started leaves Error() saying why; tests fail on it.

#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace pelnor::test {

class PrivateSessionBus {
public:
    // The keyring's password when it is started unlocked.
    static constexpr const char* KeyringPassword = "pelnor-test-keyring";

    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool Running() const { return busPid_ > 0; }
    const std::string& Error() const { return error_; }
    // DBUS_SESSION_BUS_ADDRESS of the bus.
    const std::string& Address() const { return address_; }
    std::string Folder() const { return dir_.Path().string(); }

    // The variables a process on this bus needs: the bus's address, and a home
    // and XDG folders inside the fixture's folder; no desktop named, so that
    // clients look for the Secret Service and nothing else.
    std::vector<std::string> Environment() const;
    // Puts Environment() into this process, before it first reaches the bus
    // (Qt and GLib keep their first session connection for the process's life).
    void UseInThisProcess() const;

    // Starts gnome-keyring-daemon (secrets only) and waits for its name on the
    // bus. Unlocked: opened with KeyringPassword; locked: its login keyring
    // exists but is locked, as after a log-in that did not open it.
    bool StartKeyring(bool unlocked);
    void StopKeyring();
    bool KeyringRunning() const { return keyringPid_ > 0; }
    // Locks the keyring's login collection, as the desktop does on a screen lock.
    bool LockKeyring();

    // Starts python3-dbusmock's notification daemon (org.freedesktop.Notifications).
    // Each call it answers becomes a line of NotificationLog(), such as
    // 'Notify "Pelnor" 0 "pelnor" "<summary>" "<body>" ["default", ...] {} -1'; the
    // ids it gives are 1, 2, 3...
    bool StartNotificationDaemon();
    std::string NotificationLog() const;
    // Has the notification daemon send ActionInvoked(id, action), as a click does.
    bool InvokeNotificationAction(unsigned id, const std::string& action);

    // Starts the tests' StatusNotifierWatcher, a tray host's side of the
    // StatusNotifierItem protocol, and waits for its name.
    bool StartStatusNotifierWatcher();
    // The bus names of the tray items registered with the watcher, in order.
    std::vector<std::string> TrayItems() const;

    // Waits until a name is owned on the bus (gdbus wait); false after 20 s.
    bool WaitForName(const std::string& name);
    // Runs a program on this bus and returns its exit code (-1 when it could
    // not be run); its standard output goes to *output when given.
    int Run(const std::vector<std::string>& argv, std::string* output = nullptr,
            const std::string& input = {}) const;
    // Starts a program on this bus in the background with its output going to
    // logFile, and returns its pid (0 on failure). Stop it with Stop().
    long Start(const std::vector<std::string>& argv, const std::string& logFile,
               const std::string& input = {}) const;
    static void Stop(long& pid);

private:
    bool StartBus();
    bool Fail(const std::string& error);

    TempFolder dir_;
    std::string address_;
    long busPid_ = 0;
    long keyringPid_ = 0;
    long notificationsPid_ = 0;
    long watcherPid_ = 0;
    std::string error_;
};

} // namespace pelnor::test
