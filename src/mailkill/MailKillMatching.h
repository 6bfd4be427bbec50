#pragma once
// How one kill or accept criterion is compared with one message field: in the
// text a person reads (decoded; Unicode case folding and NFC on both sides) or,
// as the rules always did, in the raw bytes with Windows-1252 letter case ignored.

#include "config/KillRules.h"

#include <string>

namespace pelnor {

// A criterion made ready once per evaluation.
struct PreparedCriterion {
    std::string Text;  // as kept (UTF-8); empty for a deleted entry
    std::string Bytes; // searched for in the raw bytes: its Windows-1252 form when it has one
    std::string Key;   // searched for in the decoded text's match key
};
PreparedCriterion PrepareCriterion(const std::string& text);

// A message field made ready once per check: its raw bytes and the match key of
// its decoded text.
struct PreparedField {
    const std::string* Raw = nullptr;
    const std::string* Shown = nullptr; // the decoded text (UTF-8)
    std::string Key;
};
PreparedField PrepareField(const std::string& raw, const std::string& shown);

// True when the criterion is not empty and the field holds it anywhere, in its
// decoded text or in its raw bytes, letter case ignored. No trimming, no
// wildcards, no word boundaries; an empty field matches nothing.
bool CriterionMatches(const PreparedField& field, const PreparedCriterion& criterion);

// The raw-byte rule alone: field holds criterion, Windows-1252 letter case ignored.
bool CriterionMatches(const std::string& field, const std::string& criterion);

// Whether a list holds at least one entry that has not been deleted (emptied).
bool HasLiveEntries(const CriteriaList& list);

} // namespace pelnor
