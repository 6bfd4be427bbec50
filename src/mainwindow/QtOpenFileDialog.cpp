/*
 * Asks for a text file to open through Qt's file chooser, declining at once when message boxes
 * answer themselves, and returns the chosen path in the file system's 8-bit form.
 */
#include "mainwindow/QtOpenFileDialog.h"

#include "mainwindow/QtMessageBoxes.h"

#include <QFile>
#include <QFileDialog>

#include <cstdio>

namespace pelnor {

bool QtOpenFileDialog::AskOpen(const std::string& directory, std::string& chosenPath) {
    // Boxes that answer themselves: no chooser waits for a person either.
    if (QtMessageBoxes::AutoAnswerRequested()) {
        std::fputs("pelnor open dialog: Cancel\n", stderr);
        std::fflush(stderr);
        return false;
    }
    if (beforeShowing_)
        beforeShowing_();
    const QString chosen = QFileDialog::getOpenFileName(
        parent_, QStringLiteral("Open"), QFile::decodeName(QByteArray::fromStdString(directory)),
        QStringLiteral("Text files (*.txt)"));
    // An empty result means the chooser was cancelled, and chosenPath is left as it was.
    if (chosen.isEmpty())
        return false;
    chosenPath = QFile::encodeName(chosen).toStdString();
    return true;
}

} // namespace pelnor
