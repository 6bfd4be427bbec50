// The letter arguments of the command line, read at the end of start-up.
#include "session/StartUp.h"

namespace pelnor {

void StartUp::ReadCommandLineArguments() {
    Logger& log = services_.Log;
    // The raw text is logged before it is parsed, so invalid arguments are recorded too.
    log.SessionLog(1, "Pelnor started with command line arguments: " + commandLine_);

    const LetterArguments arguments = ReadLetterArguments(commandLine_, state_.Accounts);
    for (const std::string& line : arguments.LogLines)
        log.SessionLog(1, line);
    // KeepFlag, the view menu, the last named account, StayConnected and ExitMode are all applied
    // before the Invalid check, so they take effect even when the arguments are invalid.
    keepFlag_ = arguments.KeepFlag;
    if (arguments.ShowViewMenu)
        windows_.Menus.ShowViewMenu();
    if (arguments.LastNamedAccount != 0) {
        // The last account named becomes the active one, its name copied from its slot.
        state_.Options.ActiveAccount = arguments.LastNamedAccount;
        state_.Options.ActiveAccountName = state_.AccountOf(arguments.LastNamedAccount).Name;
    }

    Pop3Session& session = state_.Session;
    session.StayConnected = arguments.StayConnected;
    session.ExitMode = arguments.ExitMode;
    // Invalid arguments switch off automatic mode and leave AutoList and AutoCount untouched, so
    // no sequence starts.
    if (arguments.Invalid) {
        session.AutoMode = false;
        services_.Boxes.Show(
            "Pelnor started with invalid command line arguments - see the 'log.txt' file for details",
            BoxIcon::Exclamation);
        return;
    }

    session.AutoList = arguments.AutoList;
    session.AutoCount = static_cast<int>(arguments.AutoList.size());
    session.AutoMode = arguments.AutoMode();
    // The automatic sequence starts only when at least one account was listed.
    if (session.AutoCount > 0)
        autoConnection_.StartSequence();
}

} // namespace pelnor
