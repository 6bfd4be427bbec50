// Texts in another encoding (the program's arguments) as Windows-1252 bytes.
#include "platform/x11/LocaleText.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pelnor::test {
namespace {

struct EncodedCase {
    const char* Name;
    const char* Encoding;
    std::string Text;
    std::string Expected;
};

const EncodedCase EncodedCases[] = {
    {"PlainAsciiStaysAsItIs", "UTF-8", "/CAlice/Z", "/CAlice/Z"},
    {"LatinLetterFromUtf8", "UTF-8", "/CCaf\xC3\xA9/Z", "/CCaf\xE9/Z"},
    {"EuroSignGoesToItsWindows1252Byte", "UTF-8",
     "\xE2\x82\xAC"
     "5",
     "\x80"
     "5"},
    {"WhatWindows1252CannotHoldIsAQuestionMark", "UTF-8", "\xE6\x97\xA5\xE6\x9C\xAC", "??"},
    {"ABrokenUtf8ByteIsAQuestionMark", "UTF-8",
     "a\xFF"
     "b",
     "a?b"},
    {"Latin9ByteOfTheEuroSign", "ISO-8859-15", "Caf\xE9 \xA4", "Caf\xE9 \x80"},
    {"Latin9OeLigature", "ISO-8859-15", "\xBD", "\x9C"},
    {"UnknownEncodingIsReadAsUtf8", "NO-SUCH-ENCODING", "Caf\xC3\xA9", "Caf\xE9"},
};

TEST(EncodedToWindows1252, ConvertsEachCase) {
    for (const EncodedCase& c : EncodedCases)
        EXPECT_EQ(EncodedToWindows1252(c.Text, c.Encoding), c.Expected) << c.Name;
}

// Each test runs in its own process (test discovery), so the locale variable stays with it.
TEST(LocaleToWindows1252, ReadsTheLocalesEncodingAndTakesTheCLocaleAsUtf8) {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(LocaleToWindows1252("Caf\xC3\xA9"), "Caf\xE9");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LocaleToWindows1252("Caf\xC3\xA9"), "Caf\xE9");
    ::unsetenv("LC_ALL");
}

} // namespace
} // namespace pelnor::test
