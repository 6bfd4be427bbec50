#pragma once
// The session log "LOG.TXT" and the kill log "LOGKILL.TXT" in the program
// folder. Each log is opened by its first entry of the run and stays open;
// every failure is swallowed, and a failed open is not retried until Reopen.
// A log that is a symbolic link counts as unwritable: its target is never touched.
// "Create new log files each time" keeps the earlier runs' logs: before the new
// file is made, LOG.TXT becomes LOG.1.TXT, LOG.1.TXT becomes LOG.2.TXT, and so on
// up to LOG.9.TXT, the oldest of which goes (the same for LOGKILL.TXT).

#include "logs/LogFiles.h"
#include "logs/LogSettings.h"
#include "logs/Logger.h"
#include "platform/Clock.h"

#include <cstdio>
#include <string>

namespace pelnor {

inline const std::string SessionLogFileName = "LOG.TXT";
inline const std::string KillLogFileName = "LOGKILL.TXT";
// How many earlier logs of each kind are kept.
constexpr int KeptEarlierLogs = 9;

// The name of the earlier log n (1 the latest): "LOG.TXT", 3 -> "LOG.3.TXT".
std::string EarlierLogFileName(const std::string& fileName, int n);

// The entry as written: bytes below 0x20 other than TAB and the entry's own CR LF
// line ends become "?", so text from a server can neither forge a dated entry
// for a reader that splits lines at CR nor send control sequences to a terminal.
std::string LoggedText(const std::string& text);

class FileLogger : public Logger, public LogFiles {
public:
    // settings are read live: a change of the logging level applies to the next entry.
    FileLogger(const LogSettings& settings, Clock& clock, std::string programFolder);
    ~FileLogger() override;
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    void SessionLog(int level, const std::string& text) override;
    void KillLog(const std::string& text) override;

    // LogFiles, for the View commands.
    void Close(LogKind kind) override;
    void Reopen(LogKind kind) override;

    // The log's handle number, 0 while closed. It stays set after a failed open.
    int HandleNumber(LogKind kind) const;
    std::string PathOf(LogKind kind) const;

private:
    struct Channel {
        std::string FileName;
        std::FILE* File = nullptr;
        int Handle = 0;
    };

    Channel& ChannelOf(LogKind kind) { return kind == LogKind::Session ? session_ : kill_; }
    const Channel& ChannelOf(LogKind kind) const { return kind == LogKind::Session ? session_ : kill_; }
    std::string PathOf(const Channel& channel) const;
    std::string PathOf(const std::string& fileName) const;
    // Moves the log and its earlier copies one number up; false when the log is
    // still in its place (a link, or a file that could not be moved).
    bool ShiftEarlierLogs(const Channel& channel) const;
    int FreeHandle() const;
    void Open(Channel& channel, bool append);
    void Write(Channel& channel, const std::string& text);
    static void CloseChannel(Channel& channel);

    const LogSettings& settings_;
    Clock& clock_;
    std::string programFolder_;
    Channel session_{SessionLogFileName};
    Channel kill_{KillLogFileName};
};

} // namespace pelnor
