#include "mailer/ProgramPath.h"

#include "text/Text8Bit.h"

namespace pelnor {

namespace {

// A separator found at the first or second position of the examined text does
// not split it: the whole text is then the file name.
bool SplitsAt(std::string::size_type position) {
    return position != std::string::npos && position >= 2;
}

} // namespace

ProgramPath SplitProgramPath(const std::string& text) {
    if (!text.empty() && text[0] == '"') {
        const std::string rest = text.substr(1);
        const auto closing = rest.find('"');
        if (!SplitsAt(closing))
            return {rest, {}};
        return {rest.substr(0, closing), TrimBlanks(rest.substr(closing + 1))};
    }
    const auto blank = text.find(' ');
    if (!SplitsAt(blank))
        return {text, {}};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

} // namespace pelnor
