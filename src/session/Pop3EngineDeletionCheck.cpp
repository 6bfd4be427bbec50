// The header block of a message to be deleted, fetched again before any DELE
// and compared with the one the scan read. A server that answered out of turn,
// or sent a reply twice, shifted replies onto other numbers; a kill rule may
// then have marked an innocent message, and DELE would delete it.

#include "session/Pop3Engine.h"

namespace pelnor {

void Pop3Engine::OnCheckTOP(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        s.Parsed.Clear();
        s.Parsed.Block.Start(TopLinesOf(s.LastCommand));
        DataFollows();
        break;
    case ReplyPart::Data:
        s.Parsed.Block.Add(line);
        break;
    case ReplyPart::End: {
        const int k = s.CheckedMessage;
        const MessageEntry* entry = state_.EntryOf(s.ConnectionAccount, k);
        const bool same = entry && entry->HeaderBlock == s.Parsed.Block;
        hooks_.HeaderBlockChecked(same);
        if (same)
            return;
        // The session ends without QUIT, so the server deletes nothing.
        FailSession("Protocol Error: I said " + s.LastCommand +
                        " and the POP3 server responded with other headers than it gave for message " +
                        std::to_string(k) + " when the mailbox was read. Nothing has been deleted.",
                    Failure::HeadersChanged, AfterFailure::StopSequence);
        break;
    }
    }
}

} // namespace pelnor
