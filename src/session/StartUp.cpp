/*
 * Runs the main window's start-up once, in an order later steps rely on: clear the records, stop
 * if another copy runs, read or create the settings, build one tab and list per named account, log
 * the start line, then read the kill file and the command line and clean the program folder.
 * ShowAccountsOnTabs needs the names the settings loaded, and SelectActiveTab needs the lists it
 * built. The whole body is handed to Trapped with the fatal error reporter and the window and
 * method names.
 */
#include "session/StartUp.h"

#include "session/Pop3Dialogue.h"
#include "session/SessionDiagnostics.h"

#include <algorithm>
#include <filesystem>

namespace pelnor {

std::string StartLineText() {
    // Gives "POP3 Pelnor started ~64 bit version " followed by the version constant on a 64-bit
    // build.
    return "POP3 Pelnor started ~" + PlatformText() + " version " + PELNOR_VERSION_TEXT;
}

StartUp::StartUp(ProgramState& state, Services& services, KillRules& kill, IniFileContext& ini,
                 StartUpWindows windows, StartUpCollaborators collaborators)
    : state_(state), services_(services), kill_(kill), ini_(ini), windows_(windows),
      single_(collaborators.Single), autoConnection_(collaborators.Auto), toolbar_(collaborators.Toolbar),
      killFile_(collaborators.KillFile) {}

StartUp::Outcome StartUp::Form_Load(const std::string& commandLine) {
    return Trapped(services_.Fatal, "frmMain", "Form_Load", [&] {
        // Stored first, so CommandLineText holds it even when start-up returns early for another
        // running copy.
        commandLine_ = commandLine;
        ClearSessionAndDefaults();

        if (single_.AnotherCopyRunning()) {
            single_.BringOtherCopyToFront();
            return Outcome::OtherCopyRunning;
        }

        state_.WordManual = PresentInDataFolder("manual.doc");
        state_.PdfManual = PresentInDataFolder("manual.pdf");
        windows_.Menus.SetManualEntries(state_.WordManual, state_.PdfManual);
        // AccountOf uses at(), so Accounts needs more than MaxAccounts entries or this throws; a
        // slot whose name the settings leave empty later gets no tab.
        for (int slot = 1; slot <= MaxAccounts; ++slot)
            state_.AccountOf(slot).Name.clear();
        windows_.Window.CentreOnScreen();
        helpFile_ = state_.PathInDataFolder(HelpFileName);

        // The switches are read before the settings because the no-trace switch decides whether
        // pelnor.ini is touched at all.
        const WholeLineSwitches switches = ReadWholeLineSwitches(commandLine);
        ReadSettings(switches);

        const GlobalOptions& options = state_.Options;
        if (options.ShowToolbar == 0)
            windows_.Menus.HideToolbar();
        SettleActiveAccount(state_.Options, state_.Accounts);
        if (options.AlwaysOnTop == 1)
            windows_.Menus.SetAlwaysOnTop();

        windows_.Strip.RemoveAllTabs();
        // One tab always exists; ShowAccountsOnTabs renames it to the first account instead of
        // adding another.
        windows_.Strip.AddTab("T1", "No Account");
        windows_.Strip.SetMultiRowTabs(options.MultiRowTabs == 1);

        if (switches.ShowViewMenu)
            windows_.Menus.ShowViewMenu();
        if (switches.Window)
            windows_.Window.SetWindowState(*switches.Window);

        SessionView& view = services_.View;
        view.SetMousePointer(Pointer::Hourglass);
        windows_.Window.SetCaption(MainWindowCaption);
        windows_.Window.ShowWindow();
        // Pending window events run here, after the window is shown and before the tabs are
        // filled.
        services_.Events.DoEvents();
        view.SetCommandAndMenuStatus(CommandStatus::Nothing);
        for (int button = 1; button <= 4; ++button)
            toolbar_.ChangeToolbarButton(button, 0);
        windows_.Window.SetKeyPreview(true);

        ShowAccountsOnTabs();
        view.SetCommandAndMenuStatus(CommandStatus::Nothing);
        view.SetMousePointer(Pointer::Hourglass);
        SelectActiveTab();

        Pop3Dialogue::AtStartUp(state_.Session);
        state_.Session.SelectedMessage = 0;

        const std::string startLine = StartLineText();
        services_.Log.SessionLog(1, startLine);
        services_.Log.KillLog(startLine);

        windows_.Window.StartTimer1(1000);
        // No trace: the kill lists start empty, and mailkill.txt stays as it is.
        if (!state_.Options.NoTraceMode)
            killFile_.ReadKillFile();

        // Letter arguments are read only when a command line was given, after the kill file, so an
        // automatic sequence they start runs with the kill rules loaded.
        if (!commandLine.empty())
            ReadCommandLineArguments();

        CleanProgramFolder();
        view.SetMousePointer(Pointer::Default);
        return Outcome::Running;
    });
}

void StartUp::ClearSessionAndDefaults() {
    // Session and Options are replaced whole, but accounts only get their column widths reset;
    // their other fields stay until Form_Load clears the names.
    state_.Session = Pop3Session{};
    state_.Options = GlobalOptions{};
    for (AccountSettings& account : state_.Accounts)
        account.ColumnWidths.fill(DefaultColumnWidth);
    kill_ = KillRules{};
}

void StartUp::ReadSettings(const WholeLineSwitches& switches) {
    // No trace: the settings live in memory from the defaults; a pelnor.ini
    // already there is neither read nor changed, and survives the run.
    if (switches.NoTrace) {
        state_.Options.NoTraceMode = true;
        ini_.InMemory = true;
    }
    // Missing settings means an empty memory text in no-trace mode, or no file on disk otherwise;
    // defaults are saved first so ReadIniFile always has something to read.
    if (ini_.InMemory ? ini_.MemoryText.empty() : !std::filesystem::exists(ini_.Path)) {
        // The file written now holds the first window's placement.
        windows_.Window.PlaceAsFirstRun();
        SaveIniFile(ini_);
    }
    ReadIniFile(ini_);
    // An empty active account name after reading is treated as a first run.
    if (state_.Options.ActiveAccountName.empty())
        FirstRun();
}

void StartUp::FirstRun() {
    windows_.AccountMenu.SetAccountMenuEnabled(false);
    // In no-trace mode the welcome is skipped and account configuration opens at once; otherwise
    // it opens only when ShowWelcome returns true.
    const bool configureNow = state_.Options.NoTraceMode || windows_.FirstRun.ShowWelcome();
    if (configureNow) {
        windows_.FirstRun.ShowAccountConfiguration();
        windows_.Layout.SetUpLayout(false);
    }
    // Saved and read again whether or not the user configured anything, so the records match what
    // is stored.
    SaveIniFile(ini_);
    ReadIniFile(ini_);
    windows_.Window.SetCaption(MainWindowCaption);
    windows_.Window.ShowWindow();
}

// Tab k shows the account in slot k; the first account takes over the "No Account" tab and its key.
void StartUp::ShowAccountsOnTabs() {
    // No account is connected at start-up.
    state_.Session.ConnectionAccount = 0;
    int tabs = 0;
    // Tabs follow the named slots in order: with names only in slots 1 and 3, slot 1 renames tab 1
    // (key "T1") and slot 3 becomes tab 2 with key "T3".
    for (int slot = 1; slot <= MaxAccounts; ++slot) {
        const std::string& name = state_.AccountOf(slot).Name;
        if (name.empty())
            continue;
        if (tabs == 0)
            windows_.Strip.SetTabCaption(1, name);
        else
            windows_.Strip.AddTab("T" + std::to_string(slot), name);
        ++tabs;
    }
    // The "No Account" tab has a list too, so the displayed tab always has one.
    state_.Lists.assign(static_cast<std::size_t>(std::max(tabs, 1) + 1), MailList{});
    state_.Options.AccountsExist = tabs > 0;
}

void StartUp::SelectActiveTab() {
    // An ActiveAccount of 0 or below selects tab 1.
    const int tab = std::max(state_.Options.ActiveAccount, 1);
    state_.DisplayedAccount = tab;
    windows_.Strip.SelectTab(tab, false);
    windows_.Strip.FocusTabs();
    windows_.Layout.SetUpLayout(false);
    windows_.Layout.SetGridColumns();
    const int tabs = windows_.Strip.TabCount();
    // Every tab starts with the not-connected picture; no session is open yet.
    for (int t = 1; t <= tabs; ++t)
        windows_.Strip.SetTabPicture(t, TabPicture::NotConnected);
    windows_.Layout.SetUpLayout(true);
}

} // namespace pelnor
