#pragma once
// The automatic sequence of a command-line run: the accounts named by C
// arguments are connected one after another, each from its own tab.

#include "platform/MainWindowShell.h"
#include "session/ProgramState.h"
#include "session/Services.h"

#include <functional>
#include <string>

namespace pelnor {

// Routines of other parts of the program. An empty SetCurrentAccount falls back
// to SettleActiveAccount; an empty mnuConnect_Click is skipped.
struct AutoConnectionCalls {
    std::function<void()> mnuConnect_Click;
    std::function<void()> SetCurrentAccount;
};

// The active-account rule: ActiveAccount becomes the (last) slot named
// ActiveAccountName, else the first slot in use, else 0 with an empty name.
void SettleActiveAccount(GlobalOptions& options, const AccountTable& accounts);

// For the connection code: a session of the sequence failed (log in refused,
// protocol error, lost connection), so the sequence stops there and later
// sessions, started by the user, show their message boxes again.
inline void EndAutoSequence(Pop3Session& session) {
    session.AutoMode = false;
}

class AutoConnection {
public:
    AutoConnection(ProgramState& state, Services& services, MainWindowShell& shell,
                   AutoConnectionCalls calls = {});

    AutoConnectionCalls& Calls() { return calls_; }

    // Connects the first listed account (AutoList and AutoCount already set).
    void StartSequence();
    // After a QUIT reply or a failed look-up or connection: the next listed
    // account, or the end of the list (which may close the main window).
    void NextAutoConnection();

    // The tab whose caption is the name; the last tab when none matches.
    int TabOfAccount(const std::string& name);

private:
    void ConnectListedAccount(bool letEventsRun);
    void SetCurrentAccount();

    ProgramState& state_;
    Services& services_;
    MainWindowShell& shell_;
    AutoConnectionCalls calls_;
};

} // namespace pelnor
