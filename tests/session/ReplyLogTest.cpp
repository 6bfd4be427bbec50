// What one reply adds to the session log: its first thousand data lines, then
// one line with the number of those left out.

#include "session/ReplyLog.h"
#include "session/EngineTranscript.h"

namespace pelnor::test {
namespace {

// The expected data lines "S: line k" for k from first to last inclusive, at the level the test
// feeds them (4 by default).
std::vector<LogLine> DataLines(int first, int last, int level = 4) {
    std::vector<LogLine> lines;
    for (int k = first; k <= last; ++k)
        lines.push_back({level, "S: line " + std::to_string(k)});
    return lines;
}

void Append(std::vector<LogLine>& to, const std::vector<LogLine>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

// Each case logs two identical replies, so the expectation is one reply's lines twice; a count
// that failed to restart would show in the second reply. The cases check the bound exactly (1000
// gives no count line), the singular "line" at 1001, and 250000 - 1000 = 249000.
TEST(ReplyLog, EachReplyLogsItsFirstThousandDataLinesAndCountsTheRest) {
    struct Case {
        const char* Name;
        int DataLines;
        int LoggingLevel;
        std::vector<LogLine> Tail; // after the first thousand data lines
    };
    const Case cases[] = {
        {"a reply within the bound", 1000, 4, {}},
        {"one line more", 1001, 4, {{4, "... 1 more line not logged"}}},
        {"a huge reply", 250000, 4, {{4, "... 249000 more lines not logged"}}},
        {"level 3 logs no data line and no count", 250000, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingLogger log;
        log.LoggingLevel = c.LoggingLevel;
        ReplyLog replies(log);
        for (int reply = 0; reply < 2; ++reply) { // the count starts again with each reply
            replies.Log(ReplyLine::Status, 3, "S: +OK");
            for (int k = 1; k <= c.DataLines; ++k)
                replies.Log(ReplyLine::Data, 4, "S: line " + std::to_string(k));
            replies.Log(ReplyLine::End, 3, "S: .");
        }
        std::vector<LogLine> one{{3, "S: +OK"}};
        // At logging level 3 the level-4 data lines are filtered out. The count line also takes
        // level 4 here, so it vanishes with them.
        if (c.LoggingLevel == 4)
            Append(one, DataLines(1, 1000));
        Append(one, c.Tail);
        one.push_back({3, "S: ."});
        std::vector<LogLine> expected = one;
        Append(expected, one);
        EXPECT_EQ(log.Session, expected);
    }
}

TEST(ReplyLog, ALeftOutLineOfLevelThreeIsCountedAtLevelThree) {
    RecordingLogger log;
    log.LoggingLevel = 3;
    ReplyLog replies(log);
    replies.Log(ReplyLine::Status, 3, "S: +OK");
    for (int k = 1; k <= 1500; ++k)
        replies.Log(ReplyLine::Data, k == 1200 ? 3 : 4, k == 1200 ? "S: --boundary" : "S: line");
    // No end line: the next reply's status line closes the count.
    replies.Log(ReplyLine::Status, 3, "S: -ERR gone");
    const std::vector<LogLine> expected = {
        {3, "S: +OK"}, {3, "... 500 more lines not logged"}, {3, "S: -ERR gone"}};
    EXPECT_EQ(log.Session, expected);
}

class ReplyLogEngine : public EngineTest {
protected:
    // Connected, with message 2 selected for display.
    void SetUp() override {
        state.ListOf(1).MessageCount = 3;
        state.Store.Grow(3);
        for (int k = 1; k <= 3; ++k)
            grid.InsertRow(k, "");
        grid.Current = 2;
        state.Session.SelectedMessage = 2;
    }
    // Asks for the message, then feeds its reply: +OK, lines numbered from 1, and the closing dot.
    // The count of commands sent so far is stored in checkedCommands before the reply runs.
    void Retrieve(int message, int lines) {
        dialogue.FetchForDisplay(message, DisplayMode::Message);
        Script reply{"S: +OK"};
        for (int k = 1; k <= lines; ++k)
            reply.push_back("S: line " + std::to_string(k));
        reply.push_back("S: .");
        checkedCommands = socket.SentTexts.size();
        Run(reply);
    }
};

// The first reply has 2500 lines, so 1500 are counted. The second has 1001 lines, so its count
// starts afresh and reads 1, not 1501.
TEST_F(ReplyLogEngine, TheEngineBoundsEveryReplyOnItsOwn) {
    Retrieve(2, 2500);
    Retrieve(3, 1001);
    std::vector<LogLine> expected{{3, "C: RETR 2"}, {3, "S: +OK"}};
    Append(expected, DataLines(1, 1000));
    Append(expected, {{4, "... 1500 more lines not logged"}, {3, "S: ."}, {3, "C: RETR 3"}, {3, "S: +OK"}});
    Append(expected, DataLines(1, 1000));
    Append(expected, {{4, "... 1 more line not logged"}, {3, "S: ."}});
    std::vector<LogLine> logged;
    // Only lines of level 3 and above are compared, so anything the engine logs at lower levels
    // does not matter to this test.
    for (const LogLine& line : log.Session)
        if (line.Level >= 3)
            logged.push_back(line);
    EXPECT_EQ(logged, expected);
    // Both displays happened, so the logging bound did not cut short how the replies were read.
    EXPECT_EQ(display.Shown.size(), 2u) << "the whole of each reply was still handled";
}

} // namespace
} // namespace pelnor::test
