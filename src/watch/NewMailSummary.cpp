/*
 * Turns each completed background check into a desktop notice and into running per-account counts
 * for the tray. NoticeOf works on a single CheckReport. NewMailSummary::Record folds each report
 * into its account's entry, keyed by account number. Seen clears that entry's new count when the
 * user opens the account. AnyNew, LatestAccount and Tooltip only read the accumulated map and
 * latest_. A report whose check did not complete changes nothing on either path.
 */
#include "watch/NewMailSummary.h"

#include "text/Windows1252.h"

#include <algorithm>

namespace pelnor {

namespace {

// The count comes first. For example, 3 with deleted false gives "3 to be killed". Tooltip always
// passes false, because its count holds only kills still pending.
std::string KilledText(int killed, bool deleted) {
    return std::to_string(killed) + (deleted ? " killed and deleted" : " to be killed");
}

} // namespace

DesktopNotice NoticeOf(const CheckReport& report) {
    DesktopNotice notice;
    // A completed check that found only junk still gets a notice, whose summary then reads "0 new
    // messages for ...".
    if (!report.Completed || (report.New == 0 && report.Killed == 0))
        return notice;
    const std::string name = Windows1252ToUtf8(report.AccountName);
    notice.Summary = report.New == 1 ? "1 new message for " + name
                                     : std::to_string(report.New) + " new messages for " + name;
    std::string body;
    const auto named = std::min<std::size_t>(report.NewMessages.size(), NewMailSummary::NamedMessages);
    for (std::size_t i = 0; i < named; ++i) {
        const NewMessageNote& note = report.NewMessages[i];
        body += (body.empty() ? "" : "\n") + note.From + ": " + note.Subject;
    }
    // The rest of New is counted past the named notes. With New 8 and 5 notes named, this adds
    // "and 3 more". With only 2 notes and New 8, both notes are named and "and 6 more" follows.
    const int more = report.New - static_cast<int>(named);
    if (more > 0)
        body += "\nand " + std::to_string(more) + " more";
    if (report.Killed > 0)
        body += (body.empty() ? "" : "\n") + KilledText(report.Killed, report.KilledDeleted);
    notice.Body = body;
    return notice;
}

void NewMailSummary::Record(const CheckReport& report) {
    if (!report.Completed)
        return;
    Counts& counts = accounts_[report.Account];
    counts.Name = report.AccountName;
    counts.New += report.New;
    counts.Total = report.Total;
    // A batch that was deleted leaves nothing pending. The pending count is therefore replaced by
    // this check's figure rather than added to.
    counts.ToBeKilled = report.KilledDeleted ? 0 : report.Killed;
    // Example: 4 new kept from earlier checks plus 2 found now, with a server total of 3, leaves
    // New at 3.
    if (counts.New > counts.Total)
        counts.New = counts.Total; // mail taken by another program meanwhile
    if (report.New > 0)
        latest_ = report.Account;
}

void NewMailSummary::Seen(int account) {
    const auto found = accounts_.find(account);
    if (found != accounts_.end())
        found->second.New = 0;
    // Only the latest account is cleared here. LatestAccount then reports 0 even while other
    // accounts still hold new mail.
    if (latest_ == account)
        latest_ = 0;
}

bool NewMailSummary::AnyNew() const {
    for (const auto& [account, counts] : accounts_)
        if (counts.New > 0)
            return true;
    return false;
}

std::string NewMailSummary::Tooltip() const {
    std::string text = "Pelnor";
    for (const auto& [account, counts] : accounts_) {
        text += "\n" + counts.Name + ": " + std::to_string(counts.New) + " new of " +
                std::to_string(counts.Total);
        if (counts.ToBeKilled > 0)
            text += ", " + KilledText(counts.ToBeKilled, false);
    }
    return text;
}

} // namespace pelnor
