#pragma once
// Cuts the bytes a connection receives into lines, however they arrive: each
// line keeps its LF (and the CR before it, when the peer sent CR LF) and carries
// the count of writes made before its first byte came in. A line that grows past
// the bound without its LF is dropped with everything after it, so the splitter
// never holds more than one bounded line; what the line started with is kept for
// the report.

#include "platform/SocketTransport.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace pelnor {

class LineSplitter {
public:
    struct Line {
        std::string Text;
        std::uint64_t WritesBefore = 0;
    };

    // How much of a line that is too long TooLongStart keeps.
    static constexpr std::size_t DefaultTooLongStart = 200;

    explicit LineSplitter(std::size_t maxLineLength = MaxLineLength,
                          std::size_t tooLongStart = DefaultTooLongStart);

    // Takes received bytes; writesBefore is the count of writes made so far, the
    // stamp of a line whose first byte is among them. After a line too long the
    // bytes are ignored until Reset.
    void Feed(const char* bytes, std::size_t size, std::uint64_t writesBefore);
    // The oldest complete line not taken yet.
    std::optional<Line> TakeLine();
    bool HasLine() const { return !lines_.empty(); }

    // Whether a line passed the bound; its first bytes and how many of its bytes had come.
    bool Overflowed() const { return overflowed_; }
    const std::string& TooLongStart() const { return tooLongStart_; }
    std::size_t TooLongLength() const { return tooLongLength_; }

    // Bytes held for the line still waiting for its LF; never more than the bound.
    std::size_t HeldPartialLine() const { return partial_.size(); }
    // Forgets the unfinished line (the peer left in the middle of it).
    void DropPartialLine();
    // Forgets everything: lines, the unfinished line and a line too long.
    void Reset();

private:
    std::size_t maxLineLength_;
    std::size_t tooLongStartSize_;
    std::deque<Line> lines_;
    std::string partial_;
    std::uint64_t partialWritesBefore_ = 0;
    bool overflowed_ = false;
    std::string tooLongStart_;
    std::size_t tooLongLength_ = 0;
};

} // namespace pelnor
