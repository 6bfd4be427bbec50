#pragma once

#include "logs/Logger.h"
#include "session/MailboxRecords.h"

#include <string>
#include <vector>

namespace pelnor {

// The kill-log entries that record one message deleted on the server, in order;
// each becomes a line of its own with its own date and time.
std::vector<std::string> KilledMessageRecord(int messageNumber, const MessageEntry& entry,
                                             const std::string& reason);

void LogKilledMessage(Logger& log, int messageNumber, const MessageEntry& entry, const std::string& reason);

} // namespace pelnor
