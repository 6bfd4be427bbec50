/*
 * Keeps the options of the displayed account behind a windowless dialog, using a table that ties
 * each control name to the AccountSettings field it writes. Click and Change look a control up in
 * AccountOptionControls, write through its member pointer at once, and then adjust the enabled_
 * map that Enabled reads. Form_Load must come first, because it takes the snapshot that
 * cmdCancel_Click copies back and sets the enabled states from the account. The columnsChanged_
 * flag is set by clicks on column boxes and decides whether cmdOK_Click prunes the column flags
 * and rebuilds the grid.
 */
#include "forms/AccountOptionsForm.h"

#include "config/ValueConversions.h"
#include "text/Text8Bit.h"

#include <algorithm>
#include <utility>

namespace pelnor {

namespace {

using Kind = AccountOptionControl::Kind;
using S = AccountSettings;

// A check box stored as an int field, 1 for ticked, that is not a column.
AccountOptionControl Tick(const char* name, int S::*field) {
    return {name, Kind::Tick, field, nullptr, nullptr, false};
}
// A check box stored as a bool field; a click on it marks the mail list columns as changed.
AccountOptionControl Column(const char* name, bool S::*field) {
    return {name, Kind::Flag, nullptr, field, nullptr, true};
}
// A text box; trimmed ones have their blanks removed as Change stores them.
AccountOptionControl Text(const char* name, std::string S::*field, bool trimmed) {
    return {name, trimmed ? Kind::TrimmedText : Kind::Text, nullptr, nullptr, field, false};
}

// The controls each enabling rule turns on and off, labels by their own names.
const std::vector<std::string> StartProgramControls = {
    "txtStartProgramName", "lblStartProgramName", "txtStartProgramDirectory", "lblStartProgramDirectory"};
const std::vector<std::string> SendKeysControls = {"lblWaitTime", "lblMailerName", "txtMailerName", "lblKeys",
                                                   "chkALT",      "chkCTRL",       "txtKeys"};
// These follow SupportsEnv at loading, so the envelope columns and the retrieving of envelopes are
// off while the server box is clear.
const std::vector<std::string> EnvelopeControls = {"chkEnvFrom", "chkEnvTo", "chkRetrieveEnvelope"};
const std::vector<std::string> FileNameControls = {"txtSavingFilename", "lblSavingFilename"};

// The handlers that report failures under their own names; the others under theirs.
const char* ProcedureOf(const std::string& control) {
    // Built once, on the first call; a control not listed reports as "Control_Change", the same
    // name Change uses.
    static const std::map<std::string, const char*> names = {
        {"chkRetrieveSizes", "chkRetrieveSizes_Click"},
        {"chkRetrieveHeaders", "chkRetrieveHeaders_Click"},
        {"chkRetrieveEnvelope", "chkRetrieveEnvelope_Click"},
        {"chkCommandString", "chkCommandString Click"},
    };
    const auto found = names.find(control);
    return found == names.end() ? "Control_Change" : found->second;
}

} // namespace

const std::vector<AccountOptionControl>& AccountOptionControls() {
    // The numbered notes follow the dialog's tabs. chkRetrieveEnvelope is a Tick marked as a
    // column, so its clicks set the columns-changed flag, but cmdOK_Click prunes only Flag
    // columns. The three server boxes are Flags that are not columns.
    static const std::vector<AccountOptionControl> controls = {
        // 0 "Mailer"
        Tick("chkStartProgram", &S::StartProgram),
        Text("txtStartProgramName", &S::StartProgramName, true),
        Text("txtStartProgramDirectory", &S::StartProgramDirectory, true),
        Tick("chkWaitTime", &S::WaitBeforeKeys),
        {"txtWaitTime", Kind::Seconds, &S::WaitSeconds, nullptr, nullptr, false},
        Tick("chkCommandString", &S::SendKeys),
        Text("txtMailerName", &S::MailerTitle, false),
        Tick("chkALT", &S::KeyAlt),
        Tick("chkCTRL", &S::KeyCtrl),
        Text("txtKeys", &S::Keys, false),
        // 1 "Retrieve"
        Tick("chkRetrieveSizes", &S::RetrieveSizes),
        Tick("chkRetrieveHeaders", &S::RetrieveHeaders),
        {"chkRetrieveEnvelope", Kind::Tick, &S::RetrieveEnvelopes, nullptr, nullptr, true},
        // 2 "Mail List"
        Column("chkDate", &S::ShowDate),
        Column("chkTime", &S::ShowTime),
        Column("chkFrom", &S::ShowFrom),
        Column("chkTo", &S::ShowTo),
        Column("chkEnvFrom", &S::ShowEnvFrom),
        Column("chkEnvTo", &S::ShowEnvTo),
        Column("chkSubject", &S::ShowSubject),
        // 3 "Saving"
        Text("txtSavingDirectory", &S::SavingDirectory, true),
        Text("txtSavingFilename", &S::SavingFileName, true),
        Tick("chkSavingAuto", &S::AutoFileNames),
        // 4 "Mail Kill"
        Tick("chkHeaders", &S::AcceptOnHeaders),
        Tick("chkEnvelope", &S::AcceptOnEnvelope),
        // 5 "Server"
        {"chkEnv", Kind::Flag, nullptr, &S::SupportsEnv, nullptr, false},
        {"chkTop", Kind::Flag, nullptr, &S::SupportsTop0, nullptr, false},
        {"chkPipelining", Kind::Flag, nullptr, &S::SupportsPipelining, nullptr, false},
    };
    return controls;
}

// copyMenuEnabled may be left empty; RebuildMailList then leaves the copy menu items as they are.
AccountOptionsForm::AccountOptionsForm(ProgramState& state, TabGrid& grid, MenuView& menus,
                                       FatalErrorReporter& fatal, std::function<bool()> copyMenuEnabled)
    : state_(state), grid_(grid), menus_(menus), fatal_(fatal), copyMenuEnabled_(std::move(copyMenuEnabled)) {
}

int AccountOptionsForm::FirstTab() const {
    const int tab = Account().OptionsTab;
    // For example, a stored 7 or -1 opens on tab 5, "Server".
    return tab >= 0 && tab < AccountOptionsTab::Count ? tab : AccountOptionsTab::Server;
}

const AccountOptionControl& AccountOptionsForm::Control(const std::string& name) const {
    const auto& controls = AccountOptionControls();
    // A linear search by name. An unknown name throws an InternalError, which reaches the caller
    // of Ticked or Text directly, since those are not wrapped in Trapped.
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const AccountOptionControl& c) { return name == c.Name; });
    if (found == controls.end())
        throw RuntimeError(ErrorNumber::InternalError, "no control named " + name);
    return *found;
}

void AccountOptionsForm::Form_Load(const std::function<void()>& setControls) {
    Trapped(fatal_, "AcOpt", "Form Load", [&] {
        // Taken before setControls, because the controls' handlers write the fields again as they
        // are filled.
        snapshot_ = Account();
        if (setControls)
            setControls();
        // Cleared so no state from an earlier load lingers; a name that is never set counts as
        // enabled.
        enabled_.clear();
        // Runs after setControls because the click handlers fired while filling also call
        // SetEnabled; the rules then set the final states from the stored values.
        ApplyEnablingRules();
        // Cleared last, because filling the column boxes goes through Click and sets the flag.
        columnsChanged_ = false;
    });
}

void AccountOptionsForm::ApplyEnablingRules() {
    const AccountSettings& account = Account();
    // Only a stored 1 counts as on, here and in the rules below. txtWaitTime needs both the key
    // sending and the wait to be ticked.
    const bool sendKeys = account.SendKeys == 1;
    SetEnabled(StartProgramControls, account.StartProgram == 1);
    SetEnabled({"chkWaitTime"}, sendKeys);
    SetEnabled({"txtWaitTime"}, sendKeys && account.WaitBeforeKeys == 1);
    SetEnabled(SendKeysControls, sendKeys);
    SetEnabled(EnvelopeControls, account.SupportsEnv);
    // The test is reversed: the file name boxes are on only while automatic file names are off.
    SetEnabled(FileNameControls, account.AutoFileNames != 1);
    // Set at loading only: a click of "Server supports *ENV" leaves it as it is.
    SetEnabled({"chkEnvelope"}, account.SupportsEnv);
}

void AccountOptionsForm::SetEnabled(const std::vector<std::string>& names, bool on) {
    // A later call overwrites an earlier one for the same name.
    for (const std::string& name : names)
        enabled_[name] = on;
}

bool AccountOptionsForm::Enabled(const std::string& control) const {
    const auto found = enabled_.find(control);
    // A name never given a state reads as enabled; "chkDate", which no rule touches, is an
    // example.
    return found == enabled_.end() || found->second;
}

bool AccountOptionsForm::Ticked(const std::string& control) const {
    const AccountOptionControl& c = Control(control);
    if (c.Type == Kind::Flag)
        return Account().*c.FlagField;
    // A Tick field counts as ticked only at exactly 1, so a stored 2 shows as clear.
    return Account().*c.TickField == 1;
}

std::string AccountOptionsForm::Text(const std::string& control) const {
    const AccountOptionControl& c = Control(control);
    // The Seconds control is the only text box over an int field, and it shows the field's decimal
    // value.
    if (c.Type == Kind::Seconds)
        return std::to_string(Account().*c.TickField);
    return Account().*c.TextField;
}

void AccountOptionsForm::Click(const std::string& control, bool ticked) {
    Trapped(fatal_, "frmAcOpt", ProcedureOf(control), [&] {
        const AccountOptionControl& c = Control(control);
        AccountSettings& account = Account();
        // The field is written before the enabling updates below, so the chkEnv branch reads the
        // new SupportsEnv.
        if (c.Type == Kind::Flag)
            account.*c.FlagField = ticked;
        else
            account.*c.TickField = ticked ? 1 : 0;
        // Only the seven Flag columns and chkRetrieveEnvelope carry Column, so other clicks leave
        // the flag as it is.
        if (c.Column)
            columnsChanged_ = true;

        if (control == "chkStartProgram") {
            SetEnabled(StartProgramControls, ticked);
        } else if (control == "chkCommandString") {
            SetEnabled({"chkWaitTime"}, ticked);
            // Ticking the key sending turns the wait box on only if the wait itself is already
            // ticked, as ApplyEnablingRules does.
            SetEnabled({"txtWaitTime"}, ticked && account.WaitBeforeKeys == 1);
            SetEnabled(SendKeysControls, ticked);
        } else if (control == "chkWaitTime") {
            SetEnabled({"txtWaitTime"}, ticked);
        } else if (control == "chkEnv" || control == "chkRetrieveEnvelope") {
            // The envelope columns follow the server's *ENV support, not envelope retrieving; only
            // a click on chkEnv also switches the retrieve box.
            SetEnabled({"chkEnvFrom", "chkEnvTo"}, account.SupportsEnv);
            if (control == "chkEnv")
                SetEnabled({"chkRetrieveEnvelope"}, account.SupportsEnv);
        } else if (control == "chkSavingAuto") {
            SetEnabled(FileNameControls, !ticked);
        }
    });
}

void AccountOptionsForm::Change(const std::string& control, const std::string& text) {
    Trapped(fatal_, "frmAcOpt", "Control_Change", [&] {
        const AccountOptionControl& c = Control(control);
        AccountSettings& account = Account();
        if (c.Type == Kind::Seconds)
            account.*c.TickField = static_cast<int>(LenientNumberHeld(text));
        else
            account.*c.TextField = c.Type == Kind::TrimmedText ? TrimBlanks(text) : text;
    });
}

void AccountOptionsForm::cmdOK_Click(int shownTab) {
    Trapped(fatal_, "frmAcOpt", "cmdOK_Click", [&] {
        AccountSettings& account = Account();
        // Stored even when the columns are untouched, since it comes before the early return.
        account.OptionsTab = shownTab;
        // Without a column click the flags stay as ticked, even for an envelope column whose box
        // is disabled.
        if (!columnsChanged_)
            return;
        // A column counts only when its box is ticked and enabled: without *ENV
        // the two envelope columns go.
        for (const AccountOptionControl& c : AccountOptionControls())
            if (c.Type == Kind::Flag && c.Column)
                account.*c.FlagField = account.*c.FlagField && Enabled(c.Name);
        // The flags are pruned first, so the rebuilt grid and the copy menus both see the final
        // choice.
        RebuildMailList();
    });
}

// The grid anew with the columns now chosen, filled as choosing the tab fills it.
void AccountOptionsForm::RebuildMailList() {
    // A DisplayedAccount of 0 or below leaves the grid and the menus untouched.
    if (state_.DisplayedAccount < 1)
        return; // "No Account" has no list to show
    grid_.ResizeColumnWidths(0);
    grid_.RebuildGrid();
    // The copy items are adjusted only while the copy menu itself is on; each then follows its
    // column, so CopyEnvTo goes off once ShowEnvTo has been pruned.
    if (copyMenuEnabled_ && copyMenuEnabled_()) {
        const AccountSettings& account = Account();
        menus_.SetMenuEnabled(MenuItem::CopyTo, account.ShowTo);
        menus_.SetMenuEnabled(MenuItem::CopyEnvTo, account.ShowEnvTo);
        menus_.SetMenuEnabled(MenuItem::CopyFrom, account.ShowFrom);
        menus_.SetMenuEnabled(MenuItem::CopyEnvFrom, account.ShowEnvFrom);
        menus_.SetMenuEnabled(MenuItem::CopySubject, account.ShowSubject);
    }
}

// Every option back as it was at loading, except the tab last shown and the
// column widths, which are not the dialog's to undo.
void AccountOptionsForm::cmdCancel_Click() {
    Trapped(fatal_, "frmAcOpt", "cmdCancel_Click", [&] {
        AccountSettings& account = Account();
        // Starts from the snapshot and takes back from the current account the fields this dialog
        // does not edit: the identity, server, login, passwords, keyring, port, size column and
        // column layout.
        AccountSettings restored = snapshot_;
        restored.Name = account.Name;
        restored.Server = account.Server;
        restored.Login = account.Login;
        restored.Password = account.Password;
        restored.PasswordInKeyring = account.PasswordInKeyring;
        restored.Keyring = account.Keyring;
        restored.Port = account.Port;
        restored.OptionsTab = account.OptionsTab;
        restored.ShowSize = account.ShowSize;
        restored.ColumnCount = account.ColumnCount;
        restored.ColumnWidths = account.ColumnWidths;
        account = std::move(restored);
        // Cleared so that ColumnsChanged reports false after Cancel.
        columnsChanged_ = false;
    });
}

} // namespace pelnor
