#include "config/StoredFile.h"

#include "failure/ErrorTrap.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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
        auto end = bytes.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (ended && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void ReplaceStoredFile(const std::string& path, const std::string& content) {
    const fs::path target(path);
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".new");
    std::error_code error;
    fs::perms mode = fs::perms::owner_read | fs::perms::owner_write;
    if (const auto status = fs::status(target, error); !error && fs::exists(status)) {
        if (fs::is_directory(status))
            Fail(ErrorNumber::PermissionDenied, path);
        mode = status.permissions();
    }

    fs::remove(temporary, error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            Fail(fs::exists(target.parent_path().empty() ? "." : target.parent_path(), error)
                     ? ErrorNumber::PermissionDenied
                     : ErrorNumber::PathNotFound,
                 path);
        // Restrict before any byte is written, so the passwords are never readable by others.
        fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, error);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (out.fail()) {
            fs::remove(temporary, error);
            Fail(ErrorNumber::PermissionDenied, path);
        }
    }
    fs::permissions(temporary, mode, error);
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        Fail(ErrorNumber::PermissionDenied, path);
    }
}

} // namespace pelnor
