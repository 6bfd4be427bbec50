#include "e2e/PelnorProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace pelnor::test {

PelnorProcess::PelnorProcess(const std::string& home, const QStringList& arguments,
                             const QProcessEnvironment& extra, const QString& program,
                             const QStringList& removed) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELNOR_HOME"), QString::fromStdString(home));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PELNOR_TEST_AUTO_OK"), QStringLiteral("1"));
    env.remove(QStringLiteral("DISPLAY")); // no keystrokes into the tester's desktop
    // Nor passwords into its keyring: a test that wants one gives its private bus.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent/pelnor-tests-have-no-desktop-bus"));
    for (const QString& name : extra.keys())
        env.insert(name, extra.value(name));
    for (const QString& name : removed)
        env.remove(name);
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(QString::fromStdString(home));
    process_.start(program, arguments);
    if (process_.waitForStarted(10000))
        pid_ = process_.processId();
}

PelnorProcess::~PelnorProcess() {
    if (Running())
        KillByPid();
    // Under the sanitizers a fault in the program is a report on its stderr; it
    // fails the test whatever the test looked at.
    const std::string said = ErrorText();
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        if (said.find(report) != std::string::npos) {
            ADD_FAILURE() << "pelnor reported a fault:\n" << said;
            break;
        }
}

bool PelnorProcess::WaitForExit(int timeoutMs) {
    if (process_.waitForFinished(timeoutMs))
        return true;
    KillByPid();
    return false;
}

void PelnorProcess::KillByPid() {
    if (pid_ > 0)
        ::kill(static_cast<pid_t>(pid_), SIGKILL);
    process_.waitForFinished(5000);
}

std::string PelnorProcess::ErrorText() {
    stderr_ += process_.readAllStandardError().toStdString();
    return stderr_;
}

std::string PelnorProcess::OutputText() {
    stdout_ += process_.readAllStandardOutput().toStdString();
    return stdout_;
}

} // namespace pelnor::test
