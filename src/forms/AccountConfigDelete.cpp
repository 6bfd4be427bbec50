// frmConfig: deleting the selected account. The file is written without it and
// read back, so the accounts left take slots 1 to n again, and the tabs, the
// grid and the menus are made anew from them.
#include "forms/AccountConfig.h"

namespace pelnor {

void AccountConfig::cmdDelete_Click() {
    Trapped(services_.Fatal, "frmConfig", "cmdDelete_Click", [&] {
        GlobalOptions& options = state_.Options;
        if (form_.SelectedAccount.empty()) {
            Refuse(ConfigText::NoSelection, ConfigControl::txtAccountName);
            return;
        }
        options.ActiveAccountName = form_.SelectedAccount;
        options.ActiveAccount = 0;
        for (int slot = 1; slot <= MaxAccounts && options.ActiveAccount == 0; ++slot)
            if (state_.AccountOf(slot).Name == options.ActiveAccountName)
                options.ActiveAccount = slot;
        if (options.ActiveAccount == 0) {
            EndCorrupt(ConfigText::CorruptOnDelete);
            return;
        }
        // The empty name alone frees the slot; no confirmation is asked.
        state_.AccountOf(options.ActiveAccount).Name.clear();

        form_.AccountNames.clear();
        form_.SelectedAccount.clear();
        options.ActiveAccountName.clear();
        options.ActiveAccount = 0;
        form_.DetailsEnabled = false;
        // Switched off as at the first start: empty, disabled and light grey.
        for (const DetailBox box : AllBoxes)
            SwitchOff(box, true);

        FillAccountNames();
        int firstSlot = 0;
        for (int slot = 1; slot <= MaxAccounts && firstSlot == 0; ++slot)
            if (state_.AccountOf(slot).InUse())
                firstSlot = slot;
        if (firstSlot == 0) {
            options.AccountsExist = false;
        } else {
            const AccountSettings& first = state_.AccountOf(firstSlot);
            options.ActiveAccount = firstSlot;
            options.ActiveAccountName = first.Name;
            form_.SelectedAccount = first.Name;
            ShowAccount(first);
            ShowPasswords(first);
        }

        SaveIniFile(ini_);
        RebuildTabs();

        form_.DefaultButton = ConfigControl::cmdOK;
        form_.Focus = ConfigControl::cmdOK;
    });
}

void AccountConfig::RebuildTabs() {
    AccountTabStrip& strip = windows_.Strip;
    ConnectionView& connection = windows_.Connection;
    strip.RemoveAllTabs();
    strip.AddTab("T1", NoAccountCaption);
    state_.Options.AccountsExist = false;
    connection.ChangeToolbarButton(0, 2);
    windows_.Menus.SetMenuEnabled(MenuItem::Connect, false);
    windows_.AccountMenu.SetAccountMenuEnabled(false);

    ReadIniFile(ini_);
    windows_.Tabs.MakeTabs();

    state_.DisplayedAccount = 1;
    // The lists were made anew, so no row of the grid belongs to one any more.
    connection.ClearGridRows();
    services_.Grid.SetCurrentRow(1);
    services_.View.SetStatusCaption(state_.ListOf(1).StatusText);
    strip.SelectTab(1, false);
    windows_.Layout.SetGridColumns();
    const int tabs = strip.TabCount();
    for (int tab = 1; tab <= tabs; ++tab)
        strip.SetTabPicture(tab, TabPicture::NotConnected);
    // Connect again for the first account left; nothing without one.
    services_.View.SetCommandAndMenuStatus(CommandStatus::DisconnectedEmpty);
    if (state_.Options.AccountsExist) {
        connection.ChangeToolbarButton(0, 0);
        windows_.Menus.SetMenuEnabled(MenuItem::Connect, true);
    }
    windows_.Layout.SetUpLayout(true);
}

} // namespace pelnor
