// The pelnor executable: the program folder, then start-up with the arguments
// joined by single blanks, then the event loop until the shutdown ends it; the
// exit code tells a script whether an unattended run read every account.
#include "config/ProgramFolder.h"
#include "mainwindow/PelnorProgram.h"
#include "mainwindow/pictures/Pictures.h"
#include "platform/x11/LocaleText.h"
#include "session/CommandLine.h"
#include "session/ProgramExitCodes.h"
#include "session/ProgramOptions.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/prctl.h>

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// --help and the like answer on the terminal, before any window or display is
// needed; returns the exit code when the program ends there.
std::optional<int> AnswerOptions(int argc, const char* const* argv) {
    const pelnor::ProgramOptions options = pelnor::ReadProgramOptions(argc, argv);
    switch (options.Choice) {
    case pelnor::ProgramOption::Help:
        std::fputs(pelnor::UsageText().c_str(), stdout);
        return 0;
    case pelnor::ProgramOption::Version:
        std::fputs(pelnor::VersionText(qVersion()).c_str(), stdout);
        return 0;
    case pelnor::ProgramOption::Unknown:
        std::fprintf(stderr, "pelnor: unknown option %s\n", options.UnknownOption.c_str());
        std::fputs(pelnor::UsageText().c_str(), stderr);
        return pelnor::ExitUnknownOption;
    case pelnor::ProgramOption::Run:
        break;
    }
    // Qt would abort without a display: an unattended run needs none, others say why they cannot start.
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        if (!pelnor::RunsUnattended(pelnor::JoinedCommandLine(argc, argv))) {
            std::fputs(
                "pelnor: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                stderr);
            return pelnor::ExitNoDisplay;
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> code = AnswerOptions(argc, argv))
        return *code;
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
