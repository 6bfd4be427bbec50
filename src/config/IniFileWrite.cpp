/*
 * Builds the text of pelnor.ini and stores it either in memory or in the file. IniFileText first
 * copies the main window's placement into the options, but only while the window is in its normal
 * state. It then writes the global sections, followed by one numbered section per account in use,
 * and appends each account's tab options from the tab that carries its name. Every line ends in CR
 * LF. Many keys are written only when they differ from a default, so the reader's Reset must
 * restore those same defaults. SaveIniFile lets the password keeper settle where each password
 * lives before any text is built.
 */
#include "config/AccountSecurity.h"
#include "config/IniFile.h"
#include "config/Scrambler.h"
#include "config/StoredFile.h"
#include "text/Text8Bit.h"

#ifndef PELNOR_VERSION_TEXT
// This is used only when the build defines no version text, giving "Version=1.0 (32 bit)".
#define PELNOR_VERSION_TEXT "1.0"
#endif

namespace pelnor {

namespace {

constexpr const char* PlatformText = "32 bit"; // kept so files read the same as the original program's

// The writer appends straight to a borrowed string, so that string must outlive it.
class IniWriter {
public:
    explicit IniWriter(std::string& out) : out_(out) {}
    // CR LF is what MemoryLines splits on when the in-memory text is read back.
    void Line(const std::string& text) { out_ += text + "\r\n"; }
    void Line(const std::string& key, const std::string& value) { Line(key + value); }
    void Line(const std::string& key, long long number) { Line(key + std::to_string(number)); }
    // Flags are written as the words "True" or "False", not as numbers.
    void Flag(const std::string& key, bool value) { Line(key + (value ? "True" : "False")); }

private:
    std::string& out_;
};

void WriteGlobalLines(IniWriter& w, const GlobalOptions& o, const KillRules& k, WindowState windowState) {
    w.Line("[Version]");
    w.Line("Version=", std::string(PELNOR_VERSION_TEXT) + " (" + PlatformText + ")");
    w.Line("");
    w.Line("[Main window attributes]");
    w.Line("Ftop=", o.MainTop);
    w.Line("Left=", o.MainLeft);
    w.Line("Width=", o.MainWidth);
    w.Line("Height=", o.MainHeight);
    // The state is written separately because the placement above holds the last normal-state
    // values while the window is minimised or maximised.
    w.Line("WinState=", static_cast<int>(windowState));
    w.Line("");
    w.Line("[Display window attributes]");
    w.Line("MTop=", o.DisplayTop);
    w.Line("MLeft=", o.DisplayLeft);
    w.Line("MHeight=", o.DisplayHeight);
    w.Line("MWidth=", o.DisplayWidth);
    w.Line("");
    w.Line("[Message Font]");
    w.Flag("MFSelected=", o.FontSelected);
    w.Line("MFName=", o.FontName);
    w.Line("MFSize=", o.FontSize);
    w.Line("MFBold=", o.FontBold);
    w.Line("MFItalic=", o.FontItalic);
    w.Line("");
    w.Line("[Save messages]");
    w.Line("MDirectory=", o.SaveDirectory);
    w.Line("MFilename=", o.SaveFileName);
    w.Line("");
    w.Line("[Global Options]");
    w.Line("OptLoggingLevel=", o.LoggingLevel);
    w.Line("OptLogFile=", o.LogFileMode);
    w.Line("OptDoubleClick=", o.DoubleClickAction);
    w.Line("PartMessageLines=", o.PartMessageLines);
    w.Line("OptPartMessageContent=", o.PartMessageWithHeaders);
    w.Line("OptOnTop=", o.AlwaysOnTop);
    // The kill settings live in KillRules but are written in the Global Options section.
    w.Line("OptMailKill=", k.OptMailKill);
    w.Line("OptKillSize=", k.OptKillSize);
    w.Line("OptBytesKill=", k.OptBytesKill);
    w.Line("OptKillSizeExact=", k.OptKillSizeExact);
    w.Line("OptBytesKillExact=", k.OptBytesKillExact);
    w.Line("OptKillUnknown=", k.OptKillUnknown);
    w.Line("MailKillTab=", k.MailKillTab);
    w.Line("OptAccountTabs=", o.MultiRowTabs);
    w.Line("OptGlobalTabSelected=", o.GlobalOptionsTab);
    w.Line("OptAutoResizeColumns=", o.AutoResizeColumns);
    w.Line("OptAutoScroll=", o.AutoScroll);
    w.Line("OptDisplayToolbar=", o.ShowToolbar);
    // Only a limit other than the default is written, like the port.
    if (o.ReplyTimeout != DefaultReplyTimeout)
        w.Line("OptReplyTimeout=", o.ReplyTimeout);
    // The reader's Reset sets ReadableView and KeyringPasswords to 1, so leaving out a value of 1
    // reads back the same.
    if (o.ReadableView != 1)
        w.Line("OptReadableView=", o.ReadableView);
    if (o.KeyringPasswords != 1)
        w.Line("OptKeyringPasswords=", o.KeyringPasswords);
    // Watching in the background: only what differs from the defaults.
    if (o.CheckMinutes != 0)
        w.Line("OptCheckMinutes=", o.CheckMinutes);
    // These three flags are written only when true; when absent, they read back as the defaults.
    if (o.CloseToTray)
        w.Flag("OptCloseToTray=", true);
    if (o.StartInTray)
        w.Flag("OptStartInTray=", true);
    if (o.StartWithDesktop)
        w.Flag("OptStartWithDesktop=", true);
    // Slots 1 to MaxAccounts are scanned, and index 0 is never written. An alias with an empty
    // From is skipped, and From and To are joined with a comma.
    for (int a = 1; a <= MaxAccounts; ++a) {
        const AliasPair& alias = o.Aliases[static_cast<std::size_t>(a)];
        if (!alias.From.empty())
            w.Line("Alias=", alias.From + "," + alias.To);
    }
    w.Line("");
    w.Line("[Active Account]");
    // The active account is stored by name; on reading, the slot whose name matches becomes active
    // again.
    w.Line("AcAccount=", o.ActiveAccountName);
}

} // namespace

// The tab number is used directly as an account index. This works because, after reading, tab k
// shows slot k. An index out of range throws from at(), inside Trapped.
void SaveTabOptions(const IniFileContext& ini, int tab, std::string& out) {
    Trapped(ini.Fatal, "DsSock", "SaveTabOptions", [&] {
        const AccountSettings& a = ini.Accounts.at(static_cast<std::size_t>(tab));
        IniWriter w(out);
        w.Line("AcOptTabSelected=", a.OptionsTab);
        w.Line("TabStartProgram=", a.StartProgram);
        // Free text is trimmed of blanks before writing; the values stay unchanged in memory.
        w.Line("TabStartProgramName=", TrimBlanks(a.StartProgramName));
        w.Line("TabStartProgramDirectory=", TrimBlanks(a.StartProgramDirectory));
        w.Line("TabWait=", a.WaitBeforeKeys);
        w.Line("TabWaitTime=", a.WaitSeconds);
        w.Line("TabEnableMailer=", a.SendKeys);
        w.Line("TabMailerName=", TrimBlanks(a.MailerTitle));
        w.Line("TabKeyALT=", a.KeyAlt);
        w.Line("TabKeyCTRL=", a.KeyCtrl);
        w.Line("TabKeys=", TrimBlanks(a.Keys));
        w.Line("TabSizesRetrieval=", a.RetrieveSizes);
        w.Line("TabHeaderRetrieval=", a.RetrieveHeaders);
        w.Line("TabSMTPEnvelopeRetrieval=", a.RetrieveEnvelopes);
        w.Flag("TabDisplayDateField=", a.ShowDate);
        w.Flag("TabDisplayTimeField=", a.ShowTime);
        w.Flag("TabDisplayToField=", a.ShowTo);
        // Without ENV support, the envelope columns are saved as hidden, whatever the setting
        // says.
        w.Flag("TabDisplayEnvToField=", a.ShowEnvTo && a.SupportsEnv);
        w.Flag("TabDisplayFromField=", a.ShowFrom);
        w.Flag("TabDisplayEnvFromField=", a.ShowEnvFrom && a.SupportsEnv);
        w.Flag("TabDisplaySubjectField=", a.ShowSubject);
        if (!a.SavingDirectory.empty())
            w.Line("TabSavingDirectory=", TrimBlanks(a.SavingDirectory));
        if (!a.SavingFileName.empty())
            w.Line("TabSavingFileName=", TrimBlanks(a.SavingFileName));
        w.Line("TabAutoSaveFileNames=", a.AutoFileNames);
        w.Line("TabApplyAcceptToHeaders=", a.AcceptOnHeaders);
        w.Line("TabApplyAcceptToEnvelope=", a.AcceptOnEnvelope);
        w.Flag("TabServerSupportsENV=", a.SupportsEnv);
        w.Flag("TabServerSupportsTOP0=", a.SupportsTop0);
        // Only a port other than 110 is written, so the file stays as the original program wrote it.
        if (a.Port != DefaultPop3Port)
            w.Line("TabServerPort=", a.Port);
        if (a.SupportsPipelining)
            w.Flag("TabServerPipelining=", true);
        if (a.Security != AccountSecurity::None)
            w.Line("TabServerSecurity=", a.Security);
        if (!a.Fingerprint.empty())
            w.Line("TabServerFingerprint=", a.Fingerprint);
        if (a.LogIn != AccountLogIn::Password)
            w.Line("TabServerLogIn=", a.LogIn);
        // The pairs hold references to the account's strings; they are used only inside this call,
        // while the account still exists.
        const std::pair<const char*, const std::string&> oauthKeys[] = {
            {"TabServerTokenCommand=", a.OAuth.TokenCommand},
            {"TabServerOAuthProvider=", a.OAuth.Provider},
            {"TabServerOAuthAuthorizeUrl=", a.OAuth.AuthorizeUrl},
            {"TabServerOAuthTokenUrl=", a.OAuth.TokenUrl},
            {"TabServerOAuthScope=", a.OAuth.Scope},
            {"TabServerOAuthClientId=", a.OAuth.ClientId},
            {"TabServerOAuthClientSecret=", a.OAuth.ClientSecret},
        };
        // Empty OAuth fields are left out, and the reader's Reset clears OAuth, so they read back
        // as empty.
        for (const auto& [key, value] : oauthKeys)
            if (!value.empty())
                w.Line(key, value);
        // Both sort keys are written only with a column, and the column comes first, because the
        // reader's descending flag depends on a column having already been read.
        if (!a.SortColumn.empty()) {
            w.Line("TabSortColumn=", a.SortColumn);
            w.Flag("TabSortDescending=", a.SortDescending);
        }
        if (a.IncludeInChecks)
            w.Flag("TabCheckInBackground=", true);
        if (a.KillDuringChecks)
            w.Flag("TabCheckKillRules=", true);
        if (a.DeleteKilledDuringChecks)
            w.Flag("TabCheckDeleteKilled=", true);
        // The count is written in full, but the width list is cut at StoredColumnWidths.
        w.Line("ColumnsOnTab=", a.ColumnCount);
        std::string widths;
        for (int c = 0; c < a.ColumnCount && c < StoredColumnWidths; ++c)
            widths += (c > 0 ? "," : "") + std::to_string(a.ColumnWidths[static_cast<std::size_t>(c)]);
        w.Line("TabColWidths=", widths);
    });
}

std::string IniFileText(IniFileContext& ini) {
    GlobalOptions& o = ini.Options;
    // Only the normal state copies the live placement, so minimising or maximising does not
    // overwrite the stored normal size.
    if (ini.Window.State() == WindowState::Normal) {
        o.MainTop = ini.Window.Top();
        o.MainLeft = ini.Window.Left();
        o.MainHeight = ini.Window.Height();
        o.MainWidth = ini.Window.Width();
    }
    std::string out;
    IniWriter w(out);
    WriteGlobalLines(w, o, ini.Kill, ini.Window.State());

    const std::vector<std::string> captions = ini.Tabs.TabCaptions();
    int written = 0;
    // Section numbers count only the slots in use, so gaps close: slots 1 and 3 are written as
    // [Account 1] and [Account 2].
    for (int slot = 1; slot <= MaxAccounts; ++slot) {
        const AccountSettings& a = ini.Accounts[static_cast<std::size_t>(slot)];
        if (!a.InUse())
            continue;
        w.Line("");
        w.Line("[Account " + std::to_string(++written) + "]");
        w.Line("Account=", a.Name);
        w.Line("Server=", a.Server);
        w.Line("Login=", a.Login);
        // A password in the keyring leaves the file's field empty and says where it is.
        w.Line("EPassword=", a.PasswordInKeyring ? "" : ScrambledPasswordText(a.Password, ScramblerKey()));
        if (a.PasswordInKeyring)
            w.Flag("KeyringPassword=", true);
        // The options of the first tab that carries the account's name.
        for (std::size_t t = 0; t < captions.size(); ++t) {
            if (captions[t] == a.Name) {
                // Captions are 0-based while account slots start at 1, hence t + 1.
                SaveTabOptions(ini, static_cast<int>(t) + 1, out);
                break;
            }
        }
    }
    return out;
}

void SaveIniFile(IniFileContext& ini) {
    Trapped(ini.Fatal, "DsSock", "SaveIniFile", [&] {
        // A run that leaves nothing behind stores no password anywhere.
        if (ini.Passwords && !ini.InMemory)
            ini.Passwords->BeforeSave(ini.Accounts, ini.Options);
        // In memory, the text is kept whole and is later split back into lines by MemoryLines.
        if (ini.InMemory)
            ini.MemoryText = IniFileText(ini);
        else
            ReplaceStoredFile(ini.Path, IniFileText(ini));
    });
}

} // namespace pelnor
