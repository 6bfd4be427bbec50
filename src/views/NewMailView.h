#pragma once
// What the background checks ask of the windows: whether a dialog is open (a
// check then waits for its next turn), and what each check found, for the tray
// and the desktop's notifications.

#include <string>
#include <vector>

namespace pelnor {

struct NewMessageNote {
    std::string From;    // as a person reads it (decoded, UTF-8)
    std::string Subject; // the same
};

struct CheckReport {
    int Account = 0; // its tab
    std::string AccountName;
    bool Completed = false;     // false: the session failed or was cut short; the counts are unknown
    int Total = 0;              // messages left on the server
    int New = 0;                // new messages left on the server
    int Killed = 0;             // new messages the kill rules killed
    bool KilledDeleted = false; // ... and deleted; otherwise they wait for the user's next session
    std::vector<NewMessageNote> NewMessages; // the new messages left, in the mailbox's order
};

class NewMailView {
public:
    virtual ~NewMailView() = default;
    virtual bool DialogOpen() const = 0;
    virtual void CheckEnded(const CheckReport& report) = 0;
};

} // namespace pelnor
