#pragma once
// A full file system under pelx.tmp, without mounting one: while a FullDisk
// lives, the temporary message file's writes take only `room` bytes more and
// then fail with ENOSPC, as write(2) does on a full disk.

#include "session/TempMessageFile.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace pelnor::test {

class FullDisk {
public:
    explicit FullDisk(std::size_t room = 0) : saved_(TempMessageFile::WriteCall()) {
        Room() = room;
        TempMessageFile::WriteCall() = &Write;
    }
    ~FullDisk() { TempMessageFile::WriteCall() = saved_; }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static std::size_t& Room() {
        static std::size_t room = 0;
        return room;
    }
    static ssize_t Write(int fd, const void* data, std::size_t size) {
        if (Room() == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t written = ::write(fd, data, size < Room() ? size : Room());
        if (written > 0)
            Room() -= static_cast<std::size_t>(written);
        return written;
    }

    TempMessageFile::SystemWrite saved_;
};

// Whether this process holds a descriptor open on the file at path.
inline bool HeldOpen(const std::string& path) {
    std::error_code error;
    for (std::filesystem::directory_iterator fd("/proc/self/fd", error), end; !error && fd != end;
         fd.increment(error)) {
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(fd->path(), unreadable).string();
        if (target == path || target == path + " (deleted)")
            return true;
    }
    return false;
}

} // namespace pelnor::test
