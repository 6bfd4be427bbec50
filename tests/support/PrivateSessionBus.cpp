/*
 * Builds a private session bus. The constructor writes a bus configuration into the fixture's
 * folder, starts dbus-daemon with it and reads back its address. The keyring, the notification
 * daemon and the tray watcher are started only on request, each waited for by its bus name. Every
 * child gets our environment minus the Removed variables, plus Environment(), so it sees this bus
 * and the folder's home and XDG folders. Start spawns with standard input from a pipe and output
 * to a log file, Run waits for the result, and Stop ends a child by pid. Fail keeps only the first
 * error.
 */
#include "support/PrivateSessionBus.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

// POSIX defines environ, but the headers included here do not declare it.
extern char** environ;

namespace pelnor::test {
namespace {

using namespace std::chrono_literals;

// Variables that would send a client to another desktop's keyring or bus.
const char* const Removed[] = {"DBUS_SESSION_BUS_ADDRESS",
                               "DISPLAY_KEYRING",
                               "XDG_CURRENT_DESKTOP",
                               "DESKTOP_SESSION",
                               "KDE_FULL_SESSION",
                               "GNOME_KEYRING_CONTROL",
                               "HOME",
                               "XDG_DATA_HOME",
                               "XDG_CONFIG_HOME",
                               "XDG_CACHE_HOME",
                               "XDG_RUNTIME_DIR"};

// The name must be followed by '=', so "HOME=/x" matches HOME but "HOMEDIR=/x" does not.
bool IsRemoved(const char* entry) {
    for (const char* name : Removed) {
        const std::size_t length = std::strlen(name);
        if (std::strncmp(entry, name, length) == 0 && entry[length] == '=')
            return true;
    }
    return false;
}

// The environment of a child: ours, with the given variables in place of their namesakes.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& ours) {
    // Each name Environment() sets is also in Removed, so no variable appears twice in the result.
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry)
        if (!IsRemoved(*entry))
            result.emplace_back(*entry);
    result.insert(result.end(), ours.begin(), ours.end());
    return result;
}

// Together with the pid, this counter gives each Run an output file of its own, such as
// run-1234-0.out.
std::atomic<int> runCount{0};

// Debian's python3: python3-dbusmock and python3-gi are its packages, not a virtual environment's.
constexpr const char* SystemPython = "/usr/bin/python3";

} // namespace

// If the bus fails to start, Running() is false and Error() says why.
PrivateSessionBus::PrivateSessionBus() {
    StartBus();
}

// The bus is stopped last, so the other children end while their bus still exists.
PrivateSessionBus::~PrivateSessionBus() {
    StopKeyring();
    Stop(notificationsPid_);
    Stop(watcherPid_);
    Stop(busPid_);
}

// Keeping only the first message stops later failures it caused from hiding it; returning false
// lets callers write return Fail(...).
bool PrivateSessionBus::Fail(const std::string& error) {
    if (error_.empty())
        error_ = error;
    return false;
}

std::vector<std::string> PrivateSessionBus::Environment() const {
    const std::string base = Folder();
    std::vector<std::string> variables = {
        "HOME=" + base + "/home", "XDG_DATA_HOME=" + base + "/data", "XDG_CONFIG_HOME=" + base + "/config",
        "XDG_CACHE_HOME=" + base + "/cache", "XDG_RUNTIME_DIR=" + base + "/run"};
    if (!address_.empty()) // the bus itself starts before it has one
        variables.push_back("DBUS_SESSION_BUS_ADDRESS=" + address_);
    return variables;
}

void PrivateSessionBus::UseInThisProcess() const {
    // Every Removed variable is unset first, so those that Environment() does not set again, such
    // as XDG_CURRENT_DESKTOP, are gone.
    for (const char* name : Removed)
        ::unsetenv(name);
    for (const std::string& entry : Environment()) {
        const auto equals = entry.find('=');
        ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

bool PrivateSessionBus::StartBus() {
    namespace fs = std::filesystem;
    const std::string base = Folder();
    std::error_code ignored;
    for (const char* sub : {"home", "data", "config", "cache"})
        fs::create_directories(base + "/" + sub, ignored);
    // The XDG base directory specification requires the runtime folder to have mode 0700.
    fs::create_directory(base + "/run", ignored);
    ::chmod((base + "/run").c_str(), 0700);
    // Anyone on the bus may own any name and see every reply; without the
    // eavesdrop rule clients are left waiting for replies.
    WriteBytes(base + "/bus.conf",
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path=" +
                   base +
                   "/bus</listen><auth>EXTERNAL</auth>\n"
                   " <policy context=\"default\"><allow send_destination=\"*\" "
                   "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>\n"
                   "</busconfig>\n");
    // --nofork keeps the daemon as our own child, so busPid_ is the daemon itself;
    // --print-address=1 writes the address to standard output, which is bus.addr.
    busPid_ = Start({"dbus-daemon", "--config-file=" + base + "/bus.conf", "--nofork", "--print-address=1"},
                    base + "/bus.addr");
    if (busPid_ <= 0)
        return Fail("dbus-daemon could not be started");
    // Polls up to 200 times at 50 ms, about 10 s. The address counts only once its newline has
    // been written. A daemon that exits is reaped here, and its output becomes the error.
    for (int wait = 0; wait < 200; ++wait) {
        const std::string printed = ReadBytes(base + "/bus.addr");
        if (const auto end = printed.find('\n'); end != std::string::npos) {
            address_ = printed.substr(0, end);
            return true;
        }
        int status = 0;
        if (::waitpid(static_cast<pid_t>(busPid_), &status, WNOHANG) == busPid_) {
            busPid_ = 0;
            return Fail("dbus-daemon ended at start: " + printed);
        }
        std::this_thread::sleep_for(50ms);
    }
    // Reached when no address has appeared after about 10 s.
    Stop(busPid_);
    return Fail("dbus-daemon printed no address");
}

bool PrivateSessionBus::StartKeyring(bool unlocked) {
    if (!Running())
        return Fail("no bus to start the keyring on");
    // Starting again stops any keyring already running.
    StopKeyring();
    // The login keyring is made, and opened, by the password on standard input.
    keyringPid_ = Start({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                        Folder() + "/keyring.log", KeyringPassword);
    if (keyringPid_ <= 0)
        return Fail("gnome-keyring-daemon could not be started");
    if (!WaitForName("org.freedesktop.secrets"))
        return Fail("gnome-keyring-daemon did not come on the bus: " + ReadBytes(Folder() + "/keyring.log"));
    // When the keyring is meant to start locked, the result is that of LockKeyring.
    return unlocked || LockKeyring();
}

bool PrivateSessionBus::LockKeyring() {
    std::string output;
    if (Run({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.secrets",
             "/org/freedesktop/secrets", "org.freedesktop.Secret.Service.Lock",
             "array:objpath:/org/freedesktop/secrets/collection/login"},
            &output) != 0)
        return Fail("the keyring could not be locked: " + output);
    return true;
}

void PrivateSessionBus::StopKeyring() {
    Stop(keyringPid_);
}

bool PrivateSessionBus::StartNotificationDaemon() {
    if (!Running())
        return Fail("no bus to start the notification daemon on");
    Stop(notificationsPid_);
    // -l sends the mock's record of calls to notifications.log; its own output goes to
    // dbusmock.out.
    notificationsPid_ = Start({SystemPython, "-m", "dbusmock", "--template", "notification_daemon", "-l",
                               Folder() + "/notifications.log"},
                              Folder() + "/dbusmock.out");
    if (notificationsPid_ <= 0)
        return Fail("python3-dbusmock could not be started");
    if (!WaitForName("org.freedesktop.Notifications"))
        return Fail("the notification daemon did not come on the bus: " +
                    ReadBytes(Folder() + "/dbusmock.out"));
    return true;
}

std::string PrivateSessionBus::NotificationLog() const {
    return ReadBytes(Folder() + "/notifications.log");
}

bool PrivateSessionBus::InvokeNotificationAction(unsigned id, const std::string& action) {
    // With id 3 and action "default", the last argument is "[<uint32 3>, <'default'>]", which
    // matches the "us" signature.
    return Run({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications", "--object-path",
                "/org/freedesktop/Notifications", "--method", "org.freedesktop.DBus.Mock.EmitSignal", "--",
                "org.freedesktop.Notifications", "ActionInvoked", "us",
                "[<uint32 " + std::to_string(id) + ">, <'" + action + "'>]"}) == 0;
}

bool PrivateSessionBus::StartStatusNotifierWatcher() {
    if (!Running())
        return Fail("no bus to start the tray watcher on");
    Stop(watcherPid_);
    watcherPid_ = Start({SystemPython, PELNOR_TRAY_WATCHER_SCRIPT}, Folder() + "/watcher.log");
    if (watcherPid_ <= 0)
        return Fail("the tray watcher could not be started");
    if (!WaitForName("org.kde.StatusNotifierWatcher"))
        return Fail("the tray watcher did not come on the bus: " + ReadBytes(Folder() + "/watcher.log"));
    return true;
}

std::vector<std::string> PrivateSessionBus::TrayItems() const {
    std::vector<std::string> items;
    const std::string log = ReadBytes(Folder() + "/watcher.log");
    // Only "ITEM " at the start of a line counts; for a line "ITEM :1.5 /StatusNotifierItem", the
    // item is ":1.5".
    for (std::size_t at = log.find("ITEM "); at != std::string::npos; at = log.find("ITEM ", at + 1)) {
        if (at > 0 && log[at - 1] != '\n')
            continue;
        const std::size_t start = at + 5;
        const std::size_t end = log.find_first_of(" \n", start);
        if (end == std::string::npos)
            break; // a line still being written
        items.push_back(log.substr(start, end - start));
    }
    return items;
}

bool PrivateSessionBus::WaitForName(const std::string& name) {
    // gdbus wait exits non-zero when the name is not owned within 20 seconds.
    return Run({"gdbus", "wait", "--session", "--timeout", "20", name}) == 0;
}

int PrivateSessionBus::Run(const std::vector<std::string>& argv, std::string* output,
                           const std::string& input) const {
    const std::string file = Folder() + "/run-" + std::to_string(::getpid()) + "-" +
                             std::to_string(runCount.fetch_add(1)) + ".out";
    long pid = Start(argv, file, input);
    if (pid <= 0)
        return -1;
    int status = 0;
    // Blocks until the child ends and retries when a signal interrupts the wait.
    while (::waitpid(static_cast<pid_t>(pid), &status, 0) < 0 && errno == EINTR) {
    }
    if (output)
        *output = ReadBytes(file);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    // A child killed by a signal also gives -1, the same as one that could not be run.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long PrivateSessionBus::Start(const std::vector<std::string>& argv, const std::string& logFile,
                              const std::string& input) const {
    // envp and argp point into the environment and args strings, which must outlive the spawn.
    std::vector<std::string> environment = ChildEnvironment(Environment());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& arg : args)
        argp.push_back(arg.data());
    argp.push_back(nullptr);

    int pipeFds[2];
    // Both pipe ends are close-on-exec, but the copy made onto descriptor 0 in the child is not,
    // so the child keeps only its standard input.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return 0;
    // If the log cannot be opened, the child writes to our own standard output and error.
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    if (log >= 0) {
        posix_spawn_file_actions_adddup2(&actions, log, 1);
        posix_spawn_file_actions_adddup2(&actions, log, 2);
    }
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (log >= 0)
        ::close(log);
    // The input is written only after a successful spawn. Closing the write end afterwards gives
    // the child end of file.
    if (spawned == 0 && !input.empty()) {
        const ssize_t written = ::write(pipeFds[1], input.data(), input.size());
        static_cast<void>(written);
    }
    ::close(pipeFds[1]);
    return spawned == 0 ? pid : 0;
}

void PrivateSessionBus::Stop(long& pid) {
    // A pid of 0 or below is ignored, so stopping something never started, or already stopped,
    // does nothing.
    if (pid <= 0)
        return;
    const auto id = static_cast<pid_t>(pid);
    ::kill(id, SIGTERM);
    int status = 0;
    // Gives the child 100 × 50 ms, about 5 s, to end after SIGTERM before SIGKILL. Either way it
    // is reaped, and the caller's pid is reset to 0.
    for (int wait = 0; wait < 100; ++wait) {
        if (::waitpid(id, &status, WNOHANG) == id) {
            pid = 0;
            return;
        }
        std::this_thread::sleep_for(50ms);
    }
    ::kill(id, SIGKILL);
    ::waitpid(id, &status, 0);
    pid = 0;
}

} // namespace pelnor::test
