// The end of every retrieval pass: kill rules, summary, message details, and the
// automatic disconnection of a command-line run.
#include "session/ConnectionControl.h"

#include "session/AccountStatus.h"
#include "session/MessageDetails.h"

namespace pelnor {

void ConnectionControl::MailboxRetrievalFinished() {
    Trapped(services_.Fatal, "frmMain", "MailboxRetrievalFinished", [&] {
        for (int k = 1; k <= StoredMessages(); ++k) {
            MessageEntry& entry = Entry(k);
            // A message the user marked before this pass stays pending, so that a later
            // Disconnect deletes it; only the kill rules' scratch state (accepted) goes.
            entry.DeletionState = entry.DeletionMark == 1 ? Deletion::ToBeDeleted : Deletion::None;
        }
        calls_.Dialogue.ExchangeFinished();
        session_.MatchFound = false;
        services_.View.HideProgress();

        const AccountSettings& account = state_.ConnectionSettings();
        const bool killRulesOn = calls_.MailKill.OptMailKill() == 1;
        // Unattended runs leave the kill rules alone, but for a background check of
        // an account that asked for them.
        const bool attended = !session_.AutoMode || (session_.Check.Active && session_.Check.ApplyKillRules);
        if (killRulesOn && attended && account.RetrieveSizes == 1 && account.RetrieveHeaders == 1 &&
            (account.RetrieveEnvelopes == 1 || !account.SupportsEnv))
            calls_.MailKill.ApplyMailKill();

        services_.View.SetMousePointer(Pointer::Default);
        Status(MailboxSummary(state_));
        services_.Log.SessionLog(1, "User '" + session_.UserName + "' has " + std::to_string(MessageCount()) +
                                        " messages (" + std::to_string(session_.MailboxSize) + " bytes)");
        services_.View.SetPopCommandCaption("");
        LogMessageDetails(state_, services_);

        if (session_.Check.Active) {
            EndCheckScan();
            return;
        }

        if (session_.AutoMode && (session_.AutoPosition < session_.AutoCount ||
                                  (session_.AutoPosition == session_.AutoCount && !session_.StayConnected))) {
            services_.Log.SessionLog(1, "Disconnecting by command line request");
            mnuDisconnect_Click();
            return;
        }
        if (session_.AutoPosition == session_.AutoCount && session_.AutoMode && session_.StayConnected)
            session_.AutoMode = false; // the last account stays connected for the user
        session_.InitialScan = false;
        if (state_.ConnectionOnShow())
            services_.View.SetCommandAndMenuStatus(MessageCount() == 0 ? CommandStatus::ConnectedEmpty
                                                                       : CommandStatus::ConnectedWithMail);
    });
}

// The kill rules judged the new messages only. Their verdict is deleted now when
// the account asked for that; otherwise it is only counted, and the marks go, so
// the user's own next session decides.
void ConnectionControl::EndCheckScan() {
    int killed = 0;
    for (int k = 1; k <= StoredMessages(); ++k)
        if (Entry(k).DeletionState == Deletion::ToBeDeleted && session_.Check.IsNew(k))
            ++killed;
    session_.Check.Killed = killed;
    if (!session_.Check.DeleteKilled && session_.MarkedCount > 0) {
        DropMarks();
        session_.MarkedCount = 0;
        session_.DeletionsRequested = false;
    }
    services_.Log.SessionLog(1, "Disconnecting after a background check");
    mnuDisconnect_Click();
}

} // namespace pelnor
