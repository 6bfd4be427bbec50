#pragma once
// Raw-byte access to the stored text files (pelnor.ini, mailkill.txt).
// Failures throw RuntimeError with a file error number.

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pelnor {

// The file's lines, as raw bytes; CR LF, LF and a lone CR each end a line, and
// a last line without an end counts.
std::vector<std::string> ReadStoredLines(const std::string& path);

// The system calls that put a stored file on disk, each answering like its
// namesake (-1 and errno on failure). Tests put in one that fails.
struct StoredFileCalls {
    ssize_t (*Write)(int file, const void* bytes, std::size_t count);
    int (*Sync)(int file);
    int (*Close)(int file);
    int (*Rename)(const char* from, const char* to);
};
const StoredFileCalls& SystemStoredFileCalls();

// Replaces the file with content: written completely under a temporary name in
// the same folder first, then renamed over it, so a failure leaves the old file
// whole. The file is left readable by the owner only, whatever mode it had
// before: pelnor.ini holds the passwords. A path that is a symbolic link (a
// settings file kept with the user's other dotfiles) stays a link: the file it
// points to is the one replaced. A failure's number follows its errno
// (FileErrorNumber): 61 for a full disk, 70 for a refused write, and so on.
void ReplaceStoredFile(const std::string& path, const std::string& content,
                       const StoredFileCalls& calls = SystemStoredFileCalls());

// The file a path names once its symbolic links are followed (the path itself
// when it is none); it need not exist yet.
std::string LinkTarget(const std::string& path);

} // namespace pelnor
