#include "mailer/StartMailer.h"
#include "mailer/MailerDoubles.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

using Request = RecordingLauncher::Request;
using Strings = std::vector<std::string>;

class StartMailerTest : public ::testing::Test {
protected:
    ProgramState State;
    RecordingLogger Log;
    RecordingSessionView View;
    ScriptedEventPump Events;
    ManualClock Clock;
    RecordingWindowSystem Windows;
    RecordingLauncher Launcher;
    StrictFatalReporter Fatal;
    StartMailer Mailer{State, Log, View, Events, Clock, Windows, Launcher, Fatal};

    StartMailerTest() {
        State.ProgramFolder = "/home/ann/pelnor";
        State.Lists.resize(3);
        State.Session.ConnectionAccount = 2;
        State.DisplayedAccount = 2;
        State.ListOf(2).MessageCount = 5;
        State.Session.MarkedCount = 2;
        Windows.Windows = {{11, "Terminal"}, {12, "Mail Reader - Inbox.mbx"}, {13, "Mail Reader - Sent.mbx"}};
    }
    AccountSettings& Account() { return State.AccountOf(2); }
    void StartOn(const std::string& programName, const std::string& directory = "") {
        Account().StartProgram = 1;
        Account().StartProgramName = programName;
        Account().StartProgramDirectory = directory;
    }
    void KeysOn(const std::string& title, const std::string& keys, int alt = 0, int ctrl = 0) {
        Account().SendKeys = 1;
        Account().MailerTitle = title;
        Account().Keys = keys;
        Account().KeyAlt = alt;
        Account().KeyCtrl = ctrl;
    }
};

TEST_F(StartMailerTest, StartsTheProgramAndLogsWhatItStarts) {
    struct Case {
        const char* Name;
        const char* Directory;
        Request Expected;
        const char* LogText;
    };
    const Case cases[] = {
        {"\"/opt/Mail Reader/mail\"  -check ",
         "/srv/mail",
         {"/opt/Mail Reader/mail", "-check", "/srv/mail"},
         "Starting program '/opt/Mail Reader/mail' with arguments '-check' and current directory "
         "'/srv/mail'"},
        {"/usr/bin/mailer",
         "",
         {"/usr/bin/mailer", "", "/home/ann/pelnor"},
         "Starting program '/usr/bin/mailer' with no arguments and current directory '/home/ann/pelnor'"},
        {"a b",
         "/tmp",
         {"a b", "", "/tmp"},
         "Starting program 'a b' with no arguments and current directory '/tmp'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Launcher.Requests.clear();
        Log.Session.clear();
        StartOn(c.Name, c.Directory);
        Mailer.Run();
        EXPECT_EQ(Launcher.Requests, std::vector<Request>{c.Expected});
        EXPECT_EQ(Log.Session, (std::vector<LogLine>{{1, c.LogText}}));
    }
    EXPECT_EQ(Windows.ListingCalls, 0);
}

TEST_F(StartMailerTest, LogsAFailedStartAndGoesOn) {
    struct Case {
        int Result;
        bool Throws;
        const char* LogText; // nullptr: nothing after the start line
    };
    const Case cases[] = {
        {2, false, "Unable to find program 'mailer' (error 2)"},
        {3, false, "Unable to find program 'mailer' (error 3)"},
        {5, false, "Unable to start program 'mailer' (error 5)"},
        {31, false, "Unable to start program 'mailer' (error 31)"},
        {0, true, "Unable to start program 'mailer' (error 0)"}, // the call itself failed
        {33, false, nullptr},
        {42, false, nullptr},
    };
    KeysOn("Mail Reader*", "r");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Result);
        Log.Session.clear();
        Windows.Calls.clear();
        Launcher.Result = c.Result;
        Launcher.Throws = c.Throws;
        StartOn("mailer");
        Mailer.Run();
        Strings expected{
            "Starting program 'mailer' with no arguments and current directory '/home/ann/pelnor'"};
        if (c.LogText)
            expected.push_back(c.LogText);
        EXPECT_EQ(Log.SessionTexts(), expected);
        // the keys are sent all the same
        EXPECT_EQ(Windows.Calls, (Strings{"foreground 12", "keys r"}));
    }
}

TEST_F(StartMailerTest, DoesNothingWhenNoMailIsLeftOrTheSessionFailedOrShiftWasHeld) {
    StartOn("/usr/bin/mailer");
    KeysOn("Mail Reader*", "r");
    const std::function<void(ProgramState&)> conditions[] = {
        [](ProgramState& s) { s.Session.MarkedCount = 5; }, // every message deleted
        [](ProgramState& s) { s.Session.MarkedCount = 6; },
        [](ProgramState& s) {
            s.ListOf(2).MessageCount = 0; // empty mailbox
            s.Session.MarkedCount = 0;
        },
        [](ProgramState& s) { s.Session.SessionFailed = true; },
        [](ProgramState& s) { s.Session.SkipMailer = true; },
    };
    for (const auto& condition : conditions) {
        ProgramState saved = State;
        condition(State);
        Mailer.Run();
        State = saved;
    }
    EXPECT_TRUE(Launcher.Requests.empty());
    EXPECT_EQ(Windows.ListingCalls, 0);
    EXPECT_TRUE(Log.Session.empty());
    // one message left: both actions happen
    State.Session.MarkedCount = 4;
    Mailer.Run();
    EXPECT_EQ(Launcher.Requests.size(), 1u);
    EXPECT_EQ(Windows.Calls, (Strings{"foreground 12", "keys r"}));
}

TEST_F(StartMailerTest, OnlyTicksAndFilledFieldsSwitchTheActionsOn) {
    const std::function<void(AccountSettings&)> off[] = {
        [](AccountSettings& a) { a.StartProgram = 0; },      [](AccountSettings& a) { a.StartProgram = 2; },
        [](AccountSettings& a) { a.StartProgramName = ""; }, [](AccountSettings& a) { a.SendKeys = 0; },
        [](AccountSettings& a) { a.MailerTitle = ""; },      [](AccountSettings& a) { a.Keys = ""; },
    };
    for (std::size_t i = 0; i < std::size(off); ++i) {
        SCOPED_TRACE(i);
        Launcher.Requests.clear();
        Windows.Calls.clear();
        Windows.ListingCalls = 0;
        StartOn("mailer");
        KeysOn("Mail Reader*", "r");
        Account().WaitBeforeKeys = 1;
        Account().WaitSeconds = 3;
        Clock.Step = 1;
        off[i](Account());
        const bool startOff = i < 3, keysOff = i >= 3;
        Mailer.Run();
        EXPECT_EQ(Launcher.Requests.size(), startOff ? 0u : 1u);
        EXPECT_EQ(Windows.ListingCalls, keysOff ? 0 : 1); // no window searched
        if (keysOff) {
            EXPECT_EQ(Events.Calls, 0) << "no wait without keys to send";
        }
        Events.Calls = 0;
    }
}

TEST_F(StartMailerTest, UsesTheOptionsOfTheDisplayedAccount) {
    State.DisplayedAccount = 1;
    State.AccountOf(1).SendKeys = 1;
    State.AccountOf(1).MailerTitle = "Terminal";
    State.AccountOf(1).Keys = "x";
    KeysOn("Mail Reader*", "r");
    Mailer.Run();
    EXPECT_EQ(Windows.Calls, (Strings{"foreground 11", "keys x"}));
}

TEST_F(StartMailerTest, WaitsTheConfiguredSecondsWhileEventsRun) {
    KeysOn("Mail Reader*", "r");
    Account().WaitBeforeKeys = 1;
    Account().WaitSeconds = 3;
    // the local time crosses midnight during the wait; the wait is on the monotonic seconds
    Clock.Local = {2026, 12, 31, 23, 59, 59};
    std::vector<std::int64_t> secondsAtEvents;
    Events.OnDoEvents = [&] {
        if (Windows.Calls.empty()) {
            secondsAtEvents.push_back(Clock.Now_);
            Clock.Now_ += 1;
            Clock.Local = {2027, 1, 1, 0, 0, 0};
        }
    };
    const auto start = Clock.Now_;
    Mailer.Run();
    // Whole seconds: the first reading may come just before a tick, so three counted
    // seconds could be little more than two; the keys wait for a fourth.
    EXPECT_EQ(secondsAtEvents, (std::vector<std::int64_t>{start, start + 1, start + 2, start + 3}));
    EXPECT_EQ(Windows.Calls, (Strings{"foreground 12", "keys r"}));
    EXPECT_EQ(Events.Waits, 4); // each pass sleeps until an event comes, rather than spin
}

TEST_F(StartMailerTest, NoWaitWithoutTheTickOrWithZeroSeconds) {
    KeysOn("Mail Reader*", "r");
    for (const auto& [tick, seconds] : {std::pair{1, 0}, {0, 5}, {1, -2}}) {
        Account().WaitBeforeKeys = tick;
        Account().WaitSeconds = seconds;
        Events.Calls = 0;
        Windows.Calls.clear();
        Mailer.Run();
        EXPECT_EQ(Events.Calls, 2) << "only the events after activating and sending";
        EXPECT_EQ(Windows.Calls, (Strings{"foreground 12", "keys r"}));
    }
}

TEST_F(StartMailerTest, SaysOnceWhyNoKeysWereSent) {
    struct Case {
        const char* Name;
        std::function<void(RecordingWindowSystem&)> Desktop;
        const char* Reason;
        int Listings;
        bool Waited;
    };
    const Case cases[] = {
        {"Wayland", [](RecordingWindowSystem& w) { w.Unavailable = "a Wayland session cannot send keys"; },
         "a Wayland session cannot send keys", 0, false},
        {"no window",
         [](RecordingWindowSystem& w) {
             w.Windows = {{11, "Terminal"}};
         },
         "no window titled 'Mail Reader*' was found", 1, true},
        {"not activated", [](RecordingWindowSystem& w) { w.ForegroundSucceeds = false; },
         "the window titled 'Mail Reader*' could not be brought to the front", 1, true},
        {"not typed", [](RecordingWindowSystem& w) { w.TypingSucceeds = false; },
         "typing them into the window titled 'Mail Reader*' failed", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingWindowSystem windows;
        windows.Windows = Windows.Windows;
        c.Desktop(windows);
        RecordingLogger log;
        RecordingSessionView view;
        ScriptedEventPump events;
        ManualClock clock;
        clock.Step = 1;
        RecordingLauncher launcher;
        StartMailer mailer{State, log, view, events, clock, windows, launcher, Fatal};
        StartOn("/usr/bin/mailer");
        KeysOn("Mail Reader*", "r");
        Account().WaitBeforeKeys = 1;
        Account().WaitSeconds = 30;
        mailer.Run();
        const std::string text = std::string("Keystrokes not sent: ") + c.Reason;
        EXPECT_EQ(launcher.Requests.size(), 1u) << "the program is started on every desktop";
        EXPECT_EQ(log.SessionTexts(),
                  (Strings{"Starting program '/usr/bin/mailer' with no arguments and current directory "
                           "'/home/ann/pelnor'",
                           text}));
        EXPECT_EQ(log.Session.back().Level, 1);
        EXPECT_EQ(view.Note, " " + text);
        EXPECT_EQ(windows.ListingCalls, c.Listings) << "the windows are searched once, or not at all";
        EXPECT_EQ(events.Waits > 0, c.Waited) << "no wait for keys that cannot be sent";
    }
}

TEST_F(StartMailerTest, KeysSentLeaveNoNote) {
    KeysOn("Mail Reader*", "r");
    Mailer.Run();
    EXPECT_EQ(Windows.Calls, (Strings{"foreground 12", "keys r"}));
    EXPECT_TRUE(Log.Session.empty());
    EXPECT_TRUE(View.Note.empty());
}

TEST_F(StartMailerTest, AFailureEndsTheProgramThroughTheFatalReport) {
    State.DisplayedAccount = 42; // no such account slot
    KeysOn("Mail Reader*", "r");
    Fatal.Expected = true;
    try {
        Mailer.Run();
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Module, "frmMain");
        EXPECT_EQ(ended.Procedure, "StartMailer");
        EXPECT_EQ(ended.ErrorNumber, ErrorNumber::SubscriptOutOfRange);
    }
}

class SendKeysToMailerTest : public ::testing::Test {
protected:
    RecordingWindowSystem Windows;
    ScriptedEventPump Events;
    SendKeysToMailerTest() {
        Windows.Windows = {{11, "Terminal"}, {12, "Mail Reader - Inbox.mbx", true}, {13, "Mail Reader"}};
    }
};

TEST_F(SendKeysToMailerTest, RestoresActivatesAndTypesIntoTheFrontmostMatch) {
    struct Case {
        int Alt, Ctrl;
        Strings Calls;
    };
    const Case cases[] = {
        {0, 0, {"restore 12", "foreground 12", "keys {F5}"}},
        {1, 0, {"restore 12", "foreground 12", "keys %", "keys {F5}"}},
        {0, 1, {"restore 12", "foreground 12", "keys ^{F5}"}},
        {1, 1, {"restore 12", "foreground 12", "keys %", "keys ^{F5}"}},
        {2, 2, {"restore 12", "foreground 12", "keys {F5}"}}, // only 1 means on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Alt << c.Ctrl);
        Windows.Calls.clear();
        Windows.Windows[1].Minimised = true;
        SendKeysToMailer(Windows, Events, "Mail Reader*", c.Alt, c.Ctrl, "{F5}");
        EXPECT_EQ(Windows.Calls, c.Calls);
    }
}

TEST_F(SendKeysToMailerTest, DoesNothingWithoutAMatchOrWhenActivationFails) {
    for (const char* pattern : {"mail reader*", "Mail Reader - Inbox", "Outlook*", "[Mail"}) {
        EXPECT_EQ(SendKeysToMailer(Windows, Events, pattern, 1, 1, "r"), KeysOutcome::NoWindow) << pattern;
        EXPECT_TRUE(Windows.Calls.empty()) << pattern;
    }
    Windows.ForegroundSucceeds = false;
    EXPECT_EQ(SendKeysToMailer(Windows, Events, "Mail Reader", 1, 0, "r"), KeysOutcome::NotActivated);
    EXPECT_EQ(Windows.Calls, (Strings{"foreground 13"}));
}

TEST_F(SendKeysToMailerTest, SwallowsFailuresOfTheWindowSystem) {
    Windows.Windows.clear();
    Events.OnDoEvents = [] { throw std::runtime_error("window gone"); };
    class Vanishing : public RecordingWindowSystem {
        std::vector<WindowId> TopLevelWindows() override { return {99}; } // a window that vanished
    } vanishing;
    EXPECT_EQ(SendKeysToMailer(vanishing, Events, "*", 0, 0, "r"), KeysOutcome::NotTyped);
    Windows.Windows = {{5, "Mail"}};
    EXPECT_EQ(SendKeysToMailer(Windows, Events, "Mail", 0, 0, "r"), KeysOutcome::NotTyped);
    EXPECT_EQ(Windows.Calls, (Strings{"foreground 5"}));
}

TEST_F(SendKeysToMailerTest, MatchesOnlyTheFirst255CharactersOfATitle) {
    const std::string longTitle = std::string(255, 'M') + "XYZ";
    Windows.Windows = {{7, longTitle}};
    SendKeysToMailer(Windows, Events, "*XYZ", 0, 0, "r");
    EXPECT_TRUE(Windows.Calls.empty());
    SendKeysToMailer(Windows, Events, std::string(255, 'M'), 0, 0, "r");
    EXPECT_EQ(Windows.Calls, (Strings{"foreground 7", "keys r"}));
}

} // namespace
} // namespace pelnor::test
