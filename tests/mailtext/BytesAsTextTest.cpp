/*
 * Checks that BytesAsUtf8 keeps valid UTF-8 byte for byte and reads input that is not valid UTF-8
 * as Windows-1252, one character per byte. Overlong forms, surrogates and cut sequences all count
 * as invalid.
 */
#include "mailtext/BytesAsText.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

struct BytesCase {
    const char* name;
    std::string bytes;
    std::string shown; // UTF-8
};

TEST(BytesAsText, UndeclaredBytesReadAsUtf8ElseWindows1252) {
    const BytesCase cases[] = {
        {"ASCII", "Party on Friday", "Party on Friday"},
        {"UTF-8 kept", "J\xC3\xBCrgen M\xC3\xBCller", "J\xC3\xBCrgen M\xC3\xBCller"},
        {"emoji kept", "\xF0\x9F\x8E\x89", "\xF0\x9F\x8E\x89"},
        {"Windows-1252 letters", "J\xFCrgen \x80", "J\xC3\xBCrgen \xE2\x82\xAC"},
        {"cut UTF-8 sequence", "Gr\xC3", "Gr\xC3\x83"},
        {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"NUL inside UTF-8", std::string("a\0\xC3\xA9", 4), std::string("a\0\xC3\xA9", 4)},
        {"empty", "", ""},
    };
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BytesAsUtf8(c.bytes), c.shown);
    }
}

} // namespace
} // namespace pelnor
