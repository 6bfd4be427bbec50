/*
 * Tests SaveIniFile, IniFileText and SaveTabOptions. A file in the layout built by FileHead and
 * AccountLines is read and must be written back byte for byte, and keys the program adds are
 * written only when they differ from their defaults. ReadWork writes such a file for a single
 * account, resets slot 1 and the options, reads it and returns its text; Saved then writes the
 * settings and returns the new bytes, so each round trip compares the two. Further cases cover
 * placement while minimised, permissions, a write that fails, and a file reached through a
 * symbolic link.
 */
#include "config/IniFixture.h"
#include "config/Scrambler.h"

#include <filesystem>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

// The head of every file as the original program wrote it, up to "AcAccount=".
std::string FileHead(const std::string& aliasLines, const std::string& activeAccount) {
    // The fixed values here match those set field by field in
    // AFileWithoutAccountsEndsAfterTheActiveAccount. Alias lines close the global options, and
    // activeAccount follows AcAccount=.
    return "[Version]\r\nVersion=1.0 (32 bit)\r\n\r\n"
           "[Main window "
           "attributes]\r\nFtop=1200\r\nLeft=-45\r\nWidth=9000\r\nHeight=5100\r\nWinState=0\r\n\r\n"
           "[Display window attributes]\r\nMTop=10\r\nMLeft=20\r\nMHeight=3000\r\nMWidth=4000\r\n\r\n"
           "[Message Font]\r\nMFSelected=True\r\nMFName=Lucida "
           "Console\r\nMFSize=9\r\nMFBold=-1\r\nMFItalic=0\r\n\r\n"
           "[Save messages]\r\nMDirectory=C:/Mail/\r\nMFilename=r\xE9sum\xE9.txt\r\n\r\n"
           "[Global "
           "Options]\r\nOptLoggingLevel=3\r\nOptLogFile=1\r\nOptDoubleClick=2\r\nPartMessageLines=15\r\n"
           "OptPartMessageContent=1\r\nOptOnTop=0\r\nOptMailKill=1\r\nOptKillSize=1\r\nOptBytesKill="
           "250000\r\n"
           "OptKillSizeExact=0\r\nOptBytesKillExact=0\r\nOptKillUnknown=0\r\nMailKillTab=1\r\nOptAccountTabs="
           "1\r\n"
           "OptGlobalTabSelected=2\r\nOptAutoResizeColumns=1\r\nOptAutoScroll=1\r\nOptDisplayToolbar=1\r\n" +
           aliasLines + "\r\n[Active Account]\r\nAcAccount=" + activeAccount + "\r\n";
}

// The password is scrambled with ScramblerKey into the EPassword value. extraOptions go between
// TabServerSupportsTOP0 and ColumnsOnTab, where the program's own keys are written.
std::string AccountLines(int number, const std::string& name, const std::string& password,
                         const std::string& extraOptions) {
    return "\r\n[Account " + std::to_string(number) + "]\r\nAccount=" + name +
           "\r\nServer=pop.example.org\r\nLogin=andr\xE9\r\nEPassword=" +
           ScrambledPasswordText(password, ScramblerKey()) +
           "\r\nAcOptTabSelected=1\r\nTabStartProgram=0\r\nTabStartProgramName=\r\nTabStartProgramDirectory="
           "\r\n"
           "TabWait=0\r\nTabWaitTime=0\r\nTabEnableMailer=0\r\nTabMailerName=\r\nTabKeyALT=0\r\nTabKeyCTRL="
           "0\r\n"
           "TabKeys=\r\nTabSizesRetrieval=1\r\nTabHeaderRetrieval=1\r\nTabSMTPEnvelopeRetrieval=0\r\n"
           "TabDisplayDateField=True\r\nTabDisplayTimeField=False\r\nTabDisplayToField=True\r\n"
           "TabDisplayEnvToField=False\r\nTabDisplayFromField=True\r\nTabDisplayEnvFromField=False\r\n"
           "TabDisplaySubjectField=True\r\nTabSavingDirectory=/var/mail\r\nTabAutoSaveFileNames=0\r\n"
           "TabApplyAcceptToHeaders=1\r\nTabApplyAcceptToEnvelope=0\r\nTabServerSupportsENV=False\r\n"
           "TabServerSupportsTOP0=True\r\n" +
           extraOptions + "ColumnsOnTab=3\r\nTabColWidths=500,2400,1500\r\n";
}

class IniWriteTest : public IniFixture {
protected:
    // A file holding account "Work" alone, with these global and account option
    // lines, read into blank settings; the file's text.
    std::string ReadWork(const std::string& globalLines, const std::string& accountLines) {
        const std::string text =
            FileHead(globalLines + "Alias=x,\r\n", "Work") + AccountLines(1, "Work", "", accountLines);
        WriteBytes(ini.Path, text);
        // Only slot 1 and the options are reset. The kill rules and the frame keep whatever
        // earlier reads left in them.
        Slot(1) = AccountSettings{};
        options = GlobalOptions{};
        ReadIniFile(ini);
        return text;
    }
    // The file the settings are saved to.
    std::string Saved() {
        SaveIniFile(ini);
        return ReadBytes(ini.Path);
    }
};

TEST_F(IniWriteTest, AnOriginalStyleFileRoundTripsByteForByte) {
    // The first account has a name with a byte above 0x7F and a password containing '=', so its
    // scrambled EPassword value must survive both the read and the write. The second account adds
    // a non-default port.
    const std::string original = FileHead("Alias=caf\xE9,cafe\r\nAlias=x,\r\n", "Caf\xE9") +
                                 AccountLines(1, "Caf\xE9", "p\xE9ss=w", "") +
                                 AccountLines(2, "Work", "", "TabServerPort=995\r\n");
    WriteBytes(ini.Path, original);
    ReadIniFile(ini);
    EXPECT_EQ(options.ActiveAccount, 1);
    EXPECT_EQ(Slot(1).Password, "p\xE9ss=w");
    EXPECT_EQ(Slot(2).Password, "");
    EXPECT_EQ(Slot(2).Port, 995);
    EXPECT_EQ(options.ReplyTimeout, DefaultReplyTimeout); // no key: the default, not written back

    SaveIniFile(ini);
    // Every byte must match, including the order of the keys and the blank lines between sections.
    EXPECT_EQ(ReadBytes(ini.Path), original);
}

// The project's own account keys follow "TabServerSupportsTOP0=" in a fixed order,
// each written only when it is not its default, and read back as written.
TEST_F(IniWriteTest, SecurityAndTrustedCertificateFollowThePortOnlyWhenSet) {
    const std::string fingerprint(64, 'A');
    const struct {
        const char* Name;
        int Port, Security;
        std::string Fingerprint, Lines;
    } cases[] = {
        {"all defaults", 110, 0, "", ""},
        {"TLS on its port", 995, 2, "", "TabServerPort=995\r\nTabServerSecurity=2\r\n"},
        {"STLS on 110", 110, 1, "", "TabServerSecurity=1\r\n"},
        {"a trusted certificate only", 110, 0, fingerprint, "TabServerFingerprint=" + fingerprint + "\r\n"},
        {"all three", 1995, 2, fingerprint,
         "TabServerPort=1995\r\nTabServerSecurity=2\r\nTabServerFingerprint=" + fingerprint + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The file as read is the expectation: the written lines must come back in the same order
        // with nothing added.
        const std::string original = ReadWork("", c.Lines);
        EXPECT_EQ(Slot(1).Port, c.Port);
        EXPECT_EQ(Slot(1).Security, c.Security);
        EXPECT_EQ(Slot(1).Fingerprint, c.Fingerprint);
        EXPECT_EQ(Saved(), original);
    }
}

// The grid's sort is kept after the other account options, only when it is not
// the server's order; a name the grid does not know reads as the server's order
// and is gone from the file written next.
TEST_F(IniWriteTest, TheGridsSortIsKeptOnlyWhenSetAndCorruptValuesReadAsTheServersOrder) {
    const struct {
        const char* Name;
        std::string Lines, Column;
        bool Descending;
        std::string Written;
    } cases[] = {
        {"server order", "", "", false, ""},
        {"subject up", "TabSortColumn=Subject\r\nTabSortDescending=False\r\n", "Subject", false, "="},
        {"size down", "TabSortColumn=Size\r\nTabSortDescending=True\r\n", "Size", true, "="},
        {"envelope sender", "TabSortColumn=EnvelopeFrom\r\nTabSortDescending=True\r\n", "EnvelopeFrom", true,
         "="},
        {"unknown column", "TabSortColumn=Colour\r\nTabSortDescending=True\r\n", "", false, ""},
        {"the number is the server's order", "TabSortColumn=Msg\r\nTabSortDescending=True\r\n", "", false,
         ""},
        {"8-bit garbage",
         "TabSortColumn=S\xFC"
         "bject\r\n",
         "", false, ""},
        {"a corrupt flag", "TabSortColumn=Date\r\nTabSortDescending=perhaps\r\n", "Date", false,
         "TabSortColumn=Date\r\nTabSortDescending=False\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ReadWork("", c.Lines);
        // An unknown column, the message number and bytes above 0x7F all read as the server's
        // order, which is an empty column not sorted down.
        EXPECT_EQ(Slot(1).SortColumn, c.Column);
        EXPECT_EQ(Slot(1).SortDescending, c.Descending);
        // "=" in Written means the read lines come back unchanged. Otherwise Written is what
        // replaces them: empty when the sort is dropped, or for the corrupt flag, Date kept with
        // the flag written as False.
        const std::string written = c.Written == "=" ? c.Lines : c.Written;
        EXPECT_EQ(Saved(), FileHead("Alias=x,\r\n", "Work") + AccountLines(1, "Work", "", written));
    }
}

// The log-in keys follow the security keys, each only when set; the file reads back
// to the same settings and is written again byte for byte.
TEST_F(IniWriteTest, LogInKeysFollowTheSecurityKeysOnlyWhenSet) {
    const struct {
        const char* Name;
        int LogIn;
        OAuthSettings OAuth;
        std::string Lines;
    } cases[] = {
        {"a password, the default", AccountLogIn::Password, {}, ""},
        {"OAuth2 with a token command",
         AccountLogIn::OAuth2,
         {.TokenCommand = "\"/opt/my tokens\" -a Work"},
         "TabServerLogIn=1\r\nTabServerTokenCommand=\"/opt/my tokens\" -a Work\r\n"},
        {"OAuth2 with a known provider and a client id",
         AccountLogIn::OAuth2,
         {.Provider = "Google", .ClientId = "123.apps"},
         "TabServerLogIn=1\r\nTabServerOAuthProvider=Google\r\nTabServerOAuthClientId=123.apps\r\n"},
        {"OAuth2 with another provider",
         AccountLogIn::OAuth2,
         {.Provider = "Other",
          .AuthorizeUrl = "https://id.example/auth",
          .TokenUrl = "https://id.example/token",
          .Scope = "mail offline",
          .ClientId = "pelnor",
          .ClientSecret = "public-not-secret"},
         "TabServerLogIn=1\r\nTabServerOAuthProvider=Other\r\nTabServerOAuthAuthorizeUrl=https://id.example/"
         "auth\r\n"
         "TabServerOAuthTokenUrl=https://id.example/token\r\nTabServerOAuthScope=mail offline\r\n"
         "TabServerOAuthClientId=pelnor\r\nTabServerOAuthClientSecret=public-not-secret\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case sets security 2 first, so the log-in keys are checked in their place after
        // TabServerSecurity.
        const std::string original = ReadWork("", "TabServerSecurity=2\r\n" + c.Lines);
        EXPECT_EQ(Slot(1).LogIn, c.LogIn);
        EXPECT_EQ(Slot(1).OAuth, c.OAuth);
        EXPECT_EQ(Saved(), original);
    }
}

TEST_F(IniWriteTest, AReplyTimeLimitOtherThanTheDefaultFollowsTheOtherOptions) {
    // Both 15 and 0 must be written back, as the round trip checks, so 0 is not treated as the
    // default here.
    for (const int limit : {15, 0}) {
        const std::string original = ReadWork("OptReplyTimeout=" + std::to_string(limit) + "\r\n", "");
        EXPECT_EQ(options.ReplyTimeout, limit);
        EXPECT_EQ(Saved(), original) << limit;
    }
}

// The background checks' keys: each written only when not its default, global
// ones after the other options, an account's after its server keys, and read back
// as written; a value below 0 minutes reads as never.
TEST_F(IniWriteTest, BackgroundCheckKeysAreWrittenOnlyWhenSetAndReadBack) {
    const struct {
        const char* Name;
        std::string Global, Account;
        int Minutes;
        bool Tray, Include, Kill, Delete;
    } cases[] = {
        {"all defaults", "", "", 0, false, false, false, false},
        {"every key",
         "OptCheckMinutes=5\r\nOptCloseToTray=True\r\nOptStartInTray=True\r\nOptStartWithDesktop=True\r\n",
         "TabCheckInBackground=True\r\nTabCheckKillRules=True\r\nTabCheckDeleteKilled=True\r\n", 5, true,
         true, true, true},
        {"checks without kill rules", "OptCheckMinutes=1\r\n", "TabCheckInBackground=True\r\n", 1, false,
         true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string original = ReadWork(c.Global, c.Account);
        EXPECT_EQ(options.CheckMinutes, c.Minutes);
        EXPECT_EQ(options.CloseToTray, c.Tray);
        // One expectation covers both start flags, because each case sets all three tray flags or
        // none.
        EXPECT_EQ(options.StartInTray && options.StartWithDesktop, c.Tray);
        EXPECT_EQ(Slot(1).IncludeInChecks, c.Include);
        EXPECT_EQ(Slot(1).KillDuringChecks, c.Kill);
        EXPECT_EQ(Slot(1).DeleteKilledDuringChecks, c.Delete);
        EXPECT_EQ(Saved(), original);
    }
    // -3 minutes reads as 0, which means never.
    ReadWork("OptCheckMinutes=-3\r\n", "");
    EXPECT_EQ(options.CheckMinutes, 0);
}

// The display window's source view is remembered after the other options; the
// readable view, the default, leaves the file as it was.
TEST_F(IniWriteTest, TheSourceViewIsWrittenOnlyWhenChosen) {
    const struct {
        const char* Name;
        std::string Lines;
        int Readable;
    } cases[] = {
        {"source view", "OptReplyTimeout=15\r\nOptReadableView=0\r\n", 0},
        {"readable view", "OptReplyTimeout=15\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // OptReadableView appears only with 0. When the line is left out, the default of 1 is read
        // and nothing is written.
        const std::string original = ReadWork(c.Lines, "");
        EXPECT_EQ(options.ReadableView, c.Readable);
        EXPECT_EQ(Saved(), original);
    }
}

TEST_F(IniWriteTest, AFileWithoutAccountsEndsAfterTheActiveAccount) {
    // These values are set by hand to match FileHead, so the written file must equal FileHead with
    // one alias and an empty active account.
    window.TopValue = 1200;
    window.LeftValue = -45;
    window.WidthValue = 9000;
    window.HeightValue = 5100;
    options.DisplayTop = 10, options.DisplayLeft = 20, options.DisplayHeight = 3000,
    options.DisplayWidth = 4000;
    options.FontSelected = true, options.FontName = "Lucida Console", options.FontSize = 9,
    options.FontBold = -1;
    options.SaveDirectory = "C:/Mail/", options.SaveFileName = "r\xE9sum\xE9.txt";
    options.LoggingLevel = 3, options.LogFileMode = 1, options.DoubleClickAction = 2,
    options.PartMessageLines = 15;
    options.PartMessageWithHeaders = 1, options.MultiRowTabs = 1, options.GlobalOptionsTab = 2;
    kill.OptMailKill = 1, kill.OptKillSize = 1, kill.OptBytesKill = 250000, kill.MailKillTab = 1;
    options.Aliases[3] = {"a", "b"}; // free pairs before it are skipped
    SaveIniFile(ini);
    // With no account in use, the file ends at the AcAccount line.
    EXPECT_EQ(ReadBytes(ini.Path), FileHead("Alias=a,b\r\n", ""));
    EXPECT_EQ(options.MainTop, 1200); // the normal window's placement is taken back
}

TEST_F(IniWriteTest, AMinimisedWindowKeepsTheStoredPlacement) {
    window.StateValue = WindowState::Minimised;
    window.TopValue = 999;
    options.MainTop = 77;
    // IniFileText returns the text without writing it. The minimised frame's top of 999 is ignored
    // in favour of the stored 77.
    const std::string text = IniFileText(ini);
    EXPECT_NE(text.find("Ftop=77\r\n"), std::string::npos);
    EXPECT_NE(text.find("WinState=1\r\n"), std::string::npos);
}

// The window is normal while the file is read and minimised by its WinState line,
// which follows the placement: the placement read must be the one written back.
TEST_F(IniWriteTest, APlacementWrittenWhileMinimisedSurvivesTheNextRoundTrip) {
    std::string original = FileHead("", "");
    // Swaps the 10-character "WinState=0" for "WinState=1", so the frame is minimised only after
    // the placement lines have been applied.
    original.replace(original.find("WinState=0"), 10, "WinState=1");
    WriteBytes(ini.Path, original);
    ReadIniFile(ini);
    ASSERT_EQ(window.StateValue, WindowState::Minimised);
    SaveIniFile(ini);
    EXPECT_EQ(ReadBytes(ini.Path), original);
}

TEST_F(IniWriteTest, TabOptionLinesFollowTheirRules) {
    AccountSettings& a = Slot(1);
    a.Name = "A";
    a.ShowEnvTo = true;
    a.ShowEnvFrom = true;
    a.SupportsEnv = false;
    a.StartProgramName = "  mutt  ";
    a.Keys = " ^R ";
    a.ColumnCount = 0;
    std::string out;
    SaveTabOptions(ini, 1, out);
    // With SupportsEnv off, both envelope display flags are written as False even though they are
    // set.
    EXPECT_NE(
        out.find(
            "TabDisplayEnvToField=False\r\nTabDisplayFromField=True\r\nTabDisplayEnvFromField=False\r\n"),
        std::string::npos);
    // The program name and keys are written trimmed of their blanks.
    EXPECT_NE(out.find("TabStartProgramName=mutt\r\n"), std::string::npos);
    EXPECT_NE(out.find("TabKeys=^R\r\n"), std::string::npos);
    // No saving lines are written for empty values, and port 110 is left out.
    EXPECT_EQ(out.find("TabSavingDirectory="), std::string::npos);
    EXPECT_EQ(out.find("TabSavingFileName="), std::string::npos);
    EXPECT_EQ(out.find("TabServerPort="), std::string::npos);
    // A count of 0 still writes both column lines, the width list empty.
    EXPECT_NE(out.find("ColumnsOnTab=0\r\nTabColWidths=\r\n"), std::string::npos);

    a.SupportsEnv = true;
    a.Port = 1110;
    out.clear();
    SaveTabOptions(ini, 1, out);
    // With SupportsEnv on, the envelope flags are written as set.
    EXPECT_NE(out.find("TabDisplayEnvToField=True\r\n"), std::string::npos);
    EXPECT_NE(out.find("TabDisplayEnvFromField=True\r\n"), std::string::npos);
    // Port 1110 follows TabServerSupportsTOP0, ahead of the column lines.
    EXPECT_NE(out.find("TabServerSupportsTOP0=True\r\nTabServerPort=1110\r\nColumnsOnTab=0\r\n"),
              std::string::npos);
}

// The program's own server keys follow the original ones, each only when it is not the default.
TEST_F(IniWriteTest, PipeliningIsWrittenAfterThePortOnlyWhenSet) {
    const struct {
        const char* Name;
        int Port;
        bool Pipelining;
        const char* Lines; // between "TabServerSupportsTOP0=True" and "ColumnsOnTab="
    } cases[] = {
        {"neither", 110, false, ""},
        {"pipelining alone", 110, true, "TabServerPipelining=True\r\n"},
        {"port and pipelining", 1110, true, "TabServerPort=1110\r\nTabServerPipelining=True\r\n"},
        {"port alone", 1110, false, "TabServerPort=1110\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string original = FileHead("Alias=x,\r\n", "Work") + AccountLines(1, "Work", "", c.Lines);
        WriteBytes(ini.Path, original);
        ReadIniFile(ini);
        // Each case's file is read and then written back, so pipelining must appear only when on,
        // after any port line.
        EXPECT_EQ(Slot(1).SupportsPipelining, c.Pipelining);
        EXPECT_EQ(Slot(1).Port, c.Port);
        SaveIniFile(ini);
        EXPECT_EQ(ReadBytes(ini.Path), original);
    }
}

TEST_F(IniWriteTest, AccountsTakeTheOptionsOfTheFirstTabWithTheirName) {
    Slot(1).Name = "Same";
    Slot(1).OptionsTab = 4;
    Slot(2).Name = "Same";
    Slot(2).OptionsTab = 5;
    Slot(3).Name = "NoTab";
    // Only two tabs exist. Both "Same" slots find the first tab, and "NoTab" finds none.
    tabs.Captions = std::vector<std::string>{"Same", "Same"};
    const std::string text = IniFileText(ini);
    // Slot 2 writes slot 1's options tab, 4, because both take the first tab with their name.
    EXPECT_NE(
        text.find("[Account 2]\r\nAccount=Same\r\nServer=\r\nLogin=\r\nEPassword=\r\nAcOptTabSelected=4\r\n"),
        std::string::npos);
    EXPECT_EQ(text.find("AcOptTabSelected=5"), std::string::npos);
    // An account with no tab ends at its EPassword line, with no tab options written for it.
    EXPECT_TRUE(text.ends_with("[Account 3]\r\nAccount=NoTab\r\nServer=\r\nLogin=\r\nEPassword=\r\n"));
}

TEST_F(IniWriteTest, EveryWriteLeavesTheFileToItsOwnerAlone) {
    // It holds the scrambled passwords: a looser mode given since is taken back.
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // A missing file, a world-readable one, a world-writable one and a read-only one must each end
    // up readable and writable by the owner alone.
    const fs::perms before[] = {fs::perms::none,
                                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read,
                                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
                                fs::perms::owner_read};
    Slot(1).Name = "A";
    Slot(1).Password = "secret";
    for (const fs::perms mode : before) {
        SCOPED_TRACE(static_cast<int>(mode));
        if (mode == fs::perms::none)
            fs::remove(ini.Path); // a new file
        else
            fs::permissions(ini.Path, mode);
        SaveIniFile(ini);
        // Only the permission bits are compared, masked with perms::all.
        EXPECT_EQ(fs::status(ini.Path).permissions() & fs::perms::all, ownerOnly);
        EXPECT_NE(ReadBytes(ini.Path).find("Account=A\r\n"), std::string::npos);
    }
}

TEST_F(IniWriteTest, AFailedWriteEndsTheProgramAndKeepsTheOldFile) {
    WriteBytes(ini.Path, "Account=Old\r\n");
    // Something that cannot be replaced stands where the new file is written first.
    fs::create_directories(folder.Path() / ".pelnor.ini.new" / "busy");
    Slot(1).Name = "New";
    fatal.Expected = true;
    try {
        SaveIniFile(ini);
        ADD_FAILURE() << "the program did not end";
    } catch (const ProgramEnded& ended) {
        // The failure is reported from module DsSock with a path or file access error, and the old
        // file's bytes stay.
        EXPECT_EQ(ended.Module, "DsSock");
        EXPECT_EQ(ended.Procedure, "SaveIniFile");
        EXPECT_EQ(ended.ErrorNumber, ErrorNumber::PathFileAccessError);
    }
    EXPECT_EQ(ReadBytes(ini.Path), "Account=Old\r\n");
}

TEST_F(IniWriteTest, AFileKeptElsewhereBehindALinkIsWrittenThere) {
    TempFolder dotfiles;
    WriteBytes(dotfiles.File("pelnor.ini"), "Account=Old\r\n");
    fs::remove(ini.Path);
    fs::create_symlink(dotfiles.File("pelnor.ini"), ini.Path);
    Slot(1).Name = "New";
    SaveIniFile(ini);
    // The link itself stays in place, and its target receives the new text.
    EXPECT_TRUE(fs::is_symlink(ini.Path));
    EXPECT_NE(ReadBytes(dotfiles.File("pelnor.ini")).find("Account=New\r\n"), std::string::npos);
}

TEST_F(IniWriteTest, WhatIsWrittenReadsBack) {
    Slot(1).Name = "A";
    Slot(1).Password = "";
    Slot(1).ColumnCount = 2;
    Slot(1).ColumnWidths[0] = 800;
    Slot(1).ColumnWidths[1] = 1900;
    Slot(1).SupportsEnv = true;
    Slot(1).ShowEnvFrom = true;
    options.ActiveAccountName = "A";
    SaveIniFile(ini);
    // An empty password is written as an empty EPassword value.
    EXPECT_NE(ReadBytes(ini.Path).find("EPassword=\r\n"), std::string::npos);

    *accounts = AccountTable{};
    // Settings are cleared before reading, so each value checked below must come from the file.
    options = GlobalOptions{};
    ReadIniFile(ini);
    EXPECT_EQ(Slot(1).Name, "A");
    EXPECT_EQ(Slot(1).Password, "");
    EXPECT_EQ(Slot(1).ColumnCount, 2);
    EXPECT_EQ(Slot(1).ColumnWidths[1], 1900);
    EXPECT_TRUE(Slot(1).ShowEnvFrom);
    // The active account name "A" is resolved to slot 1 on reading.
    EXPECT_EQ(options.ActiveAccount, 1);
    EXPECT_TRUE(options.AccountsExist);
}

} // namespace
} // namespace pelnor::test
