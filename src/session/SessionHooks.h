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
    // An error reply to QUIT has ended the session as a protocol error.
    virtual void QuitRefused() = 0;
    // End of a RETR reply while saving: save pelx.tmp, send the next RETR or end.
    virtual void ContinueSaving() = 0;
};

} // namespace pelnor
