#include "mailer/StartMailer.h"

#include "mailer/ProgramPath.h"

namespace pelnor {

StartMailer::StartMailer(ProgramState& state, Logger& log, SessionView& view, EventPump& events, Clock& clock,
                         WindowSystem& windows, ProgramLauncher& launcher, FatalErrorReporter& fatal)
    : state_(state), log_(log), view_(view), events_(events), clock_(clock), windows_(windows),
      launcher_(launcher), fatal_(fatal) {}

void StartMailer::Run() {
    Trapped(fatal_, "frmMain", "StartMailer", [&] {
        const Pop3Session& session = state_.Session;
        if (session.MarkedCount >= state_.ConnectionList().MessageCount || session.SessionFailed ||
            session.SkipMailer)
            return;
        // A copy: the waits below let events run, and they may change the settings.
        const AccountSettings account = state_.AccountOf(state_.DisplayedAccount);
        if (account.StartProgram == 1 && !account.StartProgramName.empty())
            StartProgram(account);
        if (account.SendKeys == 1 && !account.MailerTitle.empty() && !account.Keys.empty())
            SendKeys(account);
    });
}

void StartMailer::SendKeys(const AccountSettings& account) {
    // Asked before the wait: where no keys can be sent, there is nothing to wait for.
    const std::string unavailable = windows_.WhyKeystrokesCannotBeSent();
    if (!unavailable.empty()) {
        KeysNotSent(unavailable);
        return;
    }
    if (account.WaitBeforeKeys == 1 && account.WaitSeconds > 0)
        WaitSeconds(account.WaitSeconds);
    const std::string& title = account.MailerTitle;
    switch (SendKeysToMailer(windows_, events_, title, account.KeyAlt, account.KeyCtrl, account.Keys)) {
    case KeysOutcome::Sent:
        break;
    case KeysOutcome::NoWindow:
        KeysNotSent("no window titled '" + title + "' was found");
        break;
    case KeysOutcome::NotActivated:
        KeysNotSent("the window titled '" + title + "' could not be brought to the front");
        break;
    case KeysOutcome::NotTyped:
        KeysNotSent("typing them into the window titled '" + title + "' failed");
        break;
    }
}

void StartMailer::KeysNotSent(const std::string& reason) {
    const std::string text = "Keystrokes not sent: " + reason;
    log_.SessionLog(1, text);
    view_.SetStatusNote(" " + text);
}

void StartMailer::StartProgram(const AccountSettings& account) {
    const ProgramPath path = SplitProgramPath(account.StartProgramName);
    const std::string directory =
        account.StartProgramDirectory.empty() ? state_.ProgramFolder : account.StartProgramDirectory;
    if (path.Arguments.empty())
        log_.SessionLog(1, "Starting program '" + path.FileName +
                               "' with no arguments and current directory '" + directory + "'");
    else
        log_.SessionLog(1, "Starting program '" + path.FileName + "' with arguments '" + path.Arguments +
                               "' and current directory '" + directory + "'");
    int result = LaunchResult::Failed;
    try {
        result = launcher_.OpenFile(path.FileName, path.Arguments, directory);
    } catch (...) {
        result = LaunchResult::Failed; // a failure of the call itself counts as result 0
    }
    const std::string code = std::to_string(result);
    if (result == LaunchResult::FileNotFound || result == LaunchResult::PathNotFound)
        log_.SessionLog(1, "Unable to find program '" + path.FileName + "' (error " + code + ")");
    else if (result < 32)
        log_.SessionLog(1, "Unable to start program '" + path.FileName + "' (error " + code + ")");
}

// Measured on the monotonic clock, so a wait across midnight lasts its seconds.
// The clock counts whole seconds and the start may fall just before a tick, so
// the wait ends only once more than the given seconds have been counted: never
// shorter than asked. Each pass sleeps in the event loop until an event comes
// (the QUIT reply, a click) or a short slice has passed.
void StartMailer::WaitSeconds(int seconds) {
    const auto start = clock_.Seconds();
    while (clock_.Seconds() - start <= seconds)
        events_.WaitForEvents(WaitSliceMs);
}

} // namespace pelnor
