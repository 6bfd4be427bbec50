// The two save commands and the saving sequence, message after message.
#include "maillist/MessageSaving.h"

#include "session/AccountStatus.h"
#include "session/DisplaySymbols.h"

namespace pelnor {

MessageSaving::MessageSaving(ProgramState& state, Services& services, Pop3CommandSender& sender,
                             SavingWindows windows)
    : state_(state), services_(services), sender_(sender), windows_(windows) {}

MessageEntry* MessageSaving::ConnectionEntry(int k) {
    return state_.EntryOf(state_.Session.ConnectionAccount, k);
}

void MessageSaving::Status(const std::string& text) {
    SetAccountStatus(state_, services_.View, text);
}

void MessageSaving::mnuSaveAllMessages_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuSaveAllMessages_Click", [&] {
        const Pop3Session& s = state_.Session;
        if (s.Busy || !s.Connected || !state_.ConnectionOnShow())
            return;
        // Saving all selects all.
        const int count = state_.StoredCount(s.ConnectionAccount);
        for (int k = 1; k <= count; ++k) {
            MessageEntry& entry = *ConnectionEntry(k);
            entry.SaveRequested = 1;
            entry.SelectMark = 1;
            DisplaySymbols(state_, services_, k);
        }
        SaveRequestedMessages(true);
    });
}

void MessageSaving::mnuSaveSelectedMessages_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuSaveSelectedMessages_Click", [&] {
        Pop3Session& s = state_.Session;
        if (s.Busy || !s.Connected || !state_.ConnectionOnShow())
            return;
        if (s.SelectedMessage == 0) {
            services_.Boxes.Show("Select a message before saving", BoxIcon::Exclamation);
            return;
        }
        const int count = state_.StoredCount(s.ConnectionAccount);
        for (int k = 1; k <= count; ++k) {
            MessageEntry& entry = *ConnectionEntry(k);
            if (entry.SelectMark == 1)
                entry.SaveRequested = 1;
        }
        SaveRequestedMessages(false);
    });
}

// The common part: messages marked for deletion are never saved; the first of
// the others is fetched once the target is settled.
void MessageSaving::SaveRequestedMessages(bool all) {
    Pop3Session& s = state_.Session;
    s.SavingInProgress = false;
    s.SelectedMessage = 0;
    const int count = state_.StoredCount(s.ConnectionAccount);
    for (int k = 1; k <= count; ++k) {
        MessageEntry& entry = *ConnectionEntry(k);
        if (entry.SaveRequested != 1)
            continue;
        if (entry.DeletionMark == 1) {
            entry.SaveRequested = 0;
            continue;
        }
        s.SavingInProgress = true;
        if (s.SelectedMessage == 0)
            s.SelectedMessage = k;
    }
    if (!s.SavingInProgress) {
        if (all)
            services_.Boxes.Show("All messages have been marked to be deleted", BoxIcon::Critical);
        return;
    }
    saveCancelled_ = false;
    const AccountSettings& account = state_.ConnectionSettings();
    if (account.AutoFileNames == 0 && (account.SavingDirectory.empty() || account.SavingFileName.empty())) {
        int ask = 1;
        AskForFilename(ask);
    }
    if (saveCancelled_) {
        for (int k = 1; k <= count; ++k)
            ConnectionEntry(k)->SaveRequested = 0;
        // Else the next display's RETR reply would be taken for a save.
        s.SavingInProgress = false;
        return;
    }
    if (state_.Options.AutoScroll == 1)
        services_.Grid.ScrollRowIntoView(s.SelectedMessage);
    FetchForSaving(s.SelectedMessage);
}

void MessageSaving::FetchForSaving(int message) {
    Pop3Session& s = state_.Session;
    ConnectionEntry(message)->SaveRequested = 0;
    s.TargetMessage = message;
    Status(" Retrieving and saving message " + std::to_string(message));
    services_.Log.SessionLog(1, "Retrieving and saving message " + std::to_string(message));
    s.CommandTag = "RET";
    s.AwaitingStatus = true;
    s.Busy = true;
    services_.View.SetMousePointer(Pointer::ArrowHourglass);
    sender_.SendPOP3Command("RETR " + std::to_string(message));
}

void MessageSaving::ContinueSaving() {
    Pop3Session& s = state_.Session;
    s.Display = DisplayMode::Message;
    SaveRFC822File(SaveMode::SaveRun);
    const std::string number = std::to_string(s.TargetMessage);
    if (lastSaveWritten_) {
        Status(" Message " + number + " saved in " + lastSavedFile_);
        services_.Log.SessionLog(1, "Message " + number + " saved in " + lastSavedFile_);
    } else {
        Status(" Message " + number + " not saved");
        services_.Log.SessionLog(1, "Message " + number + " not saved");
    }
    s.SavingInProgress = false;
    const int count = state_.StoredCount(s.ConnectionAccount);
    for (int k = 1; k <= count; ++k) {
        if (ConnectionEntry(k)->SaveRequested != 1)
            continue;
        // The rows of an account that is not on show are not the grid's.
        if (state_.Options.AutoScroll == 1 && state_.ConnectionOnShow())
            services_.Grid.ScrollRowIntoView(k);
        s.SavingInProgress = true;
        FetchForSaving(k);
        return;
    }
    s.AwaitingStatus = false;
    s.CommandTag.clear();
    services_.View.SetMousePointer(Pointer::Default);
    s.Busy = false;
    const AccountSettings& account = state_.ConnectionSettings();
    if (account.AutoFileNames == 1)
        Status(" Selected message(s) saved in directory " + account.SavingDirectory);
    else
        Status(" Selected message(s) saved in " + lastSavedFile_);
}

void MessageSaving::SaveFromDisplay() {
    SaveRFC822File(SaveMode::DisplaySave);
}

void MessageSaving::SaveAsFromDisplay() {
    saveCancelled_ = false;
    int ask = 1;
    AskForFilename(ask);
    if (!saveCancelled_)
        SaveRFC822File(SaveMode::DisplaySaveAs);
}

} // namespace pelnor
