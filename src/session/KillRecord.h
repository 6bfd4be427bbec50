#pragma once

#include "logs/Logger.h"
#include "session/MailboxRecords.h"

#include <string>
#include <vector>

namespace pelnor {

// The kill-log entries that record one message deleted on the server, in order;
// each becomes a line of its own with its own date and time. The header values
// are quoted as a person reads them (decoded, UTF-8).
std::vector<std::string> KilledMessageRecord(int messageNumber, const MessageEntry& entry,
                                             const std::string& reason);

void LogKilledMessage(Logger& log, int messageNumber, const MessageEntry& entry, const std::string& reason);

} // namespace pelnor
