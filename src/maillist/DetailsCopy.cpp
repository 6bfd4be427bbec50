#include "maillist/DetailsCopy.h"

#include <algorithm>

namespace pelnor {

int DetailsCopy::Rows() const {
    if (state_.DisplayedAccount < 1)
        return 0;
    const int listed = state_.Lists.at(static_cast<std::size_t>(state_.DisplayedAccount)).MessageCount;
    return std::clamp(control_.RowCount() - 2, 0, listed);
}

// SelectedMessage; after a tab change, before any click or key, it is 0 while a
// message may still be selected: then the one selected message is the chosen one.
int DetailsCopy::ChosenMessage() const {
    const int chosen = state_.Session.SelectedMessage;
    if (chosen >= 1 && chosen <= Rows())
        return chosen;
    int found = 0;
    for (int row = 1; row <= Rows(); ++row) {
        const MessageEntry* entry = state_.EntryOf(state_.DisplayedAccount, row);
        if (entry != nullptr && entry->SelectMark == 1) {
            if (found != 0)
                return 0;
            found = row;
        }
    }
    return found;
}

std::string DetailsCopy::RowText(int row) const {
    const int number = grid_.Positions.NumberColumn;
    std::string text = control_.CellText(row, number);
    for (int position = number + 1; position < control_.ColumnCount(); ++position)
        text += "\t" + control_.CellText(row, position);
    return text;
}

// A column that is not shown has no cells to copy from: nothing is copied.
void DetailsCopy::CopyField(GridColumn column, bool shown, const std::string& name) {
    const int message = ChosenMessage();
    if (message == 0 || !shown)
        return;
    const int position = grid_.Positions.Of(column);
    control_.SetCurrentRow(message);
    control_.SetCurrentColumn(position);
    const std::string text = control_.CellText(message, position);
    clipboard_.SetText(text);
    services_.View.SetStatusCaption(" '" + name + "' field: '" + text + "' copied to clipboard");
    services_.Log.SessionLog(1, "'" + name + "' field: '" + text + "' copied to clipboard");
}

// The rows as shown, top to bottom: what the user sees is what is copied.
void DetailsCopy::CopyRows(bool selectedOnly) {
    std::string text;
    for (const int message : OrderOnShow(grid_.Order, state_, control_).ShownMessages()) {
        if (message > Rows())
            continue;
        const MessageEntry* entry = state_.EntryOf(state_.DisplayedAccount, message);
        if (selectedOnly && (entry == nullptr || entry->SelectMark != 1))
            continue;
        text += "\r\n" + RowText(message);
    }
    clipboard_.SetText(text);
    if (selectedOnly) {
        services_.View.SetStatusCaption(" Details of selected message(s) copied to clipboard");
        services_.Log.SessionLog(1, "Details of selected message(s) copied to clipboard:" + text);
    } else {
        services_.View.SetStatusCaption(" Details of all messages copied to clipboard");
        services_.Log.SessionLog(1, "Details of all message(s) copied to clipboard:" + text);
    }
}

namespace {

const AccountSettings& Shown(ProgramState& state) {
    return state.AccountOf(state.DisplayedAccount);
}

} // namespace

void DetailsCopy::mnuCopyTo_Click() {
    // The To and Size copies have no error handling of their own; a failure still
    // ends the program through the report rather than escaping into the toolkit.
    Trapped(services_.Fatal, "frmMain", "mnuCopyTo_Click",
            [&] { CopyField(GridColumn::To, Shown(state_).ShowTo, "To"); });
}

void DetailsCopy::mnuCopyEnvTo_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuCopyEnvTo_Click",
            [&] { CopyField(GridColumn::EnvTo, Shown(state_).ShowEnvTo, "Envelope To"); });
}

void DetailsCopy::mnuCopyFrom_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuCopyFrom_Click",
            [&] { CopyField(GridColumn::From, Shown(state_).ShowFrom, "From"); });
}

void DetailsCopy::mnuCopyEnvFrom_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuCopyEnvFrom_Click",
            [&] { CopyField(GridColumn::EnvFrom, Shown(state_).ShowEnvFrom, "Envelope From"); });
}

void DetailsCopy::mnuCopySubject_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuCopySubject_Click",
            [&] { CopyField(GridColumn::Subject, Shown(state_).ShowSubject, "Subject"); });
}

void DetailsCopy::mnuCopySize_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuCopySize_Click",
            [&] { CopyField(GridColumn::Size, true, "Size"); });
}

void DetailsCopy::mnuCopyAllDetails_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuCopyAllDetails_Click", [&] { CopyRows(false); });
}

void DetailsCopy::mnuCopyMessageDetails_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuCopyMessageDetails_Click", [&] { CopyRows(true); });
}

} // namespace pelnor
