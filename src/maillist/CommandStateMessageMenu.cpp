// The Message menu's items that act on the selection, set as the menu opens.
#include "maillist/CommandState.h"

namespace pelnor {

int CommandState::SelectedCount() {
    const int tab = state_.DisplayedAccount;
    const int count = state_.StoredCount(tab);
    int selected = 0;
    for (int k = 1; k <= count; ++k) {
        const MessageEntry* entry = state_.EntryOf(tab, k);
        if (entry != nullptr && entry->SelectMark == 1)
            ++selected;
    }
    return selected;
}

void CommandState::SetMessageMenuStatus() {
    Trapped(services_.Fatal, "frmMain", "SetMessageMenuStatus", [&] {
        const int selected = SelectedCount();
        // Display and the field copies need exactly one message; the rest any selection.
        bool oneMessageCommands = selected == 1;
        bool selectionCommands = selected >= 1;
        const bool details = selected >= 1;
        const bool fields = selected == 1;
        // Only the connected account's messages can be fetched, saved or marked.
        const Pop3Session& session = state_.Session;
        if (!(session.Connected && state_.DisplayedAccount == session.ConnectionAccount)) {
            oneMessageCommands = false;
            selectionCommands = false;
        }
        for (int button : {8, 9, 10})
            Button(button, oneMessageCommands);
        for (int button : {12, 15, 17})
            Button(button, selectionCommands);
        Item(MenuItem::Header, oneMessageCommands);
        Item(MenuItem::Message, oneMessageCommands);
        Item(MenuItem::PartOfMessage, oneMessageCommands);
        Item(MenuItem::SaveSelectedMessages, selectionCommands);
        Item(MenuItem::DeleteSelectedMessages, selectionCommands);
        Item(MenuItem::UndeleteSelectedMessages, selectionCommands);
        Item(MenuItem::CopyMessageDetails, details);
        Item(MenuItem::Fields, fields);
    });
}

void CommandState::mnuMessageHeader_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuMessageHeader_Click", [&] { SetMessageMenuStatus(); });
}

} // namespace pelnor
