// A background check: after STAT the server's unique ids (UIDL, RFC 1939) tell
// which messages were not seen at the last check, and only their headers are
// read (and those of messages the list cannot show, as after the user's own
// session, which lists no ids). A server without UIDL answers with an error, which is no failure: a
// message count above the last one then says how many are new.

#include "session/LineFields.h"
#include "session/Pop3Engine.h"

#include <stdexcept>

namespace pelnor {

namespace {

// RFC 1939: one to 70 characters from 0x21 to 0x7E.
bool IsUniqueId(const std::string& id) {
    if (id.empty() || id.size() > 70)
        return false;
    for (const char c : id)
        if (c < 0x21 || c > 0x7E)
            return false;
    return true;
}

} // namespace

void Pop3Engine::OnUID(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.Check.UidsListed = true;
        DataFollows();
        break;
    case ReplyPart::Data: {
        // A line that names no message of this mailbox, or no usable id, leaves
        // that message without an id: it is read as new, which loses nothing.
        int k = 0;
        try {
            k = LeadingCount(SpaceField(line, 1));
        } catch (const std::overflow_error&) {
            return;
        }
        const std::string id = SpaceField(line, 2);
        if (k >= 1 && static_cast<std::size_t>(k) < s.Check.Uids.size() && IsUniqueId(id))
            s.Check.Uids[static_cast<std::size_t>(k)] = id;
        break;
    }
    case ReplyPart::End:
        MarkNewMessages();
        BeginScan(state_.ConnectionList().MessageCount, s.MailboxSize);
        break;
    }
}

void Pop3Engine::UidlRefused() {
    Pop3Session& s = state_.Session;
    s.ReplyAwaited = false;
    s.Check.UidsListed = false;
    Log(1, "The server has no UIDL: new mail is told by the message count");
    MarkNewMessages();
    BeginScan(state_.ConnectionList().MessageCount, s.MailboxSize);
}

void Pop3Engine::MarkNewMessages() {
    BackgroundCheck& check = state_.Session.Check;
    const int count = state_.ConnectionList().MessageCount;
    check.New.assign(static_cast<std::size_t>(count) + 1, 0);
    check.PreviousByUid.clear();
    for (int i = 1; i <= check.PreviousCount; ++i)
        if (const MessageEntry* old = state_.Store.Find(check.PreviousFirstSlot + i - 1);
            old && !old->Uid.empty())
            check.PreviousByUid.emplace(old->Uid, i);
    for (int k = 1; k <= count; ++k) {
        const auto index = static_cast<std::size_t>(k);
        bool isNew = k > check.LastCount; // LastCount -1: no check before, all are new
        if (check.UidsListed) {
            const std::string& id = check.Uids[index];
            isNew = id.empty() || check.SeenUids.count(id) == 0;
        }
        check.New[index] = isNew ? 1 : 0;
    }
    check.Read = check.New;
    for (int k = 1; k <= count; ++k)
        if (PreviousEntry(k) == nullptr)
            check.Read[static_cast<std::size_t>(k)] = 1;
}

int Pop3Engine::NextToRead(int k) const {
    const Pop3Session& s = state_.Session;
    if (!s.Check.Active)
        return k + 1;
    const int count = state_.ListOf(s.ConnectionAccount).MessageCount;
    int next = k + 1;
    while (next <= count && !s.Check.Reads(next))
        ++next;
    return next;
}

// The same message in the list before this check: by its id, or without ids by its number.
const MessageEntry* Pop3Engine::PreviousEntry(int k) const {
    const BackgroundCheck& check = state_.Session.Check;
    int position = 0;
    if (check.UidsListed) {
        const auto found = check.PreviousByUid.find(check.Uids[static_cast<std::size_t>(k)]);
        if (found != check.PreviousByUid.end())
            position = found->second;
    } else if (k <= check.PreviousCount) {
        position = k;
    }
    return position == 0 ? nullptr : state_.Store.Find(check.PreviousFirstSlot + position - 1);
}

void Pop3Engine::StoreUnreadMessage(int k) {
    MessageEntry* entry = state_.MakeEntry(state_.Session.ConnectionAccount, k);
    if (!entry)
        return;
    entry->DeletionMark = 0;
    entry->Symbol = Picture::ListedOnly;
    entry->HeaderBlock = {};
    // Read at an earlier check: what was read then is shown again, as it was.
    if (const MessageEntry* old = PreviousEntry(k)) {
        *entry = *old;
        entry->DeletionMark = 0;
        entry->DeletionState = Deletion::None;
        entry->SelectMark = 0;
    }
    entry->Uid = state_.Session.Check.Uids.size() > static_cast<std::size_t>(k)
                     ? state_.Session.Check.Uids[static_cast<std::size_t>(k)]
                     : std::string();
    entry->NewInCheck = false;
    if (!state_.ConnectionOnShow())
        return;
    MakeGridRow(k, *entry);
    WriteHeaderColumns(k, *entry);
    WriteEnvelopeColumns(k, *entry);
}

} // namespace pelnor
