// The later retrieval passes, the three display commands and the grid's double
// click, as transcripts: the command each sends, what it sets, and the reply
// that the dialogue engine then turns into rows or the display window's text.

#include "maillist/RetrievalCommands.h"
#include "session/EngineTranscript.h"
#include "support/SessionSteps.h"

#include <functional>

namespace pelnor::test {
namespace {

using Command = void (RetrievalCommands::*)();

// Counts calls to mnuCopyFrom_Click in place of the real From copy, so the double-click table can
// tell action 3 (Copies 1) from every other action (Copies 0).
class RecordingFromCopy : public FromFieldCopy {
public:
    int Copies = 0;
    void mnuCopyFrom_Click() override { ++Copies; }
};

// Fixture that wires a RetrievalCommands to the engine test's state, services and dialogue, plus
// its own grid state and recording copy. Each test calls Connected before giving any command, so
// the list, store and grid rows exist.
class Commands : public EngineTest {
protected:
    // Connected to account 1 with `count` messages read, idle: the end of the
    // initial scan as connection control finishes it.
    void Connected(int count) {
        Pop3Session& s = state.Session;
        // Ends any exchange left open so the session starts idle; the refusal tests rely on Busy
        // being false before a command is given.
        dialogue.ExchangeFinished();
        s.InitialScan = false;
        // The 5000 reappears in the expected status texts, as "(5000 bytes)" and "Mailbox
        // size=5000 bytes".
        s.MailboxSize = 5000;
        state.ListOf(1).MessageCount = count;
        // The store is grown before the loop, so Entry(k) exists for every k from 1 to count.
        state.Store.Grow(count);
        for (int k = 1; k <= count; ++k) {
            // Every entry starts as HeadersRead, so the display tests can see the symbol change to
            // the displayed picture.
            Entry(k).Symbol = Picture::HeadersRead;
            grid.InsertRow(k, std::to_string(k));
        }
    }
    // Clears the marks of rows 1 to MessageCount first, then marks only the given rows, so
    // Select({}) leaves no row selected.
    void Select(std::initializer_list<int> rows) {
        for (int k = 1; k <= state.ListOf(1).MessageCount; ++k)
            Entry(k).SelectMark = 0;
        for (int k : rows)
            Entry(k).SelectMark = 1;
    }
    // Calls through a member pointer, so tables can hold which command to give.
    void Give(Command command) { (retrieval.*command)(); }

    GridState gridState;
    RecordingFromCopy copy;
    // Declared after gridState and copy because members are initialised in declaration order, and
    // this one takes references to both.
    RetrievalCommands retrieval{state, services, dialogue, gridState, copy};
};

// One display command: Top0 sets SupportsTop0, and Selected lists the marked rows, the last of
// which is also the grid's current row. Sent, Kind and Mode are what the command sends and tags,
// Status is the text shown while waiting, and Caption, Shown and Picture are what the reply
// produces.
struct DisplayCase {
    const char* Name;
    Command Run;
    bool Top0;
    std::vector<int> Selected;
    const char* Sent;
    ReplyKind Kind;
    DisplayMode Mode;
    const char* Status;
    Script Reply;
    const char* Caption;
    const char* Shown;
    int Picture;
};

const DisplayCase DisplayCases[] = {
    {"HeadersWithTopZero",
     &RetrievalCommands::mnuHeader_Click,
     true,
     {7},
     "TOP 7 0",
     ReplyKind::HeadersDisplay,
     DisplayMode::Headers,
     " Displaying headers of selected message",
     TopReply({"From: a@x", "Subject: s"}),
     "Headers of Selected Message",
     "From: a@x\r\nSubject: s\r\n",
     Picture::HeadersDisplayed},
    {"HeadersWithoutTopZeroDropTheBodyLine",
     &RetrievalCommands::mnuHeader_Click,
     false,
     {7},
     "TOP 7 1",
     ReplyKind::HeadersDisplay,
     DisplayMode::Headers,
     " Displaying headers of selected message",
     TopReply({"From: a@x", "", "the body line"}),
     "Headers of Selected Message",
     "From: a@x\r\n\r\n",
     Picture::HeadersDisplayed},
    {"PartOfMessageAsksForTheOptionsLines",
     &RetrievalCommands::mnuPartOfMessage_Click,
     true,
     {7},
     "TOP 7 10",
     ReplyKind::PartDisplay,
     DisplayMode::Part,
     " Displaying part of selected message",
     TopReply({"From: a@x", "", "line 1"}),
     "First 10 lines of Selected Message without Headers",
     "line 1\r\n",
     Picture::PartDisplayed},
    {"WholeMessage",
     &RetrievalCommands::mnuMessage_Click,
     true,
     {7},
     "RETR 7",
     ReplyKind::Retrieve,
     DisplayMode::Message,
     " Retrieving selected message",
     TopReply({"From: a@x", "", "body"}),
     "Selected Message",
     "From: a@x\r\n\r\nbody\r\n",
     Picture::MessageDisplayed},
    {"TheLastOfAPickedAndUnpickedPairCounts",
     &RetrievalCommands::mnuHeader_Click,
     true,
     {2},
     "TOP 2 0",
     ReplyKind::HeadersDisplay,
     DisplayMode::Headers,
     " Displaying headers of selected message",
     TopReply({"From: b@x"}),
     "Headers of Selected Message",
     "From: b@x\r\n",
     Picture::HeadersDisplayed},
};

class DisplayCommands : public Commands, public ::testing::WithParamInterface<DisplayCase> {};

// Runs in two phases: the command alone, checked before any reply arrives, then the server's
// reply.
TEST_P(DisplayCommands, SendOneCommandThenShowTheReply) {
    const DisplayCase& c = GetParam();
    Connected(10);
    Account().SupportsTop0 = c.Top0;
    Select({});
    for (int k : c.Selected)
        Entry(k).SelectMark = 1;
    // The grid's current row is the last selected row, so the command and the current row name the
    // same message.
    grid.Current = c.Selected.back();

    Give(c.Run);
    // The script holds only the client line, so the test checks that exactly this command was sent
    // and that no reply is consumed yet.
    Run({std::string("C: ") + c.Sent});
    const Pop3Session& s = state.Session;
    // Before the reply, both SelectedMessage and TargetMessage name the row, and the session is
    // busy, awaiting a status line, with the hourglass pointer.
    EXPECT_EQ(s.CommandTag, c.Kind);
    EXPECT_EQ(s.Display, c.Mode);
    EXPECT_EQ(s.SelectedMessage, c.Selected.back());
    EXPECT_EQ(s.TargetMessage, c.Selected.back());
    EXPECT_TRUE(s.Busy);
    EXPECT_TRUE(s.AwaitingStatus);
    EXPECT_EQ(view.MousePointer, Pointer::ArrowHourglass);
    EXPECT_EQ(view.Status, c.Status);
    EXPECT_EQ(log.SessionTexts(), std::vector<std::string>{std::string("C: ") + c.Sent});

    // Once the reply is in there is exactly one display, the row's symbol has changed and Busy is
    // cleared. The status returns to the connected summary built from Connected's 10 messages and
    // 5000 bytes.
    Run(c.Reply);
    ASSERT_EQ(display.Shown.size(), 1u);
    EXPECT_EQ(display.Shown[0].first, c.Caption);
    EXPECT_EQ(display.Shown[0].second, c.Shown);
    EXPECT_EQ(Entry(c.Selected.back()).Symbol, c.Picture);
    EXPECT_FALSE(s.Busy);
    EXPECT_EQ(view.Status, " Connected to pop.example: 10 messages (5000 bytes)");
}

// Each instance takes its table row's Name as its test name.
INSTANTIATE_TEST_SUITE_P(Each, DisplayCommands, ::testing::ValuesIn(DisplayCases),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

// Rows 2 and 5 are marked and then 5 is unmarked, so only row 2 stays selected and the header
// display goes to message 2.
TEST_F(Commands, PickedRowsTwoAndFiveThenFiveDroppedDisplaysTwo) {
    Connected(10);
    Select({2, 5});
    Entry(5).SelectMark = 0;
    retrieval.mnuHeader_Click();
    Run({"C: TOP 2 0"});
}

// Each of the three selection cases is tried with each of the three display commands, nine
// attempts in all. No marked row gives "Select a message", and two or more give "Select only one".
// Each attempt gets one information box and leaves the session idle.
TEST_F(Commands, NoneOrSeveralSelectedAreRefusedWithABox) {
    const struct {
        std::vector<int> Selected;
        const char* Text;
    } cases[] = {
        {{}, "Select a message before displaying"},
        {{3, 4}, "Select only one message before displaying"},
        {{1, 9, 10}, "Select only one message before displaying"},
    };
    const Command commands[] = {&RetrievalCommands::mnuHeader_Click,
                                &RetrievalCommands::mnuPartOfMessage_Click,
                                &RetrievalCommands::mnuMessage_Click};
    Connected(10);
    for (const auto& c : cases) {
        for (Command command : commands) {
            Select({});
            for (int k : c.Selected)
                Entry(k).SelectMark = 1;
            // Cleared and re-armed on each round, so every attempt is checked for exactly one box
            // of its own.
            boxes.Shown.clear();
            boxes.Expect(BoxAnswer::Ok);
            Give(command);
            ASSERT_EQ(boxes.Shown.size(), 1u);
            EXPECT_EQ(boxes.Shown[0].Text, c.Text);
            EXPECT_EQ(boxes.Shown[0].Icon, BoxIcon::Information);
            EXPECT_FALSE(state.Session.Busy);
            EXPECT_EQ(view.MousePointer, Pointer::Default);
        }
    }
    // An empty script confirms that none of the nine attempts reached the server.
    Run({}); // nothing was sent
}

// While Busy or without a session no command sends anything; with another tab
// on show the displays and the double click do nothing (the passes, which work
// on the connected account, are then simply not offered).
struct Situation {
    const char* Name;
    // Puts the session into the situation after connection; PassesToo says whether the three
    // retrieval passes are also tried.
    std::function<void(ProgramState&, SessionSteps&)> Make;
    bool PassesToo;
};

class NoCommand : public Commands, public ::testing::WithParamInterface<Situation> {};

TEST_P(NoCommand, StartsAnything) {
    Connected(4);
    Select({2});
    gridState.CurrentRow = 2;
    SessionSteps steps(state.Session, dialogue);
    GetParam().Make(state, steps);
    // Captured after Make, because the Busy situation begins an exchange itself: the check is that
    // no command changes Busy, not that it stays false.
    const bool busy = state.Session.Busy;
    std::vector<Command> commands = {
        &RetrievalCommands::mnuHeader_Click, &RetrievalCommands::mnuPartOfMessage_Click,
        &RetrievalCommands::mnuMessage_Click, &RetrievalCommands::grdMail_DblClick};
    // The passes are left out for AnotherTabOnShow, as the comment above the struct says.
    if (GetParam().PassesToo)
        commands.insert(commands.end(), {&RetrievalCommands::mnuRetrieveHeaders_Click,
                                         &RetrievalCommands::mnuRetrieveEnvelopes_Click,
                                         &RetrievalCommands::mnuRetrieveSizes_Click});
    for (Command command : commands)
        Give(command);
    // Together these checks show that nothing at all happened: nothing was sent or logged, Busy is
    // unchanged, no pass flag is set and no From copy ran.
    EXPECT_TRUE(socket.SentTexts.empty());
    EXPECT_EQ(state.Session.Busy, busy);
    const MailList& list = state.ListOf(1);
    EXPECT_FALSE(list.HeadersRetrieved || list.SizesRetrieved || list.EnvelopesRetrieved);
    EXPECT_TRUE(log.Session.empty());
    EXPECT_EQ(copy.Copies, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, NoCommand,
    ::testing::Values(
        Situation{"Busy", [](ProgramState&, SessionSteps& steps) { steps.BeginExchange(); }, true},
        Situation{"AnotherTabOnShow", [](ProgramState& st, SessionSteps&) { st.DisplayedAccount = 2; },
                  false},
        Situation{"Disconnected", [](ProgramState&, SessionSteps& steps) { steps.Disconnect(); }, true}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// The parameter is the account's SupportsTop0, which decides whether each TOP ends in " 0" or "
// 1".
class RetrieveHeaders : public Commands, public ::testing::WithParamInterface<bool> {};

TEST_P(RetrieveHeaders, RereadsEveryMessageThenFinishes) {
    const bool top0 = GetParam();
    const std::string ending = top0 ? " 0" : " 1";
    Connected(2);
    Account().SupportsTop0 = top0;
    // Only the header fields of Parsed are reset by the header pass: From is emptied while
    // EnvelopeFrom keeps its value.
    state.Session.Parsed.From = "stale";
    state.Session.Parsed.EnvelopeFrom = "kept@x";
    retrieval.mnuRetrieveHeaders_Click();
    EXPECT_EQ(view.Status, " Retrieving 2 message headers. Mailbox size=5000 bytes");
    EXPECT_EQ(log.SessionTexts(1),
              std::vector<std::string>{"Retrieving 2 message headers. Mailbox size=5000 bytes"});
    EXPECT_TRUE(state.Session.Busy);
    EXPECT_EQ(view.MousePointer, Pointer::ArrowHourglass);
    EXPECT_TRUE(state.ListOf(1).HeadersRetrieved);
    EXPECT_EQ(state.Session.Parsed.From, "");
    EXPECT_EQ(state.Session.Parsed.EnvelopeFrom, "kept@x");
    // One TOP per message, in order 1 then 2, each followed by its reply before the next command
    // is sent.
    Run(Join({{"C: TOP 1" + ending},
              TopReply({"Subject: One"}),
              {"C: TOP 2" + ending},
              TopReply({"Subject: Two"})}));
    // After the last reply the pass ends with exactly one MailboxRetrievalFinished hook call.
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    EXPECT_EQ(Entry(2).Subject, "Two");
    EXPECT_EQ(grid.Rows[1].Texts.at(GridColumn::Subject), "One");
}

INSTANTIATE_TEST_SUITE_P(TopZeroOrOne, RetrieveHeaders, ::testing::Bool());

// The envelope pass mirrors the header pass: it sends one *ENV per message, empties EnvelopeTo and
// keeps Subject.
TEST_F(Commands, RetrieveEnvelopesAsksEachMessagesEnvelope) {
    Connected(2);
    state.Session.Parsed.EnvelopeTo = "stale";
    state.Session.Parsed.Subject = "kept";
    retrieval.mnuRetrieveEnvelopes_Click();
    EXPECT_EQ(view.Status, " Retrieving 2 envelope details. Mailbox size=5000 bytes");
    EXPECT_EQ(log.SessionTexts(1),
              std::vector<std::string>{"Retrieving 2 envelope details. Mailbox size=5000 bytes"});
    EXPECT_TRUE(state.Session.Busy);
    EXPECT_EQ(view.MousePointer, Pointer::ArrowHourglass);
    EXPECT_TRUE(state.ListOf(1).EnvelopesRetrieved);
    EXPECT_EQ(state.Session.Parsed.EnvelopeTo, "");
    EXPECT_EQ(state.Session.Parsed.Subject, "kept");
    Run(Join({{"C: *ENV 1"}, EnvReply("one@x", "joe@x"), {"C: *ENV 2"}, EnvReply("two@x", "joe@x")}));
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    EXPECT_EQ(Entry(1).EnvelopeFrom, "one@x");
    EXPECT_EQ(Entry(2).EnvelopeFrom, "two@x");
}

// Sizes neither set Busy nor change the pointer, and LIST is read as sizes even
// right after a display, whose tag is still set.
TEST_F(Commands, RetrieveSizesAfterADisplayFillsTheSizes) {
    Connected(2);
    Select({1});
    grid.Current = 1;
    // A header display runs first so that CommandTag is still HeadersDisplay when the sizes pass
    // starts.
    Give(&RetrievalCommands::mnuHeader_Click);
    Run(Join({{"C: TOP 1 0"}, TopReply({"Subject: shown"})}));
    ASSERT_EQ(state.Session.CommandTag, ReplyKind::HeadersDisplay);
    // The log and display are cleared, so the later checks see only what the sizes pass produced.
    log.Session.clear();
    display.Shown.clear();
    state.DisplayedAccount = 2; // the status waits for account 1's tab
    retrieval.mnuRetrieveSizes_Click();
    EXPECT_FALSE(state.Session.Busy);
    EXPECT_EQ(view.MousePointer, Pointer::Default);
    // The status goes to account 1's StatusText rather than the view, because account 2's tab is
    // on show.
    EXPECT_EQ(state.ListOf(1).StatusText, " Connected to pop.example.  Retrieving size of each message");
    EXPECT_EQ(log.SessionTexts(1), std::vector<std::string>{"Retrieving size of each message"});
    EXPECT_TRUE(state.ListOf(1).SizesRetrieved);
    Run(Join({{"C: LIST"}, ListReply({120, 340})}));
    EXPECT_EQ(Entry(1).Size, 120);
    EXPECT_EQ(Entry(2).Size, 340);
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"MailboxRetrievalFinished"});
    // The LIST reply filled the sizes and produced no display, despite the leftover display tag.
    EXPECT_TRUE(display.Shown.empty());
}

// Action is the options' DoubleClickAction and Row the grid's current row. IgnoreNext presets the
// ignore flag, and SelectedAfter is the expected SelectedMessage, which the test presets to 9.
struct DoubleClickCase {
    const char* Name;
    int Action;
    int Row;
    bool IgnoreNext;
    const char* Sent; // "" for nothing
    int Copies;
    int SelectedAfter;
};

// For row 3, action 0 sends TOP 3 0, action 1 RETR 3 and action 2 TOP 3 10, action 3 copies From,
// and action 4 does nothing. An ignored click leaves the preset 9, while row 0 and row 5, past the
// 4 messages, set SelectedMessage to 0.
const DoubleClickCase DoubleClickCases[] = {
    {"ActionZeroDisplaysHeaders", 0, 3, false, "TOP 3 0", 0, 3},
    {"ActionOneDisplaysTheMessage", 1, 3, false, "RETR 3", 0, 3},
    {"ActionTwoDisplaysPart", 2, 3, false, "TOP 3 10", 0, 3},
    {"ActionThreeCopiesFrom", 3, 3, false, "", 1, 3},
    {"OtherActionsDoNothing", 4, 3, false, "", 0, 3},
    {"TheInjectedClicksDoubleClickIsIgnored", 1, 3, true, "", 0, 9},
    {"HeaderRowIsNoMessage", 1, 0, false, "", 0, 0},
    {"BeyondTheLastMessageIsNoMessage", 1, 5, false, "", 0, 0},
};

class DoubleClicks : public Commands, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClicks, RunTheOptionsAction) {
    const DoubleClickCase& c = GetParam();
    Connected(4);
    Select({3}); // the double click's first click selected its row alone
    state.Options.DoubleClickAction = c.Action;
    gridState.CurrentRow = c.Row;
    gridState.IgnoreNextDoubleClick = c.IgnoreNext;
    // The value 9 matches no row, so an unchanged 9 shows the click never touched SelectedMessage.
    state.Session.SelectedMessage = 9;
    retrieval.grdMail_DblClick();
    Run(*c.Sent ? Script{std::string("C: ") + c.Sent} : Script{});
    EXPECT_EQ(copy.Copies, c.Copies);
    EXPECT_EQ(state.Session.SelectedMessage, c.SelectedAfter);
    // The ignore flag is always cleared, whether the click was ignored or acted on.
    EXPECT_FALSE(gridState.IgnoreNextDoubleClick);
    // Busy is set exactly when a command was sent.
    EXPECT_EQ(state.Session.Busy, *c.Sent != '\0');
}

INSTANTIATE_TEST_SUITE_P(Table, DoubleClicks, ::testing::ValuesIn(DoubleClickCases),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

// The first click only consumes the flag, and the second one acts, sending RETR 3 with the
// options' default action.
TEST_F(Commands, AnIgnoredDoubleClickIsIgnoredOnlyOnce) {
    Connected(4);
    Select({3});
    gridState.CurrentRow = 3;
    gridState.IgnoreNextDoubleClick = true;
    retrieval.grdMail_DblClick();
    retrieval.grdMail_DblClick();
    Run({"C: RETR 3"});
}

} // namespace
} // namespace pelnor::test
