// The pelnor executable: the program folder, then start-up with the arguments
// joined by single blanks, then the event loop until the shutdown ends it.
#include "config/ProgramFolder.h"
#include "mainwindow/PelnorProgram.h"
#include "session/CommandLine.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Only the shutdown ends the program: it may refuse while connected.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string folder = pelnor::ProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    pelnor::PelnorProgram program(folder);
    if (!program.Start(pelnor::JoinedCommandLine(argc, argv)))
        return 0; // another copy runs on this folder and was brought to the front
    return QApplication::exec();
}
