/*
 * Reads the joined arguments in two independent passes. Whole-line switches are found as
 * substrings anywhere in the line, while letter arguments are the slash-separated pieces judged by
 * their first letter. C arguments are resolved to account slots to build AutoList. Bad names and U
 * arguments add log lines and set Invalid, but parsing goes on.
 */
#include "session/CommandLine.h"

#include "text/Text8Bit.h"

namespace pelnor {

namespace {

// The later of two equal names wins, as it does when the active account is settled.
int AccountIndexOf(const std::string& name, const AccountTable& accounts) {
    // Every slot is checked without stopping, so the last match wins. 0 means none, since slots
    // start at 1.
    int found = 0;
    for (int slot = 1; slot <= MaxAccounts; ++slot)
        if (accounts[static_cast<std::size_t>(slot)].InUse() &&
            accounts[static_cast<std::size_t>(slot)].Name == name)
            found = slot;
    return found;
}

void ReadAccountName(const std::string& rest, const AccountTable& accounts, LetterArguments& result) {
    const std::string name = TrimBlanks(rest);
    // A name that is empty after trimming is never looked up and counts as invalid, logged as
    // "''".
    const int index = name.empty() ? 0 : AccountIndexOf(name, accounts);
    if (index != 0) {
        result.AutoList.push_back(index);
        result.LastNamedAccount = index;
        return;
    }
    result.LogLines.push_back("Automatic connection cancelled: Account name '" + name + "' is invalid");
    // Later arguments are still read and valid names still join AutoList, but AutoMode() stays
    // false.
    result.Invalid = true;
}

} // namespace

std::string JoinedCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

WholeLineSwitches ReadWholeLineSwitches(const std::string& commandLine) {
    WholeLineSwitches switches;
    // Each switch is a plain substring search, so "/I" also counts at the start of a longer piece
    // such as "/Ifoo".
    switches.NoTrace = commandLine.find("/I") != std::string::npos;
    switches.ShowViewMenu = commandLine.find("/OV") != std::string::npos;
    const auto w = commandLine.find("/W");
    // Only the first "/W" is checked, and the digit must follow it directly. For example, "/W2"
    // gives state 2, while "/W5" or a "/W" at the end leaves Window empty.
    if (w != std::string::npos && w + 2 < commandLine.size()) {
        const char digit = commandLine[w + 2];
        if (digit >= '0' && digit <= '2')
            switches.Window = static_cast<WindowState>(digit - '0');
    }
    return switches;
}

std::vector<std::string> SplitArguments(const std::string& commandLine) {
    std::vector<std::string> arguments;
    auto slash = commandLine.find('/');
    // Text before the first slash is ignored, and pieces past the twentieth are dropped. For
    // example, "a /Cx /Z" gives "Cx " and "Z". Blanks are kept here and trimmed later.
    while (slash != std::string::npos && static_cast<int>(arguments.size()) < MaxCommandLineArguments) {
        const auto next = commandLine.find('/', slash + 1);
        arguments.push_back(
            commandLine.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
        slash = next;
    }
    return arguments;
}

LetterArguments ReadLetterArguments(const std::string& commandLine, const AccountTable& accounts) {
    LetterArguments result;
    for (const std::string& argument : SplitArguments(commandLine)) {
        if (argument.empty())
            continue;
        // A one-letter piece leaves rest empty.
        const std::string rest = argument.substr(1);
        // Only the letter is folded to upper case, and rest keeps its case, so an O argument needs
        // a capital "V".
        switch (UpperAscii(argument[0])) {
        case 'C':
            ReadAccountName(rest, accounts, result);
            break;
        case 'K':
            result.KeepFlag = true;
            break;
        case 'O':
            if (rest.find('V') != std::string::npos)
                result.ShowViewMenu = true;
            break;
        case 'U':
            result.LogLines.push_back("Automatic connection cancelled: User name '" + TrimBlanks(rest) +
                                      "': the 'U' argument is no longer valid");
            result.Invalid = true;
            break;
        case 'S':
            result.StayConnected = true;
            break;
        case 'X':
            result.ExitMode = 1;
            break;
        case 'Z':
            result.ExitMode = 2;
            break;
        default: // D is accepted without effect; other letters are ignored
            break;
        }
    }
    return result;
}

} // namespace pelnor
