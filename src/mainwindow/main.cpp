// The pelnor executable: the program folder, then start-up with the arguments
// joined by single blanks, then the event loop until the shutdown ends it; the
// exit code tells a script whether an unattended run read every account.
#include "config/ProgramFolder.h"
#include "mainwindow/PelnorProgram.h"
#include "mainwindow/pictures/Pictures.h"
#include "platform/x11/LocaleText.h"
#include "session/CommandLine.h"
#include "session/ProgramExitCodes.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/prctl.h>

int main(int argc, char* argv[]) {
    // The process holds passwords: it may not be dumped to a core file, nor read by
    // another process of the same user through ptrace or /proc.
    prctl(PR_SET_DUMPABLE, 0);
    QApplication app(argc, argv);
    // Only the shutdown ends the program: it may refuse while connected.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window shows the program's icon; the desktop finds its entry by this name.
    QApplication::setWindowIcon(pelnor::ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(PELNOR_APP_ID));

    // The arguments come in the locale's encoding; account names are stored in Windows-1252.
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(i == 0 ? std::string(argv[0]) : pelnor::LocaleToWindows1252(argv[i]));
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());

    const std::string folder = pelnor::ProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    pelnor::PelnorProgram program(folder);
    if (!program.Start(pelnor::JoinedCommandLine(argc, pointers.data()))) {
        // The other copy was brought to the front; a script learns why nothing ran.
        std::fprintf(stderr, "pelnor: another copy is running on the program folder %s; this one ends\n",
                     folder.c_str());
        return pelnor::ExitAnotherCopyRunning;
    }
    const int code = QApplication::exec();
    return code != 0 ? code : program.ExitCode();
}
