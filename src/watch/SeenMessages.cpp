/*
 * Keeps, for each account, a small text file of the message ids and the count that a background
 * check saw, so that the next check can tell which messages are new. SeenMessagesFileName turns
 * the account name into that file's name. ReadSeenMessages parses the file and falls back to an
 * empty result with Count -1 on any defect. WriteSeenMessages produces the layout ReadSeenMessages
 * expects: the heading, a Count line, then one Uid line per id.
 */
#include "watch/SeenMessages.h"

#include "config/StoredFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pelnor {

namespace {

constexpr const char* Heading = "[Pelnor seen messages]";
constexpr std::size_t MaxUidLength = 70;

// A uid is accepted only if it is 1 to 70 bytes of printable ASCII with no space (0x21 to 0x7E).
// Any other Uid line makes the whole file count as damaged.
bool ValidUid(const std::string& uid) {
    if (uid.empty() || uid.size() > MaxUidLength)
        return false;
    for (const char c : uid)
        if (c < 0x21 || c > 0x7E)
            return false;
    return true;
}

bool ReadCount(const std::string& text, int& count) {
    // At most nine digits are allowed, so the value stays below 10^9 and cannot overflow int.
    // Signs, blanks and empty text are rejected.
    if (text.empty() || text.size() > 9)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    count = value;
    return true;
}

} // namespace

std::string SeenMessagesFileName(const std::string& accountName) {
    static const char* hex = "0123456789ABCDEF";
    std::string name = "seen-";
    // Each byte is taken as unsigned, so bytes above 0x7F become two hex digits; for example, a
    // space becomes %20. Because '%' is itself escaped, two different names never give the same
    // file name.
    for (const char c : accountName) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_') {
            name += c;
        } else {
            name += '%';
            name += hex[byte >> 4];
            name += hex[byte & 0x0F];
        }
    }
    return name + ".txt";
}

SeenMessages ReadSeenMessages(const std::string& path, Logger& log) {
    std::error_code error;
    // A missing file, or one whose existence cannot be checked, gives Count -1 and no ids, and
    // logs nothing.
    if (!std::filesystem::exists(path, error))
        return {};
    // Every defect writes one level-1 session-log line and returns the empty result, so a partly
    // read file never yields a partial set.
    const auto damaged = [&](const std::string& why) {
        log.SessionLog(1, "The seen messages file '" + path + "' " + why +
                              ": every message counts as new at this check");
        return SeenMessages{};
    };
    std::vector<std::string> lines;
    try {
        lines = ReadStoredLines(path);
    } catch (const std::exception&) {
        return damaged("could not be read");
    }
    if (lines.empty() || lines[0] != Heading)
        return damaged("is not one");
    SeenMessages seen;
    bool counted = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Only the first Count line is taken; a second one falls to the last branch and damages
        // the file. Uid lines may come before or after the Count line, and duplicates collapse in
        // the set.
        if (line.rfind("Count=", 0) == 0 && !counted) {
            if (!ReadCount(line.substr(6), seen.Count))
                return damaged("is damaged at line " + std::to_string(i + 1));
            counted = true;
        } else if (line.rfind("Uid=", 0) == 0 && ValidUid(line.substr(4))) {
            seen.Uids.insert(line.substr(4));
        } else {
            return damaged("is damaged at line " + std::to_string(i + 1));
        }
    }
    if (!counted)
        return damaged("has no count");
    return seen;
}

void WriteSeenMessages(const std::string& path, const SeenMessages& seen) {
    std::string content = std::string(Heading) + "\r\n";
    // The unread state, a negative count, is written as 0, since ReadCount accepts digits only.
    content += "Count=" + std::to_string(seen.Count < 0 ? 0 : seen.Count) + "\r\n";
    for (const std::string& uid : seen.Uids)
        content += "Uid=" + uid + "\r\n";
    ReplaceStoredFile(path, content);
}

} // namespace pelnor
