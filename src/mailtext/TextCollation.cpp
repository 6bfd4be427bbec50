#include "mailtext/TextCollation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace pelnor {

namespace {

// One collator for the run: the locale does not change while the program runs.
const icu::Collator* LocaleCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode error = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getDefault(), error));
        if (U_FAILURE(error))
            made.reset();
        return made;
    }();
    return collator.get();
}

} // namespace

std::string CollationKey(const std::string& utf8) {
    const icu::Collator* collator = LocaleCollator();
    if (collator == nullptr)
        return utf8; // no collation data: byte order still sorts plain text sensibly
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    const int32_t length = collator->getSortKey(text, nullptr, 0);
    std::string key(static_cast<std::size_t>(length), '\0');
    collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), length);
    if (!key.empty() && key.back() == '\0')
        key.pop_back(); // the terminating zero would only tie longer keys
    return key;
}

} // namespace pelnor
