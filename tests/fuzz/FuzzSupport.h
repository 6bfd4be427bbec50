#pragma once
// What every fuzz target shares: the input as text and as lines, a check that
// stops the run with the input kept, a fatal reporter that ends one input
// instead of the process, and scratch files for the readers that take a path.

#include "failure/ErrorTrap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h> // mkdtemp
#include <string>
#include <vector>

namespace pelnor::fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Lines ended by LF, one CR before it dropped, the way the socket hands them on.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// A broken rule: libFuzzer keeps the input that led here and prints it.
inline void Require(bool holds, const char* rule) {
    if (holds)
        return;
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

// Thrown where the program would end through the fatal report.
struct ProgramEnded {
    int ErrorNumber;
};

class EndingFatalReporter : public FatalErrorReporter {
public:
    FatalErrorState Failure;
    FatalErrorState& State() override { return Failure; }
    [[noreturn]] void ReportFatalError(const std::string&, const std::string&) override {
        throw ProgramEnded{Failure.ErrorNumber};
    }
};

// A folder of this process's own, removed when the run ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelnor-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ScratchFile(const std::string& name) {
    static const ScratchFolder folder;
    return folder.File(name);
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace pelnor::fuzz
