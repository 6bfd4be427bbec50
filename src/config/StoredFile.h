#pragma once
// Raw-byte access to the stored text files (pelnor.ini, mailkill.txt).
// Failures throw RuntimeError with a file error number.

#include <string>
#include <vector>

namespace pelnor {

// The file's lines, as raw bytes; CR LF, LF and a lone CR each end a line, and
// a last line without an end counts.
std::vector<std::string> ReadStoredLines(const std::string& path);

// Replaces the file with content: written completely under a temporary name in
// the same folder first, then renamed over it, so a failure leaves the old file
// whole. The file is left readable by the owner only, whatever mode it had
// before: pelnor.ini holds the passwords.
void ReplaceStoredFile(const std::string& path, const std::string& content);

} // namespace pelnor
