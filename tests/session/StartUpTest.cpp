// Form_Load on a temporary program folder: settings, tabs, logs, kill file,
// command line, cleaning, and the single-copy rule.
#include "session/StartUp.h"
#include "mailkill/SessionMailKill.h"
#include "session/StartUpDoubles.h"
#include "support/SessionSteps.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

// The Connect command and the toolbar, noted in the effects.
struct StartRig : ConnectionCommands, ToolbarButtons {
    // Members are built in declaration order, and later ones take references to earlier ones.
    // Services needs the doubles above it, Ini needs folder, State, Kill, Frame, Fatal and
    // IniTabs, and Start needs Shell, Auto and KillFile. Moving a member above what it uses would
    // hand over a reference to an unbuilt object.
    TempFolder folder;
    Effects effects;
    SequencedLogger Log{effects};
    ScriptedMessageBoxes Boxes;
    RecordingSessionView View;
    RecordingGrid Grid;
    RecordingDisplay Display;
    ManualClock Clock;
    ScriptedEventPump Events;
    ScriptedTransport Socket;
    StrictFatalReporter Fatal;
    Services services{Socket, Events, Clock, Boxes, View, Grid, Display, Log, Fatal};
    std::unique_ptr<ProgramState> Owned = std::make_unique<ProgramState>();
    ProgramState& State = *Owned;
    KillRules Kill;
    DetachedWindowFrame Frame;
    RecordingShell Shell{State, effects};
    ShellIniTabs IniTabs{Shell.Strip};
    IniFileContext Ini{folder.File(IniFileName), State.Accounts, State.Options, Kill, Frame, Fatal, IniTabs};
    FakeSingleInstance Single;
    std::vector<int> ConnectedTabs; // the displayed tab at each Connect command
    AutoConnection Auto{State, services, Shell.Window, Shell.Strip, *this};
    ProgramKillFile KillFile{State, Kill, Fatal};
    // The rig passes itself as the ConnectionCommands and ToolbarButtons, so Connect commands and
    // toolbar button changes land in the same effects list as the window and the logs.
    StartUp Start{State, services, Kill, Ini, Shell.Parts(), {Single, Auto, *this, KillFile}};

    // The folder is set here, after every member is built and before any Load, so start-up looks
    // in the temporary folder.
    StartRig() { State.ProgramFolder = folder.Path().string(); }

    // Records which account is displayed at each Connect, so a test can see which tab a
    // command-line connection ran under.
    void mnuConnect_Click() override {
        ConnectedTabs.push_back(State.DisplayedAccount);
        effects.push_back("connect");
    }
    void mnuDisconnect_Click() override { ADD_FAILURE() << "unexpected Disconnect"; }
    void ChangeToolbarButton(int button, int state) override {
        effects.push_back("button " + std::to_string(button) + " " + std::to_string(state));
    }

    // A pelnor.ini holding these accounts, written by the program's own writer.
    void WriteIni(const std::vector<std::string>& names, const std::string& active) {
        // Account i+1 gets names[i] and a server made from it, for example "Bob" gives
        // pop.Bob.example.
        for (std::size_t i = 0; i < names.size(); ++i) {
            AccountSettings& account = State.AccountOf(static_cast<int>(i) + 1);
            account.Name = names[i];
            account.Server = "pop." + names[i] + ".example";
        }
        State.Options.ActiveAccountName = active;
        // Once the file is written, the names are wiped from memory, so Form_Load must read the
        // accounts back from the file to find them.
        SaveIniFile(Ini);
        for (AccountSettings& account : State.Accounts)
            account.Name.clear();
    }

    StartUp::Outcome Load(const std::string& commandLine = "") {
        // Clearing here drops anything WriteIni or setup put in the list, so only Form_Load's
        // effects are compared.
        effects.clear();
        return Start.Form_Load(commandLine);
    }

    bool Logged(const std::string& text) const {
        const auto texts = Log.SessionTexts(1);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The word size is taken from the pointer size: 8 bytes gives "64 bit", anything else "32 bit".
const std::string StartLine =
    std::string("POP3 Pelnor started ~") + (sizeof(void*) == 8 ? "64 bit" : "32 bit") + " version 1.0";

TEST(StartUp, StartLineNamesTheBuildsWordSize) {
    EXPECT_EQ(StartLineText(), StartLine);
}

TEST(StartUp, OrderOfEffectsWithThreeAccounts) {
    StartRig rig;
    rig.WriteIni({"Alice", "Bob", "Carol"}, "Bob");
    // Per the checks below, the ';' line lands in AcceptSenders and the '!' line in KillSubjects.
    WriteBytes(rig.folder.File("mailkill.txt"), ";friend@example.com\r\n!win money\r\n");
    // Starting an exchange leaves the session busy; the check on Busy below shows that start-up
    // clears it.
    SessionSteps(rig.State, rig.services).BeginExchange(); // a session left busy: start-up clears it

    EXPECT_EQ(rig.Load(), StartUp::Outcome::Running);

    // Tab 1 is first made as "No Account" and renamed Alice when the settings are applied, and
    // only then are tabs 2 and 3 added. Bob's tab is selected quietly, so the strip's change
    // handling never runs; DisplayedAccount still ends at 2, so start-up sets it itself.
    const Effects expected = {
        "manuals --",
        "centre",
        "remove tabs",
        "add tab T1 No Account",
        "one row of tabs",
        "caption POP3 Pelnor",
        "show",
        "button 1 0",
        "button 2 0",
        "button 3 0",
        "button 4 0",
        "keypreview",
        "caption of tab 1 Alice",
        "add tab T2 Bob",
        "add tab T3 Carol",
        "select tab 2 quietly",
        "focus tabs",
        "layout",
        "grid columns",
        "layout held",
        "log1 " + StartLine,
        "kill " + StartLine,
        "timer 1000",
    };
    EXPECT_EQ(rig.effects, expected);

    ASSERT_EQ(rig.Shell.Strip.Tabs.size(), 3u);
    EXPECT_EQ(rig.Shell.Strip.Tabs[0].Key, "T1");
    for (const auto& tab : rig.Shell.Strip.Tabs)
        EXPECT_EQ(tab.Picture, TabPicture::NotConnected);
    ASSERT_EQ(rig.State.Lists.size(), 4u);
    for (int tab = 1; tab <= 3; ++tab) {
        EXPECT_EQ(rig.State.ListOf(tab).MessageCount, 0);
        EXPECT_EQ(rig.State.ListOf(tab).StatusText, " Idle");
    }
    EXPECT_EQ(rig.State.DisplayedAccount, 2);
    EXPECT_EQ(rig.State.Options.ActiveAccount, 2);
    EXPECT_TRUE(rig.State.Options.AccountsExist);
    EXPECT_FALSE(rig.State.Session.Busy);
    EXPECT_TRUE(rig.State.Session.AwaitingStatus);
    EXPECT_EQ(rig.Log.Kill, std::vector<std::string>{StartLine});
    // Each criteria list holds an empty first entry ahead of what the file gave.
    EXPECT_EQ(rig.Kill.AcceptSenders, (CriteriaList{"", "friend@example.com"}));
    EXPECT_EQ(rig.Kill.KillSubjects, (CriteriaList{"", "win money"}));
    EXPECT_EQ(rig.View.MousePointer, Pointer::Default);
    EXPECT_TRUE(rig.ConnectedTabs.empty());
}

// With no pelnor.ini, one is written from the defaults. The welcome is shown and answered
// "Configure Later", so only the single "No Account" tab exists.
TEST(StartUp, MissingIniIsWrittenWithDefaultsAndTheWelcomeShown) {
    StartRig rig;
    rig.Shell.FirstRun.WelcomeAnswer = false; // "Configure Later"
    rig.Load();

    EXPECT_TRUE(fs::exists(rig.Ini.Path));
    const Effects expected = {
        "manuals --",          "centre", "first placement", "account menu off", "welcome",
        "caption POP3 Pelnor", "show"};
    ASSERT_GE(rig.effects.size(), expected.size());
    // Only the first seven effects are compared; those after the window is shown are covered by
    // other tests.
    EXPECT_EQ(Effects(rig.effects.begin(), rig.effects.begin() + 7), expected);
    ASSERT_EQ(rig.Shell.Strip.Tabs.size(), 1u);
    EXPECT_EQ(rig.Shell.Strip.Tabs[0].Key, "T1");
    EXPECT_EQ(rig.Shell.Strip.Tabs[0].Caption, "No Account");
    EXPECT_FALSE(rig.State.Options.AccountsExist);
    EXPECT_EQ(rig.State.DisplayedAccount, 1);
    EXPECT_EQ(rig.State.ListOf(1).StatusText, " Idle");
}

// The dialog creates Alice while Form_Load is running. Layout follows the dialog at once, Alice is
// saved to the file, and Alice takes over tab T1 rather than getting a new tab.
TEST(StartUp, FirstRunConfiguredNowKeepsTheNewAccount) {
    StartRig rig;
    rig.Shell.FirstRun.WelcomeAnswer = true;
    rig.Shell.FirstRun.OnAccountConfiguration = [&] {
        AccountSettings& alice = rig.State.AccountOf(1);
        alice.Name = "Alice";
        alice.Server = "pop.example";
        rig.State.Options.ActiveAccountName = "Alice";
    };
    rig.Load();

    const auto dialog = std::find(rig.effects.begin(), rig.effects.end(), "account dialog");
    ASSERT_NE(dialog, rig.effects.end());
    EXPECT_EQ(*(dialog + 1), "layout");
    EXPECT_NE(ReadBytes(rig.Ini.Path).find("Alice"), std::string::npos);
    ASSERT_EQ(rig.Shell.Strip.Tabs.size(), 1u);
    EXPECT_EQ(rig.Shell.Strip.Tabs[0].Caption, "Alice");
    EXPECT_EQ(rig.Shell.Strip.Tabs[0].Key, "T1");
    EXPECT_TRUE(rig.State.Options.AccountsExist);
}

// "/I" leaves no settings behind: the settings start from the defaults in memory, and
// a pelnor.ini or mailkill.txt already in the folder is neither read, nor deleted, nor
// changed (it once replaced the user's accounts and passwords with a default file).
TEST(StartUp, NoTraceSwitchWorksFromDefaultsAndLeavesTheFolderAsItWas) {
    // Both runs must behave the same in memory; they differ only in whether files already sat in
    // the folder.
    for (const bool filesThere : {true, false}) {
        SCOPED_TRACE(filesThere ? "the user's files are there" : "an empty folder");
        StartRig rig;
        const std::string killText = ";friend@example.com\r\n!win money\r\n";
        std::string iniText;
        if (filesThere) {
            rig.WriteIni({"Alice"}, "Alice");
            iniText = ReadBytes(rig.Ini.Path);
            WriteBytes(rig.folder.File("mailkill.txt"), killText);
        }
        rig.Shell.FirstRun.OnAccountConfiguration = [&] {
            rig.State.AccountOf(1).Name = "Carol";
            rig.State.Options.ActiveAccountName = "Carol";
        };
        rig.Load("/I");

        EXPECT_TRUE(rig.State.Options.NoTraceMode);
        EXPECT_EQ(std::count(rig.effects.begin(), rig.effects.end(), "welcome"), 0);
        EXPECT_EQ(std::count(rig.effects.begin(), rig.effects.end(), "account dialog"), 1);
        // Nothing was read, so the window is placed as at a first run and the lists are empty.
        EXPECT_EQ(std::count(rig.effects.begin(), rig.effects.end(), "first placement"), 1);
        // Lists equal to a default KillRules show that mailkill.txt was not read.
        EXPECT_EQ(rig.Kill.AcceptSenders, KillRules{}.AcceptSenders);
        EXPECT_EQ(rig.Kill.KillSubjects, KillRules{}.KillSubjects);
        // The account made in the dialog is read back from memory onto its tab.
        ASSERT_EQ(rig.Shell.Strip.Tabs.size(), 1u);
        EXPECT_EQ(rig.Shell.Strip.Tabs[0].Caption, "Carol");
        EXPECT_TRUE(rig.Logged("Pelnor started with command line arguments: /I"));

        // Each file exists afterwards exactly when it existed before: none was written, and none
        // was removed.
        EXPECT_EQ(fs::exists(rig.Ini.Path), filesThere);
        EXPECT_EQ(fs::exists(rig.folder.File("mailkill.txt")), filesThere);
        if (filesThere) {
            EXPECT_EQ(ReadBytes(rig.Ini.Path), iniText);
            EXPECT_EQ(ReadBytes(rig.folder.File("mailkill.txt")), killText);
        }
    }
}

// When another copy runs, start-up only brings it forward. No effect is noted, no settings file is
// written, pelx.tmp is kept, and /CAlice connects nothing.
TEST(StartUp, AnotherCopyRunningIsBroughtToTheFront) {
    StartRig rig;
    rig.Single.OtherCopy = true;
    WriteBytes(rig.folder.File("pelx.tmp"), "x");

    EXPECT_EQ(rig.Load("/CAlice"), StartUp::Outcome::OtherCopyRunning);

    EXPECT_EQ(rig.Single.FrontRequests, 1);
    EXPECT_TRUE(rig.effects.empty());
    EXPECT_FALSE(fs::exists(rig.Ini.Path));
    EXPECT_TRUE(fs::exists(rig.folder.File("pelx.tmp"))); // the other copy's file
    EXPECT_TRUE(rig.ConnectedTabs.empty());
}

// Removed names are "Copy of " plus name(n) with the three known files, and the exact pelx.tmp.
// The case must match ("copy of", "LOG.TXT"), the number must be there ("Copy of notes.doc"), and
// nothing may follow the extension (".bak", ".gz"). A directory with a matching-looking name is
// left alone.
TEST(StartUp, CleansOnlyViewCopiesAndTheTemporaryFile) {
    StartRig rig;
    rig.WriteIni({"Alice"}, "Alice");
    const std::vector<std::string> removed = {"Copy of log(1).txt", "Copy of pelnor(2).ini", "pelx.tmp",
                                              "Copy of mailkill(12).txt"};
    const std::vector<std::string> kept = {"Copy of notes.doc", "copy of log(1).txt",   "keep.txt", "LOG.TXT",
                                           "pelx.tmp.bak",      "Copy of log(1).txt.gz"};
    for (const auto& name : removed)
        WriteBytes(rig.folder.File(name), "x");
    for (const auto& name : kept)
        WriteBytes(rig.folder.File(name), "x");
    fs::create_directory(rig.folder.File("Copy of folder.txt"));

    rig.Load();

    for (const auto& name : removed)
        EXPECT_FALSE(fs::exists(rig.folder.File(name))) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(rig.folder.File(name))) << name;
    EXPECT_TRUE(fs::is_directory(rig.folder.File("Copy of folder.txt")));
    EXPECT_TRUE(fs::exists(rig.Ini.Path));
}

// Manuals are looked for only in the data folder: the manual.doc in the program folder is ignored,
// and "Manual.pdf" does not count, so the name's case matters. The manuals are noted as the first
// effect and stored in WordManual and PdfManual.
TEST(StartUp, TheManualsInTheDataFolderAreNotedOnceForTheHelpMenu) {
    struct Case {
        std::vector<std::string> Files;
        std::string Effect;
    };
    const Case cases[] = {
        {{"manual.pdf"}, "manuals -pdf"},
        {{"manual.doc", "manual.pdf"}, "manuals docpdf"},
        {{"manual.doc", "Manual.pdf"}, "manuals doc-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Effect);
        StartRig rig;
        TempFolder data;
        rig.State.DataFolder = data.Path().string();
        for (const auto& name : c.Files)
            WriteBytes(data.File(name), "manual");
        WriteBytes(rig.folder.File("manual.doc"), "not in the data folder");
        rig.WriteIni({"Alice"}, "Alice");
        ASSERT_EQ(rig.Load(), StartUp::Outcome::Running);
        EXPECT_EQ(c.Effect, rig.effects.at(0));
        EXPECT_EQ(c.Effect.find("doc") != std::string::npos, rig.State.WordManual);
        EXPECT_EQ(c.Effect.find("pdf") != std::string::npos, rig.State.PdfManual);
    }
}

// The window is minimised before the timer starts. It is restored only after the command line is
// logged, and then Bob's tab is chosen with its change handling, so Connect runs with account 2
// displayed, straight after its log line.
TEST(StartUp, CommandLineAtTheEndOfStartUp) {
    StartRig rig;
    rig.WriteIni({"Alice", "Bob"}, "Alice");
    rig.Load("/W1/CBob/Z");

    // Minimised by /W1, restored before Bob's tab is chosen and connected.
    const auto at = [&](const std::string& effect) {
        return std::find(rig.effects.begin(), rig.effects.end(), effect) - rig.effects.begin();
    };
    EXPECT_LT(at("state 1"), at("timer 1000"));
    EXPECT_LT(at("timer 1000"), at("log1 Pelnor started with command line arguments: /W1/CBob/Z"));
    EXPECT_LT(at("log1 Pelnor started with command line arguments: /W1/CBob/Z"), at("state 0"));
    EXPECT_LT(at("state 0"), at("select tab 2 with change"));
    EXPECT_EQ(at("log1 Connecting to Account 'Bob' by command line request") + 1, at("connect"));
    EXPECT_EQ(rig.ConnectedTabs, std::vector<int>{2});
    EXPECT_EQ(rig.Shell.Window.State, WindowState::Normal);

    const Pop3Session& s = rig.State.Session;
    EXPECT_TRUE(s.AutoMode);
    EXPECT_EQ(s.AutoList, std::vector<int>{2});
    EXPECT_EQ(s.AutoCount, 1);
    EXPECT_EQ(s.AutoPosition, 1);
    EXPECT_EQ(s.ExitMode, 2);
    EXPECT_EQ(rig.State.Options.ActiveAccount, 2);
    EXPECT_EQ(rig.State.Options.ActiveAccountName, "Bob");
}

// A file with bare CR line ends still yields both accounts and the active one, and it is not
// rewritten: its bytes are unchanged.
TEST(StartUp, AnIniWithLoneCrLineEndsKeepsItsAccountsAndIsNotRewritten) {
    StartRig rig;
    const std::string edited =
        "[Active Account]\rAcAccount=Bob\r\r[Account 1]\rAccount=Alice\r"
        "Server=pop.alice.example\r\r[Account 2]\rAccount=Bob\rServer=pop.bob.example\r";
    WriteBytes(rig.Ini.Path, edited);
    rig.Load();

    EXPECT_EQ(std::count(rig.effects.begin(), rig.effects.end(), "welcome"), 0);
    ASSERT_EQ(rig.Shell.Strip.Tabs.size(), 2u);
    EXPECT_EQ(rig.Shell.Strip.Tabs[1].Caption, "Bob");
    EXPECT_EQ(rig.State.AccountOf(2).Server, "pop.bob.example");
    EXPECT_EQ(rig.State.DisplayedAccount, 2);
    EXPECT_EQ(ReadBytes(rig.Ini.Path), edited);
}

// The account with a blank Account= line is dropped, so Bob becomes account 1 and connects on tab
// 1. Saving writes only Bob, with his own TabKeys, and nothing of the blank account.
TEST(StartUp, AnAccountBehindABlankAccountLineConnectsAndSavesAsItself) {
    StartRig rig;
    WriteBytes(rig.Ini.Path, "AcAccount=Bob\r\n\r\nAccount=\r\nServer=pop.blank.example\r\nTabKeys=blank\r\n"
                             "\r\nAccount=Bob\r\nServer=pop.bob.example\r\nTabKeys=bob\r\n");
    rig.Load("/CBob/Z");

    ASSERT_EQ(rig.Shell.Strip.Tabs.size(), 1u);
    EXPECT_EQ(rig.Shell.Strip.Tabs[0].Caption, "Bob");
    ASSERT_EQ(rig.ConnectedTabs, std::vector<int>{1});
    EXPECT_EQ(rig.State.AccountOf(1).Server, "pop.bob.example");
    EXPECT_EQ(rig.State.Session.AutoList, std::vector<int>{1});

    // As the shutdown writes it: Bob's own option lines, found through his tab.
    SaveIniFile(rig.Ini);
    const std::string saved = ReadBytes(rig.Ini.Path);
    EXPECT_NE(saved.find("[Account 1]\r\nAccount=Bob\r\nServer=pop.bob.example\r\nLogin=\r\nEPassword=\r\n"
                         "AcOptTabSelected=0\r\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("TabKeys=bob\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("blank"), std::string::npos);
    EXPECT_EQ(saved.find("[Account 2]"), std::string::npos);
}

TEST(StartUp, CommandLineVariants) {
    struct Case {
        const char* Line;
        std::vector<int> ConnectedTabs;
        bool AutoMode;
        WindowState Window;
        bool ViewMenu;
    };
    const Case cases[] = {
        {"", {}, false, WindowState::Normal, false},
        {"/W1", {}, false, WindowState::Minimised, false},
        {"/W2/cbob", {}, false, WindowState::Maximised, false}, // account names keep their case
        {"/OV/D", {}, false, WindowState::Normal, true},
        {"/k/Ox V", {}, false, WindowState::Normal, true},
        {"/CAlice/CBob/S", {1}, true, WindowState::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        StartRig rig;
        rig.WriteIni({"Alice", "Bob"}, "Bob");
        if (std::string(c.Line) == "/W2/cbob")
            rig.Boxes.Expect(BoxAnswer::Ok);
        rig.Load(c.Line);
        EXPECT_EQ(rig.ConnectedTabs, c.ConnectedTabs);
        EXPECT_EQ(rig.State.Session.AutoMode, c.AutoMode);
        EXPECT_EQ(rig.Shell.Window.State, c.Window);
        EXPECT_EQ(std::count(rig.effects.begin(), rig.effects.end(), "view menu") > 0, c.ViewMenu);
        // Nothing about the command line is logged when there is none.
        if (std::string(c.Line).empty()) {
            // With no command line, the start line is the only text logged at levels up to 4.
            EXPECT_EQ(rig.Log.SessionTexts(4), std::vector<std::string>{StartLine});
        }
    }
}

// One invalid name cancels the whole automatic list, valid Bob included. It is logged, reported in
// one box, and leaves AutoCount at 0.
TEST(StartUp, InvalidAccountNameIsLoggedAndReportedAndConnectsNothing) {
    StartRig rig;
    rig.WriteIni({"Alice", "Bob"}, "Alice");
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Load("/CBob/CNobody/Z");

    EXPECT_EQ(rig.Log.SessionTexts(1), (std::vector<std::string>{
                                           StartLine,
                                           "Pelnor started with command line arguments: /CBob/CNobody/Z",
                                           "Automatic connection cancelled: Account name 'Nobody' is invalid",
                                       }));
    ASSERT_EQ(rig.Boxes.Shown.size(), 1u);
    EXPECT_EQ(rig.Boxes.Shown[0].Text,
              "Pelnor started with invalid command line arguments - see the 'log.txt' file for details");
    EXPECT_EQ(rig.Boxes.Shown[0].Icon, BoxIcon::Exclamation);
    EXPECT_EQ(rig.Boxes.Shown[0].Title, "Pelnor");
    EXPECT_TRUE(rig.ConnectedTabs.empty());
    EXPECT_FALSE(rig.State.Session.AutoMode);
    EXPECT_EQ(rig.State.Session.AutoCount, 0);
}

TEST(StartUp, FailuresEndTheProgramThroughTheFatalReport) {
    {
        StartRig rig; // a failure of start-up's own
        rig.Shell.FirstRun.WelcomeAnswer = true;
        rig.Shell.FirstRun.OnAccountConfiguration = [] {
            throw RuntimeError(ErrorNumber::InternalError, "dialog failed");
        };
        // Marks the fatal report as expected for this rig; the failure then surfaces as
        // ProgramEnded.
        rig.Fatal.Expected = true;
        try {
            rig.Load();
            ADD_FAILURE() << "start-up went on";
        } catch (const ProgramEnded& ended) {
            EXPECT_EQ(ended.Module, "frmMain");
            EXPECT_EQ(ended.Procedure, "Form_Load");
        }
    }
    {
        // The ini is read before the start line is logged, so a reader failure leaves the session
        // log empty.
        StartRig rig; // a corrupt pelnor.ini is reported by its reader and left as it was
        const std::string corrupt = "[Main window attributes]\r\nFtop=abc\r\n";
        WriteBytes(rig.Ini.Path, corrupt);
        rig.Fatal.Expected = true;
        EXPECT_THROW(rig.Load(), ProgramEnded);
        EXPECT_EQ(ReadBytes(rig.Ini.Path), corrupt);
        EXPECT_TRUE(rig.Log.Session.empty());
    }
}

} // namespace
} // namespace pelnor::test
