// The command line: the input's first three lines name accounts 1 to 3, the
// rest is the line the program was started with. Whatever it holds, only
// configured accounts are connected, and an invalid argument starts nothing.
#include "fuzz/FuzzSupport.h"
#include "session/CommandLine.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelnor;
    const std::string text = fuzz::Text(data, size);
    auto accounts = std::make_unique<AccountTable>();
    std::size_t start = 0;
    // Each pass gives the text up to the next LF, or to the end, to one of slots 1 to 3. For
    // "a\nb", slot 1 gets "a" and start becomes 2, then slot 2 gets "b" and start becomes 4; the
    // loop stops because 4 > 3, so slot 3 keeps no name.
    for (int slot = 1; slot <= 3 && start <= text.size(); ++slot) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        (*accounts)[static_cast<std::size_t>(slot)].Name = text.substr(start, end - start);
        start = end + 1;
    }
    // Start can lie past the end when fewer than three LFs were found, and substr would then
    // throw. The guard gives an empty command line instead.
    const std::string commandLine = start < text.size() ? text.substr(start) : std::string();

    // NoTrace must be set exactly when "/I" appears anywhere in the line.
    const WholeLineSwitches switches = ReadWholeLineSwitches(commandLine);
    fuzz::Require(switches.NoTrace == (commandLine.find("/I") != std::string::npos),
                  "/I anywhere is no-trace");

    const std::vector<std::string> pieces = SplitArguments(commandLine);
    fuzz::Require(static_cast<int>(pieces.size()) <= MaxCommandLineArguments, "at most 20 arguments");
    // Slashes are where arguments are split, so no piece may keep one.
    for (const std::string& piece : pieces)
        fuzz::Require(piece.find('/') == std::string::npos, "an argument runs to the next slash");

    const LetterArguments letters = ReadLetterArguments(commandLine, *accounts);
    // Every index in AutoList must name slot 1 to MaxAccounts, and that slot must be in use.
    for (int index : letters.AutoList) {
        fuzz::Require(index >= 1 && index <= MaxAccounts, "a connected account is a slot");
        fuzz::Require((*accounts)[static_cast<std::size_t>(index)].InUse(),
                      "only a configured account is connected");
    }
    // AutoMode and Invalid never hold together.
    fuzz::Require(!letters.AutoMode() || !letters.Invalid, "an invalid argument starts nothing");
    fuzz::Require(letters.ExitMode >= 0 && letters.ExitMode <= 2, "the exit mode is 0, 1 or 2");
    fuzz::Require(letters.Invalid || letters.LogLines.empty(), "only an invalid argument is logged");
    return 0;
}
