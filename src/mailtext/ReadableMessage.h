#pragma once
// A message as a person reads it, made from the lines the display window was
// given: the decoded From, To, Cc, Date and Subject, then the text a person
// would read (plain text preferred, else HTML turned into plain text), then a
// list of the attachments and other parts by name, type and decoded size.
// Nothing is fetched and nothing in the message is run. Whatever the lines at
// hand hold is shown: a cut message, broken base64 or an unknown charset never
// fails, and the work stays in proportion to the text given.

#include <string>

namespace pelnor {

// What the lines given to ReadableMessage hold.
enum class TextAtHand {
    WholeMessage, // the headers and the whole body
    CutMessage,   // the headers and only the first part of the body (or none of it)
    BodyLines,    // the first lines of the body without the headers
};

// The readable view of bytes as UTF-8 text with CR LF line ends.
std::string ReadableMessage(const std::string& bytes, TextAtHand atHand);

} // namespace pelnor
