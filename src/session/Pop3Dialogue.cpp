/*
 * Builds POP3 command lines and sets the Pop3Session fields the reply handlers read, then sends
 * through the sender. The methods that start an exchange set AwaitingStatus, and most also set
 * Busy, before sending, so the first line back is read as the status line. AwaitGreeting,
 * GreetingNotCome, Closed and Lost only change state and send nothing. Delete is the only method
 * here that can send a command ahead while pipelining.
 */
#include "session/Pop3Dialogue.h"

namespace pelnor {

// For k = 5 this gives "TOP 5 0" with SupportsTop0, else "TOP 5 1".
std::string Pop3Dialogue::TopCommand(int k) const {
    const bool headersOnly = state_.ConnectionSettings().SupportsTop0;
    return "TOP " + std::to_string(k) + (headersOnly ? " 0" : " 1");
}

std::string Pop3Dialogue::EnvCommand(int k) {
    return "*ENV " + std::to_string(k);
}

// Clearing CommandTag leaves no handler for a line that still arrives.
void Pop3Dialogue::ExchangeFinished() {
    session_.AwaitingStatus = false;
    session_.CommandTag = ReplyKind::None;
    session_.Busy = false;
}

void Pop3Dialogue::AwaitGreeting() {
    session_.CommandTag = ReplyKind::Greeting;
    session_.AwaitingStatus = true;
    // The connection makes no write before the greeting.
    session_.ReplyAwaited = true;
    session_.CommandWrites = 0;
    session_.Busy = true;
}

void Pop3Dialogue::GreetingNotCome() {
    session_.CommandTag = ReplyKind::None;
    session_.AwaitingStatus = true;
    // AwaitingStatus stays set, so a later line is still read as a status line.
    session_.ReplyAwaited = false;
}

void Pop3Dialogue::Closed() {
    session_.Connected = false;
    session_.Quitting = false;
}

// Closed first, then the awaited reply and every command sent ahead are dropped, and pipelining
// ends.
void Pop3Dialogue::Lost() {
    Closed();
    session_.ReplyAwaited = false;
    session_.Pipelining = false;
    session_.CommandsAhead.clear();
}

// ScanIndex is set to 1 before the send, because the handler reads it when the reply to TOP 1
// comes.
void Pop3Dialogue::StartHeaderPass() {
    session_.ScanIndex = 1;
    session_.AwaitingStatus = true;
    session_.Busy = true;
    SendPOP3Command(ReplyKind::RescanTop, TopCommand(1));
}

void Pop3Dialogue::StartEnvelopePass() {
    session_.ScanIndex = 1;
    session_.AwaitingStatus = true;
    session_.Busy = true;
    SendPOP3Command(ReplyKind::RescanEnvelope, EnvCommand(1));
}

// Not Busy: the sizes come in one reply, and the grid stays usable meanwhile.
void Pop3Dialogue::StartSizePass() {
    session_.ScanIndex = 1;
    session_.AwaitingStatus = true;
    SendPOP3Command(ReplyKind::List, "LIST");
}

void Pop3Dialogue::FetchForDisplay(int k, DisplayMode mode) {
    session_.TargetMessage = k;
    session_.Display = mode;
    session_.AwaitingStatus = true;
    session_.Busy = true;
    const std::string number = std::to_string(k);
    switch (mode) {
    case DisplayMode::Headers:
        SendPOP3Command(ReplyKind::HeadersDisplay, TopCommand(k));
        break;
    case DisplayMode::Part:
        // For k = 4 with PartMessageLines = 20 this sends "TOP 4 20".
        SendPOP3Command(ReplyKind::PartDisplay,
                        "TOP " + number + " " + std::to_string(state_.Options.PartMessageLines));
        break;
    case DisplayMode::Message:
        SendPOP3Command(ReplyKind::Retrieve, "RETR " + number);
        break;
    }
}

void Pop3Dialogue::FetchForSaving(int k) {
    session_.TargetMessage = k;
    session_.AwaitingStatus = true;
    session_.Busy = true;
    SendPOP3Command(ReplyKind::Retrieve, "RETR " + std::to_string(k));
}

void Pop3Dialogue::CheckHeaderBlock(int k, int topLines) {
    // Not Busy: the reply handler uses CheckedMessage to know which header block came back.
    session_.CheckedMessage = k;
    session_.AwaitingStatus = true;
    SendPOP3Command(ReplyKind::CheckTop, "TOP " + std::to_string(k) + " " + std::to_string(topLines));
}

void Pop3Dialogue::Delete(int k) {
    const std::string command = "DELE " + std::to_string(k);
    // A DELE sent ahead leaves AwaitingStatus as it is; it becomes the answered command only when
    // its turn comes.
    if (session_.Pipelining && session_.ReplyAwaited) {
        sender_.SendAhead(ReplyKind::Dele, command, k);
        return;
    }
    session_.AwaitingStatus = true;
    SendPOP3Command(ReplyKind::Dele, command);
}

void Pop3Dialogue::Reset() {
    session_.AwaitingStatus = true;
    session_.Busy = true;
    SendPOP3Command(ReplyKind::Rset, "RSET");
}

void Pop3Dialogue::Quit() {
    // Quitting stays set until Closed or Lost clears it.
    session_.Quitting = true;
    session_.AwaitingStatus = true;
    SendPOP3Command(ReplyKind::Quit, "QUIT");
}

} // namespace pelnor
