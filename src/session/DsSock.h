#pragma once
// The five socket routines everything above the transport uses. All of them
// are tolerant: they trap every failure of the transport themselves.

#include "failure/SocketCloser.h"
#include "logs/Logger.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/SocketTransport.h"
#include "session/MailboxRecords.h"

#include <cstdint>
#include <string>

namespace pelnor {

// What ConnectAndWait returns.
enum class ConnectResult {
    Connected = 0,
    TimedOut = 2, // no Connect event within the time, or an error while waiting
    Refused = 4,  // the socket refused to start connecting
};

bool IsDottedQuad(const std::string& text);

class DsSock : public SocketCloser {
public:
    DsSock(SocketTransport& socket, EventPump& events, Clock& clock, Pop3Session& session, Logger& log)
        : socket_(socket), events_(events), clock_(clock), session_(session), log_(log) {}

    int ResolveHost(const std::string& hostName, std::string& dottedAddress);
    // mode and serverName: how the connection is secured, and the name its certificate must carry.
    ConnectResult ConnectAndWait(int port, const std::string& address, int seconds,
                                 SecureMode mode = SecureMode::None, const std::string& serverName = {});
    // Turns the open connection into TLS (STLS); tolerant like the others.
    void StartTls();
    void SendText(const std::string& text);
    // Closes the connection; commands sent ahead on it will never be answered.
    void CloseSocket() override;
    // The socket's count of writes on this connection (0 when it cannot tell).
    std::uint64_t WritesMade();
    // Whether the socket takes a text now without a wait; false when it cannot tell.
    bool HasRoomToSend();
    // Asks for the ReplyTimeout event after this many seconds of silence; 0 or less: none.
    void WatchForReply(int seconds);

    // Longest sleep of one pass of a waiting loop: the loops wake at once for an
    // event, and these slices only bound how late a deadline is noticed.
    static constexpr int WaitSliceMs = 100;

private:
    SocketTransport& socket_;
    EventPump& events_;
    Clock& clock_;
    Pop3Session& session_;
    Logger& log_;
};

} // namespace pelnor
