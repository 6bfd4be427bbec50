#pragma once
// Keeps the menus and the toolbar in step with the session: which commands can
// be started depends on the connection, the account on show, what its options
// fetch automatically and (for the Message menu) how many messages are selected.

#include "platform/ConnectionView.h"
#include "platform/MenuView.h"
#include "session/ProgramState.h"
#include "session/Services.h"

namespace pelnor {

// The states passed to SetCommandAndMenuStatus.
namespace CommandStateOf {
constexpr int Nothing = 0;              // start-up, a failed connection attempt
constexpr int FirstRetrieval = 2;       // connected account on show, its first retrieval runs
constexpr int ConnectedEmpty = 3;       // connected account on show, retrieval finished, no mail
constexpr int ConnectedWithMail = 4;    // connected account on show, retrieval finished, mail
constexpr int DisconnectedEmpty = 5;    // an account not connected on show, empty list
constexpr int DisconnectedWithMail = 6; // as 5, with the messages of its last session
} // namespace CommandStateOf

class CommandState {
public:
    // Toolbar button faces as ChangeToolbarButton takes them.
    static constexpr int ButtonUp = 0;
    static constexpr int ButtonDisabled = 2;

    CommandState(ProgramState& state, Services& services, MenuView& menus, ConnectionView& toolbar);

    // Called whenever the session or the displayed account changes.
    void SetCommandAndMenuStatus(int commandState);
    // Called when the Message menu is about to open: the items that act on the selection.
    void SetMessageMenuStatus();
    // The Message menu drops down.
    void mnuMessageHeader_Click();

private:
    void Item(const std::string& name, bool enabled);
    void Button(int button, bool enabled);
    void ConnectCommands();
    void RetrievalCommands(int commandState);
    void ListCommands(int commandState);
    void FieldItems();
    int SelectedCount();

    ProgramState& state_;
    Services& services_;
    MenuView& menus_;
    ConnectionView& toolbar_;
};

} // namespace pelnor
