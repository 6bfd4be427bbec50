// Pipelining: CAPA after the log-in, and the initial scan's commands sent ahead.
// The commands and their order are those of the lock-step scan; only when they
// go out differs. Each reply is still handled when its turn comes, by the
// handler that lock-step would run, and the handler's own "send" of the next
// command finds it already out (Pop3CommandSender).

#include "session/LineFields.h"
#include "session/Pop3Engine.h"

namespace pelnor {

void Pop3Engine::SendStatOrCapa() {
    if (state_.ConnectionSettings().SupportsPipelining)
        SendPOP3Command(ReplyKind::Capa, "CAPA");
    else
        SendPOP3Command(ReplyKind::Stat, "STAT");
}

// RFC 2449: a multi-line list of capabilities, one per line, its name first.
void Pop3Engine::OnCAP(ReplyPart part, const std::string& line) {
    Pop3Session& s = state_.Session;
    switch (part) {
    case ReplyPart::Status:
        DataFollows();
        break;
    case ReplyPart::Data:
        if (UpperAscii(SpaceField(TrimBlanks(line), 1)) == "PIPELINING")
            s.Pipelining = true;
        break;
    case ReplyPart::End:
        s.AwaitingStatus = true; // STAT's reply is a status line
        SendPOP3Command(ReplyKind::Stat, "STAT");
        break;
    }
}

void Pop3Engine::CapaRefused() {
    state_.Session.Pipelining = false;
    SendPOP3Command(ReplyKind::Stat, "STAT");
}

std::optional<Pop3Engine::PlannedCommand> Pop3Engine::ScanCommandAfter(ReplyKind kind, int k) {
    const AccountSettings& account = state_.ConnectionSettings();
    if (kind == ReplyKind::ScanTop && state_.Session.EnvelopesWanted && RetrieveOn(account.RetrieveEnvelopes))
        return PlannedCommand{ReplyKind::ScanEnvelope, Pop3Dialogue::EnvCommand(k), k};
    if (kind != ReplyKind::ScanTop && kind != ReplyKind::ScanEnvelope)
        return std::nullopt;
    const int next = NextToRead(k);
    if (next <= state_.ConnectionList().MessageCount) {
        if (RetrieveOn(account.RetrieveHeaders))
            return PlannedCommand{ReplyKind::ScanTop, dialogue_.TopCommand(next), next};
        return PlannedCommand{ReplyKind::ScanEnvelope, Pop3Dialogue::EnvCommand(next), next};
    }
    if (RetrieveOn(account.RetrieveSizes))
        return PlannedCommand{ReplyKind::List, "LIST", 0};
    return std::nullopt;
}

// Keeps the window of the initial scan full: after the newest command out (the
// newest sent ahead, or else the one being answered) comes the one lock-step
// would send next.
void Pop3Engine::FillScanWindow() {
    Pop3Session& s = state_.Session;
    while (s.InitialScan && s.ReplyAwaited && dialogue_.WindowHasRoom()) {
        std::optional<PlannedCommand> next;
        if (s.CommandsAhead.empty())
            next = ScanCommandAfter(s.CommandTag, s.ScanIndex);
        else
            next = ScanCommandAfter(s.CommandsAhead.back().Kind, s.CommandsAhead.back().Index);
        if (!next)
            return;
        dialogue_.SendAhead(next->Kind, next->Command, next->Index);
    }
}

} // namespace pelnor
