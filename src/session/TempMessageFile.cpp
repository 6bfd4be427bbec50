#include "session/TempMessageFile.h"

#include "failure/ErrorTrap.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pelnor {
namespace {

[[noreturn]] void FileFailure(const std::string& path, int fallback) {
    const int number = errno == ENOENT ? ErrorNumber::PathNotFound : fallback;
    throw RuntimeError(number, ErrorDescriptionOf(number) + ": " + path);
}

} // namespace

TempMessageFile::~TempMessageFile() {
    if (out_ != nullptr)
        std::fclose(out_);
}

void TempMessageFile::Delete() noexcept {
    if (out_ != nullptr)
        std::fclose(out_);
    out_ = nullptr;
    std::remove(path_.c_str());
}

void TempMessageFile::Recreate() {
    Delete();
    errno = 0;
    const int file =
        ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
        FileFailure(path_, ErrorNumber::PermissionDenied);
    // Also when an old file could not be deleted and kept a looser mode.
    ::fchmod(file, S_IRUSR | S_IWUSR);
    out_ = ::fdopen(file, "wb");
    if (out_ == nullptr) {
        ::close(file);
        FileFailure(path_, ErrorNumber::PermissionDenied);
    }
}

void TempMessageFile::WriteLine(const std::string& line) {
    const std::string text = line + "\r\n";
    if (out_ == nullptr || std::fwrite(text.data(), 1, text.size(), out_) != text.size())
        throw RuntimeError(ErrorNumber::PermissionDenied, "Cannot write " + path_);
}

void TempMessageFile::Close() {
    if (out_ == nullptr)
        return;
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    if (!closed)
        throw RuntimeError(ErrorNumber::PermissionDenied, "Cannot write " + path_);
}

void TempMessageFile::WriteWhole(const std::string& text) {
    Recreate();
    WriteLine(text);
    Close();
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
    while (text.size() <= limit && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace pelnor
