/*
 * Asks for a file to save to through Qt's Save As dialog, starting in the given folder with the
 * suggested name, and returns the choice in the file system's 8-bit form.
 */
#include "mainwindow/QtSaveAsDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace pelnor {

bool QtSaveAsDialog::AskSaveAs(const std::string& directory, const std::string& fileName,
                               std::string& chosenPath) {
    QString start = QFile::decodeName(QByteArray::fromStdString(directory));
    // With no suggested name the dialog opens on the folder itself. Otherwise the name is joined
    // to it, so folder /home/a and name msg.txt give /home/a/msg.txt.
    if (!fileName.empty())
        start = QDir(start).filePath(QFile::decodeName(QByteArray::fromStdString(fileName)));
    // The chosen file is appended to, so there is nothing to confirm about replacing it.
    const QString chosen = QFileDialog::getSaveFileName(parent_, QStringLiteral("Save As"), start,
                                                        QStringLiteral("Text files (*.txt)"), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    // On cancel the result is false and chosenPath is untouched.
    if (chosen.isEmpty())
        return false;
    chosenPath = QFile::encodeName(chosen).toStdString();
    return true;
}

} // namespace pelnor
