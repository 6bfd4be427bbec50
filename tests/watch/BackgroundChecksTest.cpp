// A background check runs the account's own session unattended: UIDL after
// STAT, the headers of new messages only, the kill rules when asked, QUIT.
#include "session/KillRecord.h"
#include "watch/CheckRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

std::vector<std::string> Notes(const CheckReport& report) {
    std::vector<std::string> notes;
    for (const auto& note : report.NewMessages)
        notes.push_back(note.From + " / " + note.Subject);
    return notes;
}

TEST(BackgroundCheck, ReadsOnlyTheHeadersOfMessagesWhoseIdsItHasNotSeen) {
    CheckRig rig;
    rig.AddMessages(3);
    // The first check has seen nothing: it reads every message.
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "TOP 1 0", "TOP 2 0", "TOP 3 0", "LIST", "QUIT"}));
    ASSERT_EQ(rig.Reports.size(), 1u);
    EXPECT_TRUE(rig.Reports[0].Completed);
    EXPECT_EQ(rig.Reports[0].New, 3);
    EXPECT_EQ(rig.Reports[0].Total, 3);

    // Mail delivered between two checks: only it is read, and only it is announced.
    rig.Deliver("=?UTF-8?Q?Zo=C3=AB?= <zoe@example.org>", "=?UTF-8?Q?Caf=C3=A9?=", "uid-new");
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "TOP 4 0", "LIST", "QUIT"}));
    ASSERT_EQ(rig.Reports.size(), 2u);
    EXPECT_EQ(rig.Reports[1].New, 1);
    EXPECT_EQ(rig.Reports[1].Total, 4);
    EXPECT_EQ(Notes(rig.Reports[1]), (Strings{"Zoë <zoe@example.org> / Café"}));
    // The list holds every message; the new one is marked as such, the others unread.
    EXPECT_TRUE(rig.Entry(4).NewInCheck);
    EXPECT_EQ(rig.Entry(4).Symbol, Picture::HeadersRead);
    // The others keep what the earlier check read of them.
    EXPECT_FALSE(rig.Entry(1).NewInCheck);
    EXPECT_EQ(rig.Entry(1).Symbol, Picture::HeadersRead);
    EXPECT_EQ(rig.Entry(1).Subject, "Subject 1");
    EXPECT_EQ(rig.Entry(2).Size, 2000);

    // Nothing new: no headers read at all.
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "LIST", "QUIT"}));
    EXPECT_EQ(rig.Reports[2].New, 0);
    EXPECT_TRUE(rig.Reports[2].NewMessages.empty());
    // Unattended: no question, no password prompt, no hand-over to the mail program.
    EXPECT_TRUE(rig.Boxes.Shown.empty());
    EXPECT_EQ(rig.Prompt.Calls, 0);
    EXPECT_EQ(rig.StartMailerCalls, 0);
    EXPECT_FALSE(rig.Session.AutoMode);
    EXPECT_FALSE(rig.Session.Check.Active);
}

// The user's own session lists the mailbox without ids; the check after it
// reads those headers again (else it would show the rows empty) and does not
// call them new.
TEST(BackgroundCheck, AfterTheUsersOwnSessionTheOldHeadersAreReadAgainNotAnnounced) {
    CheckRig rig;
    rig.AddMessages(2);
    rig.CheckOnce();
    rig.ConnectAndRead();
    rig.Control.mnuDisconnect_Click();
    rig.Run();
    ASSERT_FALSE(rig.Session.Connected);

    rig.Deliver("zoe@example.org", "Lunch", "uid-new");
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "TOP 1 0", "TOP 2 0", "TOP 3 0", "LIST", "QUIT"}));
    EXPECT_EQ(rig.Reports.back().New, 1);
    EXPECT_EQ(Notes(rig.Reports.back()), (Strings{"zoe@example.org / Lunch"}));
    EXPECT_EQ(rig.Entry(1).Subject, "Subject 1");
    EXPECT_EQ(rig.Entry(1).Symbol, Picture::HeadersRead);
    EXPECT_FALSE(rig.Entry(1).NewInCheck);
    EXPECT_TRUE(rig.Entry(3).NewInCheck);
    const Strings logged = rig.Log.SessionTexts(1);
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const std::string& text) {
                               return text.rfind("Retrieving 3 message headers, 1 of them new.", 0) == 0;
                           }),
              logged.end());
    // From then on the ids are known again: nothing is read twice.
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "LIST", "QUIT"}));
    EXPECT_EQ(rig.Entry(2).Subject, "Subject 2");
}

TEST(BackgroundCheck, WithoutUidlNewMeansMoreMessagesThanAtTheLastCheck) {
    CheckRig rig;
    rig.Server.Uidl = false;
    rig.AddMessages(2);
    // UIDL refused is no failure: the session goes on.
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "TOP 1 0", "TOP 2 0", "LIST", "QUIT"}));
    EXPECT_EQ(rig.Reports.back().New, 2);

    rig.Deliver("new1@example.com", "Third", "");
    rig.Deliver("new2@example.com", "Fourth", "");
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "TOP 3 0", "TOP 4 0", "LIST", "QUIT"}));
    EXPECT_EQ(Notes(rig.Reports.back()), (Strings{"new1@example.com / Third", "new2@example.com / Fourth"}));

    // Fewer than last time: nothing is new, and the count kept follows the mailbox down.
    rig.Server.Mailbox.resize(1);
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "LIST", "QUIT"}));
    EXPECT_EQ(rig.Reports.back().New, 0);
    rig.Deliver("later@example.com", "Second again", "");
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "TOP 2 0", "LIST", "QUIT"}));
    // Without ids a message keeps the headers read under its number.
    EXPECT_EQ(rig.Entry(1).Subject, "Subject 1");
    EXPECT_TRUE(rig.Boxes.Shown.empty());
}

TEST(BackgroundCheck, AMailboxThatShrankKeepsOnlyTheIdsStillListed) {
    CheckRig rig;
    rig.AddMessages(3);
    rig.CheckOnce();
    // Another program fetched messages 1 and 2; one new message came.
    rig.Server.Mailbox.erase(rig.Server.Mailbox.begin(), rig.Server.Mailbox.begin() + 2);
    rig.Deliver("fresh@example.com", "Fresh", "uid-fresh");
    rig.Grid.Rows.resize(1); // the window empties its grid at Connect
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "TOP 2 0", "LIST", "QUIT"}));
    // On show: the old message's row with what was read of it before, the new one in bold.
    EXPECT_EQ(rig.Grid.At(1).Texts[GridColumn::Subject], "Subject 3");
    EXPECT_FALSE(rig.Grid.At(1).Bold);
    EXPECT_EQ(rig.Grid.At(2).Texts[GridColumn::Subject], "Fresh");
    EXPECT_TRUE(rig.Grid.At(2).Bold);
    EXPECT_EQ(rig.Reports.back().New, 1);
    EXPECT_EQ(rig.Reports.back().Total, 2);
    // What was message 3 is message 1 now, and keeps its headers by its id.
    EXPECT_EQ(rig.Entry(1).From, "sender3@example.com");
    EXPECT_EQ(rig.Entry(2).From, "fresh@example.com");
    const SeenMessages seen = ReadSeenMessages(rig.SeenFile(), rig.Log);
    EXPECT_EQ(seen.Uids, (std::set<std::string>{"uid-3", "uid-fresh"}));
    EXPECT_EQ(seen.Count, 2);
}

TEST(BackgroundCheck, WaitsForTheNextTurnWhileTheUserIsConnectedOrADialogIsOpen) {
    enum class Busy { UserConnected, DialogOpen, SigningIn };
    const struct {
        const char* Name;
        Busy What;
        std::string Logged;
    } cases[] = {
        {"user connected", Busy::UserConnected, "Background check skipped: a session is running"},
        {"dialog open", Busy::DialogOpen, "Background check skipped: a dialog is open"},
        {"signing in", Busy::SigningIn, "Background check skipped: a sign-in is under way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CheckRig rig;
        rig.AddMessages(2);
        if (c.What == Busy::UserConnected) {
            rig.ConnectAndRead(); // the user's own session, still open
            rig.Socket.SentTexts.clear();
        } else if (c.What == Busy::DialogOpen) {
            rig.Dialog = true;
        } else {
            rig.Session.SigningIn = true; // the user's Connect waits for the browser
        }
        EXPECT_FALSE(rig.Checks.CheckAccounts());
        rig.Run();
        EXPECT_TRUE(rig.Commands().empty());
        EXPECT_TRUE(rig.Reports.empty());
        EXPECT_FALSE(rig.Session.Check.Active);
        const Strings logged = rig.Log.SessionTexts(1);
        EXPECT_NE(std::find(logged.begin(), logged.end(), c.Logged), logged.end());
        // The user's session is left as it was, and ends as the user ends it.
        if (c.What == Busy::UserConnected) {
            EXPECT_TRUE(rig.Session.Connected);
            rig.Control.mnuDisconnect_Click();
            rig.Run();
        }
        rig.Dialog = false;
        rig.Session.SigningIn = false;
        // At the next turn the check runs.
        EXPECT_EQ(rig.CheckOnce().front(), "STAT");
        EXPECT_EQ(rig.Reports.size(), 1u);
    }
}

// What the user asks for while a check holds the connection (Connect, closing
// the program) waits for that check and ends the turn there.
TEST(BackgroundCheck, WhatTheUserAsksForDuringACheckFollowsItAndEndsTheTurn) {
    CheckRig rig;
    rig.AddMessages(2);
    rig.State.AccountOf(2).IncludeInChecks = true; // Bob, checked after Alice
    EXPECT_FALSE(rig.Checks.RunAfterCheck([] { FAIL() << "no turn: nothing to wait for"; }));

    ASSERT_TRUE(rig.Checks.CheckAccounts());
    ASSERT_TRUE(rig.Session.Check.Active);
    std::vector<bool> checkActive; // as each action found it
    EXPECT_TRUE(rig.Checks.RunAfterCheck([&] {
        checkActive.push_back(rig.Session.Check.Active);
        rig.Control.mnuConnect_Click(); // the user's Connect
    }));
    EXPECT_TRUE(rig.Checks.RunAfterCheck([&] { checkActive.push_back(rig.Session.Check.Active); }));
    rig.Run();

    // Alice's check ended as usual; Bob's was dropped; both actions ran, in order, after it.
    EXPECT_EQ(checkActive, (std::vector<bool>{false, false}));
    ASSERT_EQ(rig.Reports.size(), 1u);
    EXPECT_EQ(rig.Reports[0].Account, 1);
    EXPECT_TRUE(rig.Reports[0].Completed);
    EXPECT_FALSE(rig.Checks.Running());
    // The user's own session followed: attended, on the connection, no UIDL.
    EXPECT_TRUE(rig.Session.Connected);
    EXPECT_FALSE(rig.Session.AutoMode);
    const Strings commands = rig.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "STAT"), 2);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "UIDL"), 1);
    EXPECT_EQ(commands.back(), "LIST");
}

// The menus and buttons belong to the list on show: a check of another account,
// whether it reads its mailbox, fails at the log-in or cannot connect, leaves
// them as they were for that list.
TEST(BackgroundCheck, ACheckOfAnotherAccountLeavesTheCommandsOfTheListOnShow) {
    enum class Ends { Read, LogInRefused, HostUnknown };
    const struct {
        const char* Name;
        Ends How;
    } cases[] = {
        {"read", Ends::Read}, {"log-in refused", Ends::LogInRefused}, {"host unknown", Ends::HostUnknown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CheckRig rig;
        rig.AddMessages(2);
        rig.ConnectAndRead(); // Alice's list, on show, stays after her session
        rig.Control.mnuDisconnect_Click();
        rig.Run();
        ASSERT_EQ(rig.View.CommandStates.back(), CommandStatus::DisconnectedWithMail);

        rig.State.AccountOf(1).IncludeInChecks = false;
        AccountSettings& bob = rig.State.AccountOf(2); // the same mailbox, under another name
        bob.IncludeInChecks = true;
        bob.Server = c.How == Ends::HostUnknown ? "pop.nowhere.example" : "pop.example";
        bob.Port = 2110;
        bob.Login = "alice";
        bob.Password = "secret";
        if (c.How == Ends::LogInRefused)
            rig.Server.Refuse = "PASS secret";
        rig.View.CommandStates.clear();
        rig.CheckOnce();
        ASSERT_EQ(rig.Reports.size(), 1u);
        EXPECT_EQ(rig.Reports[0].Account, 2);
        EXPECT_EQ(rig.Reports[0].Completed, c.How == Ends::Read);
        EXPECT_FALSE(rig.View.CommandStates.empty());
        for (const CommandStatus state : rig.View.CommandStates)
            EXPECT_EQ(state, CommandStatus::DisconnectedWithMail);
        EXPECT_EQ(rig.State.DisplayedAccount, 1);
    }
}

TEST(BackgroundCheck, OnlyAccountsThatTakePartAreChecked) {
    CheckRig rig;
    rig.AddMessages(1);
    rig.State.AccountOf(1).IncludeInChecks = false;
    EXPECT_TRUE(rig.CheckOnce().empty());
    EXPECT_TRUE(rig.Reports.empty());
}

TEST(BackgroundCheck, AFailedSessionReportsNothingNewAndKeepsWhatWasSeen) {
    CheckRig rig;
    rig.AddMessages(2);
    rig.CheckOnce();
    rig.Deliver("x@example.com", "X", "uid-x");
    rig.Server.Refuse = "TOP 3 0";
    rig.CheckOnce();
    ASSERT_EQ(rig.Reports.size(), 2u);
    EXPECT_FALSE(rig.Reports[1].Completed);
    EXPECT_TRUE(rig.Boxes.Shown.empty());
    EXPECT_FALSE(rig.Session.AutoMode);
    // The message it could not read is still new at the next check.
    rig.Server.Refuse.clear();
    EXPECT_EQ(rig.CheckOnce(), (Strings{"STAT", "UIDL", "TOP 3 0", "LIST", "QUIT"}));
    EXPECT_EQ(rig.Reports.back().New, 1);
}

// Message 1 was seen at an earlier check; 2 and 3 are new. Rules: subjects with
// "Junk" are killed; one row also kills all that is not accepted (only "Hello").
TEST(BackgroundCheck, KillRulesJudgeTheNewMessagesAndDeleteOnlyWhenAsked) {
    const struct {
        const char* name;
        bool apply, deleteKilled, killUnknown;
        Strings sentAfterList; // up to QUIT
        int killed, leftNew;
        bool killLogged;
        const char* reason;
    } cases[] = {
        {"not applied", false, false, false, {"QUIT"}, 0, 2, false, ""},
        {"only counted", true, false, false, {"QUIT"}, 1, 2, false, ""},
        {"deleted",
         true,
         true,
         false,
         {"TOP 2 0", "DELE 2", "QUIT"},
         1,
         1,
         true,
         "Subject: 'Junk offer' matches kill criterion of 'Junk'"},
        // The unread old message would match "not accepted": it is never judged.
        {"kill unknown",
         true,
         true,
         true,
         {"TOP 2 0", "DELE 2", "QUIT"},
         1,
         1,
         true,
         "Message doesn't match any Accept criteria"},
        // Without the first switch the second does nothing.
        {"delete alone", false, true, false, {"QUIT"}, 0, 2, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRig rig;
        rig.Deliver("old@example.com", "Junk from before", "uid-old");
        WriteSeenMessages(rig.SeenFile(), SeenMessages{1, {"uid-old"}});
        rig.Deliver("spam@example.com", "Junk offer", "uid-junk");
        rig.Deliver("ann@example.com", "Hello", "uid-hello");
        rig.Rules.OptMailKill = rig.OptMailKill = 1;
        rig.Rules.KillSubjects.push_back("Junk");
        if (c.killUnknown) {
            rig.Rules.OptKillUnknown = 1;
            rig.Rules.AcceptSubjects.push_back("Hello");
        }
        AccountSettings& account = rig.State.AccountOf(1);
        account.KillDuringChecks = c.apply;
        account.DeleteKilledDuringChecks = c.deleteKilled;

        const Strings sent = rig.CheckOnce();
        const auto list = std::find(sent.begin(), sent.end(), "LIST");
        ASSERT_NE(list, sent.end());
        EXPECT_EQ(Strings(list + 1, sent.end()), c.sentAfterList);
        EXPECT_EQ(rig.Server.Mailbox.size(), c.killLogged ? 2u : 3u);
        EXPECT_EQ(rig.Server.Mailbox.front().Uid, "uid-old");

        ASSERT_EQ(rig.Reports.size(), 1u);
        const CheckReport& report = rig.Reports[0];
        EXPECT_EQ(report.Killed, c.killed);
        EXPECT_EQ(report.New, c.leftNew);
        EXPECT_EQ(report.KilledDeleted, c.apply && c.deleteKilled);
        EXPECT_TRUE(rig.Boxes.Shown.empty());
        // The grid shows the new messages in bold, and the old one with what was read of it before.
        EXPECT_FALSE(rig.Grid.At(1).Bold);
        EXPECT_TRUE(rig.Grid.At(3).Bold);
        // Counted only: no mark is left for a disconnection to act on.
        EXPECT_EQ(rig.Session.MarkedCount, c.killLogged ? 1 : 0);

        // The kill log as an interactive disconnection writes it.
        Strings expected{"Connected to Account Alice, server pop.example"};
        if (c.killLogged)
            for (const std::string& line : KilledMessageRecord(2, rig.Entry(2), c.reason))
                expected.push_back(line);
        expected.push_back("Disconnected from pop.example");
        EXPECT_EQ(rig.Log.Kill, expected);
        // The deleted message's id is not kept; the others are.
        const SeenMessages seen = ReadSeenMessages(rig.SeenFile(), rig.Log);
        EXPECT_EQ(seen.Uids.count("uid-junk"), c.killLogged ? 0u : 1u);
        EXPECT_EQ(seen.Uids.count("uid-hello"), 1u);
    }
}

} // namespace
} // namespace pelnor::test
