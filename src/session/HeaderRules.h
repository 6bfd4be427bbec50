#pragma once
// The header and envelope rules applied to each data line of a TOP or *ENV
// reply. Header lines are unfolded for every header: a line that starts with a
// blank or a TAB continues the header before it. A value is everything after
// the first ":", without white space at either end. The Date value is read
// into the shown local date and time when the message is stored.

#include "session/MailboxRecords.h"

#include <string>

namespace pelnor {

// The most a stored header or envelope value keeps; no real header comes near
// it, and a hostile one (a To: that never ends, a Subject of megabytes) is cut
// here so memory and the grid stay bounded. The rest of the value is dropped.
constexpr std::size_t MaxHeaderValue = 64 * 1024;

// One line of a header block (not the end line ".").
void ApplyHeaderLine(ParsedHeader& parsed, const std::string& line);

// One data line of an *ENV reply; envelopeLine is 1 for the first data line and
// advances by one per call. Lines 3 and 4 are the envelope sender and recipient.
void ApplyEnvelopeLine(ParsedHeader& parsed, int& envelopeLine, const std::string& line);

// Stores the header values of a read header block in the message's entry with
// their decoded texts, and the date and time as the grid shows them (empty
// when the Date cannot be read or is missing); the envelope values apart.
void StoreHeaderValues(MessageEntry& entry, const ParsedHeader& parsed);
void StoreEnvelopeValues(MessageEntry& entry, const ParsedHeader& parsed);

} // namespace pelnor
