#include "mailtext/TextMatching.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace pelnor {

std::string MatchKey(const std::string& utf8) {
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        // ASCII folds to its lower case and is in NFC already.
        std::string key = utf8;
        for (char& c : key)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return key;
    }
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(error);
    if (U_FAILURE(error))
        return utf8;
    // Invalid UTF-8 reads as U+FFFD, which matches nothing a person types.
    const icu::UnicodeString folded = icu::UnicodeString::fromUTF8(utf8).foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString normal = nfc->normalize(folded, error);
    if (U_FAILURE(error))
        return utf8;
    std::string key;
    return normal.toUTF8String(key);
}

} // namespace pelnor
