#pragma once
// What a saved mailbox entry takes from the message's header block: the sender
// and recipient addresses, the date of the "From " separator line, and the stem
// of an automatic file name with the aliases applied.

#include "config/Settings.h"
#include "logs/Logger.h"
#include "platform/Clock.h"

#include <array>
#include <string>

namespace pelnor {

// Value of the first header `name` (exact case, with its colon) that starts a
// line after the block's first one (a CR LF must come before it); the character
// after the colon is skipped and blanks are trimmed. "" when there is none.
std::string SavedHeaderValue(const std::string& block, const std::string& name);

// The first of the value's first ten blank-separated fields that holds "@",
// without its first and last characters when it begins with "<"; "" when none.
std::string AddressOf(const std::string& value);

struct SeparatorDate {
    std::string Text; // the date part of the separator line
    bool Conformant = false;
};

// The separator's date part from a Date value ("Mon Jan 12 10:00:00 1998", as
// the header writes them); for a value the rules do not accept, the current
// date and time ("Sun Dec 13 09:05:07 2026") and Conformant false.
SeparatorDate SeparatorDateOf(const std::string& dateValue, const LocalDateTime& now);

// Up to 8 ASCII letters and digits from the first 20 characters of the
// address's local part; "" for an address without "@".
std::string AutomaticStem(const std::string& address);

// The stem after the alias pairs, in order, each comparing with the stem as the
// pairs before it left it. Only an alias that is a plain file name (no "/", not
// "." or "..") replaces the stem; each alias that applies is logged with what
// was made of it. Pairs with an empty first part are free and never apply.
std::string ApplyAliases(const std::string& stem, const std::array<AliasPair, MaxAccounts + 1>& aliases,
                         Logger& log);

} // namespace pelnor
