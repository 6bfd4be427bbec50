#pragma once
// A POP3 server in the test's own process that follows a transcript, for
// running the whole program against it: "S: " lines reach the program from the
// event loop, as a socket's would, once every "C: " line before them has been
// sent, and each command the program sends must be the next "C: " line. A
// command the transcript does not list, or one that never came, fails the test.

#include "platform/SocketTransport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelnor::test {

class TranscriptTransport final : public SocketTransport {
public:
    explicit TranscriptTransport(std::vector<std::string> transcript);
    ~TranscriptTransport() override;
    TranscriptTransport(const TranscriptTransport&) = delete;
    TranscriptTransport& operator=(const TranscriptTransport&) = delete;

    // Every line of the transcript has been played.
    bool Finished() const { return next_ == transcript_.size(); }
    // Where the program connected: address and port of each connection.
    std::vector<std::pair<std::string, int>> Connections;

    void SetListener(SocketEvents* listener) override { listener_ = listener; }
    int Resolve(const std::string& hostName, std::string& dottedAddress) override;
    int StartConnect(const std::string& address, int port, SecureMode mode,
                     const std::string& serverName) override;
    void StartTls() override;
    SendResult Send(const std::string& text) override;
    bool HasRoomToSend() const override { return true; }
    void Close() override { open_ = false; }
    void Release() override {}
    bool IsOpen() const override { return open_; }
    std::string StackDescription() const override { return "Transcript transport"; }
    std::uint64_t WritesMade() const override { return writes_; }
    void WatchForReply(int) override {}

private:
    // Delivers the "S: " lines up to the next "C: " line, from the event loop.
    void PlayLater();
    void Play();

    std::vector<std::string> transcript_;
    std::size_t next_ = 0;
    SocketEvents* listener_ = nullptr;
    bool open_ = false;
    std::uint64_t writes_ = 0;
    // Tells a delivery still queued in the event loop that this transport is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace pelnor::test
