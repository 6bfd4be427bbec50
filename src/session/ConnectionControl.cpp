/*
 * Shared helpers of ConnectionControl. The constructor binds the program state, its current
 * session, the services, the socket, the windows and the collaborators. Several events only set a
 * session flag or pass the call on to a collaborator. The read helpers work over the connection
 * account's messages, and an account of 0 or less makes both counts read 0.
 */
#include "session/ConnectionControl.h"

#include "session/AccountStatus.h"
#include "session/DisplaySymbols.h"

namespace pelnor {

// session_ is bound once to state.Session, so every later use reads and writes that same session
// object.
ConnectionControl::ConnectionControl(ProgramState& state, Services& services, DsSock& sock,
                                     ConnectionWindows windows, ConnectionCollaborators collaborators)
    : state_(state), session_(state.Session), services_(services), sock_(sock), windows_(windows),
      calls_(collaborators) {}

void ConnectionControl::ReadyToSend() {
    session_.ReadyToSend = true;
}

void ConnectionControl::ContinueSaving() {
    calls_.Saving.ContinueSaving();
}

void ConnectionControl::dsSocket_Error() {
    session_.ErrorSignalled = true;
}

void ConnectionControl::GoOnAfterFailedSession() {
    calls_.Sequence.NextAutoConnection();
}

int ConnectionControl::MessageCount() {
    // This is the count from the connection list; StoredMessages gives only what the scan has
    // stored so far, and is the bound for loops over entries.
    return session_.ConnectionAccount > 0 ? state_.ConnectionList().MessageCount : 0;
}

int ConnectionControl::StoredMessages() {
    return session_.ConnectionAccount > 0 ? state_.StoredCount(session_.ConnectionAccount) : 0;
}

MessageEntry& ConnectionControl::Entry(int k) {
    // A missing entry becomes an exception, so callers can loop k from 1 to StoredMessages and
    // work on a reference without checking for null.
    MessageEntry* entry = state_.EntryOf(session_.ConnectionAccount, k);
    if (entry == nullptr)
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                           ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange));
    return *entry;
}

void ConnectionControl::RedrawIfShown(int k) {
    if (state_.ConnectionOnShow())
        DisplaySymbols(state_, services_, k);
}

// k indexes KillReasons directly, and any k outside its size is ignored rather than failing.
void ConnectionControl::ClearKillReason(int k) {
    // The reasons exist only once STAT has reported messages.
    if (k >= 0 && k < static_cast<int>(session_.KillReasons.size()))
        session_.KillReasons[static_cast<std::size_t>(k)].clear();
}

void ConnectionControl::Status(const std::string& text) {
    SetAccountStatus(state_, services_.View, text);
}

std::string ConnectionControl::CountText(const std::string& prefix) {
    const int n = MessageCount();
    // For example, n = 3 with prefix " Disconnected.  " gives " Disconnected.  There were 3
    // messages for user " followed by the user name.
    if (n == 0)
        return prefix + "There were no messages for user " + session_.UserName;
    if (n == 1)
        return prefix + "There was 1 message for user " + session_.UserName;
    return prefix + "There were " + std::to_string(n) + " messages for user " + session_.UserName;
}

void ConnectionControl::ShowSessionEnded() {
    const bool empty = MessageCount() == 0;
    // The tab picture needs an account, but the command and menu status is set in every case.
    if (session_.ConnectionAccount != 0)
        services_.View.SetTabPicture(session_.ConnectionAccount,
                                     empty ? TabPicture::EndedEmpty : TabPicture::EndedWithMail);
    services_.View.SetCommandAndMenuStatus(empty ? CommandStatus::DisconnectedEmpty
                                                 : CommandStatus::DisconnectedWithMail);
}

} // namespace pelnor
