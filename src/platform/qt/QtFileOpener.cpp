#include "platform/qt/QtFileOpener.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#if defined(__SANITIZE_ADDRESS__)
#define PELNOR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELNOR_LEAK_CHECKED 1
#endif
#endif
#ifdef PELNOR_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace pelnor {

namespace {

// What xdg-open's exit status says, in the result codes of FileOpener.
constexpr int XdgFileNotFound = 2;
constexpr int XdgNoTool = 3; // no program for the file's type

QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

OpenOutcome OutcomeOfEnd(const std::string& opener, int exitCode, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit)
        return OpenOutcome::Crashed(opener);
    switch (exitCode) {
    case 0:
        return LaunchResult::Started;
    case XdgFileNotFound:
        return LaunchResult::FileNotFound;
    case XdgNoTool:
        return LaunchResult::NoAssociation;
    default:
        return OpenOutcome::Failed(opener, exitCode);
    }
}

} // namespace

QtFileOpener::QtFileOpener() : watcher_(std::make_unique<QObject>()) {}

QtFileOpener::~QtFileOpener() = default;

void QtFileOpener::OpenWithAssociatedProgram(const std::string& path, const std::string& directory,
                                             Done done) {
    const QString file = FromPath(path);
    const QString folder = FromPath(directory);
    const QFileInfo target(file);
    if (!QFileInfo(folder).isDir())
        return done(LaunchResult::PathNotFound);
    if (!target.exists())
        return done(QFileInfo(target.absolutePath()).isDir() ? LaunchResult::FileNotFound
                                                             : LaunchResult::PathNotFound);

    const QString override = qEnvironmentVariable(OpenerVariable);
    const QString program = override.isEmpty() ? QStringLiteral("xdg-open") : override;
    const std::string opener = QFile::encodeName(program).toStdString();
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({target.absoluteFilePath()});
    process->setWorkingDirectory(folder);
    // No pipes: a viewer that outlives the program must not write into a closed one.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return done(OpenOutcome::NotStarted(opener));
    }
    // xdg-open hands the file to the desktop and ends at once, but where no
    // desktop environment is known it runs the viewer itself and ends only when
    // the viewer is closed, and a failing viewer can take a while to say so.
    // So nothing waits for it: its end is reported whenever it comes. It is never
    // killed, also not when the program ends first (the QProcess is simply not
    // deleted then), so the viewer stays open; once ended, it frees itself.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
#ifdef PELNOR_LEAK_CHECKED
    // Left behind on purpose when the program ends first; the leak checker is told so.
    __lsan_ignore_object(process);
#endif
    QObject::connect(process, &QProcess::finished, watcher_.get(),
                     [done = std::move(done), opener](int exitCode, QProcess::ExitStatus status) {
                         done(OutcomeOfEnd(opener, exitCode, status));
                     });
}

} // namespace pelnor
