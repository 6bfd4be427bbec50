#pragma once
// The automatic sequence of a command-line run: the accounts named by C
// arguments are connected one after another, each from its own tab.

#include "session/ConnectionCollaborators.h"
#include "session/ConnectionCommands.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/AccountTabStrip.h"
#include "views/MainWindowPlacement.h"

#include <string>

namespace pelnor {

// The active-account rule: ActiveAccount becomes the (last) slot named
// ActiveAccountName, else the first slot in use, else 0 with an empty name.
void SettleActiveAccount(GlobalOptions& options, const AccountTable& accounts);

// For the connection code: a session of the sequence ended without its work
// done (log in refused, protocol error, lost or silent connection, no way to ask
// for the password). It counts against the run's exit code.
inline void CountFailedAutoAccount(Pop3Session& session) {
    if (session.AutoMode && !session.Check.Active)
        ++session.FailedAutoAccounts;
}

// Counts the failure, then decides the sequence's course: a run that ends the
// program by itself (X or Z) has nobody to look at the failure, so it goes on
// with its next account (true: the caller calls NextAutoConnection). Any other
// run stops at this account for the user, and later sessions are the user's own.
inline bool AutoSessionFailed(Pop3Session& session) {
    if (!session.AutoMode)
        return false;
    if (session.Check.Active)
        return true; // a background check ends here, and is told so
    CountFailedAutoAccount(session);
    if (session.ExitMode != 0)
        return true;
    session.AutoMode = false;
    return false;
}

class AutoConnection : public AutoSequence {
public:
    // commands: each listed account is connected by its Connect command.
    AutoConnection(ProgramState& state, Services& services, MainWindowPlacement& window,
                   AccountTabStrip& strip, ConnectionCommands& commands);

    // Connects the first listed account (AutoList and AutoCount already set).
    void StartSequence();
    // After a QUIT reply or a failed look-up or connection: the next listed
    // account, or the end of the list (which may close the main window).
    void NextAutoConnection() override;

    // The tab whose caption is the name; the last tab when none matches.
    int TabOfAccount(const std::string& name);

private:
    void ConnectListedAccount(bool letEventsRun);

    ProgramState& state_;
    Services& services_;
    MainWindowPlacement& window_;
    AccountTabStrip& strip_;
    ConnectionCommands& commands_;
};

} // namespace pelnor
