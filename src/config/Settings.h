#pragma once
// Settings records held for the whole run and stored in pelnor.ini.
// A "tick" is a check box state held as 0 or 1 and tested for 1; a "flag" is a
// Boolean written to the file as "True" or "False". The two stay distinct.

#include "platform/SecretStore.h"

#include <array>
#include <string>

namespace pelnor {

constexpr int MaxAccounts = 20;
constexpr int DefaultPop3Port = 110;
constexpr int DefaultReplyTimeout = 60; // seconds
constexpr int StoredColumnWidths = 16;
constexpr int DefaultColumnWidth = 1500; // twips

namespace AccountLogIn {
constexpr int Password = 0; // USER and PASS
constexpr int OAuth2 = 1;   // AUTH with an OAuth2 access token (OAUTHBEARER or XOAUTH2)
} // namespace AccountLogIn

// Where an OAuth2 account's access token comes from: a token command, or else the
// built-in sign-in through the browser with a provider of OAuthProviders or "Other".
struct OAuthSettings {
    std::string TokenCommand{}; // "TabServerTokenCommand=": its first output line is the token
    std::string Provider{};     // "TabServerOAuthProvider=": a known provider's name, or "Other"
    // "Other" only: the provider's endpoints and the scope asked for.
    std::string AuthorizeUrl{}; // "TabServerOAuthAuthorizeUrl="
    std::string TokenUrl{};     // "TabServerOAuthTokenUrl="
    std::string Scope{};        // "TabServerOAuthScope="
    // The program's registration with the provider ("" : the build's default, if any).
    std::string ClientId{};     // "TabServerOAuthClientId="
    std::string ClientSecret{}; // "TabServerOAuthClientSecret="
    bool operator==(const OAuthSettings&) const = default;
};

// Where an account's password is in the desktop's keyring while the program
// runs: set once it was read from there or written there. Not stored.
struct KeyringEntry {
    bool Present = false;
    SecretKey Key;
    std::string Secret;
};

struct AccountSettings {
    std::string Name; // "" marks a free slot
    std::string Server;
    std::string Login;
    // The bytes sent with PASS: a typed password's UTF-8, or what an older file stored.
    std::string Password;
    // The password is kept in the desktop's keyring, not in the file: stored as
    // "KeyringPassword=True" (with "EPassword=" empty) only when set.
    bool PasswordInKeyring = false;
    KeyringEntry Keyring;
    int Port = DefaultPop3Port; // stored as "TabServerPort=" only when not 110
    // How the connection is secured (AccountSecurity): stored as "TabServerSecurity=" only when not 0.
    int Security = 0;
    // SHA-256 of the one certificate the user chose to trust for this account, 64 hex
    // digits; "" none. Stored as "TabServerFingerprint=" only when not empty.
    std::string Fingerprint;
    // How the account logs in (AccountLogIn): stored as "TabServerLogIn=" only when not a password.
    int LogIn = 0;
    OAuthSettings OAuth; // for LogIn OAuth2; each key stored only when not empty
    int OptionsTab = 0;
    int StartProgram = 0;
    std::string StartProgramName;
    std::string StartProgramDirectory;
    int SendKeys = 0;
    int WaitBeforeKeys = 0;
    int WaitSeconds = 0;
    std::string MailerTitle;
    int KeyAlt = 0;
    int KeyCtrl = 0;
    std::string Keys;
    int RetrieveSizes = 1;
    int RetrieveHeaders = 1;
    int RetrieveEnvelopes = 0;
    bool ShowSize = true;
    bool ShowDate = false;
    bool ShowTime = false;
    bool ShowFrom = true;
    bool ShowEnvFrom = false;
    bool ShowTo = true;
    bool ShowEnvTo = false;
    bool ShowSubject = true;
    std::string SavingDirectory;
    std::string SavingFileName;
    int AutoFileNames = 0;
    int AcceptOnHeaders = 1;
    int AcceptOnEnvelope = 0;
    bool SupportsEnv = false;
    bool SupportsTop0 = true;
    // Commands may be sent ahead of their replies when the server also lists
    // PIPELINING in its CAPA reply; stored as "TabServerPipelining=True" only when set.
    bool SupportsPipelining = false;
    // The column the grid is sorted by ("Subject", "Size" ...; empty for the
    // server's order) and whether reversed: "TabSortColumn=" and
    // "TabSortDescending=", written only when not the server's order.
    std::string SortColumn;
    bool SortDescending = false;
    // Background checks of the running program: whether the account takes part,
    // whether the kill rules are applied to the new messages a check finds, and
    // whether the messages they kill are deleted there and then (only with the
    // rules applied). Each stored only when on.
    bool IncludeInChecks = false;
    bool KillDuringChecks = false;
    bool DeleteKilledDuringChecks = false;
    int ColumnCount = 0;
    std::array<int, StoredColumnWidths> ColumnWidths = [] {
        std::array<int, StoredColumnWidths> widths{};
        widths.fill(DefaultColumnWidth);
        return widths;
    }();

    bool InUse() const { return !Name.empty(); }
};

struct AliasPair {
    std::string From;
    std::string To;
};

struct GlobalOptions {
    std::string FileVersion;
    int MainTop = 0;
    int MainLeft = 0;
    int MainWidth = 9600;
    int MainHeight = 4800;
    int DisplayTop = 0;
    int DisplayLeft = 0;
    int DisplayHeight = 0;
    int DisplayWidth = 0;
    bool FontSelected = false;
    std::string FontName;
    int FontSize = 0;
    int FontBold = 0;
    int FontItalic = 0;
    // 1: the display window shows messages as a person reads them; 0: as received.
    // Stored as "OptReadableView=" only when not 1.
    int ReadableView = 1;
    // 1: passwords are kept in the desktop's keyring when one answers, else in the
    // file. Stored as "OptKeyringPasswords=" only when not 1.
    int KeyringPasswords = 1;
    std::string SaveDirectory;
    std::string SaveFileName;
    int LoggingLevel = 0;
    int LogFileMode = 0;
    int DoubleClickAction = 1;
    int PartMessageLines = 10;
    int PartMessageWithHeaders = 0;
    int AlwaysOnTop = 0;
    int MultiRowTabs = 0;
    int GlobalOptionsTab = 0;
    int AutoResizeColumns = 1;
    int AutoScroll = 1;
    int ShowToolbar = 1;
    // Seconds of silence while a reply is awaited before the session counts as lost; 0 = none.
    int ReplyTimeout = DefaultReplyTimeout;
    // Watching in the background: minutes between checks of the accounts that take
    // part (0 = no checks), and how the program lives in the tray. Each stored only
    // when not at its default.
    int CheckMinutes = 0;
    bool CloseToTray = false;
    bool StartInTray = false;
    bool StartWithDesktop = false;
    std::array<AliasPair, MaxAccounts + 1> Aliases{}; // 1 to 20 used
    std::string ActiveAccountName;
    int ActiveAccount = 0;
    bool AccountsExist = false;
    bool NoTraceMode = false;
    std::array<int, 11> LegacyColumnWidths{};
    int LegacyColumnWidthCount = 0;
};

// Slots 0 to 20; slot 0 never holds an account.
using AccountTable = std::array<AccountSettings, MaxAccounts + 1>;

// The options that the ini reader (before reading) and a new account's tab set
// to their defaults; the other options keep what their position last held.
inline void ResetAccountOptions(AccountSettings& account) {
    const AccountSettings defaults;
    account.RetrieveSizes = defaults.RetrieveSizes;
    account.RetrieveHeaders = defaults.RetrieveHeaders;
    account.RetrieveEnvelopes = defaults.RetrieveEnvelopes;
    account.ShowSize = defaults.ShowSize;
    account.ShowDate = defaults.ShowDate;
    account.ShowTime = defaults.ShowTime;
    account.ShowFrom = defaults.ShowFrom;
    account.ShowEnvFrom = defaults.ShowEnvFrom;
    account.ShowTo = defaults.ShowTo;
    account.ShowEnvTo = defaults.ShowEnvTo;
    account.ShowSubject = defaults.ShowSubject;
    account.AcceptOnHeaders = defaults.AcceptOnHeaders;
    account.AcceptOnEnvelope = defaults.AcceptOnEnvelope;
    account.SupportsEnv = defaults.SupportsEnv;
    account.SupportsTop0 = defaults.SupportsTop0;
    account.IncludeInChecks = defaults.IncludeInChecks;
    account.KillDuringChecks = defaults.KillDuringChecks;
    account.DeleteKilledDuringChecks = defaults.DeleteKilledDuringChecks;
}

} // namespace pelnor
