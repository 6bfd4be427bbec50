#include "mainwindow/QtOpenFileDialog.h"

#include <QFile>
#include <QFileDialog>

namespace pelnor {

bool QtOpenFileDialog::AskOpen(const std::string& directory, std::string& chosenPath) {
    if (beforeShowing_)
        beforeShowing_();
    const QString chosen = QFileDialog::getOpenFileName(
        parent_, QStringLiteral("Open"), QFile::decodeName(QByteArray::fromStdString(directory)),
        QStringLiteral("Text files (*.txt)"));
    if (chosen.isEmpty())
        return false;
    chosenPath = QFile::encodeName(chosen).toStdString();
    return true;
}

} // namespace pelnor
