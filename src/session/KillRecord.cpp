/*
 * Builds the kill-log record of one killed message and writes it line by line to the kill log.
 */
#include "session/KillRecord.h"

namespace pelnor {

std::vector<std::string> KilledMessageRecord(int messageNumber, const MessageEntry& entry,
                                             const std::string& reason) {
    // Labels are 13 characters wide so that the values line up in the log.
    std::vector<std::string> record = {
        "Message " + std::to_string(messageNumber) + " has been killed: " + reason,
        "Details of killed messages follow:",
        "  To:        " + entry.ShownTo(),
    };
    // The check is on the raw envelope value, so the SMTP lines appear only when an envelope was
    // read; a message without one gives 8 lines, one with both gives 10.
    if (!entry.EnvelopeTo.empty())
        record.push_back("  SMTP To:   " + entry.ShownEnvelopeTo());
    record.push_back("  From:      " + entry.ShownFrom());
    if (!entry.EnvelopeFrom.empty())
        record.push_back("  SMTP From: " + entry.ShownEnvelopeFrom());
    // Date and Time are the stored strings as the grid shows them, so a message with an unreadable
    // Date logs them empty.
    record.push_back("  Date:      " + entry.Date);
    record.push_back("  Time:      " + entry.Time);
    record.push_back("  Subject:   " + entry.ShownSubject());
    record.push_back("  Length:    " + std::to_string(entry.Size));
    return record;
}

void LogKilledMessage(Logger& log, int messageNumber, const MessageEntry& entry, const std::string& reason) {
    // Each line becomes its own KillLog call, in the record's order.
    for (const auto& line : KilledMessageRecord(messageNumber, entry, reason))
        log.KillLog(line);
}

} // namespace pelnor
