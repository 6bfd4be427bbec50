/*
 * Tests `CommandState`, which enables and disables menu items and toolbar buttons from a
 * `CommandStatus` and from the account on show. `CommandStateRig` sets up two named accounts whose
 * lists each hold a number of stored entries. Its `SessionSteps` open a connection or start an
 * exchange as the program would. Recording fakes turn item and button states into letter strings:
 * E, D, or - for left untouched. `SetCommandAndMenuStatus` covers the state table, the connection
 * items, the retrieval passes and the copy field items. `SetMessageMenuStatus` covers the items
 * that depend on the selection, and a failure inside it is expected to go to the fatal reporter.
 */
#include "maillist/CommandState.h"
#include "maillist/TabDoubles.h"
#include "support/SessionSteps.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Every status value, so the connection checks can run once per state.
constexpr CommandStatus AllCommandStates[] = {CommandStatus::Nothing,
                                              CommandStatus::Unused,
                                              CommandStatus::FirstRetrieval,
                                              CommandStatus::ConnectedEmpty,
                                              CommandStatus::ConnectedWithMail,
                                              CommandStatus::DisconnectedEmpty,
                                              CommandStatus::DisconnectedWithMail};

class CommandStateRig : public RecordingServicesRig {
public:
    ProgramState state;
    RecordingMenus menus;
    RecordingToolbar toolbar;
    // The menus and toolbar the commands write to are the recording fakes above. `services` comes
    // from `RecordingServicesRig`.
    CommandState commands{state, services, menus, toolbar};
    SessionSteps steps{state, services};

    // Account 1 on show, configured and active, with `messages` stored entries.
    explicit CommandStateRig(int messages = 3) {
        // Index 0 plus the lists of tabs 1 and 2.
        state.Lists.resize(3);
        state.AccountOf(1).Name = "Alice";
        state.AccountOf(2).Name = "Bob";
        state.Options.ActiveAccount = 1;
        state.DisplayedAccount = 1;
        for (int tab : {1, 2}) {
            MailList& list = state.ListOf(tab);
            // Each list gets its own block of `messages` entries in the shared store, starting at
            // `FirstSlot`.
            list.FirstSlot = state.Store.Grow(messages);
            list.MessageCount = messages;
        }
    }
    void Connect(int account = 1) { steps.Connect(account); }
    // Sets the selection mark on the given rows of one tab's list; rows are numbered from 1.
    void Select(std::initializer_list<int> rows, int tab = 1) {
        for (int k : rows)
            state.EntryOf(tab, k)->SelectMark = 1;
    }
    // The items of the state table, in order, as E/D/- letters.
    std::string Items() const {
        std::string letters;
        for (const std::string& name :
             {MenuItem::RetrieveEnvelopes, MenuItem::RetrieveSizes, MenuItem::RetrieveHeaders,
              MenuItem::Header, MenuItem::PartOfMessage, MenuItem::Message, MenuItem::SelectAllMessages,
              MenuItem::SaveMessages, MenuItem::ApplyKillRules, MenuItem::Delete, MenuItem::Undelete,
              MenuItem::Copy})
            letters += menus.State(name);
        return letters;
    }
    // Concatenates the toolbar state letters of buttons `from` to `to`, inclusive.
    std::string Buttons(int from, int to) const {
        std::string letters;
        for (int button = from; button <= to; ++button)
            letters += toolbar.State(button);
        return letters;
    }
};

// Items: Envelopes Sizes Headers | Header Part Message | SelectAll Save Kill Delete Undelete Copy
TEST(SetCommandAndMenuStatus, EachStateEnablesItsItemsAndButtons) {
    using enum CommandStatus;
    // Only `ConnectedWithMail` enables all twelve items and buttons 5 to 18.
    // `DisconnectedWithMail` keeps just Select All and Copy, plus button 11, the seventh of 5 to
    // 18. Every other state disables them all.
    const struct {
        CommandStatus state;
        bool connected;
        const char* items;
        const char* buttons; // 5 to 18
    } cases[] = {
        {Nothing, false, "DDDDDDDDDDDD", "DDDDDDDDDDDDDD"},
        {Unused, false, "DDDDDDDDDDDD", "DDDDDDDDDDDDDD"},
        {FirstRetrieval, true, "DDDDDDDDDDDD", "DDDDDDDDDDDDDD"},
        {ConnectedEmpty, true, "DDDDDDDDDDDD", "DDDDDDDDDDDDDD"},
        {ConnectedWithMail, true, "EEEEEEEEEEEE", "EEEEEEEEEEEEEE"},
        {DisconnectedEmpty, false, "DDDDDDDDDDDD", "DDDDDDDDDDDDDD"},
        {DisconnectedWithMail, false, "DDDDDDEDDDDE", "DDDDDDEDDDDDDD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        CommandStateRig rig;
        // Every pass left to the user and none started: state 4 offers all three.
        AccountSettings& account = rig.state.AccountOf(1);
        // Setting all three retrieval options to 0 leaves every pass to the user, so state 4 can
        // offer each of them.
        account.RetrieveSizes = account.RetrieveHeaders = account.RetrieveEnvelopes = 0;
        account.SupportsEnv = true;
        if (c.connected)
            rig.Connect();
        rig.commands.SetCommandAndMenuStatus(c.state);
        EXPECT_EQ(rig.Items(), c.items);
        EXPECT_EQ(rig.Buttons(5, 18), c.buttons);
        // Buttons 1 to 4 belong to start-up; the Size field follows its submenu.
        EXPECT_EQ(rig.Buttons(1, 4), "----");
        EXPECT_EQ(rig.menus.State(MenuItem::CopySize), "-");
        EXPECT_EQ(rig.menus.State(MenuItem::CopyAllDetails), "-");
    }
}

TEST(SetCommandAndMenuStatus, ConnectionDecidesConnectDisconnectButtonZeroAndPointer) {
    const struct {
        bool connected, busy;
        int activeAccount;
        bool toolbarConnected;
        const char* button0;
        const char* connect;
        const char* disconnect;
        Pointer pointer;
    } cases[] = {
        {true, true, 1, true, "E", "D", "E", Pointer::ArrowHourglass},
        {true, false, 1, true, "E", "D", "E", Pointer::Default},
        {false, false, 1, false, "E", "E", "D", Pointer::Default},
        {false, true, 1, false, "E", "E", "D", Pointer::Default},
        // No account configured: Connect is never offered.
        {false, false, 0, false, "D", "D", "D", Pointer::Default},
        {true, false, 0, true, "D", "D", "E", Pointer::Default},
    };
    for (const auto& c : cases) {
        for (const CommandStatus state : AllCommandStates) {
            SCOPED_TRACE(::testing::Message() << "connected " << c.connected << " active " << c.activeAccount
                                              << " state " << static_cast<int>(state));
            CommandStateRig rig;
            if (c.connected)
                rig.Connect();
            if (c.busy) // connected: a pass runs; not yet: the Connect command waits for the server
                rig.steps.BeginExchange();
            rig.state.Options.ActiveAccount = c.activeAccount;
            rig.view.MousePointer = Pointer::Hourglass; // neither of the two it may set
            // Repeated for all seven states: these items follow the connection and the active
            // account alone.
            rig.commands.SetCommandAndMenuStatus(state);
            EXPECT_EQ(rig.toolbar.Connected, c.toolbarConnected);
            EXPECT_EQ(rig.toolbar.Button0DrawnConnected, c.toolbarConnected);
            EXPECT_EQ(rig.toolbar.State(0), c.button0);
            EXPECT_EQ(rig.menus.State(MenuItem::Connect), c.connect);
            EXPECT_EQ(rig.menus.State(MenuItem::Disconnect), c.disconnect);
            EXPECT_EQ(rig.view.MousePointer, c.pointer);
        }
    }
}

TEST(SetCommandAndMenuStatus, RetrievalPassIsOfferedOnlyWhenNotAutomaticAndNotYetStarted) {
    const struct {
        const char* name;
        int sizes, headers, envelopes;
        bool supportsEnv;
        bool sizesDone, headersDone, envelopesDone;
        const char* offered; // Envelopes Sizes Headers
    } cases[] = {
        {"only envelopes left to the user", 1, 1, 0, true, false, false, false, "EDD"},
        {"envelopes started in this session", 1, 1, 0, true, false, false, true, "DDD"},
        {"server without *ENV", 0, 0, 0, false, false, false, false, "DEE"},
        {"sizes started, headers not", 0, 0, 1, true, true, false, false, "DDE"},
        {"all automatic", 1, 1, 1, true, false, false, false, "DDD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandStateRig rig;
        rig.Connect();
        AccountSettings& account = rig.state.AccountOf(1);
        account.RetrieveSizes = c.sizes;
        account.RetrieveHeaders = c.headers;
        account.RetrieveEnvelopes = c.envelopes;
        account.SupportsEnv = c.supportsEnv;
        MailList& list = rig.state.ListOf(1);
        list.SizesRetrieved = c.sizesDone;
        list.HeadersRetrieved = c.headersDone;
        list.EnvelopesRetrieved = c.envelopesDone;
        rig.commands.SetCommandAndMenuStatus(CommandStatus::ConnectedWithMail);
        EXPECT_EQ(rig.Items().substr(0, 3), c.offered);
        // Buttons 5 to 7 mirror the three retrieval items, in the same order.
        EXPECT_EQ(rig.Buttons(5, 7), c.offered);
    }
}

TEST(SetCommandAndMenuStatus, FieldItemsFollowTheShownColumnsInStatesFourAndSix) {
    const struct {
        CommandStatus state;
        bool connected;
        const char* fields; // To EnvTo From EnvFrom Subject
    } cases[] = {
        {CommandStatus::ConnectedWithMail, true, "DEEDE"},
        {CommandStatus::DisconnectedWithMail, false, "DEEDE"},
        {CommandStatus::DisconnectedEmpty, false, "-----"},
        {CommandStatus::Nothing, false, "-----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        CommandStateRig rig;
        if (c.connected)
            rig.Connect();
        AccountSettings& account = rig.state.AccountOf(1);
        account.ShowTo = false;
        account.ShowEnvTo = true;
        account.ShowFrom = true;
        account.ShowEnvFrom = false;
        account.ShowSubject = true;
        rig.commands.SetCommandAndMenuStatus(c.state);
        std::string fields;
        for (const std::string& name : {MenuItem::CopyTo, MenuItem::CopyEnvTo, MenuItem::CopyFrom,
                                        MenuItem::CopyEnvFrom, MenuItem::CopySubject})
            fields += rig.menus.State(name);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(rig.menus.State(MenuItem::CopySize), "-");
    }
}

// Display Header/Message/Part, SaveSel DeleteSel UndeleteSel, Details, Fields
std::string MessageMenuItems(const RecordingMenus& menus) {
    // Reads the eight selection-dependent items in the order the comment above gives.
    std::string letters;
    for (const std::string& name :
         {MenuItem::Header, MenuItem::Message, MenuItem::PartOfMessage, MenuItem::SaveSelectedMessages,
          MenuItem::DeleteSelectedMessages, MenuItem::UndeleteSelectedMessages, MenuItem::CopyMessageDetails,
          MenuItem::Fields})
        letters += menus.State(name);
    return letters;
}

TEST(SetMessageMenuStatus, SelectionAndConnectionDecideTheSelectionCommands) {
    const struct {
        const char* name;
        std::vector<int> selected;
        int connectedAccount; // 0 none
        const char* items;
        const char* buttons; // 8 9 10 12 15 17
    } cases[] = {
        {"nothing selected, connected", {}, 1, "DDDDDDDD", "DDDDDD"},
        {"one selected, connected", {2}, 1, "EEEEEEEE", "EEEEEE"},
        {"two selected, connected", {1, 3}, 1, "DDDEEEED", "DDDEEE"},
        {"one selected after disconnection", {2}, 0, "DDDDDDEE", "DDDDDD"},
        {"two selected, another account connected", {1, 2}, 2, "DDDDDDED", "DDDDDD"},
        {"one selected, another account connected", {1}, 2, "DDDDDDEE", "DDDDDD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandStateRig rig;
        // Marks in the other account's list never count for the one on show.
        rig.Select({1, 2, 3}, 2);
        for (int k : c.selected)
            rig.state.EntryOf(1, k)->SelectMark = 1;
        if (c.connectedAccount != 0)
            rig.Connect(c.connectedAccount);
        // Opening the Message menu recomputes the items that depend on the selection.
        rig.commands.mnuMessageHeader_Click();
        EXPECT_EQ(MessageMenuItems(rig.menus), c.items);
        std::string buttons;
        // Buttons 8 to 10 follow the three display items, and 12, 15 and 17 follow Save, Delete
        // and Undelete.
        for (int button : {8, 9, 10, 12, 15, 17})
            buttons += rig.toolbar.State(button);
        EXPECT_EQ(buttons, c.buttons);
        // Only the selection-dependent items change.
        EXPECT_EQ(rig.menus.State(MenuItem::SaveMessages), "-");
        EXPECT_EQ(rig.toolbar.State(11), "-");
    }
}

TEST(SetMessageMenuStatus, AnUnexpectedFailureReachesTheFatalReport) {
    CommandStateRig rig;
    // Tab 7 has no list, so reading its selection fails with a subscript error.
    rig.state.DisplayedAccount = 7; // no such list
    // Lets the strict reporter accept one fatal report, which ends the call by throwing
    // `ProgramEnded`.
    rig.fatal.Expected = true;
    try {
        rig.commands.SetMessageMenuStatus();
        FAIL() << "no fatal report";
    } catch (const ProgramEnded& ended) {
        // The report names the module and procedure where the failure arose, together with its
        // error number.
        EXPECT_EQ(ended.Module, "frmMain");
        EXPECT_EQ(ended.Procedure, "SetMessageMenuStatus");
        EXPECT_EQ(ended.ErrorNumber, ErrorNumber::SubscriptOutOfRange);
    }
}

} // namespace
} // namespace pelnor::test
