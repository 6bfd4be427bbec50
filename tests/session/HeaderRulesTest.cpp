/*
 * Checks how header lines from a POP3 TOP reply become the From, To, Cc, Subject and Date values
 * of a ParsedHeader, and then of a MessageEntry. Parse feeds lines one at a time to
 * ApplyHeaderLine, which keeps state between calls. A line starting with white space therefore
 * extends the last kept header, and Clear and ClearHeaders end that open header. Envelope lines go
 * through ApplyEnvelopeLine with a line counter the caller holds. StoreHeaderValues and
 * StoreEnvelopeValues copy the raw values into an entry and build the decoded texts beside them,
 * and every stored value is cut at MaxHeaderValue.
 */
#include "session/HeaderRules.h"
#include "session/LineFields.h"
#include "support/FixedTimeZone.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pelnor::test {
namespace {

// Feeds each line in order to one ParsedHeader, as a session does with the lines of a reply, so
// the fold state carried from one line to the next is exercised and not just single lines.
ParsedHeader Parse(std::initializer_list<std::string> lines) {
    ParsedHeader parsed;
    for (const auto& line : lines)
        ApplyHeaderLine(parsed, line);
    return parsed;
}

// SpaceField numbers fields from 1 and splits at each single space, so two spaces in a row make an
// empty field. A field past the end also gives an empty string rather than failing.
TEST(LineFields, FieldsAndLeadingNumbers) {
    EXPECT_EQ(SpaceField("+OK 3 4500", 2), "3");
    EXPECT_EQ(SpaceField("+OK 3 4500", 3), "4500");
    EXPECT_EQ(SpaceField("+OK  3", 2), ""); // two spaces make an empty field
    EXPECT_EQ(SpaceField("+OK 3", 4), "");
    // LeadingNumber reads only the digits at the very start of a field: "42octets" gives 42, while
    // a sign, a leading blank or a letter before the digits gives 0. A value above the 32-bit
    // range, such as 4000000000, comes back whole.
    const struct {
        const char* field;
        std::int64_t value;
    } numbers[] = {{"42", 42}, {"42octets", 42},          {"", 0}, {"x1", 0}, {"-5", 0},
                   {" 7", 0},  {"4000000000", 4000000000}};
    for (const auto& n : numbers)
        EXPECT_EQ(LeadingNumber(n.field), n.value) << n.field;
    // LeadingCount throws std::overflow_error for the same 4000000000 that LeadingNumber returns
    // whole, so a count has a lower upper limit than a plain number.
    EXPECT_THROW(LeadingCount("4000000000"), std::overflow_error);
    // TrimBlanks removes only spaces at the ends: with a TAB at either end nothing is removed, and
    // the spaces inside the TABs stay too.
    EXPECT_EQ(TrimBlanks("\t a b \t"), "\t a b \t");
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
}

// Each case parses one line and checks one field. The name before the colon matches in any case,
// and a blank before the colon is allowed. The value is trimmed of spaces and TABs, unlike with
// TrimBlanks. Other names, including Reply-To and Resent-From, and a line without a colon leave
// the field empty.
TEST(HeaderLineRule, ValueIsEverythingAfterTheFirstColon) {
    const struct {
        const char* line;
        // A pointer to member picks which string of ParsedHeader the case checks, so one loop
        // covers all four fields.
        std::string ParsedHeader::*field;
        const char* value;
    } cases[] = {
        {"From: Ann <ann@example.org>", &ParsedHeader::From, "Ann <ann@example.org>"},
        {"FROM:   spaced@example.org  ", &ParsedHeader::From, "spaced@example.org"},
        {"from:x@example.org", &ParsedHeader::From, "x@example.org"}, // no blank after the colon
        {"From: ", &ParsedHeader::From, ""},
        {"Subject: Hello there", &ParsedHeader::Subject, "Hello there"},
        {"Subject:no blank", &ParsedHeader::Subject, "no blank"},
        {"Subject: Re: a: b", &ParsedHeader::Subject, "Re: a: b"}, // only the first colon counts
        {"subject: \tTabbed\t", &ParsedHeader::Subject, "Tabbed"}, // TABs are white space too
        {"Subject : obsolete blank", &ParsedHeader::Subject, "obsolete blank"},
        {"To: bob@example.org", &ParsedHeader::To, "bob@example.org"},
        {"To: b", &ParsedHeader::To, "b"},
        {"Cc: carol@example.org", &ParsedHeader::Cc, "carol@example.org"},
        {"Reply-To: other@example.org", &ParsedHeader::To, ""},
        {"Resent-From: other@example.org", &ParsedHeader::From, ""},
        {"X-Subject: no", &ParsedHeader::Subject, ""},
        {"From Ann without a colon", &ParsedHeader::From, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse({c.line}).*c.field, c.value) << c.line;
}

// A repeated header replaces the earlier value rather than being joined to it. The empty line only
// closes the open header and does not stop header lines that come after it.
TEST(HeaderLineRule, LaterHeaderReplacesAndBodyLineCounts) {
    // With TOP n 1 a body line is read as a header line too.
    const ParsedHeader parsed =
        Parse({"From: first@example.org", "Subject: s", "", "From: body@example.org"});
    EXPECT_EQ(parsed.From, "body@example.org");
}

// Every header unfolds: the line break and the white space starting the next
// line become one blank, and no character of a continuation is lost.
TEST(HeaderLineRule, FoldedHeadersUnfold) {
    // The cases show what opens a fold (a kept header), what extends it (a line starting with a
    // space or TAB) and what closes it (any other header line, kept or not, or the empty line). A
    // continuation made only of blanks adds nothing, so "s", "   ", " t" gives "s t" with a single
    // blank.
    const struct {
        const char* name;
        std::initializer_list<std::string> lines;
        std::string ParsedHeader::*field;
        const char* value;
    } cases[] = {
        {"subject over three lines",
         {"Subject: A long subject", "  that goes on", "\tand ends here"},
         &ParsedHeader::Subject,
         "A long subject that goes on and ends here"},
        {"from over three lines",
         {"From: =?utf-8?q?J=C3=BCrgen?=", " =?utf-8?q?M=C3=BCller?=", "    <jm@example.org>"},
         &ParsedHeader::From,
         "=?utf-8?q?J=C3=BCrgen?= =?utf-8?q?M=C3=BCller?= <jm@example.org>"},
        {"to folded with a TAB",
         {"To: first@example.org,", "\tsecond@example.org"},
         &ParsedHeader::To,
         "first@example.org, second@example.org"},
        {"cc without commas", {"Cc: a@x.org", " b@x.org"}, &ParsedHeader::Cc, "a@x.org b@x.org"},
        {"value only on the next line", {"Subject:", "  late"}, &ParsedHeader::Subject, "late"},
        {"blank continuation adds nothing", {"Subject: s", "   ", " t"}, &ParsedHeader::Subject, "s t"},
        {"another header closes the value",
         {"Subject: s", "Received: by relay", "  for someone"},
         &ParsedHeader::Subject,
         "s"},
        {"a continuation of an unkept header is no value",
         {"Received: by relay", "  Subject: not one"},
         &ParsedHeader::Subject,
         ""},
        {"the empty line ends the block", {"Subject: s", "", "  body"}, &ParsedHeader::Subject, "s"},
        {"a header line does not continue", {"To: a@x.org,", "Subject: s"}, &ParsedHeader::To, "a@x.org,"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.lines).*c.field, c.value) << c.name;
}

// Clear drops the open header, so a continuation at the start of the next message is not added to
// the last value. ClearHeaders does the same for the headers but keeps the EnvelopeTo that was
// set.
TEST(HeaderLineRule, ClearStartsEachMessageWithoutAnOpenHeader) {
    ParsedHeader parsed = Parse({"To: a@example.org,"});
    parsed.Clear();
    ApplyHeaderLine(parsed, "  b@example.org");
    EXPECT_EQ(parsed.To, "");
    parsed = Parse({"Subject: s"});
    parsed.EnvelopeTo = "rcpt@example.org";
    parsed.ClearHeaders();
    ApplyHeaderLine(parsed, "  more");
    EXPECT_EQ(parsed.Subject, "");
    EXPECT_EQ(parsed.EnvelopeTo, "rcpt@example.org");
}

// Values are kept to MaxHeaderValue whatever the server sends; the rest is dropped.
TEST(HeaderLineRule, StoredValuesAreBounded) {
    // Three times the bound, so each of the three values must be cut rather than fit.
    const std::string huge(3 * MaxHeaderValue, 'v');
    ParsedHeader parsed;
    for (const std::string& line : {"Subject: " + huge, "From: " + huge, "Cc: " + huge})
        ApplyHeaderLine(parsed, line);
    EXPECT_EQ(parsed.Subject, std::string(MaxHeaderValue, 'v'));
    EXPECT_EQ(parsed.From, std::string(MaxHeaderValue, 'v'));
    EXPECT_EQ(parsed.Cc, std::string(MaxHeaderValue, 'v'));

    // A To that never ends: 20,000 continuation lines of 50 characters.
    parsed = ParsedHeader{};
    // Each later piece adds one blank and 50 characters after unfolding, so 20,000 pieces would
    // come to about a million characters if nothing bounded them.
    ApplyHeaderLine(parsed, "To: first@example.org,");
    const std::string piece = "    " + std::string(49, 'a') + ",";
    for (int i = 0; i < 20000; ++i)
        ApplyHeaderLine(parsed, piece);
    EXPECT_EQ(parsed.To.size(), MaxHeaderValue);
    EXPECT_EQ(parsed.To.substr(0, 23), "first@example.org, " + std::string(4, 'a'));
    // Once the value is full, a further continuation leaves its size unchanged.
    ApplyHeaderLine(parsed, "    last@example.org");
    EXPECT_EQ(parsed.To.size(), MaxHeaderValue);
    // A continuation that would reach just past the bound is cut at it.
    parsed = Parse({"Subject: " + std::string(MaxHeaderValue - 3, 's'), " tail"});
    // MaxHeaderValue - 3 letters leave room for 3 characters: the fold blank and "ta", so " tail"
    // is cut after "ta".
    EXPECT_EQ(parsed.Subject, std::string(MaxHeaderValue - 3, 's') + " ta");

    // The envelope lines too.
    int line = 3;
    // Starting the counter at 3 makes the first call fill EnvelopeFrom and the second EnvelopeTo,
    // and both are cut to the bound.
    ApplyEnvelopeLine(parsed, line, huge);
    ApplyEnvelopeLine(parsed, line, huge);
    EXPECT_EQ(parsed.EnvelopeFrom.size(), MaxHeaderValue);
    EXPECT_EQ(parsed.EnvelopeTo.size(), MaxHeaderValue);
}

// The Date value is unfolded like any other and read when the message is
// stored; one that cannot be read shows nothing rather than today's date.
TEST(DateRule, StoredAsTheLocalDateAndTime) {
    // Date and Time are the server's date turned into this zone. For example, 10:11:12 +0200 is
    // 08:11 UTC, which is 04:11 on New York daylight time. Likewise 23:59 GMT on 31 Dec is 18:59
    // on standard time, and 10:11 EST is 11:11 on daylight time.
    UseTimeZone("America/New_York");
    const struct {
        std::initializer_list<std::string> lines;
        const char* date;
        const char* time;
    } cases[] = {
        {{"Date: Tue, 02 Sep 1997 10:11:12 +0200"}, "02 Sep 97", "04:11"},
        {{"DATE:    Sun, 31 Dec 2000 23:59:00 GMT"}, "31 Dec 00", "18:59"},
        {{"Date: 2 Sep 1997", "  10:11:12", "\t+0000"}, "02 Sep 97", "06:11"}, // folded
        {{"Date:Tue, 02 SEP 97 10:11 EST"}, "02 Sep 97", "11:11"},
        {{"Date: Tue, 02 Sep 1997 10:11:12 +0200", "Date: x"}, "", ""}, // the later one counts
        {{"Date: x"}, "", ""},
        {{"Date: "}, "", ""},
        {{"Subject: no date"}, "", ""},
    };
    for (const auto& c : cases) {
        MessageEntry entry;
        StoreHeaderValues(entry, Parse(c.lines));
        // Each case starts from a fresh MessageEntry, so empty Date and Time show that an
        // unreadable or missing Date stores nothing.
        EXPECT_EQ(entry.Date, c.date) << *c.lines.begin();
        EXPECT_EQ(entry.Time, c.time) << *c.lines.begin();
    }
    // Restores the zone for the tests that run after this one.
    UseTimeZone("UTC");
}

// ApplyEnvelopeLine counts every line it is given, starting from the caller's counter. It keeps
// the trimmed third line as EnvelopeFrom and the fourth as EnvelopeTo, so five lines leave the
// counter at 6 and the fifth line unused.
TEST(EnvelopeLineRule, OnlyTheThirdAndFourthLinesCount) {
    ParsedHeader parsed;
    int line = 1;
    for (const char* text :
         {"10.0.0.1", "relay.example", "  <sender@example.org> ", "rcpt@example.org", "extra"})
        ApplyEnvelopeLine(parsed, line, text);
    EXPECT_EQ(parsed.EnvelopeFrom, "<sender@example.org>");
    EXPECT_EQ(parsed.EnvelopeTo, "rcpt@example.org");
    EXPECT_EQ(line, 6);

    // A reply with only three lines leaves EnvelopeTo empty.
    ParsedHeader shortReply;
    line = 1;
    for (const char* text : {"a", "b", "only-from@example.org"})
        ApplyEnvelopeLine(shortReply, line, text);
    EXPECT_EQ(shortReply.EnvelopeFrom, "only-from@example.org");
    EXPECT_EQ(shortReply.EnvelopeTo, "");
}

// The decoded texts are made once when a message is stored, beside the raw bytes.
TEST(StoredValues, RawBytesAndDecodedTextsSideBySide) {
    const ParsedHeader parsed =
        Parse({"From: =?utf-8?q?J=C3=BCrgen?= <j@example.de>", "To: Ann <ann@example.org>",
               "Cc: =?iso-8859-1?q?Ren=E9?= <r@x.org>",
               "Subject: =?utf-8?b?546L5bCP5piO?=", "Date: Tue, 02 Sep 1997 10:11:12"});
    ParsedHeader envelope;
    int line = 3;
    ApplyEnvelopeLine(envelope, line, "sender@example.org");
    ApplyEnvelopeLine(envelope, line, "Caf\xE9 <c@x.org>");
    MessageEntry entry;
    StoreHeaderValues(entry, parsed);
    StoreEnvelopeValues(entry, envelope);
    // The raw From stays exactly as received, and ShownFrom gives the decoded text.
    EXPECT_EQ(entry.From, "=?utf-8?q?J=C3=BCrgen?= <j@example.de>");
    EXPECT_EQ(entry.ShownFrom(), "Jürgen <j@example.de>");
    EXPECT_EQ(entry.ShownTo(), "Ann <ann@example.org>");
    // Decoded is made because some values need decoding. Its To stays empty because the raw To is
    // already plain, and ShownTo still gives that raw value.
    ASSERT_NE(entry.Decoded, nullptr);
    EXPECT_EQ(entry.Decoded->To, ""); // plain text is not kept twice
    EXPECT_EQ(entry.ShownCc(), "René <r@x.org>");
    EXPECT_EQ(entry.Subject, "=?utf-8?b?546L5bCP5piO?=");
    EXPECT_EQ(entry.ShownSubject(), "王小明");
    EXPECT_EQ(entry.ShownEnvelopeFrom(), "sender@example.org");
    // The envelope value keeps its raw byte, and only ShownEnvelopeTo gives the converted text.
    EXPECT_EQ(entry.EnvelopeTo, "Caf\xE9 <c@x.org>");
    EXPECT_EQ(entry.ShownEnvelopeTo(), "Café <c@x.org>");

    // Storing again replaces the texts of the message before.
    StoreHeaderValues(entry, ParsedHeader{});
    EXPECT_EQ(entry.ShownSubject(), "");
    EXPECT_EQ(entry.Decoded->Subject, "");
    StoreEnvelopeValues(entry, ParsedHeader{});
    EXPECT_EQ(entry.Decoded, nullptr); // nothing left that needs decoding
}

} // namespace
} // namespace pelnor::test
