/*
 * Writes text lines to a new owner-only file through a memory buffer, and reads the file back.
 * Recreate must come first: it deletes any old file, clears the kept error and opens the
 * descriptor. WriteLine buffers each line and flushes through WriteCall at 64 KiB, and Close
 * flushes the rest and closes. The first errno is kept in error_ and turns every later write into
 * a no-op until the next Recreate. ReadLines needs only the path.
 */
#include "session/TempMessageFile.h"

#include "failure/ErrorTrap.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pelnor {
namespace {

constexpr std::size_t FlushSize = 65536;

ssize_t SystemWriteCall(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

} // namespace

TempMessageFile::SystemWrite& TempMessageFile::WriteCall() {
    // A single static pointer for the whole program, so a test that replaces it changes the writes
    // of every instance.
    static SystemWrite call = &SystemWriteCall;
    return call;
}

// Only Close writes out the buffer; the destructor just releases the descriptor, so lines still
// buffered are lost.
TempMessageFile::~TempMessageFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TempMessageFile::Delete() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    std::remove(path_.c_str());
}

bool TempMessageFile::Recreate() {
    Delete();
    error_ = 0;
    // O_NOFOLLOW makes the open fail when the path is a symbolic link, and that errno is kept like
    // any other.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    // Also when an old file could not be deleted and kept a looser mode.
    ::fchmod(fd_, S_IRUSR | S_IWUSR);
    return true;
}

void TempMessageFile::Flush() {
    // After an earlier failure the buffer is dropped unwritten.
    if (error_ == 0)
        error_ = WriteAll(fd_, buffer_.data(), buffer_.size(), WriteCall());
    buffer_.clear();
}

bool TempMessageFile::WriteLine(const std::string& line) {
    // Writing before Recreate or after Close counts as a failure (EBADF).
    if (fd_ < 0 && error_ == 0)
        error_ = EBADF;
    if (error_ != 0)
        return false;
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() >= FlushSize)
        Flush();
    return error_ == 0;
}

bool TempMessageFile::Close() {
    if (fd_ < 0)
        return error_ == 0;
    Flush();
    if (::close(fd_) != 0 && error_ == 0)
        error_ = errno;
    fd_ = -1;
    return error_ == 0;
}

bool TempMessageFile::WriteWhole(const std::string& text) {
    if (!Recreate())
        return false;
    // Its result is not needed: a failed write stays in error_, which Close reports.
    WriteLine(text);
    return Close();
}

std::string TempMessageFile::ReadLines(std::size_t limit) const {
    errno = 0;
    std::ifstream in(path_, std::ios::binary);
    if (!in.is_open()) {
        const int number = errno == ENOENT ? ErrorNumber::FileNotFound : ErrorNumber::PermissionDenied;
        throw RuntimeError(number, ErrorDescriptionOf(number) + ": " + path_);
    }
    // Streamed: a large message is read only as far as the limit.
    std::string text;
    std::string line;
    // With limit 10, lines 'abcdefgh' and 'ij' give 10 characters and then 14, so the text can end
    // one line past the limit.
    while (text.size() <= limit && std::getline(in, line)) {
        // Dropping a trailing CR makes LF and CR LF files read the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace pelnor
