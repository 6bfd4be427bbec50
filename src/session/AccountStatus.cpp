/*
 * Routes status text and command states so that a session of one account never overwrites the tab
 * of another account that is on show.
 */
#include "session/AccountStatus.h"

namespace pelnor {

void SetAccountStatus(ProgramState& state, SessionView& view, const std::string& text) {
    // When the connection's account is not on show, the text is kept in its list for later. With
    // no connected account (0), the text is dropped.
    if (state.ConnectionOnShow())
        view.SetStatusCaption(text);
    else if (state.Session.ConnectionAccount > 0)
        state.ConnectionList().StatusText = text;
}

void SetAccountCommands(ProgramState& state, SessionView& view, int account, CommandStatus forSession) {
    const int shown = state.DisplayedAccount;
    // A shown slot below 1, or at or past Lists.size(), has no list to judge, so the session's own
    // state is used.
    if (account == shown || shown < 1 || static_cast<std::size_t>(shown) >= state.Lists.size()) {
        view.SetCommandAndMenuStatus(forSession);
        return;
    }
    view.SetCommandAndMenuStatus(state.ListOf(shown).MessageCount < 1 ? CommandStatus::DisconnectedEmpty
                                                                      : CommandStatus::DisconnectedWithMail);
}

std::string MailboxSummary(ProgramState& state) {
    const Pop3Session& s = state.Session;
    // Without a connected account, the count is 0.
    const int count = s.ConnectionAccount > 0 ? state.ConnectionList().MessageCount : 0;
    std::string text = " Connected to " + s.ServerName + ": " + std::to_string(count) + " messages (" +
                       std::to_string(s.MailboxSize) + " bytes)";
    if (s.MarkedCount > 0)
        text += ", " + std::to_string(s.MarkedCount) + " to be deleted";
    return text;
}

} // namespace pelnor
