/*
 * Tests the password scrambling used in the ini file and the number and flag conversions used to
 * read settings. Each character is XORed with the key, which repeats after its twelfth character,
 * and is written as two upper-case hex digits, so the stored text is twice the password's length.
 * Applying Encrypt twice gives the text back. ScramblerKey returns a built-in twelve-character key
 * unless PELNOR_SCRAMBLER_KEY is set.
 */
#include "config/Scrambler.h"
#include "config/ValueConversions.h"

#include "failure/ErrorTrap.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pelnor::test {
namespace {

TEST(ScramblerTest, ACharacterEqualToItsKeyCharacterIsWrittenAsZero) {
    const std::string key = "Ab3dEf7hIj1L";
    // Position 2 carries the key's second character; position 13 wraps to the first.
    const std::string password = std::string("x") + key[1] + "yyyyyyyyyy" + key[0];
    const std::string stored = ScrambledPasswordText(password, key);
    // Thirteen characters give 26 hex digits.
    ASSERT_EQ(stored.size(), 26u);
    // Character 2 is stored in digits 2 and 3, and character 13 in digits 24 and 25.
    EXPECT_EQ(stored.substr(2, 2), "00");
    EXPECT_EQ(stored.substr(24, 2), "00");
    EXPECT_EQ(stored.find_first_of("abcdef"), std::string::npos); // upper-case digits only
    EXPECT_EQ(UnscrambledPassword(stored, key), password);
}

TEST(ScramblerTest, EncryptTwiceRestoresEightBitText) {
    // High bytes and a control character are included, and the text is longer than the key so it
    // wraps.
    std::string text = "p\xE9ss\xFF\x01w\x80rd-longer-than-the-key";
    const std::string original = text;
    Encrypt(text, ScramblerKey());
    EXPECT_NE(text, original);
    Encrypt(text, ScramblerKey());
    EXPECT_EQ(text, original);
    EXPECT_EQ(ScrambledPasswordText("", ScramblerKey()), "");
    EXPECT_EQ(UnscrambledPassword("", ScramblerKey()), "");
}

TEST(ScramblerTest, StoredPairsAreReadAsFarAsTheyAreHex) {
    const std::string noKey(12, '\0'); // XOR with zero shows the codes read
    EXPECT_EQ(UnscrambledPassword("41g2Z7f", noKey), std::string("A\0\0\x0F", 4));
    // "g2" has no valid beginning: 0; "Z7" likewise; "f" alone is 15.
}

TEST(ScramblerTest, TheKeyIsASettingOverriddenByTheEnvironment) {
    const std::string built = ScramblerKey();
    EXPECT_EQ(built.size(), 12u);
    // Clearing it again brings the built-in key back, so the variable is consulted on each call.
    setenv("PELNOR_SCRAMBLER_KEY", "Zz9Yy8Xx7Ww6", 1);
    EXPECT_EQ(ScramblerKey(), "Zz9Yy8Xx7Ww6");
    unsetenv("PELNOR_SCRAMBLER_KEY");
    EXPECT_EQ(ScramblerKey(), built);
}

// With the default range, -32768 is accepted. 32767.5 rounds to even, giving 32768, which
// overflows.
TEST(ValueConversionsTest, NumbersRoundHalvesToEvenAndCheckTheirRange) {
    EXPECT_EQ(StrictNumber(" 12 "), 12);
    EXPECT_EQ(StrictNumber("2.5"), 2);
    EXPECT_EQ(StrictNumber("-3.5"), -4);
    EXPECT_EQ(StrictNumber("+1e3"), 1000);
    EXPECT_EQ(StrictNumber("-32768"), -32768);
    // Reads the numeric prefix after leading blanks: "7.5kg" gives 7.5, which rounds to 8; "3e"
    // gives 3; "1.2.3" gives 1.2, which becomes 1; "e5" has no digits and gives 0. Passing the
    // Int32 bounds widens the range.
    EXPECT_EQ(LenientNumber("  7.5kg"), 8);
    EXPECT_EQ(LenientNumber("e5"), 0);
    EXPECT_EQ(LenientNumber("3e"), 3);
    EXPECT_EQ(LenientNumber("1.2.3"), 1);
    EXPECT_EQ(LenientNumber("2147483647", Int32Min, Int32Max), 2147483647);

    // Returns the number of a thrown RuntimeError, or 0 when nothing is thrown; other exceptions
    // pass through.
    const auto errorOf = [](auto&& convert) {
        try {
            convert();
        } catch (const RuntimeError& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf([] { StrictNumber("32767.5"); }), ErrorNumber::Overflow);
    // Outer blanks are allowed, as in " 12 ", but a blank inside the number is a type mismatch.
    EXPECT_EQ(errorOf([] { StrictNumber("1 2"); }), ErrorNumber::TypeMismatch);
    EXPECT_EQ(errorOf([] { StrictNumber("."); }), ErrorNumber::TypeMismatch);
    EXPECT_EQ(errorOf([] { StrictNumber("1e999"); }), ErrorNumber::Overflow);
    EXPECT_EQ(errorOf([] { LenientNumber("-32769"); }), ErrorNumber::Overflow);
    // FlagText takes True or False in any case, or a number that is true when nonzero; other words
    // are a type mismatch.
    EXPECT_EQ(errorOf([] { FlagText("yes"); }), ErrorNumber::TypeMismatch);
    EXPECT_TRUE(FlagText("tRUE"));
    EXPECT_FALSE(FlagText("FALSE"));
    EXPECT_TRUE(FlagText("0.5"));
    EXPECT_FALSE(FlagText(" 0 "));
    // Unlike FlagText, TrueTest rejects a leading blank and does not accept -1.
    EXPECT_TRUE(TrueTest("True"));
    EXPECT_FALSE(TrueTest(" TRUE"));
    EXPECT_FALSE(TrueTest("-1"));
}

} // namespace
} // namespace pelnor::test
