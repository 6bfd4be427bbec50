#pragma once
// Copying what the mail list shows to the clipboard as plain text, ready for a
// spreadsheet: one field of the chosen message, or whole rows (fields joined by
// TAB, each row after a CR LF). The texts are read from the grid as shown.

#include "maillist/GridControl.h"
#include "maillist/GridState.h"
#include "platform/Clipboard.h"
#include "session/ProgramState.h"
#include "session/Services.h"

#include <string>

namespace pelnor {

class DetailsCopy {
public:
    DetailsCopy(ProgramState& state, Services& services, GridState& grid, GridControl& control,
                Clipboard& clipboard)
        : state_(state), services_(services), grid_(grid), control_(control), clipboard_(clipboard) {}

    // "&Fields of Selected Message"
    void mnuCopyTo_Click();
    void mnuCopyEnvTo_Click();
    void mnuCopyFrom_Click(); // also the double-click action 3
    void mnuCopyEnvFrom_Click();
    void mnuCopySubject_Click();
    void mnuCopySize_Click();
    // "All Details of &All Messages" and "All Details of &Selected Messages"
    void mnuCopyAllDetails_Click();
    void mnuCopyMessageDetails_Click();

    // A row's cells from the number column to the last, joined by TAB.
    std::string RowText(int row) const;

private:
    int Rows() const;
    int ChosenMessage() const;
    void CopyField(GridColumn column, bool shown, const std::string& name);
    void CopyRows(bool selectedOnly);

    ProgramState& state_;
    Services& services_;
    GridState& grid_;
    GridControl& control_;
    Clipboard& clipboard_;
};

} // namespace pelnor
