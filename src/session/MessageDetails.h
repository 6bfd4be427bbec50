#pragma once

#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/GridView.h"

#include <array>
#include <string>

namespace pelnor {

// A text column of the grid for one message: whether the account shows it, and
// the text as the grid shows it (header values decoded).
struct ShownField {
    bool Shown;
    GridColumn Column;
    const std::string* Text;
};
// The grid's text columns after Size, in grid order: Date, Time, To, Envelope To,
// From, Envelope From, Subject.
std::array<ShownField, 7> ShownFields(const AccountSettings& account, const MessageEntry& entry);

// Writes the connected account's list to the session log at level 2, one line per
// message with the values of the columns the account shows, in grid order, the
// header values decoded (UTF-8) as the grid shows them.
void LogMessageDetails(ProgramState& state, Services& services);

} // namespace pelnor
