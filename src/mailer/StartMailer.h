#pragma once
// Hands over to the user's other mail program at the orderly end of a session:
// starts it and/or brings its window to the front and types keys into it, as
// the displayed account's options ask.

#include "failure/ErrorTrap.h"
#include "logs/Logger.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/ProgramLauncher.h"
#include "platform/WindowSystem.h"
#include "session/ConnectionCollaborators.h"
#include "session/ProgramState.h"
#include "views/SessionView.h"

#include <string>

namespace pelnor {

class StartMailer : public MailerStart {
public:
    StartMailer(ProgramState& state, Logger& log, SessionView& view, EventPump& events, Clock& clock,
                WindowSystem& windows, ProgramLauncher& launcher, FatalErrorReporter& fatal);

    // Called right after QUIT has been sent; returns at once when no mail is left,
    // the session failed or Shift was held at Disconnect. Keys that cannot be sent
    // are said once, in the session log and as a note on the status row; where
    // the window system cannot send keys at all, nothing waits for them.
    void Run() override;

    // Longest sleep of one pass of the wait before the keys; it bounds how late
    // the end of the wait is noticed.
    static constexpr int WaitSliceMs = 100;

private:
    void StartProgram(const AccountSettings& account);
    void WaitSeconds(int seconds);
    void SendKeys(const AccountSettings& account);
    void KeysNotSent(const std::string& reason);

    ProgramState& state_;
    Logger& log_;
    SessionView& view_;
    EventPump& events_;
    Clock& clock_;
    WindowSystem& windows_;
    ProgramLauncher& launcher_;
    FatalErrorReporter& fatal_;
};

enum class KeysOutcome { Sent, NoWindow, NotActivated, NotTyped };

// Finds the frontmost top-level window whose whole title matches pattern,
// restores and activates it, taps ALT when alt is 1, then types keys (with CTRL
// held for the first key when ctrl is 1). Tolerant: any failure ends it and is
// only told in the outcome.
KeysOutcome SendKeysToMailer(WindowSystem& windows, EventPump& events, const std::string& pattern, int alt,
                             int ctrl, const std::string& keys);

} // namespace pelnor
