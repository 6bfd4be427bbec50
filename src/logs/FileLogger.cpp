#include "logs/FileLogger.h"

#include <filesystem>
#include <utility>

namespace pelnor {

FileLogger::FileLogger(const GlobalOptions& options, Clock& clock, std::string programFolder)
    : options_(options), clock_(clock), programFolder_(std::move(programFolder)) {}

FileLogger::~FileLogger() {
    CloseChannel(session_);
    CloseChannel(kill_);
}

void FileLogger::SessionLog(int level, const std::string& text) {
    if (level > options_.LoggingLevel)
        return;
    Write(session_, text);
}

void FileLogger::KillLog(const std::string& text) {
    Write(kill_, text);
}

void FileLogger::Close(LogKind kind) {
    CloseChannel(ChannelOf(kind));
}

void FileLogger::Reopen(LogKind kind) {
    Channel& channel = ChannelOf(kind);
    CloseChannel(channel);
    try {
        Open(channel, true);
    } catch (...) {
    }
}

int FileLogger::HandleNumber(LogKind kind) const {
    return ChannelOf(kind).Handle;
}

std::string FileLogger::PathOf(LogKind kind) const {
    return PathOf(ChannelOf(kind));
}

std::string FileLogger::PathOf(const Channel& channel) const {
    if (programFolder_.empty() || programFolder_.back() == '/')
        return programFolder_ + channel.FileName;
    return programFolder_ + "/" + channel.FileName;
}

// Like a BASIC FreeFile: the lowest number the other log does not hold.
int FileLogger::FreeHandle() const {
    int handle = 1;
    while (handle == session_.Handle || handle == kill_.Handle)
        ++handle;
    return handle;
}

void FileLogger::Open(Channel& channel, bool append) {
    // The handle is taken before the open, so a failed open is not retried.
    channel.Handle = FreeHandle();
    const std::string path = PathOf(channel);
    channel.File = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (channel.File == nullptr)
        return;
    // Both logs hold mail addresses: owner only, also for a file an older run left readable.
    std::error_code ignored;
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
}

void FileLogger::Write(Channel& channel, const std::string& text) {
    try {
        if (channel.Handle == 0)
            Open(channel, options_.LogFileMode == 1);
        if (channel.File == nullptr)
            return;
        std::string line = GeneralDateTimeText(clock_.Now());
        line += '\t';
        line += text;
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), channel.File);
        // Complete on disk after every entry: a fatal report ends the program without unwinding.
        std::fflush(channel.File);
    } catch (...) {
        // A log writer never reports its failures.
    }
}

void FileLogger::CloseChannel(Channel& channel) {
    if (channel.File != nullptr)
        std::fclose(channel.File);
    channel.File = nullptr;
    channel.Handle = 0;
}

} // namespace pelnor
