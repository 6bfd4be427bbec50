// HTML mail as plain text: a table of markup against what a reader sees.
#include "mailtext/HtmlAsText.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

// A blank line separates paragraphs and one newline separates divs and breaks; a link target is
// added in angle brackets only when it differs from the text (mailto:a@b against a@b counts as the
// same), and an image shows as its alt text in brackets.
TEST(HtmlAsText, ShowsWhatABrowserShowsWithoutRunningOrFetchingAnything) {
    const struct {
        const char* Name;
        std::string Html;
        std::string Text;
    } cases[] = {
        {"script, style and head dropped",
         "<html><head><title>T</title><style>b{}</style><script>x()</script></head><body>Hi<script>y()</"
         "script>"
         "</body></html>",
         "Hi\n"},
        {"blanks collapsed", "<p>  one \n\t two  </p>", "one two\n"},
        {"paragraphs apart, lines and breaks", "<p>a</p><p>b</p><div>c</div><div>d<br>e</div>",
         "a\n\nb\n\nc\nd\ne\n"},
        {"entities", "<p>&lt;&amp;&gt; &quot;&#8364;&#x41;&eacute;&nbsp;x&hellip;</p>",
         "<&> \"\xE2\x82\xAC"
         "A\xC3\xA9 x\xE2\x80\xA6\n"},
        {"lists", "<ul><li>one</li><li>two</li></ul>", "- one\n- two\n"},
        {"preformatted kept", "<pre>a  b\n  c</pre>", "a  b\n  c\n"},
        {"link address shown when it differs",
         "<a href=\"https://x.example/\">Bank</a> <a href=\"mailto:a@b\">a@b</a>",
         "Bank <https://x.example/> a@b\n"},
        {"image by its alternative text, never fetched", "<img src=\"http://t.example/p.gif\" alt=\"Logo\">",
         "[Logo]\n"},
        {"zero-width preview padding dropped", "<p>Sale\xE2\x80\x8C\xCD\x8F now</p>", "Sale now\n"},
        {"meta charset does not undo the conversion",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"><p>Gr\xC3\xBC\xC3\x9F"
         "e</p>",
         "Gr\xC3\xBC\xC3\x9F"
         "e\n"},
        {"broken markup", "<p>open <b>bold <i>both</p>rest", "open bold both\n\nrest\n"},
        {"table cells apart", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc\n"},
        {"empty", "", ""},
    };
    // Each non-empty case here ends in exactly one newline.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(HtmlAsText(c.Html), c.Text);
    }
}

// Mail may nest elements far deeper than any page: no recursion to run out of stack.
TEST(HtmlAsText, DeepNestingIsWalkedWithoutRecursion) {
    std::string html;
    // Forty thousand opened elements, none closed.
    for (int i = 0; i < 20000; ++i)
        html += "<div><span>";
    html += "deep";
    // Only checks that the text survives, not its layout.
    EXPECT_NE(HtmlAsText(html).find("deep"), std::string::npos);
}

} // namespace
} // namespace pelnor
