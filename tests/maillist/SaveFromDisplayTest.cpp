// The display window's Save and Save As after a header or part display: the
// whole message is fetched and saved, so the entry is a sound mailbox entry.
#include "maillist/SavingRig.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace pelnor::test {
namespace {

// A body that reads like headers and holds a line a reader would split at.
const std::string Two =
    "Return-Path: <s@example.com>\r\nFrom: S <s@example.com>\r\nTo: bob@example.org\r\nSubject: Two\r\n"
    "Date: Mon, 12 Jan 1998 10:00:00 +0000\r\n\r\n"
    "Subject: not a header\r\nFrom here on it is body\r\n\r\nFrom s@example.com too\r\n";

// Messages 1 to 3 read, message 2 shown in part (its first 4 body lines, without headers).
struct PartShown : SavingRig {
    PartShown() {
        AddMessages(3);
        Server.Mailbox[1].Text = Two;
        ConnectAndRead();
        State.Options.PartMessageLines = 4;
        State.Options.PartMessageWithHeaders = 0;
        // The scripted mailbox gives headers only for TOP: this reply is written out here.
        Server.BeforeAnswer = [this](const std::string& command) {
            if (command != "TOP 2 4")
                return true;
            for (const char* line :
                 {"+OK", "Return-Path: <s@example.com>", "From: S <s@example.com>", "To: bob@example.org",
                  "Subject: Two", "Date: Mon, 12 Jan 1998 10:00:00 +0000", "", "Subject: not a header",
                  "From here on it is body", "", "From s@example.com too", "."})
                Server.Pending.push_back(std::string(line) + "\r\n");
            return false;
        };
        Session.SelectedMessage = 2;
        Dialogue.FetchForDisplay(2, DisplayMode::Part);
        Run();
        Remember("box.txt");
    }
    int Retrievals() {
        int sent = 0;
        for (const auto& command : Commands())
            sent += command.rfind("RETR", 0) == 0 ? 1 : 0;
        return sent;
    }
};

// What Python's mailbox module reads in a mailbox file: per entry its "From " line,
// From header and Subject, one line each.
std::string ReadByPython(const std::string& path) {
    TempFolder scripts;
    const std::string script = scripts.File("read.py");
    WriteBytes(script,
               "import mailbox, sys\n"
               "for m in mailbox.mbox(sys.argv[1]):\n"
               "    print(m.get_from().strip() + ' | ' + str(m['From']) + ' | ' + str(m['Subject']))\n");
    const std::string command = "python3 '" + script + "' '" + path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        out += buffer;
    return out;
}

TEST(SaveFromDisplay, APartDisplayIsSavedAsTheWholeMessage) {
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        PartShown rig;
        ASSERT_EQ(1u, rig.Display.Shown.size());
        EXPECT_EQ(0, rig.Retrievals());
        if (saveAs) {
            rig.Dialog.Answers.push_back(rig.MailboxFile("box.txt"));
            rig.Saving.SaveAsFromDisplay();
        } else {
            rig.Saving.SaveFromDisplay();
        }
        EXPECT_TRUE(rig.Session.Busy);
        rig.Run();

        EXPECT_EQ(1, rig.Retrievals());
        EXPECT_EQ("s@example.com Mon Jan 12 10:00:00 1998 | S <s@example.com> | Two\n",
                  ReadByPython(rig.MailboxFile("box.txt")));
        const std::string saved = ReadBytes(rig.MailboxFile("box.txt"));
        EXPECT_NE(std::string::npos,
                  saved.find("\r\n\r\nSubject: not a header\r\n>From here on it is body\r\n"));
        EXPECT_EQ(Picture::MessageSaved, rig.State.EntryOf(1, 2)->Symbol);
        EXPECT_EQ("Selected Message (Saved in " + rig.MailboxFile("box.txt") + ")", rig.Caption.Shown);
        EXPECT_EQ(" 1 message(s) saved in " + rig.MailboxFile("box.txt"), rig.View.Status);
        EXPECT_FALSE(rig.Session.Busy);
        EXPECT_FALSE(rig.Session.SavingInProgress);
        EXPECT_TRUE(rig.Boxes.Shown.empty());
        EXPECT_EQ(1u, rig.Display.Shown.size()); // the display keeps what it showed
    }
}

TEST(SaveFromDisplay, AWholeMessageOnDisplayIsSavedWithoutFetchingItAgain) {
    PartShown rig;
    rig.Dialogue.FetchForDisplay(2, DisplayMode::Message);
    rig.Run();
    ASSERT_EQ(2u, rig.Display.Shown.size());
    rig.Saving.SaveFromDisplay();
    EXPECT_EQ(1, rig.Retrievals());
    EXPECT_EQ("s@example.com Mon Jan 12 10:00:00 1998 | S <s@example.com> | Two\n",
              ReadByPython(rig.MailboxFile("box.txt")));
}

// Without the whole message at hand and no way to fetch it now, nothing is written.
TEST(SaveFromDisplay, APartThatCannotBeFetchedNowIsNotSaved) {
    const struct {
        const char* name;
        std::function<void(PartShown&)> before;
        const char* text;
    } cases[] = {
        {"the session has ended", [](PartShown& rig) { rig.ServerCloses(); },
         "Only part of this message was retrieved, and its session has ended: connect again to display or "
         "save the whole message"},
        {"another command runs", [](PartShown& rig) { rig.Dialogue.BeginExchange(); },
         "Only part of this message was retrieved: save it again when the command in progress has finished"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PartShown rig;
        c.before(rig);
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.Saving.SaveFromDisplay();
        rig.Run();
        ASSERT_EQ(1u, rig.Boxes.Shown.size());
        EXPECT_EQ(c.text, rig.Boxes.Shown[0].Text);
        EXPECT_EQ(0, rig.Retrievals());
        EXPECT_FALSE(std::filesystem::exists(rig.MailboxFile("box.txt")));
    }
}

} // namespace
} // namespace pelnor::test
