#pragma once
// The program-wide records of the mail session: one connection (Pop3Session),
// one MailList per account tab and the MessageStore shared by all accounts.
// Counts, indexes and slots are plain int and sizes 64-bit, so the old 16-bit
// limit of 32,767 messages or slots does not apply.

#include "session/ReplyKind.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pelnor {

// Picture numbers of the grid's symbol and deletion columns.
namespace Picture {
constexpr int DeletionHeader = 1;
constexpr int SelectionHeader = 2;
constexpr int SymbolHeader = 3;
constexpr int Selected = 4;
constexpr int NotMarked = 5;
constexpr int MarkedConnected = 6;
constexpr int MarkedDisconnected = 7;
constexpr int ListedOnly = 8;
constexpr int HeadersRead = 9;
constexpr int HeadersDisplayed = 13;
constexpr int PartDisplayed = 14;
constexpr int MessageDisplayed = 15;
constexpr int HeadersSaved = 17;
constexpr int PartSaved = 18;
constexpr int MessageSaved = 19;
} // namespace Picture

// What is pending for a message on the server.
enum class Deletion {
    None = 0,        // nothing pending
    ToBeDeleted = 1, // DELE at disconnection
    DeleSent = 2,    // DELE sent in this session
    Accepted = 3,    // accepted by the kill rules in their last evaluation
};

// A fingerprint of one TOP reply's data lines: a message's header block. It is
// kept per message when the headers are read and compared with a fresh TOP
// before the message is deleted, so that a server which put another message's
// reply on this number is caught before it deletes the wrong one.
struct HeaderBlockDigest {
    bool Read = false;                            // a TOP reply was read into it
    int TopLines = 0;                             // the body lines its TOP asked for (0 or 1)
    std::uint64_t Hash = 14695981039346656037ull; // FNV-1a over the lines, each ended by LF
    std::uint64_t Lines = 0;

    void Start(int topLines) {
        *this = HeaderBlockDigest{};
        Read = true;
        TopLines = topLines;
    }
    void Add(const std::string& line); // one data line, byte-stuffing removed
    bool operator==(const HeaderBlockDigest&) const = default;
};

// The decoded texts of a message's header values; empty where a value reads as it is.
struct DecodedHeaderTexts {
    std::string From;
    std::string To;
    std::string Cc;
    std::string Subject;
    std::string EnvelopeFrom;
    std::string EnvelopeTo;
    bool Empty() const {
        return From.empty() && To.empty() && Cc.empty() && Subject.empty() && EnvelopeFrom.empty() &&
               EnvelopeTo.empty();
    }
};

struct MessageEntry {
    std::int64_t Size = 0;
    std::string Date;
    std::string Time;
    std::string From;
    std::string To;
    std::string Cc;
    std::string Subject;
    std::string EnvelopeFrom;
    std::string EnvelopeTo;
    // What a person reads in the six values above, as UTF-8: encoded words and
    // 8-bit bytes decoded once when the message is stored, never at paint. Only
    // a message with a value that does not read as it is (not plain ASCII) holds
    // them, so a list of plain mail stays as small as it was: read them through
    // the Shown functions.
    std::shared_ptr<const DecodedHeaderTexts> Decoded;
    int Symbol = 0;
    int DeletionMark = 0;
    Deletion DeletionState = Deletion::None;
    int SelectMark = 0;
    int SaveRequested = 0;
    HeaderBlockDigest HeaderBlock; // unread when the headers were never read
    bool NewInCheck = false;       // a background check found it new (not seen before)
    std::string Uid;               // its unique id, when a background check listed it

    const std::string& ShownFrom() const { return Shown(From, &DecodedHeaderTexts::From); }
    const std::string& ShownTo() const { return Shown(To, &DecodedHeaderTexts::To); }
    const std::string& ShownCc() const { return Shown(Cc, &DecodedHeaderTexts::Cc); }
    const std::string& ShownSubject() const { return Shown(Subject, &DecodedHeaderTexts::Subject); }
    const std::string& ShownEnvelopeFrom() const {
        return Shown(EnvelopeFrom, &DecodedHeaderTexts::EnvelopeFrom);
    }
    const std::string& ShownEnvelopeTo() const { return Shown(EnvelopeTo, &DecodedHeaderTexts::EnvelopeTo); }
    // The decoded texts to change, this entry's own (entries copied before keep theirs).
    DecodedHeaderTexts& DecodedTexts() {
        auto own =
            Decoded ? std::make_shared<DecodedHeaderTexts>(*Decoded) : std::make_shared<DecodedHeaderTexts>();
        Decoded = own;
        return *own;
    }

private:
    const std::string& Shown(const std::string& raw, std::string DecodedHeaderTexts::*text) const {
        return Decoded && !((*Decoded).*text).empty() ? (*Decoded).*text : raw;
    }
};

// Slots numbered from 1; slot 0 is never used. Numbers only grow: STAT claims
// a run of numbers for the whole mailbox, but a slot takes memory only once its
// message is stored, so a server that claims millions of messages costs nothing
// until they are read. A run is filled from its start, so the stored slots of a
// run are always its first ones.
class MessageStore {
public:
    int TotalSlots() const { return total_; }
    // How many more slot numbers a run can still claim.
    int Room() const { return std::numeric_limits<int>::max() - total_; }
    // Claims n slot numbers after the last one and returns the first; stores nothing.
    int Claim(int n);
    // Claims n slot numbers and stores an empty entry in each.
    int Grow(int n);
    // The slot's entry, stored (with the earlier slots of its run) when it is not yet.
    // Throws std::out_of_range for a number no run claimed.
    MessageEntry& Slot(int slot);
    // The slot's entry when it is stored; nullptr otherwise.
    MessageEntry* Find(int slot);
    // Stored slots from this one to the end of its run's stored part.
    int StoredFrom(int slot) const;
    // Entries that take memory, over all runs.
    std::size_t StoredSlots() const;

private:
    struct Run {
        int First = 0;
        int Count = 0;
        std::deque<MessageEntry> Entries; // a deque: stored entries never move
    };
    const Run* RunOf(int slot) const;
    Run* RunOf(int slot);

    std::vector<Run> runs_;
    int total_ = 0;
};

struct MailList {
    int FirstSlot = 1;
    int MessageCount = 0;
    std::string StatusText = " Idle";
    bool EnvelopesRetrieved = false;
    bool SizesRetrieved = false;
    bool HeadersRetrieved = false;
    int AnchorRow = 0; // row of the last single selection, kept per tab
};

// The header whose value a continuation line (one starting with a blank or a
// TAB) goes on: the last header line read, when it is one the list keeps.
enum class OpenHeader { None, From, To, Cc, Subject, Date };

struct ParsedHeader {
    std::string From;
    std::string To;
    std::string Cc;
    std::string Subject;
    std::string Date; // the Date header's value, read into the shown date and time when stored
    std::string EnvelopeFrom;
    std::string EnvelopeTo;
    OpenHeader Open = OpenHeader::None;
    HeaderBlockDigest Block; // the TOP reply being read

    // Empties the texts before a message is read, so a header left open by one
    // message never takes the next one's first line.
    void Clear() { *this = ParsedHeader{}; }
    // The same for the header values only; the envelope values and the block stay.
    void ClearHeaders() {
        From.clear();
        To.clear();
        Cc.clear();
        Subject.clear();
        Date.clear();
        Open = OpenHeader::None;
    }
};

// A command sent ahead of its turn while pipelining: its reply comes after the
// replies of the commands before it.
struct SentCommand {
    ReplyKind Kind = ReplyKind::None;
    std::string Command;           // as sent, without CR LF
    std::string Shown;             // as logged (the password masked)
    int Index = 0;                 // the message it names (TOP, *ENV, DELE), else 0
    std::uint64_t WritesAfter = 0; // the socket's count of writes once it went out
};

// What the pending single-message reply is; kept until the next display or save command.
enum class DisplayMode {
    Headers = 0, // TOP with 0 or 1 lines
    Part = 1,    // TOP with some lines
    Message = 2, // RETR, also for saving
};

// A background check of one account: a session that nobody watches, which asks
// the server for its unique ids (UIDL) and reads the headers of new messages only.
struct BackgroundCheck {
    bool Active = false;
    int Account = 0; // the tab checked
    bool ApplyKillRules = false;
    bool DeleteKilled = false;
    // What the last check left: the ids then listed, or (for a server without
    // UIDL) the count then; LastCount -1 when there was no check before.
    std::set<std::string> SeenUids;
    int LastCount = -1;
    // This check's findings, by message number (index 0 unused).
    bool UidsListed = false;
    std::vector<std::string> Uids;
    std::vector<char> New;
    // The messages whose headers this check reads: the new ones, and those the
    // list before it cannot show (read in the user's own session, without ids).
    std::vector<char> Read;
    // The account's list before this check, whose headers the messages not read again keep.
    int PreviousFirstSlot = 0;
    int PreviousCount = 0;
    std::map<std::string, int> PreviousByUid; // id -> message number in that list
    bool Completed = false;                   // the session ended with QUIT answered
    int Killed = 0;                           // new messages the kill rules killed (deleted or only counted)

    bool IsNew(int k) const {
        return k >= 1 && static_cast<std::size_t>(k) < New.size() && New[static_cast<std::size_t>(k)] != 0;
    }
    bool Reads(int k) const {
        return k >= 1 && static_cast<std::size_t>(k) < Read.size() && Read[static_cast<std::size_t>(k)] != 0;
    }
};

struct Pop3Session {
    // Connection identity
    int PendingAccount = 0;
    int ConnectionAccount = 0;
    std::string ServerName;
    std::string ServerAddress;
    std::string UserName;
    std::string Password;
    // The password sent in this session, kept only to blank it out of any server
    // text that is logged or shown (a server may echo it); until the next log-in.
    std::string Secret;
    int Port = 110;
    int Security = 0; // the account's AccountSecurity for this connection
    int LogIn = 0;    // the account's AccountLogIn for this connection
    // OAuth2: the access token for AUTH (a secret, cleared once sent), the SASL
    // mechanism CAPA offered, a response held back for the server's empty challenge,
    // whether the server answered with an error challenge (it refused the token),
    // and whether a fresh token was tried already in this session.
    std::string AccessToken;
    std::string SaslMechanism;
    std::string SaslResponse;
    bool TokenRefused = false;
    bool TokenRenewed = false;
    bool EnvelopesWanted = false;

    // Connection state
    bool Connected = false;
    bool Busy = false;
    bool Quitting = false;
    bool LoginInProgress = false;
    bool InitialScan = false;
    bool SessionFailed = false;
    bool ProtocolErrorShown = false;
    bool ConnectSignalled = false;
    bool ReadyToSend = false;
    bool ErrorSignalled = false; // set by the socket's Error event; ends the connect wait
    // Why a secure connection could not be made ("" none); its texts were given
    // already, so the Connect command adds none of its own.
    std::string SecureFailure;
    bool CertificateRefused = false; // the user answered No: no message box repeats it
    bool WaitRestarted = false;      // the connect wait starts its time limit again (a question was answered)

    // Mailbox counters
    std::int64_t MailboxSize = 0;
    int MarkedCount = 0;
    std::vector<std::string> KillReasons; // 0 to MessageCount
    bool MailFound = false;

    // Dialogue state, written by the dialogue engine alone (Pop3Dialogue, Pop3Engine)
    ReplyKind CommandTag = ReplyKind::None;
    std::string LastCommand;
    bool AwaitingStatus = true;
    // A command (or, after connecting, the greeting) waits for its reply or for the
    // rest of it; any other line is a protocol error. CommandWrites is the socket's
    // count of writes once that command went out: a reply cannot have come in before.
    bool ReplyAwaited = false;
    std::uint64_t CommandWrites = 0;
    int ScanIndex = 0;
    // Set for a session whose account opts in and whose server lists PIPELINING in
    // its CAPA reply: the scan and the deletion send commands ahead, oldest first here.
    bool Pipelining = false;
    std::deque<SentCommand> CommandsAhead;
    ParsedHeader Parsed;
    int EnvelopeLine = 0;
    std::string TextBuffer;
    bool TempFileOpen = false;   // a RETR reply is being written to pelx.tmp
    bool TempFileFailed = false; // pelx.tmp could not take the reply; the rest of it is dropped
    // The store slots (ProgramState::MessageSlot) of the message whose whole text
    // pelx.tmp holds and of the message the display window shows; 0 none.
    int WholeMessageSlot = 0;
    int DisplayedSlot = 0;
    bool BodyReached = false;
    int SelectedMessage = 0;
    int TargetMessage = 0;
    DisplayMode Display = DisplayMode::Headers;
    bool SavingInProgress = false;

    // Deletion and disconnection
    bool DeletionCancelled = false;
    int CheckedMessage = 0; // the message whose header block is fetched again before deleting
    bool MatchFound = false;
    bool DeletionsRequested = false;
    bool DisconnectDeclined = false;
    bool SkipMailer = false;

    // Automatic connection
    bool AutoMode = false;
    std::vector<int> AutoList; // configuration indexes named by C arguments, in order
    int AutoCount = 0;
    int AutoPosition = 0;
    int ExitMode = 0; // 0 stay running, 1 end when no account had mail, 2 end after the list
    bool StayConnected = false;
    int FailedAutoAccounts = 0; // accounts of the automatic sequence whose session failed

    // A background check; while it runs AutoMode is set too, so that the session
    // asks nobody anything.
    // Waiting for an OAuth2 access token: the browser's sign-in may take minutes, in
    // which neither the user's Connect nor a background check may start another.
    bool SigningIn = false;
    BackgroundCheck Check;
};

} // namespace pelnor
