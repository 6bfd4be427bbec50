#pragma once
// The temporary message file "pelx.tmp" in the program folder: the last text
// retrieved for display or saving, one line per line, each ended by CR LF.
// Readable by its owner only: it holds the text of a message.

#include <cstdio>
#include <string>

namespace pelnor {

inline const std::string TempMessageFileName = "pelx.tmp";

class TempMessageFile {
public:
    TempMessageFile() = default;
    ~TempMessageFile();
    TempMessageFile(const TempMessageFile&) = delete;
    TempMessageFile& operator=(const TempMessageFile&) = delete;

    // The folder may be chosen after the engine is made; an open file keeps its path.
    void SetPath(const std::string& path) {
        if (out_ == nullptr)
            path_ = path;
    }
    const std::string& Path() const { return path_; }
    // Deletes the file; a missing or locked file is not a failure.
    void Delete() noexcept;
    // Deletes the file (errors ignored) and creates it anew (mode 0600), open for lines.
    // Throws RuntimeError when it cannot be created.
    void Recreate();
    void WriteLine(const std::string& line); // the line and CR LF
    void Close();
    // Replaces the file by text followed by CR LF.
    void WriteWhole(const std::string& text);
    // The file's lines, each followed by CR LF, until its end or until the text
    // holds more than limit characters (tested before each line).
    std::string ReadLines(std::size_t limit) const;

private:
    std::string path_;
    std::FILE* out_ = nullptr;
};

} // namespace pelnor
