#pragma once
// The server's lines as the session log receives them. At level 4 every line of
// every reply is logged; one reply of hundreds of megabytes must not put as much
// into the log. Of the data lines of one reply the first MaxLines are logged as
// ever; the rest are only counted, and their number is logged in one line where
// the reply ends: before its end line, or before the next status line when no
// end line came.

#include "logs/Logger.h"

#include <cstdint>
#include <string>

namespace pelnor {

// Where a received line stands in its reply.
enum class ReplyLine { Status, Data, End };

class ReplyLog {
public:
    static constexpr std::int64_t MaxLines = 1000;

    explicit ReplyLog(Logger& log) : log_(log) {}

    // Logs one received line at its level (text as logged), within the bound.
    void Log(ReplyLine position, int level, const std::string& text);

    // The line that stands for the data lines of a reply left out of the log.
    static std::string LeftOutText(std::int64_t count);

private:
    void LogLeftOut();

    Logger& log_;
    std::int64_t dataLines_ = 0; // of this reply, logged or not
    std::int64_t leftOut_ = 0;
    int leftOutLevel_ = 4; // the lowest level among those left out
};

} // namespace pelnor
