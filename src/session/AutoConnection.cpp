/*
 * Resolves the active account and runs the command-line sequence. AutoPosition is 1-based and
 * lives in the shared session: StartSequence sets it to 1, and each NextAutoConnection advances it
 * and connects that entry of AutoList through the Connect command. Past AutoCount the mode ends,
 * and the exit mode decides whether the main window closes.
 */
#include "session/AutoConnection.h"

namespace pelnor {

void SettleActiveAccount(GlobalOptions& options, const AccountTable& accounts) {
    // The index is reset first so that a stale one never survives. Because the loop does not stop
    // at a match, the last in-use slot with the name wins.
    options.ActiveAccount = 0;
    int firstInUse = 0;
    for (int slot = 1; slot <= MaxAccounts; ++slot) {
        const AccountSettings& account = accounts[static_cast<std::size_t>(slot)];
        if (!account.InUse())
            continue;
        if (firstInUse == 0)
            firstInUse = slot;
        if (!options.ActiveAccountName.empty() && account.Name == options.ActiveAccountName)
            options.ActiveAccount = slot;
    }
    // No slot is in use, so the active account is 0 and its name is emptied.
    if (firstInUse == 0) {
        options.ActiveAccountName.clear();
        return;
    }
    if (options.ActiveAccount == 0)
        options.ActiveAccount = firstInUse;
    // For example, with the name "Home" found nowhere and slot 2 the first in use, ActiveAccount
    // becomes 2 and the name becomes slot 2's name.
    options.ActiveAccountName = accounts[static_cast<std::size_t>(options.ActiveAccount)].Name;
}

AutoConnection::AutoConnection(ProgramState& state, Services& services, MainWindowPlacement& window,
                               AccountTabStrip& strip, ConnectionCommands& commands)
    : state_(state), services_(services), window_(window), strip_(strip), commands_(commands) {}

// Part of start-up: its failures are trapped there.
void AutoConnection::StartSequence() {
    if (window_.IsMinimised())
        window_.SetWindowState(WindowState::Normal);
    state_.Session.AutoPosition = 1;
    ConnectListedAccount(false);
}

void AutoConnection::NextAutoConnection() {
    Trapped(services_.Fatal, "frmMain", "NextAutoConnection", [&] {
        Pop3Session& session = state_.Session;
        if (!session.AutoMode)
            return;
        ++session.AutoPosition;
        if (session.AutoPosition > session.AutoCount) {
            session.AutoMode = false;
            // ExitMode 2 (Z) always closes the window, 1 (X) closes it only when no mail was
            // found, and 0 leaves it open.
            if (session.ExitMode == 2 || (session.ExitMode == 1 && !session.MailFound)) {
                services_.Log.SessionLog(1, "Exiting on command line request");
                window_.CloseMainWindow();
            }
            return;
        }
        ConnectListedAccount(true);
    });
}

int AutoConnection::TabOfAccount(const std::string& name) {
    const int tabs = strip_.TabCount();
    for (int tab = 1; tab <= tabs; ++tab)
        if (strip_.TabCaption(tab) == name)
            return tab;
    return tabs;
}

void AutoConnection::ConnectListedAccount(bool letEventsRun) {
    Pop3Session& session = state_.Session;
    // at() throws when AutoPosition falls outside AutoList. NextAutoConnection's trap catches
    // that, and start-up traps it for StartSequence.
    const int index = session.AutoList.at(static_cast<std::size_t>(session.AutoPosition - 1));
    GlobalOptions& options = state_.Options;
    options.ActiveAccount = index;
    options.ActiveAccountName = state_.AccountOf(index).Name;
    // Settling by name means a slot that shares its name with a later in-use slot ends up as that
    // later slot.
    SettleActiveAccount(options, state_.Accounts);
    const std::string name = options.ActiveAccountName;
    const int tab = TabOfAccount(name);
    // Pending events are handled only between connections, not before the first one.
    if (letEventsRun)
        services_.Events.DoEvents();
    // Connect works on the account on show unless a background check is active, so the tab is
    // chosen first.
    strip_.SelectTab(tab, true);
    services_.Log.SessionLog(1, "Connecting to Account '" + name + "' by command line request");
    commands_.mnuConnect_Click();
}

} // namespace pelnor
