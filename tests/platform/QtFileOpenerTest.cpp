// The desktop's opener as QtFileOpener starts it, with a fake opener named by
// PELNOR_OPENER that records its working folder and arguments.
#include "platform/qt/QtFileOpener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

class QtFileOpenerTest : public ::testing::Test {
protected:
    TempFolder Temp;
    const fs::path& Folder = Temp.Path();
    std::string Document = (Folder / "my notes; $HOME 'x'.txt").string();
    std::string Work = (Folder / "work").string();

    void SetUp() override {
        fs::create_directory(Work);
        WriteBytes(Document, "text\r\n");
    }
    void TearDown() override { qunsetenv(OpenerVariable); }

    // An opener that records where and with what it was started, then runs tail.
    void UseOpener(const std::string& tail) {
        const auto script = Folder / "opener";
        std::ofstream(script) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \""
                              << Folder.string() << "/opened.tmp\"\nmv \"" << Folder.string()
                              << "/opened.tmp\" \"" << Folder.string() << "/opened.txt\"\n"
                              << tail << "\n";
        fs::permissions(script, fs::perms::owner_all);
        qputenv(OpenerVariable, QByteArray::fromStdString(script.string()));
    }
    std::string Opened() const { return ReadBytes((Folder / "opened.txt").string()); }
    bool WasStarted() const { return fs::exists(Folder / "opened.txt"); }
};

TEST_F(QtFileOpenerTest, TheOpenerGetsThePathAsItsOneArgumentInTheWorkingFolder) {
    UseOpener("exit 0");
    QtFileOpener opener;
    EXPECT_EQ(LaunchResult::Started, opener.OpenWithAssociatedProgram(Document, Work));
    EXPECT_EQ(Work + "\n[" + Document + "]\n", Opened());
}

TEST_F(QtFileOpenerTest, TheOpenersExitStatusGivesTheResult) {
    struct Case {
        std::string Tail;
        int Result;
    };
    const Case cases[] = {
        {"exit 0", LaunchResult::Started},
        {"exit 2", LaunchResult::FileNotFound},
        {"exit 3", LaunchResult::NoAssociation}, // xdg-open: no program for the type
        {"exit 1", 27},
        {"exit 4", 27},
        {"kill -9 $$", 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tail);
        UseOpener(c.Tail);
        QtFileOpener opener;
        EXPECT_EQ(c.Result, opener.OpenWithAssociatedProgram(Document, Work));
        EXPECT_TRUE(WasStarted());
        fs::remove(Folder / "opened.txt");
    }
}

TEST_F(QtFileOpenerTest, AnOpenerThatCannotBeStartedGivesError5) {
    qputenv(OpenerVariable, QByteArray::fromStdString((Folder / "no-such-opener").string()));
    QtFileOpener opener;
    EXPECT_EQ(5, opener.OpenWithAssociatedProgram(Document, Work));

    WriteBytes((Folder / "plain").string(), "#!/bin/sh\nexit 0\n"); // not executable
    qputenv(OpenerVariable, QByteArray::fromStdString((Folder / "plain").string()));
    EXPECT_EQ(5, opener.OpenWithAssociatedProgram(Document, Work));
}

TEST_F(QtFileOpenerTest, AMissingFileOrFolderIsReportedWithoutStartingTheOpener) {
    UseOpener("exit 0");
    QtFileOpener opener;
    EXPECT_EQ(LaunchResult::FileNotFound,
              opener.OpenWithAssociatedProgram((Folder / "gone.txt").string(), Work));
    EXPECT_EQ(LaunchResult::PathNotFound,
              opener.OpenWithAssociatedProgram((Folder / "gone" / "notes.txt").string(), Work));
    EXPECT_EQ(LaunchResult::PathNotFound,
              opener.OpenWithAssociatedProgram(Document, (Folder / "gone").string()));
    EXPECT_FALSE(WasStarted());
}

// An opener that runs the viewer itself and stays: taken as started after the
// short wait, and left running.
TEST_F(QtFileOpenerTest, AnOpenerStillRunningAfterTheWaitCountsAsStartedAndIsNotKilled) {
    UseOpener("echo $$ > \"" + Folder.string() + "/pid\"\nexec sleep 30");
    QtFileOpener opener(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(LaunchResult::Started, opener.OpenWithAssociatedProgram(Document, Work));
    EXPECT_LT(clock.elapsed(), 10000);
    ASSERT_TRUE(WasStarted());
    for (int i = 0; i < 500 && !fs::exists(Folder / "pid"); ++i)
        QThread::msleep(10);
    const pid_t pid = std::stoi(ReadBytes((Folder / "pid").string()));
    EXPECT_EQ(0, ::kill(pid, 0)) << "the viewer was stopped";
    ::kill(pid, SIGKILL);
}

} // namespace
} // namespace pelnor::test
