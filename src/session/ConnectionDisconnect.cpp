// Disconnect command: forced disconnection, the deletion question and the DELE
// sequence with its wait window, then QUIT.
#include "session/ConnectionControl.h"

#include "session/AccountStatus.h"

namespace pelnor {

void ConnectionControl::mnuDisconnect_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuDisconnect_Click", [&] {
        services_.Events.DoEvents();
        windows_.View.HideToolTip();
        // A background check hands nothing over to the mail program.
        session_.SkipMailer = windows_.View.ShiftDown() || session_.Check.Active;
        if (session_.Busy || session_.Quitting) {
            ForcedDisconnection();
            return;
        }
        AskAndDelete();
    });
}

void ConnectionControl::ForcedDisconnection() {
    sock_.CloseSocket();
    calls_.Dialogue.Closed();
    session_.InitialScan = false;
    // The exchange that was running will never be answered.
    calls_.Reply.EndPendingReply();
    calls_.Dialogue.EndExchange();
    services_.View.SetMousePointer(Pointer::Default);
    if (windows_.Deleting.IsShown())
        windows_.Deleting.Unload();
    services_.View.HideProgress();
    services_.View.SetPopCommandCaption("");
    Status(session_.LoginInProgress ? " User forced disconnection - log in attempt failed"
                                    : CountText(" User forced disconnection.  "));
    services_.View.SetConnectStatusCaption("");
    ShowSessionEnded();
    session_.ConnectionAccount = 0;
    services_.Log.SessionLog(1, "User forced disconnection from '" + session_.ServerName + "'");
    services_.Log.KillLog("User forced disconnection from " + session_.ServerName);
    if (session_.Check.Active)
        calls_.Sequence.NextAutoConnection();
}

void ConnectionControl::AskAndDelete() {
    if (session_.MarkedCount >= 1 && !session_.AutoMode) {
        const std::string question =
            session_.MarkedCount == 1
                ? std::string("1 message has been marked for deletion: Are you sure you want to delete it?")
                : std::to_string(session_.MarkedCount) +
                      " messages have been marked for deletion: Are you sure you want to delete them?";
        const BoxAnswer answer =
            services_.Boxes.Show(question, BoxIcon::Question, BoxButtons::YesNoCancel, "POP3 Pelnor");
        if (answer == BoxAnswer::Cancel) {
            session_.DisconnectDeclined = true;
            return;
        }
        if (answer == BoxAnswer::No) {
            session_.DisconnectDeclined = true;
            for (int k = 1; k <= StoredMessages(); ++k) {
                MessageEntry& entry = Entry(k);
                if (entry.DeletionState == Deletion::ToBeDeleted ||
                    entry.DeletionState == Deletion::DeleSent) {
                    entry.DeletionState = Deletion::None;
                    entry.DeletionMark = 0;
                    RedrawIfShown(k);
                    --session_.MarkedCount;
                }
            }
            Status(MailboxSummary(state_));
            return;
        }
    }

    Status(CountText(" Disconnecting.  "));
    if (session_.MarkedCount < 1) {
        calls_.Dialogue.Quit();
        if (!session_.SkipMailer)
            calls_.Mailer.Run();
        return;
    }

    windows_.Deleting.ShowCentred();
    deletionsDone_ = 0;
    deletionsTotal_ = HeaderChecksDue() + session_.MarkedCount;
    services_.View.ShowProgress(0, deletionsTotal_);
    session_.DeletionCancelled = false;
    services_.View.SetMousePointer(Pointer::ArrowHourglass);
    calls_.Dialogue.BeginExchange();
    session_.CheckedMessage = 0;
    if (!SendNextHeaderCheck())
        StartDeletions();
}

// Messages to be deleted whose header block the scan read: each is fetched again first.
int ConnectionControl::HeaderChecksDue() {
    int due = 0;
    for (int k = 1; k <= StoredMessages(); ++k)
        if (Entry(k).DeletionState == Deletion::ToBeDeleted && Entry(k).HeaderBlock.Read)
            ++due;
    return due;
}

// Fetches again the header block of the next message to be deleted, one at a
// time even while pipelining: a reply out of turn must not pass for its own
// message's. false when every such message has been checked.
bool ConnectionControl::SendNextHeaderCheck() {
    for (int k = session_.CheckedMessage + 1; k <= StoredMessages(); ++k) {
        const MessageEntry& entry = Entry(k);
        if (entry.DeletionState != Deletion::ToBeDeleted || !entry.HeaderBlock.Read)
            continue;
        Status(" Checking the headers of message " + std::to_string(k));
        services_.Log.SessionLog(1, "Checking the headers of message " + std::to_string(k));
        calls_.Dialogue.CheckHeaderBlock(k, entry.HeaderBlock.TopLines);
        return true;
    }
    return false;
}

void ConnectionControl::HeaderBlockChecked(bool same) {
    if (!same) {
        // The engine ends the session; the wait window has nothing more to wait for.
        if (windows_.Deleting.IsShown())
            windows_.Deleting.Unload();
        return;
    }
    services_.View.SetPopCommandCaption("");
    services_.View.ShowProgress(++deletionsDone_, deletionsTotal_);
    // Nothing has been deleted yet, but RSET keeps Cancel's one way of undoing.
    if (session_.DeletionCancelled) {
        Send_RSET();
        return;
    }
    if (!SendNextHeaderCheck())
        StartDeletions();
}

void ConnectionControl::StartDeletions() {
    if (SendNextDele()) {
        PumpDeletions();
        return;
    }
    // Marks counted but none pending (a stale count): nothing can be deleted, so
    // the count and the marks go and the session ends with a plain QUIT rather
    // than waiting for a reply that will never come.
    for (int k = 1; k <= StoredMessages(); ++k) {
        MessageEntry& entry = Entry(k);
        if (entry.DeletionMark != 0 && entry.DeletionState != Deletion::DeleSent) {
            entry.DeletionMark = 0;
            RedrawIfShown(k);
        }
    }
    session_.MarkedCount = 0;
    SendQuitAfterDeletion();
}

// Sends DELE for the first message still waiting; false when none is left.
// While pipelining and another DELE is still unanswered, it goes out ahead.
bool ConnectionControl::SendNextDele() {
    for (int k = 1; k <= StoredMessages(); ++k) {
        MessageEntry& entry = Entry(k);
        if (entry.DeletionState != Deletion::ToBeDeleted)
            continue;
        entry.DeletionMark = 1;
        session_.MatchFound = true;
        session_.DeletionsRequested = true;
        entry.DeletionState = Deletion::DeleSent;
        Status(" Deleting message " + std::to_string(k));
        services_.Log.SessionLog(1, "Deleting message " + std::to_string(k));
        calls_.Dialogue.Delete(k);
        return true;
    }
    return false;
}

// While pipelining: keeps the window of DELE commands full, and once every DELE
// sent has been answered, sends QUIT, or RSET when the wait window was cancelled.
// QUIT never goes out ahead: an error reply to any DELE must end the session
// before the server is told to delete.
void ConnectionControl::PumpDeletions() {
    if (!session_.Pipelining || pumping_)
        return;
    pumping_ = true;
    while (session_.Connected && !session_.Quitting) {
        if (session_.DeletionCancelled) {
            if (!session_.ReplyAwaited)
                Send_RSET();
            break;
        }
        if (calls_.Dialogue.WindowHasRoom() && SendNextDele())
            continue;
        if (!session_.ReplyAwaited)
            SendQuitAfterDeletion();
        break;
    }
    pumping_ = false;
}

void ConnectionControl::SendQuitAfterDeletion() {
    if (windows_.Deleting.IsShown())
        windows_.Deleting.Unload();
    services_.View.HideProgress();
    Status(CountText(" Disconnecting.  "));
    calls_.Dialogue.Quit();
    if (!session_.Check.Active)
        calls_.Mailer.Run();
    windows_.View.SetGridCurrentCell(1, 1);
}

void ConnectionControl::DeleReplied() {
    services_.View.SetPopCommandCaption("");
    session_.MatchFound = false;
    services_.View.ShowProgress(++deletionsDone_, deletionsTotal_);
    if (session_.Pipelining) {
        // The reply to the next DELE sent ahead, if any, comes next.
        calls_.Dialogue.TakeNextAhead();
        PumpDeletions();
        return;
    }
    // The wait window's Cancel is read here, once the DELE in flight has been answered.
    if (session_.DeletionCancelled) {
        Send_RSET();
        return;
    }
    if (!SendNextDele())
        SendQuitAfterDeletion();
}

} // namespace pelnor
