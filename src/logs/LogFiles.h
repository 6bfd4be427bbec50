#pragma once

namespace pelnor {

enum class LogKind { Session, Kill };

// The two log files as the View commands handle them: closed so that a copy
// holds every entry, then reopened for appending.
class LogFiles {
public:
    virtual ~LogFiles() = default;
    // Closes the log and drops its handle.
    virtual void Close(LogKind kind) = 0;
    // Opens it again with a fresh handle for appending, whatever LogFileMode says.
    virtual void Reopen(LogKind kind) = 0;
};

} // namespace pelnor
