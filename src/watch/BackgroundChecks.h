#pragma once
// The periodic checks of the running program. At each turn every account that
// takes part is checked in its turn, one connection at a time, by its usual
// session run unattended (Connect, with the check's own steps in the dialogue
// engine: UIDL, then the headers of new messages only, the kill rules when the
// account asked for them, QUIT). A turn never interrupts the user: it is
// skipped while a session runs or a dialog is open, and comes again at the next.

#include "session/ConnectionCollaborators.h"
#include "session/ConnectionCommands.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/NewMailView.h"

#include <deque>
#include <functional>
#include <vector>

namespace pelnor {

class BackgroundChecks : public AutoSequence {
public:
    // commandLineRun: told of the sessions that are not checks.
    BackgroundChecks(ProgramState& state, Services& services, ConnectionCommands& commands,
                     AutoSequence& commandLineRun, NewMailView& view);

    // One turn over the accounts that take part; false when it was skipped.
    bool CheckAccounts();
    // A turn (or a check of it) is under way.
    bool Running() const { return state_.Session.Check.Active || !queue_.empty(); }
    // The user wants what a check holds (the connection, or the program's end):
    // while a turn runs, the action is kept, the turn ends with the check under
    // way and the action runs then, and true is returned. Without a turn, false.
    bool RunAfterCheck(std::function<void()> action);

    // Every session's end comes here: a check's is reported, then the next account
    // of the turn is checked; any other goes on to the command-line run.
    void NextAutoConnection() override;

private:
    bool MayStart(); // logs why not
    void StartNext();
    void StartCheck(int tab);
    void FinishCheck();

    ProgramState& state_;
    Services& services_;
    ConnectionCommands& commands_;
    AutoSequence& commandLineRun_;
    NewMailView& view_;
    std::deque<int> queue_;                      // the accounts of this turn still to check
    std::vector<std::function<void()>> waiting_; // the user's, for the end of the check
};

} // namespace pelnor
