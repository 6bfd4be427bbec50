#include "mailer/ProgramPath.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

struct PathCase {
    const char* Text;
    const char* FileName;
    const char* Arguments;
};

TEST(SplitProgramPath, SplitsFileNameFromArguments) {
    const PathCase cases[] = {
        // quoted name with blanks; arguments trimmed at both ends
        {"\"/opt/Mail Reader/mail\"   -check  -now  ", "/opt/Mail Reader/mail", "-check  -now"},
        {"\"/usr/bin/mailer\"", "/usr/bin/mailer", ""},
        {"\"/usr/bin/mailer\"   ", "/usr/bin/mailer", ""},
        // no closing quote: the rest is the name
        {"\"/opt/Mail Reader/mail -x", "/opt/Mail Reader/mail -x", ""},
        // closing quote at the first or second position of the text after the opening quote
        {"\"\" -x", "\" -x", ""},
        {"\"a\" -x", "a\" -x", ""},
        {"\"ab\" -x", "ab", "-x"},
        // unquoted: up to the first blank; the arguments are kept as they are
        {"/usr/bin/mailer -check  -now ", "/usr/bin/mailer", "-check  -now "},
        {"/usr/bin/mailer", "/usr/bin/mailer", ""},
        {"/usr/bin/mailer ", "/usr/bin/mailer", ""},
        // a blank at the first or second position does not split
        {"a b", "a b", ""},
        {" mailer -x", " mailer -x", ""},
        {"ab c", "ab", "c"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SplitProgramPath(c.Text), (ProgramPath{c.FileName, c.Arguments}));
    }
}

} // namespace
} // namespace pelnor
