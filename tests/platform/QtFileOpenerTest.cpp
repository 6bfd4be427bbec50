// The desktop's opener as QtFileOpener starts it, with a fake opener named by
// PELNOR_OPENER that records its working folder and arguments.
#include "platform/qt/QtFileOpener.h"
#include "support/QtWait.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder with a document and a separate working folder. The
// document's name holds a space, a semicolon, $HOME and quotes, so its arriving unchanged as one
// argument shows nothing splits or expands it as a shell would.
class QtFileOpenerTest : public ::testing::Test {
protected:
    TempFolder Temp;
    // Members are built in declaration order and these three come from Temp, so Temp must stay
    // declared first.
    const fs::path& Folder = Temp.Path();
    std::string Document = (Folder / "my notes; $HOME 'x'.txt").string();
    std::string Work = (Folder / "work").string();

    void SetUp() override {
        fs::create_directory(Work);
        WriteBytes(Document, "text\r\n");
    }
    // Unsets the opener variable so a fake opener does not carry over into later tests.
    void TearDown() override { qunsetenv(OpenerVariable); }

    // An opener that records where and with what it was started, then runs tail.
    void UseOpener(const std::string& tail) {
        // The script writes its working folder, then each argument in brackets so the count and
        // boundaries show; it writes opened.tmp and renames it, so opened.txt appears only when
        // complete and WasStarted never sees half a record.
        const auto script = Folder / "opener";
        std::ofstream(script) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \""
                              << Folder.string() << "/opened.tmp\"\nmv \"" << Folder.string()
                              << "/opened.tmp\" \"" << Folder.string() << "/opened.txt\"\n"
                              << tail << "\n";
        fs::permissions(script, fs::perms::owner_all);
        qputenv(OpenerVariable, QByteArray::fromStdString(script.string()));
    }
    // Opens the document and waits for the opener's end.
    OpenOutcome Open(QtFileOpener& opener, const std::string& path, const std::string& directory) {
        std::optional<OpenOutcome> outcome;
        opener.OpenWithAssociatedProgram(path, directory, [&](const OpenOutcome& o) { outcome = o; });
        // On a timeout the expectation fails, and value_or avoids the exception value() would
        // throw.
        EXPECT_TRUE(WaitUntil([&] { return outcome.has_value(); }, 20000));
        return outcome.value_or(OpenOutcome(-1));
    }
    std::string Script() const { return (Folder / "opener").string(); }
    std::string Opened() const { return ReadBytes((Folder / "opened.txt").string()); }
    bool WasStarted() const { return fs::exists(Folder / "opened.txt"); }
};

TEST_F(QtFileOpenerTest, TheOpenerGetsThePathAsItsOneArgumentInTheWorkingFolder) {
    UseOpener("exit 0");
    QtFileOpener opener;
    // The record is the pwd line, then exactly one bracketed argument equal to the document path.
    EXPECT_EQ(OpenOutcome(LaunchResult::Started), Open(opener, Document, Work));
    EXPECT_EQ(Work + "\n[" + Document + "]\n", Opened());
}

TEST_F(QtFileOpenerTest, TheOpenersEndGivesTheOutcome) {
    struct Case {
        std::string Tail;
        int Result;
        int ExitCode = -1; // the opener's failure: its exit code, 0 for a crash
    };
    const Case cases[] = {
        {"exit 0", LaunchResult::Started},
        {"exit 2", LaunchResult::FileNotFound},
        {"exit 3", LaunchResult::NoAssociation}, // xdg-open: no program for the type
        {"exit 1", OpenerResult::Failed, 1},
        {"exit 4", OpenerResult::Failed, 4},
        {"kill -9 $$", OpenerResult::Failed, 0},
        // Running the viewer itself, past any short wait, and then failing.
        {"sleep 2.5; exit 4", OpenerResult::Failed, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tail);
        UseOpener(c.Tail);
        // ExitCode picks the form: left at -1 gives a plain result, a positive code gives Failed
        // with the script path and that code, and 0 gives Crashed; "kill -9 $$" kills the shell
        // itself, so it is expected as Crashed(Script()).
        const OpenOutcome expected = c.ExitCode < 0   ? OpenOutcome(c.Result)
                                     : c.ExitCode > 0 ? OpenOutcome::Failed(Script(), c.ExitCode)
                                                      : OpenOutcome::Crashed(Script());
        QtFileOpener opener;
        EXPECT_EQ(expected, Open(opener, Document, Work));
        EXPECT_TRUE(WasStarted());
        // Removing the record makes the next case's WasStarted prove its own run.
        fs::remove(Folder / "opened.txt");
    }
}

// Each outcome is checked straight after the call with no wait, so a program that cannot be
// started, whether missing or lacking execute permission, must be reported before
// OpenWithAssociatedProgram returns.
TEST_F(QtFileOpenerTest, AnOpenerThatCannotBeStartedIsNamedAtOnce) {
    QtFileOpener opener;
    const std::string missing = (Folder / "no-such-opener").string();
    const std::string plain = (Folder / "plain").string();
    WriteBytes(plain, "#!/bin/sh\nexit 0\n"); // not executable
    for (const std::string& program : {missing, plain}) {
        SCOPED_TRACE(program);
        qputenv(OpenerVariable, QByteArray::fromStdString(program));
        std::optional<OpenOutcome> outcome;
        opener.OpenWithAssociatedProgram(Document, Work, [&](const OpenOutcome& o) { outcome = o; });
        EXPECT_EQ(OpenOutcome::NotStarted(program), outcome);
    }
}

TEST_F(QtFileOpenerTest, AMissingFileOrFolderIsReportedAtOnceWithoutStartingTheOpener) {
    UseOpener("exit 0");
    QtFileOpener opener;
    const std::pair<std::string, std::string> cases[] = {
        {(Folder / "gone.txt").string(), Work},
        {(Folder / "gone" / "notes.txt").string(), Work},
        {Document, (Folder / "gone").string()},
    };
    // A missing file in an existing folder is FileNotFound; a missing parent folder or working
    // folder is PathNotFound.
    const int expected[] = {LaunchResult::FileNotFound, LaunchResult::PathNotFound,
                            LaunchResult::PathNotFound};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::optional<OpenOutcome> outcome;
        opener.OpenWithAssociatedProgram(cases[i].first, cases[i].second,
                                         [&](const OpenOutcome& o) { outcome = o; });
        EXPECT_EQ(OpenOutcome(expected[i]), outcome) << cases[i].first << " in " << cases[i].second;
    }
    EXPECT_FALSE(WasStarted());
}

// An opener that runs the viewer itself and stays: the call returns at once,
// the viewer is left running, and its end is still reported.
TEST_F(QtFileOpenerTest, AnOpenerStillRunningIsNeverKilledAndItsEndIsReported) {
    UseOpener("echo $$ > \"" + Folder.string() + "/pid\"\nexec sleep 30");
    QtFileOpener opener;
    std::optional<OpenOutcome> outcome;
    opener.OpenWithAssociatedProgram(Document, Work, [&](const OpenOutcome& o) { outcome = o; });
    EXPECT_FALSE(outcome.has_value());
    ASSERT_TRUE(WaitUntil(
        [&] { return fs::exists(Folder / "pid") && !ReadBytes((Folder / "pid").string()).empty(); }));
    const pid_t pid = std::stoi(ReadBytes((Folder / "pid").string()));
    // Signal 0 sends nothing; kill returns 0 only while the process exists.
    EXPECT_EQ(0, ::kill(pid, 0)) << "the viewer was stopped";
    EXPECT_FALSE(outcome.has_value());
    ::kill(pid, SIGTERM);
    // Ended by SIGTERM, the opener counts as crashed, as in the kill -9 case.
    ASSERT_TRUE(WaitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(OpenOutcome::Crashed(Script()), outcome);
}

} // namespace
} // namespace pelnor::test
