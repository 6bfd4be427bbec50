#include "logs/FileLogger.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pelnor {

std::string LoggedText(const std::string& text) {
    std::string logged = text;
    for (std::size_t i = 0; i < logged.size(); ++i) {
        const auto byte = static_cast<unsigned char>(logged[i]);
        if (byte >= 0x20 || byte == '\t')
            continue;
        if (byte == '\r' && i + 1 < logged.size() && logged[i + 1] == '\n')
            ++i; // a line end of a multi-line entry
        else
            logged[i] = '?';
    }
    return logged;
}

std::string EarlierLogFileName(const std::string& fileName, int n) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return fileName + "." + std::to_string(n);
    return fileName.substr(0, dot) + "." + std::to_string(n) + fileName.substr(dot);
}

FileLogger::FileLogger(const LogSettings& settings, Clock& clock, std::string programFolder)
    : settings_(settings), clock_(clock), programFolder_(std::move(programFolder)) {}

FileLogger::~FileLogger() {
    CloseChannel(session_);
    CloseChannel(kill_);
}

void FileLogger::SessionLog(int level, const std::string& text) {
    if (level > settings_.LoggingLevel())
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
    return PathOf(channel.FileName);
}

std::string FileLogger::PathOf(const std::string& fileName) const {
    if (programFolder_.empty() || programFolder_.back() == '/')
        return programFolder_ + fileName;
    return programFolder_ + "/" + fileName;
}

namespace {

// Whether anything, even a dangling link, has this name.
bool Present(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// A rename that never replaces: an earlier log that cannot move on stays where it is
// and stops the ones below it, instead of being overwritten by them.
bool MoveIfFree(const std::string& from, const std::string& to) {
    return !Present(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

bool FileLogger::ShiftEarlierLogs(const Channel& channel) const {
    const std::string current = PathOf(channel);
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0)
        return errno == ENOENT;
    // A linked log stays as it is: the open below fails on it, as it always did.
    if (!S_ISREG(status.st_mode))
        return false;
    const auto earlier = [&](int n) { return PathOf(EarlierLogFileName(channel.FileName, n)); };
    // The oldest goes (a link goes as a link; a folder in its place stays and stops the shift).
    ::unlink(earlier(KeptEarlierLogs).c_str());
    for (int n = KeptEarlierLogs - 1; n >= 1; --n)
        if (Present(earlier(n)))
            MoveIfFree(earlier(n), earlier(n + 1));
    return MoveIfFree(current, earlier(1));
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
    // A log that could not be moved aside is appended to rather than emptied:
    // it may be the only record of what was deleted on the server.
    if (!append && !ShiftEarlierLogs(channel))
        append = true;
    // A link is not followed: the open fails and the log is lost like any unwritable one.
    const int file =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC),
               S_IRUSR | S_IWUSR);
    if (file < 0)
        return;
    // Both logs hold mail addresses: owner only, also for a file an older run left readable.
    ::fchmod(file, S_IRUSR | S_IWUSR);
    channel.File = ::fdopen(file, append ? "ab" : "wb");
    if (channel.File == nullptr)
        ::close(file);
}

void FileLogger::Write(Channel& channel, const std::string& text) {
    try {
        if (channel.Handle == 0)
            Open(channel, settings_.LogFileMode() == 1);
        if (channel.File == nullptr)
            return;
        std::string line = GeneralDateTimeText(clock_.Now());
        line += '\t';
        line += LoggedText(text);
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
