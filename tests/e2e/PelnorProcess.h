#pragma once
// The real pelnor executable on the offscreen platform with its own PELNOR_HOME.
// Message boxes answer themselves (PELNOR_TEST_AUTO_OK=1) and go to stderr.
// The process is killed by its pid when the object ends, if it still runs, and a
// sanitizer report on its stderr fails the test then.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace pelnor::test {

class PelnorProcess {
public:
    // extra: variables set on top of the defaults, such as a locale, or DISPLAY
    // with QT_QPA_PLATFORM=xcb for a run on a test's own X server.
    // program: another pelnor than the build's, such as an installed one.
    // removed: variables taken out after that, such as QT_QPA_PLATFORM for a run
    // with no display at all.
    PelnorProcess(const std::string& home, const QStringList& arguments,
                  const QProcessEnvironment& extra = QProcessEnvironment(),
                  const QString& program = QStringLiteral(PELNOR_EXECUTABLE),
                  const QStringList& removed = {});
    ~PelnorProcess();
    PelnorProcess(const PelnorProcess&) = delete;
    PelnorProcess& operator=(const PelnorProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    qint64 Pid() const { return pid_; }
    // True when the process ended by itself within the time; false after killing it.
    bool WaitForExit(int timeoutMs);
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    int ExitCode() const { return process_.exitCode(); }
    bool ExitedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    std::string ErrorText();
    std::string OutputText();

private:
    void KillByPid();

    QProcess process_;
    qint64 pid_ = 0;
    std::string stderr_;
    std::string stdout_;
};

} // namespace pelnor::test
