#pragma once
// What an account's last background check saw, kept in a small file of its own
// in the program folder: the server's unique ids of the messages then listed,
// and their count (all a server without UIDL lets us compare).

#include "logs/Logger.h"

#include <set>
#include <string>

namespace pelnor {

struct SeenMessages {
    int Count = -1; // -1: no check was made (or its file was unreadable)
    std::set<std::string> Uids;
};

// The file's name for an account: "seen-" and the name, each byte outside
// letters, digits, '-' and '_' written as %XX, then ".txt".
std::string SeenMessagesFileName(const std::string& accountName);

// A missing file is nothing seen; so is a damaged one, with a session-log line
// saying so, and the next check reads every message again.
SeenMessages ReadSeenMessages(const std::string& path, Logger& log);

// Replaces the file whole (written under another name, then renamed; owner-only).
// Throws RuntimeError when it cannot be written; the old file then stays.
void WriteSeenMessages(const std::string& path, const SeenMessages& seen);

} // namespace pelnor
