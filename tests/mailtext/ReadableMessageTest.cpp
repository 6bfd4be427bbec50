// The readable view over small messages as the display window receives them:
// decoded headers, the text a person reads, the parts listed and never dumped.
#include "mailtext/ReadableMessage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace pelnor {
namespace {

// Lines joined with CR LF, as the display receives them.
std::string Mail(std::initializer_list<const char*> lines) {
    std::string text;
    // Each line, the last included, gets its own CR LF, so an empty entry becomes the blank line
    // that ends the headers and every message ends in CR LF.
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// The To header is folded onto a tab-indented second line, and the view must join it into one
// line; the encoded words use both Q and B and both cases of the charset label.
const std::string Plain =
    Mail({"From: =?UTF-8?Q?J=C3=BCrgen_M=C3=BCller?= <j@example.de>",
          "To: =?utf-8?b?546L5bCP5piO?= <wang@example.cn>,", "\tsecond@example.org",
          "Date: Mon, 14 Dec 2026 09:30:00 +0100", "Subject: =?utf-8?q?R=C3=A9union?= de lundi",
          "Content-Type: text/plain; charset=utf-8", "",
          "Gr\xC3\xBC\xC3\x9F"
          "e aus K\xC3\xB6ln"});

// The Subject holds a raw 8-bit byte rather than an encoded word, and the body ends in a
// quoted-printable soft break, so "ta=" and "sse" must join into "tasse" with no break between
// them.
const std::string Latin1Qp =
    Mail({"From: a@example.org", "Subject: Caf\xE9", "MIME-Version: 1.0",
          "Content-Type: text/plain; charset=ISO-8859-1", "Content-Transfer-Encoding: quoted-printable", "",
          "Caf=E9 et cr=E8me, 5 =80 la ta=", "sse"});

// "Hallo Welt\n" in base64.
const std::string Base64Text = Mail({"Subject: b64", "Content-Type: text/plain; charset=utf-8",
                                     "Content-Transfer-Encoding: base64", "", "SGFsbG8gV2VsdAo="});

// Both parts carry the same words, one as plain text and one as HTML, so the test can tell which
// one the view chose: the plain part is shown and the HTML part only listed.
const std::string Alternative =
    Mail({"Subject: alt", "Content-Type: multipart/alternative; boundary=\"b1\"", "", "--b1",
          "Content-Type: text/plain; charset=utf-8", "", "The plain words", "--b1",
          "Content-Type: text/html; charset=utf-8", "", "<p>The <b>HTML</b> words</p>", "--b1--"});

// The HTML mixes what a reader must not see (title, style, script, the image's address) with what
// must become text: entities, an image's alt text and a link followed by its target.
const std::string HtmlOnly =
    Mail({"Subject: html", "Content-Type: text/html; charset=windows-1252", "",
          "<html><head><title>Hidden title</title><style>p { color: red }</style></head>",
          "<body><script>alert('run')</script><h1>Offer</h1><p>Fish &amp; chips &eacute;t&#233; &euro;5",
          "&lt;now&gt;</p><div>Second\x80line</div><img src=\"http://tracker.example/x.png\" alt=\"Logo\">",
          "<a href=\"http://evil.example/login\">Your bank</a></body></html>"});

// The preamble before the first boundary belongs to no part, and the name comes only from an RFC
// 2231 filename* parameter; the listed size is the decoded one: 72 base64 characters are 18 groups
// of four, 54 bytes, less two for "==", giving 52.
const std::string MixedWithPdf = Mail(
    {"From: billing@example.org", "Subject: Rechnung", "Content-Type: multipart/mixed; boundary=outer", "",
     "preamble", "--outer", "Content-Type: text/plain; charset=utf-8", "", "Please find the invoice.",
     "--outer", "Content-Type: application/pdf", "Content-Transfer-Encoding: base64",
     "Content-Disposition: attachment; filename*=UTF-8''Rechnung%20M%C3%A4rz.pdf", "",
     "JVBERi0xLjQKJcOkw7zDtsOfCjEgMCBvYmoKPDwvVHlwZS9DYXRhbG9nPj4KZW5kb2JqCg==", "--outer--"});

// The only text is an HTML part three levels deep, while the text/plain part marked as an
// attachment is listed, not shown; sizes are decoded ones: "iVBORw0KGgo=" is 12 characters, 9
// bytes less one for its padding, giving 8, and "attached notes" is 14 bytes.
const std::string Nested = Mail({"Subject: nested",
                                 "Content-Type: multipart/mixed; boundary=m",
                                 "",
                                 "--m",
                                 "Content-Type: multipart/related; boundary=r",
                                 "",
                                 "--r",
                                 "Content-Type: multipart/alternative; boundary=a",
                                 "",
                                 "--a",
                                 "Content-Type: text/html; charset=utf-8",
                                 "",
                                 "<p>Only HTML inside</p>",
                                 "--a--",
                                 "--r",
                                 "Content-Type: image/png; name=logo.png",
                                 "Content-Transfer-Encoding: base64",
                                 "",
                                 "iVBORw0KGgo=",
                                 "--r--",
                                 "--m",
                                 "Content-Type: text/plain; charset=utf-8",
                                 "Content-Disposition: attachment; filename=notes.txt",
                                 "",
                                 "attached notes",
                                 "--m--"});

// The input stops right after the blank line, so there is no body and the declared multipart has
// no parts to list.
const std::string HeadersOnly =
    Mail({"From: \"M\xC3\xBCller\" <m@example.de>",
          "Subject: =?ISO-8859-1?Q?Gr=F6=DFe?=", "Content-Type: multipart/mixed; boundary=x", ""});

// Cut inside a base64 attachment and before the closing boundary.
const std::string Cut =
    Mail({"Subject: cut", "Content-Type: multipart/mixed; boundary=c", "", "--c", "Content-Type: text/plain",
          "", "The text before the cut", "--c", "Content-Type: application/zip; name=\"big.zip\"",
          "Content-Transfer-Encoding: base64", "", "UEsDBBQAAAAIAA", "UEsDBB"});

// The base64 holds characters outside its alphabet and ends without padding, yet the view must
// still start with decoded text and never show the raw encoding.
const std::string BrokenBase64 = Mail({"Subject: broken", "Content-Type: text/plain; charset=utf-8",
                                       "Content-Transfer-Encoding: base64", "", "SGVs!!bG8=gd2*9y", "bGQ"});

// Neither charset is known, so the encoded word must be left as written and the body, already
// valid UTF-8, passed through.
const std::string UnknownCharset =
    Mail({"Subject: =?x-unknown?Q?Hello?= there", "Content-Type: text/plain; charset=x-no-such-charset", "",
          "Gr\xC3\xBC\xC3\x9F"
          "e"});

// The body is not valid UTF-8 under an unknown charset; the expected bytes match a windows-1252
// reading, the same ones the HTML case expects for its 0x80 byte and &eacute;.
const std::string UnknownCharset1252 =
    Mail({"Subject: 1252", "Content-Type: text/plain; charset=x-no-such-charset", "", "\xE9t\xE9 \x80"});

// A lead byte followed by a space and a lone 0xFF each become one replacement character, EF BF BD
// in UTF-8, while the valid letters around them stay.
const std::string BrokenUtf8 =
    Mail({"Subject: bad bytes", "Content-Type: text/plain; charset=utf-8", "", "Gr\xC3\xBC\xC3 \xFF ok"});

// The same ISO-2022-JP text sits in the B-encoded subject and in the body, so both must come out
// as the same UTF-8 bytes.
const std::string Japanese =
    Mail({"Subject: =?ISO-2022-JP?B?GyRCRnxLXDhsGyhC?=", "Content-Type: text/plain; charset=iso-2022-jp", "",
          "\x1b$BF|K\\8l\x1b(B"});

// GMime 3.2 alone drops the second of two padded B words in one charset.
const std::string PaddedBWords = Mail({"Subject: =?utf-8?B?YQ==?= =?utf-8?B?Yg==?=", "", "x"});

// One case: every Shown string must occur in the view and no NotShown string may; AtHand tells
// ReadableMessage whether the bytes are a whole message, a cut one or bare body lines.
struct ViewCase {
    const char* Name;
    const std::string& Bytes;
    TextAtHand AtHand;
    std::vector<std::string> Shown;
    std::vector<std::string> NotShown;
};

// In the padded-words case the expected "ab" has no space because RFC 2047 drops whitespace
// between adjacent encoded words; the body-lines case passes only what follows the first blank
// line, so no header calls for quoted-printable and the lines must appear unchanged, with no From
// line made up.
TEST(ReadableMessage, ShowsWhatAPersonReadsAndListsTheRest) {
    const ViewCase cases[] = {
        {"plain UTF-8 with encoded headers",
         Plain,
         TextAtHand::WholeMessage,
         {"From:    J\xC3\xBCrgen M\xC3\xBCller <j@example.de>\r\n",
          "To:      \xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E <wang@example.cn>, second@example.org\r\n",
          "Date:    Mon, 14 Dec 2026 09:30:00 +0100\r\n", "Subject: R\xC3\xA9union de lundi\r\n",
          "\r\n\r\nGr\xC3\xBC\xC3\x9F"
          "e aus K\xC3\xB6ln\r\n"},
         {"=?", "Content-Type"}},
        {"Latin-1 quoted-printable",
         Latin1Qp,
         TextAtHand::WholeMessage,
         {"Subject: Caf\xC3\xA9\r\n", "Caf\xC3\xA9 et cr\xC3\xA8me, 5 \xE2\x82\xAC la tasse"},
         {"=E9", "ta="}},
        {"base64 text", Base64Text, TextAtHand::WholeMessage, {"Hallo Welt"}, {"SGFs"}},
        {"two padded B words", PaddedBWords, TextAtHand::WholeMessage, {"Subject: ab\r\n"}, {"=?"}},
        {"plain text preferred",
         Alternative,
         TextAtHand::WholeMessage,
         {"The plain words", "  - text/html, "},
         {"<b>", "HTML</b>"}},
        {"HTML only",
         HtmlOnly,
         TextAtHand::WholeMessage,
         {"Offer\r\n\r\nFish & chips \xC3\xA9t\xC3\xA9 \xE2\x82\xAC"
          "5 <now>\r\n",
          "Second\xE2\x82\xACline", "[Logo]", "Your bank <http://evil.example/login>"},
         {"alert", "color", "Hidden title", "<h1>", "&amp;", "tracker"}},
        {"PDF attachment with an RFC 2231 name",
         MixedWithPdf,
         TextAtHand::WholeMessage,
         {"Please find the invoice.",
          "Attachments and other parts:\r\n  - Rechnung M\xC3\xA4rz.pdf, application/pdf, 52 bytes\r\n"},
         {"JVBER", "preamble", "%PDF"}},
        {"nested multipart",
         Nested,
         TextAtHand::WholeMessage,
         {"Only HTML inside", "  - logo.png, image/png, 8 bytes", "  - notes.txt, text/plain, 14 bytes"},
         {"attached notes", "<p>", "iVBOR"}},
        {"headers only",
         HeadersOnly,
         TextAtHand::CutMessage,
         {"From:    \"M\xC3\xBCller\" <m@example.de>\r\n", "Subject: Gr\xC3\xB6\xC3\x9F"
                                                           "e\r\n"},
         {"Attachments"}},
        {"cut message",
         Cut,
         TextAtHand::CutMessage,
         {"The text before the cut", "  - big.zip, application/zip, cut short after "},
         {"UEsDB"}},
        {"broken base64", BrokenBase64, TextAtHand::WholeMessage, {"Subject: broken\r\n\r\nHel"}, {"SGVs"}},
        {"unknown charsets",
         UnknownCharset,
         TextAtHand::WholeMessage,
         {"Subject: =?x-unknown?Q?Hello?= there", "Gr\xC3\xBC\xC3\x9F"
                                                  "e\r\n"},
         {}},
        {"unknown charset, bytes not UTF-8",
         UnknownCharset1252,
         TextAtHand::WholeMessage,
         {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
         {}},
        {"broken UTF-8 in a UTF-8 part",
         BrokenUtf8,
         TextAtHand::WholeMessage,
         {"Gr\xC3\xBC\xEF\xBF\xBD \xEF\xBF\xBD ok"},
         {}},
        {"ISO-2022-JP",
         Japanese,
         TextAtHand::WholeMessage,
         {"Subject: \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n",
          "\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n"},
         {}},
        {"body lines without headers",
         Latin1Qp.substr(Latin1Qp.find("\r\n\r\n") + 4),
         TextAtHand::BodyLines,
         {"Caf=E9 et cr=E8me, 5 =80 la ta=\r\nsse\r\n"},
         {"From:"}},
    };
    // SCOPED_TRACE names the case in any failure, and each message prints the whole view so a
    // missing or leaked piece can be seen in context.
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only substrings are checked, so spacing and order outside them are free here; the next
        // test pins the exact layout.
        const std::string view = ReadableMessage(c.Bytes, c.AtHand);
        for (const std::string& shown : c.Shown)
            EXPECT_NE(view.find(shown), std::string::npos) << "missing: " << shown << "\nin:\n" << view;
        for (const std::string& hidden : c.NotShown)
            EXPECT_EQ(view.find(hidden), std::string::npos) << "shown: " << hidden << "\nin:\n" << view;
    }
}

// Header names are padded to the width of "Subject: " so the values line up, only headers present
// in the source appear, and the header block, the text and the parts list are each split by one
// empty line.
TEST(ReadableMessage, LaysOutHeadersTextAndPartsInThatOrder) {
    EXPECT_EQ(ReadableMessage(MixedWithPdf, TextAtHand::WholeMessage),
              "From:    billing@example.org\r\n"
              "Subject: Rechnung\r\n"
              "\r\n"
              "Please find the invoice.\r\n"
              "\r\n"
              "Attachments and other parts:\r\n"
              "  - Rechnung M\xC3\xA4rz.pdf, application/pdf, 52 bytes\r\n");
}

// A multipart whose closing boundary never came still shows every part it has.
TEST(ReadableMessage, AMultipartWithoutItsClosingBoundaryShowsItsParts) {
    // Cutting at the closing delimiter keeps the whole PDF part with its trailing CR LF; the
    // search skips the earlier "--outer" lines because they lack the final two dashes.
    const std::string unclosed = MixedWithPdf.substr(0, MixedWithPdf.find("--outer--"));
    const std::string view = ReadableMessage(unclosed, TextAtHand::WholeMessage);
    EXPECT_NE(view.find("Please find the invoice."), std::string::npos) << view;
    // The size is still 52 bytes, so the last part is decoded in full with no boundary after it.
    EXPECT_NE(view.find("Rechnung M\xC3\xA4rz.pdf, application/pdf, 52 bytes"), std::string::npos) << view;
}

// Input with no header block is shown as text: lines pass through unchanged and bytes that are not
// UTF-8 are converted.
TEST(ReadableMessage, TextThatIsNoMessageIsShownAsItIs) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Shown;
    } cases[] = {
        {"empty", "", ""},
        {"no headers", "just words, no headers\r\nsecond line\r\n",
         "just words, no headers\r\nsecond line\r\n"},
        {"binary", std::string("\xFF\xFE bin\0", 8), "\xC3\xBF\xC3\xBE bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The binary input's length of 8 keeps the explicit NUL and the literal's own closing NUL;
        // the check covers only the converted bytes before them.
        const std::string view = ReadableMessage(c.Bytes, TextAtHand::WholeMessage);
        EXPECT_NE(view.find(c.Shown), std::string::npos) << view;
    }
}

} // namespace
} // namespace pelnor
