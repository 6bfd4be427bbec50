#include "session/ReplyLog.h"

#include <algorithm>

namespace pelnor {

std::string ReplyLog::LeftOutText(std::int64_t count) {
    return "... " + std::to_string(count) + (count == 1 ? " more line not logged" : " more lines not logged");
}

void ReplyLog::Log(ReplyLine position, int level, const std::string& text) {
    if (position != ReplyLine::Data) {
        // The reply is over (or another one begins): its count starts again.
        LogLeftOut();
        dataLines_ = 0;
        log_.SessionLog(level, text);
        return;
    }
    if (++dataLines_ <= MaxLines) {
        log_.SessionLog(level, text);
        return;
    }
    ++leftOut_;
    leftOutLevel_ = std::min(leftOutLevel_, level);
}

void ReplyLog::LogLeftOut() {
    if (leftOut_ == 0)
        return;
    // At the level of the left-out lines: a level that would have logged none of
    // them does not get the count either.
    log_.SessionLog(leftOutLevel_, LeftOutText(leftOut_));
    leftOut_ = 0;
    leftOutLevel_ = 4;
}

} // namespace pelnor
