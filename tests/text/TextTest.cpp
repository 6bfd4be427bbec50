/*
 * Checks the 8-bit text helpers (field parsing, trimming, ASCII-only upper-casing) and the
 * Windows-1252 conversions: case folding, both directions to UTF-8 and Unicode, question marks for
 * what the code page cannot hold, and a lossless round trip of every byte.
 */
#include "text/Text8Bit.h"
#include "text/Windows1252.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelnor {
namespace {

TEST(Text8Bit, ParseStringCountsFieldsFromOne) {
    struct Case {
        std::string Text;
        char Delimiter;
        int N;
        std::string Field;
    };
    // N of 0 or below acts as 1, and a field past the end is empty. Adjacent delimiters make an
    // empty field, so in "a==b" field 3 is "b", and a trailing delimiter gives an empty last
    // field.
    const std::vector<Case> cases = {
        {"a=b=c", '=', 1, "a"}, {"a=b=c", '=', 2, "b"},  {"a=b=c", '=', 3, "c"}, {"a=b=c", '=', 4, ""},
        {"a=b=c", '=', 0, "a"}, {"a=b=c", '=', -3, "a"}, {"abc", '=', 1, "abc"}, {"abc", '=', 2, ""},
        {"=x", '=', 1, ""},     {"a==b", '=', 3, "b"},   {"", ',', 1, ""},       {"1,2,", ',', 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseString(c.Text, c.Delimiter, c.N), c.Field) << c.Text << " field " << c.N;
}

// Only spaces are trimmed; tabs at either end stay.
TEST(Text8Bit, TrimBlanksRemovesSpacesOnly) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("    "), "");
    EXPECT_EQ(TrimBlanks("\ta\t "), "\ta\t");
}

TEST(Text8Bit, UpperAsciiLeavesEightBitLettersAlone) {
    // Whatever the locale says, only a-z change: 0xE9 is e acute in Windows-1252.
    EXPECT_EQ(UpperAscii(std::string("abz AZ 09 \xe9\xff")), "ABZ AZ 09 \xe9\xff");
    EXPECT_EQ(UpperAscii('q'), 'Q');
    EXPECT_EQ(UpperAscii('{'), '{');
}

TEST(Windows1252, FoldCaseKnowsTheAccentedPairs) {
    struct Case {
        unsigned char In, Out;
    };
    // Beyond ASCII, upper-case bytes fold to their lower-case partners (0xC0 to 0xE0, 0x8A to
    // 0x9A, 0x9F to 0xFF). The test expects 0xD7, 0xDF and already lower-case bytes to stay
    // unchanged.
    for (const Case& c : {Case{'A', 'a'}, Case{'z', 'z'}, Case{0xC0, 0xE0}, Case{0xDE, 0xFE},
                          Case{0xD7, 0xD7}, Case{0xDF, 0xDF}, Case{0x8A, 0x9A}, Case{0x8C, 0x9C},
                          Case{0x8E, 0x9E}, Case{0x9F, 0xFF}, Case{0xE9, 0xE9}, Case{'@', '@'}})
        EXPECT_EQ(FoldCase1252(c.In), c.Out) << std::hex << int{c.In};
}

TEST(Windows1252, ConvertsToAndFromUtf8) {
    struct Case {
        std::string Cp1252, Utf8;
    };
    for (const Case& c : {Case{"Caf\xe9", "Caf\xc3\xa9"}, Case{"\x80 \x9f", "\xe2\x82\xac \xc5\xb8"},
                          Case{"\xff", "\xc3\xbf"}, Case{"plain", "plain"}}) {
        EXPECT_EQ(Windows1252ToUtf8(c.Cp1252), c.Utf8);
        EXPECT_EQ(Utf8ToWindows1252(c.Utf8), c.Cp1252);
    }
    // 0x80 is the one byte checked against its Unicode value by number here.
    EXPECT_EQ(Windows1252ToUnicode(0x80), 0x20ACu);
    EXPECT_EQ(Windows1252ToUnicode(0x81), 0x81u); // undefined in the code page
}

TEST(Windows1252, WhatItCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(Utf8ToWindows1252("a\xe6\x97\xa5z"), "a?z"); // a CJK character
    EXPECT_EQ(Utf8ToWindows1252("\xf0\x9f\x98\x80"), "?"); // beyond the basic plane
    EXPECT_EQ(Utf8ToWindows1252("\xff\xc3"), "??");        // a stray byte, a cut sequence
    // C1 controls other than the code page's five undefined bytes.
    EXPECT_EQ(Utf8ToWindows1252("\xc2\x80\xc2\x82\xc2\x9f"), "???");
}

TEST(Windows1252, EveryByteComesBackUnchanged) {
    // Each of the 256 bytes must survive both paths: through its Unicode value, and through UTF-8
    // text.
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const auto c = static_cast<unsigned char>(byte);
        const std::string text(1, static_cast<char>(c));
        SCOPED_TRACE(byte);
        EXPECT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(c)), static_cast<char>(c));
        EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(text)), text);
    }
    // The undefined bytes travel as the code points of the same number.
    for (const unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(Windows1252ToUnicode(undefined), std::uint32_t{undefined});
        // So the five undefined bytes become the two-byte UTF-8 form that starts with 0xC2.
        const std::string utf8{static_cast<char>(0xC2), static_cast<char>(undefined)};
        EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(undefined))), utf8);
    }
}

} // namespace
} // namespace pelnor
