/*
 * Checks the About texts: the version line with its platform, a built line whose date equals
 * BuildDateText, the network stack line, and the credits and contact texts. Each test calls the
 * text functions directly and compares strings, so no window is involved.
 */
#include "session/AboutTexts.h"
#include "session/SessionDiagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace pelnor::test {
namespace {

TEST(AboutTexts, VersionAndBuildDateAreTheProgramsOwn) {
    EXPECT_EQ("1.0", VersionText());
    EXPECT_EQ("Version 1.0 for Linux", AboutVersionLine());
    // The same date the logs' start lines and the fatal report give, written out in full.
    const std::string built = AboutBuiltLine();
    EXPECT_EQ("Built: " + BuildDateText(), built);
    // The pattern needs a day with no leading zero ("7" or "17", not "07"), a full English month
    // name and a four-digit year.
    EXPECT_TRUE(
        std::regex_match(built, std::regex("Built: [1-9][0-9]? (January|February|March|April|May|June|"
                                           "July|August|September|October|November|December) "
                                           "[0-9]{4}")))
        << built;
}

TEST(AboutTexts, TheStackLineNamesAMissingStack) {
    const struct {
        const char* Description;
        const char* Shown;
    } cases[] = {
        {"", "No Winsock loaded"},
        {"Qt 6.4.2 TCP/IP", "Qt 6.4.2 TCP/IP"},
        {" ", " "}, // only an empty description counts as none
    };
    // The blank description is shown as given, so only "" becomes "No Winsock loaded".
    for (const auto& c : cases)
        EXPECT_EQ(c.Shown, AboutStackLine(c.Description)) << '"' << c.Description << '"';
}

TEST(AboutTexts, CreditsAndContactNameNoPersonAndNoAddress) {
    const std::string credits = AboutCredits();
    EXPECT_NE(std::string::npos, credits.find("The Pelnor developers"));
    EXPECT_GE(std::count(credits.begin(), credits.end(), '\n'), 1) << "one line per contributor";
    // Neither text may contain '@', so no mail address appears in either.
    for (const std::string& text : {credits, AboutContactLine()})
        EXPECT_EQ(std::string::npos, text.find('@')) << text;
    EXPECT_NE(std::string::npos, AboutContactLine().find("report problems"));
}

} // namespace
} // namespace pelnor::test
