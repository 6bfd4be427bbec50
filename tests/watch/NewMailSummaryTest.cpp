// What the tray's tooltip and the desktop's notifications say about the checks.
#include "watch/NewMailSummary.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Builds a completed report whose NewMessages list holds exactly `fresh` entries, numbered from 1.
// Each sender and subject has non-ASCII letters, so the expected texts also check that those
// letters pass through unchanged. Killed and deleted default to none.
CheckReport Report(int account, const std::string& name, int fresh, int total, int killed = 0,
                   bool deleted = false) {
    CheckReport report;
    report.Account = account;
    report.AccountName = name;
    report.Completed = true;
    report.New = fresh;
    report.Total = total;
    report.Killed = killed;
    report.KilledDeleted = deleted;
    // With fresh = 7 this adds entries 1 to 7. The notice then names only the first five and ends
    // with "and 2 more".
    for (int i = 1; i <= fresh; ++i)
        report.NewMessages.push_back(
            {"Zoë <z" + std::to_string(i) + "@example.org>", "Café " + std::to_string(i)});
    return report;
}

TEST(DesktopNoticeText, NamesUpToFiveNewMessagesThenHowManyMoreAndTheJunk) {
    const struct {
        const char* name;
        CheckReport report;
        std::string summary, body;
    } cases[] = {
        {"one", Report(1, "Alice", 1, 4), "1 new message for Alice", "Zoë <z1@example.org>: Café 1"},
        {"five", Report(1, "Alice", 5, 5), "5 new messages for Alice",
         "Zoë <z1@example.org>: Café 1\nZoë <z2@example.org>: Café 2\nZoë <z3@example.org>: Café 3\n"
         "Zoë <z4@example.org>: Café 4\nZoë <z5@example.org>: Café 5"},
        {"seven", Report(1, "Alice", 7, 9), "7 new messages for Alice",
         "Zoë <z1@example.org>: Café 1\nZoë <z2@example.org>: Café 2\nZoë <z3@example.org>: Café 3\n"
         "Zoë <z4@example.org>: Café 4\nZoë <z5@example.org>: Café 5\nand 2 more"},
        {"junk counted", Report(2, "Work", 1, 3, 3), "1 new message for Work",
         "Zoë <z1@example.org>: Café 1\n3 to be killed"},
        {"junk deleted only", Report(2, "Work", 0, 3, 2, true), "0 new messages for Work",
         "2 killed and deleted"},
        {"nothing", Report(1, "Alice", 0, 3), "", ""},
        // The name as stored (Windows-1252) next to the decoded texts: one encoding in the notice.
        {"8-bit name", Report(3, "Caf\xE9", 1, 1), "1 new message for Café", "Zoë <z1@example.org>: Café 1"},
    };
    // Each case checks both summary and body. "nothing" shows that a report with no new and no
    // killed messages gives an empty notice. "junk deleted only" shows that killed-and-deleted
    // mail alone is enough for a notice, even at "0 new messages".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DesktopNotice notice = NoticeOf(c.report);
        EXPECT_EQ(notice.Summary, c.summary);
        EXPECT_EQ(notice.Body, c.body);
    }
    // A report that did not complete gives an empty summary even though it lists two new messages.
    CheckReport failed = Report(1, "Alice", 2, 2);
    failed.Completed = false;
    EXPECT_TRUE(NoticeOf(failed).Summary.empty());
}

// For the same account, New counts add up while Total takes the latest value. Alice's 2 then 1
// shows as "3 new of 6", where 6 is the second report's total. Work's killed count appears as "3
// to be killed".
TEST(NewMailSummary, NewMailAddsUpUntilTheAccountIsOpened) {
    NewMailSummary summary;
    EXPECT_EQ(summary.Tooltip(), "Pelnor");
    summary.Record(Report(1, "Alice", 2, 5));
    summary.Record(Report(2, "Work", 0, 12, 3));
    summary.Record(Report(1, "Alice", 1, 6));
    EXPECT_TRUE(summary.AnyNew());
    // Account 1 is reported even though Work was recorded between Alice's two reports, because
    // Work had no new mail. After Seen(1) no account has new mail, so the result is 0.
    EXPECT_EQ(summary.LatestAccount(), 1);
    EXPECT_EQ(summary.Tooltip(), "Pelnor\nAlice: 3 new of 6\nWork: 0 new of 12, 3 to be killed");
    summary.Seen(1);
    EXPECT_FALSE(summary.AnyNew());
    EXPECT_EQ(summary.LatestAccount(), 0);
    EXPECT_EQ(summary.Tooltip(), "Pelnor\nAlice: 0 new of 6\nWork: 0 new of 12, 3 to be killed");
    // Mail fetched by another program meanwhile: never more new than there are.
    summary.Record(Report(1, "Alice", 4, 4));
    summary.Record(Report(1, "Alice", 0, 1));
    EXPECT_EQ(summary.Tooltip(), "Pelnor\nAlice: 1 new of 1\nWork: 0 new of 12, 3 to be killed");
    // A failed check changes nothing.
    CheckReport failed = Report(2, "Work", 5, 20);
    failed.Completed = false;
    summary.Record(failed);
    EXPECT_EQ(summary.Tooltip(), "Pelnor\nAlice: 1 new of 1\nWork: 0 new of 12, 3 to be killed");
}

} // namespace
} // namespace pelnor::test
