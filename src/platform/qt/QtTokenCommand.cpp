#include "platform/qt/QtTokenCommand.h"

#include "platform/qt/QtLoopLimit.h"
#include "platform/qt/QtText.h"

#include <QEventLoop>
#include <QProcess>

namespace pelnor {

namespace {

// The first line of a program's output, without its line end and surrounding blanks.
QString FirstLine(const QByteArray& output) {
    const qsizetype end = output.indexOf('\n');
    return QString::fromUtf8(end < 0 ? output : output.left(end)).trimmed();
}

} // namespace

TokenReply RunTokenCommand(const std::string& commandLine, int seconds) {
    QStringList words = QProcess::splitCommand(ToQt(commandLine));
    if (words.isEmpty())
        return {"", "the token command is empty"};
    const std::string program = FromQt(words.front());
    QProcess process;
    process.setProgram(words.takeFirst());
    process.setArguments(words);
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start();
    const bool timedOut = !RunLoopFor(loop, seconds);

    if (process.error() == QProcess::FailedToStart)
        return {"",
                "the token command '" + program + "' could not be started: " + FromQt(process.errorString())};
    if (timedOut) {
        process.kill();
        process.waitForFinished(5000);
        return {"", "the token command '" + program + "' gave no token within " + std::to_string(seconds) +
                        " seconds and was ended"};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::string problem = "the token command '" + program + "' failed (" +
                              (process.exitStatus() != QProcess::NormalExit
                                   ? std::string("it crashed")
                                   : "exit code " + std::to_string(process.exitCode())) +
                              ")";
        const QString said = FirstLine(process.readAllStandardError()).left(200);
        if (!said.isEmpty())
            problem += ": " + FromQt(said);
        return {"", problem};
    }
    const QString token = FirstLine(process.readAllStandardOutput());
    if (token.isEmpty())
        return {"", "the token command '" + program + "' gave no token (its first output line is empty)"};
    return {token.toStdString(), ""};
}

} // namespace pelnor
