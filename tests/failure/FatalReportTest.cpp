/*
 * Tests the fatal-error path. Trapped runs a body, turns any exception into a numbered error and
 * hands it to a FatalReport. The report shows a critical box, writes the error and the 35
 * diagnostic lines to the session log at level 0, closes the socket and ends the program through
 * ProgramExit. The doubles push into one shared event list so the order (box, log lines, close,
 * end) can be checked. The exit double throws Ended so the test regains control where the real
 * ending would not return.
 */
#include "failure/FatalReport.h"
#include "failure/StdProgramExit.h"
#include "logs/FileLogger.h"
#include "support/Doubles.h"
#include "support/SettingsDoubles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pelnor {
namespace {

struct Ended {
    int ExitCode;
};

// Records the ending and leaves the report by throwing, as the real ending never returns.
class ThrowingProgramExit : public ProgramExit {
public:
    std::vector<std::string>* Events = nullptr;
    // Throwing keeps the no-return promise while letting RunFailing catch the exit code. Events
    // may be left null here.
    [[noreturn]] void EndNow(int exitCode) override {
        if (Events != nullptr)
            Events->push_back("end");
        throw Ended{exitCode};
    }
};

class OrderedBoxes : public test::ScriptedMessageBoxes {
public:
    std::vector<std::string>* Events = nullptr;
    // Records the box before it is answered and runs OnShow afterwards, standing in for work that
    // arrives while a modal box waits. Events must be set before any box is shown.
    BoxAnswer Show(const std::string& text, BoxIcon icon, BoxButtons buttons,
                   const std::string& title) override {
        Events->push_back("box");
        const BoxAnswer answer = ScriptedMessageBoxes::Show(text, icon, buttons, title);
        if (OnShow)
            OnShow();
        return answer;
    }
    std::function<void()> OnShow;
};

class OrderedLogger : public test::RecordingLogger {
public:
    std::vector<std::string>* Events = nullptr;
    void SessionLog(int level, const std::string& text) override {
        Events->push_back("log");
        RecordingLogger::SessionLog(level, text);
    }
};

// The connection the report closes: runs the given close, or nothing when there is none.
class ScriptedSocket : public SocketCloser {
public:
    explicit ScriptedSocket(std::function<void()> close = {}) : close_(std::move(close)) {}
    void CloseSocket() override {
        if (close_)
            close_();
    }

private:
    std::function<void()> close_;
};

class PrintingFlush : public ExitFlush {
public:
    // Writes to stderr so the death test can match the text and show the flush ran before the
    // exit.
    void FlushBeforeExit() override { std::fputs("flushed", stderr); }
};

class FatalReportTest : public ::testing::Test {
protected:
    // All three doubles share events_, which is declared first so it outlives them. report_ is
    // declared last, so every double passed to it is built before it.
    FatalReportTest() {
        boxes_.Events = &events_;
        log_.Events = &events_;
        exit_.Events = &events_;
        // The lowest logging level, so the test shows the report's lines are kept even then.
        log_.LoggingLevel = 0;
    }

    // Runs a failing body through Trapped and returns the exit code of the ending.
    template <typename Body> int RunFailing(const char* module, const char* procedure, Body body) {
        try {
            Trapped(report_, module, procedure, body);
        } catch (const Ended& ended) {
            return ended.ExitCode;
        }
        // Reached only when Trapped returned normally, meaning nothing ended the program.
        ADD_FAILURE() << "the program did not end";
        return -1;
    }

    std::vector<std::string> events_;
    OrderedBoxes boxes_;
    OrderedLogger log_;
    ThrowingProgramExit exit_;
    Diagnostics diagnostics_;
    int socketCloses_ = 0;
    ScriptedSocket socket_{[this] {
        ++socketCloses_;
        events_.push_back("close");
    }};
    FatalReport report_{boxes_, log_, socket_, exit_, diagnostics_};
};

TEST_F(FatalReportTest, ShowsTheBoxThenLogsClosesTheSocketAndEnds) {
    boxes_.Expect(BoxAnswer::Ok);
    diagnostics_.Contribute(5, [] { return std::vector<std::string>{Diag::Flag(true), Diag::Flag(false)}; });
    // at(7) on three elements throws std::out_of_range, which Trapped reports as error 9.
    const int code =
        RunFailing("DsSock", "SetCurrentAccount", []() -> int { return std::vector<int>(3).at(7); });

    EXPECT_EQ(code, FatalExitCode);
    ASSERT_EQ(boxes_.Shown.size(), 1u);
    EXPECT_EQ(boxes_.Shown[0].Text, "A fatal error has occurred:\r\n"
                                    "Error 9 in DsSock:SetCurrentAccount\r\n"
                                    "Subscript out of range\r\n"
                                    "This program will terminate.\r\n"
                                    "Please send a copy of 'log.txt' to\r\n" +
                                        SupportContact());
    EXPECT_EQ(boxes_.Shown[0].Icon, BoxIcon::Critical);
    EXPECT_EQ(boxes_.Shown[0].Buttons, BoxButtons::Ok);
    EXPECT_EQ(boxes_.Shown[0].Title, "Pelnor");
    EXPECT_FALSE(SupportContact().empty());

    // Written at level 0, so a logging level of 0 still keeps them; the procedure alone names the place.
    const std::vector<std::string> texts = log_.SessionTexts(0);
    ASSERT_EQ(texts.size(), 2u + 35u);
    EXPECT_EQ(texts[0], "A fatal error has occurred: Error 9 in SetCurrentAccount: Subscript out of range");
    EXPECT_EQ(texts[1], "Diagnostic information follows:");
    EXPECT_EQ(texts[2], "001: ");
    EXPECT_EQ(texts[6], "005: True False");
    EXPECT_EQ(texts.back(), "039: ");

    // The connection is closed only after OK, and nothing runs after the ending.
    std::vector<std::string> expected{"box"};
    expected.insert(expected.end(), 37, "log");
    expected.insert(expected.end(), {"close", "end"});
    EXPECT_EQ(events_, expected);
}

TEST_F(FatalReportTest, AFailingSocketCloseStillEndsTheProgram) {
    boxes_.Expect(BoxAnswer::Ok);
    ScriptedSocket failing([] { throw std::runtime_error("socket gone"); });
    FatalReport report(boxes_, log_, failing, exit_, diagnostics_);
    // The error is set directly and ReportFatalError is called without Trapped. The close throws,
    // yet the ending must still be the last event.
    report.State() = {53, "File not found"};
    EXPECT_THROW(report.ReportFatalError("frmMain", "Form_Load"), Ended);
    EXPECT_EQ(events_.back(), "end");
}

TEST_F(FatalReportTest, FailureWhileTheBoxIsOpenEndsWithTheFirstReport) {
    boxes_.Expect(BoxAnswer::Ok);
    // A socket event delivered while the box waits fails in its own handler.
    boxes_.OnShow = [this] {
        // Cleared first so the nested report's own box cannot run this handler again.
        boxes_.OnShow = nullptr;
        Trapped(report_, "DsSock", "dsSocket_Receive", []() -> int { throw std::invalid_argument("x"); });
    };
    RunFailing("frmMain", "mnuConnect_Click", []() -> int { throw RuntimeError(70, "Permission denied"); });

    // One box, the outer error as the first log text and a single ending show that the nested
    // failure neither replaced nor repeated the first report.
    EXPECT_EQ(boxes_.Shown.size(), 1u);
    EXPECT_EQ(log_.SessionTexts(0).front(),
              "A fatal error has occurred: Error 70 in mnuConnect_Click: Permission denied");
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "end"), 1);
}

TEST(FatalReportLogTest, LevelZeroReportEmptiesAndFillsTheSessionLog) {
    const test::TempFolder temp;
    const std::string folder = temp.Path().string();
    // Earlier contents that the report must remove.
    std::ofstream(folder + "/LOG.TXT", std::ios::binary) << "earlier run\r\n";
    test::FixedLogSettings settings; // logging level 0, log file mode 0
    test::ManualClock clock;
    FileLogger logger(settings, clock, folder);
    // A level-1 line that must not be in the file afterwards either.
    logger.SessionLog(1, "not at level 0");
    test::ScriptedMessageBoxes boxes;
    boxes.Expect(BoxAnswer::Ok);
    ThrowingProgramExit exit;
    Diagnostics diagnostics;
    ScriptedSocket socket;
    FatalReport report(boxes, logger, socket, exit, diagnostics);
    report.State() = {13, "Type mismatch"};
    EXPECT_THROW(report.ReportFatalError("frmConfig", "ReadIniFile"), Ended);

    std::ifstream in(folder + "/LOG.TXT", std::ios::binary);
    std::string first, second;
    std::getline(in, first);
    // getline splits on LF only, so each line keeps the CR of its CRLF ending.
    std::getline(in, second);
    EXPECT_EQ(first,
              "13/12/2026 09:05:07\tA fatal error has occurred: Error 13 in ReadIniFile: Type mismatch\r");
    EXPECT_EQ(second, "13/12/2026 09:05:07\tDiagnostic information follows:\r");
    int lines = 2;
    for (std::string line; std::getline(in, line);)
        ++lines;
    // Exactly the report: neither the earlier run nor the level-1 line remains.
    EXPECT_EQ(lines, 2 + 35);
}

TEST(TrappedTest, MapsFailuresToErrorNumbers) {
    struct Case {
        std::function<int()> Body;
        int Number;
        std::string Description;
    };
    // std::out_of_range and std::invalid_argument (thrown by stoi) are both std::logic_error. Yet
    // the table expects 9 and 13 for them, and 51 only for a plain logic_error, whose own text
    // becomes the description. RuntimeError keeps the number and text it carries.
    const Case cases[] = {
        {[]() -> int { throw RuntimeError(53, "File not found"); }, 53, "File not found"},
        {[]() -> int { return std::vector<int>{}.at(0); }, 9, "Subscript out of range"},
        {[]() -> int { throw std::bad_alloc(); }, 7, "Out of memory"},
        {[]() -> int { throw std::overflow_error("big"); }, 6, "Overflow"},
        {[]() -> int { return std::stoi("abc"); }, 13, "Type mismatch"},
        {[]() -> int { throw std::logic_error("broken rule"); }, 51, "broken rule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        test::StrictFatalReporter reporter;
        // Expected permits the report. The ProgramEnded caught below carries the fields that are
        // checked.
        reporter.Expected = true;
        try {
            Trapped(reporter, "frmConfig", "ReadIniFile", c.Body);
            ADD_FAILURE() << "no report";
        } catch (const test::ProgramEnded& ended) {
            EXPECT_EQ(ended.Module, "frmConfig");
            EXPECT_EQ(ended.Procedure, "ReadIniFile");
            EXPECT_EQ(ended.ErrorNumber, c.Number);
            EXPECT_EQ(ended.ErrorDescription, c.Description);
        }
    }
    test::StrictFatalReporter quiet;
    // With no failure, the body's value passes through, and the strict reporter, which does not
    // expect a report, gets none.
    EXPECT_EQ(Trapped(quiet, "DsSock", "ParseString", [] { return 42; }), 42);
}

TEST(StdProgramExitTest, RunsTheFlushThenEndsWithTheCode) {
    // Runs in a child process, which must exit with FatalExitCode and must have printed the flush
    // text to stderr.
    EXPECT_EXIT(
        {
            PrintingFlush flush;
            StdProgramExit exit(flush);
            exit.EndNow(FatalExitCode);
        },
        ::testing::ExitedWithCode(FatalExitCode), "flushed");
}

} // namespace
} // namespace pelnor
