/*
 * Reads the Linux-style options before the program starts, and supplies the texts they print on
 * the terminal. ReadProgramOptions looks only at arguments beginning with "-" and leaves the "/"
 * switches to the program's own command line. UsageText and VersionText give what --help and
 * --version print. RunsUnattended judges the "/" letters alone, with no account table loaded, so
 * it can be asked before any settings are read.
 */
#include "session/ProgramOptions.h"

#include "session/CommandLine.h"

#include <memory>

namespace pelnor {

// The first unknown option returns at once, so it wins even over a --help given earlier. For
// example, "--help -x" gives Unknown with "-x", while "-V --help" gives Help, because help is
// checked before version.
ProgramOptions ReadProgramOptions(int argc, const char* const* argv) {
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Empty arguments, account names and the "/" switches are skipped here.
        if (argument.empty() || argument[0] != '-')
            continue;
        if (argument == "-h" || argument == "--help")
            help = true;
        else if (argument == "-V" || argument == "--version")
            version = true;
        else
            return {ProgramOption::Unknown, argument};
    }
    if (help)
        return {ProgramOption::Help, {}};
    if (version)
        return {ProgramOption::Version, {}};
    // The default value means Run, with no unknown option.
    return {};
}

std::string UsageText() {
    return "Usage: pelnor [/C<account>]... [/Z | /X] [/S] [/I] [/OV] [/W0 | /W1 | /W2]\n"
           "       pelnor --help | --version\n"
           "\n"
           "Looks into POP3 mailboxes without fetching the mail.\n"
           "\n"
           "  /C<account>    read the account of that name; several are read one after another\n"
           "  /Z             end the program once the accounts named are read\n"
           "  /X             end it then only when no account had mail\n"
           "  /S             stay connected to the last account\n"
           "  /I             leave no settings behind: start from the defaults, write no settings\n"
           "  /OV            show the View menu\n"
           "  /W0, /W1, /W2  start the window normal, minimised or maximised\n"
           "  -h, --help     show this text and end\n"
           "  -V, --version  show the version and end\n"
           "\n"
           "The arguments are joined by single blanks, so a name with blanks is one quoted\n"
           "argument: pelnor \"/CMy Account/Z\".\n"
           "\n"
           "Environment:\n"
           "  PELNOR_HOME           the folder of pelnor.ini, mailkill.txt and the logs\n"
           "                        (default: the program's folder when writable, else\n"
           "                        $XDG_DATA_HOME/pelnor)\n"
           "  PELNOR_OPENER         the program that opens files for the View and Help menus\n"
           "                        (default: xdg-open)\n"
           "  PELNOR_DATA_DIR       the folder of the manual and the release notes\n"
           "  PELNOR_SCRAMBLER_KEY  the key that scrambles the passwords in pelnor.ini\n"
           "\n"
           "Exit codes:\n"
           "  0  every account of the command line was read (or there was none)\n"
           "  1  an account of the command line could not be read: LOG.TXT says why\n"
           "  2  an unexpected error, a corrupt pelnor.ini, or an unknown option\n"
           "  3  another copy of Pelnor runs on the same folder; nothing was done\n"
           "  4  no display to show the window on, and the run is not unattended\n";
}

std::string VersionText(const std::string& qtVersion) {
    // PELNOR_VERSION_TEXT is joined to the literal before it at compile time, so it must expand to
    // a string literal.
    return "Pelnor " PELNOR_VERSION_TEXT "\nQt " + qtVersion + "\n";
}

// ReadLetterArguments is given an empty table, made on the heap and freed on return. An ExitMode
// other than 0 means /Z or /X was given.
bool RunsUnattended(const std::string& commandLine) {
    // Account names do not matter here, only the letters: judged against no accounts.
    const auto none = std::make_unique<AccountTable>();
    return ReadLetterArguments(commandLine, *none).ExitMode != 0;
}

} // namespace pelnor
