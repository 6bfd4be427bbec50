#pragma once
// Select All and the delete and undelete marks set by hand. A mark changes
// nothing on the server: the marked messages are deleted at disconnection.
// The marks act on the connected account's list, on the rows the grid shows,
// in the server's order of the messages (the log keeps that order).

#include "maillist/GridControl.h"
#include "maillist/GridState.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/ConnectionView.h"

namespace pelnor {

class MessageMarks {
public:
    MessageMarks(ProgramState& state, Services& services, GridState& grid, GridControl& control,
                 ConnectionView& view)
        : state_(state), services_(services), grid_(grid), control_(control), view_(view) {}

    void mnuSelectAllMessages_Click();
    void mnuDeleteSelectedMessages_Click();
    void mnuDeleteAllMessages_Click();
    void mnuUndeleteSelectedMessages_Click();
    void mnuUndeleteAllMessages_Click();

private:
    int Rows() const;
    MessageEntry& Entry(int row);
    bool Shown(int message);
    bool MarksAllowed() const;
    void SelectAll();
    bool AnySelected();
    void DeleteSelected();
    void UndeleteSelected();
    void ShowSummary();

    ProgramState& state_;
    Services& services_;
    GridState& grid_;
    GridControl& control_;
    ConnectionView& view_;
};

} // namespace pelnor
