#include "session/Pop3CommandSender.h"

#include "session/LineFields.h"

namespace pelnor {

void Pop3CommandSender::SendPOP3Command(const std::string& command) {
    Trapped(services_.Fatal, "frmMain", "SendPOP3Command", [&] {
        Pop3Session& s = state_.Session;
        if (!s.Connected)
            return;
        const std::string& tag = s.CommandTag;
        if (tag != "TPH" && tag != "TPP" && tag != "!TOP" && tag != "!ENV")
            s.CommandTag = LeftText(command, 3);

        std::string shown = command;
        if (UpperAscii(LeftText(command, 3)) == "PAS")
            shown = "PASS " + std::string(command.size() > 5 ? command.size() - 5 : 0, '*');
        // The masked form is kept, so the password never reaches a report or a log.
        s.LastCommand = shown;

        services_.Log.SessionLog(3, "C: " + shown);
        services_.View.SetPopCommandCaption(" " + shown);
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

} // namespace pelnor
