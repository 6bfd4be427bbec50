#pragma once
// What the dialogue engine hands over to connection control and saving: the
// end of a retrieval, the disconnection, the replies of the ending commands
// and the saving sequence.

#include <string>

namespace pelnor {

class SessionHooks {
public:
    virtual ~SessionHooks() = default;
    virtual void MailboxRetrievalFinished() = 0;
    virtual void mnuDisconnect_Click() = 0;
    // A header block fetched again before deleting: the same as the scan read, or
    // not (the session then ends as a protocol error and nothing is deleted).
    virtual void HeaderBlockChecked(bool same) = 0;
    // +OK replies to DELE, RSET and QUIT.
    virtual void DeleReplied() = 0;
    virtual void RsetReplied() = 0;
    virtual void QuitReplied() = 0;
    // A failure (an error reply, a line no reply can hold, a refused log in or
    // handshake) has ended the session without QUIT, the socket already closed.
    virtual void SessionFailed() {}
    // A failed session has ended (an error reply to QUIT, a failed TLS start, or
    // any failure in a run that ends the program by itself): the command-line run
    // goes on with its next account.
    virtual void GoOnAfterFailedSession() = 0;
    // OAuth2: the server refused the access token; a fresh one, or "" when none
    // could be had (the reason is logged). May take a while: the user may be asked.
    virtual std::string RenewedAccessToken() { return {}; }
    // End of a RETR reply while saving: save pelx.tmp, send the next RETR or end.
    virtual void ContinueSaving() = 0;
};

} // namespace pelnor
