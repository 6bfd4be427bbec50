#pragma once
// What the program's exit code tells a script that runs it unattended.
// 2 is the fatal error report's (FatalExitCode), a corrupt pelnor.ini's and an
// unknown option's.

#include "session/MailboxRecords.h"

namespace pelnor {

constexpr int ExitAccountFailed = 1;      // an account of the command-line run could not be read
constexpr int ExitUnknownOption = 2;      // an option the program does not know (as getopt's users do)
constexpr int ExitAnotherCopyRunning = 3; // another copy runs on the same program folder
constexpr int ExitNoDisplay = 4;          // nowhere to show the window, and a person is needed

// At the ordinary end of the program: 0, or ExitAccountFailed when a session of
// the automatic sequence failed.
inline int ProgramExitCode(const Pop3Session& session) {
    return session.FailedAutoAccounts > 0 ? ExitAccountFailed : 0;
}

} // namespace pelnor
