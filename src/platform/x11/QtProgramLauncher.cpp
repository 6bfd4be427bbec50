#include "platform/x11/QtProgramLauncher.h"

#include "platform/qt/QtText.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace pelnor {

namespace {

// A name with a folder part is taken relative to the working directory; a bare
// name is looked for there first and then along PATH.
QString Resolve(const QString& file, const QDir& directory) {
    if (file.contains('/'))
        return QFileInfo(directory, file).absoluteFilePath();
    const QString inDirectory = directory.filePath(file);
    if (QFileInfo::exists(inDirectory))
        return inDirectory;
    const QString onPath = QStandardPaths::findExecutable(file);
    return onPath.isEmpty() ? inDirectory : onPath;
}

} // namespace

int QtProgramLauncher::OpenFile(const std::string& file, const std::string& arguments,
                                const std::string& directory) {
    const QString workingDirectory = ToQt(directory);
    if (!QFileInfo(workingDirectory).isDir())
        return LaunchResult::PathNotFound;
    const QString path = Resolve(ToQt(file), QDir(workingDirectory));
    const QFileInfo target(path);
    if (!target.exists())
        return QFileInfo(target.absolutePath()).isDir() ? LaunchResult::FileNotFound
                                                        : LaunchResult::PathNotFound;
    if (target.isFile() && target.isExecutable()) {
        const QStringList argumentList = QProcess::splitCommand(ToQt(arguments));
        return QProcess::startDetached(target.absoluteFilePath(), argumentList, workingDirectory)
                   ? LaunchResult::Started
                   : LaunchResult::BadFormat;
    }
    // A document (or a folder): its arguments have no meaning for the desktop's opener.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target.absoluteFilePath()))
               ? LaunchResult::Started
               : LaunchResult::NoAssociation;
}

} // namespace pelnor
