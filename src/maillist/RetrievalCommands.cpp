/*
 * Starts the connection's retrieval passes (sizes, headers, envelopes) and the single-message
 * displays (headers, part, whole message) from the main window's menus and the grid's double
 * click. Each handler runs in Trapped, checks that the session is idle and that the right account
 * is involved, sets the status line and an hourglass pointer, and then hands the work to the POP3
 * dialogue. StepOf supplies the procedure name for error reports and the status text for each
 * display mode. The passes also flag the connection's list as having had sizes, headers or
 * envelopes asked for.
 */
#include "maillist/RetrievalCommands.h"

#include "session/AccountStatus.h"

namespace pelnor {

namespace {

// Pairs the procedure name given to Trapped with the status line text for one display mode.
struct DisplayStep {
    const char* Procedure;
    const char* Status;
};

// Headers and Part have their own steps; Message, and any other value, falls through to the
// whole-message step after the switch.
DisplayStep StepOf(DisplayMode mode) {
    switch (mode) {
    case DisplayMode::Headers:
        return {"mnuHeaderClick", " Displaying headers of selected message"};
    case DisplayMode::Part:
        return {"mnuPartOfMessage_Click", " Displaying part of selected message"};
    case DisplayMode::Message:
        break;
    }
    return {"mnuMessage_Click", " Retrieving selected message"};
}

} // namespace

// The passes are offered only while connected; a pass sent without a session
// would leave Busy set for good, since no reply would ever clear it.
bool RetrievalCommands::PassCanStart() const {
    const Pop3Session& s = state_.Session;
    return !s.Busy && s.Connected && s.ConnectionAccount > 0;
}

void RetrievalCommands::BeginMessagePass(const std::string& what) {
    Pop3Session& s = state_.Session;
    // For 12 messages and a 34567-byte mailbox the text reads "Retrieving 12 message headers.
    // Mailbox size=34567 bytes"; the status line gets it with a leading space, the log without.
    const std::string text = "Retrieving " + std::to_string(state_.ListOf(s.ConnectionAccount).MessageCount) +
                             " " + what + ". Mailbox size=" + std::to_string(s.MailboxSize) + " bytes";
    SetAccountStatus(state_, services_.View, " " + text);
    services_.Log.SessionLog(1, text);
    services_.View.SetMousePointer(Pointer::ArrowHourglass);
}

void RetrievalCommands::mnuRetrieveSizes_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuRetrieveSizes_Click", [&] {
        if (!PassCanStart())
            return;
        SetAccountStatus(state_, services_.View,
                         " Connected to " + state_.Session.ServerName + ".  Retrieving size of each message");
        // The flag is set before the pass is started, not when its replies arrive.
        state_.ConnectionList().SizesRetrieved = true;
        services_.Log.SessionLog(1, "Retrieving size of each message");
        dialogue_.StartSizePass();
    });
}

void RetrievalCommands::mnuRetrieveHeaders_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuRetrieveHeaders_Click", [&] {
        if (!PassCanStart())
            return;
        BeginMessagePass("message headers");
        // The envelope fields stay: they belong to the envelope pass.
        state_.Session.Parsed.ClearHeaders();
        state_.ConnectionList().HeadersRetrieved = true;
        dialogue_.StartHeaderPass();
    });
}

void RetrievalCommands::mnuRetrieveEnvelopes_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuRetrieveEnvelopes_Click", [&] {
        if (!PassCanStart())
            return;
        BeginMessagePass("envelope details");
        // Only the envelope fields are cleared; headers parsed earlier stay for the header pass.
        state_.Session.Parsed.EnvelopeFrom.clear();
        state_.Session.Parsed.EnvelopeTo.clear();
        state_.ConnectionList().EnvelopesRetrieved = true;
        dialogue_.StartEnvelopePass();
    });
}

// The last selected message counts; none or several are refused with a box.
int RetrievalCommands::SingleSelectedMessage() {
    Pop3Session& s = state_.Session;
    const int tab = state_.DisplayedAccount;
    int selected = 0;
    // Scans the displayed account's list and skips positions with no entry. SelectedMessage is
    // changed even when the result is refused: with messages 3 and 7 selected it ends at 7, yet 0
    // is returned.
    const int count = state_.ListOf(tab).MessageCount;
    for (int k = 1; k <= count; ++k) {
        const MessageEntry* entry = state_.EntryOf(tab, k);
        if (entry != nullptr && entry->SelectMark == 1) {
            s.SelectedMessage = k;
            ++selected;
        }
    }
    if (selected == 0) {
        services_.Boxes.Show("Select a message before displaying", BoxIcon::Information);
        return 0;
    }
    if (selected > 1) {
        services_.Boxes.Show("Select only one message before displaying", BoxIcon::Information);
        return 0;
    }
    return s.SelectedMessage;
}

void RetrievalCommands::DisplaySelected(DisplayMode mode) {
    const DisplayStep step = StepOf(mode);
    Trapped(services_.Fatal, "frmMain", step.Procedure, [&] {
        Pop3Session& s = state_.Session;
        // A display runs only when the account on show is the connection's account.
        if (s.Busy || state_.DisplayedAccount != s.ConnectionAccount)
            return;
        const int n = SingleSelectedMessage();
        // Zero means a box has already told why nothing is displayed.
        if (n == 0)
            return;
        services_.View.SetStatusCaption(step.Status);
        services_.View.SetMousePointer(Pointer::ArrowHourglass);
        dialogue_.FetchForDisplay(n, mode);
    });
}

void RetrievalCommands::mnuHeader_Click() {
    DisplaySelected(DisplayMode::Headers);
}

void RetrievalCommands::mnuPartOfMessage_Click() {
    DisplaySelected(DisplayMode::Part);
}

void RetrievalCommands::mnuMessage_Click() {
    DisplaySelected(DisplayMode::Message);
}

void RetrievalCommands::grdMail_DblClick() {
    Trapped(services_.Fatal, "frmMain", "grdMail_DblClick", [&] {
        Pop3Session& s = state_.Session;
        if (!s.Connected || s.Busy || state_.DisplayedAccount != s.ConnectionAccount)
            return;
        // The second click of a right click turned into a left one is no double click.
        if (grid_.IgnoreNextDoubleClick) {
            grid_.IgnoreNextDoubleClick = false;
            return;
        }
        const int row = grid_.CurrentRow;
        // A current row outside 1 to MessageCount, such as 0, clears the selected message and does
        // nothing more.
        if (row < 1 || row > state_.ListOf(state_.DisplayedAccount).MessageCount) {
            s.SelectedMessage = 0;
            return;
        }
        // The display handlers count the SelectMark flags again through SingleSelectedMessage, so
        // the selected marks, not this row alone, decide which message is fetched or whether a box
        // refuses.
        s.SelectedMessage = row;
        switch (state_.Options.DoubleClickAction) {
        case DoubleClickAction::DisplayHeaders:
            mnuHeader_Click();
            break;
        case DoubleClickAction::DisplayMessage:
            mnuMessage_Click();
            break;
        case DoubleClickAction::DisplayPart:
            mnuPartOfMessage_Click();
            break;
        case DoubleClickAction::CopyFrom:
            copy_.mnuCopyFrom_Click();
            break;
        // Any other double-click setting does nothing.
        default:
            break;
        }
    });
}

} // namespace pelnor
