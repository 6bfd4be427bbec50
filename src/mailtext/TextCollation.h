#pragma once
// Texts put in the order the user's language sorts them (ICU's collator for the
// locale the environment names), so "Émile" sorts beside "Emil", not after "Z".

#include <string>

namespace pelnor {

// A key whose byte order is the collation order of the UTF-8 text: compare keys
// with <. Invalid UTF-8 reads as U+FFFD.
std::string CollationKey(const std::string& utf8);

} // namespace pelnor
