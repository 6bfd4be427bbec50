#include "session/HeaderRules.h"
#include "session/LineFields.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pelnor::test {
namespace {

const LocalDateTime Today{2026, 3, 7, 9, 5, 42}; // fallback: "7 Mar 26", "09:05"

ParsedHeader Parse(std::initializer_list<std::string> lines) {
    ParsedHeader parsed;
    for (const auto& line : lines)
        ApplyHeaderLine(parsed, line, Today);
    return parsed;
}

TEST(LineFields, FieldsAndLeadingNumbers) {
    EXPECT_EQ(SpaceField("+OK 3 4500", 2), "3");
    EXPECT_EQ(SpaceField("+OK 3 4500", 3), "4500");
    EXPECT_EQ(SpaceField("+OK  3", 2), ""); // two spaces make an empty field
    EXPECT_EQ(SpaceField("+OK 3", 4), "");
    const struct {
        const char* field;
        std::int64_t value;
    } numbers[] = {{"42", 42}, {"42octets", 42},          {"", 0}, {"x1", 0}, {"-5", 0},
                   {" 7", 0},  {"4000000000", 4000000000}};
    for (const auto& n : numbers)
        EXPECT_EQ(LeadingNumber(n.field), n.value) << n.field;
    EXPECT_THROW(LeadingCount("4000000000"), std::overflow_error);
    EXPECT_EQ(TrimBlanks("\t a b \t"), "\t a b \t");
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
}

TEST(HeaderLineRule, ValuesAreCutAtFixedPositions) {
    const struct {
        const char* line;
        std::string ParsedHeader::*field;
        const char* value;
    } cases[] = {
        {"From: Ann <ann@example.org>", &ParsedHeader::From, "Ann <ann@example.org>"},
        {"FROM:   spaced@example.org  ", &ParsedHeader::From, "spaced@example.org"},
        {"from:x@example.org", &ParsedHeader::From, "@example.org"}, // no space: first character lost
        {"From: ", &ParsedHeader::From, ""},                         // 6 characters: untouched
        {"Subject: Hello there", &ParsedHeader::Subject, "Hello there"},
        {"Subject:Hello", &ParsedHeader::Subject, "Hello"}, // the 9th character is the first after the colon
        {"subject: \tTabbed\t", &ParsedHeader::Subject, "\tTabbed\t"}, // only spaces are trimmed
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

TEST(HeaderLineRule, LaterHeaderReplacesAndBodyLineCounts) {
    // With TOP n 1 a body line is read as a header line too.
    const ParsedHeader parsed =
        Parse({"From: first@example.org", "Subject: s", "", "From: body@example.org"});
    EXPECT_EQ(parsed.From, "body@example.org");
}

TEST(HeaderLineRule, ToAndCcContinueWhileTheyEndWithAComma) {
    ParsedHeader parsed =
        Parse({"To: a@example.org,", "    b@example.org,", "\tc@example.org", "    d@x.org"});
    EXPECT_EQ(parsed.To, "a@example.org,b@example.org,xample.org"); // cut at the 5th character, tab or not
    EXPECT_FALSE(parsed.ToContinues);

    parsed = Parse({"Cc: a@example.org,", "  x", "    b@example.org", "    c@example.org"});
    EXPECT_EQ(parsed.Cc, "a@example.org,b@example.org"); // short line keeps the flag, no comma ends it
    EXPECT_FALSE(parsed.CcContinues);

    // A continuation line is also read by its own key.
    parsed = Parse({"To: a@example.org,", "Subject: s@example.org"});
    EXPECT_EQ(parsed.To, "a@example.org,ect: s@example.org");
    EXPECT_EQ(parsed.Subject, "s@example.org");

    // To takes precedence over Cc when both are open.
    parsed = Parse({"Cc: c@example.org,", "To: t@example.org,", "    more@example.org"});
    EXPECT_EQ(parsed.To, "t@example.org,more@example.org");
    EXPECT_EQ(parsed.Cc, "c@example.org,t@example.org,");
}

TEST(HeaderLineRule, ClearStartsEachMessageWithoutOpenContinuations) {
    ParsedHeader parsed = Parse({"To: a@example.org,"});
    parsed.Clear();
    ApplyHeaderLine(parsed, "Received: from relay", Today);
    EXPECT_EQ(parsed.To, "");
}

// Values are kept to MaxHeaderValue whatever the server sends; the rest is
// dropped, and the joining of To and Cc goes on exactly as far as without the bound.
TEST(HeaderLineRule, StoredValuesAreBounded) {
    const std::string huge(3 * MaxHeaderValue, 'v');
    ParsedHeader parsed;
    for (const std::string& line : {"Subject: " + huge, "From: " + huge, "Cc: " + huge})
        ApplyHeaderLine(parsed, line, Today);
    EXPECT_EQ(parsed.Subject, std::string(MaxHeaderValue, 'v'));
    EXPECT_EQ(parsed.From, std::string(MaxHeaderValue, 'v'));
    EXPECT_EQ(parsed.Cc, std::string(MaxHeaderValue, 'v'));

    // A To that never ends: 20,000 continuation lines of 50 characters.
    parsed = ParsedHeader{};
    ApplyHeaderLine(parsed, "To: first@example.org,", Today);
    const std::string piece = "    " + std::string(49, 'a') + ",";
    for (int i = 0; i < 20000; ++i)
        ApplyHeaderLine(parsed, piece, Today);
    EXPECT_EQ(parsed.To.size(), MaxHeaderValue);
    EXPECT_EQ(parsed.To.substr(0, 22), "first@example.org," + std::string(4, 'a'));
    EXPECT_TRUE(parsed.ToContinues);
    ApplyHeaderLine(parsed, "    last@example.org", Today); // no comma: the list ends here
    EXPECT_FALSE(parsed.ToContinues);
    ApplyHeaderLine(parsed, "    not@example.org,", Today);
    EXPECT_EQ(parsed.To.size(), MaxHeaderValue);
    EXPECT_FALSE(parsed.ToContinues);

    // The envelope lines too.
    int line = 3;
    ApplyEnvelopeLine(parsed, line, huge);
    ApplyEnvelopeLine(parsed, line, huge);
    EXPECT_EQ(parsed.EnvelopeFrom.size(), MaxHeaderValue);
    EXPECT_EQ(parsed.EnvelopeTo.size(), MaxHeaderValue);
}

TEST(DateRule, ConformingDatesAndTheFallback) {
    const struct {
        const char* line;
        const char* date;
        const char* time;
    } cases[] = {
        {"Date: Tue, 02 Sep 1997 10:11:12 +0200", "02 Sep 97", "10:11"},
        {"Date: Fri, 5 Sep 1997 08:00:59 GMT", "05 Sep 97", "08:00"},
        {"DATE:    Sun, 31 Dec 2000 23:59:00", "31 Dec 00", "23:59"},
        {"Date: Mon, 1 Jan 97 7:5", "01 Jan 97", "7:5"},
        {"Date: Wednesday 12 Oct 2011 10:00", "12 Oct 11", "10:00"}, // first three characters of field 1
        {"Date: 02 Sep 1997 10:11:12", "7 Mar 26", "09:05"},         // no weekday
        {"Date: tue, 02 Sep 1997 10:11:12", "7 Mar 26", "09:05"},    // day name case
        {"Date: Tue, 02 SEP 1997 10:11:12", "7 Mar 26", "09:05"},    // month name case
        {"Date: Tue,  02 Sep 1997 10:11:12", "7 Mar 26", "09:05"},   // two spaces
        {"Date: Tue, 0 Sep 1997 10:11:12", "7 Mar 26", "09:05"},
        {"Date: Tue, 32 Sep 1997 10:11:12", "7 Mar 26", "09:05"},
        {"Date: Tue, 99999999999999999999999 Sep 1997", "7 Mar 26", "09:05"},
        {"Date: x", "7 Mar 26", "09:05"},
        {"Date: ", "", ""}, // 6 characters: no date at all
    };
    for (const auto& c : cases) {
        const ParsedHeader parsed = Parse({c.line});
        EXPECT_EQ(parsed.Date, c.date) << c.line;
        EXPECT_EQ(parsed.Time, c.time) << c.line;
    }
    ParsedHeader parsed;
    ApplyHeaderLine(parsed, "Date: nonsense", LocalDateTime{2005, 12, 25, 18, 30, 0});
    EXPECT_EQ(parsed.Date, "25 Dec 05");
    EXPECT_EQ(parsed.Time, "18:30");
}

TEST(EnvelopeLineRule, OnlyTheThirdAndFourthLinesCount) {
    ParsedHeader parsed;
    int line = 1;
    for (const char* text :
         {"10.0.0.1", "relay.example", "  <sender@example.org> ", "rcpt@example.org", "extra"})
        ApplyEnvelopeLine(parsed, line, text);
    EXPECT_EQ(parsed.EnvelopeFrom, "<sender@example.org>");
    EXPECT_EQ(parsed.EnvelopeTo, "rcpt@example.org");
    EXPECT_EQ(line, 6);

    ParsedHeader shortReply;
    line = 1;
    for (const char* text : {"a", "b", "only-from@example.org"})
        ApplyEnvelopeLine(shortReply, line, text);
    EXPECT_EQ(shortReply.EnvelopeFrom, "only-from@example.org");
    EXPECT_EQ(shortReply.EnvelopeTo, "");
}

} // namespace
} // namespace pelnor::test
