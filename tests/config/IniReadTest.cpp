/*
 * Tests ReadIniFile through IniFixture. The main part is a table of small files, each read into
 * freshly reset settings and checked by its own lambda. Further cases cover reading again, the
 * three kinds of line end, a minimised window, and failures that end the program. Each case writes
 * its bytes to the fixture's pelnor.ini and then inspects whatever the read filled in: the account
 * table, the global options, the kill rules or the detached window frame. Failure cases let the
 * strict reporter accept a fatal report and expect a ProgramEnded exception carrying the module,
 * procedure and error number.
 */
#include "config/IniFixture.h"

#include <functional>

namespace pelnor::test {
namespace {

class IniReadTest : public IniFixture {};

// One table row: a name for the trace, the file's exact bytes, and the checks run on the fixture
// after those bytes are read.
struct ReadCase {
    const char* Name;
    std::string Lines;
    std::function<void(IniReadTest&)> Check;
};

TEST_F(IniReadTest, EachHeadAndItsEdgeCases) {
    const std::vector<ReadCase> cases = {
        {"only headings and blank lines give the defaults", "[Version]\r\n\r\n[Global Options]\r\n\r\n",
         [](IniReadTest& t) {
             // A file with no Account line leaves slot 1 free. Accounts proper start at slot 1,
             // and slot 0 takes stray account keys, as a later row shows.
             EXPECT_FALSE(t.Slot(1).InUse());
             EXPECT_FALSE(t.options.AccountsExist);
             EXPECT_EQ(t.options.ActiveAccountName, "");
             EXPECT_EQ(t.options.MainWidth, 9600);
             EXPECT_EQ(t.options.ShowToolbar, 1);
         }},
        {"a value is cut at its second =", "Account=A\r\nTabKeys=%f=x\r\n",
         [](IniReadTest& t) { EXPECT_EQ(t.Slot(1).Keys, "%f"); }},
        {"a leading blank matches no head; only four characters name the head",
         "Account=A\r\n Server=ignored\r\nServerName=host\r\n",
         [](IniReadTest& t) { EXPECT_EQ(t.Slot(1).Server, "host"); }},
        {"OPTB keys other than OptBytesKill set the exact size",
         "OptBytesKill=300\r\nOptBytesKillExact=500\r\nOPTBX=7\r\n",
         [](IniReadTest& t) {
             // OptBytesKill is matched in full. Every other OPTB-headed key, even the made-up
             // OPTBX, lands on the exact size, so the last one read (7) replaces 500.
             EXPECT_EQ(t.kill.OptBytesKill, 300);
             EXPECT_EQ(t.kill.OptBytesKillExact, 7);
         }},
        {"a full key that is not listed under its head is ignored", "OptLogXYZ=3\r\nOptMailKillNow=1\r\n",
         [](IniReadTest& t) {
             // OptLogXYZ shares its head with the logging keys but is not one of the listed keys,
             // so the level keeps 0. OptMailKillNow likewise leaves OptMailKill at 0.
             EXPECT_EQ(t.options.LoggingLevel, 0);
             EXPECT_EQ(t.kill.OptMailKill, 0);
         }},
        {"lenient numbers take the numeric beginning, halves to even",
         "OptLoggingLevel=3abc\r\nOptLogFile=\r\nPartMessageLines= "
         "2.5\r\nOptOnTop=3.5\r\nOptGlobalTabSelected=-1e1x\r\n",
         [](IniReadTest& t) {
             // Worked values: "3abc" gives 3, an empty value gives 0, " 2.5" rounds half to even
             // as 2, "3.5" rounds to 4, and "-1e1x" reads as -1e1, which is -10.
             EXPECT_EQ(t.options.LoggingLevel, 3);
             EXPECT_EQ(t.options.LogFileMode, 0);
             EXPECT_EQ(t.options.PartMessageLines, 2);
             EXPECT_EQ(t.options.AlwaysOnTop, 4);
             EXPECT_EQ(t.options.GlobalOptionsTab, -10);
         }},
        {"global options and mail kill settings",
         "OptDoubleClick=3\r\nOptDisplayToolbar=0\r\nOptPartMessageContent=1\r\nOptAccountTabs=1\r\n"
         "OptAutoResizeColumns=0\r\nOptAutoScroll=0\r\nOptMailKill=1\r\nOptKillSize=1\r\nOptKillSizeExact="
         "1\r\n"
         "OptKillUnknown=1\r\nMailKillTab=2\r\nOptTip=9\r\n",
         [](IniReadTest& t) {
             EXPECT_EQ(t.options.DoubleClickAction, 3);
             EXPECT_EQ(t.options.ShowToolbar, 0);
             EXPECT_EQ(t.options.PartMessageWithHeaders, 1);
             EXPECT_EQ(t.options.MultiRowTabs, 1);
             EXPECT_EQ(t.options.AutoResizeColumns, 0);
             EXPECT_EQ(t.options.AutoScroll, 0);
             // The four kill flags are each read as 1, so their sum must be 4.
             EXPECT_EQ(t.kill.OptMailKill + t.kill.OptKillSize + t.kill.OptKillSizeExact +
                           t.kill.OptKillUnknown,
                       4);
             EXPECT_EQ(t.kill.MailKillTab, 2);
         }},
        {"the reply time limit, in seconds", "OptReplyTimeout=5\r\n",
         [](IniReadTest& t) { EXPECT_EQ(t.options.ReplyTimeout, 5); }},
        {"display window, font and save directory",
         "MTop=1\r\nMLeft=2\r\nMHeight=3\r\nMWidth=4\r\nMFSelected=true\r\nMFName=Courier\r\nMFSize=10\r\n"
         "MFBold=-1\r\nMFItalic=0\r\nMDirectory=/tmp/\r\nMFilename=x.txt\r\nVersion=1.0 (32 bit)\r\n",
         [](IniReadTest& t) {
             EXPECT_EQ(t.options.DisplayTop + t.options.DisplayLeft, 3);
             EXPECT_EQ(t.options.DisplayHeight + t.options.DisplayWidth, 7);
             EXPECT_TRUE(t.options.FontSelected);
             EXPECT_EQ(t.options.FontName, "Courier");
             // MFBold keeps the number -1 as written instead of being turned into a flag.
             EXPECT_EQ(t.options.FontBold, -1);
             EXPECT_EQ(t.options.SaveDirectory, "/tmp/");
             EXPECT_EQ(t.options.SaveFileName, "x.txt");
             // The Version value is kept verbatim, including its blank and parentheses.
             EXPECT_EQ(t.options.FileVersion, "1.0 (32 bit)");
         }},
        {"flag text takes a number too", "MFSelected=-1\r\n",
         [](IniReadTest& t) { EXPECT_TRUE(t.options.FontSelected); }},
        {"Ftop below 40000 moves the window, 40000 is ignored; WinState 3 is ignored",
         "Ftop=39999\r\nLeft=40000\r\nWidth=7000\r\nHeight=3000\r\nWinState=2\r\nWinState=3\r\n",
         [](IniReadTest& t) {
             // Ftop 39999 is below the 40000 limit, so it moves the frame and is stored. Left is
             // exactly 40000, so both the frame's left and the stored left stay 0.
             EXPECT_EQ(t.window.TopValue, 39999);
             EXPECT_EQ(t.window.LeftValue, 0);
             EXPECT_EQ(t.options.MainTop, 39999);
             EXPECT_EQ(t.options.MainLeft, 0);
             EXPECT_EQ(t.window.WidthValue, 7000);
             EXPECT_EQ(t.options.MainHeight, 3000);
             // Of the two WinState lines, 2 is applied and the later 3 is ignored, leaving the
             // frame maximised.
             EXPECT_EQ(t.window.StateValue, WindowState::Maximised);
         }},
        {"legacy ColWidth keys: the number after the key, 0 when none, 11 is ignored",
         "ColWidthX=1\r\nColWidth2=500\r\nColWidth11=700\r\nColWidth=9\r\n",
         [](IniReadTest& t) {
             // Index 0 keeps the 1 from ColWidthX, and ColWidth11 lies beyond the table. The count
             // of 3 covers indexes 0 to 2.
             EXPECT_EQ(t.options.LegacyColumnWidths[0], 1);
             EXPECT_EQ(t.options.LegacyColumnWidths[2], 500);
             EXPECT_EQ(t.options.LegacyColumnWidthCount, 3);
         }},
        {"legacy window growth", "ExWidth=100\r\nExHeight=-200\r\n",
         [](IniReadTest& t) {
             // ExWidth and ExHeight change the frame's size by their values, so the negative
             // ExHeight shrinks the height.
             EXPECT_EQ(t.window.WidthValue, 9700);
             EXPECT_EQ(t.window.HeightValue, 4600);
         }},
        {"column widths: zero leaves an entry, the count ends at the last positive",
         "Account=A\r\nTabColWidths=1200,0,900\r\nAccount=B\r\nTabColWidths=\r\n",
         [](IniReadTest& t) {
             // A 0 in the list keeps that column's default width but still counts. The three
             // entries therefore give a count of 3, while an empty list gives 0.
             EXPECT_EQ(t.Slot(1).ColumnWidths[0], 1200);
             EXPECT_EQ(t.Slot(1).ColumnWidths[1], DefaultColumnWidth);
             EXPECT_EQ(t.Slot(1).ColumnWidths[2], 900);
             EXPECT_EQ(t.Slot(1).ColumnCount, 3);
             EXPECT_EQ(t.Slot(2).ColumnCount, 0);
         }},
        {"an active account name that matches no account leaves ActiveAccount 0",
         "AcAccount=Nobody\r\nAccount=A\r\n", [](IniReadTest& t) { EXPECT_EQ(t.options.ActiveAccount, 0); }},
        {"the active account is found by exact name", "AcAccount=B\r\nAccount=b\r\nAccount=B\r\n",
         [](IniReadTest& t) { EXPECT_EQ(t.options.ActiveAccount, 2); }},
        {"values are not trimmed, aliases are", "Account=A\r\nLogin= bob\r\nAlias= a , b \r\nAlias=c\r\n",
         [](IniReadTest& t) {
             // The login keeps its leading blank, while both parts of an alias are trimmed. An
             // alias without a comma gets an empty target. Aliases are numbered from 1.
             EXPECT_EQ(t.Slot(1).Login, " bob");
             EXPECT_EQ(t.options.Aliases[1].From, "a");
             EXPECT_EQ(t.options.Aliases[1].To, "b");
             EXPECT_EQ(t.options.Aliases[2].From, "c");
             EXPECT_EQ(t.options.Aliases[2].To, "");
         }},
        {"accounts behind a blank Account= line move down to close the gap",
         "AcAccount=Bob\r\nAccount=\r\nServer=blank.example\r\nTabKeys=blank\r\n"
         "Account=Bob\r\nServer=bob.example\r\nTabKeys=bob\r\nTabServerPort=1110\r\nAccount=\r\nAccount="
         "Carol\r\n",
         [](IniReadTest& t) {
             // The slot of the blank Account line is dropped. The account after it moves from slot
             // 2 to slot 1 with its server, keys and port, the last named account moves up to slot
             // 2, and the active account follows the move to 1.
             EXPECT_EQ(t.Slot(1).Name, "Bob");
             EXPECT_EQ(t.Slot(1).Server, "bob.example");
             EXPECT_EQ(t.Slot(1).Keys, "bob");
             EXPECT_EQ(t.Slot(1).Port, 1110);
             EXPECT_EQ(t.Slot(2).Name, "Carol");
             EXPECT_FALSE(t.Slot(3).InUse());
             EXPECT_EQ(t.Slot(3).Server, "blank.example"); // a free slot's leftovers, after the accounts
             EXPECT_EQ(t.options.ActiveAccount, 1);
         }},
        {"account keys before the first account go to position 0", "Server=early\r\nAccount=A\r\n",
         [](IniReadTest& t) {
             // Keys read before the first Account line land in slot 0 and never reach slot 1.
             EXPECT_EQ(t.Slot(0).Server, "early");
             EXPECT_EQ(t.Slot(1).Server, "");
         }},
        {"account options",
         "Account=A\r\nAcOptTabSelected=3\r\nTabStartProgram=1\r\nTabStartProgramName=mutt -f\r\n"
         "TabStartProgramDirectory=/home\r\nTabWait=1\r\nTabWaitTime=5\r\nTabEnableMailer=1\r\n"
         "TabMailerName=Mail\r\nTabKeyALT=1\r\nTabKeyCTRL=1\r\nTabSizesRetrieval=0\r\nTabHeaderRetrieval="
         "0\r\n"
         "TabSMTPEnvelopeRetrieval=1\r\nTabDisplayDateField=True\r\nTabDisplayTimeField=TRUE\r\n"
         "TabDisplayToField=False\r\nTabDisplayEnvToField=True\r\nTabDisplayFromField=0\r\n"
         "TabDisplayEnvFromField=1\r\nTabDisplaySubjectField=false\r\nTabSavingDirectory=/s\r\n"
         "TabSavingFileName=f\r\nTabAutoSaveFileNames=1\r\nTabApplyAcceptToHeaders=0\r\n"
         "TabApplyAcceptToEnvelope=1\r\nTabServerSupportsENV=true\r\nTabServerSupportsTOP0=yes\r\n"
         "TabServerPort=995\r\n",
         [](IniReadTest& t) {
             const AccountSettings& a = t.Slot(1);
             EXPECT_EQ(a.OptionsTab, 3);
             // Five flags, each given as 1, sum to 5.
             EXPECT_EQ(a.StartProgram + a.WaitBeforeKeys + a.SendKeys + a.KeyAlt + a.KeyCtrl, 5);
             EXPECT_EQ(a.StartProgramName, "mutt -f");
             EXPECT_EQ(a.StartProgramDirectory, "/home");
             EXPECT_EQ(a.WaitSeconds, 5);
             EXPECT_EQ(a.MailerTitle, "Mail");
             EXPECT_EQ(a.RetrieveSizes + a.RetrieveHeaders, 0);
             EXPECT_EQ(a.RetrieveEnvelopes, 1);
             // The display flags accept True, TRUE, False, false, 0 and 1 alike.
             EXPECT_TRUE(a.ShowDate && a.ShowTime && a.ShowEnvTo && a.ShowEnvFrom);
             EXPECT_FALSE(a.ShowTo || a.ShowFrom || a.ShowSubject);
             EXPECT_EQ(a.SavingDirectory, "/s");
             EXPECT_EQ(a.SavingFileName, "f");
             EXPECT_EQ(a.AutoFileNames, 1);
             EXPECT_EQ(a.AcceptOnHeaders, 0);
             EXPECT_EQ(a.AcceptOnEnvelope, 1);
             EXPECT_TRUE(a.SupportsEnv);
             EXPECT_FALSE(a.SupportsTop0); // only "TRUE" counts
             EXPECT_EQ(a.Port, 995);
         }},
        {"legacy account keys and a derived account",
         "Account=Home\r\nServer=pop.example\r\nLogin=joe\r\nPassword=secret\r\n*ENV=1x\r\nAutoNames=1\r\n"
         "User=ann\r\n*ENV=x\r\n",
         [](IniReadTest& t) {
             EXPECT_EQ(t.Slot(1).Password, "secret");
             // "*ENV=1x" reads as on from its numeric beginning, and the plain Password line is
             // stored as given.
             EXPECT_TRUE(t.Slot(1).SupportsEnv);
             EXPECT_EQ(t.Slot(1).AutoFileNames, 1);
             const AccountSettings& derived = t.Slot(2);
             // The User line makes a second account. It copies the first account's server and
             // password, is named "<first> : <user>" and logs in as "<user>+<first login>". The
             // later "*ENV=x" applies to it and reads as off.
             EXPECT_EQ(derived.Name, "Home : ann");
             EXPECT_EQ(derived.Server, "pop.example");
             EXPECT_EQ(derived.Login, "ann+joe");
             EXPECT_EQ(derived.Password, "secret");
             EXPECT_FALSE(derived.SupportsEnv);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        IniReadTest& self = *this;
        // Every row starts from blank settings, so no row sees values left by another.
        self.options = GlobalOptions{};
        self.kill = KillRules{};
        self.window = DetachedWindowFrame{};
        *self.accounts = AccountTable{};
        ReadLines(c.Lines);
        c.Check(self);
    }
}

TEST_F(IniReadTest, ReadingAgainResetsOptionsButKeepsFieldsWithoutKeys) {
    // The first read sets security, a fingerprint and an OAuth2 log-in on slot 1. The second read
    // must drop all of them when the slot is renumbered.
    ReadLines("Account=A\r\nServer=s\r\nTabDisplayDateField=True\r\nTabServerPort=2110\r\nTabKeys=k\r\n"
              "TabServerSecurity=2\r\nTabServerFingerprint=AB12\r\nTabServerLogIn=1\r\n"
              "TabServerOAuthProvider=Google\r\nOptAutoScroll=0\r\nAcAccount=A\r\n");
    EXPECT_EQ(Slot(1).LogIn, AccountLogIn::OAuth2);
    EXPECT_EQ(Slot(1).OAuth.Provider, "Google");
    EXPECT_EQ(Slot(1).Security, 2);
    EXPECT_EQ(Slot(1).Fingerprint, "AB12");
    // Counting from 0 shows that the second read rebuilds the menu exactly once.
    tabs.MenuRebuilds = 0;
    ReadLines("MFName=X\r\n");
    EXPECT_EQ(tabs.MenuRebuilds, 1);
    // The second file has no Account line, so slot 1 is free again even though its server and keys
    // remain.
    EXPECT_FALSE(Slot(1).InUse());
    EXPECT_EQ(Slot(1).Server, "s"); // not cleared, the slot is free by its name
    EXPECT_EQ(Slot(1).Keys, "k");   // not an option of the reset
    EXPECT_FALSE(Slot(1).ShowDate); // reset to its default
    EXPECT_EQ(Slot(1).Port, 110);   // a renumbered slot never keeps another account's port
    EXPECT_EQ(Slot(1).Security, 0); // ... nor its security or trusted certificate
    EXPECT_EQ(Slot(1).Fingerprint, "");
    EXPECT_EQ(Slot(1).LogIn, AccountLogIn::Password); // ... nor its log-in
    EXPECT_EQ(Slot(1).OAuth, OAuthSettings{});
    // AutoScroll returns to its default of 1, because the second file does not set it.
    EXPECT_EQ(options.AutoScroll, 1);
    EXPECT_EQ(options.ActiveAccountName, "");
}

TEST_F(IniReadTest, PipeliningIsOnOnlyForTrueAndNeverCarriesToARenumberedSlot) {
    const std::pair<const char*, bool> values[] = {
        {"True", true}, {"true", true}, {"False", false}, {"1", false}, {"", false},
    };
    for (const auto& [value, on] : values) {
        SCOPED_TRACE(value);
        // In each file the second account must not take over the first account's pipelining.
        ReadLines(std::string("Account=A\r\nTabServerPipelining=") + value + "\r\nAccount=B\r\n");
        EXPECT_EQ(Slot(1).SupportsPipelining, on);
        EXPECT_FALSE(Slot(2).SupportsPipelining);
    }
    ReadLines("Account=A\r\nTabServerPipelining=True\r\n");
    ReadLines("Account=B\r\n"); // the file rewritten without A: B now holds slot 1
    EXPECT_EQ(Slot(1).Name, "B");
    EXPECT_FALSE(Slot(1).SupportsPipelining);
}

TEST_F(IniReadTest, MinimisedWindowStoresItsPlacementInstead) {
    // The frame starts minimised, so Ftop and Left reach only the stored options, and the frame's
    // own top stays 0.
    window.StateValue = WindowState::Minimised;
    ReadLines("Ftop=120\r\nLeft=-30\r\n");
    EXPECT_EQ(options.MainTop, 120);
    EXPECT_EQ(options.MainLeft, -30);
    EXPECT_EQ(window.TopValue, 0);
}

TEST_F(IniReadTest, CrLfLfAndALoneCrEachEndALine) {
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF", "AcAccount=Caf\xE9\r\nAccount=Caf\xE9\r\n\r\nLogin=r\xE9my\r\n"},
        {"LF, the last line without an end", "AcAccount=Caf\xE9\nAccount=Caf\xE9\n\nLogin=r\xE9my"},
        {"a lone CR (an old Mac editor)", "AcAccount=Caf\xE9\rAccount=Caf\xE9\r\rLogin=r\xE9my\r"},
        {"all three mixed", "AcAccount=Caf\xE9\rAccount=Caf\xE9\n\r\nLogin=r\xE9my\r\n"},
    };
    for (const auto& [name, lines] : cases) {
        SCOPED_TRACE(name);
        *accounts = AccountTable{};
        options.ActiveAccount = 0;
        ReadLines(lines);
        // The names hold a byte above 0x7F that must pass through unchanged. In every variant the
        // empty line is skipped, so slot 2 stays free.
        EXPECT_EQ(Slot(1).Name, "Caf\xE9");
        EXPECT_EQ(Slot(1).Login, "r\xE9my"); // no CR left on a value
        EXPECT_EQ(options.ActiveAccount, 1);
        EXPECT_FALSE(Slot(2).InUse());
    }
}

// One failure row: the trace name, the file's bytes, and the error number the ended program must
// carry.
struct FailureCase {
    const char* Name;
    std::string Lines;
    int ErrorNumber;
};

// Builds n Account lines named A1 to An. With n = 21 this passes the twenty slots.
std::string Accounts(int n) {
    std::string lines;
    for (int i = 1; i <= n; ++i)
        lines += "Account=A" + std::to_string(i) + "\r\n";
    return lines;
}

// Builds n Alias lines "x<i>,y". With n = 21 this passes the twenty aliases.
std::string Aliases(int n) {
    std::string lines;
    for (int i = 1; i <= n; ++i)
        lines += "Alias=x" + std::to_string(i) + ",y\r\n";
    return lines;
}

TEST_F(IniReadTest, AFailureEndsTheProgramAndLeavesTheFileAlone) {
    const std::vector<FailureCase> cases = {
        {"a number that is no number", "MFName=Before\r\nWidth=wide\r\nMFSize=9\r\n",
         ErrorNumber::TypeMismatch},
        {"an empty number", "MFName=Before\r\nMTop=\r\n", ErrorNumber::TypeMismatch},
        {"a number with trailing text", "MFName=Before\r\nMFSize=9pt\r\n", ErrorNumber::TypeMismatch},
        {"a 16-bit overflow", "MFName=Before\r\nWidth=32768\r\n", ErrorNumber::Overflow},
        {"a lenient 16-bit overflow", "MFName=Before\r\nOptLoggingLevel=40000\r\n", ErrorNumber::Overflow},
        {"a byte count beyond 32 bits", "MFName=Before\r\nOptBytesKill=3000000000\r\n",
         ErrorNumber::Overflow},
        {"a flag that is neither", "MFName=Before\r\nMFSelected=maybe\r\n", ErrorNumber::TypeMismatch},
        {"a port out of range", "MFName=Before\r\nAccount=A\r\nTabServerPort=70000\r\n",
         ErrorNumber::Overflow},
        {"a security beyond TLS", "MFName=Before\r\nAccount=A\r\nTabServerSecurity=3\r\n",
         ErrorNumber::Overflow},
        {"a log-in method beyond OAuth2", "MFName=Before\r\nAccount=A\r\nTabServerLogIn=2\r\n",
         ErrorNumber::Overflow},
        {"a 21st account", "MFName=Before\r\n" + Accounts(21), ErrorNumber::SubscriptOutOfRange},
        {"a 21st alias", "MFName=Before\r\n" + Aliases(21), ErrorNumber::SubscriptOutOfRange},
    };
    // With Expected set, a fatal report is accepted and surfaces as the ProgramEnded caught below.
    fatal.Expected = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The font and aliases are cleared so that each case shows only the effect of its own
        // lines.
        options.FontName.clear();
        options.FontSize = 0;
        options.Aliases = {};
        WriteBytes(ini.Path, c.Lines);
        try {
            ReadIniFile(ini);
            ADD_FAILURE() << "the program did not end";
        } catch (const ProgramEnded& ended) {
            EXPECT_EQ(ended.Module, "frmMain");
            EXPECT_EQ(ended.Procedure, "ReadIniFile");
            EXPECT_EQ(ended.ErrorNumber, c.ErrorNumber);
        }
        EXPECT_EQ(options.FontName, "Before"); // lines before the failure keep their effect
        EXPECT_EQ(options.FontSize, 0);        // lines after it are not read
        // After the failure the file still holds exactly the bytes written before the read.
        EXPECT_EQ(ReadBytes(ini.Path), c.Lines);
    }
}

TEST_F(IniReadTest, AMissingFileEndsTheProgram) {
    fatal.Expected = true;
    try {
        ReadIniFile(ini);
        ADD_FAILURE() << "the program did not end";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.ErrorNumber, ErrorNumber::FileNotFound);
    }
    // The failed read does not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(ini.Path));
}

TEST_F(IniReadTest, TwentyAccountsAndAliasesFit) {
    // Twenty of each fit, while the twenty-first of either ends the program in the failure table.
    ReadLines(Accounts(20) + Aliases(20));
    EXPECT_EQ(Slot(20).Name, "A20");
    EXPECT_EQ(options.Aliases[20].From, "x20");
}

} // namespace
} // namespace pelnor::test
