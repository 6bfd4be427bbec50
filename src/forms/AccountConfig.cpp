// frmConfig: loading, choosing an account, adding one, OK and Cancel; the opener.
#include "forms/AccountConfig.h"

#include "config/AccountSecurity.h"
#include "config/OAuthProviders.h"

#include "text/Windows1252.h"

#include <algorithm>

namespace pelnor {

namespace {

// The combo is sorted alphabetically, without regard to case.
bool NameBefore(const std::string& a, const std::string& b) {
    // Compares byte by byte after folding each byte through FoldCase1252, so "apple" sorts before
    // "Banana" and a prefix comes first, e.g. "Home" before "Home2".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const unsigned char fx = FoldCase1252(static_cast<unsigned char>(x));
        const unsigned char fy = FoldCase1252(static_cast<unsigned char>(y));
        return fx < fy;
    });
}

} // namespace

std::optional<int> PortOfText(const std::string& text) {
    // Texts longer than five characters are refused before converting, so port stays within int:
    // the largest text that gets through, "99999", fits before the range check.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    int port = 0;
    for (const char c : text) {
        // A sign, a blank or any other non-digit refuses the whole text, so "+25" and " 25" give
        // nothing.
        if (c < '0' || c > '9')
            return std::nullopt;
        port = port * 10 + (c - '0');
    }
    // Leading zeros pass ("00110" gives 110), while "0" and "65536" are refused here.
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

AccountConfig::AccountConfig(ProgramState& state, Services& services, IniFileContext& ini,
                             AccountConfigWindows windows, ProgramExit& exit)
    : state_(state), services_(services), ini_(ini), windows_(windows), exit_(exit) {}

void AccountConfig::SwitchOn(DetailBox box, const std::string& text) {
    // The box is enabled, painted white and its label enabled, and it holds text.
    form_.Box(box) = {text, true, false, true};
}

void AccountConfig::SwitchOff(DetailBox box, bool empty) {
    DetailBoxState& state = form_.Box(box);
    // With empty false the box and its label are greyed but its text is kept.
    if (empty)
        state.Text.clear();
    state.Enabled = false;
    state.Grey = true;
    state.LabelEnabled = false;
}

void AccountConfig::FillAccountNames() {
    form_.AccountNames.clear();
    // Only slots in use are listed, in slot order, before the sort.
    for (int slot = 1; slot <= MaxAccounts; ++slot)
        if (state_.AccountOf(slot).InUse())
            form_.AccountNames.push_back(state_.AccountOf(slot).Name);
    // stable_sort keeps names that fold equal, such as "Home" and "HOME", in slot order.
    std::stable_sort(form_.AccountNames.begin(), form_.AccountNames.end(), NameBefore);
}

void AccountConfig::ShowAccount(const AccountSettings& account) {
    // The password boxes are left alone; each caller sets them according to the no-trace mode.
    form_.DetailsEnabled = true;
    SwitchOn(DetailBox::Server, account.Server);
    SwitchOn(DetailBox::Port, std::to_string(account.Port));
    form_.Security = account.Security;
    form_.LogIn = account.LogIn;
    form_.OAuth = account.OAuth;
    SwitchOn(DetailBox::Login, account.Login);
}

// No passwords are taken in the no-trace mode, so none are shown either.
void AccountConfig::ShowPasswords(const AccountSettings& account) {
    if (state_.Options.NoTraceMode) {
        SwitchOff(DetailBox::Password1, true);
        SwitchOff(DetailBox::Password2, true);
    } else {
        SwitchOn(DetailBox::Password1, account.Password);
        SwitchOn(DetailBox::Password2, account.Password);
    }
}

void AccountConfig::Refuse(const std::string& text, ConfigControl focus) {
    services_.Boxes.Show(text, BoxIcon::Exclamation);
    form_.Focus = focus;
}

void AccountConfig::EndCorrupt(const std::string& text) {
    services_.Boxes.Show(text, BoxIcon::Critical);
    exit_.EndNow(CorruptIniExitCode);
}

void AccountConfig::Form_Load() {
    Trapped(services_.Fatal, "frmConfig", "Form_Load", [&] {
        GlobalOptions& options = state_.Options;
        // Only the value 1 releases the topmost band; any other setting leaves the owner as it is.
        if (options.AlwaysOnTop == 1)
            windows_.Owner.ReleaseAlwaysOnTop();
        // With no accounts yet, every detail box is emptied and greyed and nothing is selected.
        if (!options.AccountsExist) {
            form_.DetailsEnabled = false;
            for (const DetailBox box : AllBoxes)
                SwitchOff(box, true);
            return;
        }
        FillAccountNames();
        int firstSlot = 0;
        // Finds the first slot with a name and, in the same pass, the slot whose name equals the
        // stored active name; if several names are equal, the last one wins.
        for (int slot = 1; slot <= MaxAccounts; ++slot) {
            const std::string& name = state_.AccountOf(slot).Name;
            if (name.empty())
                continue;
            if (firstSlot == 0)
                firstSlot = slot;
            if (name == options.ActiveAccountName)
                options.ActiveAccount = slot;
        }
        // AccountsExist said there were accounts, yet no slot has a name, so pelnor.ini is treated
        // as corrupt.
        if (firstSlot == 0) {
            EndCorrupt(ConfigText::CorruptOnLoad);
            // The return keeps the rest from running if EndCorrupt comes back.
            return;
        }
        // No slot matched the stored name, so the first named slot becomes active: with slots 3
        // and 7 named and "Work" stored but absent, slot 3 is chosen.
        if (options.ActiveAccount == 0) {
            options.ActiveAccount = firstSlot;
            options.ActiveAccountName = state_.AccountOf(firstSlot).Name;
        }
        const AccountSettings& active = state_.AccountOf(options.ActiveAccount);
        form_.SelectedAccount = active.Name;
        ShowAccount(active);
        ShowPasswords(active);
    });
}

void AccountConfig::txtAccountName_KeyPress() {
    // Typing a new name makes Apply the button that Enter presses.
    form_.DefaultButton = ConfigControl::cmdApply;
}

void AccountConfig::comboAccount_Click() {
    Trapped(services_.Fatal, "frmConfig", "comboAccount_Click", [&] {
        // Only the name is stored here; the account shown is then looked up by
        // Options.ActiveAccount after SetCurrentAccount has run.
        state_.Options.ActiveAccountName = form_.SelectedAccount;
        windows_.Tabs.SetCurrentAccount();
        const AccountSettings& active = state_.AccountOf(state_.Options.ActiveAccount);
        ShowAccount(active);
        // In no-trace mode the boxes are greyed but keep whatever text they hold.
        if (state_.Options.NoTraceMode) {
            SwitchOff(DetailBox::Password1, false);
            SwitchOff(DetailBox::Password2, false);
        } else {
            SwitchOn(DetailBox::Password1, active.Password);
            SwitchOn(DetailBox::Password2, active.Password);
        }
    });
}

void AccountConfig::cmdApply_Click() {
    Trapped(services_.Fatal, "frmConfig", "cmdApply_Click", [&] {
        if (form_.NewAccountName.empty()) {
            Refuse(ConfigText::NoNewName, ConfigControl::txtAccountName);
            return;
        }
        // Takes the lowest slot not in use; a slot past MaxAccounts after the loop means every
        // slot is taken.
        int slot = 1;
        while (slot <= MaxAccounts && state_.AccountOf(slot).InUse())
            ++slot;
        if (slot > MaxAccounts) {
            Refuse(ConfigText::AllSlotsInUse, ConfigControl::txtAccountName);
            return;
        }
        GlobalOptions& options = state_.Options;
        AccountSettings& account = state_.AccountOf(slot);
        account.Name = form_.NewAccountName;
        // A freed slot still holds the details of the account deleted from it;
        // none of them may pass to the new account, whatever closes the dialog.
        account.Server.clear();
        account.Login.clear();
        account.Password.clear();
        // The new account starts on the default POP3 port with no security and password log-in.
        account.Port = DefaultPop3Port;
        account.Security = AccountSecurity::None;
        account.Fingerprint.clear();
        account.LogIn = AccountLogIn::Password;
        account.OAuth = {};
        // The new slot becomes active at once, before OK, so a later Cancel finds a slot in use
        // and goes through OK's checks.
        options.ActiveAccount = slot;
        options.ActiveAccountName = account.Name;

        FillAccountNames();
        form_.SelectedAccount = account.Name;
        form_.NewAccountName.clear();

        windows_.Tabs.CreateNewTab();
        // The new tab starts with an empty grid whose current row is 1.
        windows_.Connection.ClearGridRows();
        services_.Grid.SetCurrentRow(1);

        ShowAccount(account);
        if (options.NoTraceMode) {
            // In no-trace mode the boxes are left as they were and only their labels are disabled.
            form_.Box(DetailBox::Password1).LabelEnabled = false;
            form_.Box(DetailBox::Password2).LabelEnabled = false;
        } else {
            SwitchOn(DetailBox::Password1, "");
            SwitchOn(DetailBox::Password2, "");
        }
        // After Apply, Enter presses OK and the focus goes on to the server name.
        form_.DefaultButton = ConfigControl::cmdOK;
        form_.Focus = ConfigControl::txtServer;

        // The new tab's empty list: nothing of the tab shown before stays offered.
        services_.View.SetCommandAndMenuStatus(CommandStatus::DisconnectedEmpty);
        services_.View.SetStatusCaption(state_.ListOf(state_.DisplayedAccount).StatusText);
        windows_.Connection.ChangeToolbarButton(0, 0);
        windows_.Menus.SetMenuEnabled(MenuItem::Connect, true);
    });
}

void AccountConfig::comboSecurity_Click() {
    Trapped(services_.Fatal, "frmConfig", "comboSecurity_Click", [&] {
        // This is a reference, so the rewritten port goes straight into the box's text.
        std::string& port = form_.Box(DetailBox::Port).Text;
        // A port being typed that is not one yet is left for OK's check.
        if (const auto number = PortOfText(port))
            port = std::to_string(PortForSecurity(form_.Security, *number));
    });
}

bool AccountConfig::DetailsPass() {
    const auto text = [&](DetailBox box) -> std::string& { return form_.Box(box).Text; };
    // Checks run in the dialog's order and stop at the first failure; the message for a missing
    // account depends on whether any account exists yet.
    if (form_.SelectedAccount.empty()) {
        Refuse(state_.Options.AccountsExist ? ConfigText::SelectOrApply : ConfigText::ApplyOrCancel,
               ConfigControl::txtAccountName);
        return false;
    }
    if (text(DetailBox::Server).empty()) {
        Refuse(ConfigText::NoServer, ConfigControl::txtServer);
        return false;
    }
    if (!PortOfText(text(DetailBox::Port))) {
        Refuse(ConfigText::BadPort, ConfigControl::txtPort);
        return false;
    }
    if (text(DetailBox::Login).empty()) {
        Refuse(ConfigText::NoLogin, ConfigControl::txtLoginName);
        return false;
    }
    std::string& password = text(DetailBox::Password1);
    std::string& confirmation = text(DetailBox::Password2);
    // Both boxes empty passes, since an account may have no stored password.
    if (!password.empty() && confirmation.empty()) {
        Refuse(ConfigText::NoConfirmation, ConfigControl::txtPassword2);
        return false;
    }
    if (password.empty() && !confirmation.empty()) {
        Refuse(ConfigText::NoPassword, ConfigControl::txtPassword1);
        return false;
    }
    // A mismatch clears both boxes so that both are typed again.
    if (password != confirmation) {
        Refuse(ConfigText::Mismatch, ConfigControl::txtPassword1);
        password.clear();
        confirmation.clear();
        return false;
    }
    if (form_.LogIn == AccountLogIn::OAuth2) {
        // OAuth2 needs STLS or TLS before its own settings are checked.
        if (form_.Security == AccountSecurity::None) {
            Refuse(ConfigText::OAuthInClear, ConfigControl::None);
            return false;
        }
        // Only the log-in kind and the OAuth fields are copied into a scratch account for
        // MissingOAuthSetting; a non-empty result is appended to "Please enter ".
        AccountSettings wanted;
        wanted.LogIn = form_.LogIn;
        wanted.OAuth = form_.OAuth;
        const std::string missing = MissingOAuthSetting(wanted);
        if (!missing.empty()) {
            Refuse(ConfigText::OAuthMissing + missing, ConfigControl::None);
            return false;
        }
    }
    return true;
}

void AccountConfig::cmdOK_Click() {
    Trapped(services_.Fatal, "frmConfig", "cmdOK_Click", [&] {
        if (!DetailsPass())
            return;
        GlobalOptions& options = state_.Options;
        options.AccountsExist = true;
        // Writes into the active slot set by Apply, Form_Load or a combo choice; nothing is stored
        // when a check fails.
        AccountSettings& active = state_.AccountOf(options.ActiveAccount);
        active.Server = form_.Box(DetailBox::Server).Text;
        // The dereference holds because DetailsPass has already accepted this text.
        active.Port = *PortOfText(form_.Box(DetailBox::Port).Text);
        active.Security = form_.Security;
        active.LogIn = form_.LogIn;
        // Password log-in drops any OAuth fields typed before the kind was switched.
        active.OAuth = form_.LogIn == AccountLogIn::OAuth2 ? form_.OAuth : OAuthSettings{};
        active.Login = form_.Box(DetailBox::Login).Text;
        active.Password = form_.Box(DetailBox::Password1).Text;
        windows_.Tabs.SetCurrentAccount();
        windows_.Tabs.SetDynamicMenus();
        // Closed is set only when every check passed, so a refused OK keeps the dialog open.
        form_.Closed = true;
    });
}

void AccountConfig::cmdCancel_Click() {
    Trapped(services_.Fatal, "frmConfig", "cmdCancel_Click", [&] {
        // Any slot in use, including one just added by Apply, turns Cancel into OK with all its
        // checks.
        bool anyInUse = false;
        for (int slot = 1; slot <= MaxAccounts; ++slot)
            anyInUse = anyInUse || state_.AccountOf(slot).InUse();
        if (anyInUse) {
            cmdOK_Click();
            return;
        }
        // With no account in use, pelnor.ini is written and the dialog closes with AccountsExist
        // false.
        SaveIniFile(ini_);
        state_.Options.AccountsExist = false;
        form_.Closed = true;
    });
}

void mnuConfigure_Click(ProgramState& state, Services& services, ConnectionView& connection,
                        FirstRunWindows& dialogs, WindowLayout& layout, IniFileContext& ini) {
    Trapped(services.Fatal, "frmMain", "mnuConfigure_Click", [&] {
        connection.HideToolTip();
        // A connection being made counts as open: its account must not change under it.
        if (state.Session.Connected || state.Session.Busy) {
            services.Boxes.Show(ConfigText::Connected, BoxIcon::None);
            return;
        }
        // After ShowAccountConfiguration returns, pelnor.ini is written and the layout redone,
        // whichever button closed the dialog.
        dialogs.ShowAccountConfiguration();
        SaveIniFile(ini);
        layout.SetUpLayout(false);
    });
}

} // namespace pelnor
