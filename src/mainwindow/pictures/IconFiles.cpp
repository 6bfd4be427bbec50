// Build step: writes the program's icon as PNG files laid out as the desktop's
// icon theme wants them: <folder>/hicolor/<n>x<n>/apps/<name>.png.
//   pelnor_icon_files <folder> <name>
#include "mainwindow/pictures/Pictures.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelnor_icon_files <folder> <name>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int size : pelnor::ProgramIconSizes) {
        const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(apps, name);
        if (!QDir().mkpath(apps) || !pelnor::ProgramIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "pelnor_icon_files: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
