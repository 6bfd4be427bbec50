#include "config/StoredFile.h"

#include "failure/ErrorTrap.h"

#include <cerrno>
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

void ReplaceStoredFile(const std::string& path, const std::string& content) {
    const fs::path target(path);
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
        Fail(errno == ENOENT ? ErrorNumber::PathNotFound : ErrorNumber::PermissionDenied, path);
    bool written = ::fchmod(file, S_IRUSR | S_IWUSR) == 0;
    for (std::size_t done = 0; written && done < content.size();) {
        const ssize_t count = ::write(file, content.data() + done, content.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        if (written)
            done += static_cast<std::size_t>(count);
    }
    written = ::close(file) == 0 && written;
    if (written)
        fs::rename(temporary, target, error);
    if (!written || error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        Fail(ErrorNumber::PermissionDenied, path);
    }
}

} // namespace pelnor
