#pragma once
// Starts and ends sessions: Connect, the socket's Connect and Close events,
// Disconnect with the deletion of marked messages (each one's header block
// fetched again and checked first, then one DELE at a time, or a window of them
// while pipelining; undone by RSET when cancelled), the replies that end a session, and the
// end of every retrieval pass.

#include "config/KeyringPasswords.h"
#include "platform/AccessTokenSource.h"
#include "session/ConnectionCollaborators.h"
#include "session/ConnectionCommands.h"
#include "session/DsSock.h"
#include "session/Pop3Dialogue.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "session/SessionHooks.h"
#include "views/CertificateQuestion.h"
#include "views/ConnectionView.h"
#include "views/DeletionWindow.h"
#include "views/PasswordPrompt.h"

#include <string>

namespace pelnor {

struct ConnectionCollaborators {
    Pop3Dialogue& Dialogue; // the engine sends through the same one
    MailKillStep& MailKill;
    MailerStart& Mailer;
    AutoSequence& Sequence;
    SavingStep& Saving;
    PendingReply& Reply; // the engine's reply in progress, dropped when a session ends
};

struct ConnectionWindows {
    ConnectionView& View;
    DeletionWindow& Deleting;
    PasswordPrompt& Password;
    CertificateQuestion& Certificate;
    AccessTokenSource& Tokens; // OAuth2 accounts' access tokens
};

class ConnectionControl : public SessionHooks, public ConnectionCommands {
public:
    ConnectionControl(ProgramState& state, Services& services, DsSock& sock, ConnectionWindows windows,
                      ConnectionCollaborators collaborators);

    // Where passwords kept in the desktop's keyring are read at connection; none: only the file's.
    void SetKeyring(KeyringPasswords* keyring) { keyring_ = keyring; }

    void mnuConnect_Click() override;
    void dsSocket_Connect();
    void dsSocket_Close();
    // No reply within the time limit (GlobalOptions ReplyTimeout).
    void dsSocket_Timeout();
    // The socket failed; ends the connect wait.
    void dsSocket_Error();
    // The server's certificate failed the check: true when it is trusted all the same
    // (the account's trusted certificate, or the user's Yes).
    bool dsSocket_CertificateUntrusted(const CertificateDetails& certificate);
    void ReadyToSend();
    void mnuDisconnect_Click() override;
    void Send_RSET();
    void MailboxRetrievalFinished() override;
    void HeaderBlockChecked(bool same) override;
    void DeleReplied() override;
    void RsetReplied() override;
    void QuitReplied() override;
    void SessionFailed() override;
    void GoOnAfterFailedSession() override;
    void ContinueSaving() override;
    std::string RenewedAccessToken() override;

private:
    // ConnectionCommon.cpp
    int MessageCount();
    int StoredMessages(); // the messages the scan has stored (all once it is done)
    MessageEntry& Entry(int k);
    void RedrawIfShown(int k);
    void ClearKillReason(int k);
    void Status(const std::string& text);
    std::string CountText(const std::string& prefix);
    void ShowSessionEnded();

    // ConnectionConnect.cpp
    void SkipAccountWithoutPassword(const std::string& accountName);
    // OAuth2: the access token for the account, or "" after its texts were given.
    std::string AccessTokenFor(const AccountSettings& account, bool renew);
    bool PersonCanAnswer() const;
    void NoOAuthLogIn(const std::string& text);
    void SkipAccount(const std::string& accountName, const std::string& why);
    void ConnectFailed(const std::string& logText, const std::string& boxText, bool enableAccountMenu);
    void EndConnectAttempt(const std::string& boxText, bool showBox, bool enableAccountMenu);
    void ConnectionLost();
    void DropMarks();

    // ConnectionRetrieval.cpp
    void EndCheckScan();

    // ConnectionDisconnect.cpp
    void ForcedDisconnection();
    void AskAndDelete();
    int HeaderChecksDue();
    bool SendNextHeaderCheck();
    void StartDeletions();
    bool SendNextDele();
    void SendQuitAfterDeletion();
    void PumpDeletions();

    ProgramState& state_;
    Pop3Session& session_;
    Services& services_;
    DsSock& sock_;
    ConnectionWindows windows_;
    ConnectionCollaborators calls_;
    KeyringPasswords* keyring_ = nullptr;
    bool pumping_ = false; // PumpDeletions is running; a reply handled inside it leaves the rest to it
    // The deletion sequence's progress: header checks and DELEs answered, of those due when it began.
    int deletionsDone_ = 0;
    int deletionsTotal_ = 0;
};

} // namespace pelnor
