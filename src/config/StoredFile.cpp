#include "config/StoredFile.h"

#include "failure/ErrorTrap.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace pelnor {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(int number, const std::string& path) {
    throw RuntimeError(number, ErrorDescriptionOf(number) + ": " + path);
}

} // namespace

std::vector<std::string> ReadStoredLines(const std::string& path) {
    std::error_code error;
    if (!fs::exists(path, error))
        Fail(ErrorNumber::FileNotFound, path);
    if (fs::is_directory(path, error))
        Fail(ErrorNumber::PermissionDenied, path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail(ErrorNumber::PermissionDenied, path);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        Fail(ErrorNumber::PermissionDenied, path);

    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        // CR LF is one line end; a lone CR (old Mac editors) or a lone LF is one too.
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

const StoredFileCalls& SystemStoredFileCalls() {
    static const StoredFileCalls calls{::write, ::fsync, ::close, ::rename};
    return calls;
}

std::string LinkTarget(const std::string& path) {
    fs::path current(path);
    // As many links as the system itself follows before it gives up (ELOOP).
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)) || error)
            return current.string();
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            Fail(FileErrorNumber(error.value(), true), path);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    Fail(FileErrorNumber(ELOOP, true), path);
}

void ReplaceStoredFile(const std::string& path, const std::string& content, const StoredFileCalls& calls) {
    const fs::path target(LinkTarget(path));
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".new");
    std::error_code error;
    if (fs::is_directory(target, error))
        Fail(ErrorNumber::PermissionDenied, path);

    fs::remove(temporary, error);
    // Owner only from its creation, so the passwords are never readable by others; the
    // rename then gives the file this mode whatever mode the old one had.
    const int file =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
        Fail(FileErrorNumber(errno, true), path);
    int failure = ::fchmod(file, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    if (failure == 0)
        failure = WriteAll(file, content.data(), content.size(), calls.Write);
    // On disk before it takes the old file's place: a full disk found only at the
    // write-back would otherwise leave an empty settings file behind.
    if (failure == 0 && calls.Sync(file) != 0)
        failure = errno;
    if (calls.Close(file) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && calls.Rename(temporary.c_str(), target.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        Fail(FileErrorNumber(failure, true), path);
    }
}

} // namespace pelnor
