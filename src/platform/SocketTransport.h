#pragma once
// The socket as the session sees it: a connection that delivers one received
// line per Receive event and raises Connect, ready-to-send and Close events.

#include <string>

namespace pelnor {

// Error number of a send refused for lack of room; the transport raises
// ready-to-send when it can take data again.
constexpr int SocketWouldBlock = 21035;

class SocketEvents {
public:
    virtual ~SocketEvents() = default;
    virtual void OnConnect() = 0;
    // One line, still ending with LF (and CR before it when the peer sent CR LF).
    virtual void OnReceive(const std::string& line) = 0;
    virtual void OnReadyToSend() = 0;
    virtual void OnClose() = 0;
};

struct SendResult {
    int ErrorNumber = 0; // 0 sent; SocketWouldBlock; anything else failed
    std::string ErrorDescription;
};

class SocketTransport {
public:
    virtual ~SocketTransport() = default;
    virtual void SetListener(SocketEvents* listener) = 0;
    // Resolves a host name to a dotted IPv4 address; 0 on success, else an error number.
    virtual int Resolve(const std::string& hostName, std::string& dottedAddress) = 0;
    // Starts connecting; the Connect event follows. 0 when started, else an error number.
    virtual int StartConnect(const std::string& address, int port) = 0;
    virtual SendResult Send(const std::string& text) = 0;
    // Drops the connection (if any). No Close event is raised for a close we asked for.
    virtual void Close() = 0;
    virtual void Release() = 0;
    // False once the connection is gone; ends waits that could otherwise never end.
    virtual bool IsOpen() const = 0;
    virtual std::string StackDescription() const = 0;
};

} // namespace pelnor
