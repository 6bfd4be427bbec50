#pragma once
// What connection control reaches in other parts of the program, each given
// when connection control is made, so a part left unwired does not compile.

namespace pelnor {

// The mail kill rules, applied at the end of a retrieval while they are switched on.
class MailKillStep {
public:
    virtual ~MailKillStep() = default;
    // The mail kill switch, 0 or 1, read when a retrieval ends.
    virtual int OptMailKill() const = 0;
    virtual void ApplyMailKill() = 0;
};

// StartMailer: the hand-over to the user's other mail program after QUIT.
class MailerStart {
public:
    virtual ~MailerStart() = default;
    virtual void Run() = 0;
};

// The automatic sequence of a command-line run, told that a session ended.
class AutoSequence {
public:
    virtual ~AutoSequence() = default;
    virtual void NextAutoConnection() = 0;
};

// The saving sequence: a RETR reply of a save run is complete in pelx.tmp.
class SavingStep {
public:
    virtual ~SavingStep() = default;
    // Saves the message, then asks for the next one or ends the run.
    virtual void ContinueSaving() = 0;
};

// The dialogue engine's reply in progress: a session that ends, however it
// ends, drops what it had of it and leaves pelx.tmp closed.
class PendingReply {
public:
    virtual ~PendingReply() = default;
    virtual void EndPendingReply() = 0;
};

} // namespace pelnor
