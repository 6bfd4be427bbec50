#include "session/TempMessageFile.h"

#include "failure/ErrorTrap.h"

#include <cerrno>
#include <cstdio>

namespace pelnor {
namespace {

[[noreturn]] void FileFailure(const std::string& path, int fallback) {
    const int number = errno == ENOENT ? ErrorNumber::PathNotFound : fallback;
    throw RuntimeError(number, ErrorDescriptionOf(number) + ": " + path);
}

} // namespace

void TempMessageFile::Delete() noexcept {
    if (out_.is_open())
        out_.close();
    std::remove(path_.c_str());
}

void TempMessageFile::Recreate() {
    Delete();
    errno = 0;
    out_.clear();
    out_.open(path_, std::ios::binary | std::ios::trunc);
    if (!out_.is_open())
        FileFailure(path_, ErrorNumber::PermissionDenied);
}

void TempMessageFile::WriteLine(const std::string& line) {
    out_ << line << "\r\n";
    if (!out_)
        throw RuntimeError(ErrorNumber::PermissionDenied, "Cannot write " + path_);
}

void TempMessageFile::Close() {
    if (!out_.is_open())
        return;
    out_.close();
    if (out_.fail())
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
