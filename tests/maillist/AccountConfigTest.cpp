// frmConfig's rules on the real account tabs and a real pelnor.ini in a
// temporary folder; the window is the recording strip and toolbar.
#include "forms/AccountConfig.h"
#include "config/AccountSecurity.h"
#include "maillist/TabRig.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

// Carries the exit code out of ThrowingExit, so a test can catch the program's end instead of the
// process ending.
struct EndedNow {
    int Code;
};

class ThrowingExit : public ProgramExit {
public:
    // Throwing meets the [[noreturn]] promise; code after a fatal path in the form never runs.
    [[noreturn]] void EndNow(int exitCode) override { throw EndedNow{exitCode}; }
};

// Counts how often the form gives up the always-on-top state. The loading tests expect one release
// when AlwaysOnTop is set and none otherwise.
class RecordingOwner : public TopmostOwner {
public:
    int Releases = 0;
    void ReleaseAlwaysOnTop() override { ++Releases; }
};

// The tab captions as the strip shows them, and the Account menu of the real tabs.
class StripIniTabs : public IniFileTabs {
public:
    // Holds references only. The window and tabs come from the TabRig base, so they are built
    // before this object and outlive it.
    StripIniTabs(FakeTabWindow& window, AccountTabs& tabs) : window_(window), tabs_(tabs) {}
    // Captions are read back from the fake strip, so what is written to the ini file matches what
    // the strip shows.
    std::vector<std::string> TabCaptions() override {
        std::vector<std::string> captions;
        for (const FakeTab& tab : window_.Tabs)
            captions.push_back(tab.Caption);
        return captions;
    }
    void SetDynamicMenus() override { tabs_.SetDynamicMenus(); }

private:
    FakeTabWindow& window_;
    AccountTabs& tabs_;
};

// Members are built in declaration order. The folder, kill rules, frame and iniTabs must exist
// before ini, ini before config, and form binds last to config's own form.
class ConfigRig : public TabRig {
public:
    TempFolder folder;
    KillRules kill;
    DetachedWindowFrame frame;
    StripIniTabs iniTabs{window, tabs};
    // Each rig writes its own pelnor.ini inside its temporary folder, so tests never share a file.
    IniFileContext ini{folder.File(IniFileName), state.Accounts, state.Options, kill, frame, fatal, iniTabs};
    RecordingMenus menus;
    RecordingOwner owner;
    ThrowingExit exit;
    // The same fake window is passed for the first three parts of the interface bundle.
    AccountConfig config{state, services, ini, {window, window, window, toolbar, menus, tabs, owner}, exit};
    AccountConfigForm& form = config.Form();

    // Accounts in slots 1, 2, ... with server "pop.<name>", login "<name>" and password "pw-<name>".
    void Configure(const Strings& names, const std::string& active = "") {
        int slot = 0;
        for (const std::string& name : names) {
            AccountSettings& account = state.AccountOf(++slot);
            account.Name = name;
            account.Server = "pop." + name;
            account.Login = name;
            account.Password = "pw-" + name;
        }
        state.Options.ActiveAccountName = active;
        state.Options.ActiveAccount = 0;
        // An empty list means no account exists; this is the state a first start leaves.
        state.Options.AccountsExist = !names.empty();
        tabs.MakeTabs();
        // Account 1 is put on show and its tab selected before the current account is set from the
        // tabs.
        state.DisplayedAccount = 1;
        window.Selected = 1;
        tabs.SetCurrentAccount();
    }
    // The boxes come in the form's order: server, port, login, password, confirmation.
    std::string Text(DetailBox box) const { return form.Box(box).Text; }
    Strings BoxTexts() const {
        Strings texts;
        for (const DetailBoxState& box : form.Boxes)
            texts.push_back(box.Text);
        return texts;
    }
    Strings Captions() const {
        Strings captions;
        for (const FakeTab& tab : window.Tabs)
            captions.push_back(tab.Caption);
        return captions;
    }
    Strings MenuItems() const {
        Strings items;
        // Only the captions are kept, in the order AccountItems iterates; the index is ignored.
        for (const auto& [index, caption] : window.AccountItems)
            items.push_back(caption);
        return items;
    }
    // Writes all five detail boxes directly, as typing would, without raising any change events.
    void FillDetails(const std::string& server, const std::string& port, const std::string& login,
                     const std::string& password, const std::string& confirmation) {
        form.Box(DetailBox::Server).Text = server;
        form.Box(DetailBox::Port).Text = port;
        form.Box(DetailBox::Login).Text = login;
        form.Box(DetailBox::Password1).Text = password;
        form.Box(DetailBox::Password2).Text = confirmation;
    }
};

// Only plain decimal digits between 1 and 65535 are accepted, and leading zeros are allowed
// ("0995" gives 995). Signs, inner spaces, an empty text and values above 65535 give no port.
TEST(AccountConfigPort, DigitsOnlyFromOneTo65535) {
    const struct {
        const char* Text;
        std::optional<int> Port;
    } cases[] = {{"110", 110},
                 {"1", 1},
                 {"65535", 65535},
                 {"0995", 995},
                 {"0", std::nullopt},
                 {"65536", std::nullopt},
                 {"", std::nullopt},
                 {"11 0", std::nullopt},
                 {"-1", std::nullopt},
                 {"+110", std::nullopt},
                 {"123456", std::nullopt},
                 {"99999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PortOfText(c.Text), c.Port) << c.Text;
}

// The names sort without regard to case (Alice, bob, Carol). The active slot 3 is found from its
// name, and both password boxes show the stored password. Port 995 is set only on Carol's slot, to
// prove the boxes come from that slot.
TEST(AccountConfigLoad, ShowsTheActiveAccountWithTheNamesSortedAndReleasesTheTopmostBand) {
    ConfigRig rig;
    rig.Configure({"bob", "Alice", "Carol"}, "Carol");
    rig.state.AccountOf(3).Port = 995;
    rig.state.Options.AlwaysOnTop = 1;
    rig.config.Form_Load();

    EXPECT_EQ(rig.owner.Releases, 1);
    EXPECT_EQ(rig.form.AccountNames, (Strings{"Alice", "bob", "Carol"}));
    EXPECT_EQ(rig.form.SelectedAccount, "Carol");
    EXPECT_EQ(rig.state.Options.ActiveAccount, 3);
    EXPECT_TRUE(rig.form.DetailsEnabled);
    EXPECT_EQ(rig.BoxTexts(), (Strings{"pop.Carol", "995", "Carol", "pw-Carol", "pw-Carol"}));
    for (const DetailBoxState& box : rig.form.Boxes)
        EXPECT_TRUE(box.Enabled && !box.Grey && box.LabelEnabled);
    EXPECT_EQ(rig.form.DefaultButton, ConfigControl::cmdOK);
}

// With no accounts, OK refuses with ApplyOrCancel and leaves the form open. Cancel closes it and
// writes an Active Account section with an empty AcAccount value, using CRLF line ends.
TEST(AccountConfigLoad, WithoutAccountsTheDetailsAreOffAndOkAsksForANameWhileCancelCloses) {
    ConfigRig rig;
    rig.Configure({});
    rig.config.Form_Load();
    // AlwaysOnTop is off here, so nothing is released.
    EXPECT_EQ(rig.owner.Releases, 0);
    EXPECT_FALSE(rig.form.DetailsEnabled);
    for (const DetailBoxState& box : rig.form.Boxes)
        EXPECT_TRUE(box.Text.empty() && !box.Enabled && box.Grey && !box.LabelEnabled);

    rig.boxes.Expect(BoxAnswer::Ok);
    rig.config.cmdOK_Click();
    ASSERT_EQ(rig.boxes.Shown.size(), 1u);
    EXPECT_EQ(rig.boxes.Shown[0].Text, ConfigText::ApplyOrCancel);
    EXPECT_FALSE(rig.form.Closed);

    rig.config.cmdCancel_Click();
    EXPECT_TRUE(rig.form.Closed);
    EXPECT_FALSE(rig.state.Options.AccountsExist);
    EXPECT_NE(ReadBytes(rig.ini.Path).find("[Active Account]\r\nAcAccount=\r\n"), std::string::npos);
}

// In no-trace mode the password boxes load empty and disabled. Choosing another account refills
// the other boxes but leaves the password boxes as they were, so "typed" stays. OK then stores an
// empty password.
TEST(AccountConfigLoad, NoTraceModeKeepsThePasswordBoxesEmptyAndOff) {
    ConfigRig rig;
    rig.Configure({"Alice", "Bob"}, "Alice");
    rig.state.Options.NoTraceMode = true;
    rig.config.Form_Load();
    EXPECT_EQ(rig.BoxTexts(), (Strings{"pop.Alice", "110", "Alice", "", ""}));
    EXPECT_FALSE(rig.form.Box(DetailBox::Password1).Enabled);
    EXPECT_TRUE(rig.form.Box(DetailBox::Password2).Grey);

    // Choosing an account leaves them disabled with what they hold.
    rig.form.Box(DetailBox::Password1).Text = "typed";
    rig.form.SelectedAccount = "Bob";
    rig.config.comboAccount_Click();
    EXPECT_EQ(rig.BoxTexts(), (Strings{"pop.Bob", "110", "Bob", "typed", ""}));
    EXPECT_FALSE(rig.form.Box(DetailBox::Password1).Enabled);
    EXPECT_FALSE(rig.form.Box(DetailBox::Password1).LabelEnabled);

    // A new account: only the labels are switched off, nothing is taken.
    rig.form.NewAccountName = "Carol";
    rig.config.cmdApply_Click();
    EXPECT_FALSE(rig.form.Box(DetailBox::Password1).Enabled);
    EXPECT_FALSE(rig.form.Box(DetailBox::Password2).LabelEnabled);
    rig.FillDetails("pop.Carol", "110", "carol", "", "");
    rig.config.cmdOK_Click();
    EXPECT_TRUE(rig.form.Closed);
    // Carol takes slot 3, the first free slot after Alice and Bob.
    EXPECT_EQ(rig.state.AccountOf(3).Password, "");
}

// AccountsExist is true but no slot has a name. Load shows CorruptOnLoad with a critical icon,
// then ends the program with CorruptIniExitCode.
TEST(AccountConfigLoad, AnAccountTableWithoutNamesEndsTheProgramAsCorrupt) {
    ConfigRig rig;
    rig.Configure({});
    rig.state.Options.AccountsExist = true;
    // The corruption box has to be answered before the program ends, so the answer is queued
    // first.
    rig.boxes.Expect(BoxAnswer::Ok);
    try {
        rig.config.Form_Load();
        FAIL() << "the program went on";
    } catch (const EndedNow& ended) {
        EXPECT_EQ(ended.Code, CorruptIniExitCode);
    }
    ASSERT_EQ(rig.boxes.Shown.size(), 1u);
    EXPECT_EQ(rig.boxes.Shown[0].Text, ConfigText::CorruptOnLoad);
    EXPECT_EQ(rig.boxes.Shown[0].Icon, BoxIcon::Critical);
}

// The checks of OK in their order: each row breaks one rule while the rules before it hold.
TEST(AccountConfigOk, ChecksRunInOrderWithTheirMessagesAndFocus) {
    const struct {
        const char* Name;
        const char* Server;
        const char* Port;
        const char* Login;
        const char* Password;
        const char* Confirmation;
        bool NoSelection;
        const std::string& Message;
        ConfigControl Focus;
    } cases[] = {
        {"no account chosen", "", "", "", "x", "", true, ConfigText::SelectOrApply,
         ConfigControl::txtAccountName},
        {"no server", "", "", "", "x", "", false, ConfigText::NoServer, ConfigControl::txtServer},
        {"empty port", "pop", "", "", "", "", false, ConfigText::BadPort, ConfigControl::txtPort},
        {"port 0", "pop", "0", "", "", "", false, ConfigText::BadPort, ConfigControl::txtPort},
        {"port 65536", "pop", "65536", "", "", "", false, ConfigText::BadPort, ConfigControl::txtPort},
        {"no login", "pop", "110", "", "x", "", false, ConfigText::NoLogin, ConfigControl::txtLoginName},
        {"no confirmation", "pop", "110", "me", "x", "", false, ConfigText::NoConfirmation,
         ConfigControl::txtPassword2},
        {"no password", "pop", "110", "me", "", "x", false, ConfigText::NoPassword,
         ConfigControl::txtPassword1},
        {"differing", "pop", "110", "me", "Secret", "secret", false, ConfigText::Mismatch,
         ConfigControl::txtPassword1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ConfigRig rig;
        rig.Configure({"Alice"}, "Alice");
        rig.config.Form_Load();
        rig.FillDetails(c.Server, c.Port, c.Login, c.Password, c.Confirmation);
        if (c.NoSelection)
            rig.form.SelectedAccount.clear();
        rig.boxes.Expect(BoxAnswer::Ok);
        rig.config.cmdOK_Click();
        ASSERT_EQ(rig.boxes.Shown.size(), 1u);
        EXPECT_EQ(rig.boxes.Shown[0].Text, c.Message);
        EXPECT_EQ(rig.boxes.Shown[0].Icon, BoxIcon::Exclamation);
        EXPECT_EQ(rig.boxes.Shown[0].Title, "Pelnor");
        EXPECT_EQ(rig.form.Focus, c.Focus);
        EXPECT_FALSE(rig.form.Closed);
        // A refused OK must leave the stored account exactly as loaded.
        EXPECT_EQ(rig.state.AccountOf(1).Server, "pop.Alice") << "nothing stored";
        if (c.Message == ConfigText::Mismatch) {
            EXPECT_EQ(rig.Text(DetailBox::Password1) + rig.Text(DetailBox::Password2), "");
        }
    }
}

// Empty password and confirmation together pass the checks and are stored as an empty password.
// The Account menu is emptied first, so its "&1  Alice" / "&2  Bob" items prove that OK rebuilt it
// with the slot number as accelerator.
TEST(AccountConfigOk, StoresTheDetailsOfTheActiveAccountAndRebuildsTheMenu) {
    ConfigRig rig;
    rig.Configure({"Alice", "Bob"}, "Bob");
    rig.config.Form_Load();
    rig.FillDetails("mail.example", "1995", "bob2", "", "");
    rig.window.AccountItems.clear();
    rig.config.cmdOK_Click();
    EXPECT_TRUE(rig.form.Closed);
    const AccountSettings& bob = rig.state.AccountOf(2);
    EXPECT_EQ(bob.Server, "mail.example");
    EXPECT_EQ(bob.Port, 1995);
    EXPECT_EQ(bob.Login, "bob2");
    EXPECT_EQ(bob.Password, "") << "no password: asked for at each connection";
    EXPECT_EQ(rig.state.AccountOf(1).Server, "pop.Alice");
    EXPECT_EQ(rig.MenuItems(), (Strings{"&1  Alice", "&2  Bob"}));

    // With an account in use, Cancel is OK, checks included.
    ConfigRig other;
    other.Configure({"Alice"}, "Alice");
    other.config.Form_Load();
    other.form.Box(DetailBox::Login).Text.clear();
    other.boxes.Expect(BoxAnswer::Ok);
    other.config.cmdCancel_Click();
    ASSERT_EQ(other.boxes.Shown.size(), 1u);
    EXPECT_EQ(other.boxes.Shown[0].Text, ConfigText::NoLogin);
    EXPECT_FALSE(other.form.Closed);
    other.form.Box(DetailBox::Login).Text = "al";
    other.config.cmdCancel_Click();
    EXPECT_TRUE(other.form.Closed);
    EXPECT_EQ(other.state.AccountOf(1).Login, "al");
}

// Edits made in the boxes are never written when another account is chosen. ActiveAccount follows
// the selection, and choosing Alice again shows her stored details.
TEST(AccountConfigChoose, ChoosingAnotherAccountDiscardsUnconfirmedEdits) {
    ConfigRig rig;
    rig.Configure({"Alice", "Bob"}, "Alice");
    rig.config.Form_Load();
    rig.FillDetails("edited", "1", "edited", "e", "e");
    rig.form.SelectedAccount = "Bob";
    rig.config.comboAccount_Click();
    EXPECT_EQ(rig.state.Options.ActiveAccount, 2);
    EXPECT_EQ(rig.BoxTexts(), (Strings{"pop.Bob", "110", "Bob", "pw-Bob", "pw-Bob"}));
    rig.form.SelectedAccount = "Alice";
    rig.config.comboAccount_Click();
    EXPECT_EQ(rig.BoxTexts(), (Strings{"pop.Alice", "110", "Alice", "pw-Alice", "pw-Alice"}));
    EXPECT_EQ(rig.state.AccountOf(1).Server, "pop.Alice");
}

TEST(AccountConfigApply, AnEmptyNameIsRefusedAndAddsNothing) {
    ConfigRig rig;
    rig.Configure({"Alice"}, "Alice");
    rig.config.Form_Load();
    // A key press in the name box makes Apply the default button.
    rig.config.txtAccountName_KeyPress();
    EXPECT_EQ(rig.form.DefaultButton, ConfigControl::cmdApply);
    rig.boxes.Expect(BoxAnswer::Ok);
    // An empty new name gives NoNewName and returns focus to the name box. No tab is added and
    // slot 2 stays unused.
    rig.config.cmdApply_Click();
    ASSERT_EQ(rig.boxes.Shown.size(), 1u);
    EXPECT_EQ(rig.boxes.Shown[0].Text, ConfigText::NoNewName);
    EXPECT_EQ(rig.form.Focus, ConfigControl::txtAccountName);
    EXPECT_EQ(rig.Captions(), (Strings{"Alice"}));
    EXPECT_FALSE(rig.state.AccountOf(2).InUse());
}

// The first account reuses the single "No Account" tab with key T1 instead of adding one, and
// clears the grid once. The details open with only the default port 110 filled, and focus goes to
// the server box.
TEST(AccountConfigApply, TheFirstAccountTakesOverTheNoAccountTab) {
    ConfigRig rig;
    rig.Configure({});
    rig.config.Form_Load();
    rig.form.NewAccountName = "Alice";
    rig.config.cmdApply_Click();

    EXPECT_EQ(rig.state.AccountOf(1).Name, "Alice");
    EXPECT_EQ(rig.state.Options.ActiveAccount, 1);
    EXPECT_EQ(rig.state.Options.ActiveAccountName, "Alice");
    EXPECT_EQ(rig.form.AccountNames, (Strings{"Alice"}));
    EXPECT_EQ(rig.form.SelectedAccount, "Alice");
    EXPECT_EQ(rig.form.NewAccountName, "");
    EXPECT_EQ(rig.Captions(), (Strings{"Alice"}));
    EXPECT_EQ(rig.window.Tabs[0].Key, "T1");
    EXPECT_EQ(rig.toolbar.GridClears, 1);
    EXPECT_TRUE(rig.form.DetailsEnabled);
    EXPECT_EQ(rig.BoxTexts(), (Strings{"", "110", "", "", ""}));
    for (const DetailBoxState& box : rig.form.Boxes)
        EXPECT_TRUE(box.Enabled && !box.Grey && box.LabelEnabled);
    EXPECT_EQ(rig.form.DefaultButton, ConfigControl::cmdOK);
    EXPECT_EQ(rig.form.Focus, ConfigControl::txtServer);
    // Connect is enabled (E) on toolbar button 0 and in the menu as soon as the first name is
    // applied.
    EXPECT_EQ(rig.toolbar.State(0), "E");
    EXPECT_EQ(rig.menus.State(MenuItem::Connect), "E");
    // Applying a name alone does not set AccountsExist.
    EXPECT_FALSE(rig.state.Options.AccountsExist) << "only OK says an account exists";

    // OK stores the port typed by the user, here 1100.
    rig.FillDetails("pop.example", "1100", "alice", "pw", "pw");
    rig.config.cmdOK_Click();
    EXPECT_TRUE(rig.form.Closed);
    EXPECT_TRUE(rig.state.Options.AccountsExist);
    EXPECT_EQ(rig.state.AccountOf(1).Port, 1100);
}

// A deleted slot keeps its old details until reused. Apply reuses slot 2 and clears its server and
// password. The same name may appear twice.
TEST(AccountConfigApply, NamesMayRepeatAFreedSlotKeepsNothingAndTwentyIsTheLimit) {
    ConfigRig rig;
    rig.Configure({"Alice", "Bob"}, "Alice");
    rig.config.Form_Load();
    rig.form.SelectedAccount = "Bob";
    rig.config.cmdDelete_Click();
    ASSERT_EQ(rig.state.AccountOf(2).Server, "pop.Bob") << "a freed slot keeps its details";
    rig.form.NewAccountName = "Alice";
    rig.config.cmdApply_Click();
    EXPECT_EQ(rig.state.AccountOf(2).Name, "Alice");
    EXPECT_EQ(rig.state.AccountOf(2).Server, "");
    EXPECT_EQ(rig.state.AccountOf(2).Password, "");
    EXPECT_EQ(rig.form.AccountNames, (Strings{"Alice", "Alice"}));
    EXPECT_EQ(rig.Captions(), (Strings{"Alice", "Alice"}));

    // Slots 3 up to MaxAccounts are filled, giving 20 tabs. The next Apply is refused with
    // AllSlotsInUse and leaves the name in its box.
    for (int k = 3; k <= MaxAccounts; ++k) {
        rig.form.NewAccountName = "A" + std::to_string(k);
        rig.config.cmdApply_Click();
    }
    EXPECT_EQ(rig.window.Tabs.size(), 20u);
    rig.form.NewAccountName = "One too many";
    rig.boxes.Expect(BoxAnswer::Ok);
    rig.config.cmdApply_Click();
    ASSERT_EQ(rig.boxes.Shown.size(), 1u);
    EXPECT_EQ(rig.boxes.Shown[0].Text, ConfigText::AllSlotsInUse);
    EXPECT_EQ(rig.window.Tabs.size(), 20u);
    EXPECT_EQ(rig.form.NewAccountName, "One too many");
}

// Deleting slot 2 moves Carol down to slot 2 together with her own port, date option and password.
// Alice keeps RetrieveSizes 0, and the file no longer contains "Bob" anywhere.
TEST(AccountConfigDelete, AnAccountInTheMiddleRenumbersTheOthersWithTheirOwnOptions) {
    ConfigRig rig;
    rig.Configure({"Alice", "Bob", "Carol"}, "Bob");
    rig.state.AccountOf(3).ShowDate = true;
    rig.state.AccountOf(3).Port = 995;
    rig.state.AccountOf(1).RetrieveSizes = 0;
    // Alice has a stored message so the test can show that a deletion also empties the list and
    // grid of the account on show.
    rig.Store(1, {Mail("old")});
    rig.config.Form_Load();
    rig.form.SelectedAccount = "Bob";
    rig.config.cmdDelete_Click();

    const std::string file = ReadBytes(rig.ini.Path);
    EXPECT_EQ(file.find("Bob"), std::string::npos);
    // Within a section, the account name is written first, followed by the server.
    EXPECT_NE(file.find("[Account 2]\r\nAccount=Carol\r\nServer=pop.Carol\r\n"), std::string::npos);
    EXPECT_EQ(rig.state.AccountOf(1).Name, "Alice");
    EXPECT_EQ(rig.state.AccountOf(2).Name, "Carol");
    EXPECT_FALSE(rig.state.AccountOf(3).InUse());
    EXPECT_TRUE(rig.state.AccountOf(2).ShowDate);
    EXPECT_EQ(rig.state.AccountOf(2).Port, 995);
    EXPECT_EQ(rig.state.AccountOf(1).RetrieveSizes, 0);
    EXPECT_EQ(rig.state.AccountOf(2).Password, "pw-Carol");

    EXPECT_EQ(rig.Captions(), (Strings{"Alice", "Carol"}));
    EXPECT_EQ(rig.window.Tabs[1].Key, "T2");
    EXPECT_EQ(rig.tabs.TabCount(), 2);
    EXPECT_EQ(rig.MenuItems(), (Strings{"&1  Alice", "&2  Carol"}));
    // After the deletion account 1 is on show and becomes the active account; Connect is enabled
    // for it again.
    EXPECT_EQ(rig.state.DisplayedAccount, 1);
    EXPECT_EQ(rig.state.ListOf(1).MessageCount, 0);
    EXPECT_EQ(rig.grid.MessageRows(), 0);
    EXPECT_TRUE(rig.state.Options.AccountsExist);
    EXPECT_EQ(rig.state.Options.ActiveAccount, 1);
    EXPECT_EQ(rig.state.Options.ActiveAccountName, "Alice");
    EXPECT_EQ(rig.toolbar.State(0), "E") << "Connect offered again for the account on show";
    EXPECT_EQ(rig.menus.State(MenuItem::Connect), "E");

    EXPECT_EQ(rig.form.AccountNames, (Strings{"Alice", "Carol"}));
    EXPECT_EQ(rig.form.SelectedAccount, "Alice");
    EXPECT_EQ(rig.BoxTexts(), (Strings{"pop.Alice", "110", "Alice", "pw-Alice", "pw-Alice"}));
    for (const DetailBoxState& box : rig.form.Boxes)
        EXPECT_TRUE(box.Enabled && !box.Grey && box.LabelEnabled);
    // Focus and the default button both land on OK after the deletion.
    EXPECT_EQ(rig.form.Focus, ConfigControl::cmdOK);
    EXPECT_EQ(rig.form.DefaultButton, ConfigControl::cmdOK);
}

// Deleting the last account brings back the "No Account" tab with key T1. Connect is disabled (D)
// on the toolbar and in the menu, the Account menu is switched off, and the name disappears from
// the file.
TEST(AccountConfigDelete, TheOnlyAccountLeavesNoAccountAndEverythingOff) {
    ConfigRig rig;
    rig.Configure({"Alice"}, "Alice");
    rig.config.Form_Load();
    rig.form.SelectedAccount = "Alice";
    rig.config.cmdDelete_Click();

    EXPECT_EQ(rig.Captions(), (Strings{"No Account"}));
    EXPECT_EQ(rig.window.Tabs[0].Key, "T1");
    EXPECT_FALSE(rig.state.Options.AccountsExist);
    EXPECT_EQ(rig.state.Options.ActiveAccount, 0);
    EXPECT_EQ(rig.toolbar.State(0), "D");
    EXPECT_EQ(rig.menus.State(MenuItem::Connect), "D");
    ASSERT_FALSE(rig.window.AccountMenuEnabled.empty());
    // Only the last enabling call on the Account menu counts, and it must switch the menu off.
    EXPECT_FALSE(rig.window.AccountMenuEnabled.back());
    EXPECT_TRUE(rig.MenuItems().empty());
    EXPECT_TRUE(rig.form.AccountNames.empty());
    EXPECT_EQ(rig.form.SelectedAccount, "");
    EXPECT_FALSE(rig.form.DetailsEnabled);
    // Switched off as at the first start: empty, disabled and light grey.
    for (const DetailBoxState& box : rig.form.Boxes)
        EXPECT_TRUE(box.Text.empty() && !box.Enabled && box.Grey && !box.LabelEnabled);
    EXPECT_EQ(ReadBytes(rig.ini.Path).find("Alice"), std::string::npos);

    // With no account left, OK refuses again and only Cancel closes the form.
    rig.boxes.Expect(BoxAnswer::Ok);
    rig.config.cmdOK_Click();
    ASSERT_EQ(rig.boxes.Shown.size(), 1u);
    EXPECT_EQ(rig.boxes.Shown[0].Text, ConfigText::ApplyOrCancel);
    rig.config.cmdCancel_Click();
    EXPECT_TRUE(rig.form.Closed);
}

// With no account chosen, Delete shows NoSelection, focuses the name box and keeps Alice. A name
// that is not in the table is treated as a corrupt file: a critical box, then the program ends.
TEST(AccountConfigDelete, NothingChosenIsRefusedAndANameOutsideTheTableIsCorrupt) {
    ConfigRig rig;
    rig.Configure({"Alice"}, "Alice");
    rig.config.Form_Load();
    rig.form.SelectedAccount.clear();
    rig.boxes.Expect(BoxAnswer::Ok);
    rig.config.cmdDelete_Click();
    ASSERT_EQ(rig.boxes.Shown.size(), 1u);
    EXPECT_EQ(rig.boxes.Shown[0].Text, ConfigText::NoSelection);
    EXPECT_EQ(rig.form.Focus, ConfigControl::txtAccountName);
    EXPECT_TRUE(rig.state.AccountOf(1).InUse());

    rig.form.SelectedAccount = "Nobody";
    rig.boxes.Expect(BoxAnswer::Ok);
    // This second box is the second one shown on the same rig, which is why the count is 2.
    EXPECT_THROW(rig.config.cmdDelete_Click(), EndedNow);
    ASSERT_EQ(rig.boxes.Shown.size(), 2u);
    EXPECT_EQ(rig.boxes.Shown[1].Text, ConfigText::CorruptOnDelete);
    EXPECT_EQ(rig.boxes.Shown[1].Icon, BoxIcon::Critical);
}

// The opener: refused while connected or connecting; otherwise the dialog, the file and the layout.
class OpenerShell : public FirstRunWindows, public WindowLayout {
public:
    Strings Effects;
    bool ShowWelcome() override {
        ADD_FAILURE() << "no welcome from the account configuration";
        return false;
    }
    void ShowAccountConfiguration() override { Effects.push_back("dialog"); }
    void SetUpLayout(bool hold) override { Effects.push_back(hold ? "layout held" : "layout"); }
    void SetGridColumns() override { Effects.push_back("grid columns"); }
};

// The loop runs twice, once connected and once while an exchange is under way. Both are refused
// with a plain box with no icon, and no dialog, layout or ini file follows.
TEST(AccountConfigOpen, RefusedWhileAConnectionIsOpenOrBeingMade) {
    for (const bool connected : {true, false}) {
        ConfigRig rig;
        OpenerShell shell;
        rig.Configure({"Alice"}, "Alice");
        if (connected)
            rig.steps.Connect();
        else
            rig.steps.BeginExchange(); // the Connect command waits for the server
        rig.boxes.Expect(BoxAnswer::Ok);
        mnuConfigure_Click(rig.state, rig.services, rig.toolbar, shell, shell, rig.ini);
        ASSERT_EQ(rig.boxes.Shown.size(), 1u);
        EXPECT_EQ(rig.boxes.Shown[0].Text, "Disconnect before configuring accounts");
        EXPECT_EQ(rig.boxes.Shown[0].Icon, BoxIcon::None);
        EXPECT_TRUE(shell.Effects.empty());
        EXPECT_FALSE(std::filesystem::exists(rig.ini.Path));
    }
    ConfigRig rig;
    OpenerShell shell;
    rig.Configure({"Alice"}, "Alice");
    mnuConfigure_Click(rig.state, rig.services, rig.toolbar, shell, shell, rig.ini);
    // Once allowed, the opener shows the dialog, lays out the window without holding it, and
    // writes the file. It does not reset the grid columns.
    EXPECT_EQ(shell.Effects, (Strings{"dialog", "layout"}));
    EXPECT_NE(ReadBytes(rig.ini.Path).find("Account=Alice"), std::string::npos);
}

// Changing the security setting swaps the standard ports: 110 becomes 995 for TLS, and 995 becomes
// 110 for None or STLS. A port that is neither standard nor valid is left as it is. OK stores the
// setting together with the shown port.
TEST(AccountConfigSecurity, ThePortFollowsTheChoiceAndOkStoresIt) {
    ConfigRig rig;
    rig.Configure({"Alice", "Bob"}, "Bob");
    rig.state.AccountOf(2).Security = AccountSecurity::Stls;
    rig.config.Form_Load();
    EXPECT_EQ(rig.form.Security, AccountSecurity::Stls);

    const struct {
        const char* Port;
        int Security;
        const char* Shown;
    } cases[] = {
        {"110", AccountSecurity::Tls, "995"},   {"995", AccountSecurity::None, "110"},
        {"995", AccountSecurity::Stls, "110"},  {"110", AccountSecurity::Stls, "110"},
        {"1995", AccountSecurity::Tls, "1995"}, // chosen on purpose: kept
        {"", AccountSecurity::Tls, ""},         // not a port yet: left for OK's check
    };
    // Each case sets both the port and the setting again, so the rows do not depend on one
    // another.
    for (const auto& c : cases) {
        rig.form.Box(DetailBox::Port).Text = c.Port;
        rig.form.Security = c.Security;
        rig.config.comboSecurity_Click();
        EXPECT_EQ(rig.form.Box(DetailBox::Port).Text, c.Shown) << c.Port << " " << c.Security;
    }

    rig.FillDetails("pop.example", "110", "bob", "", "");
    rig.form.Security = AccountSecurity::Tls;
    // Switching the 110 typed just above to TLS shows 995, and OK stores that value.
    rig.config.comboSecurity_Click();
    rig.config.cmdOK_Click();
    EXPECT_EQ(rig.state.AccountOf(2).Security, AccountSecurity::Tls);
    EXPECT_EQ(rig.state.AccountOf(2).Port, 995);
}

// Slot 2 is free but still carries TLS and a fingerprint. A new account put there starts with no
// security and no fingerprint, and the form shows None.
TEST(AccountConfigSecurity, ANewAccountInAFreedSlotStartsInClearTextWithNoTrustedCertificate) {
    ConfigRig rig;
    rig.Configure({"Alice"}, "Alice");
    rig.state.AccountOf(2).Security = AccountSecurity::Tls;
    rig.state.AccountOf(2).Fingerprint = std::string(64, 'a');
    rig.config.Form_Load();
    rig.form.NewAccountName = "Carol";
    rig.config.cmdApply_Click();
    ASSERT_EQ(rig.state.Options.ActiveAccount, 2);
    EXPECT_EQ(rig.state.AccountOf(2).Security, AccountSecurity::None);
    EXPECT_EQ(rig.state.AccountOf(2).Fingerprint, "");
    EXPECT_EQ(rig.form.Security, AccountSecurity::None);
}

} // namespace
} // namespace pelnor::test
