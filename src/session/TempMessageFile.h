#pragma once
// The temporary message file "pelx.tmp" in the program folder: the last text
// retrieved for display or saving, one line per line, each ended by CR LF.
// Readable by its owner only: it holds the text of a message.
//
// Writing never throws: the first failure (a full disk, a folder that is gone)
// is kept with its errno, every later write is skipped, and the caller reports
// it and deletes what was written.

#include "platform/WriteAll.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace pelnor {

inline const std::string TempMessageFileName = "pelx.tmp";

class TempMessageFile {
public:
    // The call that hands the bytes to the system, as ::write; tests put one that
    // fails in its place to stand for a full disk.
    using SystemWrite = WriteFunction;
    static SystemWrite& WriteCall();

    TempMessageFile() = default;
    ~TempMessageFile();
    TempMessageFile(const TempMessageFile&) = delete;
    TempMessageFile& operator=(const TempMessageFile&) = delete;

    // The folder may be chosen after the engine is made; an open file keeps its path.
    void SetPath(const std::string& path) {
        if (fd_ < 0)
            path_ = path;
    }
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Closes and deletes the file; a missing or locked file is not a failure.
    void Delete() noexcept;
    // Deletes the file and creates it anew (mode 0600), open for lines. False
    // when it cannot be created (Error()).
    bool Recreate();
    bool WriteLine(const std::string& line); // the line and CR LF
    // Puts what is left on the disk and closes; false when any write failed.
    bool Close();
    // Replaces the file by text followed by CR LF.
    bool WriteWhole(const std::string& text);
    // The errno of the first failure since Recreate, 0 when none.
    int Error() const { return error_; }
    // The file's lines, each followed by CR LF, until its end or until the text
    // holds more than limit characters (tested before each line). Throws
    // RuntimeError when the file cannot be read.
    std::string ReadLines(std::size_t limit) const;

private:
    void Flush();

    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    std::string buffer_;
};

} // namespace pelnor
