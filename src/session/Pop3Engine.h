#pragma once
// The POP3 dialogue, driven one received line at a time by the socket's Receive
// event. It is written here and in Pop3Dialogue alone: the other parts ask
// Pop3Dialogue for an exchange and never set the dialogue's fields or build a
// command line. The order of a session, each command named by the ReplyKind it
// awaits:
//   connect: Greeting (Pop3Dialogue::AwaitGreeting)
//   -> [Stls, then the handshake; an account that asks for STLS]
//   -> log-in: User -> Pass, or for OAuth2 (over TLS or STLS only):
//      SaslCapa -> Auth [-> the server's error challenge -> AuthAbandon]
//   -> [Capa; an account that opts in to pipelining]
//   -> Stat (0 messages: disconnect at once)
//   -> [Uidl; a background check, which then reads only the messages not seen before]
//   -> initial scan, for k = 1..n: ScanTop k and/or ScanEnvelope k, as the account's options ask
//   -> [List] -> finished, idle (ConnectionControl::MailboxRetrievalFinished)
//   -> disconnect: [CheckTop k for each message to delete -> Dele k ... | Rset when cancelled]
//   -> Quit.
// While idle, the user's commands start later passes (RescanTop, RescanEnvelope,
// List), display fetches (HeadersDisplay, PartDisplay, Retrieve) and saving
// fetches (Retrieve). Each exchange is lock-step: one command, then its reply,
// whose lines go to the handler of CommandTag's kind. CheckTop fetches again,
// before any DELE, the header block of each message to be deleted, always lock-step.
// An account may opt in to pipelining: after the log-in CAPA asks the server,
// and when it lists PIPELINING the initial scan's commands (and the DELEs) go
// out ahead, up to a window (Pop3CommandSender); their replies are still handled
// one by one, in order, by the same handlers, each when its turn comes.

#include "session/ConnectionCollaborators.h"
#include "session/DsSock.h"
#include "session/Pop3Dialogue.h"
#include "session/ProgramState.h"
#include "session/ReplyLog.h"
#include "session/Services.h"
#include "session/SessionHooks.h"
#include "session/TempMessageFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelnor {

// The status text of a session or connect attempt that could not be secured.
std::string SecureFailureStatus(const std::string& serverName);

class Pop3Engine : public PendingReply {
public:
    Pop3Engine(ProgramState& state, Services& services, DsSock& sock, Pop3Dialogue& dialogue,
               SessionHooks& hooks);

    // One received line, which may still end in CR and/or LF; writesBefore is the
    // socket's count of writes when its first byte came in (SocketEvents).
    void dsSocket_Receive(const std::string& line, std::uint64_t writesBefore);
    // A line too long to hold: the session ends as a protocol error.
    void dsSocket_LineTooLong(const std::string& start, std::size_t length);
    // STLS: the handshake is done and the certificate accepted; the log in goes on.
    void dsSocket_Secured();
    // A secure connection could not be made: before the Connect event (TLS from the
    // start) the Connect command ends the attempt; after it the session ends.
    void dsSocket_SecureFailed(const std::string& reason);
    // The session has ended: a reply cut short leaves no open or partial pelx.tmp.
    void EndPendingReply() override;
    // Sends one command line (without CR LF); logs it with the password masked.
    void SendPOP3Command(ReplyKind kind, const std::string& command) {
        dialogue_.SendPOP3Command(kind, command);
    }

    // Text shown when a message display is cut short, and the note after it.
    static constexpr std::size_t DisplayLimit = 50000;
    static constexpr const char* DisplayLimitNote =
        "\r\n..........\r\n\r\n[Display limited to the first 50K of the message]\r\n";

private:
    enum class ReplyPart { Status, Data, End }; // +OK line, data line, the end line "."
    using Handler = void (Pop3Engine::*)(ReplyPart, const std::string&);
    static Handler HandlerOf(ReplyKind kind);

    // Reception and error replies
    void Receive(std::string line, std::uint64_t writesBefore);
    void StatusLine(const std::string& line);
    void DataLine(const std::string& line);
    void ErrorReply(const std::string& line);
    // After a failed session a command-line run stops at this account, or goes on.
    enum class AfterFailure { StopSequence, GoOn };
    // The protocol error texts for a line (or the start of one) of the given length.
    void ProtocolError(const std::string& line, std::size_t length,
                       AfterFailure after = AfterFailure::StopSequence);
    void ProtocolError(const std::string& line) { ProtocolError(line, line.size()); }
    // HeadersChanged: a protocol error found by the check before deleting.
    enum class Failure { Protocol, LogIn, Secure, HeadersChanged };
    // text: the session log's; killText: the kill log's own, for a secure failure.
    void FailSession(const std::string& text, Failure kind, AfterFailure after,
                     const std::string& killText = {});
    void DataFollows() {
        state_.Session.AwaitingStatus = false;
        state_.Session.ReplyAwaited = true; // the rest of the reply
    }

    // One handler per tag. Log-in and STAT:
    void OnCON(ReplyPart part, const std::string& line);
    void OnSTL(ReplyPart part, const std::string& line); // Pop3EngineSecure.cpp
    void StartLogIn();
    void OnUSE(ReplyPart part, const std::string& line);
    void OnPAS(ReplyPart part, const std::string& line);
    void OnCAP(ReplyPart part, const std::string& line);
    // OAuth2 (Pop3EngineAuth.cpp)
    void StartOAuthLogIn();
    void OnSaslCAP(ReplyPart part, const std::string& line);
    void SendAuth();
    void OnAUT(ReplyPart part, const std::string& line);
    static bool IsSaslContinuation(const std::string& line);
    void SaslChallenge(const std::string& line);
    void AuthRefused(const std::string& line);
    void LoggedIn();
    void OnSTA(ReplyPart part, const std::string& line);
    // A background check (Pop3EngineCheck.cpp): UIDL after STAT, then the headers of new messages only.
    void OnUID(ReplyPart part, const std::string& line);
    void UidlRefused();
    void MarkNewMessages();
    // The message the scan reads after message k: the next one, or in a check the next new one.
    int NextToRead(int k) const;
    // Message k, not read in a check, stored and shown with what LIST will give.
    void StoreUnreadMessage(int k);
    const MessageEntry* PreviousEntry(int k) const;
    // Scan passes and LIST:
    void OnTOP(ReplyPart part, const std::string& line);       // "TOP" of the initial scan
    void OnRescanTOP(ReplyPart part, const std::string& line); // "!TOP"
    void OnENV(ReplyPart part, const std::string& line);       // "*EN" of the initial scan
    void OnRescanENV(ReplyPart part, const std::string& line); // "!ENV"
    void OnLIS(ReplyPart part, const std::string& line);
    // The header block fetched again before a deletion (Pop3EngineDeletionCheck.cpp):
    void OnCheckTOP(ReplyPart part, const std::string& line); // "?TOP"
    // Display and save replies:
    void OnTPH(ReplyPart part, const std::string& line);
    void OnTPP(ReplyPart part, const std::string& line);
    void OnRET(ReplyPart part, const std::string& line);
    // Ending replies, handed to connection control:
    void OnDEL(ReplyPart part, const std::string& line);
    void OnRSE(ReplyPart part, const std::string& line);
    void OnQUI(ReplyPart part, const std::string& line);

    // Scan steps
    void StartScan(int count, std::int64_t size);
    void BeginScan(int count, std::int64_t size); // the reading of the messages, after STAT (and UIDL)
    void ListEveryMessage(int count);
    void StoreScannedMessage(bool withEnvelope);
    void NextScanStep();
    void EndOfInitialScan();
    void SendTop(ReplyKind kind, int k);
    void SendEnv(ReplyKind kind, int k);
    static int TopLinesOf(const std::string& command); // the body lines a TOP command asks for

    // Pipelining (Pop3EnginePipeline.cpp)
    struct PlannedCommand {
        ReplyKind Kind;
        std::string Command;
        int Index;
    };
    void SendStatOrCapa();
    void CapaRefused();
    // The command the initial scan sends after the one with this tag for message k.
    std::optional<PlannedCommand> ScanCommandAfter(ReplyKind kind, int k);
    void FillScanWindow();
    void MakeGridRow(int k, const MessageEntry& entry);
    void WriteHeaderColumns(int row, const MessageEntry& entry);
    void WriteEnvelopeColumns(int row, const MessageEntry& entry);

    // Display steps
    void ShowDisplayedText(const std::string& caption, int picture, DisplayedText holds);
    void MarkSelectedMessage(int picture);
    void ShowOnDisplay(const std::string& caption, DisplayedText holds);
    TempMessageFile& TempFile();
    // pelx.tmp could not be written: reported, the partial file removed; the session goes on.
    void TempFileWriteFailed();

    bool RetrieveOn(int option) const { return option == 1; }
    void Status(const std::string& text);
    void Log(int level, const std::string& text) { services_.Log.SessionLog(level, text); }

    ProgramState& state_;
    Services& services_;
    DsSock& sock_;
    Pop3Dialogue& dialogue_;
    SessionHooks& hooks_;
    TempMessageFile tempFile_;
    ReplyLog replyLog_{services_.Log};
};

} // namespace pelnor
