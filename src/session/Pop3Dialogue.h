#pragma once
// The operations that start an exchange with the server, for connection control,
// the retrieval and display commands, saving and the kill rules. Only here and in
// the engine (Pop3Engine) are the dialogue's fields of Pop3Session written and
// POP3 command lines built; callers say what they want and the replies are the
// engine's. The order of a session is documented in Pop3Engine.h.

#include "session/DsSock.h"
#include "session/Pop3CommandSender.h"
#include "session/ProgramState.h"
#include "session/ReplyKind.h"
#include "session/Services.h"

#include <string>

namespace pelnor {

class Pop3Dialogue {
public:
    Pop3Dialogue(ProgramState& state, Services& services, DsSock& sock)
        : state_(state), session_(state.Session), sender_(state, services, sock) {}

    // At start-up the first line received is taken as a status line.
    static void AtStartUp(Pop3Session& session) { session.AwaitingStatus = true; }

    // Busy: an exchange runs, and the user's commands that would start another wait.
    void BeginExchange() { session_.Busy = true; }
    void EndExchange() { session_.Busy = false; }
    // The end of a pass or a saving run: no reply is expected, nothing runs.
    void ExchangeFinished();

    // Connecting: the server's greeting is the reply awaited, before any write.
    void AwaitGreeting();
    // The connection was not made: nothing is awaited.
    void GreetingNotCome();
    // The socket's Connect event.
    void Opened() { session_.Connected = true; }
    // The connection is gone (QUIT answered, or the user forced it).
    void Closed();
    // The server hung up or stopped answering: nothing sent will be answered.
    void Lost();

    // Later passes of the Online menu, from message 1 (sizes: the whole list at once).
    void StartHeaderPass();
    void StartEnvelopePass();
    void StartSizePass();
    // One message for the display window (TargetMessage, Display) or for saving.
    void FetchForDisplay(int k, DisplayMode mode);
    void FetchForSaving(int k);

    // Ending a session: the header block of message k fetched again before deleting,
    // DELE k (sent ahead while pipelining and a reply is still awaited), RSET, QUIT.
    void CheckHeaderBlock(int k, int topLines);
    void Delete(int k);
    void Reset();
    void Quit();

    // The engine's own sends, and the window of commands sent ahead while pipelining.
    void SendPOP3Command(ReplyKind kind, const std::string& command) {
        sender_.SendPOP3Command(kind, command);
    }
    bool WindowHasRoom() { return sender_.WindowHasRoom(); }
    void SendAhead(ReplyKind kind, const std::string& command, int index) {
        sender_.SendAhead(kind, command, index);
    }
    bool TakeNextAhead() { return sender_.TakeNextAhead(); }

    // The TOP command that fetches message k's header block: no body line when
    // the server can give none (SupportsTop0), else one.
    std::string TopCommand(int k) const;
    static std::string EnvCommand(int k);

private:
    ProgramState& state_;
    Pop3Session& session_;
    Pop3CommandSender sender_;
};

// Holds the dialogue busy for a run of the kill rules and gives back what it found.
class ExchangeHold {
public:
    explicit ExchangeHold(Pop3Session& session) : session_(session), saved_(session.Busy) {
        session_.Busy = true;
    }
    ~ExchangeHold() { session_.Busy = saved_; }
    ExchangeHold(const ExchangeHold&) = delete;
    ExchangeHold& operator=(const ExchangeHold&) = delete;

private:
    Pop3Session& session_;
    bool saved_;
};

} // namespace pelnor
