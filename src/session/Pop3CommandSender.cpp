#include "session/Pop3CommandSender.h"

#include "session/LineFields.h"
#include "session/SecretText.h"

namespace pelnor {

namespace {

// The command as logged and shown: the password, the access token and every
// response of a log-in exchange masked, never one star per character (the length
// is a secret too). AUTH keeps its mechanism's name.
std::string MaskedCommand(ReplyKind kind, const std::string& command) {
    if (UpperAscii(LeftText(command, 3)) == "PAS")
        return std::string("PASS ") + BlankedSecret;
    if (kind == ReplyKind::Auth || kind == ReplyKind::AuthAbandon) {
        if (UpperAscii(LeftText(command, 5)) != "AUTH ")
            return BlankedSecret; // a response on a line of its own
        const std::size_t response = command.find(' ', 5);
        if (response != std::string::npos)
            return command.substr(0, response + 1) + BlankedSecret;
    }
    return command;
}

} // namespace

std::string Pop3CommandSender::LogCommand(ReplyKind kind, const std::string& command) {
    const std::string shown = MaskedCommand(kind, command);
    services_.Log.SessionLog(3, "C: " + shown);
    services_.View.SetPopCommandCaption(" " + shown);
    return shown;
}

// The command whose reply comes next, as the reply handlers see it.
void Pop3CommandSender::BecomeAnswered(ReplyKind kind, const std::string& shown, std::uint64_t writesAfter) {
    Pop3Session& s = state_.Session;
    s.CommandTag = kind;
    // The masked form is kept, so the password never reaches a report or a log.
    s.LastCommand = shown;
    s.AwaitingStatus = true;
    s.ReplyAwaited = true;
    // Its reply cannot have come in before it went out.
    s.CommandWrites = writesAfter;
}

void Pop3CommandSender::SendPOP3Command(ReplyKind kind, const std::string& command) {
    Trapped(services_.Fatal, "frmMain", "SendPOP3Command", [&] {
        Pop3Session& s = state_.Session;
        if (!s.Connected)
            return;
        if (!s.CommandsAhead.empty()) {
            // Sent ahead already: its turn has come. Anything else would take the
            // replies of the commands ahead for its own.
            const SentCommand& oldest = s.CommandsAhead.front();
            if (oldest.Command != command || oldest.Kind != kind)
                throw RuntimeError(ErrorNumber::InternalError, "Command out of turn while pipelining: " +
                                                                   std::string(ReplyKindTag(kind)));
            TakeNextAhead();
            return;
        }
        s.CommandTag = kind;
        const std::string shown = LogCommand(kind, command);
        s.LastCommand = shown;
        services_.Events.DoEvents();
        // A line nobody asked for may have ended the session while events ran.
        if (!s.Connected)
            return;
        sock_.SendText(command + "\r\n");
        // The reply is awaited now, and cannot have come in before this write.
        s.ReplyAwaited = true;
        s.CommandWrites = sock_.WritesMade();
        sock_.WatchForReply(state_.Options.ReplyTimeout);
    });
}

bool Pop3CommandSender::WindowHasRoom() {
    const Pop3Session& s = state_.Session;
    const std::size_t out = s.CommandsAhead.size() + (s.ReplyAwaited ? 1 : 0);
    return s.Connected && s.Pipelining && out < PipelineWindow && sock_.HasRoomToSend();
}

// Unlike SendPOP3Command it does not let events run: the window is filled from
// the reply handlers, and the events run between two reads of the socket, which
// bring at most a window of replies; letting them run for every command would
// redraw the window once per message instead.
void Pop3CommandSender::SendAhead(ReplyKind kind, const std::string& command, int index) {
    Trapped(services_.Fatal, "frmMain", "SendPOP3Command", [&] {
        Pop3Session& s = state_.Session;
        if (!s.Connected)
            return;
        const std::string shown = LogCommand(kind, command);
        sock_.SendText(command + "\r\n");
        s.CommandsAhead.push_back({kind, command, shown, index, sock_.WritesMade()});
        // A send that had to wait for room let events run: every reply before it may have come in.
        if (!s.ReplyAwaited)
            TakeNextAhead();
        sock_.WatchForReply(state_.Options.ReplyTimeout);
    });
}

bool Pop3CommandSender::TakeNextAhead() {
    Pop3Session& s = state_.Session;
    if (s.CommandsAhead.empty())
        return false;
    const SentCommand next = s.CommandsAhead.front();
    s.CommandsAhead.pop_front();
    BecomeAnswered(next.Kind, next.Shown, next.WritesAfter);
    return true;
}

} // namespace pelnor
