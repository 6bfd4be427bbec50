#include "mainwindow/mailer/StartMailer.h"

#include "mainwindow/mailer/ProgramPath.h"

namespace pelnor {

StartMailer::StartMailer(ProgramState& state, Logger& log, EventPump& events, Clock& clock,
                         WindowSystem& windows, ProgramLauncher& launcher, FatalErrorReporter& fatal)
    : state_(state), log_(log), events_(events), clock_(clock), windows_(windows), launcher_(launcher),
      fatal_(fatal) {}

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
        if (account.SendKeys == 1 && !account.MailerTitle.empty() && !account.Keys.empty()) {
            if (account.WaitBeforeKeys == 1 && account.WaitSeconds > 0)
                WaitSeconds(account.WaitSeconds);
            SendKeysToMailer(windows_, events_, account.MailerTitle, account.KeyAlt, account.KeyCtrl,
                             account.Keys);
        }
    });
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
