#include "platform/qt/QtFileOpener.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace pelnor {

namespace {

// What xdg-open's exit status says, in the result codes of FileOpener.
constexpr int XdgFileNotFound = 2;
constexpr int XdgNoTool = 3; // no program for the file's type

// Codes of our own for the opener's failures, each shown as "Error n".
constexpr int OpenerNotStarted = 5; // missing, or not a program that can run
constexpr int OpenerFailed = 27;    // it ran and reported another failure

QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

int QtFileOpener::OpenWithAssociatedProgram(const std::string& path, const std::string& directory) {
    const QString file = FromPath(path);
    const QString folder = FromPath(directory);
    const QFileInfo target(file);
    if (!QFileInfo(folder).isDir())
        return LaunchResult::PathNotFound;
    if (!target.exists())
        return QFileInfo(target.absolutePath()).isDir() ? LaunchResult::FileNotFound
                                                        : LaunchResult::PathNotFound;

    const QString override = qEnvironmentVariable(OpenerVariable);
    // Owned by this object until it ends; never killed by us.
    auto* process = new QProcess;
    process->setProgram(override.isEmpty() ? QStringLiteral("xdg-open") : override);
    process->setArguments({target.absoluteFilePath()});
    process->setWorkingDirectory(folder);
    // No pipes: a viewer that outlives the program must not write into a closed one.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return OpenerNotStarted;
    }
    // xdg-open hands the file to the desktop and ends at once, but where no
    // desktop environment is known it runs the viewer itself and ends only when
    // the viewer is closed. So the wait is short, and an opener still running
    // after it counts as started: the QProcess is then left to end by itself and
    // frees itself; it is never killed, also not when the program ends first
    // (the object is simply not deleted then), so the viewer stays open.
    if (!process->waitForFinished(waitMs_)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return LaunchResult::Started;
    }
    const bool crashed = process->exitStatus() != QProcess::NormalExit;
    const int exitCode = process->exitCode();
    delete process;
    if (crashed)
        return OpenerFailed;
    switch (exitCode) {
    case 0:
        return LaunchResult::Started;
    case XdgFileNotFound:
        return LaunchResult::FileNotFound;
    case XdgNoTool:
        return LaunchResult::NoAssociation;
    default:
        return OpenerFailed;
    }
}

} // namespace pelnor
