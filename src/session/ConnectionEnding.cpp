// Undo of a cancelled deletion (RSET) and the orderly end of a session (QUIT).
#include "session/ConnectionControl.h"

#include "session/AccountStatus.h"
#include "session/DisplaySymbols.h"
#include "session/KillRecord.h"

namespace pelnor {

// The deletion state of each marked message is undone and MarkedCount lowered, but the marks stay
// until RsetReplied clears them. RSET goes out only after the local state is undone, and
// everything runs inside Trapped so failures go to services_.Fatal.
void ConnectionControl::Send_RSET() {
    Trapped(services_.Fatal, "frmMain", "Send_RSET", [&] {
        session_.SelectedMessage = 0;
        for (int k = 1; k <= StoredMessages(); ++k) {
            MessageEntry& entry = Entry(k);
            if (entry.DeletionMark == 0)
                continue;
            entry.DeletionState = Deletion::None;
            --session_.MarkedCount;
            RedrawIfShown(k);
            ClearKillReason(k);
        }
        session_.DeletionsRequested = false;
        services_.View.HideProgress();
        Status(" Undeleting all messages");
        services_.Log.SessionLog(1, "Undeleting all messages");
        services_.View.SetMousePointer(Pointer::ArrowHourglass);
        calls_.Dialogue.Reset();
    });
}

void ConnectionControl::RsetReplied() {
    // Zeroed outright, so any count left over from Send_RSET's decrements cannot survive the undo.
    session_.MarkedCount = 0;
    services_.View.SetPopCommandCaption("");
    session_.DeletionsRequested = false;
    for (int k = 1; k <= StoredMessages(); ++k) {
        Entry(k).DeletionMark = 0;
        RedrawIfShown(k);
    }
    session_.SelectedMessage = 0;
    services_.View.SetMousePointer(Pointer::Default);
    // This closes the exchange that AskAndDelete opened with BeginExchange before the header
    // checks and DELEs.
    calls_.Dialogue.EndExchange();
    Status(MailboxSummary(state_));
    services_.Log.SessionLog(2, "All messages have been undeleted");
    windows_.View.FocusGrid();
    windows_.View.SetGridCurrentCell(1, 1);
}

void ConnectionControl::QuitReplied() {
    // The socket is closed and the pending reply dropped first, because the redraws below rely on
    // the session no longer being connected.
    sock_.CloseSocket();
    calls_.Dialogue.Closed();
    session_.SessionFailed = false;
    session_.InitialScan = false;
    calls_.Reply.EndPendingReply();

    const int n = MessageCount();
    std::string text = CountText(" Disconnected.  ");
    // For example, n = 4 with MarkedCount 2 appends " (2 deleted)"; with n = 0 nothing is
    // appended.
    if (n > 0)
        text += session_.MarkedCount != 0 ? " (" + std::to_string(session_.MarkedCount) + " deleted)"
                                          : std::string(" (None deleted)");
    Status(session_.LoginInProgress ? " Disconnected - log in attempt failed" : text);
    services_.View.SetConnectStatusCaption("");
    services_.View.HideProgress();

    // Connected is now false: the marks of the deleted messages turn to the disconnected picture.
    for (int k = 1; k <= StoredMessages(); ++k)
        RedrawIfShown(k);
    // Only entries marked 1, the ones SendNextDele sent DELE for, are logged as killed. An empty
    // reason is used when KillReasons does not reach k.
    for (int k = 1; k <= StoredMessages(); ++k) {
        const MessageEntry& entry = Entry(k);
        if (entry.DeletionMark != 1)
            continue;
        const auto index = static_cast<std::size_t>(k);
        LogKilledMessage(services_.Log, k, entry,
                         index < session_.KillReasons.size() ? session_.KillReasons[index] : std::string());
    }

    if (session_.ConnectionAccount != 0)
        services_.View.SetTabPicture(session_.ConnectionAccount,
                                     n == 0 ? TabPicture::EndedEmpty : TabPicture::EndedWithMail);
    // If the connection's account is on show, the general command status is set; otherwise that
    // account's commands are cleared and the toolbar returns to its not-connected state.
    if (state_.ConnectionOnShow()) {
        services_.View.SetCommandAndMenuStatus(n == 0 ? CommandStatus::DisconnectedEmpty
                                                      : CommandStatus::DisconnectedWithMail);
    } else {
        SetAccountCommands(state_, services_.View, session_.ConnectionAccount, CommandStatus::Nothing);
        windows_.View.SetToolbarConnected(false);
        windows_.View.ChangeToolbarButton(0, 0);
        windows_.View.SetConnectCommandsEnabled(true, false);
    }

    // Cleared only after the tab picture and the account commands have used it; from here on
    // MessageCount reads 0.
    session_.ConnectionAccount = 0;
    calls_.Dialogue.EndExchange();
    services_.View.SetPopCommandCaption("");
    windows_.View.SetAccountMenuEnabled(true);
    services_.View.SetMousePointer(Pointer::Default);
    services_.Log.SessionLog(1, "Disconnected from '" + session_.ServerName + "'");
    services_.Log.KillLog("Disconnected from " + session_.ServerName);
    // Only a background check is flagged as completed, but NextAutoConnection is called in every
    // case.
    if (session_.Check.Active)
        session_.Check.Completed = true;
    calls_.Sequence.NextAutoConnection();
}

} // namespace pelnor
