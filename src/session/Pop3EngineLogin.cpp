// Log-in (greeting, USER, PASS; OAuth2 in Pop3EngineAuth.cpp) and the STAT reply that starts the initial
// scan.

#include "config/AccountSecurity.h"
#include "session/AccountStatus.h"
#include "session/LineFields.h"
#include "session/Pop3Engine.h"

#include <stdexcept>

namespace pelnor {

void Pop3Engine::OnCON(ReplyPart part, const std::string&) {
    if (part != ReplyPart::Status)
        return;
    Pop3Session& s = state_.Session;
    s.DeletionsRequested = false;
    s.Pipelining = false; // until this server's CAPA reply says otherwise
    // No password goes out before the connection is secured.
    if (SecureModeOf(s.Security) == SecureMode::Stls) {
        s.LoginInProgress = true;
        Status(" Connected to " + s.ServerName + ".  Securing the connection");
        Log(1, "Securing the connection with STLS");
        SendPOP3Command(ReplyKind::Stls, "STLS");
        return;
    }
    StartLogIn();
}

void Pop3Engine::StartLogIn() {
    Pop3Session& s = state_.Session;
    if (s.LogIn == AccountLogIn::OAuth2) {
        StartOAuthLogIn();
        return;
    }
    s.LoginInProgress = true;
    Status(" Connected to " + s.ServerName + ".  Logging in as user " + s.UserName);
    Log(1, "Logging in as user '" + s.UserName + "'");
    SendPOP3Command(ReplyKind::User, "USER " + s.UserName);
}

void Pop3Engine::OnUSE(ReplyPart part, const std::string&) {
    if (part != ReplyPart::Status)
        return;
    Pop3Session& s = state_.Session;
    const std::string password = s.Password;
    s.Password.clear();
    s.Secret = password;
    SendPOP3Command(ReplyKind::Pass, "PASS " + password);
}

void Pop3Engine::OnPAS(ReplyPart part, const std::string&) {
    if (part == ReplyPart::Status)
        LoggedIn();
}

void Pop3Engine::LoggedIn() {
    Pop3Session& s = state_.Session;
    s.LoginInProgress = false;
    Status(" Connected to " + s.ServerName + ".  Logged in - retrieving message count");
    Log(1, "Logged in - retrieving message count");
    SendStatOrCapa();
}

void Pop3Engine::OnSTA(ReplyPart part, const std::string& line) {
    if (part != ReplyPart::Status)
        return;
    Pop3Session& s = state_.Session;
    int count = 0;
    std::int64_t size = 0;
    try {
        count = LeadingCount(SpaceField(line, 2));
        size = LeadingNumber(SpaceField(line, 3));
    } catch (const std::overflow_error&) {
        ProtocolError(line); // a claim the program cannot hold ends the session, not the program
        return;
    }
    if (count > state_.Store.Room()) {
        ProtocolError(line);
        return;
    }
    MailList& list = state_.ConnectionList();
    list.MessageCount = count;
    s.MailboxSize = size;

    if (count == 0) {
        s.AwaitingStatus = false;
        s.CommandTag = ReplyKind::None;
        services_.View.SetMousePointer(Pointer::Default);
        s.Busy = false;
        s.InitialScan = false;
        Status(" User " + s.UserName + " has no messages");
        Log(1, "User '" + s.UserName + "' has no messages");
        Log(1, "Disconnecting");
        hooks_.mnuDisconnect_Click();
        return;
    }
    StartScan(count, size);
}

void Pop3Engine::StartScan(int count, std::int64_t size) {
    Pop3Session& s = state_.Session;
    MailList& list = state_.ConnectionList();
    s.MailFound = true;
    // Memory follows the messages read, not the count claimed: the reasons grow as
    // the kill rules write them, and the run's slots as the scan stores each message
    // (a new slot has nothing pending).
    s.KillReasons.assign(1, std::string());
    // The run starts where the store ends now, which is where the Connect command put it.
    list.FirstSlot = state_.Store.Claim(count);
    if (s.Check.Active) {
        // Which messages are new is known once the ids are in; the scan starts then.
        s.Check.Uids.assign(static_cast<std::size_t>(count) + 1, std::string());
        s.Check.UidsListed = false;
        s.AwaitingStatus = true;
        SendPOP3Command(ReplyKind::Uidl, "UIDL");
        return;
    }
    BeginScan(count, size);
}

void Pop3Engine::BeginScan(int count, std::int64_t size) {
    Pop3Session& s = state_.Session;
    MailList& list = state_.ConnectionList();
    const AccountSettings& account = state_.ConnectionSettings();

    const std::string countText = std::to_string(count);
    const std::string sizeText = std::to_string(size);
    // A check reads the new messages (and any its list cannot show); the others are listed as before.
    const int first = NextToRead(0);
    if (RetrieveOn(account.RetrieveHeaders)) {
        int reading = count;
        int fresh = 0;
        if (s.Check.Active) {
            reading = 0;
            for (int k = 1; k <= count; ++k) {
                reading += s.Check.Reads(k) ? 1 : 0;
                fresh += s.Check.IsNew(k) ? 1 : 0;
            }
        }
        std::string what = std::to_string(reading) + " message headers";
        if (s.Check.Active)
            what = reading == fresh ? std::to_string(reading) + " new message headers"
                                    : what + ", " + std::to_string(fresh) + " of them new";
        const std::string text = "Retrieving " + what + ". Mailbox size=" + sizeText + " bytes";
        Status(" " + text);
        Log(1, text);
        list.HeadersRetrieved = true;
        for (int k = 1; k < first && k <= count; ++k)
            StoreUnreadMessage(k);
        if (first > count) {
            EndOfInitialScan();
            return;
        }
        s.ScanIndex = first;
        s.AwaitingStatus = true;
        s.Parsed.Clear();
        services_.View.ShowProgress(first - 1, count);
        SendTop(ReplyKind::ScanTop, first);
        return;
    }
    Status(MailboxSummary(state_));
    Log(1, "There are " + countText + " messages. Mailbox size=" + sizeText);
    if (s.EnvelopesWanted && RetrieveOn(account.RetrieveEnvelopes)) {
        list.EnvelopesRetrieved = true;
        for (int k = 1; k < first && k <= count; ++k)
            StoreUnreadMessage(k);
        if (first > count) {
            EndOfInitialScan();
            return;
        }
        s.AwaitingStatus = true;
        s.ScanIndex = first;
        s.Parsed.Clear();
        services_.View.ShowProgress(first - 1, count);
        SendEnv(ReplyKind::ScanEnvelope, first);
        return;
    }
    ListEveryMessage(count);
    EndOfInitialScan();
}

} // namespace pelnor
