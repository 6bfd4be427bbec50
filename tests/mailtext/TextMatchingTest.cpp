/*
 * Checks that MatchKey gives one key to texts differing only in case, in composed or decomposed
 * accents, or by full folding such as ß against SS, while keeping accents.
 */
#include "mailtext/TextMatching.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

TEST(TextMatching, KeysFoldCaseAndNormalise) {
    const struct {
        const char* name;
        std::string a, b;
    } same[] = {
        {"ASCII case", "Party On FRIDAY", "party on friday"},
        {"accents", "RÉUNION", "réunion"},
        {"full folding", "GRÖSSE", "größe"},
        {"composed and decomposed", "caf\u00e9", "CAFE\u0301"},
        {"Greek final sigma", "ΟΔΟΣ", "οδοσ"},
        {"Cyrillic", "ПРИВЕТ", "привет"},
        {"CJK stays", "王小明", "王小明"},
    };
    for (const auto& c : same) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchKey(c.a), MatchKey(c.b));
    }
    // Accents are kept, so an unaccented spelling gives a different key.
    EXPECT_NE(MatchKey("Reunion"), MatchKey("Réunion"));
    EXPECT_EQ(MatchKey("ABC xyz 123"), "abc xyz 123");
}

} // namespace
} // namespace pelnor
