// Connect command and the socket's Connect and Close events.
#include "session/ConnectionControl.h"

#include "config/AccountSecurity.h"
#include "config/OAuthProviders.h"
#include "session/AccountStatus.h"
#include "session/AutoConnection.h"

namespace pelnor {

void ConnectionControl::mnuConnect_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuConnect_Click", [&] {
        if (session_.SigningIn)
            return; // the connection waiting for its sign-in goes on by itself
        // A background check connects its own account, whichever tab is on show.
        const int tab = session_.Check.Active ? session_.Check.Account : state_.DisplayedAccount;
        const AccountSettings& account = state_.AccountOf(tab);
        if (keyring_ && account.LogIn != AccountLogIn::OAuth2 && account.Password.empty()) {
            const SecretStatus status = keyring_->Load(state_.AccountOf(tab));
            // Without a person (or in a background check) nobody can open the keyring or type.
            if (status != SecretStatus::Done && session_.AutoMode &&
                (session_.Check.Active || !windows_.Password.PersonCanAnswer())) {
                SkipAccount(account.Name, "its password is in the desktop's keyring, which " +
                                              KeyringStatusText({status, "", ""}));
                return;
            }
        }
        std::string enteredPassword;
        std::string accessToken;
        if (account.LogIn == AccountLogIn::OAuth2) {
            // Nothing is asked of the provider for a log-in that could not be sent.
            if (SecureModeOf(account.Security) == SecureMode::None) {
                NoOAuthLogIn("Failed to log in to account '" + account.Name +
                             "': OAuth2 needs a secure connection (Security: TLS or STLS); the access token "
                             "is never sent in clear text");
                return;
            }
            accessToken = AccessTokenFor(account, false);
            if (accessToken.empty())
                return;
        } else if (account.Password.empty()) {
            if (session_.AutoMode && (session_.Check.Active || !windows_.Password.PersonCanAnswer())) {
                SkipAccountWithoutPassword(account.Name);
                return;
            }
            try {
                enteredPassword = windows_.Password.ShowCentredModal(account.Name);
            } catch (const std::exception&) {
                // A prompt that cannot be shown leaves the password empty: no connection.
            }
            if (enteredPassword.empty())
                return;
        }
        if (tab == state_.DisplayedAccount) {
            windows_.View.ClearGridRows();
            services_.Grid.SetCurrentRow(1);
        }

        MailList& list = state_.ListOf(tab);
        list.FirstSlot = state_.Store.TotalSlots() + 1;
        list.MessageCount = 0;
        session_.ServerName = account.Server;
        session_.UserName = account.Login;
        session_.Port = account.Port;
        session_.Security = account.Security;
        session_.SecureFailure.clear();
        session_.CertificateRefused = false;
        session_.PendingAccount = tab;
        session_.LogIn = account.LogIn;
        session_.AccessToken = accessToken;
        accessToken.clear();
        session_.Password = account.Password.empty() ? enteredPassword : account.Password;
        if (account.LogIn == AccountLogIn::OAuth2)
            session_.Password.clear();
        enteredPassword.clear();
        session_.EnvelopesWanted = account.RetrieveEnvelopes == 1 && account.SupportsEnv;
        session_.MarkedCount = 0;
        session_.SkipMailer = false;
        // A save run cut short by the end of the last session must not take this one's replies.
        session_.SavingInProgress = false;
        list.EnvelopesRetrieved = false;
        list.SizesRetrieved = false;
        list.HeadersRetrieved = false;

        SessionView& view = services_.View;
        // No account is connected yet, so these texts go straight to the status line.
        // A note of the last session's hand-over goes with that session.
        view.SetStatusNote("");
        view.SetStatusCaption(" Looking up " + session_.ServerName);
        services_.Log.SessionLog(1, "Looking up '" + session_.ServerName + "'");
        services_.Events.DoEvents();
        view.SetMousePointer(Pointer::ArrowHourglass);
        calls_.Dialogue.BeginExchange();
        windows_.View.HideToolTip();
        services_.Events.DoEvents();

        if (sock_.ResolveHost(session_.ServerName, session_.ServerAddress) != 0) {
            ConnectFailed("Failed to connect to '" + session_.ServerName + "': Host not found",
                          "Failed to connect to " + session_.ServerName + ": Host not found", false);
            return;
        }

        view.SetStatusCaption(" Connecting to " + session_.ServerName + " (" + session_.ServerAddress + ")");
        services_.Log.SessionLog(1, "Connecting to '" + session_.ServerName + "' (" + session_.ServerAddress +
                                        ")");
        services_.Events.DoEvents();
        calls_.Dialogue.AwaitGreeting();
        view.SetMousePointer(Pointer::ArrowHourglass);
        windows_.View.HideToolTip();
        services_.Events.DoEvents();

        // The Connect event, and even the greeting, may be handled inside this wait.
        if (sock_.ConnectAndWait(session_.Port, session_.ServerAddress, 10, SecureModeOf(session_.Security),
                                 session_.ServerName) == ConnectResult::Connected)
            return;
        calls_.Dialogue.GreetingNotCome();
        if (!session_.SecureFailure.empty()) {
            // The failed handshake gave its texts; the status line keeps them.
            EndConnectAttempt(session_.SecureFailure, !session_.CertificateRefused, true);
            return;
        }
        ConnectFailed("Failed to connect to '" + session_.ServerName + "'",
                      "Failed to connect to " + session_.ServerName, true);
    });
}

// A command-line run with no display: nobody can type the password, and the
// prompt would hold the run for good.
// A background check asks nobody either.
void ConnectionControl::SkipAccountWithoutPassword(const std::string& accountName) {
    if (session_.Check.Active) {
        services_.Log.SessionLog(1, "Account '" + accountName + "' not checked: no password is stored");
        CountFailedAutoAccount(session_);
        calls_.Sequence.NextAutoConnection();
        return;
    }
    SkipAccount(accountName, "no password is stored and there is no display to ask for one");
}

void ConnectionControl::SkipAccount(const std::string& accountName, const std::string& why) {
    services_.Log.SessionLog(1, "Account '" + accountName + "' skipped: " + why);
    CountFailedAutoAccount(session_);
    calls_.Sequence.NextAutoConnection();
}

bool ConnectionControl::PersonCanAnswer() const {
    // A run that ends by itself (Z, X) has nobody to sign in at the provider. Any
    // other run has a display, and the sign-in happens in the browser, not in a
    // window of ours. A background check never opens the browser by itself.
    if (session_.Check.Active)
        return false;
    return !(session_.AutoMode && session_.ExitMode != 0);
}

std::string ConnectionControl::AccessTokenFor(const AccountSettings& account, bool renew) {
    TokenRequest request = TokenRequestFor(account, PersonCanAnswer());
    request.Renew = renew;
    session_.SigningIn = true;
    TokenReply reply;
    try {
        reply = windows_.Tokens.AccessToken(request);
    } catch (...) {
        session_.SigningIn = false;
        throw;
    }
    session_.SigningIn = false;
    if (reply.Token.empty() && !renew)
        NoOAuthLogIn("Failed to log in to account '" + account.Name +
                     "': no OAuth2 access token: " + reply.Problem);
    else if (reply.Token.empty())
        services_.Log.SessionLog(1, "No fresh OAuth2 access token: " + reply.Problem);
    return reply.Token;
}

std::string ConnectionControl::RenewedAccessToken() {
    return AccessTokenFor(state_.ConnectionSettings(), true);
}

// The account is not connected and counts as a failed log-in; a command-line run
// goes on as after one.
void ConnectionControl::NoOAuthLogIn(const std::string& text) {
    services_.Log.SessionLog(1, text);
    services_.View.SetStatusCaption(" Log in failed");
    if (!session_.AutoMode)
        services_.Boxes.Show(text, BoxIcon::Critical);
    if (AutoSessionFailed(session_))
        calls_.Sequence.NextAutoConnection();
}

void ConnectionControl::ConnectFailed(const std::string& logText, const std::string& boxText,
                                      bool enableAccountMenu) {
    services_.View.SetStatusCaption(" Idle");
    services_.Log.SessionLog(1, logText);
    EndConnectAttempt(boxText, true, enableAccountMenu);
}

void ConnectionControl::EndConnectAttempt(const std::string& boxText, bool showBox, bool enableAccountMenu) {
    SessionView& view = services_.View;
    view.SetMousePointer(Pointer::Default);
    calls_.Dialogue.EndExchange();
    if (enableAccountMenu)
        windows_.View.SetAccountMenuEnabled(true);
    if (showBox && !session_.AutoMode)
        services_.Boxes.Show(boxText, BoxIcon::Information);
    SetAccountCommands(state_, view, session_.Check.Active ? session_.Check.Account : state_.DisplayedAccount,
                       CommandStatus::Nothing);
    windows_.View.ChangeToolbarButton(0, 0);
    CountFailedAutoAccount(session_);
    calls_.Sequence.NextAutoConnection();
}

void ConnectionControl::dsSocket_Connect() {
    Trapped(services_.Fatal, "frmMain", "dsSocket_Connect", [&] {
        session_.ConnectionAccount = session_.PendingAccount;
        Status(" Connected to " + session_.ServerName);
        services_.View.SetConnectStatusCaption("CONNECTED");
        calls_.Dialogue.Opened();
        session_.ProtocolErrorShown = false;

        const std::string& accountName = state_.ConnectionSettings().Name;
        std::string stack = services_.Socket.StackDescription();
        if (stack.empty())
            stack = "<winsock information not available>";
        services_.Log.SessionLog(1, "Connected to Account '" + accountName + "', server '" +
                                        session_.ServerName + "' using winsock '" + stack + "'");
        services_.Log.KillLog("Connected to Account " + accountName + ", server " + session_.ServerName);
        session_.ConnectSignalled = true;

        services_.View.SetTabPicture(session_.ConnectionAccount, TabPicture::Connected);
        SetAccountCommands(state_, services_.View, session_.ConnectionAccount, CommandStatus::FirstRetrieval);
        session_.InitialScan = true;
        sock_.WatchForReply(state_.Options.ReplyTimeout); // for the greeting
    });
}

void ConnectionControl::dsSocket_Close() {
    Trapped(services_.Fatal, "frmMain", "dsSocket_Close", [&] {
        ConnectionLost();
        if (AutoSessionFailed(session_))
            calls_.Sequence.NextAutoConnection();
    });
}

// A server that stops answering ends the session as if it had hung up; a
// command-line run then goes on with its next account rather than wait for ever.
void ConnectionControl::dsSocket_Timeout() {
    Trapped(services_.Fatal, "frmMain", "dsSocket_Timeout", [&] {
        if (!session_.Connected)
            return;
        sock_.CloseSocket();
        ConnectionLost();
        CountFailedAutoAccount(session_);
        calls_.Sequence.NextAutoConnection();
    });
}

void ConnectionControl::ConnectionLost() {
    if (windows_.Deleting.IsShown())
        windows_.Deleting.Unload();
    std::string text = CountText(" Connection lost.  ");
    if (MessageCount() > 0)
        text += " (None deleted)";
    Status(session_.LoginInProgress ? " Disconnected - log in attempt failed" : text);
    services_.View.HideProgress();

    services_.View.SetConnectStatusCaption("");
    calls_.Dialogue.Lost();
    session_.SessionFailed = false;
    session_.InitialScan = false;
    session_.DeletionsRequested = false;
    calls_.Reply.EndPendingReply();
    // An exchange cut short leaves nothing to wait for.
    calls_.Dialogue.EndExchange();
    services_.View.SetMousePointer(Pointer::Default);

    const std::string lost = "Connection to '" + session_.ServerName + "' lost";
    services_.Log.SessionLog(1, lost);
    services_.Log.KillLog(lost);
    services_.View.SetPopCommandCaption("");

    DropMarks();
    ShowSessionEnded();
    session_.ConnectionAccount = 0;
}

// The server deletes nothing without QUIT, so when a session ends without one
// every mark goes.
void ConnectionControl::DropMarks() {
    for (int k = 1; k <= StoredMessages(); ++k) {
        MessageEntry& entry = Entry(k);
        entry.DeletionState = Deletion::None;
        entry.DeletionMark = 0;
        RedrawIfShown(k);
        ClearKillReason(k);
    }
}

// A refused DELE or any other failure ends the session without QUIT: the wait
// window of the deletion goes with it, and so do the marks.
void ConnectionControl::SessionFailed() {
    if (windows_.Deleting.IsShown())
        windows_.Deleting.Unload();
    DropMarks();
}

} // namespace pelnor
