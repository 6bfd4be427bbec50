#pragma once
// How one kill or accept criterion is compared with one message field.

#include "config/KillRules.h"

#include <string>

namespace pelnor {

// Lower case of one Windows-1252 character: ASCII letters, the accented letters
// 0xC0-0xDE (but not the multiplication sign) and the pairs S/Z/OE/Y with caron or
// diaeresis at 0x8A, 0x8C, 0x8E, 0x9F. Other bytes are returned unchanged.
unsigned char FoldCase1252(unsigned char c);

// True when criterion is not empty and field holds it anywhere, letter case
// ignored. No trimming, no wildcards, no word boundaries; an empty field matches nothing.
bool CriterionMatches(const std::string& field, const std::string& criterion);

// Whether a list holds at least one entry that has not been deleted (emptied).
bool HasLiveEntries(const CriteriaList& list);

} // namespace pelnor
