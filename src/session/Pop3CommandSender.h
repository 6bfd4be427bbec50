#pragma once
// SendPOP3Command: one POP3 command to the server, logged with the password
// masked and shown in the POP3 command box. The dialogue engine and connection
// control both send through it, so neither needs the other for that.

#include "session/DsSock.h"
#include "session/ProgramState.h"
#include "session/Services.h"

#include <string>

namespace pelnor {

class Pop3CommandSender {
public:
    Pop3CommandSender(ProgramState& state, Services& services, DsSock& sock)
        : state_(state), services_(services), sock_(sock) {}

    // Sends one command line (without CR LF); does nothing while not connected.
    void SendPOP3Command(const std::string& command);

private:
    ProgramState& state_;
    Services& services_;
    DsSock& sock_;
};

} // namespace pelnor
