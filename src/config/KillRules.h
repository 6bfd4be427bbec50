#pragma once
// The mail kill rules, held for the whole run. The six criteria lists live in
// mailkill.txt; the seven settings in pelnor.ini.

#include <string>
#include <vector>

namespace pelnor {

// A criteria list is 1-based: element 0 is always an empty string and entries
// start at index 1. A deleted entry is emptied in place; consumers skip empty entries.
// Entries are UTF-8 text, whatever the layout of the file they came from.
using CriteriaList = std::vector<std::string>;

// Loops over a list use 16-bit counters in the dialog, so a list holds at most this many entries.
constexpr int MaxCriteriaEntries = 32766;

struct KillRules {
    CriteriaList AcceptSenders = CriteriaList(1);
    CriteriaList KillSenders = CriteriaList(1);
    CriteriaList AcceptSubjects = CriteriaList(1);
    CriteriaList KillSubjects = CriteriaList(1);
    CriteriaList AcceptAddressees = CriteriaList(1);
    CriteriaList KillAddressees = CriteriaList(1);

    int OptMailKill = 0;      // "Mail Kill Active"
    int OptKillSize = 0;      // kill messages longer than OptBytesKill
    int OptBytesKill = 0;     // characters, as the server reports the size
    int OptKillSizeExact = 0; // kill messages of exactly OptBytesKillExact
    int OptBytesKillExact = 0;
    int OptKillUnknown = 0; // kill what matches no accept criterion
    int MailKillTab = 0;    // 0 Senders, 1 Subjects, 2 Addressees
};

// Whether a list holds any entry besides its empty first element.
inline bool HasEntries(const CriteriaList& list) {
    return list.size() > 1;
}

} // namespace pelnor
