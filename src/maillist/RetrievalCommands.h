#pragma once
// The commands of the Online and Message menus that start a POP3 exchange for
// the account on show: the three later retrieval passes, the three displays of
// one message, and the grid's double click, which runs one of them (or copies
// the From field) by the global option DoubleClickAction. Each checks that it
// may run, says what it does, and asks the dialogue (Pop3Dialogue) for the
// exchange; the replies are the dialogue engine's.

#include "maillist/GridState.h"
#include "session/Pop3Dialogue.h"
#include "session/ProgramState.h"
#include "session/Services.h"

namespace pelnor {

// The copy command a double click runs with DoubleClickAction 3.
class FromFieldCopy {
public:
    virtual ~FromFieldCopy() = default;
    virtual void mnuCopyFrom_Click() = 0;
};

namespace DoubleClickAction {
constexpr int DisplayHeaders = 0;
constexpr int DisplayMessage = 1;
constexpr int DisplayPart = 2;
constexpr int CopyFrom = 3;
} // namespace DoubleClickAction

class RetrievalCommands {
public:
    RetrievalCommands(ProgramState& state, Services& services, Pop3Dialogue& dialogue, GridState& grid,
                      FromFieldCopy& copy)
        : state_(state), services_(services), dialogue_(dialogue), grid_(grid), copy_(copy) {}

    void mnuRetrieveEnvelopes_Click();
    void mnuRetrieveSizes_Click();
    void mnuRetrieveHeaders_Click();
    void mnuHeader_Click();
    void mnuPartOfMessage_Click();
    void mnuMessage_Click();
    void grdMail_DblClick();

private:
    // Whether a pass may start: not Busy, and a session to send it in.
    bool PassCanStart() const;
    // The one message selected on the account on show, or 0 after saying why not.
    int SingleSelectedMessage();
    void DisplaySelected(DisplayMode mode);
    // The start every message-by-message pass shares: its status and log text
    // naming what it retrieves, and the pointer.
    void BeginMessagePass(const std::string& what);

    ProgramState& state_;
    Services& services_;
    Pop3Dialogue& dialogue_;
    GridState& grid_;
    FromFieldCopy& copy_;
};

} // namespace pelnor
