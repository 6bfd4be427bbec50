/*
 * Gives each test its own folder under the system temp directory, named with a random number, made
 * in the constructor and removed with everything in it by the destructor. WriteBytes and ReadBytes
 * move exact bytes with no newline translation. Copying is deleted so that only one object ever
 * removes the folder.
 */
#pragma once
// A fresh folder per test, removed afterwards; raw-byte file helpers.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace pelnor::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("pelnor-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code error;
        // The owner's rights are restored first, because a test may leave the folder read-only,
        // and remove_all could not empty it then. The error_code overloads keep the destructor
        // from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // Truncation makes the file hold exactly these bytes even if it already existed.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration, and
    // istreambuf_iterator reads every byte as it is, CR included.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace pelnor::test
