// CopyFile, DisplayFile and the names of the view copies.
#include "maillist/ViewingRig.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// CopyName joins the kind's prefix, the number and a closing bracket before the suffix, so {"Copy
// of log(", ".txt"} with 12 gives "Copy of log(12).txt".
TEST(ViewCopyNames, TheFirstFreeNumberFromOneIsTaken) {
    const CopyKind log{"Copy of log(", ".txt"};
    const CopyKind ini{"Copy of pelnor(", ".ini"};
    EXPECT_EQ("Copy of log(12).txt", CopyName(log, 12));
    EXPECT_EQ("Copy of pelnor(1).ini", CopyName(ini, 1));

    struct Case {
        std::vector<std::string> Present;
        CopyKind Kind;
        int Expected;
    };
    // Each case writes its Present files into an empty folder, and FirstFreeCopyNumber must return
    // the lowest number from 1 that has no file of exactly that name, so {1, 2} gives 3.
    const Case cases[] = {
        {{}, log, 1},
        {{"Copy of log(1).txt", "Copy of log(2).txt"}, log, 3},
        {{"Copy of log(1).txt", "Copy of log(3).txt"}, log, 2}, // a gap is filled
        {{"Copy of log(1).ini", "Copy of logkill(1).txt", "copy of log(1).txt"}, log, 1},
        {{"Copy of pelnor(1).txt"}, ini, 1},
    };
    // A name counts as taken only if it matches the kind exactly. A different suffix, different
    // text before the bracket or a lower-case first letter does not take the number, so the fourth
    // and fifth cases still expect 1.
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's files from taking numbers in the next.
        TempFolder folder;
        for (const auto& name : c.Present)
            WriteBytes(folder.File(name), "x");
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(c.Expected, FirstFreeCopyNumber(folder.Path().string(), c.Kind));
    }
}

// CopyFile is expected to end every line with CR LF. A lone LF or a lone CR each becomes CR LF, an
// existing CR LF is not doubled, and a last line without an end gets one. Every other byte,
// including those above 127 and control characters, passes through unchanged.
TEST(CopyFile, EveryLineEndsInCrLfAndTheBytesAreKept) {
    // The expected copy keeps a single CR LF at that point, so a CR at the end of one read must
    // not end a line of its own when the next read begins with LF.
    const std::string longLine(65535, 'x'); // its CR ends the first read, its LF starts the second
    struct Case {
        const char* Name;
        std::string Source, Expected;
    };
    const Case cases[] = {
        {"CR LF kept", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"last line without an end", "one\r\ntwo", "one\r\ntwo\r\n"},
        {"LF and lone CR", "one\ntwo\rthree\n", "one\r\ntwo\r\nthree\r\n"},
        {"empty lines", "\r\n\r\none\r\n\n", "\r\n\r\none\r\n\r\n"},
        {"empty file", "", ""},
        {"Windows-1252 and other bytes", "Caf\xE9 \x80\x93\t\x01!\r\n", "Caf\xE9 \x80\x93\t\x01!\r\n"},
        {"CR LF across reads", longLine + "\r\nend", longLine + "\r\nend\r\n"},
        {"last CR", "one\r", "one\r\n"},
    };
    // The empty file must give an empty copy rather than a lone CR LF, and "one\r" must give just
    // one CR LF, so a CR at the very end of the source ends its line once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ViewingRig rig;
        WriteBytes(rig.Home.File("source.txt"), c.Source);
        rig.Viewer.CopyFile(rig.Home.File("source.txt"), rig.Home.File("copy.txt"));
        EXPECT_EQ(c.Expected, ReadBytes(rig.Home.File("copy.txt")));
        // A copy that meets no trouble shows no message box.
        EXPECT_TRUE(rig.Boxes.Shown.empty());
    }
}

// Each failure shows a Critical box that quotes the path as it was passed, then the error number
// and its text; the failed open of the source leaves no copy behind.
TEST(CopyFile, AFileThatCannotBeOpenedIsNamedWithItsError) {
    ViewingRig rig;
    const std::string missing = rig.Home.File("LOG.TXT");
    // Expect queues the answer for the next box, so it has to be set before the call that shows
    // the box.
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Viewer.CopyFile(missing, rig.Home.File("copy.txt"));
    EXPECT_EQ("Unable to open the '" + missing + "' file:\r\nError 53: File not found",
              rig.TakeBox(BoxIcon::Critical));
    EXPECT_FALSE(std::filesystem::exists(rig.Home.File("copy.txt")));

    WriteBytes(rig.Home.File("source.txt"), "text\r\n");
    // The source exists here, so the failure comes from the destination, whose folder "gone" was
    // never made.
    const std::string nowhere = rig.Home.File("gone/copy.txt");
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Viewer.CopyFile(rig.Home.File("source.txt"), nowhere);
    EXPECT_EQ("Unable to open the '" + nowhere + "' file:\r\nError 76: Path not found",
              rig.TakeBox(BoxIcon::Critical));
}

// Results 32, 33 and 42 show nothing, and a code with no text of its own is shown as "Error" and
// its number. For 11 the quoted extension is everything after the first dot, which is empty when
// there is none. For 31 a .txt name in either case gets the "no program" text, while any other
// name gets the ".txt only" text.
TEST(DisplayFile, EachResultOfTheOpenerHasItsMessage) {
    struct Case {
        std::string Name;
        OpenOutcome Outcome;
        std::string Message; // empty: nothing shown
    };
    const Case cases[] = {
        {"notes.txt", {42}, ""},
        {"notes.txt", {33}, ""},
        {"notes.txt", {32}, ""},
        {"notes.txt", {3}, "Unable to find the 'notes.txt' file (error 3)"},
        {"notes.txt", {11}, "Unable to display this file: Bad program associated with 'txt' extension"},
        {"README", {11}, "Unable to display this file: Bad program associated with '' extension"},
        {"a.b.c", {11}, "Unable to display this file: Bad program associated with 'b.c' extension"},
        // No program for the type: only a file that is not a text file is turned away for it.
        {"notes.xyz",
         {31},
         "Unable to display file notes.xyz: Pelnor can only view files with a '.txt' extension"},
        {"manual.pdf",
         {31},
         "Unable to display file manual.pdf: Pelnor can only view files with a '.txt' extension"},
        {"README", {31}, "Unable to display file README: Pelnor can only view files with a '.txt' extension"},
        {"notes.txt", {31}, "Unable to display file notes.txt: no program is set up to open '.txt' files"},
        {"LOG.TXT", {31}, "Unable to display file LOG.TXT: no program is set up to open '.txt' files"},
        {"notes.txt", {0}, "Unable to display this file: Out of memory"},
        // The desktop's opener itself.
        {"notes.txt", OpenOutcome::NotStarted("xdg-open"),
         "Unable to display file notes.txt: the file opener 'xdg-open' is missing or cannot be started"},
        {"notes.txt", OpenOutcome::Failed("xdg-open", 4),
         "Unable to display file notes.txt: the file opener 'xdg-open' failed with code 4"},
        {"notes.txt", OpenOutcome::Crashed("/opt/viewer"),
         "Unable to display file notes.txt: the file opener '/opt/viewer' crashed"},
        // Codes that no opener explains.
        {"notes.txt", {5}, "Unable to display this file: Error 5"},
        {"notes.txt", {27}, "Unable to display this file: Error 27"},
        {"notes.txt", {12}, "Unable to display this file: Error 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name + " " + std::to_string(c.Outcome.Result));
        ViewingRig rig;
        WriteBytes(rig.Home.File(c.Name), "x");
        rig.Opener.Outcome = c.Outcome;
        // A box answer is queued only for cases that expect a message.
        if (!c.Message.empty())
            rig.Boxes.Expect(BoxAnswer::Ok);
        // Starting from "stale" shows that DisplayFile overwrites the extension with the name's
        // own in every case, the failing ones included.
        std::string extension = "stale";
        rig.Viewer.DisplayFile(c.Name, 1, extension);
        if (c.Message.empty())
            EXPECT_TRUE(rig.Boxes.Shown.empty());
        else
            EXPECT_EQ(c.Message, rig.TakeBox(BoxIcon::Critical));
        EXPECT_EQ(ExtensionOf(c.Name), extension);
    }
}

// An opener that runs the viewer itself ends when the viewer does: what it
// says then is still reported, for each file under its own name.
TEST(DisplayFile, AnOpenerThatEndsLaterIsReportedWhenItEnds) {
    ViewingRig rig;
    WriteBytes(rig.Home.File("manual.pdf"), "pdf");
    WriteBytes(rig.Home.File("notes.txt"), "x");
    // With Later set, DisplayFile returns before the opener ends, so neither call shows a box yet.
    rig.Opener.Later = true;
    std::string extension;
    rig.Viewer.DisplayFile("manual.pdf", 1, extension);
    rig.Viewer.DisplayFile("notes.txt", 1, extension);
    // The extension holds the value from the last call.
    EXPECT_EQ("txt", extension);
    EXPECT_TRUE(rig.Boxes.Shown.empty());

    rig.Boxes.Expect(BoxAnswer::Ok);
    // The first End goes to the earliest pending call, so the failure is reported under
    // manual.pdf. The second End belongs to notes.txt and, with 42, shows nothing.
    rig.Opener.End(OpenOutcome::Failed("xdg-open", 4));
    EXPECT_EQ("Unable to display file manual.pdf: the file opener 'xdg-open' failed with code 4",
              rig.TakeBox(BoxIcon::Critical));
    rig.Opener.End(42); // the viewer was closed normally
    EXPECT_TRUE(rig.Boxes.Shown.empty());
}

// The second argument picks the folder. With 1 the name is resolved in the home folder and opened
// there; with 0 it is taken as a full path and opened from "/". DisplayDataFile uses the data
// folder. Each recorded call holds the file, the folder and the file's contents.
TEST(DisplayFile, AProgramFileOpensThereAndAFullPathFromTheRoot) {
    ViewingRig rig;
    WriteBytes(rig.Home.File("notes.txt"), "x");
    std::string extension;
    rig.Viewer.DisplayFile("notes.txt", 1, extension);
    rig.Viewer.DisplayFile(rig.Home.File("notes.txt"), 0, extension);
    WriteBytes(rig.Data.File("changes.txt"), "y");
    rig.Viewer.DisplayDataFile("changes.txt", extension);
    const std::string home = rig.Home.Path().string();
    EXPECT_EQ(
        (std::vector<RecordingOpener::Call>{{home + "/notes.txt", home, "x"},
                                            {home + "/notes.txt", "/", "x"},
                                            {rig.Data.File("changes.txt"), rig.Data.Path().string(), "y"}}),
        rig.Opener.Calls);
    EXPECT_EQ("txt", extension);

    // The message quotes the name as given, a full path as a full path.
    rig.Boxes.Expect(BoxAnswer::Ok);
    // A missing full path gives the error 2 message with the path quoted as passed, and the
    // extension is still set.
    rig.Viewer.DisplayFile(rig.Home.File("gone.txt"), 0, extension);
    EXPECT_EQ("Unable to find the '" + rig.Home.File("gone.txt") + "' file (error 2)",
              rig.TakeBox(BoxIcon::Critical));
    EXPECT_EQ("txt", extension);
}

// ExtensionOf looks only at the last path element and takes everything after its first dot. Dotted
// folder names are ignored, "mail.tar.gz" gives "tar.gz", and no dot or an empty path gives "".
TEST(ViewExtension, OnlyTheFileNamesDotCounts) {
    EXPECT_EQ("txt", ExtensionOf("/home/my.files/notes.txt"));
    EXPECT_EQ("", ExtensionOf("/home/my.files/README"));
    EXPECT_EQ("tar.gz", ExtensionOf("mail.tar.gz"));
    EXPECT_EQ("", ExtensionOf(""));
}

} // namespace
} // namespace pelnor::test
