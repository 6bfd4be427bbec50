#pragma once
// SendPOP3Command: one POP3 command to the server, logged with the password
// masked and shown in the POP3 command box. The dialogue engine and connection
// control both send through it, so neither needs the other for that.
//
// While pipelining, commands may also go out ahead of their turn (SendAhead).
// Replies come in the order of the commands, so the oldest command sent ahead
// becomes the one being answered when the reply before it has ended: either
// when a handler "sends" that very command, as it would in lock-step, or by
// TakeNextAhead.

#include "session/DsSock.h"
#include "session/ProgramState.h"
#include "session/Services.h"

#include <cstddef>
#include <string>

namespace pelnor {

class Pop3CommandSender {
public:
    // Commands out at once while pipelining: the one being answered and those ahead of it.
    static constexpr std::size_t PipelineWindow = 50;

    Pop3CommandSender(ProgramState& state, Services& services, DsSock& sock)
        : state_(state), services_(services), sock_(sock) {}

    // Sends one command line (without CR LF) whose reply is of the given kind;
    // does nothing while not connected. When commands were sent ahead, the command
    // must be the oldest of them: it is not sent again but becomes the one being answered.
    void SendPOP3Command(ReplyKind kind, const std::string& command);

    // Pipelining: whether one more command may go out ahead of its turn, and
    // sending it (logged and shown like any other). index: the message it names.
    bool WindowHasRoom();
    void SendAhead(ReplyKind kind, const std::string& command, int index);
    // The oldest command sent ahead becomes the one being answered; false when none is out.
    bool TakeNextAhead();

private:
    // Steps shared by every command sent: the masked form, logged and shown.
    std::string LogCommand(ReplyKind kind, const std::string& command);
    void BecomeAnswered(ReplyKind kind, const std::string& shown, std::uint64_t writesAfter);

    ProgramState& state_;
    Services& services_;
    DsSock& sock_;
};

} // namespace pelnor
