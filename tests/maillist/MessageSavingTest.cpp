// The two save commands, the Save As choice and the saving sequence against a
// scripted mailbox.
#include "maillist/SavingRig.h"
#include "support/FullDisk.h"

#include <cstdlib>
#include <filesystem>

namespace pelnor::test {
namespace {

// A message as the server holds it: headers, a blank line, the body and a closing line break.
std::string Message(const std::string& to, const std::string& body) {
    return "Return-Path: <s@example.com>\r\nFrom: S <s@example.com>\r\nTo: " + to +
           "\r\nDate: Mon, 12 Jan 1998 10:00:00 +0000\r\n\r\n" + body + "\r\n";
}

// The bytes the same message should leave in a saved file: a From separator line with sender and
// date, the headers, and one empty line more than Message has before the body.
std::string Entry(const std::string& to, const std::string& body) {
    return "From s@example.com Mon Jan 12 10:00:00 1998\r\nReturn-Path: <s@example.com>\r\nFrom: S "
           "<s@example.com>\r\n"
           "To: " +
           to + "\r\nDate: Mon, 12 Jan 1998 10:00:00 +0000\r\n\r\n\r\n" + body + "\r\n";
}

// Three messages to Mary, Bob and Mary again, read and on show; account 1 names files automatically.
struct ReadMailbox : SavingRig {
    // The address mary.o'brien names the automatic file maryobri.txt, with punctuation dropped and
    // eight characters kept. Both of Mary's messages go there even though one To carries a display
    // name. Log.Session is cleared after reading so each test sees only the saving entries.
    ReadMailbox() {
        Server.Mailbox = {
            {"s@example.com", "Mary <mary.o'brien@example.org>", "One", 100,
             Message("Mary <mary.o'brien@example.org>", "one")},
            {"s@example.com", "bob@example.org", "Two", 200, Message("bob@example.org", "..two")},
            {"s@example.com", "mary.o'brien@example.org", "Three", 300,
             Message("mary.o'brien@example.org", "From three")},
        };
        AccountSettings& alice = State.AccountOf(1);
        alice.AutoFileNames = 1;
        alice.SavingDirectory = Mailbox.Path().string();
        ConnectAndRead();
        Log.Session.clear();
    }
    // Inside the rig this hides the free Entry function. Tests call rig.Entry(k) for a list entry
    // and Entry(to, body) for the expected file bytes.
    MessageEntry& Entry(int k) { return *State.EntryOf(1, k); }
    // Keeps only commands that start with RETR (rfind at position 0), so the set and order of
    // fetched messages can be compared.
    std::vector<std::string> Retrievals() {
        std::vector<std::string> sent;
        for (const auto& command : Commands())
            if (command.rfind("RETR", 0) == 0)
                sent.push_back(command);
        return sent;
    }
};

// Bob's message is marked for deletion, so only 1 and 3 are fetched, and the alias that would have
// named robert.txt is never used. The second saved body shows a line starting with From quoted
// with '>'. Every entry ends selected with no save request left, the session is idle again, and
// the status counts the saved messages and names the directory.
TEST(SaveMessages, SaveAllFetchesEveryUnmarkedMessageIntoItsAutomaticFile) {
    ReadMailbox rig;
    rig.State.Options.Aliases[1] = {"bob", "robert"};
    rig.Mark({2});
    rig.Saving.mnuSaveAllMessages_Click();
    EXPECT_TRUE(rig.Session.Busy);
    rig.Run();

    EXPECT_EQ((std::vector<std::string>{"RETR 1", "RETR 3"}),
              rig.Retrievals()); // marked ones are never saved
    EXPECT_EQ(Entry("Mary <mary.o'brien@example.org>", "one") +
                  Entry("mary.o'brien@example.org", ">From three"),
              ReadBytes(rig.MailboxFile("maryobri.txt")));
    EXPECT_FALSE(std::filesystem::exists(rig.MailboxFile("robert.txt")));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(1, rig.Entry(k).SelectMark); // saving all selects all
        EXPECT_EQ(0, rig.Entry(k).SaveRequested);
    }
    EXPECT_EQ(Picture::MessageSaved, rig.Entry(1).Symbol);
    EXPECT_EQ(Picture::MessageSaved, rig.Grid.Rows[3].Pictures[GridColumn::Symbol]);
    EXPECT_NE(Picture::MessageSaved, rig.Entry(2).Symbol);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_FALSE(rig.Session.SavingInProgress);
    EXPECT_EQ(ReplyKind::None, rig.Session.CommandTag);
    EXPECT_EQ(Pointer::Default, rig.View.MousePointer);
    const std::string file = rig.MailboxFile("maryobri.txt");
    // The session log has two lines per saved message, a retrieving line and a saved line, in
    // message order.
    EXPECT_EQ((std::vector<std::string>{"Retrieving and saving message 1", "Message 1 saved in " + file,
                                        "Retrieving and saving message 3", "Message 3 saved in " + file}),
              rig.Log.SessionTexts(1));
    EXPECT_EQ(" 2 message(s) saved in directory " + rig.Mailbox.Path().string(), rig.View.Status);
    EXPECT_TRUE(std::find(rig.View.StatusHistory.begin(), rig.View.StatusHistory.end(),
                          " Retrieving and saving message 3") != rig.View.StatusHistory.end());
}

// With a filter on, "all" is the rows shown: a hidden message is neither
// selected nor fetched, and one left selected from before is unselected.
TEST(SaveMessages, SaveAllOfTheRowsShownLeavesTheHiddenOnesAlone) {
    ReadMailbox rig;
    rig.Entry(2).SelectMark = 1;
    // The rows on show are passed out of order, yet the fetches still go in ascending message
    // order.
    rig.Saving.mnuSaveAllMessages_Click({3, 1});
    rig.Run();

    EXPECT_EQ((std::vector<std::string>{"RETR 1", "RETR 3"}), rig.Retrievals());
    EXPECT_EQ(0, rig.Entry(2).SelectMark);
    EXPECT_EQ(0, rig.Entry(2).SaveRequested);
    EXPECT_NE(Picture::MessageSaved, rig.Entry(2).Symbol);
    for (int k : {1, 3})
        EXPECT_EQ(Picture::MessageSaved, rig.Entry(k).Symbol) << k;
}

// Two selected messages are fetched in ascending order regardless of the order in which they were
// selected. The dialog is asked once for both, and its answer is split into a folder with a
// trailing slash and a bare file name.
TEST(SaveMessages, SaveSelectedAsksForAFileOnceAndAppendsInAscendingOrder) {
    ReadMailbox rig;
    AccountSettings& alice = rig.State.AccountOf(1);
    alice.AutoFileNames = 0;
    for (int k : {3, 1})
        rig.Entry(k).SelectMark = 1;
    rig.Session.SelectedMessage = 3;
    rig.Dialog.Answers.push_back(rig.MailboxFile("chosen.txt"));
    rig.Saving.mnuSaveSelectedMessages_Click();
    rig.Run();

    EXPECT_EQ((std::vector<std::string>{"RETR 1", "RETR 3"}), rig.Retrievals());
    ASSERT_EQ(1u, rig.Dialog.Asked.size());
    EXPECT_EQ(rig.Mailbox.Path().string() + "/", rig.State.Options.SaveDirectory);
    EXPECT_EQ("chosen.txt", rig.State.Options.SaveFileName);
    EXPECT_EQ(Entry("Mary <mary.o'brien@example.org>", "one") +
                  Entry("mary.o'brien@example.org", ">From three"),
              ReadBytes(rig.MailboxFile("chosen.txt")));
    EXPECT_EQ(" 2 message(s) saved in " + rig.MailboxFile("chosen.txt"), rig.View.Status);

    // The account's own file, when it names one, is used without asking.
    alice.SavingDirectory = rig.Mailbox.Path().string() + "/";
    alice.SavingFileName = "fixed.txt";
    rig.Session.SelectedMessage = 2;
    rig.Entry(1).SelectMark = 0;
    rig.Entry(3).SelectMark = 0;
    rig.Entry(2).SelectMark = 1;
    rig.Saving.mnuSaveSelectedMessages_Click();
    rig.Run();
    EXPECT_EQ(Entry("bob@example.org", "..two"), ReadBytes(rig.MailboxFile("fixed.txt")));
    EXPECT_EQ(1u, rig.Dialog.Asked.size());
}

// Four refusals. With every message marked, Save All shows a critical box. Save Selected with no
// message chosen shows an exclamation box, and when the only selection is marked it does nothing
// at all. A cancelled dialog clears the saving flags. When another exchange is running, Save All
// returns before selecting anything.
TEST(SaveMessages, NothingIsFetchedWhenNothingIsLeftOrTheDialogIsCancelled) {
    {
        ReadMailbox rig;
        rig.Mark({1, 2, 3});
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.Saving.mnuSaveAllMessages_Click();
        ASSERT_EQ(1u, rig.Boxes.Shown.size());
        EXPECT_EQ("All messages have been marked to be deleted", rig.Boxes.Shown[0].Text);
        EXPECT_EQ(BoxIcon::Critical, rig.Boxes.Shown[0].Icon);
        EXPECT_TRUE(rig.Retrievals().empty());
    }
    {
        ReadMailbox rig;
        rig.Entry(1).SelectMark = 1;
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.Saving.mnuSaveSelectedMessages_Click(); // no message chosen yet
        ASSERT_EQ(1u, rig.Boxes.Shown.size());
        EXPECT_EQ("Select a message before saving", rig.Boxes.Shown[0].Text);
        EXPECT_EQ(BoxIcon::Exclamation, rig.Boxes.Shown[0].Icon);
        rig.Mark({1});
        rig.Session.SelectedMessage = 1;
        rig.Saving.mnuSaveSelectedMessages_Click(); // only a marked one: silence
        EXPECT_TRUE(rig.Retrievals().empty());
        EXPECT_EQ(1u, rig.Boxes.Shown.size());
    }
    {
        ReadMailbox rig;
        rig.State.AccountOf(1).AutoFileNames = 0;
        // The scripted dialog reports Cancel as an empty answer.
        rig.Dialog.Answers.push_back("");
        rig.Saving.mnuSaveAllMessages_Click();
        EXPECT_TRUE(rig.Saving.SaveCancelled());
        EXPECT_TRUE(rig.Retrievals().empty());
        EXPECT_FALSE(rig.Session.SavingInProgress); // a later display is not taken for a save
        EXPECT_FALSE(rig.Session.Busy);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(0, rig.Entry(k).SaveRequested);
    }
    {
        ReadMailbox rig;
        rig.Dialogue.BeginExchange(); // another command runs
        rig.Saving.mnuSaveAllMessages_Click();
        EXPECT_EQ(0, rig.Entry(1).SelectMark);
        EXPECT_TRUE(rig.Retrievals().empty());
    }
}

// The saving folder does not exist, so each of the three writes fails with its own box after its
// fetch. The run still fetches every message and the symbols stay at headers read. In the log,
// entry [2] is message 2's retrieving line and entry [3] its failure.
TEST(SaveMessages, AWriteFailureIsReportedAndTheRunGoesOn) {
    ReadMailbox rig;
    rig.State.AccountOf(1).SavingDirectory = rig.Mailbox.Path().string() + "/gone";
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Boxes.Expect(BoxAnswer::Ok);
    rig.Saving.mnuSaveAllMessages_Click();
    rig.Run();
    EXPECT_EQ((std::vector<std::string>{"RETR 1", "RETR 2", "RETR 3"}), rig.Retrievals());
    ASSERT_EQ(3u, rig.Boxes.Shown.size());
    EXPECT_EQ("Unable to save this message to:" + rig.Mailbox.Path().string() +
                  "/gone/maryobri.txt\r\nError 76: Path not found",
              rig.Boxes.Shown[0].Text);
    EXPECT_EQ("Message 2 not saved", rig.Log.SessionTexts(1)[3]);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_EQ(Picture::HeadersRead, rig.Entry(1).Symbol);
    EXPECT_EQ(" No message saved", rig.View.Status);
}

// The status line at the end of a run says how many were saved of how many, and where.
TEST(SaveMessages, TheLastStatusSaysHowManyWereSavedAndWhere) {
    // The hook runs the normal continuation, then turns box.txt into a folder once it exists as a
    // file. Only the first message lands, the two later writes each raise a box, and the status
    // then reads 1 of 3 instead of 3.
    for (const bool fileGoesAfterTheFirst : {false, true}) {
        SCOPED_TRACE(fileGoesAfterTheFirst ? "the file becomes a folder" : "all saved");
        ReadMailbox rig;
        AccountSettings& alice = rig.State.AccountOf(1);
        alice.AutoFileNames = 0;
        alice.SavingDirectory = rig.Mailbox.Path().string();
        alice.SavingFileName = "box.txt";
        const std::string box = rig.MailboxFile("box.txt");
        if (fileGoesAfterTheFirst) {
            rig.Calls.OnContinueSaving = [&] {
                rig.Saving.ContinueSaving();
                if (std::filesystem::is_regular_file(box)) {
                    std::filesystem::remove(box);
                    std::filesystem::create_directory(box);
                }
            };
            rig.Boxes.Expect(BoxAnswer::Ok);
            rig.Boxes.Expect(BoxAnswer::Ok);
        }
        rig.Saving.mnuSaveAllMessages_Click();
        rig.Run();
        EXPECT_EQ(fileGoesAfterTheFirst ? 2u : 0u, rig.Boxes.Shown.size());
        EXPECT_EQ(fileGoesAfterTheFirst ? " 1 of 3 message(s) saved in " + box
                                        : " 3 message(s) saved in " + box,
                  rig.View.Status);
    }
}

// pelx.tmp cannot take the message: one box says why, the run stops (the next
// message would fare no better), and the session and its marks stay.
TEST(SaveMessages, AFullProgramFolderStopsTheRunAndKeepsTheSessionAndTheMarks) {
    // Once the temp file cannot be written, the run stops after the first fetch with a single box.
    // The partial temp file is removed and nothing reaches the mailbox file. The connection,
    // message 2's deletion mark and the marked count all survive.
    ReadMailbox rig;
    rig.Mark({2});
    rig.Boxes.Expect(BoxAnswer::Ok);
    {
        // The full disk lasts only for this scope, so the second run below has room.
        FullDisk disk(10);
        rig.Saving.mnuSaveAllMessages_Click();
        rig.Run();
    }
    EXPECT_EQ(std::vector<std::string>{"RETR 1"}, rig.Retrievals());
    ASSERT_EQ(1u, rig.Boxes.Shown.size());
    EXPECT_EQ("Unable to write the retrieved message to:" + rig.TempPath() + "\r\nError 61: Disk full",
              rig.Boxes.Shown[0].Text);
    EXPECT_FALSE(std::filesystem::exists(rig.TempPath()));
    EXPECT_FALSE(std::filesystem::exists(rig.MailboxFile("maryobri.txt")));
    EXPECT_EQ(" No message saved", rig.View.Status);
    EXPECT_TRUE(rig.Session.Connected);
    EXPECT_FALSE(rig.Session.Busy);
    EXPECT_FALSE(rig.Session.SavingInProgress);
    EXPECT_EQ(1, rig.Entry(2).DeletionMark);
    EXPECT_EQ(1, rig.Session.MarkedCount);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(0, rig.Entry(k).SaveRequested);

    // With room again the same command saves.
    rig.Saving.mnuSaveAllMessages_Click();
    rig.Run();
    EXPECT_EQ(Entry("Mary <mary.o'brien@example.org>", "one") +
                  Entry("mary.o'brien@example.org", ">From three"),
              ReadBytes(rig.MailboxFile("maryobri.txt")));
    EXPECT_EQ(" 2 message(s) saved in directory " + rig.Mailbox.Path().string(), rig.View.Status);
}

// Once envelopes have been read, the envelope recipient names the file instead of the To header:
// postmaster gives postmast.txt.
TEST(SaveMessages, EnvelopeRecipientNamesTheFileWhenEnvelopesWereRead) {
    ReadMailbox rig;
    rig.State.ListOf(1).EnvelopesRetrieved = true;
    rig.Entry(2).EnvelopeTo = "postmaster@example.org";
    rig.Entry(2).SelectMark = 1;
    rig.Session.SelectedMessage = 2;
    rig.Saving.mnuSaveSelectedMessages_Click();
    rig.Run();
    EXPECT_EQ(Entry("bob@example.org", "..two"), ReadBytes(rig.MailboxFile("postmast.txt")));
}

// Message 2's To names a group with no addresses, so no automatic name can be built and the
// remembered rest.txt receives the message.
TEST(SaveMessages, WithoutAutomaticNameTheRememberedFileIsTheTarget) {
    ReadMailbox rig;
    rig.Server.Mailbox[1].Text = Message("Everyone: ;", "x");
    rig.Remember("rest.txt");
    rig.Entry(2).SelectMark = 1;
    rig.Session.SelectedMessage = 2;
    rig.Saving.mnuSaveSelectedMessages_Click();
    rig.Run();
    EXPECT_EQ(Entry("Everyone: ;", "x"), ReadBytes(rig.MailboxFile("rest.txt")));
}

// The stored file is used without a dialog while it exists. A missing file opens the dialog in the
// stored folder with no name preset, and a bare answer is placed in the program folder. When the
// stored folder is gone, the dialog starts from HOME instead.
TEST(AskForFilename, ForgetsWhatIsGoneAndAsksOnlyWhenItMust) {
    SavingRig rig;
    GlobalOptions& o = rig.State.Options;
    const std::string folder = rig.Mailbox.Path().string() + "/";
    WriteBytes(rig.MailboxFile("box.txt"), "");

    o.SaveDirectory = folder;
    o.SaveFileName = "box.txt";
    // An out value: it comes back 0 from a call that kept the stored file and 1 from one that
    // showed the dialog.
    int ask = 0;
    rig.Saving.AskForFilename(ask); // usable: kept without asking
    EXPECT_EQ(0, ask);
    EXPECT_TRUE(rig.Dialog.Asked.empty());

    o.SaveFileName = "missing.txt";
    rig.Dialog.Answers.push_back("bare.txt");
    rig.Saving.AskForFilename(ask);
    EXPECT_EQ(1, ask);
    ASSERT_EQ(1u, rig.Dialog.Asked.size());
    EXPECT_EQ(std::make_pair(folder, std::string()), rig.Dialog.Asked[0]);
    EXPECT_EQ("bare.txt", o.SaveFileName); // a bare name lies in the program folder
    EXPECT_EQ(rig.Home.Path().string() + "/", o.SaveDirectory);

    // A folder that is gone is forgotten: the dialog starts in the user's home folder.
    setenv("HOME", rig.Mailbox.Path().c_str(), 1);
    // HOME now points at the mailbox folder, so a dialog starting in folder shows the fallback was
    // taken rather than the stored, missing folder.
    o.SaveDirectory = folder + "gone/";
    o.SaveFileName = "box.txt";
    ask = 0;
    rig.Dialog.Answers.push_back("");
    rig.Saving.AskForFilename(ask);
    EXPECT_EQ(1, ask);
    EXPECT_EQ(std::make_pair(folder, std::string()), rig.Dialog.Asked[1]);
    EXPECT_TRUE(rig.Saving.SaveCancelled());
}

} // namespace
} // namespace pelnor::test
