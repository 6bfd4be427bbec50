#include "maillist/CommandState.h"

namespace pelnor {

CommandState::CommandState(ProgramState& state, Services& services, MenuView& menus, ConnectionView& toolbar)
    : state_(state), services_(services), menus_(menus), toolbar_(toolbar) {}

void CommandState::Item(const std::string& name, bool enabled) {
    menus_.SetMenuEnabled(name, enabled);
}

void CommandState::Button(int button, bool enabled) {
    toolbar_.ChangeToolbarButton(button, enabled ? ButtonUp : ButtonDisabled);
}

void CommandState::SetCommandAndMenuStatus(CommandStatus commandState) {
    Trapped(services_.Fatal, "frmMain", "SetCommandAndMenuStatus", [&] {
        ConnectCommands();
        RetrievalCommands(commandState);
        ListCommands(commandState);
        if (commandState == CommandStatus::ConnectedWithMail ||
            commandState == CommandStatus::DisconnectedWithMail)
            FieldItems();
    });
}

// Button 0 is Connect or Disconnect; ToolbarConnected is set before it is drawn
// so that it gets the right face.
void CommandState::ConnectCommands() {
    const Pop3Session& session = state_.Session;
    if (session.Connected) {
        toolbar_.SetToolbarConnected(true);
        Button(0, true);
        Item(MenuItem::Connect, false);
        Item(MenuItem::Disconnect, true);
        services_.View.SetMousePointer(session.Busy ? Pointer::ArrowHourglass : Pointer::Default);
    } else {
        services_.View.SetMousePointer(Pointer::Default);
        toolbar_.SetToolbarConnected(false);
        Button(0, true);
        Item(MenuItem::Connect, true);
        Item(MenuItem::Disconnect, false);
    }
    if (state_.Options.ActiveAccount == 0) {
        Button(0, false);
        Item(MenuItem::Connect, false);
    }
}

// A pass is offered only when the account's options do not run it on connection
// and it has not been started in this session.
void CommandState::RetrievalCommands(CommandStatus commandState) {
    bool envelopes = false;
    bool sizes = false;
    bool headers = false;
    if (commandState == CommandStatus::ConnectedWithMail) {
        const AccountSettings& account = state_.AccountOf(state_.DisplayedAccount);
        const MailList& list = state_.ListOf(state_.DisplayedAccount);
        envelopes = account.RetrieveEnvelopes == 0 && account.SupportsEnv && !list.EnvelopesRetrieved;
        sizes = account.RetrieveSizes == 0 && !list.SizesRetrieved;
        headers = account.RetrieveHeaders == 0 && !list.HeadersRetrieved;
    }
    Item(MenuItem::RetrieveEnvelopes, envelopes);
    Button(5, envelopes);
    Item(MenuItem::RetrieveSizes, sizes);
    Button(6, sizes);
    Item(MenuItem::RetrieveHeaders, headers);
    Button(7, headers);
}

// After a session the list can still be selected and copied, but nothing else.
void CommandState::ListCommands(CommandStatus commandState) {
    const bool connected = commandState == CommandStatus::ConnectedWithMail;
    const bool listed = connected || commandState == CommandStatus::DisconnectedWithMail;
    Item(MenuItem::Header, connected);
    Item(MenuItem::PartOfMessage, connected);
    Item(MenuItem::Message, connected);
    for (int button = 8; button <= 10; ++button)
        Button(button, connected);
    Button(11, listed);
    for (int button = 12; button <= 18; ++button)
        Button(button, connected);
    Item(MenuItem::SaveMessages, connected);
    Item(MenuItem::ApplyKillRules, connected);
    Item(MenuItem::SelectAllMessages, listed);
    Item(MenuItem::Delete, connected);
    Item(MenuItem::Undelete, connected);
    Item(MenuItem::Copy, listed);
}

// The Size field item follows its submenu only: the size column is always shown.
void CommandState::FieldItems() {
    const AccountSettings& account = state_.AccountOf(state_.DisplayedAccount);
    Item(MenuItem::CopyTo, account.ShowTo);
    Item(MenuItem::CopyEnvTo, account.ShowEnvTo);
    Item(MenuItem::CopyFrom, account.ShowFrom);
    Item(MenuItem::CopyEnvFrom, account.ShowEnvFrom);
    Item(MenuItem::CopySubject, account.ShowSubject);
}

} // namespace pelnor
