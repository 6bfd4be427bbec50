/*
 * Cuts a byte stream into LF-terminated lines and queues each complete line with the write count
 * given when its first bytes arrived. Bytes after the last LF wait in a partial buffer across Feed
 * calls. When a line would exceed the limit, its first bytes and length are kept, the partial is
 * freed, and later input is ignored until Reset.
 */
#include "platform/LineSplitter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pelnor {

LineSplitter::LineSplitter(std::size_t maxLineLength, std::size_t tooLongStart)
    : maxLineLength_(maxLineLength), tooLongStartSize_(tooLongStart) {}

void LineSplitter::Feed(const char* bytes, std::size_t size, std::uint64_t writesBefore) {
    if (overflowed_)
        return;
    std::size_t at = 0;
    while (at < size) {
        const void* lf = std::memchr(bytes + at, '\n', size - at);
        const std::size_t end =
            lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) + 1 : size;
        // The count kept is the one from the feed that began the line, not the one that ended it.
        if (partial_.empty())
            partialWritesBefore_ = writesBefore;
        // The bound counts the line without its LF; a CR before the LF counts.
        const std::size_t content = partial_.size() + (end - at) - (lf != nullptr ? 1 : 0);
        // With a limit of 10, a partial of 8 bytes plus "abc\n" gives 8+4-1 = 11 and overflows.
        if (content > maxLineLength_) {
            // At most tooLongStartSize bytes of the line's start are kept, first from the partial
            // and then from this chunk.
            tooLongStart_ = partial_.substr(0, tooLongStartSize_);
            if (tooLongStart_.size() < tooLongStartSize_)
                tooLongStart_.append(bytes + at,
                                     std::min(end - at, tooLongStartSize_ - tooLongStart_.size()));
            tooLongLength_ = content;
            // Swapping with an empty string releases the buffer's memory, not just its contents.
            std::string().swap(partial_);
            overflowed_ = true;
            return;
        }
        partial_.append(bytes + at, end - at);
        if (lf != nullptr) {
            lines_.push_back({std::move(partial_), partialWritesBefore_});
            // The moved-from string is cleared so the next line starts from a known empty state.
            partial_.clear();
        }
        at = end;
    }
}

std::optional<LineSplitter::Line> LineSplitter::TakeLine() {
    if (lines_.empty())
        return std::nullopt;
    Line line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

void LineSplitter::DropPartialLine() {
    // Discards only the unfinished bytes; queued lines and any overflow state remain.
    std::string().swap(partial_);
}

void LineSplitter::Reset() {
    lines_.clear();
    std::string().swap(partial_);
    partialWritesBefore_ = 0;
    overflowed_ = false;
    tooLongStart_.clear();
    tooLongLength_ = 0;
}

} // namespace pelnor
