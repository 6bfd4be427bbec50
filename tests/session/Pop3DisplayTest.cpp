// Replies to the display and save commands and the temporary message file.

#include "session/EngineTranscript.h"
#include "support/FullDisk.h"

#include <filesystem>
#include <fstream>

namespace pelnor::test {
namespace {

// The fixture lists three messages with headers read and selects message 2. Each test starts a
// display through the dialogue, then checks the window, message 2's picture, the status line and
// the temporary file.
class Display : public EngineTest {
protected:
    // Connected to an account with three listed messages; message 2 is selected.
    void SetUp() override {
        state.ListOf(1).MessageCount = 3;
        state.Store.Grow(3);
        for (int k = 1; k <= 3; ++k) {
            Entry(k).Symbol = Picture::HeadersRead;
            grid.InsertRow(k, "");
        }
        grid.Current = 2;
        state.Session.ServerName = "pop.example";
        state.Session.MailboxSize = 900;
        state.Session.SelectedMessage = 2;
        // Starts with a non-default pointer so ExpectShown can see it put back to Default.
        view.MousePointer = Pointer::ArrowHourglass;
    }
    // What a display command asks the dialogue for: the message the command names,
    // as the reply kind says; the command line is the dialogue's own.
    void Start(ReplyKind kind, const std::string& command) {
        // Turns the reply kind into a display mode, and any other kind, Retrieve here, asks for
        // the whole message.
        const DisplayMode mode = kind == ReplyKind::HeadersDisplay ? DisplayMode::Headers
                                 : kind == ReplyKind::PartDisplay  ? DisplayMode::Part
                                                                   : DisplayMode::Message;
        // Commands already sent count as checked, so the script starts at the one this display
        // sends.
        checkedCommands = socket.Commands().size();
        // The message number is read from after the first space, so "TOP 2 1" gives 2.
        dialogue.FetchForDisplay(std::stoi(command.substr(command.find(' ') + 1)), mode);
        Run({"C: " + command});
    }
    // Checks the single window shown and what it holds, and that only message 2's picture and grid
    // cell changed. It also checks that the session is idle again with the plain connected status.
    void ExpectShown(const std::string& caption, const std::string& text, int picture,
                     DisplayedText holds = DisplayedText::Message) {
        ASSERT_EQ(display.Shown.size(), 1u);
        EXPECT_EQ(display.Shown[0].first, caption);
        EXPECT_EQ(display.Shown[0].second, text);
        EXPECT_EQ(display.Holds.at(0), holds);
        EXPECT_EQ(Entry(2).Symbol, picture);
        EXPECT_EQ(Entry(1).Symbol, Picture::HeadersRead);
        EXPECT_EQ(grid.Rows[2].Pictures.at(GridColumn::Symbol), picture);
        EXPECT_FALSE(state.Session.Busy);
        EXPECT_EQ(view.MousePointer, Pointer::Default);
        EXPECT_TRUE(state.Session.AwaitingStatus);
        EXPECT_EQ(view.Status, " Connected to pop.example: 3 messages (900 bytes)");
        EXPECT_EQ(view.PopCommand, "");
        EXPECT_TRUE(hooks.Calls.empty());
    }
};

// Without TOP n 0 support the display asks for one body line and cuts the text after the empty
// line. The file gets one more CR LF than the window shows.
TEST_F(Display, HeadersAreCutAtTheBlankLineWhenTopAskedForABodyLine) {
    Account().SupportsTop0 = false;
    Start(ReplyKind::HeadersDisplay, "TOP 2 1");
    Run(TopReply({"From: a@x", "Subject: s", "", "first body line"}));
    const std::string text = "From: a@x\r\nSubject: s\r\n\r\n";
    ExpectShown("Headers of Selected Message", text, Picture::HeadersDisplayed, DisplayedText::Headers);
    EXPECT_EQ(TempFileText(), text + "\r\n");
}

// With TOP 2 0 nothing is cut: the line after the blank stays, with its doubled dot reduced to
// one.
TEST_F(Display, HeadersOnlyTopKeepsTheWholeReply) {
    Start(ReplyKind::HeadersDisplay, "TOP 2 0");
    Run(TopReply({"From: a@x", "", "..odd"}));
    ExpectShown("Headers of Selected Message", "From: a@x\r\n\r\n.odd\r\n", Picture::HeadersDisplayed,
                DisplayedText::Headers);
}

// PartMessageWithHeaders decides whether the header block comes before the first lines.
// PartMessageLines, 2 here, gives the count in the caption, and the kind of text held differs
// between the two cases.
TEST_F(Display, PartOfAMessageWithAndWithoutHeaders) {
    const struct {
        int withHeaders;
        const char* caption;
        const char* text;
        DisplayedText holds;
    } cases[] = {
        {1, "First 2 lines of Selected Message with Headers", "Subject: s\r\n\r\nline 1\r\nline 2\r\n",
         DisplayedText::FirstLines},
        {0, "First 2 lines of Selected Message without Headers", "line 1\r\nline 2\r\n",
         DisplayedText::FirstLinesOfBody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        display.Shown.clear();
        display.Holds.clear();
        state.Options.PartMessageLines = 2;
        state.Options.PartMessageWithHeaders = c.withHeaders;
        socket.SentTexts.clear();
        Start(ReplyKind::PartDisplay, "TOP 2 2");
        Run(TopReply({"Subject: s", "", "line 1", "line 2"}));
        ExpectShown(c.caption, c.text, Picture::PartDisplayed, c.holds);
        EXPECT_EQ(TempFileText(), std::string(c.text) + "\r\n");
    }
}

// RETR goes through the same file: the doubled dot is reduced, the file holds exactly the shown
// text, and it is closed when the reply ends.
TEST_F(Display, AWholeMessageGoesThroughTheTemporaryFile) {
    Start(ReplyKind::Retrieve, "RETR 2");
    EXPECT_EQ(state.Session.CommandTag, ReplyKind::Retrieve);
    Run(TopReply({"Subject: s", "", "..dot", "body"}));
    const std::string text = "Subject: s\r\n\r\n.dot\r\nbody\r\n";
    ExpectShown("Selected Message", text, Picture::MessageDisplayed);
    EXPECT_EQ(TempFileText(), text);
    EXPECT_FALSE(state.Session.TempFileOpen);
}

TEST_F(Display, TheDisplayStopsAfterFiftyThousandCharacters) {
    const std::string line(98, 'x'); // 100 characters a line with CR LF
    Script reply{"S: +OK"};
    for (int i = 0; i < 600; ++i)
        reply.push_back("S: " + line);
    reply.push_back("S: .");
    Start(ReplyKind::Retrieve, "RETR 2");
    // 600 lines of 100 characters make 60,000 characters, more than the window keeps.
    Run(reply);

    std::string shown;
    for (int i = 0; i < 501; ++i) // the test before each line lets it pass 50,000 once
        shown += line + "\r\n";
    // After the 501 lines comes a line of dots and a note about the limit.
    shown += "\r\n..........\r\n\r\n[Display limited to the first 50K of the message]\r\n";
    ExpectShown("Selected Message", shown, Picture::MessageDisplayed);
    EXPECT_EQ(TempFileText().size(), 600u * 100u); // the whole message stays in the file
}

TEST_F(Display, SavingTakesTheFileInsteadOfTheWindow) {
    // An old file is left in place to show it is overwritten rather than appended to.
    std::ofstream(folder / "pelx.tmp", std::ios::binary) << "previous message\r\n";
    // While saving, the reply goes to the file and then to ContinueSaving instead of a window, and
    // Busy stays set.
    state.Session.SavingInProgress = true;
    Start(ReplyKind::Retrieve, "RETR 2");
    Run(TopReply({"Subject: saved"}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"ContinueSaving"});
    EXPECT_TRUE(display.Shown.empty());
    EXPECT_TRUE(state.Session.Busy); // the saving sequence goes on
    EXPECT_EQ(TempFileText(), "Subject: saved\r\n");

    hooks.Calls.clear();
    socket.SentTexts.clear();
    Start(ReplyKind::Retrieve, "RETR 3");
    Run({"S: +OK", "S: ."}); // an empty message leaves an empty file, not the last one
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"ContinueSaving"});
    EXPECT_EQ(TempFileText(), "");
}

// Before each display an old file readable by group and others is left in place. After the display
// the file must be owner read and write only, so the new text does not take on the old rights.
TEST_F(Display, TheTemporaryFileIsTheOwnersAloneWhateverTheOldOneWas) {
    namespace fs = std::filesystem;
    const std::pair<ReplyKind, const char*> commands[] = {{ReplyKind::HeadersDisplay, "TOP 2 0"},
                                                          {ReplyKind::Retrieve, "RETR 2"}};
    for (const auto& [kind, command] : commands) {
        SCOPED_TRACE(command);
        std::ofstream(folder / "pelx.tmp", std::ios::binary) << "previous message\r\n";
        fs::permissions(folder / "pelx.tmp", fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read | fs::perms::others_read);
        socket.SentTexts.clear();
        Start(kind, command);
        Run(TopReply({"Subject: private"}));
        EXPECT_EQ(fs::status(folder / "pelx.tmp").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_NE(TempFileText().find("Subject: private"), std::string::npos);
    }
}

// With account 2's tab on show, message 2's entry is still marked but its grid row gets no
// picture, and the status goes to account 1's list.
TEST_F(Display, AnotherTabOnShowKeepsTheGridUntouched) {
    state.DisplayedAccount = 2;
    Start(ReplyKind::HeadersDisplay, "TOP 2 0");
    Run(TopReply({"From: a@x"}));
    EXPECT_EQ(Entry(2).Symbol, Picture::HeadersDisplayed);
    EXPECT_TRUE(grid.Rows[2].Pictures.empty());
    EXPECT_EQ(state.ListOf(1).StatusText, " Connected to pop.example: 3 messages (900 bytes)");
}

// A full disk or a folder that is gone: a message box says why, no part of the
// text stays behind, nothing is shown, and the session goes on.
TEST_F(Display, ATemporaryFileThatCannotBeWrittenIsReportedAndTheSessionGoesOn) {
    // 2000 lines of 100 characters make a reply large enough for writing to fail partway through
    // rather than only at its end.
    Script large{"S: +OK", "S: Subject: big", "S: "};
    for (int i = 0; i < 2000; ++i)
        large.push_back("S: " + std::string(98, 'x'));
    large.push_back("S: .");
    const struct {
        const char* name;
        ReplyKind kind;
        const char* command;
        Script reply;
        bool folderGone;
        const char* error;
    } cases[] = {
        {"headers, disk full", ReplyKind::HeadersDisplay, "TOP 2 0", TopReply({"From: a@x"}), false,
         "Error 61: Disk full"},
        {"part, disk full", ReplyKind::PartDisplay, "TOP 2 10", TopReply({"From: a@x", "", "body"}), false,
         "Error 61: Disk full"},
        {"message, disk full at its end", ReplyKind::Retrieve, "RETR 2", TopReply({"From: a@x", "", "body"}),
         false, "Error 61: Disk full"},
        {"message, disk full in its middle", ReplyKind::Retrieve, "RETR 2", large, false,
         "Error 61: Disk full"},
        {"message, folder gone", ReplyKind::Retrieve, "RETR 2", TopReply({"From: a@x"}), true,
         "Error 76: Path not found"},
        {"headers, folder gone", ReplyKind::HeadersDisplay, "TOP 2 0", TopReply({"From: a@x"}), true,
         "Error 76: Path not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entry(2).Symbol = Picture::HeadersRead;
        display.Shown.clear();
        boxes.Shown.clear();
        socket.SentTexts.clear();
        // A missing subfolder as ProgramFolder gives the path error instead of the disk error.
        state.ProgramFolder = c.folderGone ? (folder / "gone").string() : folder.string();
        // The expected path is built the same way the program builds it, so the box text can be
        // compared whole.
        const std::string tempPath = state.PathInProgramFolder("pelx.tmp");
        std::ofstream(folder / "pelx.tmp", std::ios::binary) << "previous message\r\n";
        boxes.Expect(BoxAnswer::Ok);
        {
            // FullDisk(4) lets a few bytes through, so the failure comes after writing has
            // started, and the disk is full again only until the block ends.
            FullDisk disk(4); // a few bytes go, then the disk is full
            Start(c.kind, c.command);
            Run(c.reply);
        }
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Text,
                  "Unable to write the retrieved message to:" + tempPath + "\r\n" + c.error);
        EXPECT_EQ(boxes.Shown[0].Icon, BoxIcon::Critical);
        // Neither a partial file nor an open handle remains, and message 2 keeps its earlier
        // picture.
        EXPECT_FALSE(std::filesystem::exists(tempPath));
        EXPECT_FALSE(HeldOpen(tempPath));
        EXPECT_TRUE(display.Shown.empty());
        EXPECT_EQ(Entry(2).Symbol, Picture::HeadersRead);
        EXPECT_TRUE(state.Session.Connected);
        EXPECT_FALSE(state.Session.Busy);
        EXPECT_FALSE(state.Session.ReplyAwaited);
        EXPECT_EQ(view.MousePointer, Pointer::Default);
        EXPECT_EQ(view.Status, " Connected to pop.example: 3 messages (900 bytes)");
        EXPECT_TRUE(hooks.Calls.empty());

        // With room again, the next display works.
        state.ProgramFolder = folder.string();
        socket.SentTexts.clear();
        Start(ReplyKind::Retrieve, "RETR 2");
        Run(TopReply({"Subject: s"}));
        ASSERT_EQ(display.Shown.size(), 1u);
        EXPECT_EQ(display.Shown[0].second, "Subject: s\r\n");
    }
}

// While saving, the failure ends the run: the saving sequence is told, with the reason set.
TEST_F(Display, ASaveRunHearsThatTheTemporaryFileFailed) {
    // While saving, the failure still shows one box, and ContinueSaving runs with TempFileFailed
    // set, WholeMessageSlot at 0 and no file left behind.
    state.Session.SavingInProgress = true;
    boxes.Expect(BoxAnswer::Ok);
    {
        FullDisk disk;
        Start(ReplyKind::Retrieve, "RETR 2");
        Run(TopReply({"Subject: saved"}));
    }
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"ContinueSaving"});
    EXPECT_TRUE(state.Session.TempFileFailed);
    EXPECT_EQ(state.Session.WholeMessageSlot, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "pelx.tmp"));
}

} // namespace
} // namespace pelnor::test
