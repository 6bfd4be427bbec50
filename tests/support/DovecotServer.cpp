/*
 * Runs a private Dovecot POP3 server for tests. Everything lives under a scratch directory: a
 * Maildir holding the given messages, a passwd file or OAuth2 introspection settings, and a
 * dovecot.conf. The constructor calls Start, which writes the shared files and then tries StartOn
 * on freshly probed ports up to five times. StartOn writes the config, runs the launcher, and
 * polls until the master's pid and ports answer. Each failure leaves a reason in error_. Stop,
 * called by the destructor and by a StartOn that times out, ends the master and clears pid_, port_
 * and tlsPort_.
 */
#include "support/DovecotServer.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Truncates any existing file, and returns false when the file cannot be opened or written.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// A missing or unreadable file gives an empty string, which the pid poll treats as not written
// yet.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binds an ephemeral loopback port only to learn a free number, then releases it when probe goes
// out of scope; 0 means no port could be bound.
int FreePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool PortAnswers(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

} // namespace

// A zombie left for a reaper that never comes counts as gone.
bool DovecotServer::ProcessAlive(long pid) {
    // Signal 0 only checks that the pid exists; EPERM means it exists under another user, so it
    // still counts as alive.
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return false;
    // The state letter sits two characters after the last ')', because the command name in
    // parentheses may itself hold one. For "123 (dovecot) Z", close is 12 and stat[14] is 'Z', so
    // the process is gone; an empty or short stat counts as alive.
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'Z';
}

namespace {

// Hands root and every entry below it to uid and gid, stopping at the first chown that fails.
bool ChownTree(const fs::path& root, uid_t uid, gid_t gid) {
    if (::chown(root.c_str(), uid, gid) != 0)
        return false;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (::chown(entry.path().c_str(), uid, gid) != 0)
            return false;
    return true;
}

} // namespace

DovecotServer::DovecotServer(const std::string& user, const std::string& password,
                             const std::vector<std::string>& messages, const DovecotTls& tls)
    : tls_(tls) {
    // The generic text is used only when Start failed without leaving a more specific reason.
    if (!Start(user, password, messages) && error_.empty())
        error_ = "Dovecot did not start";
}

DovecotServer::~DovecotServer() {
    Stop();
}

std::string DovecotServer::LogText() const {
    return ReadFile(base_ + "/dovecot.log");
}

bool DovecotServer::Start(const std::string& user, const std::string& password,
                          const std::vector<std::string>& messages) {
    // Searches PATH first, then the usual sbin directories, which a test runner's PATH may lack.
    dovecot_ = QStandardPaths::findExecutable("dovecot").toStdString();
    if (dovecot_.empty())
        dovecot_ = QStandardPaths::findExecutable("dovecot", {"/usr/sbin", "/usr/local/sbin", "/sbin"})
                       .toStdString();
    if (dovecot_.empty()) {
        error_ = "dovecot is not installed (Debian package dovecot-pop3d)";
        return false;
    }
    base_ = dir_.Path().string();
    // The userdb in StartOn runs mail access as uid and gid mail, so the Maildir must belong to
    // that user.
    const passwd* mailUser = ::getpwnam("mail");
    if (mailUser == nullptr) {
        error_ = "there is no 'mail' user to own the Maildir";
        return false;
    }
    // The dovecot user must be able to reach the passwd file.
    ::chmod(base_.c_str(), 0755);

    // base_/mail/<user> is the home that the userdb sets, and mail_location resolves ~/Maildir
    // below it.
    const fs::path maildir = fs::path(base_) / "mail" / user / "Maildir";
    std::error_code failed;
    // Errors are ignored here; a missing new directory shows up when the first message cannot be
    // written.
    for (const char* sub : {"new", "cur", "tmp"})
        fs::create_directories(maildir / sub, failed);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Dovecot numbers new mail in file-name order, so the names sort as the list does.
        char name[64];
        // For i = 0 the name is "1000000000.M1P1.pelnor", for i = 1 "1000000001.M2P1.pelnor"; the
        // fixed ten-digit width keeps name order equal to list order.
        std::snprintf(name, sizeof name, "%010zu.M%zuP1.pelnor", 1000000000 + i, i + 1);
        if (!WriteFile((maildir / "new" / name).string(), messages[i])) {
            error_ = "cannot write the Maildir";
            return false;
        }
    }
    if (!ChownTree(fs::path(base_) / "mail", mailUser->pw_uid, mailUser->pw_gid)) {
        error_ = "cannot hand the Maildir to the mail user (tests run as root)";
        return false;
    }
    // Only in OAuth2 mode; the oauth2 passdb that StartOn writes reads this file.
    if (!tls_.IntrospectionUrl.empty() &&
        !WriteFile(base_ + "/oauth2.conf.ext",
                   "introspection_url = " + tls_.IntrospectionUrl +
                       "\nintrospection_mode = post\nusername_attribute = username\n"
                       "active_attribute = active\nactive_value = true\n")) {
        error_ = "cannot write the OAuth2 settings";
        return false;
    }
    // The {PLAIN} scheme keeps the password as given; this file is written in both auth modes.
    if (!WriteFile(base_ + "/passwd", user + ":{PLAIN}" + password + "\n")) {
        error_ = "cannot write the passwd file";
        return false;
    }
    // Another test may take the free port between our probe and Dovecot's bind: try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int port = FreePort();
        // A TLS port is probed only when a certificate is set, and a second probe returning the
        // same number as the first is rejected.
        const int tlsPort = tls_.CertFile.empty() ? 0 : FreePort();
        if (port != 0 && (tls_.CertFile.empty() || (tlsPort != 0 && tlsPort != port)) &&
            StartOn(port, tlsPort))
            return true;
    }
    return false;
}

// Builds one config for the given ports, where tlsPort 0 means no pop3s listener, then starts
// Dovecot. It returns true only once every listener accepts connections.
bool DovecotServer::StartOn(int port, int tlsPort) {
    std::ostringstream conf;
    conf << "protocols = pop3\n"
         << "listen = 127.0.0.1\n"
         << "base_dir = " << base_ << "/run\n"
         << "state_dir = " << base_ << "/state\n"
         << "log_path = " << base_ << "/dovecot.log\n"
         << (tls_.CertFile.empty()
                 ? std::string("ssl = no\n")
                 : "ssl = required\nssl_cert = <" + tls_.CertFile + "\nssl_key = <" + tls_.KeyFile + "\n")
         << "disable_plaintext_auth = no\n"
         << (tls_.IntrospectionUrl.empty()
                 ? "auth_mechanisms = plain\npassdb {\n  driver = passwd-file\n  args = scheme=PLAIN "
                   "username_format=%u " +
                       base_ + "/passwd\n}\n"
                 : "auth_mechanisms = xoauth2 oauthbearer\nauth_failure_delay = 0\npassdb {\n  driver = "
                   "oauth2\n"
                   "  mechanisms = xoauth2 oauthbearer\n  args = " +
                       base_ + "/oauth2.conf.ext\n}\n")
         << "userdb {\n  driver = static\n  args = uid=mail gid=mail home=" << base_ << "/mail/%u\n}\n"
         << "mail_location = maildir:~/Maildir\n"
         << "first_valid_uid = 1\n"
         << "default_login_user = dovenull\n"
         << "service pop3-login {\n  chroot =\n  inet_listener pop3 {\n    port = " << port << "\n  }\n"
         << (tlsPort != 0
                 ? "  inet_listener pop3s {\n    port = " + std::to_string(tlsPort) + "\n    ssl = yes\n  }\n"
                 : std::string())
         << "}\n"
         // Failed log-ins must not slow the next one down: the penalty socket is closed to all.
         << "service anvil {\n  chroot =\n  unix_listener anvil-auth-penalty {\n    mode = 0\n  }\n}\n";
    const std::string confPath = base_ + "/dovecot.conf";
    std::error_code failedRemove;
    if (!WriteFile(confPath, conf.str())) {
        error_ = "cannot write dovecot.conf";
        return false;
    }
    const std::string pidPath = base_ + "/run/master.pid";
    // Removes any old pid file, so the loop below reads only the pid of the master started now.
    fs::remove(pidPath, failedRemove);
    QProcess start;
    start.start(QString::fromStdString(dovecot_), {"-c", QString::fromStdString(confPath)});
    // The launcher forks the master and exits; a hang of 20 seconds, a crash or a non-zero exit
    // fails the attempt.
    if (!start.waitForFinished(20000) || start.exitStatus() != QProcess::NormalExit ||
        start.exitCode() != 0) {
        error_ = "dovecot -c failed: " + start.readAllStandardError().toStdString() + LogText();
        return false;
    }
    // Polls every 20 ms for up to 15 seconds.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
        // pid_ stays 0 until the pid file has content.
        if (pid_ == 0) {
            const std::string pidText = ReadFile(pidPath);
            if (!pidText.empty())
                pid_ = std::atol(pidText.c_str());
        }
        // A master that has already died ends the wait at once, without waiting out the deadline.
        if (pid_ > 0 && !ProcessAlive(pid_))
            break;
        if (pid_ > 0 && PortAnswers(port) && (tlsPort == 0 || PortAnswers(tlsPort))) {
            port_ = port;
            tlsPort_ = tlsPort;
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    error_ = "dovecot did not answer on port " + std::to_string(port) + ": " + LogText();
    // Ends a master that started but never answered, so the next attempt begins with pid_ at 0.
    Stop();
    return false;
}

// Does nothing when no master pid has been recorded.
void DovecotServer::Stop() {
    if (pid_ <= 0)
        return;
    const auto pid = static_cast<pid_t>(pid_);
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits up to 10 seconds after SIGTERM before falling back to SIGKILL.
    while (ProcessAlive(pid_) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    if (ProcessAlive(pid_))
        ::kill(pid, SIGKILL);
    pid_ = 0;
    port_ = 0;
    tlsPort_ = 0;
}

} // namespace pelnor::test
