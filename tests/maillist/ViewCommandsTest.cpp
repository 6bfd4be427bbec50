// The View menu's six items and the Help menu's manual and release-notes items.
#include "maillist/ViewingRig.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pelnor::test {
namespace {

// The prefix every entry written through the rig's logger carries; the entry text and CRLF follow
// it.
const std::string Stamp = "13/12/2026 09:05:07\t";

// Each click makes a new numbered copy of the log in the program folder and opens it there, while
// the log itself stays open for appending.
TEST(ViewLogs, EachViewCopiesTheWholeLogAndTheLogGoesOnBeingAppendedTo) {
    struct Case {
        const char* Name;
        // A pointer to the member handler, so one loop checks both menu items.
        void (ViewCommands::*Click)();
        std::string LogName, CopyStem;
    };
    const Case cases[] = {
        {"session log", &ViewCommands::mnuViewSessionLog_Click, SessionLogFileName, "Copy of log("},
        {"kill log", &ViewCommands::mnuViewKillLog_Click, KillLogFileName, "Copy of logkill("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ViewingRig rig;
        rig.Settings.Mode = 0; // created new by the first entry of a run: a reopening must not empty it
        const auto write = [&](const std::string& text) {
            if (c.LogName == SessionLogFileName)
                rig.Logger.SessionLog(1, text);
            else
                rig.Logger.KillLog(text);
        };
        // With Mode 0 the first entry recreates the log, so this earlier text is gone and before
        // holds only the two new entries.
        WriteBytes(rig.Home.File(c.LogName), "an earlier run\r\n");
        write("first");
        write("second");
        const std::string before = Stamp + "first\r\n" + Stamp + "second\r\n";

        // Three views in a row: each gets the next number rather than overwriting copy 1.
        for (int view = 1; view <= 3; ++view)
            (rig.Commands.*c.Click)();
        const std::string home = rig.Home.Path().string();
        // ASSERT, not EXPECT, so the indexed reads below never run past Calls.
        ASSERT_EQ(3u, rig.Opener.Calls.size());
        for (int n = 1; n <= 3; ++n) {
            // For n = 2 this gives "Copy of log(2).txt", or "Copy of logkill(2).txt" for the kill
            // log.
            const std::string copy = c.CopyStem + std::to_string(n) + ").txt";
            EXPECT_EQ((RecordingOpener::Call{home + "/" + copy, home, before}),
                      rig.Opener.Calls[static_cast<std::size_t>(n - 1)]);
        }
        // Writing after the views shows that the handler's close and reopen left the log
        // appending, not emptied.
        write("third");
        EXPECT_EQ(before + Stamp + "third\r\n", ReadBytes(rig.Home.File(c.LogName)));
    }
}

// The strict boxes need one scripted answer for each box shown, hence the two Expect calls.
TEST(ViewLogs, ALogNotWrittenYetIsReportedAndStillOpenedForLaterEntries) {
    ViewingRig rig;
    rig.Boxes.Expect(BoxAnswer::Ok); // CopyFile: no LOG.TXT
    rig.Boxes.Expect(BoxAnswer::Ok); // DisplayFile: no copy either
    rig.Commands.mnuViewSessionLog_Click();
    ASSERT_EQ(2u, rig.Boxes.Shown.size());
    EXPECT_EQ("Unable to open the '" + rig.Home.File("LOG.TXT") + "' file:\r\nError 53: File not found",
              rig.Boxes.Shown[0].Text);
    // Error 2 is what the recording opener answers for a path that does not exist.
    EXPECT_EQ("Unable to find the 'Copy of log(1).txt' file (error 2)", rig.Boxes.Shown[1].Text);
    // The failed view does not stop the logger from creating LOG.TXT on the next entry.
    rig.Logger.SessionLog(1, "later");
    EXPECT_EQ(Stamp + "later\r\n", ReadBytes(rig.Home.File("LOG.TXT")));
}

TEST(ViewSettingsFiles, TheIniAndKillFilesAreShownThroughACopyOrReportedMissing) {
    ViewingRig rig;
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Commands.mnuViewIniFile_Click();
    EXPECT_EQ("The 'pelnor.ini' file does not exist", rig.TakeBox(BoxIcon::Critical));
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Commands.mnuViewMailkillConfig_click();
    EXPECT_EQ("Mail Kill has not been configured", rig.TakeBox(BoxIcon::Critical));
    // A missing file makes no copy and calls no opener, so the program folder stays empty.
    EXPECT_TRUE(rig.Opener.Calls.empty());
    EXPECT_TRUE(rig.FilesAtHome().empty());

    // The ini file is written without a final line break and mailkill.txt with bare LF; the copies
    // end every line with CRLF.
    WriteBytes(rig.Home.File("pelnor.ini"), "[Global Options]\r\nOptLoggingLevel=1");
    WriteBytes(rig.Home.File("mailkill.txt"), "[Kill From]\nspam@example.org\n");
    rig.Commands.mnuViewIniFile_Click();
    rig.Commands.mnuViewMailkillConfig_click();
    rig.Commands.mnuViewIniFile_Click();
    const std::string home = rig.Home.Path().string();
    const std::string ini = "[Global Options]\r\nOptLoggingLevel=1\r\n";
    // Copy numbers count per file: pelnor(1), mailkill(1), then pelnor(2).
    EXPECT_EQ((std::vector<RecordingOpener::Call>{
                  {home + "/Copy of pelnor(1).ini", home, ini},
                  {home + "/Copy of mailkill(1).txt", home, "[Kill From]\r\nspam@example.org\r\n"},
                  {home + "/Copy of pelnor(2).ini", home, ini}}),
              rig.Opener.Calls);
}

TEST(ViewCurrentMessageFile, TheLastSavedFileIsOpenedOrForgottenWhenGone) {
    ViewingRig rig;
    GlobalOptions& options = rig.State.Options;
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Commands.mnuViewCurrentMessageFile_Click();
    EXPECT_EQ("No messages have been saved", rig.TakeBox(BoxIcon::Exclamation));

    TempFolder saved;
    options.SaveDirectory = saved.Path().string() + "/";
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Commands.mnuViewCurrentMessageFile_Click(); // a directory without a name is no file
    EXPECT_EQ("No messages have been saved", rig.TakeBox(BoxIcon::Exclamation));

    options.SaveFileName = "bob.txt";
    WriteBytes(saved.File("bob.txt"), "From bob\r\n");
    // An existing saved file is opened in place, not copied, with "/" as its folder.
    rig.Commands.mnuViewCurrentMessageFile_Click();
    EXPECT_EQ((std::vector<RecordingOpener::Call>{{saved.File("bob.txt"), "/", "From bob\r\n"}}),
              rig.Opener.Calls);

    std::filesystem::remove(saved.File("bob.txt"));
    rig.Boxes.Expect(BoxAnswer::Ok);
    // When the file has gone, both saved fields are cleared, so the next click reports that
    // nothing was saved and the opener is not called again.
    rig.Commands.mnuViewCurrentMessageFile_Click();
    EXPECT_EQ("Message file " + saved.File("bob.txt") + " no longer exists",
              rig.TakeBox(BoxIcon::Exclamation));
    EXPECT_EQ("", options.SaveDirectory);
    EXPECT_EQ("", options.SaveFileName);
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Commands.mnuViewCurrentMessageFile_Click();
    EXPECT_EQ("No messages have been saved", rig.TakeBox(BoxIcon::Exclamation));
    EXPECT_EQ(1u, rig.Opener.Calls.size());
}

// Else in the user's home folder, not at the root of the file system.
TEST(ViewMessageFile, TheChooserStartsInTheSavingFolderWhenItHoldsAFile) {
    ViewingRig rig;
    TempFolder saved;
    TempFolder home;
    // HOME is set so the fallback folder is a known temporary one.
    setenv("HOME", home.Path().c_str(), 1);
    const std::string homeFolder = home.Path().string() + "/";
    rig.State.Options.SaveDirectory = saved.Path().string() + "/";
    // An empty saving folder counts as none, so the chooser starts in HOME.
    rig.Commands.mnuViewMessageFile_Click(); // empty folder, cancelled
    WriteBytes(saved.File("alice.txt"), "From alice\r\n");
    // Now the folder holds a file, so the chooser starts there; Answer is still empty, so the user
    // cancels.
    rig.Commands.mnuViewMessageFile_Click();
    rig.State.Options.SaveDirectory.clear();
    rig.Chooser.Answer = saved.File("alice.txt");
    // Only this third call has an answer, so only one file is opened.
    rig.Commands.mnuViewMessageFile_Click();
    EXPECT_EQ((std::vector<std::string>{homeFolder, saved.Path().string() + "/", homeFolder}),
              rig.Chooser.StartedIn);
    EXPECT_EQ((std::vector<RecordingOpener::Call>{{saved.File("alice.txt"), "/", "From alice\r\n"}}),
              rig.Opener.Calls);
}

TEST(HelpManuals, TheEntriesFollowTheManualsFoundAtStartUp) {
    struct Case {
        bool Word, Pdf;
        ManualEntries Entries;
    };
    // No manual gives no entry, exactly one sets only the first flag, and both set only the
    // second.
    const Case cases[] = {
        {false, false, {false, false}},
        {true, false, {true, false}},
        {false, true, {true, false}},
        {true, true, {false, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Entries, ManualEntriesFor(c.Word, c.Pdf)) << c.Word << c.Pdf;
}

TEST(HelpManuals, EachItemOpensItsManualFromTheDataFolder) {
    ViewingRig rig;
    WriteBytes(rig.Data.File("manual.doc"), "doc");
    WriteBytes(rig.Data.File("manual.pdf"), "pdf");
    const std::string data = rig.Data.Path().string();
    // The single item opens the Word manual while WordManual is set, else the PDF one when
    // PdfManual is set.
    rig.State.WordManual = true;
    rig.Commands.mnuOneManual_Click();
    rig.State.WordManual = false;
    rig.State.PdfManual = true;
    rig.Commands.mnuOneManual_Click();
    // The two specific items open their own files whatever the flags say.
    rig.Commands.mnuManualWord_Click();
    rig.Commands.mnuManualPDF_Click();
    EXPECT_EQ((std::vector<RecordingOpener::Call>{{data + "/manual.doc", data, "doc"},
                                                  {data + "/manual.pdf", data, "pdf"},
                                                  {data + "/manual.doc", data, "doc"},
                                                  {data + "/manual.pdf", data, "pdf"}}),
              rig.Opener.Calls);

    // Found at start-up, removed since.
    std::filesystem::remove(rig.Data.File("manual.pdf"));
    rig.Boxes.Expect(BoxAnswer::Ok);
    // PdfManual is still set from start-up, so the single item still tries manual.pdf, and the
    // opener answers error 2.
    rig.Commands.mnuOneManual_Click();
    EXPECT_EQ("Unable to find the 'manual.pdf' file (error 2)", rig.TakeBox(BoxIcon::Critical));
}

TEST(HelpReleaseNotes, OpenedFromTheDataFolderOrReportedMissing) {
    ViewingRig rig;
    // A changes.txt in the program folder is ignored; only the data folder is looked in.
    WriteBytes(rig.Home.File("changes.txt"), "not the program's own");
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Commands.mnuRelease_Click();
    EXPECT_EQ("The file 'changes.txt' doesn't exist", rig.TakeBox(BoxIcon::Exclamation));
    EXPECT_TRUE(rig.Opener.Calls.empty());

    WriteBytes(rig.Data.File("changes.txt"), "1.0\r\n");
    rig.Commands.mnuRelease_Click();
    EXPECT_EQ((std::vector<RecordingOpener::Call>{
                  {rig.Data.File("changes.txt"), rig.Data.Path().string(), "1.0\r\n"}}),
              rig.Opener.Calls);
}

TEST(ViewFailures, AnUnexpectedFailureIsReportedUnderTheHandlersName) {
    ViewingRig rig;
    // The hook throws from the close step inside the kill-log handler.
    rig.Logs.Closing = [] { throw std::runtime_error("closing failed"); };
    // With Expected set, the strict reporter accepts the report and ends the call with
    // ProgramEnded, carrying the module and procedure names.
    rig.Fatal.Expected = true;
    try {
        rig.Commands.mnuViewKillLog_Click();
        // Reached only if the handler returned normally.
        ADD_FAILURE() << "no fatal report";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ("frmMain", ended.Module);
        EXPECT_EQ("mnuViewKillLog_Click", ended.Procedure);
    }
}

} // namespace
} // namespace pelnor::test
