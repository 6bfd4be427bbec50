#pragma once
// How one kill or accept criterion is compared with one message field.

#include "config/KillRules.h"

#include <string>

namespace pelnor {

// True when criterion is not empty and field holds it anywhere, letter case
// ignored. No trimming, no wildcards, no word boundaries; an empty field matches nothing.
bool CriterionMatches(const std::string& field, const std::string& criterion);

// Whether a list holds at least one entry that has not been deleted (emptied).
bool HasLiveEntries(const CriteriaList& list);

} // namespace pelnor
