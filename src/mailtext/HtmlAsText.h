#pragma once
// HTML mail as plain text: what a browser would show of it, without fetching
// anything (images, style sheets) and without running any script. Script,
// style and the head are dropped; block elements start new lines; entities are
// decoded; an image shows its alternative text and a link its address when
// that differs from the link's text, so a person can judge where it leads.

#include <string>

namespace pelnor {

// html and the result are UTF-8; the result's lines end with LF.
std::string HtmlAsText(const std::string& html);

} // namespace pelnor
