#include "mailkill/MailKillMatching.h"

#include "mailtext/TextMatching.h"
#include "text/Windows1252.h"

#include <algorithm>

namespace pelnor {

PreparedCriterion PrepareCriterion(const std::string& text) {
    PreparedCriterion criterion;
    criterion.Text = text;
    const std::string bytes = Utf8ToWindows1252(text);
    criterion.Bytes = Windows1252ToUtf8(bytes) == text ? bytes : text;
    criterion.Key = MatchKey(text);
    return criterion;
}

PreparedField PrepareField(const std::string& raw, const std::string& shown) {
    return {&raw, &shown, MatchKey(shown)};
}

bool CriterionMatches(const PreparedField& field, const PreparedCriterion& criterion) {
    if (criterion.Text.empty())
        return false;
    // A key can be empty where its text is not (nothing but ignorable marks): it
    // would be found everywhere, so it finds nothing.
    if (!criterion.Key.empty() && !field.Key.empty() && field.Key.find(criterion.Key) != std::string::npos)
        return true;
    return CriterionMatches(*field.Raw, criterion.Bytes);
}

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
