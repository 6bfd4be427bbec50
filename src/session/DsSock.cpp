#include "session/DsSock.h"

#include "text/Text8Bit.h"

#include <exception>

namespace pelnor {
namespace {

// A part must read back as its own decimal value: no sign, no leading zero, 0 to 255.
bool IsOctet(const std::string& part) {
    if (part.empty() || part.size() > 3)
        return false;
    for (char c : part)
        if (c < '0' || c > '9')
            return false;
    if (part.size() > 1 && part[0] == '0')
        return false;
    return std::stoi(part) <= 255;
}

} // namespace

bool IsDottedQuad(const std::string& text) {
    std::string rest = TrimBlanks(text);
    for (int i = 0; i < 3; ++i) {
        const auto dot = rest.find('.');
        if (dot == std::string::npos || !IsOctet(rest.substr(0, dot)))
            return false;
        rest = rest.substr(dot + 1);
    }
    return IsOctet(rest);
}

int DsSock::ResolveHost(const std::string& hostName, std::string& dottedAddress) {
    if (IsDottedQuad(hostName)) {
        dottedAddress = hostName;
        return 0;
    }
    try {
        std::string found;
        const int error = socket_.Resolve(hostName, found);
        if (error != 0)
            return error;
        dottedAddress = found;
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

ConnectResult DsSock::ConnectAndWait(int port, const std::string& address, int seconds, SecureMode mode,
                                     const std::string& serverName) {
    try {
        socket_.Close();
        session_.ConnectSignalled = false;
        session_.ErrorSignalled = false;
        session_.Pipelining = false;
        session_.CommandsAhead.clear();
        session_.WaitRestarted = false;
        if (socket_.StartConnect(address, port, mode, serverName) != 0)
            return ConnectResult::Refused;
        auto deadline = clock_.Seconds() + seconds;
        for (;;) {
            events_.WaitForEvents(WaitSliceMs);
            // The time the user spent on a question about the certificate is not the server's.
            if (session_.WaitRestarted) {
                session_.WaitRestarted = false;
                deadline = clock_.Seconds() + seconds;
            }
            // A Connect event handled in the pass that reaches the deadline still counts:
            // the connection exists, and refusing it would leave it open and unused.
            if (session_.ConnectSignalled)
                return ConnectResult::Connected;
            // A refused or failed connection ends the wait at once; after the time
            // limit the attempt is aborted, so a late connect cannot revive it.
            if (session_.ErrorSignalled || clock_.Seconds() >= deadline) {
                socket_.Close();
                return ConnectResult::TimedOut;
            }
        }
    } catch (const std::exception&) {
        try {
            socket_.Close();
        } catch (const std::exception&) {
        }
        return ConnectResult::TimedOut;
    }
}

void DsSock::StartTls() {
    try {
        socket_.StartTls();
    } catch (const std::exception&) {
        // The handshake then never ends; the reply time limit ends the session.
    }
}

void DsSock::SendText(const std::string& text) {
    try {
        session_.ReadyToSend = false;
        const SendResult result = socket_.Send(text);
        if (result.ErrorNumber == SocketWouldBlock) {
            // The wait ends when the transport has room again, or when the connection is gone.
            while (!session_.ReadyToSend && socket_.IsOpen())
                events_.WaitForEvents(WaitSliceMs);
            if (session_.ReadyToSend)
                socket_.Send(text);
        } else if (result.ErrorNumber != 0) {
            log_.SessionLog(1, "SendData Error: " + result.ErrorDescription);
        }
    } catch (const std::exception&) {
        // Tolerant by design: the dialogue then waits for the user, the server or the time limit.
    }
}

std::uint64_t DsSock::WritesMade() {
    try {
        return socket_.WritesMade();
    } catch (const std::exception&) {
        return 0;
    }
}

bool DsSock::HasRoomToSend() {
    try {
        return socket_.HasRoomToSend();
    } catch (const std::exception&) {
        return false;
    }
}

void DsSock::WatchForReply(int seconds) {
    try {
        socket_.WatchForReply(seconds > 0 ? seconds : 0);
    } catch (const std::exception&) {
    }
}

void DsSock::CloseSocket() {
    try {
        socket_.Close();
    } catch (const std::exception&) {
    }
    session_.ConnectSignalled = false;
    session_.Pipelining = false;
    session_.CommandsAhead.clear();
    try {
        socket_.Release();
    } catch (const std::exception&) {
    }
}

} // namespace pelnor
