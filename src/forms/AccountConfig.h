#pragma once
// frmConfig's rules: adding, choosing and deleting accounts, and the checks of
// OK and Cancel. The dialog holds no data of its own: it works on the account
// table and the active account, and on the state of its controls kept here in
// AccountConfigForm, which the window copies in before each event and shows
// after it. Adding and deleting act at once on the table, the tabs and the
// file; the details of the account shown are stored only by OK.

#include "config/IniFile.h"
#include "maillist/AccountTabs.h"
#include "platform/ProgramExit.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/AccountMenus.h"
#include "views/AccountTabStrip.h"
#include "views/ConnectionView.h"
#include "views/FirstRunWindows.h"
#include "views/MenuView.h"
#include "views/WindowLayout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pelnor {

// The detail boxes in their tab order.
enum class DetailBox { Server, Port, Login, Password1, Password2 };
constexpr int DetailBoxCount = 5;
inline constexpr DetailBox AllBoxes[] = {DetailBox::Server, DetailBox::Port, DetailBox::Login,
                                         DetailBox::Password1, DetailBox::Password2};

// Controls that can take the focus or be the default button.
enum class ConfigControl {
    None,
    txtAccountName,
    txtServer,
    txtPort,
    txtLoginName,
    txtPassword1,
    txtPassword2,
    cmdApply,
    cmdOK
};

struct DetailBoxState {
    std::string Text;
    bool Enabled = true;
    bool Grey = false; // painted light grey (192, 192, 192) rather than white
    bool LabelEnabled = true;
};

struct AccountConfigForm {
    std::string NewAccountName;            // txtAccountName
    std::vector<std::string> AccountNames; // comboAccount's list, sorted
    std::string SelectedAccount;           // comboAccount's text
    bool DetailsEnabled = true;            // frameDetails
    int Security = 0;                      // comboSecurity: None, STLS, TLS
    int LogIn = 0;                         // comboLogIn: Password, OAuth2 (AccountLogIn)
    OAuthSettings OAuth;                   // frameOAuth's fields; Provider: comboProvider's text
    std::array<DetailBoxState, DetailBoxCount> Boxes{};
    ConfigControl DefaultButton = ConfigControl::cmdOK;
    ConfigControl Focus = ConfigControl::None; // where the focus goes after the event; None: stays
    bool Closed = false;

    DetailBoxState& Box(DetailBox box) { return Boxes[static_cast<std::size_t>(box)]; }
    const DetailBoxState& Box(DetailBox box) const { return Boxes[static_cast<std::size_t>(box)]; }
};

// The port box's text as a port: digits only, 1 to 65535; nothing otherwise.
std::optional<int> PortOfText(const std::string& text);

// The main window leaves the topmost band while a dialog is open; its next
// activation puts it back.
class TopmostOwner {
public:
    virtual ~TopmostOwner() = default;
    // Unchecks "&Always On Top" and takes the main window out of the topmost band.
    virtual void ReleaseAlwaysOnTop() = 0;
};

struct AccountConfigWindows {
    AccountTabStrip& Strip;
    WindowLayout& Layout;       // grid columns and the controls' places
    AccountMenus& AccountMenu;  // enabled while accounts exist
    ConnectionView& Connection; // grid rows, the Connect button, the Account menu
    MenuView& Menus;            // the Connect item
    AccountTabs& Tabs;
    TopmostOwner& Owner;
};

namespace ConfigText {
inline const std::string NoNewName = "Please enter a new Account Name before clicking on Apply";
inline const std::string AllSlotsInUse = "No more than 20 accounts can be configured";
inline const std::string NoSelection = "Please select an Account Name before clicking on Delete";
inline const std::string SelectOrApply =
    "Please Select an Account or enter a new Account Name and click on Apply";
inline const std::string ApplyOrCancel =
    "Please enter a new Account Name and click on Apply or click on Cancel";
inline const std::string NoServer = "Please enter the name of the POP3 server";
inline const std::string BadPort = "Please enter a port number from 1 to 65535";
inline const std::string NoLogin = "Please enter your Login Name";
inline const std::string NoConfirmation = "Please confirm your POP3 password";
inline const std::string NoPassword =
    "Please enter your POP3 password or delete it from the confirmation box";
inline const std::string Mismatch = "Passwords don't match - please re-enter";
inline const std::string CorruptOnLoad =
    "FCL: The pelnor.ini file is corrupt - Please delete this file and restart Pelnor";
inline const std::string CorruptOnDelete =
    "CD: The pelnor.ini file is corrupt - Please delete this file and restart Pelnor";
inline const std::string Connected = "Disconnect before configuring accounts";
inline const std::string OAuthInClear =
    "OAuth2 sends its token only over a secure connection - please choose STLS or TLS as Security";
inline const std::string OAuthMissing = "Please enter "; // followed by what is missing
} // namespace ConfigText

// The exit code of the program ended by a corrupt pelnor.ini.
constexpr int CorruptIniExitCode = 2;

class AccountConfig {
public:
    AccountConfig(ProgramState& state, Services& services, IniFileContext& ini, AccountConfigWindows windows,
                  ProgramExit& exit);

    AccountConfigForm& Form() { return form_; }

    // AccountConfig.cpp
    void Form_Load();
    void txtAccountName_KeyPress();
    // The user chose Form().SelectedAccount in the combo.
    void comboAccount_Click();
    // The user chose Form().Security: the port follows when it is the other kind's standard one.
    void comboSecurity_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // AccountConfigDelete.cpp
    void cmdDelete_Click();

private:
    void FillAccountNames();
    void ShowAccount(const AccountSettings& account);
    void SwitchOn(DetailBox box, const std::string& text);
    void SwitchOff(DetailBox box, bool empty);
    void ShowPasswords(const AccountSettings& account);
    // False (with its message shown and the focus placed) at the first check that fails.
    bool DetailsPass();
    void Refuse(const std::string& text, ConfigControl focus);
    // Ends the program at once (it returns only from a test's stand-in).
    void EndCorrupt(const std::string& text);
    void RebuildTabs();

    ProgramState& state_;
    Services& services_;
    IniFileContext& ini_;
    AccountConfigWindows windows_;
    ProgramExit& exit_;
    AccountConfigForm form_;
};

// mnuConfigure: refused while a connection is open or being made; otherwise the
// dialog, then pelnor.ini written and the window laid out.
void mnuConfigure_Click(ProgramState& state, Services& services, ConnectionView& connection,
                        FirstRunWindows& dialogs, WindowLayout& layout, IniFileContext& ini);

} // namespace pelnor
