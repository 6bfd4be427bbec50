/*
 * Tests how an account's status text is routed and summarised, and how store slots are handed out
 * over repeated connections. ProgramState holds the per-account lists, the session and the store.
 * SetAccountStatus and MailboxSummary go by the session's ConnectionAccount, and EntryOf finds an
 * account's message in the store through its list's FirstSlot and MessageCount.
 */
#include "session/AccountStatus.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

TEST(AccountStatus, GoesToTheStatusLineOnlyWhileTheAccountIsOnShow) {
    ProgramState state;
    state.Lists.resize(3);
    RecordingSessionView view;
    state.Session.ConnectionAccount = 1;
    state.DisplayedAccount = 1;
    SetAccountStatus(state, view, " Reading");
    EXPECT_EQ(view.Status, " Reading");

    // With account 2 displayed, text for connection account 1 goes only into its own list. The
    // status line keeps the earlier text, and account 2's list keeps its initial " Idle".
    state.DisplayedAccount = 2;
    SetAccountStatus(state, view, " Still reading");
    EXPECT_EQ(view.Status, " Reading");
    EXPECT_EQ(state.ListOf(1).StatusText, " Still reading");
    EXPECT_EQ(state.ListOf(2).StatusText, " Idle");
}

TEST(AccountStatus, SummaryCountsMarkedMessagesOnlyWhenThereAreSome) {
    ProgramState state;
    state.Lists.resize(2);
    state.Session.ConnectionAccount = 1;
    state.Session.ServerName = "pop.example";
    state.ListOf(1).MessageCount = 12;
    state.Session.MailboxSize = 40960;
    EXPECT_EQ(MailboxSummary(state), " Connected to pop.example: 12 messages (40960 bytes)");
    state.Session.MarkedCount = 3;
    EXPECT_EQ(MailboxSummary(state), " Connected to pop.example: 12 messages (40960 bytes), 3 to be deleted");
}

TEST(MessageStoreRuns, ThreeConnectionsLeaveThreeRunsAndOnlyTheLastIsReferenced) {
    ProgramState state;
    state.Lists.resize(2);
    MailList& list = state.ListOf(1);
    // Each connection starts its run after the slots already in use. Three slots give FirstSlot 1.
    // The empty run then gets FirstSlot 4, and so does the run of five after it, so slots 4 to 8
    // belong to the last run.
    for (int n : {3, 0, 5}) {
        list.FirstSlot = state.Store.TotalSlots() + 1;
        list.MessageCount = n;
        state.Store.Grow(n);
    }
    EXPECT_EQ(state.Store.TotalSlots(), 8);
    EXPECT_EQ(list.FirstSlot, 4);
    ASSERT_NE(state.EntryOf(1, 5), nullptr);
    // Message 5 of the last run is slot 4 + 5 - 1 = 8. Message 6 is past MessageCount and message
    // 0 is below 1, so both give nullptr.
    EXPECT_EQ(state.EntryOf(1, 5), &state.Store.Slot(8));
    EXPECT_EQ(state.EntryOf(1, 6), nullptr);
    EXPECT_EQ(state.EntryOf(1, 0), nullptr);
}

} // namespace
} // namespace pelnor::test
