#pragma once

#include <string>

namespace pelnor {

// What a display's text holds, so the window can read it as mail.
enum class DisplayedText {
    Message,          // a whole message, cut at the display limit when it is longer
    Headers,          // the headers alone
    FirstLines,       // the headers and the first lines of the body
    FirstLinesOfBody, // the first lines of the body without the headers
};

// The display window that shows a message, its headers or its first lines.
class DisplayView {
public:
    virtual ~DisplayView() = default;
    // text: the lines as received, CR LF ended.
    virtual void ShowText(const std::string& caption, const std::string& text,
                          DisplayedText holds = DisplayedText::Message) = 0;
};

} // namespace pelnor
