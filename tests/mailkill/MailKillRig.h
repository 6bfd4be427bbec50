#pragma once
// A connected account with a prepared mail list, the recording doubles and a
// set of kill rules, for the evaluation tests.

#include "mailkill/MailKillEvaluation.h"
#include "session/HeaderRules.h"
#include "support/Doubles.h"
#include "support/SessionSteps.h"

#include <map>
#include <string>
#include <vector>

namespace pelnor::test {

struct MailKillRig : RecordingServices {
    ProgramState State;
    Pop3Session& Session = State.Session;
    KillRules Rules;
    SessionSteps Steps{State, services};

    // Account 1 "Alice" is connected, on show, and holds these messages (its slots
    // come after two of account 2); sizes and headers were retrieved.
    explicit MailKillRig(const std::vector<MessageEntry>& messages = {}) {
        State.Lists.resize(3);
        State.AccountOf(1).Name = "Alice";
        State.AccountOf(2).Name = "Bob";
        MailList& bob = State.ListOf(2);
        bob.FirstSlot = State.Store.Grow(2);
        bob.MessageCount = 2;
        MailList& alice = State.ListOf(1);
        alice.FirstSlot = State.Store.Grow(static_cast<int>(messages.size()));
        alice.MessageCount = static_cast<int>(messages.size());
        alice.HeadersRetrieved = alice.SizesRetrieved = true;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            State.Store.Slot(alice.FirstSlot + static_cast<int>(i)) = messages[i];
            Session.MailboxSize += messages[i].Size;
        }
        Steps.Connect(1);
        Session.ServerName = "pop.example";
        Session.KillReasons.assign(messages.size() + 1, "");
        State.DisplayedAccount = 1;
    }

    void Apply() { ApplyMailKill(State, services, Rules); }
    MessageEntry& Entry(int k) { return *State.EntryOf(1, k); }
    MailList& List() { return State.ListOf(1); }
    AccountSettings& Account() { return State.AccountOf(1); }

    // Message number -> reason, for every message marked for deletion.
    std::map<int, std::string> Killed() {
        std::map<int, std::string> killed;
        for (int k = 1; k <= List().MessageCount; ++k)
            if (Entry(k).DeletionMark == 1)
                killed[k] = Session.KillReasons.at(static_cast<std::size_t>(k));
        return killed;
    }
};

inline MessageEntry Mail(const std::string& from, const std::string& to, const std::string& subject,
                         std::int64_t size = 100) {
    MessageEntry entry;
    entry.From = from;
    entry.To = to;
    entry.Subject = subject;
    entry.Size = size;
    return entry;
}

// A message as the scan stores it from header values as received: raw bytes
// and decoded texts.
inline MessageEntry Received(const std::string& from, const std::string& to, const std::string& subject) {
    ParsedHeader parsed;
    parsed.From = from;
    parsed.To = to;
    parsed.Subject = subject;
    MessageEntry entry;
    StoreHeaderValues(entry, parsed);
    entry.Size = 100;
    return entry;
}

inline MessageEntry WithCc(MessageEntry entry, const std::string& cc) {
    entry.Cc = cc;
    return entry;
}

inline MessageEntry WithEnvelope(MessageEntry entry, const std::string& from, const std::string& to) {
    entry.EnvelopeFrom = from;
    entry.EnvelopeTo = to;
    return entry;
}

} // namespace pelnor::test
