#pragma once
// Stand-ins for the windows connection control drives, a scripted POP3 mailbox
// that answers like a server, and a rig that wires a whole session together.

#include "session/ConnectionControl.h"
#include "session/Pop3Engine.h"
#include "session/SessionSocketEvents.h"
#include "support/Doubles.h"
#include "views/ConnectionView.h"
#include "views/DeletionWindow.h"
#include "views/PasswordPrompt.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pelnor::test {

class RecordingConnectionView : public ConnectionView {
public:
    std::vector<std::pair<int, int>> ToolbarButtons;
    int ToolTipHides = 0;
    std::vector<bool> AccountMenu;
    std::vector<bool> ToolbarConnected;
    std::vector<std::pair<bool, bool>> ConnectCommands;
    int GridClears = 0;
    int GridFocus = 0;
    std::pair<int, int> CurrentCell{0, 0};
    bool Shift = false;
    void ChangeToolbarButton(int button, int state) override { ToolbarButtons.emplace_back(button, state); }
    void HideToolTip() override { ++ToolTipHides; }
    void SetToolbarConnected(bool connected) override { ToolbarConnected.push_back(connected); }
    void SetConnectCommandsEnabled(bool connect, bool disconnect) override {
        ConnectCommands.emplace_back(connect, disconnect);
    }
    void SetAccountMenuEnabled(bool enabled) override { AccountMenu.push_back(enabled); }
    void ClearGridRows() override { ++GridClears; }
    void FocusGrid() override { ++GridFocus; }
    void SetGridCurrentCell(int row, int column) override { CurrentCell = {row, column}; }
    bool ShiftDown() override { return Shift; }
};

// Closing the window by any means sets DeletionCancelled, as frmDeleting does.
class RecordingDeletionWindow : public DeletionWindow {
public:
    explicit RecordingDeletionWindow(Pop3Session& session) : session_(session) {}
    bool Shown = false;
    int ShowCalls = 0;
    void ShowCentred() override {
        Shown = true;
        ++ShowCalls;
    }
    void Unload() override { Close(); }
    bool IsShown() const override { return Shown; }
    // The user presses Cancel.
    void Close() {
        Shown = false;
        session_.DeletionCancelled = true;
    }

private:
    Pop3Session& session_;
};

// Answers the certificate question as told, keeping what it was shown.
class ScriptedCertificateQuestion : public CertificateQuestion {
public:
    bool Answer = false;
    std::vector<std::pair<std::string, CertificateDetails>> Asked; // account name, certificate
    bool TrustForAccount(const std::string& accountName, const CertificateDetails& certificate) override {
        Asked.emplace_back(accountName, certificate);
        return Answer;
    }
};

class ScriptedPasswordPrompt : public PasswordPrompt {
public:
    std::string Answer;
    int Calls = 0;
    std::string AskedFor; // the account the prompt named last
    bool Display = true;  // false: no display, nobody can answer
    std::string ShowCentredModal(const std::string& accountName) override {
        ++Calls;
        AskedFor = accountName;
        return Answer;
    }
    bool PersonCanAnswer() const override { return Display; }
};

// Gives the access tokens it was given, in order, and keeps what it was asked.
class ScriptedTokenSource : public AccessTokenSource {
public:
    std::deque<TokenReply> Replies; // none left: no token, "no token scripted"
    std::vector<TokenRequest> Requests;
    std::function<void()> WhileAsked; // what the person does while the browser's page is open
    TokenReply AccessToken(const TokenRequest& request) override {
        Requests.push_back(request);
        if (WhileAsked)
            WhileAsked();
        if (Replies.empty())
            return {"", "no token scripted"};
        TokenReply reply = Replies.front();
        Replies.pop_front();
        return reply;
    }
};

struct FakeMessage {
    std::string From, To, Subject;
    int Size = 0;
    std::string Text;     // the whole message as RETR gives it (lines ended by CR LF); "" for a short one
    std::string Uid = {}; // its unique id in UIDL's reply
};

// A mailbox that answers the commands it is sent, queueing the reply lines until
// the rig delivers them. QUIT removes the messages DELE named; RSET forgets them.
class ScriptedPop3Server {
public:
    std::vector<FakeMessage> Mailbox;
    std::set<int> PendingDeletes;
    std::set<int> Removed;
    std::deque<std::string> Pending;
    std::vector<std::string> Transcript; // "C: ..." and "S: ..." in delivery order
    std::string StlsAnswer = "-ERR unknown command";
    // Runs before a command is answered; returning false leaves the command unanswered.
    std::function<bool(const std::string&)> BeforeAnswer;
    // The CAPA reply's lines; none: CAPA is an unknown command.
    std::vector<std::string> Capabilities;
    bool Uidl = true;   // false: UIDL is an unknown command
    std::string Refuse; // this command is answered with an error
    // AUTH OAUTHBEARER and XOAUTH2 (with or without an initial response) take these
    // tokens for the login "alice"; any other gets the mechanism's error challenge,
    // then -ERR whatever the client answers.
    std::set<std::string> Tokens;
    // A server that mixes replies up: TOP k is answered with the headers of message HeadersOf[k].
    std::map<int, int> HeadersOf;

    void Greet() { Queue("+OK POP3 ready"); }
    // What QUIT removed goes from the mailbox, as the next session would find it.
    void ForgetRemoved();
    void Answer(std::string command);

private:
    void Queue(const std::string& line) { Pending.push_back(line + "\r\n"); }
    void AuthResponse(const std::string& response);
    std::string authMechanism_; // awaiting the response of an AUTH with this mechanism
    bool challenged_ = false;   // the error challenge went out: -ERR follows the answer
    int MailboxSize() const;
};

// What connection control reaches beyond the session, counted.
struct RecordingCollaborators : MailKillStep, MailerStart, AutoSequence, SavingStep {
    int StartMailerCalls = 0;
    int ContinueSavingCalls = 0;
    int NextAutoCalls = 0;
    int ApplyMailKillCalls = 0;
    int OptMailKillValue = 0;
    std::function<void()> OnNextAuto; // the real sequence, when a test runs one

    int OptMailKill() const override { return OptMailKillValue; }
    std::function<void()> OnApplyMailKill; // the real rules, when a test runs them
    void ApplyMailKill() override {
        ++ApplyMailKillCalls;
        if (OnApplyMailKill)
            OnApplyMailKill();
    }
    void Run() override { ++StartMailerCalls; }
    std::function<void()> OnContinueSaving; // the real saving sequence, when a test runs one
    void ContinueSaving() override {
        ++ContinueSavingCalls;
        if (OnContinueSaving)
            OnContinueSaving();
    }
    void NextAutoConnection() override {
        ++NextAutoCalls;
        if (OnNextAuto)
            OnNextAuto();
    }
};

// One whole session: doubles, state, connection control, the real engine and the socket events.
class SessionRig : public RecordingServices {
public:
    ProgramState State;
    Pop3Session& Session = State.Session;
    DsSock Sock{Socket, Events, Clock, State.Session, Log};
    RecordingConnectionView ConnView;
    RecordingDeletionWindow Deleting{State.Session};
    ScriptedPasswordPrompt Prompt;
    ScriptedCertificateQuestion Certificates;
    ScriptedTokenSource Tokens;
    ScriptedPop3Server Server;

    RecordingCollaborators Calls;
    int& StartMailerCalls = Calls.StartMailerCalls;
    int& NextAutoCalls = Calls.NextAutoCalls;
    int& ApplyMailKillCalls = Calls.ApplyMailKillCalls;
    bool& Shift = ConnView.Shift;
    int& OptMailKill = Calls.OptMailKillValue;
    bool AcceptConnections = true;
    std::function<void()> OnConnected; // runs right after the Connect event

    Pop3Dialogue Dialogue{State, services, Sock};
    ConnectionControl Control{State,
                              services,
                              Sock,
                              {ConnView, Deleting, Prompt, Certificates, Tokens},
                              {Dialogue, Calls, Calls, Calls, Calls, Engine}};
    Pop3Engine Engine{State, services, Sock, Dialogue, Control};
    SessionSocketEvents SocketEvents{Control, Engine};

    SessionRig();
    // Account 1 "Alice" on pop.example:2110 with a password; account 2 "Bob"; tab 1 on show.
    void AddAccounts();
    void AddMessages(int count);
    // Delivers every queued server line, one Receive event each, until the server waits.
    void Run();
    // Connect and read the whole mailbox.
    void ConnectAndRead();
    // Marks messages as the Delete command does.
    void Mark(std::initializer_list<int> messages);
    void ServerCloses() { SocketEvents.OnClose(); }
    std::vector<std::string> Commands() const { return Socket.Commands(); }
    const MessageEntry& Entry(int k) { return *State.EntryOf(1, k); }

private:
    std::size_t connectsDelivered_ = 0;
};

} // namespace pelnor::test
