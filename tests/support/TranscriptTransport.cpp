/*
 * Plays a scripted POP3 exchange to the program's socket listener. StartConnect schedules the
 * connect event and the first server lines on the event loop. Send checks each command against the
 * next "C: " line and schedules the lines that follow, and Play delivers every "S: " line up to
 * the next "C: " line. Each scheduled callback shares alive_, so one that runs after the transport
 * is gone does nothing.
 */
#include "support/TranscriptTransport.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace pelnor::test {

namespace {

bool IsServerLine(const std::string& step) {
    return step.rfind("S: ", 0) == 0;
}

} // namespace

TranscriptTransport::TranscriptTransport(std::vector<std::string> transcript)
    : transcript_(std::move(transcript)) {
    for (const std::string& step : transcript_)
        if (!IsServerLine(step) && step.rfind("C: ", 0) != 0)
            ADD_FAILURE() << "a transcript line starts with \"S: \" or \"C: \": " << step;
}

// alive_ turns false first, so deliveries still queued in the event loop skip.
TranscriptTransport::~TranscriptTransport() {
    *alive_ = false;
    if (!Finished())
        ADD_FAILURE() << "the transcript stopped before: " << transcript_[next_];
}

// The host name passes through as the address, and the lookup always succeeds.
int TranscriptTransport::Resolve(const std::string& hostName, std::string& dottedAddress) {
    dottedAddress = hostName;
    return 0;
}

int TranscriptTransport::StartConnect(const std::string& address, int port, SecureMode mode,
                                      const std::string&) {
    EXPECT_EQ(SecureMode::None, mode) << "the transcript speaks in clear";
    Connections.emplace_back(address, port);
    open_ = true;
    // writes_ restarts per connection and goes along with each server line delivered.
    writes_ = 0;
    QTimer::singleShot(0, qApp, [this, alive = alive_] {
        if (*alive && open_ && listener_ != nullptr) {
            listener_->OnConnect();
            Play();
        }
    });
    return 0;
}

void TranscriptTransport::StartTls() {
    ADD_FAILURE() << "STLS is not in the transcript";
}

SendResult TranscriptTransport::Send(const std::string& text) {
    // Strips one trailing CR LF, so "USER a\r\n" must match "C: USER a".
    const std::string command = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0
                                    ? text.substr(0, text.size() - 2)
                                    : text;
    // An unexpected command does not advance next_, so the transcript still waits for its own next
    // line.
    if (Finished() || IsServerLine(transcript_[next_]))
        ADD_FAILURE() << "unexpected command: " << command
                      << (Finished() ? std::string(" (after the transcript's end)")
                                     : " (the server has yet to say: " + transcript_[next_] + ")");
    else
        EXPECT_EQ(transcript_[next_++].substr(3), command);
    ++writes_;
    PlayLater();
    return {};
}

void TranscriptTransport::PlayLater() {
    QTimer::singleShot(0, qApp, [this, alive = alive_] {
        if (*alive)
            Play();
    });
}

// Stops at a "C: " line, at the end, after Close, or when no listener is set.
void TranscriptTransport::Play() {
    while (open_ && listener_ != nullptr && !Finished() && IsServerLine(transcript_[next_]))
        listener_->OnReceive(transcript_[next_++].substr(3) + "\r\n", writes_);
}

} // namespace pelnor::test
