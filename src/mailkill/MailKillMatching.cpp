#include "mailkill/MailKillMatching.h"

#include <algorithm>

namespace pelnor {

unsigned char FoldCase1252(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: // S caron
    case 0x8C: // OE ligature
    case 0x8E: // Z caron
        return static_cast<unsigned char>(c + 16);
    case 0x9F: // Y diaeresis
        return 0xFF;
    default:
        return c;
    }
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
