#include "mailkill/MailKillMatching.h"

#include "text/Windows1252.h"

#include <algorithm>

namespace pelnor {

bool CriterionMatches(const std::string& field, const std::string& criterion) {
    if (criterion.empty() || field.size() < criterion.size())
        return false;
    const auto sameLetter = [](char a, char b) {
        return FoldCase1252(static_cast<unsigned char>(a)) == FoldCase1252(static_cast<unsigned char>(b));
    };
    return std::search(field.begin(), field.end(), criterion.begin(), criterion.end(), sameLetter) !=
           field.end();
}

bool HasLiveEntries(const CriteriaList& list) {
    // Element 0 is the list's permanent empty first element.
    return std::any_of(list.begin(), list.end(), [](const std::string& entry) { return !entry.empty(); });
}

} // namespace pelnor
