/*
 * Runs turns of unattended checks. CheckAccounts queues the in-use accounts that take part, and
 * StartNext starts one at a time. StartCheck loads the account's seen-messages file into the
 * session's BackgroundCheck and connects in AutoMode. Every session's end arrives at
 * NextAutoConnection, which hands any session that is not a check to the command-line run. For a
 * check, FinishCheck rewrites the seen-messages file and reports, then the next queued account
 * starts or the actions kept by RunAfterCheck run.
 */
#include "watch/BackgroundChecks.h"

#include "watch/SeenMessages.h"

#include <utility>

namespace pelnor {

BackgroundChecks::BackgroundChecks(ProgramState& state, Services& services, ConnectionCommands& commands,
                                   AutoSequence& commandLineRun, NewMailView& view)
    : state_(state), services_(services), commands_(commands), commandLineRun_(commandLineRun), view_(view) {}

bool BackgroundChecks::CheckAccounts() {
    return Trapped(services_.Fatal, "frmMain", "CheckAccounts", [&] {
        // A turn already under way, or a busy program, skips this turn; MayStart logs its reason.
        if (Running() || !MayStart())
            return false;
        // Tabs start at 1 and stop before Lists.size(), so each tab queued has a list.
        for (int tab = 1; tab <= MaxAccounts && static_cast<std::size_t>(tab) < state_.Lists.size(); ++tab) {
            const AccountSettings& account = state_.AccountOf(tab);
            if (account.InUse() && account.IncludeInChecks)
                queue_.push_back(tab);
        }
        StartNext();
        // True even when no account takes part: the turn was not skipped, only empty.
        return true;
    });
}

bool BackgroundChecks::MayStart() {
    const Pop3Session& session = state_.Session;
    std::string why;
    if (session.Connected || session.Busy)
        why = "a session is running";
    else if (session.SigningIn)
        why = "a sign-in is under way";
    else if (session.AutoMode)
        why = "a command-line run is under way";
    else if (view_.DialogOpen())
        why = "a dialog is open";
    if (why.empty())
        return true;
    services_.Log.SessionLog(1, "Background check skipped: " + why);
    return false;
}

void BackgroundChecks::StartNext() {
    while (!queue_.empty()) {
        const int tab = queue_.front();
        queue_.pop_front();
        // The conditions are checked again before each check, since a turn spans several sessions;
        // once they fail, the rest of the turn is dropped until the next turn.
        if (!MayStart()) {
            queue_.clear();
            return;
        }
        StartCheck(tab);
        // A check that could not even connect has ended already and started the next.
        return;
    }
}

void BackgroundChecks::StartCheck(int tab) {
    Pop3Session& session = state_.Session;
    const AccountSettings& account = state_.AccountOf(tab);
    const SeenMessages seen =
        ReadSeenMessages(state_.PathInProgramFolder(SeenMessagesFileName(account.Name)), services_.Log);
    BackgroundCheck& check = session.Check;
    // Reset first so no UIDs, counts or flags of an earlier check carry into this one.
    check = BackgroundCheck{};
    check.Active = true;
    check.Account = tab;
    check.ApplyKillRules = account.KillDuringChecks;
    check.DeleteKilled = account.KillDuringChecks && account.DeleteKilledDuringChecks;
    check.SeenUids = seen.Uids;
    check.LastCount = seen.Count;
    const MailList& list = state_.ListOf(tab);
    check.PreviousFirstSlot = list.FirstSlot;
    check.PreviousCount = state_.StoredCount(tab);
    session.AutoMode = true; // nobody is asked anything
    services_.Log.SessionLog(1, "Background check of Account '" + account.Name + "'");
    // Active and AutoMode must be set before connecting: the session's end reaches
    // NextAutoConnection, which routes by Check.Active.
    commands_.mnuConnect_Click();
}

bool BackgroundChecks::RunAfterCheck(std::function<void()> action) {
    if (!Running())
        return false;
    queue_.clear();
    waiting_.push_back(std::move(action));
    return true;
}

void BackgroundChecks::NextAutoConnection() {
    Trapped(services_.Fatal, "frmMain", "NextAutoConnection", [&] {
        if (!state_.Session.Check.Active) {
            commandLineRun_.NextAutoConnection();
            return;
        }
        FinishCheck();
        if (waiting_.empty()) {
            StartNext();
            return;
        }
        // RunAfterCheck emptied the turn's queue.
        const std::vector<std::function<void()>> actions = std::move(waiting_);
        waiting_.clear();
        for (const auto& action : actions)
            action();
    });
}

void BackgroundChecks::FinishCheck() {
    Pop3Session& session = state_.Session;
    const BackgroundCheck check = session.Check;
    // The check is cleared and AutoMode lifted before reporting, so whatever runs from CheckEnded
    // onward sees no check running.
    session.Check = BackgroundCheck{};
    session.AutoMode = false;

    const AccountSettings& account = state_.AccountOf(check.Account);
    CheckReport report;
    report.Account = check.Account;
    report.AccountName = account.Name;
    report.Completed = check.Completed;
    report.Killed = check.Killed;
    report.KilledDeleted = check.DeleteKilled;
    // An incomplete check reports zero counts and leaves the seen-messages file as it was.
    if (!check.Completed) {
        services_.Log.SessionLog(1, "Background check of Account '" + account.Name + "' did not complete");
        view_.CheckEnded(report);
        return;
    }

    // What the server still holds: the messages it listed, but for those deleted now.
    SeenMessages seen;
    const int count = state_.ListOf(check.Account).MessageCount;
    seen.Count = 0;
    for (int k = 1; k <= count; ++k) {
        const MessageEntry* entry = state_.EntryOf(check.Account, k);
        // Only a message marked 1 whose DELE was sent counts as gone. For example, with 5 listed
        // and message 2 deleted, Total is 4 and message 2's UID is left out of the file.
        const bool deleted =
            entry != nullptr && entry->DeletionMark == 1 && entry->DeletionState == Deletion::DeleSent;
        if (deleted)
            continue;
        ++seen.Count;
        const auto index = static_cast<std::size_t>(k);
        // UIDs are indexed by message number; a missing or empty one is not recorded, though the
        // message still counts.
        if (check.UidsListed && index < check.Uids.size() && !check.Uids[index].empty())
            seen.Uids.insert(check.Uids[index]);
        if (check.IsNew(k)) {
            ++report.New;
            // A new message without an entry counts toward New but adds no note.
            if (entry != nullptr)
                report.NewMessages.push_back({entry->ShownFrom(), entry->ShownSubject()});
        }
    }
    report.Total = seen.Count;
    const std::string path = state_.PathInProgramFolder(SeenMessagesFileName(account.Name));
    try {
        WriteSeenMessages(path, seen);
    } catch (const std::exception& error) {
        // The next check then finds these messages new again; nothing is lost.
        services_.Log.SessionLog(1, "The seen messages file '" + path +
                                        "' could not be written: " + error.what());
    }
    services_.Log.SessionLog(
        1, "Background check of Account '" + account.Name + "': " + std::to_string(report.New) + " new of " +
               std::to_string(report.Total) + ", " + std::to_string(report.Killed) + " killed");
    view_.CheckEnded(report);
}

} // namespace pelnor
