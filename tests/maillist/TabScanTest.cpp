// Switching tabs while another account's mailbox is being read, with the real
// connection control and dialogue engine against a scripted server.
#include "maillist/AccountTabs.h"
#include "maillist/CommandState.h"
#include "maillist/TabDoubles.h"
#include "session/ConnectionDoubles.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

// Joins the real session rig and its scripted server to the account tabs, wired as TabRig wires
// them; account 1 is on show, account 2 holds a two-entry list and a status text from an earlier
// session, and the server holds five messages for the scan.
class ScanWhileBrowsing : public ::testing::Test {
protected:
    SessionRig rig;
    FakeTabWindow window;
    RecordingToolbar toolbar{&rig.Grid};
    RecordingTabCalls calls;
    AccountTabs tabs{rig.State, rig.services, {window, window, window, toolbar, window}, calls, calls};

    ScanWhileBrowsing() {
        calls.Tabs = &tabs;
        // Moving the selection runs the before-change handler with the live status text and then
        // Click, as the window's change handling does.
        window.OnChange = [this] {
            tabs.tabAccount_BeforeClick(rig.View.Status);
            tabs.tabAccount_Click();
        };
        rig.State.Options.AccountsExist = true;
        tabs.MakeTabs();
        window.Selected = 1;
        rig.State.DisplayedAccount = 1;
        // Bob's list from an earlier session.
        MailList& bob = rig.State.ListOf(2);
        // FirstSlot takes what Store.Grow(2) returns, as TabRig's Store does, so EntryOf(2, k)
        // reaches Bob's two entries.
        bob.FirstSlot = rig.State.Store.Grow(2);
        bob.MessageCount = 2;
        bob.StatusText = " Bob's last session";
        for (int k = 1; k <= 2; ++k) {
            MessageEntry& entry = *rig.State.EntryOf(2, k);
            entry.Subject = "Bob " + std::to_string(k);
            entry.Symbol = Picture::HeadersRead;
        }
        rig.AddMessages(5);
    }
    Strings Subjects() {
        Strings subjects;
        for (int row = 1; row <= rig.Grid.MessageRows(); ++row)
            subjects.push_back(rig.Grid.At(row).Texts[GridColumn::Subject]);
        return subjects;
    }
};

TEST_F(ScanWhileBrowsing, OtherTabShowsOnlyItsOwnRowsAndTheScanResumesOnReturn) {
    Strings onBobsTab;
    std::optional<CommandStatus> stateOnBob, stateOnReturn;
    std::string statusWhenLeaving, statusOnReturn;
    // The server runs this hook before answering each command, so the switches happen mid-scan:
    // away to Bob just before message 2's headers are answered, back just before message 4's.
    rig.Server.BeforeAnswer = [&](const std::string& command) {
        if (command == "TOP 2 0") {
            statusWhenLeaving = rig.View.Status;
            window.SelectTab(2, true);
            stateOnBob = rig.View.CommandStates.back();
        } else if (command == "TOP 4 0") {
            onBobsTab = Subjects(); // messages 2 and 3 were read meanwhile
            window.SelectTab(1, true);
            stateOnReturn = rig.View.CommandStates.back();
            statusOnReturn = rig.View.Status;
        }
        return true;
    };
    rig.ConnectAndRead();

    // Bob's tab listed only his stored rows, with the state of a disconnected account holding
    // mail; returning restored the first-retrieval state and Alice's status text, and her grid
    // ends with five numbered rows marked HeadersRead, each sized at 1000 times its number.
    EXPECT_EQ(onBobsTab, (Strings{"Bob 1", "Bob 2"}));
    EXPECT_EQ(stateOnBob, CommandStatus::DisconnectedWithMail);
    EXPECT_EQ(stateOnReturn, CommandStatus::FirstRetrieval);
    EXPECT_EQ(statusOnReturn, statusWhenLeaving);
    EXPECT_EQ(Subjects(), (Strings{"Subject 1", "Subject 2", "Subject 3", "Subject 4", "Subject 5"}));
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(rig.Grid.At(row).FirstText, std::to_string(row));
        EXPECT_EQ(rig.Grid.At(row).Pictures[GridColumn::Symbol], Picture::HeadersRead);
    }
    EXPECT_EQ(rig.Grid.At(5).Texts[GridColumn::Size], "5000");
    // Bob's status text was kept for his tab.
    EXPECT_EQ(rig.State.ListOf(2).StatusText, " Bob's last session");
}

TEST_F(ScanWhileBrowsing, ReturningDuringTheSizePassShowsEveryRow) {
    std::string statusOnReturn;
    // Leaving before TOP 3 is answered and returning only at LIST means later headers arrive while
    // Bob is on show, yet Alice's grid regains all five rows and message 3's size.
    rig.Server.BeforeAnswer = [&](const std::string& command) {
        if (command == "TOP 3 0") {
            window.SelectTab(2, true);
        } else if (command == "LIST") {
            window.SelectTab(1, true);
            statusOnReturn = rig.View.Status;
        }
        return true;
    };
    rig.ConnectAndRead();
    // The scan's text from while Bob was on show was kept for Alice's tab.
    EXPECT_EQ(statusOnReturn, " Connected to pop.example.  Retrieving size of each message");
    EXPECT_EQ(Subjects(), (Strings{"Subject 1", "Subject 2", "Subject 3", "Subject 4", "Subject 5"}));
    EXPECT_EQ(rig.Grid.At(3).Texts[GridColumn::Size], "3000");
}

} // namespace
} // namespace pelnor::test
