#pragma once
// What the checks found, as the tray and the desktop's notifications tell it.
// Each account's new messages add up from check to check until the user opens
// that account; its total is the last check's.

#include "views/NewMailView.h"

#include <map>
#include <string>

namespace pelnor {

// UTF-8 throughout: the messages' texts are decoded to UTF-8, the account's name
// (Windows-1252, as stored) is converted.
struct DesktopNotice {
    std::string Summary;
    std::string Body; // plain text, lines joined by LF
};

// The notice for one check that found new mail or junk; none (empty summary) otherwise.
// Up to five new messages are named, "From: Subject", then "and N more".
DesktopNotice NoticeOf(const CheckReport& report);

class NewMailSummary {
public:
    static constexpr int NamedMessages = 5;

    void Record(const CheckReport& report);
    // The user opened the account: its new messages are no longer news.
    void Seen(int account);
    bool AnyNew() const;
    // The account with the most recent news, 0 when none.
    int LatestAccount() const { return latest_; }
    // "Pelnor", then one line per checked account: "Alice: 2 new of 5, 3 to be killed";
    // Windows-1252, as the names are.
    std::string Tooltip() const;

private:
    struct Counts {
        std::string Name;
        int New = 0;
        int Total = 0;
        int ToBeKilled = 0;
    };
    std::map<int, Counts> accounts_;
    int latest_ = 0;
};

} // namespace pelnor
