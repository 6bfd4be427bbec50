// Reception of lines, the tag table and error replies.

#include "session/AccountStatus.h"
#include "session/AutoConnection.h"
#include "session/LineFields.h"
#include "session/Pop3Engine.h"
#include "session/SecretText.h"

namespace pelnor {

Pop3Engine::Pop3Engine(ProgramState& state, Services& services, DsSock& sock, Pop3Dialogue& dialogue,
                       SessionHooks& hooks)
    : state_(state), services_(services), sock_(sock), dialogue_(dialogue), hooks_(hooks) {}

// One handler per kind of reply; none for a line that nothing awaits.
Pop3Engine::Handler Pop3Engine::HandlerOf(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::None:
        return nullptr;
    case ReplyKind::Greeting:
        return &Pop3Engine::OnCON;
    case ReplyKind::Stls:
        return &Pop3Engine::OnSTL;
    case ReplyKind::User:
        return &Pop3Engine::OnUSE;
    case ReplyKind::Pass:
        return &Pop3Engine::OnPAS;
    case ReplyKind::SaslCapa:
        return &Pop3Engine::OnSaslCAP;
    case ReplyKind::Auth:
    case ReplyKind::AuthAbandon:
        return &Pop3Engine::OnAUT;
    case ReplyKind::Capa:
        return &Pop3Engine::OnCAP;
    case ReplyKind::Stat:
        return &Pop3Engine::OnSTA;
    case ReplyKind::Uidl:
        return &Pop3Engine::OnUID;
    case ReplyKind::ScanTop:
        return &Pop3Engine::OnTOP;
    case ReplyKind::RescanTop:
        return &Pop3Engine::OnRescanTOP;
    case ReplyKind::ScanEnvelope:
        return &Pop3Engine::OnENV;
    case ReplyKind::RescanEnvelope:
        return &Pop3Engine::OnRescanENV;
    case ReplyKind::List:
        return &Pop3Engine::OnLIS;
    case ReplyKind::CheckTop:
        return &Pop3Engine::OnCheckTOP;
    case ReplyKind::HeadersDisplay:
        return &Pop3Engine::OnTPH;
    case ReplyKind::PartDisplay:
        return &Pop3Engine::OnTPP;
    case ReplyKind::Retrieve:
        return &Pop3Engine::OnRET;
    case ReplyKind::Dele:
        return &Pop3Engine::OnDEL;
    case ReplyKind::Rset:
        return &Pop3Engine::OnRSE;
    case ReplyKind::Quit:
        return &Pop3Engine::OnQUI;
    }
    return nullptr;
}

void Pop3Engine::Status(const std::string& text) {
    SetAccountStatus(state_, services_.View, text);
}

TempMessageFile& Pop3Engine::TempFile() {
    tempFile_.SetPath(state_.PathInProgramFolder(TempMessageFileName));
    return tempFile_;
}

void Pop3Engine::dsSocket_Receive(const std::string& line, std::uint64_t writesBefore) {
    Trapped(services_.Fatal, "frmMain", "dsSocket_Receive", [&] { Receive(line, writesBefore); });
}

void Pop3Engine::dsSocket_LineTooLong(const std::string& start, std::size_t length) {
    Trapped(services_.Fatal, "frmMain", "dsSocket_Receive", [&] {
        if (state_.Session.Connected)
            ProtocolError(start, length);
    });
}

void Pop3Engine::Receive(std::string line, std::uint64_t writesBefore) {
    for (int i = 0; i < 2; ++i)
        if (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();

    Pop3Session& s = state_.Session;
    const bool statusLike = !line.empty() && (line[0] == '+' || line[0] == '-' || line[0] == '.');
    const ReplyLine position = s.AwaitingStatus ? ReplyLine::Status
                               : line == "."    ? ReplyLine::End
                                                : ReplyLine::Data;
    replyLog_.Log(position, statusLike ? 3 : 4, "S: " + BlankSecret(line, s.Secret));

    // Lock-step: each reply follows its own command. A line that nothing asked
    // for, or one that was already in before the last command went out (a reply
    // sent twice), belongs to another exchange; taking it would put every later
    // reply on the wrong message.
    if (s.Connected && (!s.ReplyAwaited || writesBefore < s.CommandWrites)) {
        ProtocolError(line);
        return;
    }

    if (s.AwaitingStatus)
        StatusLine(line);
    else
        DataLine(line);
    // A finished reply with no command after it: nothing is awaited, so no time limit runs.
    // Otherwise every whole line starts the count again; bytes that never make a
    // line do not, so a reply dripped a byte at a time still runs out of time.
    if (s.Connected)
        sock_.WatchForReply(s.ReplyAwaited ? state_.Options.ReplyTimeout : 0);
    if (s.Pipelining)
        FillScanWindow();
}

void Pop3Engine::StatusLine(const std::string& line) {
    Pop3Session& s = state_.Session;
    const bool ok = UpperAscii(LeftText(line, 3)) == "+OK";
    // "+OK" is recognised upper-cased everywhere, also in the reply to QUIT.
    if (!s.Connected)
        return;
    if (!ok && IsSaslContinuation(line) &&
        (s.CommandTag == ReplyKind::Auth || s.CommandTag == ReplyKind::AuthAbandon)) {
        s.ReplyAwaited = false;
        SaslChallenge(line);
        return;
    }
    if (!ok) {
        if (s.CommandTag == ReplyKind::Capa) {
            CapaRefused(); // a server of RFC 1939 alone: read lock-step
            return;
        }
        if (s.CommandTag == ReplyKind::Uidl) {
            UidlRefused(); // UIDL is optional: new mail is then told by the count
            return;
        }
        ErrorReply(line);
        return;
    }
    if (s.Quitting && s.CommandTag != ReplyKind::Quit)
        return;
    // A +OK for a tag without a rule is ignored; AwaitingStatus stays set.
    if (const Handler handle = HandlerOf(s.CommandTag)) {
        s.ReplyAwaited = false; // unless the handler says data follows, or sends the next command
        (this->*handle)(ReplyPart::Status, line);
    }
}

void Pop3Engine::DataLine(const std::string& line) {
    Pop3Session& s = state_.Session;
    if (!s.Connected || (s.Quitting && s.CommandTag != ReplyKind::Quit))
        return;
    const Handler handle = HandlerOf(s.CommandTag);
    if (!handle)
        return;
    if (line == ".") {
        s.ReplyAwaited = false;
        (this->*handle)(ReplyPart::End, line);
    } else if (!line.empty() && line[0] == '.') {
        (this->*handle)(ReplyPart::Data, line.substr(1)); // byte-stuffing
    } else {
        (this->*handle)(ReplyPart::Data, line);
    }
}

void Pop3Engine::ErrorReply(const std::string& line) {
    const Pop3Session& s = state_.Session;
    if (s.CommandTag == ReplyKind::Auth || s.CommandTag == ReplyKind::AuthAbandon ||
        s.CommandTag == ReplyKind::SaslCapa) {
        AuthRefused(line);
        return;
    }
    if (s.CommandTag == ReplyKind::User || s.CommandTag == ReplyKind::Pass) {
        FailSession("Failed to log in: the POP3 server replied: " + line, Failure::LogIn,
                    AfterFailure::StopSequence);
        return;
    }
    if (s.CommandTag == ReplyKind::Stls) {
        dsSocket_SecureFailed("the POP3 server replied to STLS: " + line);
        return;
    }
    // An error to QUIT ends the session like any protocol error, but a command-line
    // run goes on: the account's work was done when QUIT was sent.
    ProtocolError(line, line.size(), s.Quitting ? AfterFailure::GoOn : AfterFailure::StopSequence);
}

void Pop3Engine::ProtocolError(const std::string& line, std::size_t length, AfterFailure after) {
    // The length given is that of the line as shown: the password's length is no clue either.
    const std::string shown = BlankSecret(line, state_.Session.Secret);
    length = length - line.size() + shown.size();
    const std::string text = "Protocol Error: (" + std::to_string(length) + "). I said " +
                             state_.Session.LastCommand + " and the POP3 server responded: " + shown;
    FailSession(text, Failure::Protocol, after);
}

void Pop3Engine::FailSession(const std::string& serverText, Failure kind, AfterFailure after,
                             const std::string& killText) {
    Pop3Session& s = state_.Session;
    // The texts quote the server, which may have echoed the password.
    const std::string text = BlankSecret(serverText, s.Secret);
    // Nothing more is awaited: no time limit may end the session a second time
    // while the message box below is open.
    s.ReplyAwaited = false;
    sock_.WatchForReply(0);
    EndPendingReply();
    services_.View.SetMousePointer(Pointer::Default);
    s.Busy = false;

    Log(1, text);
    if (kind == Failure::HeadersChanged) {
        if (!s.AutoMode && !s.ProtocolErrorShown) {
            s.ProtocolErrorShown = true;
            services_.Boxes.Show(text, BoxIcon::Critical);
        }
    } else if (kind != Failure::Protocol) {
        if (!s.AutoMode && !s.CertificateRefused)
            services_.Boxes.Show(text, BoxIcon::Critical);
    } else if (!s.AutoMode && !s.ProtocolErrorShown) {
        s.ProtocolErrorShown = true;
        services_.Boxes.Show(text, BoxIcon::Critical);
    }

    s.SessionFailed = true;
    s.CommandTag = ReplyKind::None;
    sock_.CloseSocket();
    s.Connected = false;
    s.Quitting = false;
    s.InitialScan = false;
    Status(kind == Failure::LogIn            ? " Disconnected: log in failed"
           : kind == Failure::Secure         ? SecureFailureStatus(s.ServerName)
           : kind == Failure::HeadersChanged ? " Forced disconnection after protocol error.  Nothing deleted"
                                             : " Forced disconnection after protocol error");
    services_.View.HideProgress();
    services_.View.SetConnectStatusCaption("");
    services_.View.SetPopCommandCaption("");
    hooks_.SessionFailed();

    const int account = s.ConnectionAccount;
    const bool hasMessages = account > 0 && state_.ListOf(account).MessageCount >= 1;
    if (account > 0)
        services_.View.SetTabPicture(account,
                                     hasMessages ? TabPicture::EndedWithMail : TabPicture::EndedEmpty);
    SetAccountCommands(state_, services_.View, account,
                       hasMessages ? CommandStatus::DisconnectedWithMail : CommandStatus::DisconnectedEmpty);
    s.ConnectionAccount = 0;
    // A run that ends the program by itself goes on with its next account; any
    // other command-line run stops at this account for the user to look.
    bool goOn = after == AfterFailure::GoOn;
    if (goOn)
        CountFailedAutoAccount(s);
    else
        goOn = AutoSessionFailed(s);

    if (kind == Failure::Secure) {
        services_.Log.KillLog(BlankSecret(killText, s.Secret));
    } else {
        if (kind == Failure::HeadersChanged)
            services_.Log.KillLog(text);
        Log(1, "Forced disconnection from after protocol error");
        services_.Log.KillLog("Forced disconnected after protocol error");
    }
    if (goOn)
        hooks_.GoOnAfterFailedSession();
}

void Pop3Engine::OnDEL(ReplyPart part, const std::string&) {
    if (part == ReplyPart::Status)
        hooks_.DeleReplied();
}

void Pop3Engine::OnRSE(ReplyPart part, const std::string&) {
    if (part == ReplyPart::Status)
        hooks_.RsetReplied();
}

void Pop3Engine::OnQUI(ReplyPart part, const std::string&) {
    if (part == ReplyPart::Status)
        hooks_.QuitReplied();
}

} // namespace pelnor
