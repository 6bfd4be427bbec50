// The two save commands and the saving sequence, message after message.
#include "maillist/MessageSaving.h"

#include "session/AccountStatus.h"
#include "session/DisplaySymbols.h"

#include <algorithm>
#include <numeric>

namespace pelnor {

MessageSaving::MessageSaving(ProgramState& state, Services& services, Pop3Dialogue& dialogue,
                             SavingWindows windows)
    : state_(state), services_(services), dialogue_(dialogue), windows_(windows) {}

MessageEntry* MessageSaving::ConnectionEntry(int k) {
    return state_.EntryOf(state_.Session.ConnectionAccount, k);
}

void MessageSaving::Status(const std::string& text) {
    SetAccountStatus(state_, services_.View, text);
}

void MessageSaving::mnuSaveAllMessages_Click() {
    std::vector<int> every(
        static_cast<std::size_t>(std::max(state_.StoredCount(state_.Session.ConnectionAccount), 0)));
    std::iota(every.begin(), every.end(), 1);
    mnuSaveAllMessages_Click(every);
}

void MessageSaving::mnuSaveAllMessages_Click(const std::vector<int>& shown) {
    Trapped(services_.Fatal, "frmMain", "mnuSaveAllMessages_Click", [&] {
        const Pop3Session& s = state_.Session;
        if (s.Busy || !s.Connected || !state_.ConnectionOnShow())
            return;
        // Saving all selects all the rows shown; a row the filter hides is neither selected nor saved.
        const int count = state_.StoredCount(s.ConnectionAccount);
        std::vector<bool> wanted(static_cast<std::size_t>(count) + 1, false);
        for (const int k : shown)
            if (k >= 1 && k <= count)
                wanted[static_cast<std::size_t>(k)] = true;
        for (int k = 1; k <= count; ++k) {
            MessageEntry& entry = *ConnectionEntry(k);
            const int mark = wanted[static_cast<std::size_t>(k)] ? 1 : 0;
            entry.SaveRequested = mark;
            entry.SelectMark = mark;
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
    runMode_ = SaveMode::SaveRun;
    runFetched_ = 0;
    runSaved_ = 0;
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
    ConnectionEntry(message)->SaveRequested = 0;
    Status(" Retrieving and saving message " + std::to_string(message));
    services_.Log.SessionLog(1, "Retrieving and saving message " + std::to_string(message));
    services_.View.SetMousePointer(Pointer::ArrowHourglass);
    dialogue_.FetchForSaving(message);
}

void MessageSaving::ContinueSaving() {
    Pop3Session& s = state_.Session;
    s.Display = DisplayMode::Message;
    ++runFetched_;
    lastSaveWritten_ = false;
    if (s.TempFileFailed) {
        // pelx.tmp could not take the message (the box said why): the others
        // would fare no better, so the run ends here.
        for (int k = 1; k <= state_.StoredCount(s.ConnectionAccount); ++k)
            ConnectionEntry(k)->SaveRequested = 0;
    } else {
        SaveRFC822File(runMode_);
    }
    const std::string number = std::to_string(s.TargetMessage);
    if (lastSaveWritten_) {
        ++runSaved_;
        Status(" Message " + number + " saved in " + lastSavedFile_);
        services_.Log.SessionLog(1, "Message " + number + " saved in " + lastSavedFile_);
    } else {
        Status(" Message " + number + " not saved");
        services_.Log.SessionLog(1, "Message " + number + " not saved");
    }
    s.SavingInProgress = false;
    const int count = runMode_ == SaveMode::SaveRun ? state_.StoredCount(s.ConnectionAccount) : 0;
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
    EndRun();
}

// The status line says what the run did: how many messages went where, or that none did.
void MessageSaving::EndRun() {
    dialogue_.ExchangeFinished();
    services_.View.SetMousePointer(Pointer::Default);
    if (runSaved_ == 0) {
        Status(" No message saved");
        return;
    }
    const std::string count = runSaved_ == runFetched_
                                  ? std::to_string(runSaved_)
                                  : std::to_string(runSaved_) + " of " + std::to_string(runFetched_);
    const AccountSettings& account = state_.ConnectionSettings();
    if (runMode_ == SaveMode::SaveRun && account.AutoFileNames == 1)
        Status(" " + count + " message(s) saved in directory " + account.SavingDirectory);
    else
        Status(" " + count + " message(s) saved in " + lastSavedFile_);
}

void MessageSaving::SaveFromDisplay() {
    SaveDisplayedMessage(SaveMode::DisplaySave);
}

void MessageSaving::SaveAsFromDisplay() {
    saveCancelled_ = false;
    int ask = 1;
    AskForFilename(ask);
    if (!saveCancelled_)
        SaveDisplayedMessage(SaveMode::DisplaySaveAs);
}

// A header or part display holds less than the message: saved as it stands it
// would make a broken mailbox entry (body lines taken for headers), so the whole
// message is fetched and saved, as a save run of that one message.
void MessageSaving::SaveDisplayedMessage(SaveMode mode) {
    Pop3Session& s = state_.Session;
    const MailList* list = s.Connected && s.ConnectionAccount > 0 ? &state_.ConnectionList() : nullptr;
    const int message =
        list != nullptr && s.DisplayedSlot >= list->FirstSlot ? s.DisplayedSlot - list->FirstSlot + 1 : 0;
    const bool ofThisSession = message >= 1 && state_.MessageSlot(s.ConnectionAccount, message) != 0;
    if (s.DisplayedSlot != 0 && s.WholeMessageSlot == s.DisplayedSlot) {
        s.TargetMessage = ofThisSession ? message : 0;
        s.Display = DisplayMode::Message;
        SaveRFC822File(mode);
        return;
    }
    if (!ofThisSession) {
        services_.Boxes.Show("Only part of this message was retrieved, and its session has ended: "
                             "connect again to display or save the whole message",
                             BoxIcon::Information);
        return;
    }
    if (s.Busy) {
        services_.Boxes.Show("Only part of this message was retrieved: save it again when the command "
                             "in progress has finished",
                             BoxIcon::Information);
        return;
    }
    runMode_ = mode;
    runFetched_ = 0;
    runSaved_ = 0;
    s.SavingInProgress = true;
    FetchForSaving(message);
}

} // namespace pelnor
