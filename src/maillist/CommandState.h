#pragma once
// Keeps the menus and the toolbar in step with the session: which commands can
// be started depends on the connection, the account on show, what its options
// fetch automatically and (for the Message menu) how many messages are selected.

#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/ConnectionView.h"
#include "views/MenuView.h"

namespace pelnor {

class CommandState {
public:
    // Toolbar button faces as ChangeToolbarButton takes them.
    static constexpr int ButtonUp = 0;
    static constexpr int ButtonDisabled = 2;

    CommandState(ProgramState& state, Services& services, MenuView& menus, ConnectionView& toolbar);

    // Called whenever the session or the displayed account changes.
    void SetCommandAndMenuStatus(CommandStatus commandState);
    // Called when the Message menu is about to open: the items that act on the selection.
    void SetMessageMenuStatus();
    // The Message menu drops down.
    void mnuMessageHeader_Click();

private:
    void Item(const std::string& name, bool enabled);
    void Button(int button, bool enabled);
    void ConnectCommands();
    void RetrievalCommands(CommandStatus commandState);
    void ListCommands(CommandStatus commandState);
    void FieldItems();
    int SelectedCount();

    ProgramState& state_;
    Services& services_;
    MenuView& menus_;
    ConnectionView& toolbar_;
};

} // namespace pelnor
