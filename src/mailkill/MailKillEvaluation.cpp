// The course of one evaluation: reset, passes, the marking of killed messages
// and the closing announcements.
#include "mailkill/MailKillEvaluation.h"

#include "mailkill/MailKillRun.h"
#include "session/AccountStatus.h"
#include "session/DisplaySymbols.h"
#include "session/Pop3Dialogue.h"

namespace pelnor {

void ApplyMailKill(ProgramState& state, Services& services, const KillRules& rules) {
    Trapped(services.Fatal, "frmMain", "ApplyMailKill", [&] {
        if (state.Session.Busy || state.Session.ConnectionAccount == 0)
            return;
        ExchangeHold hold(state.Session); // Busy for the evaluation
        mailkill_detail::MailKillRun(state, services, rules).Run();
    });
}

namespace mailkill_detail {

MailKillRun::MailKillRun(ProgramState& state, Services& services, const KillRules& rules)
    : state_(state), services_(services), session_(state.Session), rules_(rules),
      account_(state.Session.ConnectionAccount), wasConnected_(state.Session.Connected) {}

void MailKillRun::Run() {
    Reset();
    for (const Pass& pass : Passes())
        if (!RunPass(pass))
            return;
    Finish();
}

void MailKillRun::Reset() {
    // Marks set by hand go too: each run starts from a clean list.
    for (int k = 1; k <= MessageCount(); ++k) {
        MessageEntry& entry = Entry(k);
        entry.DeletionState = Deletion::None;
        entry.DeletionMark = 0;
        // A background check judges only the messages it found new: the others were
        // never read, and an empty header must not fall to "kill all not accepted".
        if (session_.Check.Active && !session_.Check.IsNew(k))
            entry.DeletionState = Deletion::Accepted;
        RefreshIfShown(k);
    }
    session_.MarkedCount = 0;
    session_.MatchFound = false;
}

bool MailKillRun::RunPass(const Pass& pass) {
    if (!pass.Runs)
        return true;
    SetAccountStatus(state_, services_.View, pass.Announcement);
    services_.Log.SessionLog(1, pass.Announcement.substr(1));
    if (!pass.Visits)
        return true;
    for (int k = 1; k <= MessageCount(); ++k) {
        if (Entry(k).DeletionState != Deletion::None)
            continue;
        services_.View.SetPopCommandCaption("  " + std::to_string(k));
        services_.Events.DoEvents();
        if (SessionEnded())
            return false;
        // The user may have marked the message while events ran.
        if (Entry(k).DeletionState != Deletion::None)
            continue;
        const std::optional<std::string> hit = pass.Check(Entry(k));
        if (!hit)
            continue;
        if (pass.Accepts)
            Entry(k).DeletionState = Deletion::Accepted;
        else
            Kill(k, *hit);
    }
    services_.View.SetPopCommandCaption("");
    return true;
}

void MailKillRun::Kill(int k, const std::string& reason) {
    MessageEntry& entry = Entry(k);
    entry.DeletionState = Deletion::ToBeDeleted;
    entry.DeletionMark = 1;
    session_.MatchFound = true;
    ++session_.MarkedCount;
    RefreshIfShown(k);
    services_.Log.SessionLog(1, "Message " + std::to_string(k) + " marked to be deleted");
    const auto index = static_cast<std::size_t>(k);
    if (session_.KillReasons.size() <= index)
        session_.KillReasons.resize(index + 1);
    session_.KillReasons[index] = reason;
}

void MailKillRun::Finish() {
    services_.View.SetPopCommandCaption("");
    services_.Events.DoEvents();
    if (SessionEnded())
        return;
    if (session_.MatchFound) {
        services_.Log.SessionLog(1, "Marking messages to be killed which match the mail kill criteria");
        for (int k = 1; k <= MessageCount(); ++k) {
            if (Entry(k).DeletionState != Deletion::ToBeDeleted)
                continue;
            Entry(k).DeletionMark = 1;
            RefreshIfShown(k);
            session_.DeletionsRequested = true;
        }
    } else {
        services_.Log.SessionLog(1, "There are no messages which match the mail kill criteria");
    }
    SetAccountStatus(state_, services_.View, MailboxSummary(state_));
}

bool MailKillRun::SessionEnded() const {
    return session_.ConnectionAccount != account_ || (wasConnected_ && !session_.Connected);
}

int MailKillRun::MessageCount() const {
    return state_.ListOf(account_).MessageCount;
}

MessageEntry& MailKillRun::Entry(int k) {
    MessageEntry* entry = state_.EntryOf(account_, k);
    if (entry == nullptr)
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                           ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange));
    return *entry;
}

void MailKillRun::RefreshIfShown(int k) {
    // Checked each time: the user may change tabs while events run.
    if (state_.ConnectionOnShow())
        DisplaySymbols(state_, services_, k);
}

} // namespace mailkill_detail

} // namespace pelnor
