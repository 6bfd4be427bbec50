// The socket's line splitter with a bound and pieces taken from the input's
// first bytes, fed the rest: the lines taken are the bytes fed, cut after each
// LF, each stamped with the writes made before its first byte; none and no
// unfinished line passes the bound; once one would, nothing more comes out.
#include "fuzz/FuzzSupport.h"
#include "platform/LineSplitter.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelnor;
    if (size < 3)
        return 0;
    // The bound lies between 1 and 256, the piece size between 1 and 32, and startKept between 0
    // and 63. The bytes {9, 40, 70} give a bound of 10, pieces of 9 and startKept 6.
    const std::size_t bound = 1 + data[0];
    const std::size_t piece = 1 + data[1] % 32;
    const std::size_t startKept = data[2] % 64;
    const std::string bytes = fuzz::Text(data + 3, size - 3);

    LineSplitter splitter(bound, startKept);
    std::string taken;
    // Writes counts the Feed calls so far, and each chunk is fed with that count as its stamp. A
    // line whose first byte came in the third chunk is stamped 2.
    std::uint64_t writes = 0, lastStamp = 0;
    std::size_t fedBeforeOverflow = 0;
    for (std::size_t at = 0; at < bytes.size(); at += piece, ++writes) {
        const std::string chunk = bytes.substr(at, piece);
        // The state is read before Feed, so the chunk that causes the overflow still counts as
        // fed. Chunks after it are not counted.
        const bool wasOverflowed = splitter.Overflowed();
        splitter.Feed(chunk.data(), chunk.size(), writes);
        if (!wasOverflowed)
            fedBeforeOverflow = at + chunk.size();
        fuzz::Require(splitter.HeldPartialLine() <= bound, "an unfinished line keeps within the bound");
        while (const std::optional<LineSplitter::Line> line = splitter.TakeLine()) {
            fuzz::Require(!line->Text.empty() && line->Text.back() == '\n', "a line ends with its LF");
            fuzz::Require(line->Text.find('\n') == line->Text.size() - 1, "a line holds one LF");
            fuzz::Require(line->Text.size() - 1 <= bound, "a line keeps within the bound");
            // Stamps may not fall from one line to the next and may not exceed the writes made so
            // far.
            fuzz::Require(line->WritesBefore >= lastStamp && line->WritesBefore <= writes,
                          "lines are stamped in order with the writes before their first byte");
            lastStamp = line->WritesBefore;
            taken += line->Text;
        }
    }

    const std::string fed = bytes.substr(0, fedBeforeOverflow);
    // After an overflow, the lines taken must be a prefix of fed. What follows them must begin
    // with the kept start of the long line.
    if (splitter.Overflowed()) {
        fuzz::Require(fed.compare(0, taken.size(), taken) == 0,
                      "the lines before the long one are the bytes fed");
        const std::string rest = fed.substr(taken.size());
        fuzz::Require(splitter.TooLongLength() > bound, "a line too long is longer than the bound");
        fuzz::Require(splitter.TooLongStart().size() <= startKept &&
                          rest.rfind(splitter.TooLongStart(), 0) == 0,
                      "what is kept of a line too long is its start");
        fuzz::Require(!splitter.HasLine() && splitter.HeldPartialLine() == 0, "nothing is held after it");
        return 0;
    }
    // For fed "ab\ncd", lastLf is 2 and whole is 3, so taken must be "ab\n" and the held partial
    // line is 2 bytes.
    const std::size_t lastLf = fed.rfind('\n');
    const std::size_t whole = lastLf == std::string::npos ? 0 : lastLf + 1;
    fuzz::Require(taken == fed.substr(0, whole), "the lines taken are the bytes fed up to the last LF");
    fuzz::Require(splitter.HeldPartialLine() == fed.size() - whole, "the unfinished line is held whole");
    return 0;
}
