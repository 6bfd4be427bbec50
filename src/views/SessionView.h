#pragma once
// What the session shows on the main window outside the grid: the status row,
// the tab pictures, the mouse pointer and the command state.

#include <string>

namespace pelnor {

enum class Pointer {
    Default = 0,
    Hourglass = 11,      // during start-up
    ArrowHourglass = 13, // while the session is busy
};

// Pictures of the account tabs.
enum class TabPicture {
    Connected = 1,
    NotConnected = 2,  // every tab when the tabs are made
    EndedEmpty = 3,    // its last session ended with an empty mailbox
    EndedWithMail = 4, // its last session ended with messages
};

// The command states: which commands the situation allows.
enum class CommandStatus {
    Nothing = 0,              // start-up, a failed connection attempt
    Unused = 1,               // passed by no caller; acts as Nothing
    FirstRetrieval = 2,       // connected account on show, its first retrieval runs
    ConnectedEmpty = 3,       // connected account on show, retrieval finished, no mail
    ConnectedWithMail = 4,    // connected account on show, retrieval finished, mail
    DisconnectedEmpty = 5,    // an account not connected on show, empty list
    DisconnectedWithMail = 6, // as 5, with the messages of its last session
};

class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void SetStatusCaption(const std::string& text) = 0;        // lblstatus
    virtual void SetPopCommandCaption(const std::string& text) = 0;    // lblPOPCommand
    virtual void SetConnectStatusCaption(const std::string& text) = 0; // lblConnectStatus
    // A note shown after the status text whatever it becomes (the hand-over to the
    // mail program could not send its keys); empty: none.
    virtual void SetStatusNote(const std::string& note) = 0;
    virtual void SetTabPicture(int tab, TabPicture picture) = 0;
    virtual void SetMousePointer(Pointer pointer) = 0;
    // Enables menus and toolbar buttons for one of the session's command states.
    virtual void SetCommandAndMenuStatus(CommandStatus state) = 0;
    // The progress bar of the status row: done of total messages of a scan pass
    // or of the deletion sequence, shown with the figures; hidden otherwise.
    virtual void ShowProgress(int done, int total) = 0;
    virtual void HideProgress() = 0;
};

} // namespace pelnor
