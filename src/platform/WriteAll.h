#pragma once
// Writing a whole buffer to a file descriptor, the one loop for every file the
// program writes itself: interrupted and partial writes are carried on, and a
// write that takes nothing counts as a full disk.

#include <cerrno>
#include <cstddef>

#include <sys/types.h>
#include <unistd.h>

namespace pelnor {

using WriteFunction = ssize_t (*)(int file, const void* bytes, std::size_t count);

// 0 when every byte was written, else the errno of the failure.
inline int WriteAll(int file, const char* bytes, std::size_t size, WriteFunction write = ::write) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t count = write(file, bytes + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count < 0 ? errno : ENOSPC; // nothing taken: no room left
        done += static_cast<std::size_t>(count);
    }
    return 0;
}

} // namespace pelnor
