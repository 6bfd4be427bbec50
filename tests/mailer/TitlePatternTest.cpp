#include "mailer/TitlePattern.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

struct PatternCase {
    const char* Title;
    const char* Pattern;
    bool Matches;
};

TEST(MatchesTitlePattern, FollowsTheLikeRules) {
    const PatternCase cases[] = {
        {"Mail Reader - Inbox.mbx", "Mail Reader*", true},
        {"Mail Reader", "Mail Reader*", true},
        {"mail reader - Inbox.mbx", "Mail Reader*", false}, // letter case counts
        {"Mail Reader - Inbox", "Mail Reader", false},      // the whole title must match
        {"The Mail Reader", "Mail Reader*", false},
        {"The Mail Reader", "*Mail Reader", true},
        {"Mail Reader 2", "Mail*Reader*#", true},
        {"Mail Reader X", "Mail Reader #", false},
        {"Mail Reader 7", "Mail Reader #", true},
        {"Mail Reader 77", "Mail Reader #", false},
        {"Reader", "Reade?", true},
        {"Reade", "Reade?", false},
        {"aXbXc", "a*X*c", true}, // backtracking over a star
        {"aXbYc", "a*X*Xc", false},
        {"Mail B", "Mail [ABC]", true},
        {"Mail D", "Mail [ABC]", false},
        {"Mail D", "Mail [!ABC]", true},
        {"Mail B", "Mail [!ABC]", false},
        {"Mail q", "Mail [a-z]", true},
        {"Mail Q", "Mail [a-z]", false},
        {"Mail -", "Mail [-a]", true}, // a hyphen at the edge of a list is itself
        {"Mail !", "Mail [a!]", true}, // "!" only negates right after "["
        {"Mail *", "Mail [*]", true},  // specials in a list stand for themselves
        {"Mail x", "Mail [*]", false},
        {"Mail [", "Mail [[]", true},
        {"Mail ]", "Mail ]", true},
        {"Mail", "Mail[]", true},            // an empty list stands for nothing
        {"Mail A", "Mail [A", false},        // malformed: matches nothing
        {"Caf\xe9 Mail", "Caf? Mail", true}, // 8-bit characters are single characters
        {"", "*", true},
        {"", "", true},
        {"x", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Title) + " ~ " + c.Pattern);
        EXPECT_EQ(MatchesTitlePattern(c.Title, c.Pattern), c.Matches);
    }
}

} // namespace
} // namespace pelnor
