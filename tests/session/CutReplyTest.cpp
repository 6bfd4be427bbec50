// A RETR reply cut short by the end of its session: whatever ended it, pelx.tmp
// is neither left open nor left holding part of the message, and the next
// message displayed after reconnecting is that message alone.
#include "session/ConnectionDoubles.h"

#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>

namespace pelnor::test {
namespace {

const std::string Two = "From: two@example.com\r\nSubject: Two\r\n\r\nline 1 of two\r\nline 2 of two\r\n";
const std::string Three = "From: three@example.com\r\nSubject: Three\r\n\r\nthe body of three\r\n";

// What the Display Message command does for message k.
void DisplayMessage(SessionRig& rig, int k) {
    rig.Session.SelectedMessage = k;
    rig.Dialogue.FetchForDisplay(k, DisplayMode::Message);
}

// Hands over the next lines of the server's reply and no more.
void Deliver(SessionRig& rig, int lines) {
    for (int i = 0; i < lines && !rig.Server.Pending.empty(); ++i) {
        const std::string line = rig.Server.Pending.front();
        rig.Server.Pending.pop_front();
        rig.SocketEvents.OnReceive(line, rig.Socket.WritesMade());
    }
}

TEST(CutReply, TheNextMessageShownIsThatMessageAloneHoweverTheSessionEnded) {
    const struct {
        const char* name;
        std::function<void(SessionRig&)> end;
    } endings[] = {
        {"the server closes", [](SessionRig& rig) { rig.ServerCloses(); }},
        {"no reply in time", [](SessionRig& rig) { rig.SocketEvents.OnReplyTimeout(); }},
        {"the user disconnects", [](SessionRig& rig) { rig.Control.mnuDisconnect_Click(); }},
        {"a protocol error",
         [](SessionRig& rig) {
             rig.Boxes.Expect(BoxAnswer::Ok);
             rig.SocketEvents.OnLineTooLong("xxxx", MaxLineLength + 1);
         }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        TempFolder home;
        SessionRig rig;
        rig.State.ProgramFolder = home.Path().string();
        const std::string temp = home.File("pelx.tmp");
        rig.AddMessages(3);
        rig.Server.Mailbox[1].Text = Two;
        rig.Server.Mailbox[2].Text = Three;
        rig.ConnectAndRead();

        DisplayMessage(rig, 2);
        Deliver(rig, 4); // +OK and three lines of message 2
        ASSERT_TRUE(rig.Session.TempFileOpen);
        ending.end(rig);
        rig.Server.Pending.clear(); // the rest never comes

        EXPECT_FALSE(rig.Session.Connected);
        EXPECT_FALSE(rig.Session.TempFileOpen);
        EXPECT_FALSE(rig.Session.ReplyAwaited);
        EXPECT_FALSE(rig.Session.Busy);
        EXPECT_FALSE(HeldOpen(temp));
        EXPECT_FALSE(std::filesystem::exists(temp)) << "part of message 2 was left: " << ReadBytes(temp);
        EXPECT_TRUE(rig.Display.Shown.empty());

        rig.ConnectAndRead();
        DisplayMessage(rig, 3);
        rig.Run();
        ASSERT_EQ(rig.Display.Shown.size(), 1u);
        EXPECT_EQ(rig.Display.Shown[0].second, Three);
        EXPECT_EQ(ReadBytes(temp), Three);
        EXPECT_FALSE(HeldOpen(temp));
    }
}

} // namespace
} // namespace pelnor::test
