/*
 * Checks that ShownMailDate turns mail Date values into a Berlin date such as "02 Sep 97" and a
 * time "hh:mm", both empty when unreadable, and that ReadMailDate gives the same epoch second
 * whatever zone is written. The fixture pins TZ to Europe/Berlin for every test and puts back what
 * was there before.
 */
#include "mailtext/MailDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace pelnor {
namespace {

// A fixed zone for the test: Central European, +01:00 in winter, +02:00 in summer.
class MailDateTest : public testing::Test {
protected:
    // Saves TZ before overwriting it; tzset makes the C library read the new value.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override {
        // An empty saved_ means TZ was unset, so it is removed again rather than set to "".
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
};

struct DateCase {
    const char* value;
    const char* date; // shown in Berlin; "" when unreadable
    const char* time;
};

// 12:00 +1400 is 22:00 UTC on 12 Jun, which is 00:00 on 13 Jun in Berlin; EST 12:00 is 17:00 UTC,
// 19:00 in Berlin. Seconds are cut off, not rounded (08:00:59 shows 09:00), and 23:59:60 reads as
// 23:59:59, hence 00:59.
TEST_F(MailDateTest, DatesShowInTheLocalZone) {
    const DateCase cases[] = {
        {"Tue, 02 Sep 1997 10:11:12 +0200", "02 Sep 97", "10:11"},
        {"02 Sep 1997 10:11:12 +0200", "02 Sep 97", "10:11"},          // no weekday
        {"Tue,  2 Sep 1997   10:11:12   +0200", "02 Sep 97", "10:11"}, // runs of blanks, one-digit day
        {"tue, 02 SEP 1997 10:11:12 +0200", "02 Sep 97", "10:11"},     // names in any case
        {"Mon, 5 Jan 2026 08:00:59 GMT", "05 Jan 26", "09:00"},        // winter: +01:00
        {"Mon, 5 Jan 26 08:00 UT", "05 Jan 26", "09:00"},              // two-digit year, no seconds
        {"Fri, 1 Jan 49 00:00 +0000", "01 Jan 49", "01:00"},           // 2049
        {"Fri, 31 Dec 50 22:30 +0000", "31 Dec 50", "23:30"},          // 1950
        {"Thu, 1 Jan 103 12:00 +0000", "01 Jan 03", "13:00"},          // three digits: 2003
        {"Sat, 13 Jun 2026 12:00:00 +1400", "13 Jun 26", "00:00"},     // summer: +02:00
        {"Sat, 13 Jun 2026 12:00:00 -1200", "14 Jun 26", "02:00"},
        {"Sat, 13 Jun 2026 12:00:00 EST", "13 Jun 26", "19:00"},
        {"Sat, 13 Jun 2026 12:00:00 PDT", "13 Jun 26", "21:00"},
        {"Sat, 13 Jun 2026 12:00:00 Z", "13 Jun 26", "14:00"}, // military letters count as UTC
        {"Sat, 13 Jun 2026 12:00:00 Q", "13 Jun 26", "14:00"},
        {"Sat, 13 Jun 2026 12:00:00 CEST", "13 Jun 26", "14:00"},      // unknown names too
        {"Sat, 13 Jun 2026 12:00:00", "13 Jun 26", "14:00"},           // no zone
        {"Sat, 13 Jun 2026 12 : 00 : 00 +0000", "13 Jun 26", "14:00"}, // blanks around the colons
        {"Sat (the 13th), 13 Jun 2026 12:00:00 +0000 (UTC)", "13 Jun 26", "14:00"}, // comments
        {"Sat,\t13 Jun\t2026 12:00:00 +0000", "13 Jun 26", "14:00"},                // unfolded TABs
        {"Wednesday, 12 October 2011 10:00 +0000", "12 Oct 11", "12:00"},           // full names
        {"Mon, 1 Jan 97 7:5", "01 Jan 97", "08:05"},                                // short time fields
        {"Sat, 31 Dec 2016 23:59:60 +0000", "01 Jan 17", "00:59"},                  // leap second
        {"Tue, 29 Feb 2028 10:00 +0000", "29 Feb 28", "11:00"},
        {"Tue, 29 Feb 2027 10:00 +0000", "", ""}, // no such day
        {"Tue, 0 Sep 1997 10:11:12", "", ""},
        {"Tue, 32 Sep 1997 10:11:12", "", ""},
        {"Tue, 02 Sept 1997 10:11:12", "", ""},
        {"Tue, 02 Sep 1997 24:00", "", ""},
        {"Tue, 02 Sep 1997 10:11:12 +02", "", ""},
        {"Tue, 02 Sep 1997", "", ""}, // no time of day
        {"Tue, 02 Sep 1997 10:11 (open comment", "", ""},
        {"Tue, 99999999999999999999999 Sep 1997", "", ""},
        {"02 Sep 0097 10:11", "", ""},
        {"1997-09-02T10:11:12Z", "", ""},
        {"nonsense", "", ""},
        {"", "", ""},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.value);
        // Date and time are checked together, so an unreadable value must leave both empty.
        const ShownDateTime shown = ShownMailDate(c.value);
        EXPECT_EQ(shown.Date, c.date);
        EXPECT_EQ(shown.Time, c.time);
    }
}

TEST_F(MailDateTest, TheMomentIsTheSameWhateverTheZoneWritten) {
    const auto utc = ReadMailDate("Sat, 13 Jun 2026 12:00:00 +0000");
    ASSERT_TRUE(utc.has_value());
    // 20617 days from 1970 to 13 Jun 2026, times 86400, plus 43200 for noon.
    EXPECT_EQ(*utc, 1781352000);
    // 21:30 at +0930 and 07:00 CDT, at -0500, are both 12:00 UTC.
    EXPECT_EQ(ReadMailDate("Sat, 13 Jun 2026 21:30:00 +0930"), utc);
    EXPECT_EQ(ReadMailDate("Sat, 13 Jun 2026 07:00:00 CDT"), utc);
    // The same date without the blanks is read, so the refusal comes from the length alone.
    EXPECT_EQ(ReadMailDate(std::string(2000, ' ') + "13 Jun 2026 12:00 +0000"), std::nullopt); // too long
}

} // namespace
} // namespace pelnor
